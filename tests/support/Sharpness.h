// Pictures of widgets as a scaled screen shows them, and measures of how
// sharp their text and lines are.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

// The widget (and its children) painted into a picture of `ratio` device
// pixels per pixel, as a screen with that desktop scaling shows it.
QImage RenderAt(QWidget* widget, qreal ratio);

// The pixels of a picture that a logical rectangle covers.
QRect DevicePixels(const QImage& picture, const QRect& logical);

// Of the pixels in `area` of `picture` that are not the ground, the share
// that are neither the ink nor the ground but a blend of both: the
// anti-aliased edge of text or a line. A picture of 1x pixels scaled up
// keeps the share it had at 1x; one drawn at the finer resolution has
// less, since its strokes are wider than their edges.
double HalfToneShare(const QImage& picture, const QRect& area, const QColor& ink, const QColor& ground);

// Qt's own drawing of `text` in `font` and `ink` on `ground`, at `ratio`,
// with its top-left corner at (0, 0) and `size` logical pixels around it:
// the measure text drawn by the program is held to.
QImage ReferenceText(const QString& text, const QFont& font, const QColor& ink, const QColor& ground,
                     const QSize& size, qreal ratio);

// Whether every pixel in `area` is exactly one of `colours`: lines drawn
// on whole device pixels have no blended edge.
bool OnlyColours(const QImage& picture, const QRect& area, const QList<QColor>& colours);
