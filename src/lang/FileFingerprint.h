// What a language/GUI file held when the program last read or wrote it: its
// name, size and a hash of its bytes. Save asks it whether someone else has
// changed the file since: another editor, a version-control update. The
// question is answered by content: a file whose bytes are the same is
// unchanged although its time stamp moved, and one whose bytes differ is
// changed although its size and time stamp may look the same.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class TFileFingerprint {
 public:
  // Remembers that `fileName` holds `bytes` now (they were just read from it
  // or written into it).
  void Remember(const QString& fileName, QByteArrayView bytes);
  // Remembers what the file holds on disk now; a file that cannot be read is
  // remembered as gone.
  void RememberFromDisk(const QString& fileName);
  // Forgets the file: nothing is then known about any file.
  void Forget();

  // True when the file is the one remembered and it no longer holds the
  // remembered bytes: changed, replaced, removed or made unreadable. False for
  // any other file and when nothing is remembered.
  bool ChangedOnDisk(const QString& fileName) const;

 private:
  static QByteArray Hash(QByteArrayView bytes);

  QString m_fileName;
  bool m_exists = false;
  qint64 m_size = 0;
  QByteArray m_hash;
};
