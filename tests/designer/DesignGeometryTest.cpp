/*
 * Checks the designer's geometry functions with worked numbers: where selection handles are drawn
 * for single and multiple selection, and which edges each handle moves. It also checks how
 * resizing mirrors a rectangle dragged past its opposite edge, and how snapping rounds distances
 * to the grid, with halves going to the even neighbour. TDesignRect holds edges as 64-bit values,
 * so sums of bounds near INT_MAX or INT_MIN are computed without overflow and limited when turned
 * back into a QRect. Arrow-key navigation is tested through the distance to a candidate in a
 * direction, or none when the candidate is not in that direction.
 */
#include "designer/DesignGeometry.h"

#include "support/TestSupport.h"

#include <climits>

namespace {

using P = THandlePosition;

TEST(HandleOrigin, SingleHandlesAreCentredOnTheEdges) {
  const QRect bounds(10, 10, 100, 20);
  // Each origin lies 2 left of and 2 above its point. The corner (10, 10) gives (8, 8), QRect's
  // right() of 109 gives 107, and the middle 10 + 50 = 60 gives 58.
  const std::vector<std::pair<P, QPoint>> table = {
      {P::hpTopLeft, {8, 8}},        {P::hpTop, {58, 8}},     {P::hpTopRight, {107, 8}},  {P::hpRight, {107, 18}},
      {P::hpBottomRight, {107, 27}}, {P::hpBottom, {58, 27}}, {P::hpBottomLeft, {8, 27}}, {P::hpLeft, {8, 18}},
  };
  for (const auto& [position, origin] : table) {
    SCOPED_TRACE(static_cast<int>(position));
    EXPECT_EQ(HandleOrigin(THandleMode::hmSingle, position, bounds), origin);
    EXPECT_TRUE(HandleShows(THandleMode::hmSingle, position));
  }
}

TEST(HandleOrigin, MultiSelectHandlesLieInsideTheCorners) {
  const QRect bounds(10, 10, 100, 20);
  // Corner handles lie inside the rectangle. The exclusive right edge 110 less 5 gives 105, and
  // the bottom 30 less 5 gives 25.
  const std::vector<std::pair<P, QPoint>> corners = {
      {P::hpTopLeft, {10, 10}}, {P::hpTopRight, {105, 10}}, {P::hpBottomRight, {105, 25}}, {P::hpBottomLeft, {10, 25}}};
  for (const auto& [position, origin] : corners) {
    EXPECT_EQ(HandleOrigin(THandleMode::hmMulti, position, bounds), origin);
    EXPECT_TRUE(HandleShows(THandleMode::hmMulti, position));
  }
  for (P edge : {P::hpTop, P::hpRight, P::hpBottom, P::hpLeft}) EXPECT_FALSE(HandleShows(THandleMode::hmMulti, edge));
  for (int i = 0; i < kHandleCount; ++i) EXPECT_FALSE(HandleShows(THandleMode::hmNone, static_cast<P>(i)));
}

TEST(HandleEdges, EachHandleHoldsItsCornersTwoEdgesOrItsSidesOne) {
  // The braces give left, top, right and bottom. A drag of (3, 7) adds 3 to the moved horizontal
  // edges and 7 to the moved vertical ones, and HandleEdges must flag exactly the edges that
  // changed.
  const TDesignRect bounds{10, 20, 110, 50};
  const std::vector<std::pair<P, TDesignRect>> table = {
      {P::hpTopLeft, {13, 27, 110, 50}},     {P::hpTop, {10, 27, 110, 50}},   {P::hpTopRight, {10, 27, 113, 50}},
      {P::hpRight, {10, 20, 113, 50}},       {P::hpBottomRight, {10, 20, 113, 57}}, {P::hpBottom, {10, 20, 110, 57}},
      {P::hpBottomLeft, {13, 20, 110, 57}},  {P::hpLeft, {13, 20, 110, 50}},
  };
  for (const auto& [position, moved] : table) {
    SCOPED_TRACE(static_cast<int>(position));
    EXPECT_EQ(MovedEdges(bounds, position, 3, 7), moved);
    const THandleEdges e = HandleEdges(position);
    EXPECT_EQ(e.Left, moved.Left != bounds.Left);
    EXPECT_EQ(e.Top, moved.Top != bounds.Top);
    EXPECT_EQ(e.Right, moved.Right != bounds.Right);
    EXPECT_EQ(e.Bottom, moved.Bottom != bounds.Bottom);
  }
  // Dragged past the opposite edge, the moved edges land where they are
  // dragged; the resized rectangle is the same one mirrored.
  EXPECT_EQ(MovedEdges(bounds, P::hpLeft, 120, 0), (TDesignRect{130, 20, 110, 50}));
  EXPECT_EQ(ResizedRect(bounds, P::hpLeft, 120, 0), (TDesignRect{110, 20, 130, 50}));
}

TEST(HandleOrigin, ExtremeBoundsStayWithinRange) {
  // A rectangle as far right and down as a rectangle goes.
  const QPoint far = HandleOrigin(THandleMode::hmSingle, P::hpBottomRight, QRect(INT_MAX - 100, INT_MAX - 100, 100, 100));
  // Its handle stays whole within the range.
  EXPECT_EQ(far, QPoint(INT_MAX - kHandleSize, INT_MAX - kHandleSize));
  // Two pixels left of INT_MIN would underflow, so the origin stays at INT_MIN.
  const QPoint near = HandleOrigin(THandleMode::hmSingle, P::hpTopLeft, QRect(INT_MIN, INT_MIN, 10, 10));
  EXPECT_EQ(near, QPoint(INT_MIN, INT_MIN));
}

TEST(Snapping, TheGridQuantisesTheDistanceTravelled) {
  struct Case {
    int start;
    int64_t travelled;
    int step;
    bool snap, locked;
    int expected;
  };
  const Case cases[] = {
      {100, 11, 8, true, false, 108},   // 11 -> 8
      {100, 12, 8, true, false, 116},   // 12 (1.5 steps) -> 16, halves to the even count
      {100, 4, 8, true, false, 100},    // 4 (half a step) -> 0
      {100, 20, 8, true, false, 116},   // 20 (2.5 steps) -> 16
      {100, -11, 8, true, false, 92},   // -11 -> -8
      {100, -12, 8, true, false, 84},   // -12 -> -16
      {100, 11, 8, false, false, 111},  // without the grid the distance itself
      {100, 12, 8, false, false, 112},
      {100, 4, 8, false, false, 104},
      {100, 50, 8, true, true, 100},  // a locked axis keeps the start
      {3, 11, 8, true, false, 11},    // a control at 3 moves to 11, 19: its offset stays
      {3, 19, 8, true, false, 19},
      {INT_MAX - 4, 4, 32, true, false, INT_MAX - 4},
      {INT_MIN, int64_t{INT_MAX} - INT_MIN, 32, true, false, INT_MAX},
      {INT_MAX, 1000, 8, false, false, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " + " << c.travelled << " step " << c.step);
    EXPECT_EQ(SnapCoordinate(c.start, c.travelled, c.step, c.snap, c.locked), c.expected);
  }
}

TEST(Snapping, AlignedStartLiesOnTheNearestLineOfTheScrolledSurface) {
  const struct {
    int value, step, scroll, expected;
  } cases[] = {
      {13, 8, 0, 16},   // nearer 16 than 8
      {11, 8, 0, 8},    // nearer 8 than 16
      {16, 8, 0, 16},   // on a line
      {12, 8, 0, 16},   // halfway: the even line
      {4, 8, 0, 0},     // halfway: the even line
      {13, 8, 5, 11},   // the lines of a scrolled surface lie at 8 n - 5
      {-3, 8, 0, 0},    // left of the surface
      {-5, 8, 0, -8},
      {INT_MAX, 32, INT_MAX, INT_MAX},  // the sum passes 32 bits; the result is limited
      {INT_MIN, 32, 0, INT_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " step " << c.step << " scroll " << c.scroll);
    EXPECT_EQ(AlignToGrid(c.value, c.step, c.scroll), c.expected);
  }
}

TEST(RoundDivEven, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundDivEven(4, 8), 0);
  EXPECT_EQ(RoundDivEven(12, 8), 2);
  EXPECT_EQ(RoundDivEven(20, 8), 2);
  EXPECT_EQ(RoundDivEven(28, 8), 4);
  EXPECT_EQ(RoundDivEven(-4, 8), 0);
  EXPECT_EQ(RoundDivEven(-12, 8), -2);
  // -13 / 8 = -1.625 rounds to -2, and -11 / 8 = -1.375 rounds to -1. Only exact halves go to the
  // even neighbour.
  EXPECT_EQ(RoundDivEven(-13, 8), -2);
  EXPECT_EQ(RoundDivEven(-11, 8), -1);
}

