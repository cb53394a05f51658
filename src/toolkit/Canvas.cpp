/*
 * Draws pen, brush and text operations either through a QPainter handed in from outside or onto a
 * QImage. Paint is the single place that picks the target and, for images only, reports the
 * touched rectangle to the change callback. One-pixel pens are drawn pixel by pixel along a
 * Bresenham walk, so that dash patterns and raster modes hit each pixel once. Wider pens and the
 * other shapes go through the painter with pen and brush state translated by PreparePen,
 * PrepareBrush and ToQBrush.
 */
#include "toolkit/Canvas.h"

#include "toolkit/Bitmap.h"

#include <QFontMetrics>

#include <cstdlib>

const TClassInfo& TCanvas::StaticClass() {
  static const TClassInfo info("TCanvas", &TPersistent::StaticClass());
  return info;
}

TCanvas::TCanvas(QImage* image, std::function<void(const QRect&)> changed)
    : m_image(image),
      m_changed(std::move(changed)),
      m_pen(std::make_unique<TPen>()),
      m_brush(std::make_unique<TBrush>()),
      m_font(std::make_unique<TFont>()) {}

TCanvas::TCanvas(QPainter* painter)
    : m_painter(painter),
      m_pen(std::make_unique<TPen>()),
      m_brush(std::make_unique<TBrush>()),
      m_font(std::make_unique<TFont>()) {}

TCanvas::~TCanvas() = default;

template <class F>
void TCanvas::Paint(const QRect& touched, F&& draw) {
  // The outside painter's state is saved and restored, so settings made by a drawing step do not
  // leak to its owner; no change is reported for it.
  if (m_painter) {
    m_painter->save();
    draw(*m_painter);
    m_painter->restore();
    return;
  }
  // With no image, or a null image, nothing is drawn and nothing is reported.
  if (!m_image || m_image->isNull()) return;
  {
    // The painter is scoped so that it ends on the image before the change callback runs.
    QPainter p(m_image);
    draw(p);
  }
  if (m_changed) m_changed(touched);
}

void TCanvas::ApplyMode(QPainter& p) const {
  switch (m_pen->Mode()) {
    case TPenMode::pmXor: p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case TPenMode::pmNotXor: p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
    case TPenMode::pmNot: p.setCompositionMode(QPainter::RasterOp_NotDestination); break;
    case TPenMode::pmMask: p.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case TPenMode::pmMerge: p.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    // Every other pen mode draws normally.
    default: p.setCompositionMode(QPainter::CompositionMode_SourceOver); break;
  }
}

void TCanvas::PreparePen(QPainter& p) const {
  p.setRenderHint(QPainter::Antialiasing, false);
  ApplyMode(p);
  QPen pen(ColorToQColor(m_pen->Color()));
  // A width of 0 or less is drawn as 1.
  pen.setWidth(std::max(1, m_pen->Width()));
  switch (m_pen->Style()) {
    case TPenStyle::psClear: pen.setStyle(Qt::NoPen); break;
    case TPenStyle::psDash: pen.setStyle(Qt::DashLine); break;
    case TPenStyle::psDot: pen.setStyle(Qt::DotLine); break;
    case TPenStyle::psDashDot: pen.setStyle(Qt::DashDotLine); break;
    case TPenStyle::psDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
  }
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
}

QBrush TCanvas::ToQBrush() const {
  // Example: at ratio 2 the pattern is reset to ratio 1 and the brush is scaled by 0.5, so each
  // pattern pixel covers half a logical unit.
  if (!m_brush->Pattern().isNull()) {
    // A pattern made at a device pixel ratio tiles in device pixels: one
    // of its pixels is one pixel of the screen or picture drawn on.
    QImage pattern = m_brush->Pattern();
    const qreal ratio = pattern.devicePixelRatio();
    if (ratio == 1) return QBrush(pattern);
    pattern.setDevicePixelRatio(1);
    QBrush brush(pattern);
    brush.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    return brush;
  }
  const QColor c = ColorToQColor(m_brush->Color());
  switch (m_brush->Style()) {
    case TBrushStyle::bsClear: return QBrush(Qt::NoBrush);
    case TBrushStyle::bsHorizontal: return QBrush(c, Qt::HorPattern);
    case TBrushStyle::bsVertical: return QBrush(c, Qt::VerPattern);
    case TBrushStyle::bsFDiagonal: return QBrush(c, Qt::FDiagPattern);
    case TBrushStyle::bsBDiagonal: return QBrush(c, Qt::BDiagPattern);
    case TBrushStyle::bsCross: return QBrush(c, Qt::CrossPattern);
    case TBrushStyle::bsDiagCross: return QBrush(c, Qt::DiagCrossPattern);
    default: return QBrush(c);
  }
}

