/*
 * Keeps the ratio of the innermost painting in one global that each TPaintScale saves when it
 * starts and restores when it ends, so scopes must end in the reverse order of their start. The
 * size, image and rectangle helpers turn logical measures into device pixels at a given ratio.
 */
#include "toolkit/PaintScale.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// The ratio of the painting in progress; 1 outside any.
qreal g_current = 1;

// A coordinate times the ratio, rounded and kept within 32 bits.
int Scaled(int64_t value, qreal ratio) {
  // std::round rounds halves away from zero: 3 at 1.5 gives 4.5, then 5. The clamp keeps the
  // conversion to int defined for huge products.
  const double scaled = std::round(static_cast<double>(value) * ratio);
  return static_cast<int>(std::clamp(scaled, double{INT_MIN}, double{INT_MAX}));
}

}  // namespace

qreal PainterScale(const QPainter& painter) {
  // Lengths along x; controls are never painted rotated or sheared.
  const QTransform t = painter.deviceTransform();
  // The length of the transformed x axis: a plain scale of 2 has m11 = 2 and m12 = 0, giving 2. A
  // degenerate transform gives 0, and 1 is used.
  const qreal scale = std::hypot(t.m11(), t.m12());
  return scale > 0 ? scale : 1;
}

TPaintScale::TPaintScale(const QPainter& painter) : m_outer(g_current) { g_current = PainterScale(painter); }

TPaintScale::~TPaintScale() { g_current = m_outer; }

qreal TPaintScale::Current() { return g_current; }

QSize ScaledSize(const QSize& logical, qreal ratio) {
  const auto side = [ratio](int length) {
    // Negative lengths count as 0, and the ceiling is raised to at least 1: width 3 at 1.5 gives
    // 5, width 0 gives 1.
    return static_cast<int>(std::clamp(std::ceil(std::max(0, length) * ratio), 1.0, double{INT_MAX}));
  };
  return QSize(side(logical.width()), side(logical.height()));
}

QImage ScaledImage(const QSize& logical, qreal ratio, QImage::Format format) {
  QImage image(ScaledSize(logical, ratio), format);
  image.setDevicePixelRatio(ratio);
  return image;
}

QRect DeviceRect(const QRect& logical, qreal ratio) {
  const int left = Scaled(logical.left(), ratio);
  const int top = Scaled(logical.top(), ratio);
  // The far edges are summed in 64 bits so that left plus width cannot overflow. Rounding each
  // edge lets neighbours share one: [0,3) and [3,6) at 1.5 become 0 to 5 and 5 to 9, widths 5 and
  // 4.
  const int right = Scaled(int64_t{logical.left()} + logical.width(), ratio);
  const int bottom = Scaled(int64_t{logical.top()} + logical.height(), ratio);
  return QRect(left, top, static_cast<int>(std::min<int64_t>(INT_MAX, int64_t{right} - left)),
               static_cast<int>(std::min<int64_t>(INT_MAX, int64_t{bottom} - top)));
}

QImage LogicalCopy(const QImage& image, const QRect& logical) {
  const qreal ratio = image.devicePixelRatio();
  QImage part = image.copy(DeviceRect(logical, ratio));
  // Tags the part with the source's ratio, so it is drawn at its logical size.
  part.setDevicePixelRatio(ratio);
  return part;
}
