// Device pixel ratios of paintings: the scale a painter draws at, the ratio
// of the painting in progress, pictures made at a ratio and the device
// pixels of logical rectangles; and canvas patterns that tile in device
// pixels.
#include "toolkit/Canvas.h"
#include "toolkit/PaintScale.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <climits>

namespace {

QImage Picture(QSize size, qreal ratio) {
  QImage image(size, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  return image;
}

TEST(PaintScale, APainterDrawsAtItsDevicesRatioTimesItsOwnScale) {
  const struct {
    qreal ratio;
    qreal scale;
    qreal expected;
  } cases[] = {{1, 1, 1}, {1.5, 1, 1.5}, {2, 1, 2}, {2, 0.5, 1}, {1.25, 2, 2.5}};
  for (const auto& c : cases) {
    QImage image = Picture(QSize(8, 8), c.ratio);
    QPainter painter(&image);
    painter.scale(c.scale, c.scale);
    EXPECT_DOUBLE_EQ(PainterScale(painter), c.expected) << c.ratio << " x " << c.scale;
  }
}

TEST(PaintScale, TheInnermostPaintingCountsAndEachEndGivesTheOuterBack) {
  EXPECT_EQ(TPaintScale::Current(), 1);
  QImage outerImage = Picture(QSize(4, 4), 2);
  QImage innerImage = Picture(QSize(4, 4), 1.5);
  QPainter outerPainter(&outerImage);
  QPainter innerPainter(&innerImage);
  {
    const TPaintScale outer(outerPainter);
    EXPECT_EQ(TPaintScale::Current(), 2);
    {
      const TPaintScale inner(innerPainter);
      EXPECT_EQ(TPaintScale::Current(), 1.5);
    }
    EXPECT_EQ(TPaintScale::Current(), 2);
  }
  EXPECT_EQ(TPaintScale::Current(), 1);
}

TEST(PaintScale, PicturesAtARatioHaveTheirSizeTimesTheRatioRoundedUp) {
  const struct {
    QSize logical;
    qreal ratio;
    QSize pixels;
  } cases[] = {{{84, 17}, 1, {84, 17}},     {{84, 17}, 1.25, {105, 22}}, {{84, 17}, 1.5, {126, 26}},
               {{84, 17}, 2, {168, 34}},    {{0, -3}, 2, {1, 1}},        {{INT_MAX, 1}, 2, {INT_MAX, 2}}};
  for (const auto& c : cases) {
    EXPECT_EQ(ScaledSize(c.logical, c.ratio), c.pixels) << c.ratio;
    if (c.pixels.width() > 1000) continue;
    const QImage image = ScaledImage(c.logical, c.ratio, QImage::Format_RGB32);
    EXPECT_EQ(image.size(), c.pixels);
    EXPECT_EQ(image.devicePixelRatio(), c.ratio);
  }
}

TEST(PaintScale, NeighbouringRectanglesCoverTheirDevicePixelsWithoutGapOrOverlap) {
  for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
    int right = 0;
    for (int left = 0; left < 40; left += 5) {
      const QRect pixels = DeviceRect(QRect(left, 0, 5, 5), ratio);
      EXPECT_EQ(pixels.left(), right) << ratio << " at " << left;
      right = pixels.left() + pixels.width();
    }
    EXPECT_EQ(right, static_cast<int>(40 * ratio));
  }
  // Far out, the edges stay within 32 bits.
  const QRect far = DeviceRect(QRect(INT_MAX - 10, INT_MIN, 10, 10), 2);
  EXPECT_EQ(far.left(), INT_MAX);
  EXPECT_EQ(far.top(), INT_MIN);
  EXPECT_GE(far.width(), 0);
}

TEST(PaintScale, ALogicalCopyTakesTheDevicePixelsOfItsRectangle) {
  QImage image = Picture(QSize(8, 8), 2);
  image.setPixelColor(4, 6, Qt::red);  // logical (2, 3)
  const QImage part = LogicalCopy(image, QRect(2, 3, 2, 1));
  EXPECT_EQ(part.size(), QSize(4, 2));
  EXPECT_EQ(part.devicePixelRatio(), 2);
  EXPECT_EQ(part.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(part.pixelColor(1, 0), QColor(Qt::white));
}

TEST(PaintScale, APatternMadeAtARatioTilesInDevicePixels) {
  // Dots on every other device pixel: a fine dotted line at 2x, not one of
  // doubled dots.
  QImage pattern(2, 1, QImage::Format_RGB32);
  pattern.setPixelColor(0, 0, Qt::black);
  pattern.setPixelColor(1, 0, Qt::white);
  pattern.setDevicePixelRatio(2);
  QImage image = Picture(QSize(16, 4), 2);
  TCanvas canvas(&image);
  canvas.Brush().SetPattern(pattern);
  canvas.FillRect(QRect(0, 0, 8, 1));
  for (int x = 0; x < 16; ++x)
    EXPECT_EQ(image.pixelColor(x, 0), QColor(x % 2 == 0 ? Qt::black : Qt::white)) << x;
  // A pattern without a ratio is scaled with the painting, as before.
  pattern.setDevicePixelRatio(1);
  canvas.Brush().SetPattern(pattern);
  canvas.FillRect(QRect(0, 1, 8, 1));
  for (int x = 0; x < 16; ++x) EXPECT_EQ(image.pixelColor(x, 2), QColor(x % 4 < 2 ? Qt::black : Qt::white)) << x;
}

}  // namespace