TEST(ResizedRect, EachHandleMovesItsEdges) {
  // The edges run from 10 to 110 and from 20 to 60. A drag of (5, 7) gives, for example, top-left
  // at (15, 27) with size 95 by 33.
  const TDesignRect bounds = TDesignRect::FromBounds(10, 20, 100, 40);
  struct Case {
    P handle;
    QRect expected;
  };
  const Case cases[] = {
      {P::hpTopLeft, QRect(15, 27, 95, 33)},      {P::hpTop, QRect(10, 27, 100, 33)},
      {P::hpTopRight, QRect(10, 27, 105, 33)},    {P::hpRight, QRect(10, 20, 105, 40)},
      {P::hpBottomRight, QRect(10, 20, 105, 47)}, {P::hpBottom, QRect(10, 20, 100, 47)},
      {P::hpBottomLeft, QRect(15, 20, 95, 47)},   {P::hpLeft, QRect(15, 20, 95, 40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.handle));
    EXPECT_EQ(ResizedRect(bounds, c.handle, 5, 7).ToBounds(), c.expected);
  }
}

TEST(ResizedRect, PastTheOppositeEdgeTheRectangleIsMirrored) {
  // The left handle of a control at 0 with width 100 dragged 120 to the right.
  EXPECT_EQ(ResizedRect(TDesignRect::FromBounds(0, 0, 100, 20), P::hpLeft, 120, 0).ToBounds(), QRect(100, 0, 20, 20));
  // The bottom edge at 20 dragged up 30 lands at -10, above the top at 0, giving a rectangle from
  // -10 to 0.
  EXPECT_EQ(ResizedRect(TDesignRect::FromBounds(0, 0, 100, 20), P::hpBottom, 0, -30).ToBounds(),
            QRect(0, -10, 100, 10));
  // Dragged exactly onto the opposite edge, the width becomes 0.
  EXPECT_EQ(ResizedRect(TDesignRect::FromBounds(0, 0, 100, 20), P::hpLeft, 100, 0).ToBounds(), QRect(100, 0, 0, 20));
}