void TCanvas::PrepareBrush(QPainter& p) const {
  p.setRenderHint(QPainter::Antialiasing, false);
  ApplyMode(p);
  p.setPen(Qt::NoPen);
  p.setBrush(ToQBrush());
}

// The end point is excluded and equal ends give an empty list. Example (0,0) to (3,1): dx 3, dy
// -1, err 2; it yields (0,0), (1,0), (2,1) and stops on (3,1). Joined segments therefore share no
// pixel.
QList<QPoint> LinePixels(const QPoint& from, const QPoint& to) {
  QList<QPoint> pixels;
  int x0 = from.x();
  int y0 = from.y();
  const int x1 = to.x();
  const int y1 = to.y();
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (x0 != x1 || y0 != y1) {
    pixels << QPoint(x0, y0);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  return pixels;
}

void TCanvas::PlotPixels(const QList<QPoint>& pixels) {
  // The pattern is indexed by position along the whole list, so dashes run on across the segments
  // of a polyline.
  if (pixels.isEmpty() || m_pen->Style() == TPenStyle::psClear) return;
  // Dash patterns as pixel runs (on, off, ...).
  QList<int> pattern;
  switch (m_pen->Style()) {
    case TPenStyle::psDot: pattern = {1, 1}; break;
    case TPenStyle::psDash: pattern = {6, 2}; break;
    case TPenStyle::psDashDot: pattern = {6, 2, 1, 2}; break;
    case TPenStyle::psDashDotDot: pattern = {6, 2, 1, 2, 1, 2}; break;
    default: break;
  }
  QList<QPoint> drawn;
  if (pattern.isEmpty()) {
    drawn = pixels;
  } else {
    int period = 0;
    for (int n : pattern) period += n;
    for (int i = 0; i < pixels.size(); ++i) {
      // Even entries of the pattern are drawn runs. For psDash the period is 8, so pixels 0–5 are
      // drawn and 6–7 skipped, then it repeats.
      int pos = i % period;
      for (int k = 0; k < pattern.size(); ++k) {
        if (pos < pattern[k]) {
          if (k % 2 == 0) drawn << pixels[i];
          break;
        }
        pos -= pattern[k];
      }
    }
  }
  QRect bounds;
  // When every pixel falls in a gap, the bounds stay an empty rectangle.
  for (const QPoint& pt : drawn) bounds |= QRect(pt, QSize(1, 1));
  const QColor color = ColorToQColor(m_pen->Color());
  Paint(bounds, [&](QPainter& p) {
    ApplyMode(p);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (const QPoint& pt : drawn) p.drawRect(QRect(pt, QSize(1, 1)));
  });
}

void TCanvas::MoveTo(int x, int y) { m_penPos = QPoint(x, y); }

void TCanvas::LineTo(int x, int y) {
  const QPoint to(x, y);
  // Only pens of width 1 or less get the pixel walk; dash patterns and raster modes are honoured
  // exactly there.
  if (m_pen->Width() <= 1) {
    PlotPixels(LinePixels(m_penPos, to));
  } else {
    const QPoint from = m_penPos;
    // The touched rectangle is padded by the pen width on every side to cover the thick stroke.
    Paint(QRect(from, to).normalized().adjusted(-m_pen->Width(), -m_pen->Width(), m_pen->Width(), m_pen->Width()),
          [&](QPainter& p) {
            PreparePen(p);
            p.drawLine(from, to);
          });
  }
  m_penPos = to;
}

void TCanvas::Polyline(const QList<QPoint>& points) {
  if (points.isEmpty()) return;
  QList<QPoint> pixels;
  // A single point yields no pixels, so nothing is drawn, but the pen still moves to it.
  for (int i = 1; i < points.size(); ++i) pixels += LinePixels(points[i - 1], points[i]);
  if (m_pen->Width() <= 1) {
    PlotPixels(pixels);
  } else {
    QRect bounds;
    for (const QPoint& pt : points) bounds |= QRect(pt, QSize(1, 1));
    Paint(bounds.adjusted(-m_pen->Width(), -m_pen->Width(), m_pen->Width(), m_pen->Width()), [&](QPainter& p) {
      PreparePen(p);
      p.drawPolyline(points.data(), static_cast<int>(points.size()));
    });
  }
  m_penPos = points.last();
}

void TCanvas::Rectangle(int l, int t, int r, int b) {
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  // A bitmap pattern fills even when the brush style is clear.
  if (m_brush->Style() != TBrushStyle::bsClear || !m_brush->Pattern().isNull()) {
    // Right and bottom are exclusive: for l 0 and r 10 the outline sits on columns 0 and 9 and the
    // fill covers columns 1 to 8.
    const QRect inner(l + 1, t + 1, r - l - 2, b - t - 2);
    if (inner.isValid()) FillRect(inner);
  }
  if (m_pen->Style() == TPenStyle::psClear || r - l < 1 || b - t < 1) return;
  const int w = std::max(1, m_pen->Width());
  if (w == 1) {
    // The perimeter once, pixel by pixel, so that exclusive-or and dots work.
    QList<QPoint> pixels;
    pixels += LinePixels(QPoint(l, t), QPoint(r - 1, t));
    pixels += LinePixels(QPoint(r - 1, t), QPoint(r - 1, b - 1));
    pixels += LinePixels(QPoint(r - 1, b - 1), QPoint(l, b - 1));
    pixels += LinePixels(QPoint(l, b - 1), QPoint(l, t));
    // A one-by-one rectangle gives four empty sides, so its single pixel is added by hand.
    if (pixels.isEmpty()) pixels << QPoint(l, t);
    PlotPixels(pixels);
    return;
  }
  // A wide pen is centred on the outline; the band is drawn as one region so
  // that no pixel is drawn twice.
  const int o = w / 2;
  // Example w 3, l 0, r 10: o is 1, the outer band spans columns -1 to 10, and the hole spans 2 to
  // 7. That leaves three columns centred on 0 and on 9.
  const QRect outer(QPoint(l - o, t - o), QPoint(r - 1 - o + w - 1, b - 1 - o + w - 1));
  const QRect hole(QPoint(l - o + w, t - o + w), QPoint(r - 1 - o - 1, b - 1 - o - 1));
  QRegion band(outer);
  if (hole.isValid()) band -= QRegion(hole);
  const QColor color = ColorToQColor(m_pen->Color());
  Paint(outer, [&](QPainter& p) {
    ApplyMode(p);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (const QRect& piece : band) p.drawRect(piece);
  });
}

void TCanvas::FillRect(const QRect& rect) {
  if (!rect.isValid()) return;
  Paint(rect, [&](QPainter& p) {
    ApplyMode(p);
    // The fill uses the brush, or its pattern, through the pen mode.
    p.fillRect(rect, ToQBrush());
  });
}

void TCanvas::FrameRect(const QRect& rect) {
  if (!rect.isValid()) return;
  // A one-pixel border in the brush colour; when width or height is 2 or less the whole rectangle
  // is filled. The pen mode is not applied.
  const QColor color = ColorToQColor(m_brush->Color());
  QRegion band(rect);
  if (rect.width() > 2 && rect.height() > 2) band -= QRegion(rect.adjusted(1, 1, -1, -1));
  Paint(rect, [&](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (const QRect& piece : band) p.drawRect(piece);
  });
}

void TCanvas::DrawFocusRect(const QRect& rect) {
  if (!rect.isValid()) return;
  QList<QPoint> pixels;
  const int l = rect.left();
  const int t = rect.top();
  const int r = rect.left() + rect.width();
  const int b = rect.top() + rect.height();
  pixels += LinePixels(QPoint(l, t), QPoint(r - 1, t));
  pixels += LinePixels(QPoint(r - 1, t), QPoint(r - 1, b - 1));
  pixels += LinePixels(QPoint(r - 1, b - 1), QPoint(l, b - 1));
  pixels += LinePixels(QPoint(l, b - 1), QPoint(l, t));
  QList<QPoint> dots;
  // Every second perimeter pixel is exclusive-ored with white, so drawing the same rectangle twice
  // restores the image. Pen and brush are ignored.
  for (int i = 0; i < pixels.size(); i += 2) dots << pixels[i];
  Paint(rect, [&](QPainter& p) {
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (const QPoint& pt : dots) p.drawRect(QRect(pt, QSize(1, 1)));
  });
}

void TCanvas::Ellipse(const QRect& rect) {
  Paint(rect, [&](QPainter& p) {
    PreparePen(p);
    p.setBrush(ToQBrush());
    // Shrunk by one so the ellipse stays inside the rectangle, whose right and bottom edges are
    // exclusive.
    p.drawEllipse(rect.adjusted(0, 0, -1, -1));
  });
}

void TCanvas::Polygon(const QList<QPoint>& points) {
  QRect bounds;
  for (const QPoint& pt : points) bounds |= QRect(pt, QSize(1, 1));
  Paint(bounds, [&](QPainter& p) {
    PreparePen(p);
    p.setBrush(ToQBrush());
    p.drawPolygon(points.data(), static_cast<int>(points.size()));
  });
}

void TCanvas::TextOut(int x, int y, const QString& text) {
  const QSize size = TextExtent(text);
  // y is the top of the text; the pen then moves to the right end of the text on the same line.
  TextRect(QRect(QPoint(x, y), size), x, y, text);
  m_penPos = QPoint(x + size.width(), y);
}

void TCanvas::TextRect(const QRect& rect, int x, int y, const QString& text) {
  const QFont font = m_font->ToQFont();
  const QColor color = ColorToQColor(m_font->Color());
  const bool opaque = m_brush->Style() != TBrushStyle::bsClear;
  const QBrush background = ToQBrush();
  Paint(rect, [&](QPainter& p) {
    p.setClipRect(rect);
    // Any brush style other than clear paints the background of the text rectangle before the
    // glyphs.
    if (opaque) p.fillRect(rect, background);
    p.setFont(font);
    p.setPen(color);
    const QFontMetrics fm(font);
    // Glyphs are placed on the baseline, one ascent below the given top.
    p.drawText(QPoint(x, y + fm.ascent()), text);
  });
}

void TCanvas::DrawText(const QRect& rect, const QString& text, int flags) {
  const QFont font = m_font->ToQFont();
  const QColor color = ColorToQColor(m_font->Color());
  Paint(rect, [&](QPainter& p) {
    p.setFont(font);
    p.setPen(color);
    // flags go to QPainter::drawText; no background is painted.
    p.drawText(rect, flags, text);
  });
}

int TCanvas::TextWidth(const QString& text) const { return TextExtent(text).width(); }
int TCanvas::TextHeight(const QString& text) const { return TextExtent(text).height(); }

QSize TCanvas::TextExtent(const QString& text) const {
  const QFontMetrics fm(m_font->ToQFont());
  return QSize(fm.horizontalAdvance(text), fm.height());
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) { graphic.Draw(*this, QRect(QPoint(x, y), graphic.Size())); }

void TCanvas::Draw(int x, int y, const QImage& image) {
  Paint(QRect(QPoint(x, y), image.size()), [&](QPainter& p) { p.drawImage(QPoint(x, y), image); });
}

void TCanvas::StretchDraw(const QRect& rect, const QImage& image) {
  Paint(rect, [&](QPainter& p) { p.drawImage(rect, image); });
}

void TCanvas::CopyRect(const QRect& dest, const TCanvas& source, const QRect& sourceRect) {
  // Only a source backed by an image can be copied from; a painter-backed source copies nothing.
  if (!source.m_image) return;
  const QImage part = source.m_image->copy(sourceRect);
  Paint(dest, [&](QPainter& p) {
    // Source mode replaces the destination pixels, alpha included; the part is scaled when dest
    // and sourceRect differ in size.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(dest, part);
  });
}

void TCanvas::BrushCopy(const QRect& dest, const TBitmap& source, const QRect& sourceRect, TColor color) {
  QImage part = source.Image().copy(sourceRect).convertToFormat(QImage::Format_ARGB32);
  const QRgb key = ColorToQColor(color).rgb() & 0xFFFFFF;
  const QRgb replacement = ColorToQColor(m_brush->Color()).rgba();
  for (int y = 0; y < part.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
    for (int x = 0; x < part.width(); ++x)
      if ((line[x] & 0xFFFFFF) == key) line[x] = replacement;
  }
  Paint(dest, [&](QPainter& p) {
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(dest, part);
  });
}

TColor TCanvas::Pixel(int x, int y) const {
  // A canvas on an outside painter, or a point outside the image, reads as clNone.
  if (!m_image || !m_image->valid(x, y)) return clNone;
  return QColorToColor(m_image->pixelColor(x, y));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  if (!m_image || !m_image->valid(x, y)) return;
  // Written directly: the pen mode does not apply, and a 1×1 change is reported.
  m_image->setPixelColor(x, y, ColorToQColor(color));
  if (m_changed) m_changed(QRect(x, y, 1, 1));
}
