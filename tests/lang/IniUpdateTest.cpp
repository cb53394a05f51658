// Writes inside an update: the same bytes as key by key, one replacement at
// the end, and a file left as it was by any failure.
#include "lang/IniFile.h"

#include "SaveKeys.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Entries also lists system entries, so special files left behind by a save would show up.
class IniUpdateTest : public TempDirTest {
 protected:
  QStringList Entries() const {
    return QDir(DirPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  }
  // A full layout Save in one update.
  static void SaveInOneUpdate(const QString& path, int variant) {
    TIniFile ini(path);
    ini.BeginUpdate();
    WriteLayoutSave(ini, SampleFrameControls(), variant);
    ini.EndUpdate();
  }
};

// ---- The same bytes as key by key -------------------------------------------

struct FileCase {
  const char* name;
  QByteArray bytes;
  // False stands for a file that does not exist before the writes; bytes is then unused.
  bool exists = true;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// Reads a language file from the source tree, so the equivalence cases cover real files.
QByteArray SampleBytes(const char* name) {
  return ReadFileBytes(QStringLiteral(VORNIK_SOURCE_DIR "/sample/Languages/") + QLatin1String(name));
}

// Key by key is a replacement of the file per key; a folder in memory, where
// the system has one, keeps those hundreds of syncs quick.
class IniUpdateEquivalence : public ::testing::TestWithParam<FileCase> {
 protected:
  // Paths live in this fixture's own temporary folder, not in TempDirTest's.
  QString Path(const QString& name) const { return m_dir.filePath(name); }

