// The layout check in the main window: outlines, hints and the line under
// the panel while editing is on, checked again after every change.
#include "app/MainWindowFixture.h"

#include "designer/DesignHistory.h"
#include "designer/Designer.h"
#include "designer/Selection.h"
#include "frame/MovieFrame.h"
#include "toolkit/ActionList.h"
#include "toolkit/Buttons.h"
#include "toolkit/Label.h"

#include "support/WidgetDriver.h"

#include <QApplication>

namespace {

class LayoutProblemsWiringTest : public MainWindowTest {
 protected:
  // Opens a language whose panel section holds one caption.
  void OpenWithCaption(const QString& line) {
    WriteLanguage("Deutsch.lng", {"[FileInformation]", "Name=Deutsch", "[MainForm]", "[TMovieFrame]", line});
    Open("Deutsch", TGUIChoice::LoadGUI);
  }
  // The label's caption runs into its field, as laid out and at 120 dpi.
  void OpenWithLongTitleCaption() { OpenWithCaption("LTranslatedTitle.Caption=\u00dc&bersetzter Titel des Films:"); }
  void EnableEditing(bool on) {
    form->CBLock()->SetChecked(on);
    QApplication::processEvents();
  }
  TControl* Child(const char* name) const { return form->FrmMovie()->Child(QString::fromLatin1(name)); }
  TLabel& Line() const { return *form->LLayoutProblems(); }
  // A drag of a control by the grid alone (Alt held: no snaplines).
  void DragControl(TControl* control, QPoint by) {
    const QPoint at = control->ClientToScreen(QPoint(control->Width() / 2, control->Height() / 2));
    SendMouseEvent(control->Widget(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::AltModifier);
    QWidget* grabber = QWidget::mouseGrabber();
    ASSERT_NE(grabber, nullptr);
    SendMouseEvent(grabber, QEvent::MouseMove, at + by, Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    SendMouseEvent(grabber, QEvent::MouseButtonRelease, at + by, Qt::LeftButton, Qt::NoButton, Qt::AltModifier);
  }
};

TEST_F(LayoutProblemsWiringTest, EditingOnOutlinesTheControlsAndCountsTheProblemsUnderThePanel) {
  OpenWithLongTitleCaption();
  // Nothing shows before editing is on.
  EXPECT_FALSE(Line().Visible());
  EXPECT_TRUE(form->ProblemMarks().Controls().empty());
  EnableEditing(true);
  TControl* label = Child("LTranslatedTitle");
  TControl* field = Child("ETranslatedTitle");
  EXPECT_TRUE(Line().Visible());
  EXPECT_EQ(Line().Caption(), "2 layout problems");
  EXPECT_EQ(form->ProblemMarks().Controls(), (std::vector<TControl*>{label, field}));
  QWidget* outline = form->ProblemMarks().Outline(field);
  ASSERT_NE(outline, nullptr);
  EXPECT_TRUE(outline->isVisible());
  EXPECT_EQ(outline->geometry(), field->BoundsRect().adjusted(-3, -3, 3, 3));
  // The hints of both controls name the problems, one per line.
  QString hint = "LTranslatedTitle: TStaticText";
  form->PDesigner()->DoControlHint(label, hint);
  const QStringList lines = hint.split('\n');
  ASSERT_EQ(lines.size(), 3) << hint.toStdString();
  EXPECT_TRUE(lines[1].startsWith("LTranslatedTitle: caption \"\u00dcbersetzter Titel des Films:\" needs "));
  EXPECT_TRUE(lines[2].startsWith("LTranslatedTitle: at 120 dpi, caption "));
  QString fieldHint = "ETranslatedTitle: TEdit";
  form->PDesigner()->DoControlHint(field, fieldHint);
  EXPECT_EQ(fieldHint, "ETranslatedTitle: TEdit\n" + lines[1] + "\n" + lines[2]);
  QString otherHint = "EMedia: TEdit";
  form->PDesigner()->DoControlHint(Child("EMedia"), otherHint);
  EXPECT_EQ(otherHint, "EMedia: TEdit");
  // Off again: no outlines, no line.
  EnableEditing(false);
  EXPECT_FALSE(Line().Visible());
  EXPECT_TRUE(form->ProblemMarks().Controls().empty());
}

TEST_F(LayoutProblemsWiringTest, TheCheckRunsAgainAfterAMoveAnUndoAndAReset) {
  // The year's label runs into its field; the field has room to its right.
  OpenWithCaption("LYear.Caption=Jahr der Erstausgabe:");
  EnableEditing(true);
  EXPECT_EQ(Line().Caption(), "2 layout problems");
  TControl* field = Child("EYear");
  // Three grid steps to the right leave the caption room at both resolutions.
  DragControl(field, QPoint(24, 0));
  ASSERT_EQ(field->Left(), 128);
  EXPECT_FALSE(Line().Visible());
  EXPECT_TRUE(form->ProblemMarks().Controls().empty());
  form->PDesigner()->History().Undo();
  EXPECT_EQ(field->Left(), 104);
  EXPECT_EQ(Line().Caption(), "2 layout problems");
  EXPECT_TRUE(Line().Visible());
  // Two steps: the caption fits at 120 dpi, not yet as laid out.
  DragControl(field, QPoint(16, 0));
  ASSERT_EQ(field->Left(), 120);
  EXPECT_EQ(Line().Caption(), "1 layout problem");
  // Reset GUI puts the field back; the caption stays, and so do the problems.
  form->ActionReset()->Execute();
  EXPECT_EQ(field->Left(), 104);
  EXPECT_EQ(Line().Caption(), "2 layout problems");
}

TEST_F(LayoutProblemsWiringTest, AClickOnTheLineSelectsTheControlsConcerned) {
  OpenWithLongTitleCaption();
  EnableEditing(true);
  ClickWidget(Line().Widget(), QPoint(10, 8));
  EXPECT_EQ(form->PDesigner()->SelectedControls().GetControls(),
            (std::vector<TControl*>{Child("LTranslatedTitle"), Child("ETranslatedTitle")}));
}

}  // namespace