TEST(DesignRect, SumsOfBoundsDoNotOverflow) {
  const TDesignRect r = TDesignRect::FromBounds(INT_MAX, INT_MAX, INT_MAX, INT_MAX);
  EXPECT_EQ(r.Right, int64_t{INT_MAX} * 2);
  EXPECT_EQ(r.Width(), INT_MAX);
  // As bounds, the edges stay representable: the size shrinks to fit.
  EXPECT_EQ(r.Translated(1, 1).ToBounds(), QRect(INT_MAX, INT_MAX, 0, 0));
  // INT_MIN - 1 is limited to INT_MIN.
  EXPECT_EQ(TDesignRect::FromBounds(INT_MIN, 0, 1, 1).Translated(-1, 0).ToBounds().left(), INT_MIN);
  // The far rectangle ends at 2 * INT_MAX and still meets the small one at INT_MAX.
  EXPECT_TRUE(TDesignRect::FromBounds(INT_MAX, 0, INT_MAX, 10).Touches(TDesignRect::FromBounds(INT_MAX, 5, 1, 1)));
}

TEST(DesignRect, TouchingEdgesCount) {
  const TDesignRect band{10, 10, 50, 50};
  // Shared edges count as touching: left 50 meets the band's right 50, and the corner (10, 10) is
  // shared too. A gap of one pixel, at 51 or at a bottom of 9, does not touch.
  EXPECT_TRUE(TDesignRect::FromBounds(50, 20, 10, 10).Touches(band));
  EXPECT_TRUE(TDesignRect::FromBounds(0, 0, 10, 10).Touches(band));
  EXPECT_FALSE(TDesignRect::FromBounds(51, 20, 10, 10).Touches(band));
  EXPECT_FALSE(TDesignRect::FromBounds(20, 0, 10, 9).Touches(band));
}

