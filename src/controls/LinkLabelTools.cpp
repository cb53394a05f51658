/*
 * Implements the static string and geometry helpers: case-sensitive prefix and suffix tests,
 * removal of CRLF pairs, repeated replacement, and a point-in-rectangle test that counts the
 * edges.
 */
#include "controls/LinkLabelTools.h"

// TStringTools and TGraphicTools derive from this, so any attempt to construct one of them throws
// before an object exists.
TStaticContainer::TStaticContainer() { throw EGenericToolsError(QStringLiteral("This class cannot be instantiated")); }

bool TStringTools::BeginsWith(const QString& text, const QString& prefix) {
  return text.startsWith(prefix, Qt::CaseSensitive);
}

bool TStringTools::EndsWith(const QString& text, const QString& suffix) {
  return text.endsWith(suffix, Qt::CaseSensitive);
}

QString TStringTools::RemoveCRLF(const QString& text) {
  QString result = text;
  result.remove(QStringLiteral("\r\n"));
  return result;
}

QString TStringTools::MultiStringReplace(const QString& text, const QString& from, const QString& to) {
  QString result = text;
  if (from.isEmpty()) return result;
  result.replace(from, to, Qt::CaseSensitive);
  // Further passes only while each one shortens the text, so they end.
  if (to.size() < from.size())
    while (result.contains(from, Qt::CaseSensitive)) result.replace(from, to, Qt::CaseSensitive);
  return result;
}

bool TGraphicTools::PointInRect(const QPoint& point, const QRect& rect) {
  // QRect::right() is left() + width() - 1 and bottom() is top() + height() - 1, so with zero
  // width the x test asks for left <= x <= left - 1 and fails.
  return point.x() >= rect.left() && point.x() <= rect.right() && point.y() >= rect.top() &&
         point.y() <= rect.bottom();
}
