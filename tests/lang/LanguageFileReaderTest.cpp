/*
 * Checks that ReadLanguageFile refuses every entry that is not an ordinary readable file, each
 * with a message of its own, and that it reads ordinary files whole. Each hostile case builds one
 * entry in the temporary folder and reads it. It then expects a failed read, no bytes, and the
 * case's message with %s replaced by the path. The ordinary cases rewrite one file in turn and
 * expect every byte back, then read the last of them through a symbolic link.
 */
#include "lang/LanguageFileReader.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class LanguageFileReader : public TempDirTest {};

struct HostileCase {
  const char* what;
  // Makes the entry at the path.
  std::function<void(const QString& path)> make;
  const char* message;  // %s is the path
};

TEST_F(LanguageFileReader, EveryHostileEntryGivesItsOwnMessageAndNoBytes) {
  const std::vector<HostileCase> cases = {
      {"a file larger than the limit",
       [](const QString& path) {
         WriteFileBytes(path, "[FileInformation]\r\n");
         // Growing the file with truncate reaches 50 MB without writing those bytes, so the size
         // check fails before any read; the message gives both sizes in MB.
         ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), 50 * 1024 * 1024), 0);
       },
       "%s is too large for a language/GUI file (50.0 MB; at most 16.0 MB)."},
      {"a file of zero bytes", [](const QString& path) { WriteFileBytes(path, ""); },
       "%s is empty: it holds no language/GUI texts."},
      {"binary garbage",
       [](const QString& path) { WriteFileBytes(path, QByteArray("\x7f" "ELF\x02\x01\x01\x00\x00\x00", 10)); },
       "%s is not a language/GUI file: it holds binary data."},
      {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); },
       "%s is a folder, not a language/GUI file."},
      {"a pipe", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0); },
       "%s is a pipe, not a language/GUI file."},
      {"a link that leads back to itself",
       [](const QString& path) {
         const QByteArray name = QFile::encodeName(path);
         // The link names itself as its own target, so following it loops and opening it fails.
         ASSERT_EQ(::symlink(name.constData(), name.constData()), 0);
       },
       "%s cannot be opened: it is a symbolic link that leads back to itself."},
      {"a file without read permission",
       [](const QString& path) {
         WriteFileBytes(path, "[FileInformation]\r\nName=x\r\n");
         // Only the owner's write bit stays, so the file exists and has content but cannot be
         // opened for reading.
         ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
       },
       "%s cannot be read: permission denied."},
      {"nothing at all", [](const QString&) {}, "%s cannot be opened: there is no such file."},
  };
  // Each case gets its own name, X0.lng, X1.lng and so on, so an entry left by one case never
  // stands in the way of the next.
  int n = 0;
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = Path(QStringLiteral("X%1.lng").arg(n++));
    c.make(path);
    const TLanguageFileRead read = ReadLanguageFile(path);
    EXPECT_FALSE(read.Ok());
    EXPECT_EQ(read.Error, QString::fromLatin1(c.message).replace(QStringLiteral("%s"), path));
    EXPECT_TRUE(read.Bytes.isEmpty());
  }
}

TEST_F(LanguageFileReader, OrdinaryFilesOddOnesIncludedAreReadWhole) {
  const std::vector<QByteArray> contents = {
      "[FileInformation]\r\nName=English\r\n\r\n",
      // One line of 10 MB, the limit's worth of bytes, a file in UTF-16.
      "[MainForm]\r\nCaption=" + QByteArray(10 * 1024 * 1024, 'x') + "\r\n",
      QByteArray(kMaxLanguageFileSize, 'a'),
      QByteArray("\xFF\xFE[\0A\0]\0", 8),
  };
  // Every pass overwrites Y.lng, so the link made below leads to the last of the contents.
  for (const QByteArray& bytes : contents) {
    WriteFileBytes(Path("Y.lng"), bytes);
    const TLanguageFileRead read = ReadLanguageFile(Path("Y.lng"));
    EXPECT_TRUE(read.Ok()) << read.Error.toStdString();
    EXPECT_EQ(read.Bytes, bytes);
  }
  // A link to a file reads the file.
  ASSERT_EQ(::symlink("Y.lng", QFile::encodeName(Path("Z.lng")).constData()), 0);
  // The link's target "Y.lng" is relative, so it resolves beside Z.lng in the same folder.
  EXPECT_EQ(ReadLanguageFile(Path("Z.lng")).Bytes, contents.back());
}

}  // namespace
