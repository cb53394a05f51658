/*
 * Checks that TFileFingerprint decides whether a file changed by its bytes, not by its
 * modification time. Remember records given bytes for a path, and RememberFromDisk records what
 * the path holds now, including that it is missing. ChangedOnDisk compares the path on disk
 * against that record, and Forget clears the record. Each case restores the file, remembers it,
 * applies one change, expects the stated answer, and then checks that remembering again from disk
 * settles it.
 */
#include "lang/FileFingerprint.h"

#include "support/TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// Each test starts with English.lng in the temporary folder holding exactly the bytes in original.
class FileFingerprint : public TempDirTest {
 protected:
  void SetUp() override {
    file = Path("English.lng");
    WriteFileBytes(file, original);
  }
  QString file;
  const QByteArray original = "[FileInformation]\r\nName=English\r\nVersion=1.0\r\n";
};

// One kind of change applied to the file, with whether ChangedOnDisk must then report it.
struct ChangeCase {
  const char* what;
  std::function<void(const QString& file)> change;
  bool changed;
};

TEST_F(FileFingerprint, ContentDecidesNotTheTimeStamp) {
  const std::vector<ChangeCase> cases = {
      {"nothing done", [](const QString&) {}, false},
      {"only the time stamp moved",
       [](const QString& f) {
         QFile handle(f);
         ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
         ASSERT_TRUE(handle.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime));
       },
       false},
      {"the same bytes written again", [this](const QString& f) { WriteFileBytes(f, original); }, false},
      {"other bytes of the same size, the time stamp put back",
       [this](const QString& f) {
         // The old time is read before the rewrite so it can be put back. Replacing 1.0 by 2.0
         // keeps the size, so only the content can show the change.
         const QDateTime time = QFileInfo(f).lastModified();
         QByteArray other = original;
         other.replace("1.0", "2.0");
         WriteFileBytes(f, other);
         QFile handle(f);
         ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
         ASSERT_TRUE(handle.setFileTime(time, QFileDevice::FileModificationTime));
       },
       true},
      {"a line added", [this](const QString& f) { WriteFileBytes(f, original + "Authors=A\r\n"); }, true},
      {"removed", [](const QString& f) { ASSERT_TRUE(QFile::remove(f)); }, true},
      {"made unreadable", [](const QString& f) { ASSERT_TRUE(QFile::setPermissions(f, QFileDevice::WriteOwner)); },
       true},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Read and write are given back first because the unreadable case leaves only WriteOwner. The
    // result is ignored because after the removal case there is no file to change.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    WriteFileBytes(file, original);
    TFileFingerprint fingerprint;
    fingerprint.Remember(file, original);
    c.change(file);
    EXPECT_EQ(fingerprint.ChangedOnDisk(file), c.changed);
    // Remembering the file as it is now settles the question.
    fingerprint.RememberFromDisk(file);
    EXPECT_FALSE(fingerprint.ChangedOnDisk(file));
  }
}

// A fingerprint answers only for the path it remembered: with nothing remembered, for another
// path, or after Forget, ChangedOnDisk reports no change.
TEST_F(FileFingerprint, OnlyTheRememberedFileIsAnswered) {
  TFileFingerprint fingerprint;
  EXPECT_FALSE(fingerprint.ChangedOnDisk(file));
  fingerprint.Remember(file, "other bytes");
  EXPECT_TRUE(fingerprint.ChangedOnDisk(file));
  EXPECT_FALSE(fingerprint.ChangedOnDisk(Path("Deutsch.lng")));
  fingerprint.Forget();
  EXPECT_FALSE(fingerprint.ChangedOnDisk(file));
}

// A file remembered as missing counts as unchanged while it stays missing, and as changed once it
// appears.
TEST_F(FileFingerprint, AFileThatCameBackAfterItWasGoneIsAChange) {
  ASSERT_TRUE(QFile::remove(file));
  TFileFingerprint fingerprint;
  fingerprint.RememberFromDisk(file);
  EXPECT_FALSE(fingerprint.ChangedOnDisk(file));
  WriteFileBytes(file, original);
  EXPECT_TRUE(fingerprint.ChangedOnDisk(file));
}

}  // namespace
