// Inserting new controls by dragging out their rectangle, and outside
// objects dragged onto the surface.
#include "designer/DesignerFixture.h"

#include "designer/DesignHint.h"
#include "toolkit/Application.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QMimeData>

namespace {

// Activates the designer and answers every insertion request with the panel class, counting how
// often it is asked and how often an insertion completes.
class DesignerInsertTest : public DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    Activate();
    // The class is returned through the reference argument; the count lets a test show that a
    // press never reached the insertion step.
    designer->OnControlInserting = [this](TObject*, const TClassInfo*& controlClass) {
      ++asked;
      controlClass = &TPanel::StaticClass();
    };
    designer->OnControlInserted = [this](TObject*) { ++inserted; };
  }
  int asked = 0;
  int inserted = 0;
};

// A press and release with no move in between still inserts, using the default size the test
// expects, 185 by 41.
TEST_F(DesignerInsertTest, APressAndReleaseInsertsAtTheAlignedPointWithTheDefaultSize) {
  // The nearest grid point to (203, 205) is (200, 208).
  const QPoint at = frame->ClientToScreen(QPoint(203, 205));
  Press(at);
  Release(at);
  // The test expects the first panel to be named Panel1, owned and parented by the frame,
  // designing, and selected alone.
  auto* created = dynamic_cast<TPanel*>(frame->FindComponent("Panel1"));
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->Owner(), frame);
  EXPECT_EQ(created->Parent(), frame);
  EXPECT_TRUE(created->IsDesigning());
  EXPECT_EQ(created->BoundsRect(), QRect(200, 208, 185, 41));
  EXPECT_EQ(Selected(), std::vector<TControl*>{created});
  EXPECT_EQ(inserted, 1);
  // One insertion gives exactly one modification report.
  EXPECT_EQ(modified, 1);
}

TEST_F(DesignerInsertTest, ADraggedOutRectangleRunsBetweenTheGridLinesNearestThePressAndThePointer) {
  const struct {
    QPoint press, halfway, pointer;
    const char* hint;  // at the halfway point
    QRect bounds;      // the rectangle includes its end
  } cases[] = {
      {{200, 100}, {220, 115}, {241, 130}, "17 x 17", QRect(200, 96, 41, 33)},
      {{203, 205}, {216, 220}, {230, 235}, "17 x 17", QRect(200, 208, 33, 25)},
      {{197, 99}, {192, 84}, {187, 70}, "9 x 17", QRect(184, 72, 17, 25)},
  };
  // Each case inserts another panel, so n picks the next expected name: Panel1, Panel2, Panel3.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << n + 1);
    const QPoint from = frame->ClientToScreen(c.press);
    const QPoint to = frame->ClientToScreen(c.pointer);
    Press(from);
    MoveTo(frame->ClientToScreen(c.halfway));
    // While the mouse is still down, the hint shows the size of the rectangle dragged so far.
    EXPECT_EQ(Engine().Hint().Text(), c.hint);
    MoveTo(to);
    Release(to);
    TControl* created = dynamic_cast<TControl*>(frame->FindComponent(QStringLiteral("Panel%1").arg(++n)));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->BoundsRect(), c.bounds);
  }
}

// With the frame's design info carrying the no-insert-into lock, a press is an ordinary click: it
// selects edit1 and the insertion handler is never asked.
TEST_F(DesignerInsertTest, NoInsertionIntoALockedContainerOrWithoutTheEvent) {
  frame->SetDesignInfo(static_cast<int32_t>(TELDesignerLocks{TELDesignerLock::dlNoInsertInto}.Mask()));
  Click(edit1);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(Selected(), std::vector<TControl*>{edit1});
  frame->SetDesignInfo(0);
  // With no inserting handler, a press only selects; the frame keeps its three edits and nothing
  // more.
  designer->OnControlInserting = nullptr;
  Click(edit2);
  EXPECT_EQ(Selected(), std::vector<TControl*>{edit2});
  EXPECT_EQ(frame->ComponentCount(), 3);
}

TEST_F(DesignerInsertTest, AFailureWhileNamingDestroysTheNewControl) {
  // The handler is taken away for the click so that it only selects edit2, and is then restored.
  const TELDesignerControlInsertingEvent inserting = std::exchange(designer->OnControlInserting, nullptr);
  Click(edit2);
  designer->OnControlInserting = inserting;
  // Every new control is given the name of an existing one, so naming fails; one error dialog is
  // expected, and the new control is gone again.
  designer->OnGetUniqueName = [](TObject*, const QString&, QString& name) { name = "Edit1"; };
  const int changes = selectionChanges;
  Press(frame->ClientToScreen(QPoint(200, 200)));
  Release(frame->ClientToScreen(QPoint(200, 200)));
  ASSERT_EQ(dialogs->errors.size(), 1u);
  EXPECT_EQ(frame->ComponentCount(), 3);
  EXPECT_EQ(frame->ControlCount(), 3);
  EXPECT_EQ(Selected(), std::vector<TControl*>{edit2});
  // The selection is not changed, not even for a moment, and no modification is reported.
  EXPECT_EQ(selectionChanges, changes);
  EXPECT_EQ(modified, 0);
  // The failing handler still ended the drag and gave everything back.
  EXPECT_FALSE(Engine().Dragging());
  // After the failure, the mouse capture and the cursor clip are released as well.
  EXPECT_EQ(TControl::CaptureControl(), nullptr);
  EXPECT_FALSE(Application().CursorClip().isValid());
  EXPECT_TRUE(designer->SelectedControls().HandlesVisible());
}

TEST_F(DesignerTest, OutsideDragsGoToTheDesignersEvents) {
  Activate();
  QWidget* surface = panel->Surface().Widget();
  QMimeData data;
  data.setText("dragged");
  const QPoint over = surface->mapFromGlobal(edit3->ClientToScreen(QPoint(7, 5)));
  // With no drag-over handler, the surface refuses an outside drag.
  QDragEnterEvent refused(over, Qt::CopyAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(surface, &refused);
  EXPECT_FALSE(refused.isAccepted());

  std::vector<QString> seen;
  // The handler receives the point in the target control's own coordinates, here 7,5 inside Edit3,
  // together with the drag state.
  designer->OnDragOver = [&](TObject*, const QMimeData* source, TControl* target, int x, int y, TDragState state,
                             bool& accept) {
    seen.push_back(QStringLiteral("over %1 %2 %3,%4 %5")
                       .arg(source->text(), target->Name())
                       .arg(x)
                       .arg(y)
                       .arg(static_cast<int>(state)));
    accept = true;
  };
  designer->OnDragDrop = [&](TObject*, const QMimeData* source, TControl* target, int x, int y) {
    seen.push_back(QStringLiteral("drop %1 %2 %3,%4").arg(source->text(), target->Name()).arg(x).arg(y));
  };
  QDragEnterEvent enter(over, Qt::CopyAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(surface, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(over), Qt::CopyAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(surface, &drop);
  // Entering is reported as state 0, followed by a single drop on the same control.
  EXPECT_EQ(seen, (std::vector<QString>{"over dragged Edit3 7,5 0", "drop dragged Edit3 7,5"}));
}

}  // namespace
