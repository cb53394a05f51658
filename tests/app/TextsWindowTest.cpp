// The Texts window on the main window: its rows against the reference, the
// filter and the search, a translation typed into a cell (applied to the
// windows, saved with the rest, one undo step), the inspector and the
// window showing the same caption, and a row choosing its control.
#include "app/MainWindowFixture.h"

#include "app/TextEdits.h"
#include "app/TextsWindow.h"
#include "designer/Designer.h"
#include "designer/Selection.h"
#include "frame/MovieFrame.h"
#include "inspector/PropertyGridEditor.h"
#include "inspector/PropertyInspector.h"
#include "toolkit/Application.h"
#include "toolkit/ActionList.h"
#include "toolkit/Buttons.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Edit.h"
#include "toolkit/Label.h"
#include "toolkit/TableView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

namespace {

class TextsWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    MainWindowTest::SetUp();
    WriteLanguage("English.lng", {"[FileInformation]", "Name=English", "", "[MainForm]", "ActionOpen.Caption=Open",
                                  "ActionSave.Caption=Save", "ActionSave.Hint=Save", "[TMovieFrame]",
                                  "LYear.Caption=Year:", "LSize.Caption=Files Sizes:"});
    WriteLanguage("Francais.lng", {"[FileInformation]", "Name=Francais", "", "[MainForm]",
                                   "ActionOpen.Caption=Ouvrir"});
    WriteLanguage("Deutsch.lng", {"[FileInformation]", "Name=Deutsch", "", "[MainForm]", "ActionOpen.Caption=Open",
                                  "ActionSave.Caption=Speichern", "OldKey.Caption=Alt", "[TMovieFrame]",
                                  "LYear.Caption=Jahr"});
    Open("Deutsch", TGUIChoice::KeepGUI);
  }

  TTextsWindow& Window() {
    form->ActionTexts()->Execute();
    return *form->TextEdits().Window();
  }
  // The keys of the rows the view shows, in order.
  static QStringList ShownKeys(TTextsWindow& window) {
    QStringList keys;
    QAbstractItemModel* model = window.Table()->View()->model();
    for (int r = 0; r < model->rowCount(); ++r) keys << model->index(r, TTextsModel::colKey).data().toString();
    return keys;
  }
  // Commits a translation into a shown row's cell as the view's editor does
  // on Enter (the real keys are the real-input test's).
  static void Type(TTextsWindow& window, const QString& key, const QString& text) {
    QAbstractItemModel* model = window.Table()->View()->model();
    const int row = static_cast<int>(ShownKeys(window).indexOf(key));
    ASSERT_GE(row, 0) << key.toStdString();
    EXPECT_TRUE(model->setData(model->index(row, TTextsModel::colTranslation), text, Qt::EditRole));
  }
};

TEST_F(TextsWindowTest, RowsOfTheFileBesideEnglishWithTheirStatesAndTheSummary) {
  ASSERT_TRUE(form->ActionTexts()->Enabled());
  TTextsWindow& window = Window();
  EXPECT_EQ(window.Caption(), QStringLiteral("Texts - Deutsch.lng"));
  EXPECT_TRUE(window.Widget()->isVisible());
  EXPECT_EQ(window.ReferenceName(), QStringLiteral("English.lng"));
  EXPECT_EQ(window.ReferenceBox()->Items().Count(), 2);  // every other language file
  EXPECT_EQ(ShownKeys(window), QStringList({"ActionOpen.Caption", "ActionSave.Caption", "ActionSave.Hint",
                                            "OldKey.Caption", "LYear.Caption", "LSize.Caption"}));
  EXPECT_EQ(window.SummaryLabel()->Caption(),
            QStringLiteral("2 of 5 translated (40 %), 2 missing, 1 same as reference, 1 obsolete, 1 problem"));

  // The state filter and the search (letter case ignored) work together.
  window.StateBox()->SetItemIndex(window.StateBox()->Items().IndexOf(QStringLiteral("Missing")));
  window.StateBox()->OnChange(window.StateBox());
  EXPECT_EQ(ShownKeys(window), QStringList({"ActionSave.Hint", "LSize.Caption"}));
  window.SearchField()->SetText(QStringLiteral("files"));
  EXPECT_EQ(ShownKeys(window), QStringList({"LSize.Caption"}));
}

