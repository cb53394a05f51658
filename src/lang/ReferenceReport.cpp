/*
 * Reads a translation and its reference as TLanguageTexts and builds a TTranslationTable from
 * them. It then writes either each row's problems or the table's summary to `out`. Both reports
 * share Compare, so unreadable files are handled alike.
 */
#include "lang/ReferenceReport.h"

#include "lang/TranslationTable.h"

#include <optional>
#include <ostream>

namespace {

// Paths and texts go to the std streams in the local 8-bit encoding.
std::string Local(const QString& text) { return text.toLocal8Bit().toStdString(); }

std::optional<TTranslationTable> Compare(const QString& fileName, const QString& referenceName, std::ostream& err) {
  const std::optional<TLanguageTexts> texts = TLanguageTexts::FromFile(fileName);
  const std::optional<TLanguageTexts> reference = TLanguageTexts::FromFile(referenceName);
  // Both files are read and each unreadable one is reported before giving up, so two bad files
  // give two messages.
  for (const auto& [name, read] : {std::pair{&fileName, texts.has_value()}, std::pair{&referenceName, reference.has_value()}})
    if (!read) err << Local(*name) << ": error: the file cannot be read\n";
  if (!texts || !reference) return std::nullopt;
  return std::optional<TTranslationTable>(std::in_place, *texts, *reference);
}

}  // namespace

bool PrintReferenceChecks(const QString& fileName, const QString& referenceName, std::ostream& out,
                          std::ostream& err) {
  const std::optional<TTranslationTable> table = Compare(fileName, referenceName, err);
  if (!table) return false;
  const std::string name = Local(fileName);
  // Rows without problems print nothing.
  for (int i = 0; i < table->RowCount(); ++i) {
    const TTextRow& row = table->Row(i);
    for (const QString& problem : row.Problems)
      out << name << ":" << row.Line << ": warning: " << Local(row.Key) << ": " << Local(problem) << "\n";
  }
  return true;
}

bool PrintReferenceSummary(const QString& fileName, const QString& referenceName, std::ostream& out,
                           std::ostream& err) {
  const std::optional<TTranslationTable> table = Compare(fileName, referenceName, err);
  if (!table) return false;
  out << Local(table->Summary()) << "\n";
  return true;
}
