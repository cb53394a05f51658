/*
 * Pairs the keys of a translation with those of its reference into rows. Each row is held by
 * position and indexed by case-folded section and key, and each section keeps a list of its row
 * positions. Building fills the rows first, then each row's own check results, then each section's
 * recheck for duplicate accelerators, and only then the counts, which read the resulting states.
 * SetTranslation repeats that sequence for one section. It takes the section's rows out of the
 * counts, recomputes the edited row's own problems, rechecks the section and adds the rows back
 * in.
 */
#include "lang/TranslationTable.h"

#include "lang/TextChecks.h"

#include <QMap>
#include <QSet>

namespace {

QString Folded(const QString& section, const QString& key) {
  // The line feed keeps the section and key apart, so "a" + "bc" and "ab" + "c" give different
  // strings.
  return section.toCaseFolded() + QLatin1Char('\n') + key.toCaseFolded();
}

bool IsCaption(const QString& key) { return key.endsWith(QLatin1String(".Caption"), Qt::CaseInsensitive); }

// The order of the tests decides. A missing translation wins over everything, and an obsolete row
// is never Problem, even when Recheck gives it a duplicate accelerator.
TTextState StateOf(const TTextRow& row) {
  if (!row.HasTranslation) return TTextState::Missing;
  if (!row.HasReference) return TTextState::Obsolete;
  if (!row.Problems.isEmpty()) return TTextState::Problem;
  if (row.Translation == row.Reference) return TTextState::SameAsReference;
  return TTextState::Translated;
}

TTextRow RowOf(const TTextEntry* reference, const TTextEntry* translation) {
  TTextRow row;
  // A key in both files takes the reference's spelling of its section and key.
  const TTextEntry& named = reference ? *reference : *translation;
  row.Section = named.Section;
  row.Key = named.Key;
  if (reference) {
    row.Reference = reference->Value;
    row.HasReference = true;
  }
  if (translation) {
    row.Translation = translation->Value;
    row.HasTranslation = true;
    row.Line = translation->Line;
  }
  return row;
}

}  // namespace

QString TextStateName(TTextState state) {
  switch (state) {
    case TTextState::Translated: return QStringLiteral("Translated");
    case TTextState::SameAsReference: return QStringLiteral("Same as reference");
    case TTextState::Missing: return QStringLiteral("Missing");
    case TTextState::Obsolete: return QStringLiteral("Obsolete");
    case TTextState::Problem: return QStringLiteral("Problem");
  }
  return QString();
}

TTranslationTable::TTranslationTable(const TLanguageTexts& translation, const TLanguageTexts& reference) {
  QHash<QString, const TTextEntry*> translated;
  // If the translation holds a key twice, the later entry replaces the earlier one here.
  for (const TTextEntry& entry : translation.Entries()) translated.insert(Folded(entry.Section, entry.Key), &entry);
  QSet<QString> referenceKeys;
  for (const TTextEntry& entry : reference.Entries()) referenceKeys.insert(Folded(entry.Section, entry.Key));
  // The keys only the translation has, by section, in the order their
  // sections first appear in it.
  QHash<QString, std::vector<const TTextEntry*>> obsolete;
  // Keyed by the line of a section's first obsolete key, so iterating the map visits sections in
  // file order.
  QMap<int, QString> sectionOrder;  // first line -> folded section
  for (const TTextEntry& entry : translation.Entries()) {
    if (referenceKeys.contains(Folded(entry.Section, entry.Key))) continue;
    const QString section = entry.Section.toCaseFolded();
    if (!obsolete.contains(section)) sectionOrder.insert(entry.Line, section);
    obsolete[section].push_back(&entry);
  }
  const auto addObsolete = [this, &obsolete](const QString& section) {
    const auto found = obsolete.constFind(section);
    if (found == obsolete.cend()) return;
    for (const TTextEntry* entry : *found) AddRow(RowOf(nullptr, entry));
    // Removing the section means the final loop over sectionOrder adds only the sections whose
    // obsolete keys were not placed yet.
    obsolete.remove(section);
  };
  const std::vector<TTextEntry>& keys = reference.Entries();
  for (size_t i = 0; i < keys.size(); ++i) {
    AddRow(RowOf(&keys[i], translated.value(Folded(keys[i].Section, keys[i].Key))));
    const QString section = keys[i].Section.toCaseFolded();
    // After the last reference key of a section, that section's obsolete keys follow. With
    // reference sections A, A, B, the obsolete keys of A come right after the second A.
    if (i + 1 == keys.size() || keys[i + 1].Section.toCaseFolded() != section) addObsolete(section);
  }
  for (const QString& section : std::as_const(sectionOrder)) addObsolete(section);
  // Own problems come first because Recheck starts each row from them.
  for (const TTextRow& row : m_rows) m_ownProblems.push_back(OwnProblems(row));
  for (const QString& section : m_sections.keys()) Recheck(section);
  // Counting comes last because the Problems count reads the states that Recheck set.
  for (const TTextRow& row : m_rows) Count(row, 1);
}

