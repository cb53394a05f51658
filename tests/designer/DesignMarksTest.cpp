#include "designer/DesignMarks.h"

#include "designer/DesignerFixture.h"

#include <QApplication>

#include <climits>

namespace {

class DesignMarks : public DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    Activate();
  }
  TDesignMarks marks;
};

TEST_F(DesignMarks, AnOutlineIsARedRingJustOutsideItsControlInTheControlsParent) {
  marks.SetControls({edit1, edit2, edit1});
  EXPECT_EQ(marks.Controls(), (std::vector<TControl*>{edit1, edit2}));
  QWidget* outline = marks.Outline(edit1);
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->parentWidget(), frame->ClientWidget());
  EXPECT_TRUE(outline->isVisible());
  // One pixel of gap, then two of red, on every side.
  const QRect bounds = edit1->BoundsRect();
  EXPECT_EQ(outline->geometry(), bounds.adjusted(-3, -3, 3, 3));
  const QRegion ring = TDesignMarks::OutlineRegion(bounds);
  EXPECT_EQ(ring, QRegion(bounds.adjusted(-3, -3, 3, 3)) - QRegion(bounds.adjusted(-1, -1, 1, 1)));
  EXPECT_EQ(outline->mask(), ring.translated(-outline->pos()));
  // It is no control of the frame, takes no presses and does not cover the
  // control: the press at the control's centre reaches the control.
  for (int i = 0; i < frame->ControlCount(); ++i) EXPECT_NE(frame->Controls(i)->Widget(), outline);
  EXPECT_TRUE(outline->testAttribute(Qt::WA_TransparentForMouseEvents));
  // The picture shows the red ring beside the control, the gap clear.
  QImage picture = frame->ClientWidget()->grab().toImage();
  const int middle = bounds.center().y();
  EXPECT_EQ(picture.pixel(bounds.left() - 3, middle), qRgb(255, 0, 0));
  EXPECT_EQ(picture.pixel(bounds.left() - 2, middle), qRgb(255, 0, 0));
  EXPECT_NE(picture.pixel(bounds.left() - 1, middle), qRgb(255, 0, 0));
  Click(edit1);
  EXPECT_EQ(Selected(), std::vector<TControl*>{edit1});
  // Selected, its black grab handle lies over the ring, which shows on
  // either side of it.
  picture = frame->ClientWidget()->grab().toImage();
  EXPECT_EQ(picture.pixel(bounds.left() - 2, middle), qRgb(0, 0, 0));
  EXPECT_EQ(picture.pixel(bounds.left() - 2, middle - 4), qRgb(255, 0, 0));
}

TEST_F(DesignMarks, OutlinesFollowTheListAndTheControls) {
  marks.SetControls({edit1, edit2});
  const QPointer<QWidget> first = marks.Outline(edit1);
  const QPointer<QWidget> second = marks.Outline(edit2);
  // A control that stays keeps its outline, placed anew at its bounds.
  edit2->SetBounds(200, 150, 40, 30);
  marks.SetControls({edit2, edit3});
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(marks.Outline(edit2), second.data());
  EXPECT_EQ(second->geometry(), QRect(197, 147, 46, 36));
  // A hidden control's outline hides with it.
  edit3->SetVisible(false);
  marks.SetControls({edit2, edit3});
  EXPECT_FALSE(marks.Outline(edit3)->isVisible());
  marks.SetControls({});
  EXPECT_TRUE(marks.Controls().empty());
  EXPECT_TRUE(second.isNull());
}

TEST_F(DesignMarks, AFreedControlLeavesItsOutlineUntouched) {
  marks.SetControls({edit1, edit2});
  TComponent::Free(edit1);
  edit1 = nullptr;
  EXPECT_EQ(marks.Controls(), std::vector<TControl*>{edit2});
  // Placing the outlines again drops the freed control's without reading it.
  marks.SetControls(marks.Controls());
  EXPECT_EQ(marks.Controls(), std::vector<TControl*>{edit2});
  ASSERT_NE(marks.Outline(edit2), nullptr);
}

TEST_F(DesignMarks, ARingAtTheEndOfTheRangeStaysWithin32Bits) {
  const QRect far(INT_MAX - 10, INT_MAX - 10, 10, 10);
  const QRect box = TDesignMarks::OutlineRegion(far).boundingRect();
  EXPECT_EQ(box.left(), INT_MAX - 13);
  EXPECT_EQ(box.top(), INT_MAX - 13);
  EXPECT_LE(int64_t{box.left()} + box.width(), int64_t{INT_MAX});
}

}  // namespace
