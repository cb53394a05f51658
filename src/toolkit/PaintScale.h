// Device pixels per pixel of a control while it paints: the screen's scale
// factor (1.25, 1.5, 2 with desktop scaling), or the ratio of the picture a
// window is rendered into. Pictures made for a painting are made at this
// ratio and drawn at their logical size, so that their text and lines are as
// sharp as what is painted directly beside them; a picture of 1x pixels
// would be scaled up, its text ghosted and its lines smeared.
#pragma once

#include <QImage>
#include <QRect>
#include <QTransform>

class QPainter;

// The scale from the painter's coordinates to the pixels of its device.
qreal PainterScale(const QPainter& painter);

// Marks the painting of one painter: while it lasts, Current() answers that
// painter's scale. Paintings nest (a window rendered into a picture paints
// its children inside); the innermost one counts. Outside any painting the
// ratio is 1.
class [[nodiscard]] TPaintScale {
 public:
  explicit TPaintScale(const QPainter& painter);
  ~TPaintScale();
  TPaintScale(const TPaintScale&) = delete;
  TPaintScale& operator=(const TPaintScale&) = delete;
  static qreal Current();

 private:
  qreal m_outer;
};

// The pixels of an image of `logical` size at `ratio`: the size times the
// ratio, rounded up, at least 1 x 1.
QSize ScaledSize(const QSize& logical, qreal ratio);
// An image of that many pixels at `ratio`: a painter on it draws in logical
// coordinates.
QImage ScaledImage(const QSize& logical, qreal ratio, QImage::Format format);

// The device pixels a logical rectangle covers at `ratio`, edges rounded, so
// that neighbouring rectangles meet without gap or overlap.
QRect DeviceRect(const QRect& logical, qreal ratio);

// The part of an image that a logical rectangle covers, at the image's ratio.
QImage LogicalCopy(const QImage& image, const QRect& logical);
