// A translation beside its reference, key by key: one row per key of either
// file, with the state a translator works by and the problems the checks of
// TextChecks.h find. Rows follow the reference's order; a key only the
// translation has follows the reference's keys of its section, and a
// section only the translation has comes last.
//
// An edit changes one row; the table then checks that row again, finds the
// duplicate accelerators of its section anew and keeps the counts current,
// so the summary follows every keystroke of a translator at once.
#pragma once

#include "lang/LanguageTexts.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

enum class TTextState { Translated, SameAsReference, Missing, Obsolete, Problem };

// "Translated", "Same as reference", "Missing", "Obsolete", "Problem".
QString TextStateName(TTextState state);

struct TTextRow {
  QString Section;
  QString Key;
  QString Reference;
  QString Translation;
  bool HasReference = false;
  bool HasTranslation = false;
  int Line = 0;  // of the translation, 1-based; 0 for a key the file lacks
  TTextState State = TTextState::Missing;
  QStringList Problems;
};

struct TTextCounts {
  int Total = 0;  // keys of the reference
  int Translated = 0;
  int Missing = 0;
  int Same = 0;
  int Obsolete = 0;
  int Problems = 0;
};

class TTranslationTable {
 public:
  TTranslationTable(const TLanguageTexts& translation, const TLanguageTexts& reference);

  int RowCount() const { return static_cast<int>(m_rows.size()); }
  const TTextRow& Row(int row) const { return m_rows[static_cast<size_t>(row)]; }
  // The row of a key (letter case ignored), or -1.
  int Find(const QString& section, const QString& key) const;

  // Gives a row its translation (a missing key gains one), or takes it away
  // (nothing: the key is missing again), and returns the rows whose state
  // or problems changed with it, the row itself first.
  std::vector<int> SetTranslation(int row, const std::optional<QString>& text);

  const TTextCounts& Counts() const { return m_counts; }
  // "412 of 455 translated (90 %), 12 missing, 31 same as reference,
  // 3 obsolete, 2 problems".
  QString Summary() const;

 private:
  void AddRow(TTextRow row);
  // The problems of the row alone, without the accelerators of its section.
  QStringList OwnProblems(const TTextRow& row) const;
  // Sets the problems and the state of each row of a section and returns
  // the rows that changed.
  std::vector<int> Recheck(const QString& foldedSection);
  void Count(const TTextRow& row, int sign);

  std::vector<TTextRow> m_rows;
  std::vector<QStringList> m_ownProblems;
  QHash<QString, int> m_index;                   // folded section + key -> row
  QHash<QString, std::vector<int>> m_sections;   // folded section -> its rows
  TTextCounts m_counts;
};