TEST_F(TextsWindowTest, ATypedTranslationShowsSavesAndIsOneUndoStep) {
  form->ActionSave()->Execute();
  const QByteArray saved = ReadFileBytes(LanguagePath("Deutsch.lng"));
  TTextsWindow& window = Window();
  Type(window, "LYear.Caption", "Jahr:");
  // Applied to the panel at once, and the summary follows.
  EXPECT_EQ(form->FrmMovie()->Child(QStringLiteral("LYear"))->Caption(), QStringLiteral("Jahr:"));
  // The save wrote every caption of the panel: the captions the file
  // lacked are English now, and obsolete against this small reference.
  EXPECT_EQ(window.SummaryLabel()->Caption(),
            QStringLiteral("2 of 5 translated (40 %), 1 missing, 2 same as reference, 32 obsolete, 0 problems"));
  Type(window, "ActionSave.Hint", "Datei speichern");  // a missing key gains its value
  EXPECT_EQ(form->ActionSave()->Hint(), QStringLiteral("Datei speichern"));

  // Ctrl+Z in the Texts window takes the last one back, wherever the designer is.
  ASSERT_FALSE(form->PDesigner()->Active());
  window.OnUndo();
  EXPECT_EQ(window.Translation("MainForm", "ActionSave.Hint"), std::nullopt);
  EXPECT_EQ(form->ActionSave()->Hint(), QStringLiteral("Save"));
  form->ActionSave()->Execute();
  QByteArray expected = saved;
  expected.replace("LYear.Caption=Jahr\r\n", "LYear.Caption=Jahr:\r\n");
  EXPECT_EQ(QString::fromUtf8(ReadFileBytes(LanguagePath("Deutsch.lng"))), QString::fromUtf8(expected));

  // Redo after the save writes the hint with the next save.
  window.OnRedo();
  form->ActionSave()->Execute();
  // A key the section lacked follows its last key line.
  expected.replace("OldKey.Caption=Alt\r\n", "OldKey.Caption=Alt\r\nActionSave.Hint=Datei speichern\r\n");
  EXPECT_EQ(QString::fromUtf8(ReadFileBytes(LanguagePath("Deutsch.lng"))), QString::fromUtf8(expected));
}

TEST_F(TextsWindowTest, TheInspectorAndTheWindowShowTheSameCaption) {
  TTextsWindow& window = Window();
  TControl* year = form->FrmMovie()->Child(QStringLiteral("LYear"));
  TELPropertyInspector* inspector = form->PInspector();
  inspector->Add(year);
  int caption = -1;
  for (int r = 0; r < inspector->RowCount(); ++r)
    if (inspector->ItemAtRow(r)->Caption() == QStringLiteral("Caption")) caption = r;
  ASSERT_GE(caption, 0);
  Application().Guard([&] { inspector->SetRow(caption); });
  QLineEdit* edit = inspector->InplaceEditor()->LineEdit();
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("Baujahr:"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(window.Translation("TMovieFrame", "LYear.Caption"), QStringLiteral("Baujahr:"));
}

TEST_F(TextsWindowTest, ADoubleClickedPanelRowChoosesItsControlWhileEditing) {
  TTextsWindow& window = Window();
  form->CBLock()->SetChecked(true);
  ASSERT_TRUE(form->PDesigner()->Active());
  QTableView* view = window.Table()->View();
  const int row = static_cast<int>(ShownKeys(window).indexOf("LSize.Caption"));
  emit view->doubleClicked(view->model()->index(row, TTextsModel::colKey));
  const TELDesignerSelectedControls& selection = form->PDesigner()->SelectedControls();
  ASSERT_EQ(selection.Count(), 1);
  EXPECT_EQ(selection.Items(0)->Name(), QStringLiteral("LSize"));
}

TEST_F(TextsWindowTest, TheChosenReferenceIsKeptForTheNextWindow) {
  TTextsWindow& window = Window();
  window.ChooseReference(QStringLiteral("Francais.lng"));
  EXPECT_EQ(ShownKeys(window).first(), QStringLiteral("ActionOpen.Caption"));
  EXPECT_EQ(window.SummaryLabel()->Caption(),
            QStringLiteral("1 of 1 translated (100 %), 0 missing, 0 same as reference, 3 obsolete, 0 problems"));
  TComponent::Free(form);
  form = new TMainForm(nullptr);
  form->ShowForm();
  Open("Deutsch", TGUIChoice::KeepGUI);
  EXPECT_EQ(Window().ReferenceName(), QStringLiteral("Francais.lng"));
  Window().ChooseReference(QStringLiteral("English.lng"));
}

}  // namespace