void TTranslationTable::AddRow(TTextRow row) {
  // The new row's index is the row count before the push.
  const int index = RowCount();
  m_index.insert(Folded(row.Section, row.Key), index);
  m_sections[row.Section.toCaseFolded()].push_back(index);
  m_rows.push_back(std::move(row));
}

int TTranslationTable::Find(const QString& section, const QString& key) const {
  return m_index.value(Folded(section, key), -1);
}

QStringList TTranslationTable::OwnProblems(const TTextRow& row) const {
  if (!row.HasReference || !row.HasTranslation) return {};
  return CheckTranslation(row.Reference, row.Translation);
}

std::vector<int> TTranslationTable::Recheck(const QString& foldedSection) {
  // operator[] adds an empty section when the name is unknown, and then nothing is checked.
  const std::vector<int>& rows = m_sections[foldedSection];
  // The captions of the section by their accelerator letter.
  QHash<QChar, std::vector<int>> letters;
  for (int index : rows) {
    const TTextRow& row = m_rows[static_cast<size_t>(index)];
    if (!row.HasTranslation || !IsCaption(row.Key)) continue;
    const QChar letter = AcceleratorOf(row.Translation);
    // Only translated captions take part. A caption whose text has no accelerator is left out.
    if (!letter.isNull()) letters[letter].push_back(index);
  }
  std::vector<int> changed;
  for (int index : rows) {
    TTextRow& row = m_rows[static_cast<size_t>(index)];
    QStringList problems = m_ownProblems[static_cast<size_t>(index)];
    if (row.HasTranslation && IsCaption(row.Key)) {
      const QChar letter = AcceleratorOf(row.Translation);
      QStringList others;
      if (!letter.isNull())
        for (int other : letters.value(letter))
          if (other != index) others << m_rows[static_cast<size_t>(other)].Key;
      if (!others.isEmpty())
        problems << QStringLiteral("accelerator &%1 is also used by %2").arg(letter).arg(others.join(QStringLiteral(", ")));
    }
    TTextRow before = row;
    row.Problems = problems;
    row.State = StateOf(row);
    // The rows returned are those whose problems or state differ from before, and the caller
    // refreshes those.
    if (row.Problems != before.Problems || row.State != before.State) changed.push_back(index);
  }
  return changed;
}

void TTranslationTable::Count(const TTextRow& row, int sign) {
  if (!row.HasReference) {
    m_counts.Obsolete += sign;
  } else {
    // Total counts only reference keys. Obsolete rows are counted apart and never in Total.
    m_counts.Total += sign;
    // Translated, Missing and Same go by the texts, not by State, so a row with problems also
    // counts as translated. Problems is counted separately.
    if (!row.HasTranslation)
      m_counts.Missing += sign;
    else if (row.Translation == row.Reference)
      m_counts.Same += sign;
    else
      m_counts.Translated += sign;
  }
  if (row.State == TTextState::Problem) m_counts.Problems += sign;
}

std::vector<int> TTranslationTable::SetTranslation(int index, const std::optional<QString>& text) {
  TTextRow& row = m_rows[static_cast<size_t>(index)];
  const QString section = row.Section.toCaseFolded();
  // Every row of the section may change with the accelerators; their old
  // counts go first.
  const std::vector<int>& sectionRows = m_sections[section];
  // The counts may only be subtracted while the rows still hold their old states, so this loop
  // must run before the edit.
  for (int other : sectionRows) Count(m_rows[static_cast<size_t>(other)], -1);
  row.Translation = text.value_or(QString());
  // nullopt clears the text and the flag, so the row becomes Missing.
  row.HasTranslation = text.has_value();
  m_ownProblems[static_cast<size_t>(index)] = OwnProblems(row);
  std::vector<int> changed = Recheck(section);
  for (int other : sectionRows) Count(m_rows[static_cast<size_t>(other)], 1);
  std::erase(changed, index);
  // The edited row always comes first, and only once, even when its state and problems are
  // unchanged.
  changed.insert(changed.begin(), index);
  return changed;
}

QString TTranslationTable::Summary() const {
  const TTextCounts& c = m_counts;
  // The product is taken in 64 bits so it cannot overflow, and the division truncates: 412 * 100 /
  // 455 gives 90. With no reference keys the percentage is 0.
  const int percent = c.Total > 0 ? static_cast<int>(int64_t{c.Translated} * 100 / c.Total) : 0;
  return QStringLiteral("%1 of %2 translated (%3 %), %4 missing, %5 same as reference, %6 obsolete, %7 %8")
      .arg(c.Translated)
      .arg(c.Total)
      .arg(percent)
      .arg(c.Missing)
      .arg(c.Same)
      .arg(c.Obsolete)
      .arg(c.Problems)
      .arg(c.Problems == 1 ? QStringLiteral("problem") : QStringLiteral("problems"));
}
