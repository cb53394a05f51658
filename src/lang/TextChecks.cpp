/*
 * Compares a translated text with its reference for the marks a translation must keep: format
 * placeholders, the & accelerator, spaces at both ends, "|" line breaks and a trailing ellipsis or
 * colon. Each helper pulls one mark out of a text. CheckTranslation compares them and collects one
 * sentence per difference, in a fixed order.
 */
#include "lang/TextChecks.h"

namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Skips a width or precision: digits or one "*".
qsizetype SkipNumber(const QString& text, qsizetype i) {
  // A "*" counts as a whole number, so "%*.*f" reads as one specifier "f".
  if (i < text.size() && text[i] == QLatin1Char('*')) return i + 1;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// The conversion letters a format understands.
bool IsConversion(QChar c) {
  static const QString letters = QStringLiteral("dueEfgnmpsxXDUFGNMPS");
  return letters.contains(c);
}

// The specifier that starts after the "%" at `start`, and the position
// after it; an empty text when none starts there.
std::pair<QString, qsizetype> ParseSpecifier(const QString& text, qsizetype start) {
  qsizetype i = start;
  QString index;
  const qsizetype digits = SkipNumber(text, i);
  // An index is digits or "*" followed by ":", kept with its colon: "%1:s" gives "1:s".
  if (digits > i && digits < text.size() && text[digits] == QLatin1Char(':')) {
    index = text.mid(i, digits - i + 1);
    i = digits + 1;
  }
  if (i < text.size() && text[i] == QLatin1Char('-')) ++i;
  i = SkipNumber(text, i);
  if (i < text.size() && text[i] == QLatin1Char('.')) i = SkipNumber(text, i + 1);
  // Flags, width and precision are dropped and the letter is lowercased, so "%-10.2F" gives "f".
  // Without a known letter nothing is taken and the scan resumes after the "%".
  if (i >= text.size() || !IsConversion(text[i])) return {QString(), start};
  return {index + text[i].toLower(), i + 1};
}

qsizetype LeadingSpaces(const QString& text) {
  qsizetype n = 0;
  while (n < text.size() && text[n] == QLatin1Char(' ')) ++n;
  return n;
}

qsizetype TrailingSpaces(const QString& text) {
  qsizetype n = 0;
  while (n < text.size() && text[text.size() - 1 - n] == QLatin1Char(' ')) ++n;
  return n;
}

// The ending a translation must keep: "..." (or the one-character ellipsis)
// or ":", spaces at the end aside.
QString Ending(const QString& text) {
  // Spaces at the end are removed first, so "Name: " ends with ":".
  const QString body = text.left(text.size() - TrailingSpaces(text));
  if (body.endsWith(QLatin1String("...")) || body.endsWith(QChar(0x2026))) return QStringLiteral("...");
  if (body.endsWith(QLatin1Char(':')) || body.endsWith(QChar(0xFF1A))) return QStringLiteral(":");
  return QString();
}

QString Quoted(const QStringList& specifiers) {
  if (specifiers.isEmpty()) return QStringLiteral("none");
  QStringList shown;
  for (const QString& s : specifiers) shown << QLatin1Char('%') + s;
  return shown.join(QLatin1Char(' '));
}

QString Count(qsizetype n, const char* one, const char* many) {
  return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

}  // namespace

QStringList FormatSpecifiers(const QString& text) {
  QStringList result;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('%')) continue;
    // A doubled "%" is a literal percent sign; both characters are skipped.
    if (i + 1 < text.size() && text[i + 1] == QLatin1Char('%')) {
      ++i;
      continue;
    }
    const auto [specifier, next] = ParseSpecifier(text, i + 1);
    if (specifier.isEmpty()) continue;
    result << specifier;
    i = next - 1;
  }
  return result;
}

QChar AcceleratorOf(const QString& text) {
  // The loop stops one before the end, so a final "&" has nothing after it and is no accelerator;
  // "&&" is a literal ampersand.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    // Uppercased, so "&file" and "&File" give the same letter.
    return text[i + 1].toUpper();
  }
  return QChar();
}

QStringList CheckTranslation(const QString& reference, const QString& translation) {
  QStringList problems;
  const QStringList wanted = FormatSpecifiers(reference);
  const QStringList given = FormatSpecifiers(translation);
  // The lists are compared in order: "%s %d" against "%d %s" differs, and so does a repeated
  // placeholder.
  if (wanted != given)
    problems << QStringLiteral("placeholders %1 differ from the reference's %2").arg(Quoted(given), Quoted(wanted));
  const bool referenceHasAccelerator = !AcceleratorOf(reference).isNull();
  const bool translationHasAccelerator = !AcceleratorOf(translation).isNull();
  if (referenceHasAccelerator && !translationHasAccelerator)
    problems << QStringLiteral("no accelerator (&), the reference has one");
  if (!referenceHasAccelerator && translationHasAccelerator)
    problems << QStringLiteral("an accelerator (&) the reference does not have");
  if (LeadingSpaces(reference) != LeadingSpaces(translation))
    problems << QStringLiteral("%1 at the start, the reference has %2")
                    .arg(Count(LeadingSpaces(translation), "space", "spaces"))
                    .arg(LeadingSpaces(reference));
  if (TrailingSpaces(reference) != TrailingSpaces(translation))
    problems << QStringLiteral("%1 at the end, the reference has %2")
                    .arg(Count(TrailingSpaces(translation), "space", "spaces"))
                    .arg(TrailingSpaces(reference));
  const qsizetype wantedBreaks = reference.count(QLatin1Char('|'));
  const qsizetype givenBreaks = translation.count(QLatin1Char('|'));
  // Breaks are counted, not placed: "a|b" against "ab|" passes.
  if (wantedBreaks != givenBreaks)
    problems << QStringLiteral("%1 (|), the reference has %2")
                    .arg(Count(givenBreaks, "line break", "line breaks"))
                    .arg(wantedBreaks);
  const QString wantedEnding = Ending(reference);
  const QString givenEnding = Ending(translation);
  if (wantedEnding != givenEnding) {
    // When the reference has an ending, the message names it whether the translation has none or
    // another one.
    if (wantedEnding.isEmpty())
      problems << QStringLiteral("ends with \"%1\", the reference does not").arg(givenEnding);
    else
      problems << QStringLiteral("does not end with \"%1\" as the reference does").arg(wantedEnding);
  }
  return problems;
}
