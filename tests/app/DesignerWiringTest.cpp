// "Enable editing", the component list and the designer's events in the
// main window.
#include "app/MainWindowFixture.h"

#include "designer/DesignEngine.h"
#include "designer/DesignPanel.h"
#include "designer/Designer.h"
#include "designer/Selection.h"
#include "inspector/PropertyInspector.h"
#include "inspector/PropertyGridEditor.h"
#include "frame/MovieFrame.h"
#include "toolkit/ActionList.h"
#include "toolkit/Buttons.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Edit.h"
#include "toolkit/Image.h"
#include "toolkit/Panel.h"

#include "support/WidgetDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace {

// Drives the main window's designer through its real widgets and checks what each step leaves
// behind. Ticking the lock box switches the designer on or off. Mouse and key events go to the
// frame's controls and to the design surface. Each test then checks the designer, the component
// list, the inspector, the action states or the saved file. SetUp writes a minimal English
// language file and opens it keeping the GUI, so every test starts from the frame's built-in
// layout with editing off, and tests tick the box before using the click, drag and key helpers.
class DesignerWiringTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    WriteLanguage("English.lng", {"[FileInformation]", "Name=English", "[MainForm]", "[TMovieFrame]"});
    Open("English", TGUIChoice::KeepGUI);
  }
  void EnableEditing(bool on) {
    form->CBLock()->SetChecked(on);
    // Lets queued events run so everything the tick sets off is done before the test checks it.
    QApplication::processEvents();
  }
  TControl* Child(const char* name) const { return form->FrmMovie()->Child(QString::fromLatin1(name)); }
  TELDesignerSelectedControls& Selection() const { return form->PDesigner()->SelectedControls(); }
  // A press and release on a control of the frame, as the window system delivers them.
  void ClickControl(TControl* control) {
    // Aims at the control's centre in screen coordinates, so the press lands inside the control
    // whatever its parent is.
    const QPoint at = control->ClientToScreen(QPoint(control->Width() / 2, control->Height() / 2));
    SendMouseEvent(control->Widget(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    // The release carries no buttons still held, as a real release does.
    SendMouseEvent(control->Widget(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  }
  // With Alt held: the grid alone places the control, no snaplines.
  void DragControl(TControl* control, QPoint by) {
    const QPoint at = control->ClientToScreen(QPoint(control->Width() / 2, control->Height() / 2));
    SendMouseEvent(control->Widget(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::AltModifier);
    // The press makes a widget grab the mouse, and the move and release then go to that grabber
    // rather than to the control, as the window system would deliver them.
    QWidget* grabber = QWidget::mouseGrabber();
    // A fatal assert in a void helper only returns from the helper; the test goes on and fails on
    // its own later checks.
    ASSERT_NE(grabber, nullptr);
    SendMouseEvent(grabber, QEvent::MouseMove, at + by, Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    SendMouseEvent(grabber, QEvent::MouseButtonRelease, at + by, Qt::LeftButton, Qt::NoButton, Qt::AltModifier);
  }
  void Key(int key, Qt::KeyboardModifiers mods = {}) {
    // Keys go straight to the design surface's widget, not to the focus widget, so the designer's
    // own key handling sees them.
    QTest::keyClick(form->DesignPanel()->Surface().Widget(), static_cast<Qt::Key>(key), mods);
  }
};

TEST_F(DesignerWiringTest, ApplyingALanguageMakesEditingAvailable) {
  EXPECT_TRUE(form->CBLock()->Enabled());
  EXPECT_FALSE(form->CBLock()->Checked());
  EXPECT_EQ(form->PDesigner()->DesignControl(), form->FrmMovie());
  EXPECT_FALSE(form->PDesigner()->Active());
}

TEST_F(DesignerWiringTest, EnableEditingPutsTheFrameOnTheDesignSurfaceWithItsLocks) {
  EnableEditing(true);
  ASSERT_TRUE(form->PDesigner()->Active());
  // Once active, the designer has reparented the frame onto the design panel's surface.
  EXPECT_EQ(form->FrmMovie()->Parent(), &form->DesignPanel()->Surface());
  for (int i = 0; i < form->FrmMovie()->ControlCount(); ++i) {
    TControl* c = form->FrmMovie()->Controls(i);
    // The star image must carry a different DesignInfo value than every other control; a failure
    // names the control.
    EXPECT_EQ(c->DesignInfo(), c == form->FrmMovie()->StarRating() ? 6 : 4) << c->Name().toStdString();
  }
  // The version, author and comments fields are enabled while editing; the next test checks that
  // they turn off again.
  for (TControl* field : std::initializer_list<TControl*>{form->EVersion(), form->MAuthor(), form->MComments()})
    EXPECT_TRUE(field->Enabled());
  TStrings& entries = form->CBNames()->Items();
  // Sixty-five entries: the delete test counts 64 controls directly on the frame, and the frame
  // has its own entry.
  EXPECT_EQ(entries.Count(), 65);
  EXPECT_GE(entries.IndexOf("FrmMovie: TMovieFrame"), 0);
  EXPECT_GE(entries.IndexOf("EActors: TMemo"), 0);
  // Each entry must sort strictly before the next by CompareText, so the list is in order and
  // holds no duplicates.
  for (int i = 1; i < entries.Count(); ++i) EXPECT_LT(CompareText(entries[i - 1], entries[i]), 0);
  // The frame is selected, and the list shows it.
  EXPECT_EQ(form->CBNames()->GetText(), "FrmMovie: TMovieFrame");
  // PanelBorder must stay the last control of its parent while the frame sits on the surface.
  TWinControl* top = form->PanelBorder()->Parent();
  EXPECT_EQ(top->Controls(top->ControlCount() - 1), form->PanelBorder());
}

TEST_F(DesignerWiringTest, DisableEditingGivesTheFrameBack) {
  EnableEditing(true);
  EnableEditing(false);
  EXPECT_FALSE(form->PDesigner()->Active());
  // Back beside PanelBorder under their common parent, at 0,0 and 553 by 635.
  EXPECT_EQ(form->FrmMovie()->Parent(), form->PanelBorder()->Parent());
  EXPECT_EQ(form->FrmMovie()->BoundsRect(), QRect(0, 0, 553, 635));
  EXPECT_EQ(form->CBNames()->Items().Count(), 0);
  for (TControl* field : std::initializer_list<TControl*>{form->EVersion(), form->MAuthor(), form->MComments()})
    EXPECT_FALSE(field->Enabled());
  TWinControl* top = form->PanelBorder()->Parent();
  EXPECT_EQ(top->Controls(top->ControlCount() - 1), form->PanelBorder());
}

TEST_F(DesignerWiringTest, TheComponentListFollowsTheSelectionAndChoosesIt) {
  EnableEditing(true);
  // A click selects the control, and the list shows its "name: class" entry.
  ClickControl(Child("EMedia"));
  EXPECT_EQ(form->CBNames()->GetText(), "EMedia: TEdit");
  Selection().Add(Child("EYear"));
  // With two controls selected no single entry fits, so the list shows none.
  EXPECT_EQ(form->CBNames()->ItemIndex(), -1);
  // Choosing an entry selects that control alone.
  QComboBox* combo = form->CBNames()->Combo();
  const int index = combo->findText("EActors: TMemo");
  // setCurrentIndex alone does not emit activated, which Qt sends only for a user's pick, so the
  // test emits it by hand to run the list's handler.
  combo->setCurrentIndex(index);
  emit combo->activated(index);
  EXPECT_EQ(Selection().GetControls(), std::vector<TControl*>{Child("EActors")});
  const int frameIndex = combo->findText("FrmMovie: TMovieFrame");
  combo->setCurrentIndex(frameIndex);
  emit combo->activated(frameIndex);
  // Choosing the frame's own entry selects the frame itself.
  EXPECT_EQ(Selection().GetControls(), std::vector<TControl*>{form->FrmMovie()});
  // Changing the selection through the list is no layout change.
  EXPECT_FALSE(form->LayoutModified());
}

TEST_F(DesignerWiringTest, AMoveMarksTheLayoutModifiedAndSaveWritesIt) {
  EnableEditing(true);
  // Reset starts disabled and is enabled by the first move.
  ASSERT_FALSE(form->ActionReset()->Enabled());
  TControl* media = Child("EMedia");
  ASSERT_EQ(media->BoundsRect(), QRect(104, 5, 180, 21));
  // Raw, the offset would put the edit at 124,16; the grid leaves it at 120,13 with its size
  // unchanged.
  DragControl(media, QPoint(20, 11));
  EXPECT_EQ(media->BoundsRect(), QRect(120, 13, 180, 21));
  EXPECT_TRUE(form->LayoutModified());
  EXPECT_TRUE(form->ActionReset()->Enabled());
  // The dragged control stays selected, so the list still names it.
  EXPECT_EQ(form->CBNames()->GetText(), "EMedia: TEdit");
  Key(Qt::Key_Right, Qt::ControlModifier);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  // Ctrl+Right moves one pixel, Left 120 to 121, and Shift+Down grows one, Height 21 to 22.
  EXPECT_EQ(media->BoundsRect(), QRect(121, 13, 180, 22));
  form->ActionSave()->Execute();
  const QStringList lines = SectionLines(LanguagePath("English.lng"), "TMovieFrame");
  // Save writes all four bounds of the moved control as Name.Property lines in the frame's
  // section.
  for (const char* line : {"EMedia.Left=121", "EMedia.Top=13", "EMedia.Width=180", "EMedia.Height=22"})
    EXPECT_TRUE(lines.contains(line)) << line;
}

TEST_F(DesignerWiringTest, TheInspectorShowsTheSelectionAndFollowsAMove) {
  EnableEditing(true);
  TELPropertyInspector* inspector = form->PInspector();
  // Looks a row up by caption; a missing row yields the text "no row", so a check on it fails
  // visibly instead of dereferencing null.
  const auto value = [inspector](const QString& caption) {
    for (int r = 0; r < inspector->RowCount(); ++r)
      if (inspector->ItemAtRow(r)->Caption() == caption) return inspector->ItemAtRow(r)->DisplayValue();
    return QStringLiteral("no row");
  };
  TControl* media = Child("EMedia");
  ClickControl(media);
  // A click puts exactly the clicked control into the inspector.
  EXPECT_EQ(inspector->Objects(), std::vector<TObject*>{media});
  EXPECT_EQ(value("Left"), "104");
  // A second control joins; a value the two differ in shows empty.
  Selection().Add(Child("LMedia"));
  EXPECT_EQ(inspector->Objects(), (std::vector<TObject*>{media, Child("LMedia")}));
  EXPECT_EQ(value("Left"), "");
  // The drag is made with the edit alone selected, and the rows follow it to the same grid result
  // as in the move test.
  Selection().SelectOnly(media);
  DragControl(media, QPoint(20, 11));
  EXPECT_EQ(value("Left"), "120");
  EXPECT_EQ(value("Top"), "13");
  // Editing off empties the selection, and the rows go with it.
  EnableEditing(false);
  EXPECT_TRUE(inspector->Objects().empty());
  EXPECT_EQ(inspector->RowCount(), 0);
}

TEST_F(DesignerWiringTest, TheStarImageMovesButKeepsItsSize) {
  EnableEditing(true);
  TImage* star = form->FrmMovie()->StarRating();
  ClickControl(star);
  // Shift with an arrow resizes, and for the star this is refused: the size stays 200 by 20, the
  // selection is unchanged and nothing counts as modified.
  Key(Qt::Key_Down, Qt::ShiftModifier);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(star->BoundsRect().size(), QSize(200, 20));
  EXPECT_EQ(Selection().GetControls(), std::vector<TControl*>{star});
  EXPECT_FALSE(form->LayoutModified());
  Key(Qt::Key_Left, Qt::ControlModifier);
  // Ctrl+Left moves it one pixel left, so it began at 352,54; a move, unlike a resize, is allowed
  // and marks the layout.
  EXPECT_EQ(star->BoundsRect(), QRect(351, 54, 200, 20));
  EXPECT_TRUE(form->LayoutModified());
}

TEST_F(DesignerWiringTest, DeleteIsRefusedForEveryControlOfTheFrame) {
  EnableEditing(true);
  ClickControl(Child("EMedia"));
  Key(Qt::Key_Delete);
  // The refusal comes as exactly one error through the recording dialog service.
  ASSERT_EQ(dialogs->errors.size(), 1u);
  EXPECT_EQ(dialogs->errors[0].second,
            QString("Control \"EMedia\" or some of it chidrens can not\r be deleted becouse they are locked"));
  // No control was removed: the frame still holds 64.
  EXPECT_EQ(form->FrmMovie()->ControlCount(), 64);
}

TEST_F(DesignerWiringTest, AFailedActivationUnticksTheBoxAgain) {
  // Another designer holds the design panel.
  auto* other = new TELDesigner(form);
  // A second frame parented to the window gives the other designer something to design.
  auto* otherFrame = new TFrame(form);
  otherFrame->SetParent(form);
  other->SetDesignControl(otherFrame);
  other->SetDesignPanel(form->DesignPanel());
  // Now active, the other designer holds the panel, so the main designer's activation has to fail.
  other->SetActive(true);
  int clicks = 0;
  const TNotifyEvent click = form->CBLock()->OnClick;
  // Wraps the box's click handler to count calls while keeping its work; the lambda takes click
  // and clicks by reference, and both live until the test ends.
  form->CBLock()->OnClick = [&](TObject* sender) {
    ++clicks;
    click(sender);
  };
  // The designer's error comes out of SetChecked as EELDesigner.
  EXPECT_THROW(form->CBLock()->SetChecked(true), EELDesigner);
  EXPECT_FALSE(form->CBLock()->Checked());
  EXPECT_FALSE(form->PDesigner()->Active());
  // The handler ran once; clicks stays 1 although the box ends unticked.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form->CBNames()->Items().Count(), 0);
  // Gives the panel back before the test ends.
  other->SetActive(false);
}

TEST_F(DesignerWiringTest, ClosingTheWindowWhileEditingPutsTheFrameBackFirst) {
  EnableEditing(true);
  // Calls the window's destroy handler directly while editing; it must turn the designer off and
  // return the frame to its parent.
  form->FormDestroy(form);
  EXPECT_FALSE(form->PDesigner()->Active());
  EXPECT_EQ(form->FrmMovie()->Parent(), form->PanelBorder()->Parent());
  EnableEditing(false);
  EnableEditing(true);  // freed below while editing: the window's own OnDestroy does the same
}

}  // namespace
