// Reading a language/GUI file whole, safely: whatever lies under the name
// (a folder, a pipe, a link that leads back to itself, a file without read
// permission, a huge or binary file, an empty one) gives either the file's
// bytes or a message that says what is wrong, at once and without blocking.
// The size of a file is limited to kMaxLanguageFileSize: a language/GUI file
// holds some hundred kilobytes of texts, and a file many times that size is
// refused before it is read.
#pragma once

#include "toolkit/SysUtils.h"

#include <QByteArray>
#include <QString>

// A language/GUI file that cannot be used; the message says why.
VORNIK_EXCEPTION(ELanguageFileError, Exception);

inline constexpr qint64 kMaxLanguageFileSize = 16 * 1024 * 1024;

// What reading a language/GUI file gave: its bytes, or the reason why not.
struct TLanguageFileRead {
  QByteArray Bytes;
  // Empty when the bytes are the file's; otherwise a sentence for the user
  // that names the file.
  QString Error;
  bool Ok() const { return Error.isEmpty(); }
};

// Reads the whole file. A file that holds a zero byte (other than a file
// that starts with a UTF-16 byte-order mark) is binary, not a language/GUI
// file, and so is refused; so is an empty file, which holds no texts.
TLanguageFileRead ReadLanguageFile(const QString& fileName);
