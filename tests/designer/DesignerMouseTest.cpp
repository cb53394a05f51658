// Selecting, moving, resizing and the rubber band with the mouse, and the
// ways a drag ends.
#include "designer/DesignerFixture.h"

#include "designer/DesignHint.h"
#include "toolkit/Application.h"

#include "support/WidgetDriver.h"

#include <QApplication>
#include <QTest>

namespace {

using P = THandlePosition;

// A press and release on a control selects it and changes nothing else. Its bounds, the
// modification count, the engine's drag state, the mouse grab and the cursor clip are all as they
// were, so a click on its own leaves no drag or capture behind.
TEST_F(DesignerTest, AClickSelectsWithoutMoving) {
  Activate();
  Click(edit1);
  EXPECT_EQ(Selected(), std::vector<TControl*>{edit1});
  EXPECT_EQ(edit1->BoundsRect(), QRect(16, 24, 100, 21));
  EXPECT_EQ(modified, 0);
  EXPECT_FALSE(Engine().Dragging());
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_FALSE(Application().CursorClip().isValid());
}

// Shift adds a control that is not selected and removes one that is.
TEST_F(DesignerTest, ShiftTogglesAndAnEmptiedSelectionFallsBackToTheFrame) {
  Activate();
  Click(edit1);
  Click(edit2, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (std::vector<TControl*>{edit1, edit2}));
  Click(edit1, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), std::vector<TControl*>{edit2});
  Click(edit2, Qt::ShiftModifier);
  // Removing edit2, the only control left, would empty the selection, so the frame becomes the
  // selection instead.
  EXPECT_EQ(Selected(), std::vector<TControl*>{frame});
  // A control added to the frame selected alone takes its place.
  Click(edit3, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), std::vector<TControl*>{edit3});
  EXPECT_EQ(modified, 0);
}

// Each case resets edit1's bounds and the counter, then drags the same distance on both axes, so
// one number checks left and top together.
TEST_F(DesignerTest, TheGridQuantisesTheDistanceADragTravels) {
  Activate();
  struct Case {
    int travelled;
    bool snap;
    int moved;
  };
  // With the grid on, the control lands on steps of 8. 11 gives 8, 12 (1.5 steps) gives 16, 20
  // (2.5 steps) gives 16 and 4 (half a step) gives 0, which fits rounding halves to the even step.
  // With the grid off, the control moves exactly as far as the pointer.
  const Case cases[] = {{11, true, 8},   {12, true, 16},  {4, true, 0}, {20, true, 16},
                        {11, false, 11}, {12, false, 12}, {4, false, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.travelled << (c.snap ? " on the grid" : " free"));
    designer->SetSnapToGrid(c.snap);
    edit1->SetBounds(16, 24, 100, 21);
    modified = 0;
    Drag(edit1, c.travelled, c.travelled);
    EXPECT_EQ(edit1->BoundsRect(), QRect(16 + c.moved, 24 + c.moved, 100, 21));
    // A drag that comes back to where it started reports no modification, and one that moves
    // reports exactly one.
    EXPECT_EQ(modified, c.moved ? 1 : 0);
    EXPECT_FALSE(Engine().Dragging());
  }
}

// The travel is quantised, not the position. Left 3 plus 9 gives 11, then plus 7 gives 19: each
// drag moves one step of 8, and the offset of 3 from the grid stays.
TEST_F(DesignerTest, AControlOffTheGridKeepsItsOffset) {
  Activate();
  edit1->SetLeft(3);
  Drag(edit1, 9, 0);
  EXPECT_EQ(edit1->Left(), 11);
  Drag(edit1, 7, 0);
  EXPECT_EQ(edit1->Left(), 19);
}

// edit2 is the one dragged, but edit1 is also selected and moves by the same 16, 8. edit3 is not
// selected and stays at 150, 24. The whole move counts as a single modification.
TEST_F(DesignerTest, SelectedSiblingsMoveTogetherOnce) {
  Activate();
  Click(edit1);
  Click(edit2, Qt::ShiftModifier);
  Drag(edit2, 16, 8);
  EXPECT_EQ(edit1->BoundsRect().topLeft(), QPoint(32, 32));
  EXPECT_EQ(edit2->BoundsRect().topLeft(), QPoint(32, 72));
  EXPECT_EQ(edit3->BoundsRect().topLeft(), QPoint(150, 24));
  EXPECT_EQ(modified, 1);
  // The handles are back after the drag, at the new places.
  EXPECT_TRUE(designer->SelectedControls().HandlesVisible());
  EXPECT_EQ(HandleOf(edit1, P::hpTopLeft).geometry().topLeft(), QPoint(32, 32));
}