TEST(ArrowDistance, CandidatesInTheDirectionAndHowFar) {
  // The vertical part is measured from this middle row to the candidate's nearest edge. For the
  // candidate from 70 to 90, that is 110 - 90 = 20, giving hypot(30, 20).
  const TDesignRect primary = TDesignRect::FromBounds(100, 100, 50, 20);  // middle row 110
  struct Case {
    const char* what;
    TArrowDirection direction;
    TDesignRect candidate;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {"left, same row", TArrowDirection::Left, TDesignRect::FromBounds(20, 100, 50, 20), 30.0},
      {"left, a little higher", TArrowDirection::Left, TDesignRect::FromBounds(20, 70, 50, 20), std::hypot(30.0, 20.0)},
      {"left, far above", TArrowDirection::Left, TDesignRect::FromBounds(80, 0, 10, 10), std::nullopt},
      {"left, far below", TArrowDirection::Left, TDesignRect::FromBounds(80, 200, 10, 10), std::nullopt},
      {"right is not left", TArrowDirection::Left, TDesignRect::FromBounds(200, 100, 50, 20), std::nullopt},
      {"right, same row", TArrowDirection::Right, TDesignRect::FromBounds(200, 100, 50, 20), 50.0},
      {"up, same column", TArrowDirection::Up, TDesignRect::FromBounds(100, 40, 50, 20), 40.0},
      {"down, same column", TArrowDirection::Down, TDesignRect::FromBounds(100, 150, 50, 20), 30.0},
      {"down is not up", TArrowDirection::Up, TDesignRect::FromBounds(100, 150, 50, 20), std::nullopt},
      {"overlapping on the left", TArrowDirection::Left, TDesignRect::FromBounds(90, 105, 40, 30), 0.0},
      {"overlapping, middle to the right", TArrowDirection::Left, TDesignRect::FromBounds(120, 105, 40, 30),
       std::nullopt},
      {"overlapping, rows beside the middle", TArrowDirection::Left, TDesignRect::FromBounds(90, 114, 40, 30), 4.0},
  };
  // The presence of a distance is asserted first, so an unexpected none stops the case before it
  // is read.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<double> d = ArrowDistance(primary, c.candidate, c.direction);
    ASSERT_EQ(d.has_value(), c.expected.has_value());
    if (d) {
      EXPECT_DOUBLE_EQ(*d, *c.expected);
    }
  }
}

TEST(ArrowDistance, FarApartBoundsDoNotOverflow) {
  // The gap runs from INT_MIN + 10 to INT_MAX - 10, which is more than an int holds. The expected
  // value is therefore worked out in 64 bits.
  const TDesignRect primary = TDesignRect::FromBounds(INT_MAX - 10, 0, 10, 10);
  const std::optional<double> d =
      ArrowDistance(primary, TDesignRect::FromBounds(INT_MIN, 0, 10, 10), TArrowDirection::Left);
  ASSERT_TRUE(d.has_value());
  EXPECT_DOUBLE_EQ(*d, static_cast<double>(int64_t{INT_MAX} - 10 - (int64_t{INT_MIN} + 10)));
}

}  // namespace
