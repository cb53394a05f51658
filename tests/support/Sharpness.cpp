/*
 * Renders a widget, or a line of text drawn directly with QPainter, into an image at a chosen
 * device pixel ratio, and measures that image. DevicePixels turns a logical rectangle into the
 * device pixels wholly inside it, and that area is what HalfToneShare and OnlyColours examine.
 * HalfToneShare gives the fraction of drawn pixels that are blends between ink and background;
 * OnlyColours tells whether an area holds nothing but exact listed colours.
 */
#include "support/Sharpness.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Colours closer than this in every channel count as the same.
constexpr int kSame = 24;

// Each channel must differ by less than 24, so 100 against 123 is near and 100 against 124 is not;
// alpha is ignored.
bool Near(QRgb a, const QColor& b) {
  return std::abs(qRed(a) - b.red()) < kSame && std::abs(qGreen(a) - b.green()) < kSame &&
         std::abs(qBlue(a) - b.blue()) < kSame;
}

}  // namespace

QImage RenderAt(QWidget* widget, qreal ratio) {
  const QSize size = widget->size();
  // Sizes round up, for example a 101x20 widget at ratio 1.5 gives a 152x30 image; the white fill
  // keeps parts the widget does not paint from holding uninitialised data.
  QImage picture(static_cast<int>(std::ceil(size.width() * ratio)), static_cast<int>(std::ceil(size.height() * ratio)),
                 QImage::Format_RGB32);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::white);
  widget->render(&picture);
  return picture;
}

QRect DevicePixels(const QImage& picture, const QRect& logical) {
  const qreal ratio = picture.devicePixelRatio();
  // Left and top round up and right and bottom round down, keeping only whole pixels: ratio 1.5
  // and logical (1,1,3,2) give left 2, top 2, right 6, bottom 4, so QRect(2,2,4,2).
  const int left = static_cast<int>(std::ceil(logical.left() * ratio));
  const int top = static_cast<int>(std::ceil(logical.top() * ratio));
  const int right = static_cast<int>(std::floor((logical.left() + logical.width()) * ratio));
  const int bottom = static_cast<int>(std::floor((logical.top() + logical.height()) * ratio));
  return QRect(left, top, right - left, bottom - top).intersected(picture.rect());
}

double HalfToneShare(const QImage& picture, const QRect& area, const QColor& ink, const QColor& ground) {
  int marked = 0;
  int blended = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb pixel = picture.pixel(x, y);
      if (Near(pixel, ground)) continue;
      ++marked;
      if (!Near(pixel, ink)) ++blended;
    }
  // Pixels near the ground are skipped; of the rest, those not near the ink count as blended, for
  // example 3 of 10 gives 0.3, and an area with no drawn pixel gives 0.
  return marked == 0 ? 0 : static_cast<double>(blended) / marked;
}

QImage ReferenceText(const QString& text, const QFont& font, const QColor& ink, const QColor& ground,
                     const QSize& size, qreal ratio) {
  QImage picture(static_cast<int>(std::ceil(size.width() * ratio)), static_cast<int>(std::ceil(size.height() * ratio)),
                 QImage::Format_RGB32);
  picture.setDevicePixelRatio(ratio);
  picture.fill(ground);
  QPainter painter(&picture);
  painter.setFont(font);
  painter.setPen(ink);
  // The baseline sits at the font's ascent, so the tops of the glyphs start at y 0.
  painter.drawText(QPoint(0, QFontMetrics(font).ascent()), text);
  return picture;
}

bool OnlyColours(const QImage& picture, const QRect& area, const QList<QColor>& colours) {
  QSet<QRgb> allowed;
  for (const QColor& c : colours) allowed.insert(c.rgb() | 0xFF000000u);
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (!allowed.contains(picture.pixel(x, y) | 0xFF000000u)) return false;
  return true;
}
