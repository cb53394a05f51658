/*
 * Records a file's name, whether it exists, its size and the SHA-256 hash of its bytes, and later
 * compares the file on disk with them. RememberFromDisk and ChangedOnDisk both read through
 * ReadLanguageFile, and a failed read counts as a missing file.
 */
#include "lang/FileFingerprint.h"

#include "lang/LanguageFileReader.h"

#include <QCryptographicHash>

QByteArray TFileFingerprint::Hash(QByteArrayView bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

void TFileFingerprint::Remember(const QString& fileName, QByteArrayView bytes) {
  m_fileName = fileName;
  m_exists = true;
  m_size = bytes.size();
  m_hash = Hash(bytes);
}

void TFileFingerprint::RememberFromDisk(const QString& fileName) {
  const TLanguageFileRead read = ReadLanguageFile(fileName);
  if (read.Ok()) {
    Remember(fileName, read.Bytes);
    return;
  }
  m_fileName = fileName;
  m_exists = false;
  m_size = 0;
  m_hash.clear();
}

void TFileFingerprint::Forget() {
  m_fileName.clear();
  m_exists = false;
  m_size = 0;
  m_hash.clear();
}

bool TFileFingerprint::ChangedOnDisk(const QString& fileName) const {
  if (m_fileName.isEmpty() || fileName != m_fileName) return false;
  const TLanguageFileRead read = ReadLanguageFile(fileName);
  // An unreadable file counts as changed only when it was remembered as existing; two failed reads
  // compare equal.
  if (!read.Ok()) return m_exists;
  if (!m_exists) return true;
  // The size settles most changes without hashing.
  return read.Bytes.size() != m_size || Hash(read.Bytes) != m_hash;
}
