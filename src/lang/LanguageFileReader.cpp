/*
 * Reads a whole language/GUI file into memory, or returns empty bytes with a message that says why
 * the file was refused. The checks run in order: open, fstat, file type, read permission bits and
 * the size limit. A read loop bounded by kMaxLanguageFileSize comes next, then the tests for an
 * empty file and for binary data. Descriptor closes the open file on every return.
 */
#include "lang/LanguageFileReader.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TLanguageFileRead Refused(const char* format, const QString& fileName) {
  return {QByteArray(), Format(format, {fileName})};
}

// ENOENT, ENOTDIR, ELOOP, EACCES and EPERM get their own wording; any other error is shown in the
// system's words from strerror.
TLanguageFileRead OpenFailure(const QString& fileName, int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return Refused("%s cannot be opened: there is no such file.", fileName);
    case ELOOP: return Refused("%s cannot be opened: it is a symbolic link that leads back to itself.", fileName);
    case EACCES:
    case EPERM: return Refused("%s cannot be read: permission denied.", fileName);
    default:
      return {QByteArray(), Format("%s cannot be opened: %s.", {fileName, QString::fromLocal8Bit(std::strerror(error))})};
  }
}

// Example: 1572864 bytes gives "1.5".
QString Megabytes(qint64 bytes) { return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1); }

// UTF-16 text holds zero bytes of its own, so the binary test lets through a file that starts with
// either UTF-16 byte-order mark.
bool StartsWithUtf16Mark(const QByteArray& bytes) {
  return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  int Get() const { return m_fd; }

 private:
  int m_fd;
};

}  // namespace

TLanguageFileRead ReadLanguageFile(const QString& fileName) {
  // Not blocking: a pipe without a writer would otherwise hold the program
  // at the open.
  const Descriptor file(::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.Get() < 0) return OpenFailure(fileName, errno);
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return OpenFailure(fileName, errno);
  // A folder and a pipe get their own messages before the general refusal of anything that is not
  // a regular file.
  if (S_ISDIR(info.st_mode)) return Refused("%s is a folder, not a language/GUI file.", fileName);
  if (S_ISFIFO(info.st_mode)) return Refused("%s is a pipe, not a language/GUI file.", fileName);
  if (!S_ISREG(info.st_mode)) return Refused("%s is not an ordinary file, so it is no language/GUI file.", fileName);
  // A file that carries no read permission at all is unreadable, also for a
  // user whom the system would let read it anyway.
  if ((info.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) == 0)
    return Refused("%s cannot be read: permission denied.", fileName);
  const auto tooLarge = [&fileName](qint64 size) {
    return TLanguageFileRead{QByteArray(),
                             Format("%s is too large for a language/GUI file (%s MB; at most %s MB).",
                                    {fileName, Megabytes(size), Megabytes(kMaxLanguageFileSize)})};
  };
  if (info.st_size > kMaxLanguageFileSize) return tooLarge(info.st_size);

  // The file may grow while it is read; what lies past the limit is never read.
  QByteArray bytes(static_cast<qsizetype>(info.st_size) + 1, Qt::Uninitialized);
  qsizetype size = 0;
  for (;;) {
    // The buffer starts one byte larger than the reported size, so filling it means the file grew.
    // It then doubles plus 4096, up to the limit plus one byte. A full buffer larger than the
    // limit has read past it, and the file is refused as too large.
    if (size == bytes.size()) {
      if (size > kMaxLanguageFileSize) return tooLarge(size);
      bytes.resize(std::min<qsizetype>(size * 2 + 4096, kMaxLanguageFileSize + 1));
    }
    const ssize_t got = ::read(file.Get(), bytes.data() + size, static_cast<size_t>(bytes.size() - size));
    // An interrupted read is retried rather than reported.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return OpenFailure(fileName, errno);
    if (got == 0) break;
    size += got;
  }
  bytes.truncate(size);
  if (bytes.isEmpty()) return Refused("%s is empty: it holds no language/GUI texts.", fileName);
  if (bytes.contains('\0') && !StartsWithUtf16Mark(bytes))
    return Refused("%s is not a language/GUI file: it holds binary data.", fileName);
  return {bytes, QString()};
}