// The hint gives the left and top of the moved selection: edit1's left of 16 plus 16 is 32, and
// its top of 24 is unchanged. It shows only while the button is held.
TEST_F(DesignerTest, TheMoveHintShowsTheNewSmallestLeftAndTop) {
  Activate();
  const QPoint from = Centre(edit1);
  Press(from);
  MoveTo(from + QPoint(16, 0));
  ASSERT_TRUE(Engine().Hint().Showing());
  EXPECT_EQ(Engine().Hint().Text(), "32, 24");
  EXPECT_TRUE(TDEngHint::Window()->isVisible());
  Release(from + QPoint(16, 0));
  EXPECT_FALSE(Engine().Hint().Showing());
}

// Under dlNoMove a drag still selects the control but leaves its top-left at 16, 24.
TEST_F(DesignerTest, LockedControlsStayWhereTheyAre) {
  Activate();
  designer->LockControl(edit1, {TELDesignerLock::dlNoMove});
  Drag(edit1, 16, 16);
  EXPECT_EQ(Selected(), std::vector<TControl*>{edit1});
  EXPECT_EQ(edit1->BoundsRect().topLeft(), QPoint(16, 24));
  // Dragged with a movable sibling, the locked one leaves the selection.
  Click(edit2, Qt::ShiftModifier);
  // edit1 is selected with edit2 when the drag starts. It drops out of the selection and keeps its
  // left of 16, while edit2 moves from 16 to 32.
  Drag(edit2, 16, 0);
  EXPECT_EQ(Selected(), std::vector<TControl*>{edit2});
  EXPECT_EQ(edit1->Left(), 16);
  EXPECT_EQ(edit2->Left(), 32);
  EXPECT_EQ(modified, 1);
}

// Under dlNoResize a drag of the body still moves the control, from 16, 24 to 32, 32. Pressing its
// right handle starts no drag, so the later move and release change nothing and the count stays at
// the one move.
TEST_F(DesignerTest, AControlLockedAgainstResizingMovesButDoesNotResize) {
  Activate();
  designer->LockControl(edit1, {TELDesignerLock::dlNoResize, TELDesignerLock::dlNoDelete});
  Drag(edit1, 16, 8);
  EXPECT_EQ(edit1->BoundsRect(), QRect(32, 32, 100, 21));
  PressHandle(edit1, P::hpRight);
  EXPECT_FALSE(Engine().Dragging());
  MoveTo(Centre(edit1) + QPoint(40, 0));
  Release(Centre(edit1) + QPoint(40, 0));
  EXPECT_EQ(edit1->BoundsRect(), QRect(32, 32, 100, 21));
  EXPECT_EQ(modified, 1);
}

TEST_F(DesignerTest, TheRightHandleChangesOnlyTheWidth) {
  Activate();
  // Grid off, so the new width follows the pointer exactly.
  designer->SetSnapToGrid(false);
  Click(edit1);
  // (2, 2) is the middle of the 5 x 5 handle, in the handle's own coordinates.
  const QPoint from = HandleOf(edit1, P::hpRight).mapToGlobal(QPoint(2, 2));
  PressHandle(edit1, P::hpRight);
  ASSERT_TRUE(Engine().Dragging());
  // The pointer goes 30 right and 25 down. The right handle takes only the horizontal part: the
  // width becomes 100 + 30 = 130 and the height stays 21. The hint is given as width x height.
  MoveTo(from + QPoint(30, 25));
  EXPECT_EQ(Engine().Hint().Text(), "130 x 21");
  Release(from + QPoint(30, 25));
  EXPECT_EQ(edit1->BoundsRect(), QRect(16, 24, 130, 21));
  EXPECT_EQ(modified, 1);
}

// The keyboard focus sits in an edit outside the designed frame. Pressing a handle moves the focus
// to the panel's surface, so Escape, sent to whichever widget has the focus, reaches the designer
// and cancels the resize, leaving the bounds and the count untouched.
TEST_F(DesignerTest, AHandlePressTakesTheKeysFromAnotherFieldSoEscapeCancelsTheResize) {
  auto* outside = new TEdit(window);
  outside->SetParent(window);
  outside->SetBounds(320, 300, 100, 21);
  Activate();
  Click(edit1);
  outside->SetFocus();
  // Lets the focus change take effect before it is checked.
  QApplication::processEvents();
  ASSERT_TRUE(outside->Widget()->hasFocus());
  // Only what follows the handle press is counted.
  modified = 0;
  const QPoint from = HandleOf(edit1, P::hpRight).mapToGlobal(QPoint(2, 2));
  PressHandle(edit1, P::hpRight);
  EXPECT_TRUE(panel->Surface().Widget()->hasFocus());
  MoveTo(from + QPoint(40, 0));
  ASSERT_TRUE(Engine().Dragging());
  // The key goes where the keyboard focus is, as a user's would.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(Engine().Dragging());
  Release(from + QPoint(40, 0));
  EXPECT_EQ(edit1->BoundsRect(), QRect(16, 24, 100, 21));
  EXPECT_EQ(modified, 0);
}

