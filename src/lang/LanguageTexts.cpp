/*
 * Splits decoded language/GUI text into TTextEntry records in one pass over its lines, tracking
 * the current section. FromBytes and FromFile only decode and hand the text to FromText; FromFile
 * also refuses non-files and read errors. IsLeftOut filters entries, and a set of folded
 * section-and-key pairs drops repeats.
 */
#include "lang/LanguageTexts.h"

#include "lang/FileEncoding.h"
#include "lang/LanguageFile.h"
#include "lang/TextEncoding.h"
#include "toolkit/SysUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// The whole FileInformation section is left out in any letter case, and so are layout keys in
// every section.
bool IsLeftOut(const QString& section, const QString& key) {
  return section.compare(QLatin1String("FileInformation"), Qt::CaseInsensitive) == 0 ||
         TLanguageTexts::IsLayoutKey(key);
}

}  // namespace

bool TLanguageTexts::IsLayoutKey(const QString& key) {
  const qsizetype dot = key.lastIndexOf(QLatin1Char('.'));
  // Only the text after the last dot is compared, so a key without a dot is never a layout key.
  if (dot < 0) return false;
  const QString name = key.mid(dot + 1);
  // Keys are found whatever their letter case, as the write rule finds them.
  for (const TLayoutProperty& property : LayoutProperties())
    if (name.compare(QLatin1String(property.Name), Qt::CaseInsensitive) == 0) return true;
  return false;
}

TLanguageTexts TLanguageTexts::FromBytes(QByteArrayView bytes) { return FromText(DecodeLanguageFile(bytes)); }

TLanguageTexts TLanguageTexts::FromText(const QString& text) {
  TLanguageTexts texts;
  QString section;
  QSet<QString> seen;  // folded section + key
  int lineNumber = 0;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = start;
    while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n')) ++end;
    const QString line = text.mid(start, end - start);
    ++lineNumber;
    // CR LF is one line end; a lone CR or LF is one too.
    start = end + (end + 1 < text.size() && text[end] == QLatin1Char('\r') && text[end + 1] == QLatin1Char('\n') ? 2 : 1);
    if (line.startsWith(QLatin1Char('['))) {
      const qsizetype close = line.indexOf(QLatin1Char(']'));
      // A header without "]" takes the rest of the line: "[Main" gives "Main", and "[]" gives an
      // empty section.
      section = line.mid(1, close < 0 ? -1 : close - 1);
      continue;
    }
    if (line.startsWith(QLatin1Char(';'))) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    const QString key = Trim(line.left(eq));
    if (key.isEmpty() || IsLeftOut(section, key)) continue;
    // The newline between the parts keeps section "ab" with key "c" apart from section "a" with
    // key "bc".
    const QString folded = section.toCaseFolded() + QLatin1Char('\n') + key.toCaseFolded();
    if (seen.contains(folded)) continue;
    seen.insert(folded);
    texts.m_entries.push_back({section, key, line.mid(eq + 1), lineNumber});
  }
  return texts;
}

std::optional<TLanguageTexts> TLanguageTexts::FromFile(const QString& fileName) {
  QFile file(fileName);
  if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return FromText(DecodeLanguageFile(bytes, LanguageFileEncoding(fileName, bytes).Encoding));
}
