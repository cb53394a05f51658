// The undo history of the design surface: each completed move, resize and
// keyboard step is one step, nudges of the same controls merge, undo and
// redo go through the controls' setters and report the change, a drag
// refuses them, and deactivation clears the history.
#include "designer/DesignerFixture.h"

#include "designer/DesignHistory.h"
#include "toolkit/PropAccess.h"

#include <QApplication>

namespace {

// Fixture that adds a shortcut to the designer's undo history; the designer, the edits, the
// modified counter and the input helpers come from DesignerTest.
class DesignerUndoTest : public DesignerTest {
 protected:
  TDesignHistory& History() const { return designer->History(); }
};

TEST_F(DesignerUndoTest, EachKindOfChangeIsUndoneAndRedoneAndReported) {
  // With snapping off, a drag by (30, 7) puts the edit exactly at (16 + 30, 24 + 7) = (46, 31)
  // instead of on a grid point.
  designer->SetSnapToGrid(false);
  Activate();
  // One kind of change: a label for the trace, an action that should make exactly one step, and
  // the bounds the edit has afterwards.
  struct Case {
    const char* what;
    std::function<void()> change;
    QRect after;
  };
  const std::vector<Case> cases = {
      {"mouse move", [this] { Drag(edit1, 30, 7); }, QRect(46, 31, 100, 21)},
      {"mouse resize",
       [this] {
         designer->SelectedControls().SelectOnly(edit1);
         // Lets the handles take their place around the newly selected edit before HandleOf is
         // asked for one.
         QApplication::processEvents();
         // The point is taken before the press, two pixels inside the right handle, in global
         // coordinates.
         const QPoint at = HandleOf(edit1, THandlePosition::hpRight).mapToGlobal(QPoint(2, 2));
         PressHandle(edit1, THandlePosition::hpRight);
         // Moving the right handle 12 px to the right widens the edit from 100 to 112 while its
         // left stays at 16.
         MoveTo(at + QPoint(12, 0));
         Release(at + QPoint(12, 0));
       },
       QRect(16, 24, 112, 21)},
      {"keyboard move",
       [this] {
         designer->SelectedControls().SelectOnly(edit1);
         // Control with an arrow nudges by one pixel: top 24 becomes 25.
         Key(Qt::Key_Down, Qt::ControlModifier);
       },
       QRect(16, 25, 100, 21)},
      {"keyboard resize",
       [this] {
         designer->SelectedControls().SelectOnly(edit1);
         // Shift with an arrow resizes by one pixel: width 100 becomes 101.
         Key(Qt::Key_Right, Qt::ShiftModifier);
       },
       QRect(16, 24, 101, 21)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty stack, so the count of 1 below shows that the change made a
    // single step.
    History().Clear();
    // Setting the bounds directly adds no step; otherwise the count after the change would be 2.
    edit1->SetBoundsRect(QRect(16, 24, 100, 21));
    QApplication::processEvents();  // the handles follow
    c.change();
    ASSERT_EQ(edit1->BoundsRect(), c.after);
    ASSERT_EQ(History().Stack().count(), 1);
    const int reported = modified;
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(edit1->BoundsRect(), QRect(16, 24, 100, 21));
    // Undo reports the change once through the modified counter.
    EXPECT_EQ(modified, reported + 1);
    // The handles followed the control back.
    if (designer->SelectedControls().IndexOf(edit1) >= 0 && designer->SelectedControls().Count() == 1) {
      // The top-left handle sits two pixels up and left of the edit's restored origin (16, 24).
      EXPECT_EQ(HandleOf(edit1, THandlePosition::hpTopLeft).pos(), QPoint(14, 22));
    }
    ASSERT_TRUE(History().Redo());
    EXPECT_EQ(edit1->BoundsRect(), c.after);
    EXPECT_EQ(modified, reported + 2);
    // After redoing the only step there is nothing left to redo.
    EXPECT_FALSE(History().Redo());
  }
}

TEST_F(DesignerUndoTest, NudgesOfTheSameControlsMergeUntilSomethingElseHappens) {
  Activate();
  designer->SelectedControls().SetControls({edit1, edit2});
  // Three right nudges and one down nudge of the same two controls merge into one step.
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Right, Qt::ControlModifier);
  Key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(History().Stack().count(), 1);
  // Resizing is another kind of step.
  Key(Qt::Key_Right, Qt::ShiftModifier);
  // Two Shift steps are one resize step, so the stack grows only to 2.
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(History().Stack().count(), 2);
  // Another selection starts a new step, and so does a selection of the same
  // controls again after a change of the selection.
  designer->SelectedControls().SelectOnly(edit1);
  Key(Qt::Key_Right, Qt::ControlModifier);
  designer->SelectedControls().SelectOnly(edit2);
  designer->SelectedControls().SelectOnly(edit1);
  Key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(History().Stack().count(), 4);
  // edit1 went (16, 24) → +3 right, +1 down → (19, 25); +2 width → 102; two more nudges right →
  // left 21.
  EXPECT_EQ(edit1->BoundsRect(), QRect(21, 25, 102, 21));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(History().Undo());
  EXPECT_EQ(edit1->BoundsRect(), QRect(16, 24, 100, 21));
  EXPECT_EQ(edit2->BoundsRect(), QRect(16, 64, 100, 21));
  // Four undos emptied the undo side, so a fifth is refused.
  EXPECT_FALSE(History().Undo());
  ASSERT_TRUE(History().Redo());
  // Redo replays the whole first merged step: edit2 moves from (16, 64) by +3, +1 to (19, 65).
  EXPECT_EQ(edit2->BoundsRect(), QRect(19, 65, 100, 21));
}

TEST_F(DesignerUndoTest, UndoAndRedoAreRefusedWhileADragRuns) {
  designer->SetSnapToGrid(false);
  Activate();
  // Snapping is off, so edit1 moves from 16 to 26 and this step is on the stack.
  Drag(edit1, 10, 0);
  ASSERT_EQ(edit1->Left(), 26);
  const QPoint from = Centre(edit2);
  Press(from);
  // The button is still down, so the drag of edit2 is running.
  MoveTo(from + QPoint(5, 5));
  ASSERT_TRUE(Engine().Dragging());
  // Undo is refused even though edit1's step is there to undo, and edit1 stays at 26.
  EXPECT_FALSE(History().CanUndo());
  EXPECT_FALSE(History().Undo());
  EXPECT_EQ(edit1->Left(), 26);
  // The release ends the drag and records its step, so the next undo takes back edit2's move, not
  // edit1's.
  Release(from + QPoint(5, 5));
  ASSERT_TRUE(History().Undo());
  EXPECT_EQ(edit2->BoundsRect(), QRect(16, 64, 100, 21));
  ASSERT_TRUE(History().Redo());
  // Redo applies the drag again: (16 + 5, 64 + 5) = (21, 69).
  EXPECT_EQ(edit2->BoundsRect(), QRect(21, 69, 100, 21));
}

TEST_F(DesignerUndoTest, StepsNameControlsAndSkipOnesThatWent) {
  Activate();
  designer->SelectedControls().SetControls({edit1, edit3});
  // One step covers both edit1 and edit3.
  Key(Qt::Key_Down, Qt::ControlModifier);
  designer->SelectedControls().SelectOnly(edit1);
  // edit3 is destroyed after the step was recorded.
  TComponent::Free(edit3);
  // Undo still succeeds: the gone control is skipped and edit1 goes back from 25 to 24.
  ASSERT_TRUE(History().Undo());
  EXPECT_EQ(edit1->Top(), 24);
  // A control of the same name made later is the one a step names.
  TEdit* again = AddEdit("Edit3", QRect(150, 24, 100, 21));
  ASSERT_TRUE(History().Redo());
  // Redo finds the new control by the name the step recorded and applies the nudge: 24 becomes 25.
  EXPECT_EQ(again->Top(), 25);
}

TEST_F(DesignerUndoTest, PropertyWritesAreUndoneThroughTheSetters) {
  Activate();
  const std::vector<TObject*> objects{edit1, edit2};
  const TPropertySnapshot before = TDesignHistory::Snapshot(objects);
  // Writes through the property access add no step; the step comes from RecordProperties comparing
  // the snapshot with the present values.
  for (TObject* o : objects) SetOrdProp(*o, PropByName(*o, "Width"), 60);
  History().RecordProperties("Property", before, objects);
  // A write that changed nothing is no step.
  History().RecordProperties("Property", TDesignHistory::Snapshot(objects), objects);
  ASSERT_EQ(History().Stack().count(), 1);
  const int reported = modified;
  ASSERT_TRUE(History().Undo());
  // Undo puts both widths back from 60 to 100.
  EXPECT_EQ(edit1->Width(), 100);
  EXPECT_EQ(edit2->Width(), 100);
  // The whole property step is reported once.
  EXPECT_EQ(modified, reported + 1);
  ASSERT_TRUE(History().Redo());
  EXPECT_EQ(edit1->Width(), 60);
  EXPECT_EQ(edit2->Width(), 60);
}

TEST_F(DesignerUndoTest, AWriteBracketRecordsOneStepOnlyWhileActiveAndOnlyAfterABeginning) {
  const std::vector<TObject*> objects{edit1};
  const TPropInfo& width = PropByName(*edit1, "Width");
  // Before activation the bracket records nothing.
  History().BeginWrite(objects);
  SetOrdProp(*edit1, width, 60);
  History().EndWrite(objects);
  EXPECT_EQ(History().Stack().count(), 0);  // inactive
  Activate();
  // Written without a BeginWrite, so width 70 becomes the value later undos return to, not 60.
  SetOrdProp(*edit1, width, 70);
  History().EndWrite(objects);
  EXPECT_EQ(History().Stack().count(), 0);  // no beginning
  // A bracket that begins and ends while active records the change from 70 to 80.
  History().BeginWrite(objects);
  SetOrdProp(*edit1, width, 80);
  History().EndWrite(objects);
  // A second EndWrite finds no open bracket and adds nothing.
  History().EndWrite(objects);  // the bracket is closed
  ASSERT_EQ(History().Stack().count(), 1);
  ASSERT_TRUE(History().Undo());
  EXPECT_EQ(edit1->Width(), 70);
}

TEST_F(DesignerUndoTest, ABoundsChangeIsOneReportedStepOnlyWhenABoundChanged) {
  Activate();
  const QRect before1 = edit1->BoundsRect();
  const QRect before2 = edit2->BoundsRect();
  const int reported = modified;
  // Setting left to its own value changes no bound: no step and no report.
  Engine().ChangeBoundsInOneStep({edit1, edit2}, "Move", [this] { edit1->SetLeft(edit1->Left()); });
  EXPECT_EQ(History().Stack().count(), 0);
  EXPECT_EQ(modified, reported);
  // Changes to two controls in one call make one step with the given text.
  Engine().ChangeBoundsInOneStep({edit1, edit2}, "Move", [this] {
    edit1->SetLeft(40);
    edit2->SetTop(90);
  });
  ASSERT_EQ(History().Stack().count(), 1);
  EXPECT_EQ(History().Stack().text(0), "Move");
  EXPECT_EQ(modified, reported + 1);
  ASSERT_TRUE(History().Undo());
  EXPECT_EQ(edit1->BoundsRect(), before1);
  EXPECT_EQ(edit2->BoundsRect(), before2);
}

TEST_F(DesignerUndoTest, EveryControlAStepChangesIsToldWhenItIsMadeUndoneAndRedone) {
  Activate();
  QStringList told;
  History().OnControlChanged = [&told](const QString& name) { told << name; };
  designer->SelectedControls().SetControls({edit1, edit3});
  Key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(told, QStringList({"Edit1", "Edit3"}));
  ASSERT_TRUE(History().Undo());
  ASSERT_TRUE(History().Redo());
  EXPECT_EQ(told, QStringList({"Edit1", "Edit3", "Edit1", "Edit3", "Edit1", "Edit3"}));
  // Clears the callback so the history no longer holds a lambda that refers to this test's local
  // list.
  History().OnControlChanged = nullptr;
}

TEST_F(DesignerUndoTest, DeactivationClearsTheHistoryAndAnInactiveDesignerRefuses) {
  Activate();
  designer->SelectedControls().SelectOnly(edit1);
  Key(Qt::Key_Down, Qt::ControlModifier);
  ASSERT_TRUE(History().CanUndo());
  // Deactivation empties the stack, so the nudge can no longer be undone and edit1 stays at 25.
  designer->SetActive(false);
  EXPECT_EQ(History().Stack().count(), 0);
  EXPECT_FALSE(History().Undo());
  EXPECT_EQ(edit1->Top(), 25);
}

}  // namespace