TEST_F(DesignerTest, ALeftHandleDraggedPastTheRightEdgeMirrors) {
  Activate();
  designer->SetSnapToGrid(false);
  // The left edge starts at 0 and the right edge at 100.
  edit1->SetBounds(0, 24, 100, 21);
  Click(edit1);
  QApplication::processEvents();
  const QPoint from = HandleOf(edit1, P::hpLeft).mapToGlobal(QPoint(2, 2));
  PressHandle(edit1, P::hpLeft);
  MoveTo(from + QPoint(60, 0));
  // The left handle ends 120 right, past the right edge at 100. The result spans the two edges,
  // giving left 100 and width 20.
  MoveTo(from + QPoint(120, 0));
  Release(from + QPoint(120, 0));
  EXPECT_EQ(edit1->BoundsRect(), QRect(100, 24, 20, 21));
}

TEST_F(DesignerTest, ABandFromTheBareFrameSelectsTheControlsItMeets) {
  Activate();
  // (5, 5) is bare frame client area that no control covers, so the press keeps the frame selected
  // and starts a band.
  const QPoint from = frame->ClientToScreen(QPoint(5, 5));
  Press(from);
  EXPECT_EQ(Selected(), std::vector<TControl*>{frame});
  MoveTo(from + QPoint(40, 40));
  MoveTo(from + QPoint(60, 70));
  Release(from + QPoint(60, 70));
  // The band spans 5..65 across and 5..75 down. It meets edit1 (top 24) and edit2 (top 64), but
  // not edit3, whose left is 150.
  EXPECT_EQ(Selected(), (std::vector<TControl*>{edit1, edit2}));
  EXPECT_EQ(modified, 0);
  // A band that meets nothing leaves the frame selected.
  Press(frame->ClientToScreen(QPoint(200, 200)));
  Release(frame->ClientToScreen(QPoint(210, 210)));
  EXPECT_EQ(Selected(), std::vector<TControl*>{frame});
}

TEST_F(DesignerTest, CtrlStartsABandOverControls) {
  Activate();
  const QPoint from = Centre(edit1);
  // With Ctrl held, a press on a control starts a band, not a move.
  Press(from, Qt::ControlModifier);
  MoveTo(from + QPoint(100, 0), Qt::ControlModifier);
  Release(from + QPoint(100, 0), Qt::LeftButton, Qt::ControlModifier);
  // The band runs 100 right from edit1's centre at x 66 to 166, which is past edit3's left of 150.
  // edit3 joins the selection and edit1 does not move.
  EXPECT_EQ(Selected(), (std::vector<TControl*>{edit1, edit3}));
  EXPECT_EQ(edit1->Left(), 16);
}

TEST_F(DesignerTest, WhileADragRunsOtherPressesAndDeleteAreIgnored) {
  Activate();
  // LockAll gets an empty set, so no lock stops a Delete. The control count staying at 3 therefore
  // shows that the running drag blocks the key.
  designer->LockAll({});
  const QPoint from = Centre(edit1);
  Press(from);
  MoveTo(from + QPoint(16, 0));
  // A right press on edit2 in the middle of the drag neither changes the selection nor ends the
  // drag.
  Press(Centre(edit2), {}, Qt::RightButton);
  Key(Qt::Key_Delete);
  EXPECT_TRUE(Engine().Dragging());
  EXPECT_EQ(Selected(), std::vector<TControl*>{edit1});
  EXPECT_EQ(frame->ControlCount(), 3);
  Release(from + QPoint(16, 0));
  Release(Centre(edit2), Qt::RightButton);
  // The drag ends with the left button and applies its 16-pixel move. The right-button release
  // only matches its earlier press.
  EXPECT_EQ(edit1->Left(), 32);
}

