// The selection, its grab handles, and what happens when selected controls,
// the panel or the frame's place go away.
#include "designer/DesignerFixture.h"

#include "designer/DesignHint.h"

#include <QApplication>
#include <QFocusEvent>

namespace {

using P = THandlePosition;

// The geometry is in the frame's client-widget coordinates, because that widget is the handles'
// parent, as checked below.
QRect HandleRect(TDSelCtrlItemPoint& handle) { return handle.geometry(); }

// Activate leaves the frame selected, so SelectOnly(frame) is not a change. Repeating a SelectOnly
// or a Clear on a selection already in that state reports nothing either.
TEST_F(DesignerTest, ChangingNothingReportsNothing) {
  Activate();
  TELDesignerSelectedControls& selection = designer->SelectedControls();
  selection.SelectOnly(frame);
  EXPECT_EQ(selectionChanges, 0);
  selection.SelectOnly(edit1);
  EXPECT_EQ(selectionChanges, 1);
  selection.SelectOnly(edit1);
  EXPECT_EQ(selectionChanges, 1);
  selection.Clear();
  EXPECT_EQ(selectionChanges, 2);
  selection.Clear();
  EXPECT_EQ(selectionChanges, 2);
  EXPECT_EQ(selection.PrimaryControl(), nullptr);
}

TEST_F(DesignerTest, OnlyDesignableControlsCanBeSelected) {
  // outsider's parent is holder, outside the designed frame, so it cannot be selected.
  auto* outsider = new TEdit(window);
  outsider->SetName("Outsider");
  outsider->SetParent(holder);
  Activate();
  TELDesignerSelectedControls& selection = designer->SelectedControls();
  selection.SetControls({edit1, edit2});
  ASSERT_EQ(selectionChanges, 1);
  try {
    selection.Add(outsider);
    ADD_FAILURE() << "no error";
  } catch (const EELDesigner& e) {
    EXPECT_EQ(e.Message(), "Control 'Outsider' can not be selected");
  }
  // SelectOnly checks before it changes anything, and its update bracket closes.
  EXPECT_THROW(selection.SelectOnly(outsider), EELDesigner);
  EXPECT_EQ(Selected(), (std::vector<TControl*>{edit1, edit2}));
  EXPECT_EQ(selectionChanges, 1);
  selection.Add(edit3);
  EXPECT_EQ(selectionChanges, 2);
  // SetControls keeps what it added before the one that failed.
  EXPECT_THROW(selection.SetControls({edit1, outsider}), EELDesigner);
  // By the time outsider throws, edit2 and edit3 have already been removed. edit1, first in the
  // list, stays.
  EXPECT_EQ(Selected(), std::vector<TControl*>{edit1});
}

TEST_F(DesignerTest, KeptEntriesStayBeforeAddedOnes) {
  Activate();
  TELDesignerSelectedControls& selection = designer->SelectedControls();
  selection.SetControls({edit1, edit2});
  // edit1 is dropped, and edit2, which is kept, stays ahead of the newly added edit3.
  // PrimaryControl is edit3 even though edit2 comes first in the order.
  selection.SetControls({edit3, edit2});
  EXPECT_EQ(Selected(), (std::vector<TControl*>{edit2, edit3}));
  EXPECT_EQ(selection.PrimaryControl(), edit3);
  EXPECT_EQ(selection.IndexOf(edit1), -1);
  // The list holds two entries, so index 2 is out of range.
  EXPECT_THROW(selection.Items(2), EListError);
}

TEST_F(DesignerTest, ASingleControlShowsEightHandlesCentredOnItsEdges) {
  Activate();
  designer->SelectedControls().SelectOnly(edit1);  // 16, 24, 100 x 21
  // Each 5 x 5 handle starts 2 pixels left and up of the point it is centred on. The corner at 16,
  // 24 gives 14, 22. The middle of the width, 16 + 50 = 66, gives 64. The right edge, 115, gives
  // 113. The middle of the height, 24 + 10 = 34, gives 32. The bottom edge, 44, gives 42.
  const std::vector<std::pair<P, QPoint>> table = {
      {P::hpTopLeft, {14, 22}},      {P::hpTop, {64, 22}},    {P::hpTopRight, {113, 22}},  {P::hpRight, {113, 32}},
      {P::hpBottomRight, {113, 42}}, {P::hpBottom, {64, 42}}, {P::hpBottomLeft, {14, 42}}, {P::hpLeft, {14, 32}}};
  for (const auto& [position, origin] : table) {
    TDSelCtrlItemPoint& handle = HandleOf(edit1, position);
    EXPECT_EQ(HandleRect(handle), QRect(origin, QSize(5, 5)));
    EXPECT_TRUE(handle.isVisible());
    EXPECT_EQ(handle.parentWidget(), frame->ClientWidget());
  }
  // Diagonal handles get diagonal resize cursors and edge handles get straight ones.
  EXPECT_EQ(HandleOf(edit1, P::hpTopLeft).HandleCursor(), crSizeNWSE);
  EXPECT_EQ(HandleOf(edit1, P::hpTop).HandleCursor(), crSizeNS);
  EXPECT_EQ(HandleOf(edit1, P::hpTopRight).HandleCursor(), crSizeNESW);
  EXPECT_EQ(HandleOf(edit1, P::hpLeft).HandleCursor(), crSizeWE);
  // Handles are no controls of the frame.
  EXPECT_EQ(frame->ControlCount(), 3);
}

TEST_F(DesignerTest, ASecondControlTurnsTheHandlesIntoFourCorners) {
  Activate();
  TELDesignerSelectedControls& selection = designer->SelectedControls();
  selection.SetFocused(true);
  selection.SelectOnly(edit1);
  selection.Add(edit2);
  // With two controls selected, each control shows only corner markers inside its own bounds. The
  // right marker starts at 116 - 5 = 111 and the bottom one at 45 - 5 = 40. The markers are grey
  // and offer no resize cursor.
  EXPECT_EQ(HandleRect(HandleOf(edit1, P::hpTopLeft)), QRect(16, 24, 5, 5));
  EXPECT_EQ(HandleRect(HandleOf(edit1, P::hpTopRight)), QRect(111, 24, 5, 5));
  EXPECT_EQ(HandleRect(HandleOf(edit1, P::hpBottomRight)), QRect(111, 40, 5, 5));
  EXPECT_EQ(HandleRect(HandleOf(edit1, P::hpBottomLeft)), QRect(16, 40, 5, 5));
  for (P edge : {P::hpTop, P::hpRight, P::hpBottom, P::hpLeft}) EXPECT_FALSE(HandleOf(edit1, edge).isVisible());
  EXPECT_EQ(HandleOf(edit1, P::hpTopLeft).FillColor(), clGray);
  EXPECT_EQ(HandleOf(edit1, P::hpTopLeft).BorderColor(), clGray);
  EXPECT_EQ(HandleOf(edit1, P::hpTopLeft).HandleCursor(), crDefault);
}

TEST_F(DesignerTest, HandleColoursFollowFocusAndLocks) {
  Activate();
  TELDesignerSelectedControls& selection = designer->SelectedControls();
  selection.SelectOnly(edit1);
  // The surface gaining and losing the keyboard focus, as the window system reports it.
  QFocusEvent in(QEvent::FocusIn);
  QCoreApplication::sendEvent(panel->Surface().Widget(), &in);
  ASSERT_TRUE(selection.Focused());
  TDSelCtrlItemPoint& handle = HandleOf(edit1, P::hpRight);
  EXPECT_EQ(handle.FillColor(), clBlack);
  EXPECT_EQ(handle.BorderColor(), clBlack);
  // dlNoResize turns the border red and removes the resize cursor.
  designer->LockControl(edit1, {TELDesignerLock::dlNoResize});
  EXPECT_EQ(handle.FillColor(), clBlack);
  EXPECT_EQ(handle.BorderColor(), clRed);
  EXPECT_EQ(handle.HandleCursor(), crDefault);
  // This call replaces the earlier lock set rather than adding to it: the border is black again
  // and only the fill turns red, for dlNoMove.
  designer->LockControl(edit1, {TELDesignerLock::dlNoMove});
  EXPECT_EQ(handle.FillColor(), clRed);
  EXPECT_EQ(handle.BorderColor(), clBlack);
  QFocusEvent out(QEvent::FocusOut);
  QCoreApplication::sendEvent(panel->Surface().Widget(), &out);
  EXPECT_FALSE(selection.Focused());
  EXPECT_EQ(handle.FillColor(), clGray);  // inactive colours; locks do not show then
  EXPECT_EQ(handle.BorderColor(), clBlack);
}

TEST_F(DesignerTest, HandlesFollowAMoveOnceItHasBeenHandled) {
  Activate();
  designer->SelectedControls().SelectOnly(edit1);
  // SetBounds does not move the handles at once; they follow only after the queued events run.
  edit1->SetBounds(40, 50, 60, 21);  // as the inspector writes it
  EXPECT_EQ(HandleRect(HandleOf(edit1, P::hpTopLeft)).topLeft(), QPoint(14, 22));
  QApplication::processEvents();
  EXPECT_EQ(HandleRect(HandleOf(edit1, P::hpTopLeft)).topLeft(), QPoint(38, 48));
  // The new bounds are 40, 50 at 60 x 21, so the bottom-right corner is at 99, 70 and its handle
  // starts at 97, 68.
  EXPECT_EQ(HandleRect(HandleOf(edit1, P::hpBottomRight)).topLeft(), QPoint(97, 68));
}

TEST_F(DesignerTest, AFreedControlLeavesSelectionHintAndRequestAtOnce) {
  Activate();
  TELDesignerSelectedControls& selection = designer->SelectedControls();
  selection.SetControls({edit1, edit2});
  const int before = selectionChanges;
  // Follow requests for both are on their way, and the hint over the first
  // shows while the pointer rests on it.
  edit1->SetLeft(50);
  edit2->SetBounds(40, 70, 60, 21);
  MoveTo(Centre(edit1));
  Engine().Hint().Show("Edit1: TEdit", false, true, edit1, true);
  ASSERT_TRUE(Engine().Hint().Showing());
  // Freeing a selected control removes it from the selection at once, with a single change report,
  // and hides a hint that is showing over it.
  TComponent::Free(edit1);
  EXPECT_EQ(Selected(), std::vector<TControl*>{edit2});
  EXPECT_EQ(selectionChanges, before + 1);
  EXPECT_FALSE(Engine().Hint().Showing());
  EXPECT_FALSE(TDEngHint::Window()->isVisible());
  // The request for the freed control is dropped; the other one still
  // brings the remaining control's handles to its new place.
  QApplication::processEvents();
  // The new bounds are 40, 70 at 60 x 21, giving handles at 38, 68 and, for the corner at 99, 90,
  // at 97, 88.
  EXPECT_EQ(HandleRect(HandleOf(edit2, P::hpTopLeft)).topLeft(), QPoint(38, 68));
  EXPECT_EQ(HandleRect(HandleOf(edit2, P::hpBottomRight)).topLeft(), QPoint(97, 88));
  // A control destroyed directly is forgotten the same way.
  edit2->SetLeft(60);
  delete edit2;
  QApplication::processEvents();
  // A plain delete empties the selection as well, even though the SetLeft(60) follow request was
  // still queued when the control went.
  EXPECT_EQ(selection.Count(), 0);
}

// Freeing the panel while the designer is active deactivates it. The frame goes back into holder
// at its former bounds of 5, 6 at 300 x 250, and its controls leave design mode. The control count
// of 3 shows that no handle was left among the frame's controls.
TEST_F(DesignerTest, DestroyingThePanelWhileActiveGivesTheFrameBack) {
  Activate();
  designer->SelectedControls().SelectOnly(edit1);
  TComponent::Free(panel);
  EXPECT_FALSE(designer->Active());
  EXPECT_EQ(designer->DesignPanel(), nullptr);
  EXPECT_EQ(frame->Parent(), holder);
  EXPECT_EQ(frame->BoundsRect(), QRect(5, 6, 300, 250));
  EXPECT_FALSE(edit1->IsDesigning());
  EXPECT_EQ(frame->ControlCount(), 3);
}

TEST_F(DesignerTest, APanelDestroyedDirectlyStillLetsTheFrameGoFirst) {
  Activate();
  delete panel;
  EXPECT_FALSE(designer->Active());
  EXPECT_EQ(designer->DesignPanel(), nullptr);
  EXPECT_EQ(frame->Parent(), holder);
}

// holder is freed while the designer is active. On deactivation the frame is left with no parent
// instead of being put back into holder, and it keeps its three controls.
TEST_F(DesignerTest, AVanishedFormerParentIsNotWrittenTo) {
  Activate();
  TComponent::Free(holder);
  designer->SetActive(false);
  EXPECT_EQ(frame->Parent(), nullptr);
  EXPECT_FALSE(frame->IsDesigning());
  EXPECT_EQ(frame->ControlCount(), 3);
}

// Freeing the designed frame ends designing and takes the engine from the panel.
TEST_F(DesignerTest, DestroyingTheFrameOrTheDesignerEndsDesigning) {
  Activate();
  TComponent::Free(frame);
  EXPECT_FALSE(designer->Active());
  EXPECT_EQ(designer->DesignControl(), nullptr);
  EXPECT_FALSE(panel->HasEngine());

  auto* frame2 = new TFrame(window);
  frame2->SetParent(holder);
  designer->SetDesignControl(frame2);
  designer->SetActive(true);
  // Freeing the designer itself still gives frame2 back to holder and ends its design mode.
  TComponent::Free(designer);
  EXPECT_EQ(frame2->Parent(), holder);
  EXPECT_FALSE(frame2->IsDesigning());
  EXPECT_FALSE(panel->HasEngine());
}

}  // namespace
