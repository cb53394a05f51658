// The texts of a language/GUI file, key by key: every key line of every
// section with its line number, in file order. The file information (edited
// in the main window) and the panel's layout keys (Left, Top, Width, Height,
// Visible, Anchors: numbers, not texts) are left out.
//
// A key is taken as the translator takes it (without blanks around it); the
// value is the exact text after the first "=", so a check can see its
// spaces. A key that a section holds twice counts once, with its first line:
// that is the line a key write updates.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

struct TTextEntry {
  QString Section;
  QString Key;
  QString Value;
  int Line = 0;  // 1-based
};

class TLanguageTexts {
 public:
  // The bytes of a whole file, decoded as every reader of these files does.
  static TLanguageTexts FromBytes(QByteArrayView bytes);
  // Decoded text.
  static TLanguageTexts FromText(const QString& text);
  // Nothing when the file cannot be read; read in the encoding chosen for
  // the file, else the one detected.
  static std::optional<TLanguageTexts> FromFile(const QString& fileName);

  const std::vector<TTextEntry>& Entries() const { return m_entries; }

  // Whether a key of a section is one of the layout keys left out.
  static bool IsLayoutKey(const QString& key);

 private:
  std::vector<TTextEntry> m_entries;
};