// Each case starts a 16, 16 drag and then loses it in a different way. Every case must end the
// drag, free the capture and the cursor clip, and bring the handles back. The release that follows
// moves nothing, and the count stays 0 across all four cases.
TEST_F(DesignerTest, ADragIsCancelledWhenItsMouseGoesAstray) {
  Activate();
  struct Case {
    const char* how;
    std::function<void(const QPoint&)> lose;
  };
  // Each lambda gets the point the pointer has reached; only the buttonless move uses it.
  const std::vector<Case> cases = {
      {"the capture is lost", [](const QPoint&) { TControl::CaptureControl()->SetMouseCapture(false); }},
      {"a move arrives with the button up", [this](const QPoint& at) { MoveWithoutButtons(at); }},
      {"the application is deactivated",
       [](const QPoint&) {
         // The deactivation is sent straight to the application object. Queued events are then
         // run, so any deferred handling happens before the checks.
         QEvent deactivate(QEvent::ApplicationDeactivate);
         QCoreApplication::sendEvent(qApp, &deactivate);
         QApplication::processEvents();
       }},
      {"Escape is pressed", [this](const QPoint&) { Key(Qt::Key_Escape); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const QPoint from = Centre(edit1);
    Press(from);
    MoveTo(from + QPoint(16, 16));
    ASSERT_TRUE(Engine().Dragging());
    c.lose(from + QPoint(24, 24));
    EXPECT_FALSE(Engine().Dragging());
    EXPECT_EQ(TControl::CaptureControl(), nullptr);
    EXPECT_FALSE(Application().CursorClip().isValid());
    EXPECT_TRUE(designer->SelectedControls().HandlesVisible());
    Release(from + QPoint(24, 24));
    EXPECT_EQ(edit1->BoundsRect().topLeft(), QPoint(16, 24));
  }
  EXPECT_EQ(modified, 0);
}

TEST_F(DesignerTest, AFailingModificationHandlerStillEndsTheDrag) {
  Activate();
  // The dialogs the fixture installs keep each error box as a pair whose second member is the
  // message.
  RecordingDialogs& boxes = *dialogs;
  // A throwing OnModified must not leave the drag half ended. The error is reported once, the move
  // stands (16 to 32), and the capture, grab, clip and handles are all restored.
  designer->OnModified = [](TObject*) { throw EInvalidOperation("handler failed"); };
  const QPoint from = Centre(edit1);
  Press(from);
  MoveTo(from + QPoint(16, 0));
  Release(from + QPoint(16, 0));
  ASSERT_EQ(boxes.errors.size(), 1u);
  EXPECT_EQ(boxes.errors[0].second, "handler failed");
  EXPECT_EQ(edit1->Left(), 32);
  EXPECT_FALSE(Engine().Dragging());
  EXPECT_EQ(TControl::CaptureControl(), nullptr);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_FALSE(Application().CursorClip().isValid());
  EXPECT_TRUE(designer->SelectedControls().HandlesVisible());
  EXPECT_TRUE(HandleOf(edit1, P::hpTopLeft).isVisible());
}

TEST_F(DesignerTest, RightClicksAskForTheContextMenuAndDoubleClicksAreReported) {
  Activate();
  std::vector<QPoint> popups;
  // Setting handled to true marks the popup request as answered. Each call records the global
  // point it was given.
  designer->OnContextPopup = [&](TObject*, QPoint at, bool& handled) {
    popups.push_back(at);
    handled = true;
  };
  int doubleClicks = 0;
  designer->OnDblClick = [&](TObject*) { ++doubleClicks; };
  const QPoint at = Centre(edit2);
  Press(at, {}, Qt::RightButton);
  Release(at, Qt::RightButton);
  // One right click gives one popup request, at the clicked point, and also selects edit2.
  EXPECT_EQ(popups, std::vector<QPoint>{at});
  EXPECT_EQ(Selected(), std::vector<TControl*>{edit2});
  // The double-click is sent straight to edit2's widget with the left button pressed. The release
  // after it, with no buttons held, completes the pair so no press is left open.
  SendMouseEvent(edit2->Widget(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
  SendMouseEvent(edit2->Widget(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(modified, 0);
}

// SetActive(false) in the middle of a drag, with no release sent, drops the unfinished move (left
// stays 16). It also frees the capture, hides the handles and returns the frame to holder.
TEST_F(DesignerTest, DeactivatingDuringADragCancelsIt) {
  Activate();
  const QPoint from = Centre(edit1);
  Press(from);
  MoveTo(from + QPoint(16, 0));
  designer->SetActive(false);
  EXPECT_EQ(edit1->Left(), 16);
  EXPECT_EQ(TControl::CaptureControl(), nullptr);
  EXPECT_FALSE(designer->SelectedControls().HandlesVisible());
  EXPECT_EQ(frame->Parent(), holder);
}

}  // namespace
