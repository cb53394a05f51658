// The property inspector on the main window: its place, the seven layout
// properties, what a written value does to the window and to Save, and the
// rows after Reset GUI and Open.
#include "app/MainWindowFixture.h"

#include "designer/Designer.h"
#include "designer/Selection.h"
#include "frame/MovieFrame.h"
#include "inspector/PropertyInspector.h"
#include "inspector/PropertyGridEditor.h"
#include "toolkit/ActionList.h"
#include "toolkit/Application.h"
#include "toolkit/Buttons.h"
#include "toolkit/Image.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Checks the property inspector in the main window: where it sits, which rows it shows for labels,
// edits and the star image, and how a typed value reaches the controls, the Reset action,
// LayoutModified and the saved file. Row finds a row by caption, Captions lists the rows in order,
// and Type selects a row and types into its in-place editor with real keys. Most tests add objects
// to the inspector directly, while the star test goes through the designer's selection.
class InspectorWiring : public MainWindowTest {
 protected:
  TELPropertyInspector* Inspector() const { return form->PInspector(); }
  TControl* Child(const char* name) const { return form->FrmMovie()->Child(QString::fromLatin1(name)); }
  TELPropsPageItem* Row(const QString& caption) const {
    for (int r = 0; r < Inspector()->RowCount(); ++r)
      if (Inspector()->ItemAtRow(r)->Caption() == caption) return Inspector()->ItemAtRow(r);
    // A missing row is reported through Found with a message naming the caption, and Type returns
    // early when the result is null.
    return Found<TELPropsPageItem>(nullptr, "no row " + caption.toStdString());
  }
  QStringList Captions() const {
    QStringList captions;
    for (int r = 0; r < Inspector()->RowCount(); ++r) captions << Inspector()->ItemAtRow(r)->Caption();
    return captions;
  }
  // Types into a row with real keys and presses Enter.
  void Type(const QString& caption, const QString& text) {
    TELPropsPageItem* item = Row(caption);
    if (!item) return;
    // SetRow moves the in-place editor onto this row before the typing.
    Application().Guard([&] { Inspector()->SetRow(item->Row()); });
    QLineEdit* edit = Inspector()->InplaceEditor()->LineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
};

TEST_F(InspectorWiring, TheInspectorSitsInTheLeftColumnWithItsSplitter) {
  ASSERT_NE(Inspector(), nullptr);
  EXPECT_EQ(Inspector()->Name(), "PInspector");
  EXPECT_EQ(Inspector()->Parent()->Name(), "PanelLeft");
  EXPECT_EQ(Inspector()->BoundsRect(), QRect(8, 88, 217, 185));
  EXPECT_EQ(Inspector()->Splitter(), 108);
  // Nothing is inspected until objects are added.
  EXPECT_EQ(Inspector()->RowCount(), 0);
}

TEST_F(InspectorWiring, OnlyTheSevenLayoutPropertiesShow) {
  Inspector()->Add(Child("LMedia"));
  // Rows come in alphabetical order, and of the inspected controls only the label has Caption.
  EXPECT_EQ(Captions(), QStringList({"Anchors", "Caption", "Height", "Left", "Top", "Visible", "Width"}));
  Inspector()->Add(Child("EMedia"));
  // With the edit added, Caption goes: only properties that both objects show get rows.
  EXPECT_EQ(Captions(), QStringList({"Anchors", "Height", "Left", "Top", "Visible", "Width"}));
  // Clear empties the objects before the star is added alone.
  Inspector()->Clear();
  Inspector()->Add(form->FrmMovie()->StarRating());
  EXPECT_EQ(Captions(), QStringList({"Anchors", "Height", "Left", "Top", "Visible", "Width"}));
}

TEST_F(InspectorWiring, AWrittenValueMarksTheLayoutModifiedAndSaveWritesIt) {
  const QString file = WriteLanguage("Deutsch.lng", {"[FileInformation]", "Name=Deutsch", "", "[TMovieFrame]"});
  Open("Deutsch", TGUIChoice::KeepGUI);
  // Reset starts disabled on a freshly opened file.
  EXPECT_FALSE(form->ActionReset()->Enabled());
  Inspector()->Add(Child("EMedia"));
  Type("Left", "200");
  EXPECT_EQ(Child("EMedia")->Left(), 200);
  EXPECT_TRUE(form->LayoutModified());
  EXPECT_TRUE(form->ActionReset()->Enabled());
  form->ActionSave()->Execute();
  // Save also marks the file as carrying a custom GUI.
  EXPECT_TRUE(SectionLines(file, "FileInformation").contains("CustomGUI=yes"));
  EXPECT_TRUE(SectionLines(file, "TMovieFrame").contains("EMedia.Left=200"));
}

TEST_F(InspectorWiring, TheStarImageSnapsBackTo200By20) {
  // The snap looks at the designer's selection, so the rows come from there.
  WriteLanguage("English.lng", {"[FileInformation]", "Name=English", "[TMovieFrame]"});
  Open("English", TGUIChoice::KeepGUI);
  form->CBLock()->SetChecked(true);
  TELDesignerSelectedControls& selection = form->PDesigner()->SelectedControls();
  TImage* star = form->FrmMovie()->StarRating();
  selection.SelectOnly(star);
  Type("Width", "300");
  // The 300 is refused and the image snaps back to 200 by 20; the row and the editor both show
  // 200.
  EXPECT_EQ(star->Width(), 200);
  EXPECT_EQ(star->Height(), 20);
  EXPECT_EQ(Row("Width")->DisplayValue(), "200");
  EXPECT_EQ(Inspector()->InplaceEditor()->Text(), "200");
  // The attempt still enables Reset.
  EXPECT_TRUE(form->ActionReset()->Enabled());
  // With another control selected too, the other one takes the value.
  selection.Add(Child("EMedia"));
  Type("Height", "40");
  EXPECT_EQ(star->Height(), 20);
  EXPECT_EQ(Child("EMedia")->Height(), 40);
  // The two controls' heights now differ, so the row shows empty.
  EXPECT_EQ(Row("Height")->DisplayValue(), "");
}

TEST_F(InspectorWiring, RowsShowCurrentValuesAfterResetAndOpen) {
  const QString file =
      WriteLanguage("Deutsch.lng", {"[FileInformation]", "Name=Deutsch", "", "[TMovieFrame]", "EMedia.Left=150"});
  Inspector()->Add(Child("EMedia"));
  Type("Left", "200");
  form->ActionReset()->Execute();
  // Reset GUI puts back the built-in Left of 104, and the row and the editor show it.
  EXPECT_EQ(Row("Left")->DisplayValue(), "104");
  EXPECT_EQ(Inspector()->InplaceEditor()->Text(), "104");
  // Reset GUI does not count as a change of the layout.
  EXPECT_FALSE(form->LayoutModified());
  // Opening with LoadGUI applies the file's EMedia.Left=150; the rows follow, and the loaded
  // layout is not a modification.
  Open("Deutsch", TGUIChoice::LoadGUI);
  EXPECT_EQ(Child("EMedia")->Left(), 150);
  EXPECT_EQ(Row("Left")->DisplayValue(), "150");
  EXPECT_FALSE(form->LayoutModified());
  // The file is only written here; the cast keeps the variable used.
  static_cast<void>(file);
}

}  // namespace