 private:
  // QTemporaryDir fills the XXXXXX with a unique suffix and removes the folder when the fixture
  // ends. /dev/shm is used only when it exists.
  QTemporaryDir m_dir{QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/vornik-test-XXXXXX")
                                                                 : QDir::tempPath() + "/vornik-test-XXXXXX"};
};

// Two copies of the same start are saved key by key, where each write replaces the file, and in
// one update; they must end byte for byte equal. A second Save with variant 2 checks updating over
// keys that already exist.
TEST_P(IniUpdateEquivalence, OneUpdateGivesTheBytesOfTheWritesOneByOne) {
  const FileCase& c = GetParam();
  const QString oneByOne = Path("OneByOne.lng");
  const QString together = Path("Together.lng");
  if (c.exists) {
    WriteFileBytes(oneByOne, c.bytes);
    WriteFileBytes(together, c.bytes);
  }
  const std::vector<TFrameControl> controls = SampleFrameControls();
  {
    TIniFile ini(oneByOne);
    WriteLayoutSave(ini, controls, 1);
  }
  {
    TIniFile ini(together);
    ini.BeginUpdate();
    WriteLayoutSave(ini, controls, 1);
    // Nothing reaches the file before the update ends.
    EXPECT_EQ(QFileInfo::exists(together), c.exists);
    if (c.exists) {
      EXPECT_EQ(ReadFileBytes(together), c.bytes);
    }
    ini.EndUpdate();
  }
  const QByteArray expected = ReadFileBytes(oneByOne);
  EXPECT_EQ(ReadFileBytes(together), expected);
  // A second Save of other values over the first one, too.
  {
    TIniFile ini(oneByOne);
    WriteLayoutSave(ini, controls, 2);
  }
  {
    TIniFile ini(together);
    ini.BeginUpdate();
    WriteLayoutSave(ini, controls, 2);
    ini.EndUpdate();
  }
  EXPECT_EQ(ReadFileBytes(together), ReadFileBytes(oneByOne));
  // Ensures variant 2 really writes other values, or the second comparison would prove nothing.
  EXPECT_NE(ReadFileBytes(together), expected);
}

// The cases cover duplicate keys and sections in other letter case, missing line ends, bare CR or
// LF, a byte order mark, code-page bytes, lines that are no keys, and an empty and a missing file.
// These are the places where batching could drift from single writes.
const FileCase kFileCases[] = {
    {"SampleDeutsch", SampleBytes("Deutsch.lng")},
    {"SampleEnglish", SampleBytes("English.lng")},
    {"SampleEspanol", SampleBytes("Espanol.lng")},
    {"SampleFrancais", SampleBytes("Francais.lng")},
    {"SampleItaliano", SampleBytes("Italiano.lng")},
    {"DuplicateKeysAndSections",
     "[FileInformation]\r\nVersion=1\r\nversion=2\r\n\r\n[TMovieFrame]\r\nLYear.Left=1\r\nlyear.LEFT=2\r\n"
     "[tmovieframe]\r\nLYear.Top=5\r\n"},
    {"MissingSections", "[MainForm]\r\nCaption=x\r\n"},
    {"NoFinalLineEnd", "[FileInformation]\r\nName=x\r\n\r\n[TMovieFrame]\r\nLYear.Left=1"},
    {"HeaderWithoutLineEndAtTheEnd", "[FileInformation]\r\nName=x\r\n\r\n[TMovieFrame]"},
    {"NoLineEndAtAll", "; one line"},
    {"ByteOrderMark", "\xEF\xBB\xBF[FileInformation]\r\nName=Gr\xC3\xBC\xC3\x9F\r\n"},
    {"Windows1252", "[FileInformation]\r\nName=M\xFC" "ller\r\n\r\n[TMovieFrame]\r\nLYear.Caption=J\xE4hr:\r\n"},
    {"Windows1252BecomesUtf8WithAByteOrderMark",
     "\xEF\xBB\xBF[TMovieFrame]\r\nLYear.Left=1\r\n[FileInformation]\r\nVersion=\xE9\r\n"},
    {"LineFeedsOnly", "[FileInformation]\nName=x\n\n[TMovieFrame]\nLYear.Left=3\n"},
    {"CarriageReturnsOnly", "[FileInformation]\rName=x\r"},
    {"LoneCarriageReturnAtTheEndOfALineFeedFile", "[FileInformation]\nName=x\r\n[MainForm]\rCaption=y\r"},
    {"BlankLastLineWithoutLineEnd", "[FileInformation]\r\nName=x\r\n \t"},
    {"CommentsBlanksAndLinesWithoutKeys",
     "[TMovieFrame]\r\n;LYear.Left=9\r\nnot a key\r\n LYear.Top = 4 \r\n=\r\n\r\n; end\r\n\r\n"},
    {"SpaceBeforeBracket", " [TMovieFrame]\r\nLYear.Left=1\r\n"},
    {"Empty", ""},
    {"Missing", "", false},
};

// The name function makes each file case's name the test name.
INSTANTIATE_TEST_SUITE_P(Files, IniUpdateEquivalence, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- One replacement at the end ---------------------------------------------

TEST_F(IniUpdateTest, UpdatesNestAndOnlyTheOutermostEndWrites) {
  // BeginUpdate and EndUpdate nest: the inner EndUpdate leaves both writes in memory, and only the
  // outer one writes them.
  const QString path = Path("Deutsch.lng");
  WriteFileBytes(path, "[A]\r\nk=1\r\n");
  TIniFile ini(path);
  ini.BeginUpdate();
  ini.WriteString("A", "k", "2");
  ini.BeginUpdate();
  ini.WriteString("A", "n", "3");
  ini.EndUpdate();
  EXPECT_EQ(ReadFileBytes(path), "[A]\r\nk=1\r\n");
  ini.EndUpdate();
  EXPECT_EQ(ReadFileBytes(path), "[A]\r\nk=2\r\nn=3\r\n");
  // The next update reads the file again.
  WriteFileBytes(path, "[B]\r\n");
  ini.BeginUpdate();
  ini.WriteString("A", "k", "4");
  ini.EndUpdate();
  // The new update starts from the file as rewritten in between, so only [B] and the new section
  // remain; the earlier k=2 and n=3 are gone.
  EXPECT_EQ(ReadFileBytes(path), "[B]\r\n\r\n[A]\r\nk=4\r\n");
}

TEST_F(IniUpdateTest, AnUpdateThatChangesNothingLeavesTheFileAlone) {
  const QString path = Path("Deutsch.lng");
  WriteFileBytes(path, "[A]\r\nk=1\r\n");
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
  TIniFile ini(path);
  ini.BeginUpdate();
  ini.WriteString("A", "k", "2");
  ini.WriteString("A", "k", "1");
  ini.EndUpdate();
  struct stat after {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
  // The same inode shows the file was not replaced: writing 2 and then 1 back ends at the original
  // bytes, and EndUpdate writes nothing.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(ReadFileBytes(path), "[A]\r\nk=1\r\n");
}

// ---- Failures leave the file as it was --------------------------------------

// Takes the write permissions of a folder away and gives them back.
class ReadOnlyFolder {
 public:
  // Saves the folder's permissions for the destructor, then clears every write bit. This stops new
  // entries in the folder, but writes into files already in it still go by the files' own
  // permissions.
  explicit ReadOnlyFolder(const QString& path) : m_path(path), m_saved(QFile::permissions(path)) {
    QFile::setPermissions(path, m_saved & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                            QFileDevice::WriteGroup | QFileDevice::WriteOther));
  }
  ~ReadOnlyFolder() { QFile::setPermissions(m_path, m_saved); }

 private:
  QString m_path;
  QFileDevice::Permissions m_saved;
};

// Expects EIniFileError with the plain message that carries no reason. ADD_FAILURE records the
// failure and lets the caller go on to check the file.
void ExpectUnableToWrite(const std::function<void()>& action, const QString& path) {
  try {
    action();
    ADD_FAILURE() << "the write went through";
  } catch (const EIniFileError& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + path);
  }
}

// Inside an update the read-only file is refused during the writes rather than left for EndUpdate,
// and the EndUpdate that follows writes nothing.
TEST_F(IniUpdateTest, ReadOnlyFileIsRefusedAtTheFirstWrite) {
  const QString path = Path("Deutsch.lng");
  const QByteArray before = SampleBytes("Deutsch.lng");
  WriteFileBytes(path, before);
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  TIniFile ini(path);
  ini.BeginUpdate();
  ExpectUnableToWrite([&] { WriteLayoutSave(ini, SampleFrameControls(), 1); }, path);
  ini.EndUpdate();
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_EQ(Entries(), QStringList{"Deutsch.lng"});
}

// The Save fails, and afterward the temporary folder is empty, so neither the missing folder nor a
// file was created.
TEST_F(IniUpdateTest, MissingFolderFailsAtTheEndWithNothingCreated) {
  const QString path = Path("Missing/Deutsch.lng");
  ExpectUnableToWrite([&] { SaveInOneUpdate(path, 1); }, path);
  EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(IniUpdateTest, FullDiskLeavesTheOldBytesAndNoTemporaryFile) {
  const QString path = Path("Deutsch.lng");
  const QByteArray before = SampleBytes("Deutsch.lng");
  WriteFileBytes(path, before);
  {
    // The limit is the old file's size, so a replacement larger than the old file cannot be
    // written; the old bytes must stay and no .saving file may remain.
    FileSizeLimit limit(static_cast<rlim_t>(before.size()));
    ASSERT_TRUE(limit.Ok());
    ExpectUnableToWrite([&] { SaveInOneUpdate(path, 1); }, path);
  }
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_EQ(Entries(), QStringList{"Deutsch.lng"});
}

TEST_F(IniUpdateTest, RefusedWriteInsideAnUpdateThatNeverEndsLeavesTheFile) {
  // The main window's Save raises out of the update; the writes before the
  // refused one are dropped with the TIniFile.
  const QString path = Path("Deutsch.lng");
  const QByteArray before = "[FileInformation]\r\nName=M\xFCller\r\n";
  WriteFileBytes(path, before);
  {
    TIniFile ini(path);
    ini.BeginUpdate();
    ini.WriteString("FileInformation", "Version", "2");
    // The refused value cannot be stored in the file's code page. The write after it is still
    // accepted, but with no EndUpdate none of them reaches the file.
    EXPECT_THROW(ini.WriteString("TMovieFrame", "LYear.Caption", QString::fromUtf8("\xD0\x96")), EIniFileError);
    ini.WriteString("TMovieFrame", "LYear.Left", "8");
  }
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_EQ(Entries(), QStringList{"Deutsch.lng"});
}

// ---- How the file is replaced -----------------------------------------------

TEST_F(IniUpdateTest, TemporaryFileOfASaveCutShortIsTakenOverAndRemoved) {
  const QString path = Path("Deutsch.lng");
  WriteFileBytes(path, "[A]\r\nk=1\r\n");
  // A leftover path.saving from an interrupted save is overwritten by the next save and is gone
  // afterward, its half-written bytes playing no part.
  WriteFileBytes(path + ".saving", "[A]\r\nk=half written");
  TIniFile(path).WriteString("A", "k", "2");
  EXPECT_EQ(ReadFileBytes(path), "[A]\r\nk=2\r\n");
  EXPECT_EQ(Entries(), QStringList{"Deutsch.lng"});
}

TEST_F(IniUpdateTest, FileInAFolderThatTakesNoNewFilesIsRewrittenInPlace) {
  const QString path = Path("Languages/Deutsch.lng");
  WriteFileBytes(path, "[A]\r\nk=1\r\n");
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
  {
    // With the folder read-only, no new file can be made beside the target, so it is rewritten in
    // place. The inode stays, the shorter content leaves no stale tail, and no other entry
    // appears.
    const ReadOnlyFolder folder(Path("Languages"));
    TIniFile ini(path);
    ini.BeginUpdate();
    ini.WriteString("A", "k", "2");
    ini.WriteString("B", "n", "3");
    ini.EndUpdate();
    TIniFile(path).WriteString("A", "k", "");  // shorter than before
  }
  EXPECT_EQ(ReadFileBytes(path), "[A]\r\nk=\r\n\r\n[B]\r\nn=3\r\n");
  struct stat after {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(QDir(Path("Languages")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"Deutsch.lng"});
}

TEST_F(IniUpdateTest, NewFileInAFolderThatTakesNoNewFilesIsRefused) {
  const QString path = Path("Languages/Deutsch.lng");
  QDir(DirPath()).mkdir("Languages");
  const ReadOnlyFolder folder(Path("Languages"));
  // With no existing file to rewrite in place, a read-only folder leaves no way to write, so the
  // write fails and the folder stays empty.
  ExpectUnableToWrite([&] { TIniFile(path).WriteString("A", "k", "v"); }, path);
  EXPECT_TRUE(QDir(Path("Languages")).isEmpty());
}

TEST_F(IniUpdateTest, InPlaceRewriteThatCannotGrowTheFileLeavesIt) {
  const QString path = Path("Languages/Deutsch.lng");
  const QByteArray before = SampleBytes("Deutsch.lng");
  WriteFileBytes(path, before);
  {
    const ReadOnlyFolder folder(Path("Languages"));
    // In place the rewrite cannot grow past the limit either, and the file must keep its old
    // bytes, not a cut-off new version.
    FileSizeLimit limit(static_cast<rlim_t>(before.size()));
    ASSERT_TRUE(limit.Ok());
    ExpectUnableToWrite([&] { SaveInOneUpdate(path, 1); }, path);
  }
  EXPECT_EQ(ReadFileBytes(path), before);
}

TEST_F(IniUpdateTest, LinkedFileIsReplacedAndTheLinkStays) {
  const QString target = Path("Real.lng");
  const QString link = Path("Deutsch.lng");
  WriteFileBytes(target, "[A]\r\nk=1\r\n");
  ASSERT_TRUE(QFile::link(target, link));
  // Writing through a symbolic link changes the target's content and keeps the link a link, with
  // no temporary file left in the folder.
  TIniFile(link).WriteString("A", "k", "2");
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(ReadFileBytes(target), "[A]\r\nk=2\r\n");
  EXPECT_EQ(Entries(), QStringList({"Deutsch.lng", "Real.lng"}));
}

TEST_F(IniUpdateTest, OwnerAndPermissionsOfTheFileAreKept) {
  // chown to another owner needs root, so the test is skipped for other users.
  if (::geteuid() != 0) GTEST_SKIP() << "only a user who may give files away can keep another owner";
  const QString path = Path("Deutsch.lng");
  WriteFileBytes(path, "[A]\r\n");
  const QByteArray name = QFile::encodeName(path);
  ASSERT_EQ(::chown(name.constData(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(name.constData(), 0640), 0);
  SaveInOneUpdate(path, 1);
  struct stat after {};
  ASSERT_EQ(::stat(name.constData(), &after), 0);
  EXPECT_EQ(after.st_uid, 65534u);
  EXPECT_EQ(after.st_gid, 65534u);
  // The mask 07777 takes the permission bits with setuid, setgid and sticky, so a changed special
  // bit would show too.
  EXPECT_EQ(after.st_mode & 07777, 0640u);
}

// ---- Writes into a copy of another file -------------------------------------

TEST_F(IniUpdateTest, WritesFromASourceMakeTheFileACopyWithTheWritesInOneReplacement) {
  struct Case {
    const char* name;
    std::optional<QByteArray> target;  // the target's bytes before; none when missing
  };
  const Case cases[] = {{"new file", std::nullopt}, {"existing file", QByteArray("[Old]\r\nx=1\r\n")}};
  const QByteArray source = "[FileInformation]\r\nName=English\r\n\r\n[Other]\r\nKept=1\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString from = Path("English.lng");
    const QString to = Path("Polski.lng");
    QFile::remove(to);
    WriteFileBytes(from, source);
    if (c.target) WriteFileBytes(to, *c.target);
    // The second argument is a source: the file starts from its bytes instead of the target's own.
    // An existing target's [Old] section is therefore gone after EndUpdate, and the source stays
    // unchanged.
    TIniFile ini(to, from);
    ini.BeginUpdate();
    ini.WriteString("FileInformation", "Name", "Polski.lng");
    ini.WriteString("FileInformation", "Version", "1");
    // Nothing reaches the target before the end.
    EXPECT_EQ(QFile::exists(to), c.target.has_value());
    EXPECT_EQ(ReadFileBytes(to), c.target.value_or(QByteArray()));
    ini.EndUpdate();
    EXPECT_EQ(ReadFileBytes(to), "[FileInformation]\r\nName=Polski.lng\r\nVersion=1\r\n\r\n[Other]\r\nKept=1\r\n");
    EXPECT_EQ(ReadFileBytes(from), source);
    EXPECT_EQ(Entries(), QStringList({"English.lng", "Polski.lng"}));
  }
}

TEST_F(IniUpdateTest, ASourceThatIsTheFileItselfIsAnOrdinaryWrite) {
  const QString path = Path("Deutsch.lng");
  WriteFileBytes(path, "[A]\r\nk=1\r\n");
  // ./Deutsch.lng names the target itself, so the write acts on the file's own content as if no
  // source were given.
  TIniFile(path, Path("./Deutsch.lng")).WriteString("A", "k", "2");
  EXPECT_EQ(ReadFileBytes(path), "[A]\r\nk=2\r\n");
}

TEST_F(IniUpdateTest, ACopyThatCannotBeMadeLeavesTheTargetAsItWas) {
  struct Case {
    const char* name;
    bool sourceExists;
    bool targetWritable;
  };
  // A missing source is reported with its own reason, while a read-only target gives the plain
  // message. In both cases the target keeps its bytes and no .saving file is left.
  const Case cases[] = {{"missing source", false, true}, {"read-only target", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString from = Path("English.lng");
    const QString to = Path("Deutsch.lng");
    QFile::remove(from);
    QFile::remove(to);
    if (c.sourceExists) WriteFileBytes(from, "[A]\r\nk=1\r\n");
    WriteFileBytes(to, "[B]\r\nm=2\r\n");
    if (!c.targetWritable) {
      ASSERT_TRUE(QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }
    try {
      TIniFile(to, from).WriteString("A", "k", "3");
      ADD_FAILURE() << "the write went through";
    } catch (const EIniFileError& e) {
      // A source that cannot be read is named.
      const QString reason = c.sourceExists ? QString() : ": " + from + " cannot be read";
      EXPECT_EQ(e.Message(), "Unable to write to " + to + reason);
    }
    EXPECT_EQ(ReadFileBytes(to), "[B]\r\nm=2\r\n");
    EXPECT_FALSE(QFile::exists(to + ".saving"));
    // Write permission is given back so the next case can rewrite the target.
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
}

}  // namespace
