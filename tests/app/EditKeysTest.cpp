// The main window's keys: Ctrl+O, Ctrl+S and Ctrl+Shift+S run their
// actions, Ctrl+Z undoes and Ctrl+Shift+Z and Ctrl+Y redo the layout
// changes of the design surface and of the inspector; Open, Reset GUI and
// turning editing off clear the history.
#include "app/MainWindowFixture.h"

#include "designer/DesignEngine.h"
#include "designer/DesignHistory.h"
#include "designer/DesignPanel.h"
#include "designer/Designer.h"
#include "designer/Selection.h"
#include "frame/MovieFrame.h"
#include "inspector/PropertyInspector.h"
#include "inspector/PropertyGridEditor.h"
#include "toolkit/ActionList.h"
#include "toolkit/Application.h"
#include "toolkit/Buttons.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Edit.h"

#include "support/WidgetDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// Sends real key and mouse events to the main window and checks its shortcuts and the designer's
// undo history. Design-surface nudges, drags and inspector writes each become history steps, and
// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z walk through them. Open, Reset GUI and turning editing off empty
// that history. SetUp opens a minimal English file, keeps its path in file for the Save checks,
// and makes the window active so its shortcuts can fire. Key sends to whichever widget has focus,
// as a user's key would, while SurfaceKey goes straight to the design surface.
class EditKeysTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    file = WriteLanguage("English.lng", {"[FileInformation]", "Name=English", "[MainForm]", "[TMovieFrame]"});
    Open("English", TGUIChoice::KeepGUI);
    // Qt fires window shortcuts only for the active window, so SetUp activates it and lets the
    // events run.
    form->Widget()->activateWindow();
    QApplication::setActiveWindow(form->Widget());
    QApplication::processEvents();
  }
  void EnableEditing(bool on) {
    form->CBLock()->SetChecked(on);
    QApplication::processEvents();
  }
  TControl* Child(const char* name) const { return form->FrmMovie()->Child(QString::fromLatin1(name)); }
  TDesignHistory& History() const { return form->PDesigner()->History(); }
  // Types into the inspector's row with real keys and presses Enter.
  void TypeIntoRow(const QString& caption, const QString& text) {
    TELPropertyInspector* inspector = form->PInspector();
    TELPropsPageItem* item = nullptr;
    for (int r = 0; r < inspector->RowCount(); ++r)
      if (inspector->ItemAtRow(r)->Caption() == caption) item = inspector->ItemAtRow(r);
    // On a missing row the fatal assert only returns from this helper.
    ASSERT_NE(item, nullptr) << caption.toStdString();
    Application().Guard([&] { inspector->SetRow(item->Row()); });
    QLineEdit* edit = inspector->InplaceEditor()->LineEdit();
    // selectAll makes the typed text replace the old value rather than append to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // Return commits the text to the inspected controls.
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // A key pressed where the keyboard focus is, as the window system sends it.
  void Key(int key, Qt::KeyboardModifiers mods = {}) {
    // Falls back to the window's widget when nothing has focus, so the key still reaches the
    // window.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form->Widget();
    QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
  }
  // A key typed on the design surface.
  void SurfaceKey(int key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(form->DesignPanel()->Surface().Widget(), static_cast<Qt::Key>(key), mods);
  }
  void DragControl(TControl* control, QPoint by) {
    const QPoint at = control->ClientToScreen(QPoint(control->Width() / 2, control->Height() / 2));
    // Without Alt the final position may differ from the raw offset; the tests only compare bounds
    // before and after.
    SendMouseEvent(control->Widget(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    QWidget* grabber = QWidget::mouseGrabber();
    ASSERT_NE(grabber, nullptr);
    SendMouseEvent(grabber, QEvent::MouseMove, at + by, Qt::NoButton, Qt::LeftButton);
    SendMouseEvent(grabber, QEvent::MouseButtonRelease, at + by, Qt::LeftButton, Qt::NoButton);
  }
  // Path of the language file from SetUp, read back to check what Save wrote.
  QString file;
};

TEST_F(EditKeysTest, CtrlSSavesAndTheHintsKeepTheirTexts) {
  form->EVersion()->SetText("7.1");
  // Ctrl+S saves into the open file, and the typed version lands in FileInformation.
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(SectionLines(file, "FileInformation").contains("Version=7.1"));
  // The hints stay the plain action texts after the shortcut ran.
  EXPECT_EQ(form->ActionSave()->Hint(), "Save");
  EXPECT_EQ(form->ActionSaveAs()->Hint(), "Save as...");
  EXPECT_EQ(form->ActionOpen()->Hint(), "Open language/GUI file...");
}

TEST_F(EditKeysTest, CtrlOAndCtrlShiftSShowTheirDialogs) {
  // The recording service answers the modal windows with Cancel.
  int modals = 0;
  int saveDialogs = 0;
  dialogs->answerModal = [&modals](TCustomForm&) { ++modals; };
  dialogs->answerDialog = [&saveDialogs](TCommonDialog&) {
    ++saveDialogs;
    return false;
  };
  Key(Qt::Key_O, Qt::ControlModifier);
  // Ctrl+O opens one modal window and no file dialog, and Ctrl+Shift+S opens exactly one file
  // dialog.
  EXPECT_EQ(modals, 1);
  EXPECT_EQ(saveDialogs, 0);
  Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(saveDialogs, 1);
}

TEST_F(EditKeysTest, CtrlZUndoesADragAndCtrlYAndCtrlShiftZRedoIt) {
  EnableEditing(true);
  TControl* media = Child("EMedia");
  const QRect before = media->BoundsRect();
  DragControl(media, QPoint(16, 8));
  const QRect moved = media->BoundsRect();
  ASSERT_NE(moved, before);
  // Ctrl+Z restores the exact bounds from before the drag, and Ctrl+Y reapplies the moved ones.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(media->BoundsRect(), before);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(media->BoundsRect(), moved);
  Key(Qt::Key_Z, Qt::ControlModifier);
  // An undo followed by Ctrl+Shift+Z shows that the second redo key does the same as Ctrl+Y.
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(media->BoundsRect(), moved);
  // Reset GUI clears the history: the key then changes nothing.
  form->ActionResetExecute(nullptr);
  EXPECT_FALSE(History().CanUndo());
  // Whatever Reset GUI set becomes the state that Ctrl+Z must not leave.
  const QRect reset = media->BoundsRect();
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(media->BoundsRect(), reset);
}

TEST_F(EditKeysTest, AnUndoneStepRefreshesTheInspectorAndSaveWritesIt) {
  EnableEditing(true);
  TControl* media = Child("EMedia");
  const int top = media->Top();
  form->PDesigner()->SelectedControls().SelectOnly(media);
  // Nudges go to the surface with the edit selected, each moving Top by one.
  SurfaceKey(Qt::Key_Down, Qt::ControlModifier);
  SurfaceKey(Qt::Key_Down, Qt::ControlModifier);
  ASSERT_EQ(media->Top(), top + 2);
  ASSERT_TRUE(History().Undo());  // both nudges are one step
  EXPECT_EQ(media->Top(), top);
  TELPropertyInspector* inspector = form->PInspector();
  bool shown = false;
  // The Top row must follow the undo without a new selection.
  for (int r = 0; r < inspector->RowCount(); ++r)
    if (inspector->ItemAtRow(r)->Caption() == "Top") {
      EXPECT_EQ(inspector->ItemAtRow(r)->DisplayValue(), QString::number(top));
      shown = true;
    }
  EXPECT_TRUE(shown);
  // Undoing back to the start still leaves the layout counted as modified, and Save writes the
  // restored Top.
  EXPECT_TRUE(form->LayoutModified());
  form->ActionSave()->Execute();
  EXPECT_TRUE(SectionLines(file, "TMovieFrame").contains(QStringLiteral("EMedia.Top=%1").arg(top)));
}

TEST_F(EditKeysTest, AnInspectorWriteIsOneStepUndoneThroughTheSameSetters) {
  EnableEditing(true);
  TControl* media = Child("EMedia");
  form->PDesigner()->SelectedControls().SelectOnly(media);
  TypeIntoRow("Width", "250");
  ASSERT_EQ(media->Width(), 250);
  // One Enter gives one history step.
  ASSERT_EQ(History().Stack().count(), 1);
  ASSERT_TRUE(History().Undo());
  // Undo goes back to 180, the width before the write, and redo forward to 250.
  EXPECT_EQ(media->Width(), 180);
  ASSERT_TRUE(History().Redo());
  EXPECT_EQ(media->Width(), 250);
}

TEST_F(EditKeysTest, ACaptionTypedKeyByKeyIsOneStepUntilAnotherPropertyIsWritten) {
  EnableEditing(true);
  TControl* label = Child("LMedia");
  form->PDesigner()->SelectedControls().SelectOnly(label);
  // The caption row writes on every key.
  TypeIntoRow("Caption", "Disc:");
  // The five keystrokes each wrote the caption, yet they end up as a single step.
  ASSERT_EQ(label->Caption(), "Disc:");
  TypeIntoRow("Top", "30");
  // The Top write closes the caption step, giving two steps in all.
  ASSERT_EQ(History().Stack().count(), 2);
  ASSERT_TRUE(History().Undo());
  // The first undo takes only Top back, to 9, and leaves the caption.
  EXPECT_EQ(label->Top(), 9);
  EXPECT_EQ(label->Caption(), "Disc:");
  ASSERT_TRUE(History().Undo());
  // The second undo takes the whole typed caption back at once.
  EXPECT_EQ(label->Caption(), "Media Label:");
  ASSERT_TRUE(History().Redo());
  EXPECT_EQ(label->Caption(), "Disc:");
}

TEST_F(EditKeysTest, CtrlZInTheInspectorUndoesTheTypedTextFirstThenTheLayout) {
  EnableEditing(true);
  TControl* media = Child("EMedia");
  form->PDesigner()->SelectedControls().SelectOnly(media);
  TypeIntoRow("Width", "250");
  ASSERT_EQ(media->Width(), 250);
  QLineEdit* edit = form->PInspector()->InplaceEditor()->LineEdit();
  edit->setFocus();
  // Text typed but not committed: the field's own undo takes it back.
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClicks(edit, "9");
  // End and then 9 appends to the committed 250 without committing.
  ASSERT_EQ(edit->text(), "2509");
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "250");
  // The field's undo removed the 9; the control's width was never touched.
  EXPECT_EQ(media->Width(), 250);
  // With nothing left to undo in the field, the key undoes the layout.
  ASSERT_FALSE(edit->isUndoAvailable());
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  // The field has nothing left to undo, so the same key reaches the history: the width goes back
  // to 180 and the editor shows it.
  EXPECT_EQ(media->Width(), 180);
  EXPECT_EQ(edit->text(), "180");
}

TEST_F(EditKeysTest, OpenAndEditingOffClearTheHistoryAndADragRefusesUndo) {
  EnableEditing(true);
  TControl* media = Child("EMedia");
  form->PDesigner()->SelectedControls().SelectOnly(media);
  SurfaceKey(Qt::Key_Right, Qt::ControlModifier);
  ASSERT_TRUE(History().CanUndo());
  // Reopening the file, even keeping the GUI, empties the history.
  Open("English", TGUIChoice::KeepGUI);
  EXPECT_FALSE(History().CanUndo());

  SurfaceKey(Qt::Key_Right, Qt::ControlModifier);
  const QRect moved = media->BoundsRect();
  const QPoint at = media->ClientToScreen(QPoint(5, 5));
  // A press without a release leaves the designer dragging.
  SendMouseEvent(media->Widget(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  ASSERT_TRUE(form->PDesigner()->Engine()->Dragging());
  // Ctrl+Z during the drag is refused, so the nudge made just before it stays.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(media->BoundsRect(), moved);
  SendMouseEvent(QWidget::mouseGrabber(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  // After the release the nudge is still there to undo.
  ASSERT_TRUE(History().CanUndo());

  EnableEditing(false);
  // Turning editing off empties the stack altogether.
  EXPECT_EQ(History().Stack().count(), 0);
}

}  // namespace
