// The encoding a language/GUI file is read and written in: the one the user
// chose for the file, or else the one its bytes show (TextEncoding.h). The
// choices are kept by the file's absolute path in the program's own settings
// file, "vornik-gui-designer.ini" in the program folder beside the catalog's
// preferences (which the program never writes), so a file opens the same way
// the next time.
#pragma once

#include "lang/TextEncoding.h"

#include "toolkit/SysUtils.h"

#include <QHash>
#include <QString>

#include <optional>

struct TFileEncoding {
  TTextEncoding Encoding = TTextEncoding::teUtf8;
  bool Chosen = false;  // by the user, not detected

  bool operator==(const TFileEncoding&) const = default;
};

// "Windows-1251 (detected)", "Windows-1250 (chosen)".
QString FileEncodingText(const TFileEncoding& encoding);

VORNIK_EXCEPTION(EEncodingChoiceError, Exception);

class TEncodingChoices {
 public:
  // Choices kept in the settings file; with an empty name, in memory only
  // (the command line's --encoding).
  explicit TEncodingChoices(const QString& settingsFile);
  TEncodingChoices(const TEncodingChoices&) = delete;
  TEncodingChoices& operator=(const TEncodingChoices&) = delete;

  const QString& SettingsFile() const { return m_settingsFile; }
  // The encoding chosen for a file, if any.
  std::optional<TTextEncoding> Find(const QString& languageFile) const;
  // Chooses the encoding of a file; nothing lets it be detected again.
  // Raises EEncodingChoiceError when the settings file cannot be written;
  // the file's earlier choice then stays.
  void Set(const QString& languageFile, std::optional<TTextEncoding> encoding);

 private:
  QString m_settingsFile;
  QHash<QString, TTextEncoding> m_inMemory;
};

// The program's choices; without them every file's encoding is detected.
extern TEncodingChoices* EncodingChoices;

// Gives a copy of a file the program's choice for the original, or none,
// so the copy reads as the original did.
void CarryEncodingChoice(const QString& original, const QString& copy);

// ProgramFolder() + "vornik-gui-designer.ini".
QString ProgramSettingsFileName();

// The encoding of a file whose bytes these are: the choice for it, or the
// detected one.
TFileEncoding LanguageFileEncoding(const QString& fileName, QByteArrayView bytes);
