/*
 * Tests TIniFile writes against the exact bytes they leave on disk. A write replaces the first
 * matching key in the first matching section, comparing names whole and without letter case. If
 * there is no such key, it inserts the key after the section's last key; if there is no such
 * section, it appends a new one after a blank line. Line ends, a byte order mark and the file's
 * own text encoding are kept. Invalid names, line breaks in values and characters the encoding
 * cannot hold raise EIniFileError before anything is written, and failed writes leave the earlier
 * content, the permissions and no extra files behind.
 */
#include "lang/IniFile.h"

#include "lang/TextEncoding.h"

#include "ScopedEncodingChoices.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <ostream>

namespace {

// One write into a file that holds `before`: the file must then hold `after`.
struct WriteCase {
  const char* name;
  QByteArray before;
  // section, key and value are UTF-8 and are converted with QString::fromUtf8 before WriteString.
  const char* section;
  const char* key;
  const char* value;
  QByteArray after;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class IniWriteRule : public TempDirTest, public ::testing::WithParamInterface<WriteCase> {};

// Each case starts from a fresh file, so one WriteString on a new TIniFile sees only before.
TEST_P(IniWriteRule, ChangesOnlyWhatTheWriteNeeds) {
  const WriteCase& c = GetParam();
  const QString path = Path("Deutsch.lng");
  WriteFileBytes(path, c.before);
  TIniFile(path).WriteString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.value));
  EXPECT_EQ(ReadFileBytes(path), c.after);
}

// An added line takes the line end of the file's first line, so [A]\nx=1\r\n gains y=2\n. A
// missing final line end stays missing when a key is added or replaced, but a new section ends in
// CRLF. A header indented by a blank is no header, and a commented ;k=1 is no key, so k=2 goes
// right after [A].
const WriteCase kWriteCases[] = {
    {"KeyReplacedInPlace", "; top\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\ny=2\r\n", "A", "y", "9",
     "; top\r\n[A]\r\nx=1\r\ny=9\r\n\r\n[B]\r\ny=2\r\n"},
    {"KeyAddedAfterTheLastKeyBeforeBlankLines", "[A]\r\nx=1\r\n;note\r\n\r\n[B]\r\nz=3\r\n", "A", "k", "v",
     "[A]\r\nx=1\r\nk=v\r\n;note\r\n\r\n[B]\r\nz=3\r\n"},
    {"KeyAddedToTheLastSectionBeforeTrailingBlankLines", "[A]\r\nx=1\r\n\r\n\r\n", "A", "y", "2",
     "[A]\r\nx=1\r\ny=2\r\n\r\n\r\n"},
    {"KeyAddedAfterTheHeaderOfASectionWithoutKeys", "[A]\r\n;k=1\r\n\r\n[B]\r\n", "A", "k", "2",
     "[A]\r\nk=2\r\n;k=1\r\n\r\n[B]\r\n"},
    {"SectionAddedAtTheEnd", "[A]\r\nx=1\r\n", "C", "k", "v", "[A]\r\nx=1\r\n\r\n[C]\r\nk=v\r\n"},
    {"SectionAddedAfterExistingBlankLine", "[A]\r\nx=1\r\n\r\n", "C", "k", "v", "[A]\r\nx=1\r\n\r\n[C]\r\nk=v\r\n"},
    {"HeaderInOtherLetterCase", "[fileinformation]\r\nname=a\r\n", "FileInformation", "Name", "b",
     "[fileinformation]\r\nname=b\r\n"},
    {"FirstOfTwoEqualKeys", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "9", "[A]\r\nk=9\r\nK=2\r\n"},
    {"OnlyTheFirstOfTwoEqualSections", "[A]\r\nx=1\r\n[B]\r\n[a]\r\nk=1\r\n", "A", "k", "2",
     "[A]\r\nx=1\r\nk=2\r\n[B]\r\n[a]\r\nk=1\r\n"},
    {"BlanksAroundTheKeyAreDropped", "[A]\r\n Name = Deutsch \r\n", "A", "Name", "English", "[A]\r\nName=English\r\n"},
    {"KeysAndSectionsMatchWhole", "[AB]\r\nkey2=1\r\n[A]\r\nkey2=1\r\n", "A", "key", "v",
     "[AB]\r\nkey2=1\r\n[A]\r\nkey2=1\r\nkey=v\r\n"},
    {"ValueMayHoldEqualSigns", "[A]\r\nk=1\r\n", "A", "k", "a=b", "[A]\r\nk=a=b\r\n"},
    {"LineFeedsOnlyStayLineFeeds", "[A]\nx=1\n\n[B]\ny=2\n", "A", "z", "3", "[A]\nx=1\nz=3\n\n[B]\ny=2\n"},
    {"LineFeedsOnlyNewSection", "[A]\nx=1\n", "B", "k", "v", "[A]\nx=1\n\n[B]\nk=v\n"},
    {"CarriageReturnsOnly", "[A]\rx=1\r", "A", "y", "2", "[A]\rx=1\ry=2\r"},
    {"LinesKeepTheirOwnEndsNewLinesTakeTheFirst", "[A]\nx=1\r\n", "A", "y", "2", "[A]\nx=1\r\ny=2\n"},
    {"NoFinalLineEndAddKey", "[A]\r\nx=1", "A", "y", "2", "[A]\r\nx=1\r\ny=2"},
    {"NoFinalLineEndReplaceKey", "[A]\r\nx=1", "A", "x", "2", "[A]\r\nx=2"},
    {"NoFinalLineEndAddSection", "[A]\r\nx=1", "B", "k", "v", "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
    {"HeaderAloneAtTheEnd", "[A]", "A", "k", "v", "[A]\r\nk=v"},
    {"EmptyFile", "", "A", "k", "v", "[A]\r\nk=v\r\n"},
    {"ByteOrderMarkKept", "\xEF\xBB\xBF[A]\r\nk=1\r\n", "A", "k", "2", "\xEF\xBB\xBF[A]\r\nk=2\r\n"},
    {"SpaceBeforeBracketIsNoHeader", "[B]\r\n [A]\r\n", "A", "k", "v", "[B]\r\n [A]\r\n\r\n[A]\r\nk=v\r\n"},
};

// The name function makes each case's name the test name, so a failure points at its row in
// kWriteCases.
INSTANTIATE_TEST_SUITE_P(Cases, IniWriteRule, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

class IniFileTest : public TempDirTest {
 protected:
  // Hidden entries are listed too, so a temporary file left next to the target would show up.
  QStringList Entries() const { return QDir(DirPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
};

// A missing file is created with CRLF ends, and the second section is separated by a blank line.
// Integers keep their sign, and a second WriteBool on the same key replaces the first, false being
// stored as 0.
TEST_F(IniFileTest, MissingFileIsCreatedWithCrLf) {
  const QString path = Path("New.lng");
  TIniFile ini(path);
  ini.WriteString("FileInformation", "Version", "1.2");
  ini.WriteInteger("TMovieFrame", "LYear.Left", -8);
  ini.WriteBool("TMovieFrame", "LYear.Visible", true);
  ini.WriteBool("TMovieFrame", "LYear.Visible", false);
  EXPECT_EQ(ReadFileBytes(path),
            "[FileInformation]\r\nVersion=1.2\r\n\r\n[TMovieFrame]\r\nLYear.Left=-8\r\nLYear.Visible=0\r\n");
  EXPECT_EQ(Entries(), QStringList{"New.lng"});
}

// The first write happens while the file is writable. Once it is read-only, the next write throws
// the plain message; the file keeps x=2, gains no y, stays read-only and gets no leftover
// neighbour.
TEST_F(IniFileTest, ReadOnlyFileIsRefusedAndEarlierKeysStay) {
  const QString path = Path("Deutsch.lng");
  WriteFileBytes(path, "[A]\r\nx=1\r\n");
  TIniFile ini(path);
  ini.WriteString("A", "x", "2");
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  try {
    ini.WriteString("A", "y", "3");
    FAIL() << "the write went through";
  } catch (const EIniFileError& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + path);
  }
  EXPECT_EQ(ReadFileBytes(path), "[A]\r\nx=2\r\n");
  EXPECT_EQ(Entries(), QStringList{"Deutsch.lng"});
  EXPECT_FALSE(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
}

// A path in a missing folder and a path that is itself a folder both fail with the same plain
// message. Nothing is created at either place, and the folder stays empty.
TEST_F(IniFileTest, FilesThatCannotBeReplacedAreRefused) {
  QDir(DirPath()).mkdir("Folder.lng");
  for (const QString& path : {Path("Missing/Deutsch.lng"), Path("Folder.lng")}) {
    try {
      TIniFile(path).WriteString("A", "k", "v");
      FAIL() << path.toStdString();
    } catch (const EIniFileError& e) {
      EXPECT_EQ(e.Message(), "Unable to write to " + path);
    }
  }
  EXPECT_EQ(Entries(), QStringList{"Folder.lng"});
  EXPECT_TRUE(QDir(Path("Folder.lng")).isEmpty());
}

// The filler makes the file over 8000 bytes, more than the 4096 given to FileSizeLimit. The second
// write therefore cannot finish, and the bytes of the first write must survive with no temporary
// file left.
TEST_F(IniFileTest, FullDiskLeavesThePreviousContentAndNoTemporaryFile) {
  const QString path = Path("Deutsch.lng");
  const QByteArray filler = "[Other]\r\n" + QByteArray(8000, 'x') + "\r\n";
  WriteFileBytes(path, filler);
  TIniFile ini(path);
  ini.WriteString("A", "k", "1");
  const QByteArray written = ReadFileBytes(path);
  {
    FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.Ok());
    EXPECT_THROW(ini.WriteString("A", "k", "2"), EIniFileError);
  }
  EXPECT_EQ(ReadFileBytes(path), written);
  // The first write appended a section: a blank line, then [A] and its key after the filler.
  EXPECT_EQ(written, filler + "\r\n[A]\r\nk=1\r\n");
  EXPECT_EQ(Entries(), QStringList{"Deutsch.lng"});
}

TEST_F(IniFileTest, PermissionsOfTheFileSurviveTheReplacement) {
  const QString path = Path("Deutsch.lng");
  WriteFileBytes(path, "[A]\r\n");
  const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(path, permissions));
  TIniFile(path).WriteString("A", "k", "v");
  // The User bits describe the running user's access in Qt rather than stored mode bits, so they
  // are masked off and only owner, group and other are compared.
  EXPECT_EQ(QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
            permissions);
}

// One write that must be refused, with the reason expected after the path in the message.
struct BadWrite {
  const char* section;
  const char* key;
  const char* value;
  const char* reason;
};

// Prints the write as [section] key=value with CR and LF spelled out, so line breaks in names stay
// visible in test output.
void PrintTo(const BadWrite& c, std::ostream* os) {
  QByteArray text = QByteArray("[") + c.section + "] " + c.key + "=" + c.value;
  *os << text.replace('\r', "\\r").replace('\n', "\\n").constData();
}

class IniRefusal : public TempDirTest, public ::testing::WithParamInterface<BadWrite> {};

// Refusal comes before the file is touched: the message carries the reason, and the file keeps its
// bytes.
TEST_P(IniRefusal, InputThatWouldBreakTheFileIsRefusedBeforeWriting) {
  const QString path = Path("Deutsch.lng");
  const QByteArray before = "[A]\r\nk=1\r\n";
  WriteFileBytes(path, before);
  try {
    TIniFile(path).WriteString(QString::fromUtf8(GetParam().section), QString::fromUtf8(GetParam().key),
                               QString::fromUtf8(GetParam().value));
    FAIL() << "accepted";
  } catch (const EIniFileError& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + path + ": " + QString::fromUtf8(GetParam().reason));
  }
  EXPECT_EQ(ReadFileBytes(path), before);
}

// Keys may not be empty, begin with a blank, semicolon or bracket, or hold = or a line break.
// Sections may not be empty or hold ] or a line break. Values may hold = but no CR or LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniRefusal,
    ::testing::Values(BadWrite{"A", "k", "one\r\ntwo", "the value of k holds a line break"},
                      BadWrite{"A", "k", "one\rtwo", "the value of k holds a line break"},
                      BadWrite{"A", "k=x", "v", "k=x is not a valid key name"},
                      BadWrite{"A", ";k", "v", ";k is not a valid key name"},
                      BadWrite{"A", "[k", "v", "[k is not a valid key name"},
                      BadWrite{"A", " k", "v", " k is not a valid key name"},
                      BadWrite{"A", "", "v", " is not a valid key name"},
                      BadWrite{"A", "a\nb", "v", "a\nb is not a valid key name"},
                      BadWrite{"A]", "k", "v", "A] is not a valid section name"},
                      BadWrite{"", "k", "v", " is not a valid section name"},
                      BadWrite{"A\nB", "k", "v", "A\nB is not a valid section name"}));

// Encodings: a value goes into the file in the file's own encoding.
TEST_F(IniFileTest, Windows1252FileTakesUmlautsInItsOwnEncoding) {
  // The file is taken as Windows-1252, so the new value is stored in that code page. The existing
  // Name line stays byte for byte, and the decoded check shows both the old and the new text read
  // back as intended.
  const QString path = Path("Deutsch.lng");
  WriteFileBytes(path, "[FileInformation]\r\nName=M\xFCller \x81\x9D\r\n");
  TIniFile ini(path);
  const QString authors = QString::fromUtf8("J\xC3\xB6rg Gr\xC3\xB6\xC3\x9F" "e|\xE2\x82\xAC");
  ini.WriteString("FileInformation", "Authors", authors);
  const QByteArray bytes = ReadFileBytes(path);
  EXPECT_EQ(bytes, "[FileInformation]\r\nName=M\xFCller \x81\x9D\r\nAuthors=J\xF6rg Gr\xF6\xDF" "e|\x80\r\n");
  EXPECT_EQ(DecodeLanguageFile(bytes),
            QString::fromUtf8("[FileInformation]\r\nName=M\xC3\xBCller \xC2\x81\xC2\x9D\r\nAuthors=") + authors + "\r\n");
}

// A UTF-8 file and a file of ASCII only both take the new non-ASCII value as UTF-8, so ASCII
// content alone does not make the file a code page.
TEST_F(IniFileTest, Utf8FileTakesUmlautsAsUtf8) {
  for (const QByteArray& before : {QByteArray("[A]\r\nName=M\xC3\xBCller\r\n"), QByteArray("[A]\r\nName=ascii\r\n")}) {
    const QString path = Path("Deutsch.lng");
    WriteFileBytes(path, before);
    const QString value = QString::fromUtf8("Gr\xC3\xB6\xC3\x9F" "e \xD0\x96");
    TIniFile(path).WriteString("A", "Authors", value);
    const QByteArray bytes = ReadFileBytes(path);
    EXPECT_EQ(bytes, before + "Authors=Gr\xC3\xB6\xC3\x9F" "e \xD0\x96\r\n");
    EXPECT_EQ(DecodeLanguageFile(bytes), QString::fromUtf8(before) + "Authors=" + value + "\r\n");
  }
}

// The message names the section, the key, the offending character with its code point, and the
// encoding. No file but the target exists afterward.
TEST_F(IniFileTest, ValueTheFileEncodingCannotHoldIsRefusedWithNothingWritten) {
  const QString path = Path("Deutsch.lng");
  const QByteArray before = "[A]\r\nName=M\xFCller\r\n";
  WriteFileBytes(path, before);
  try {
    TIniFile(path).WriteString("A", "Name", QString::fromUtf8("\xD0\x96uk"));
    FAIL() << "accepted";
  } catch (const EIniFileError& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + path +
                               QString::fromUtf8(": the value of [A] Name holds \"\xD0\x96\" (U+0416), which "
                                                 "Windows-1252 cannot store"));
  }
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_EQ(QDir(DirPath()).entryList(QDir::Files | QDir::Hidden), QStringList{"Deutsch.lng"});
}

// ---- code pages -------------------------------------------------------------------

QByteArray Encoded(const char* utf8, TTextEncoding encoding) {
  // Uses the same TryEncodeText used for files, failing the test if the text cannot be stored in
  // that encoding.
  QByteArray bytes;
  EXPECT_TRUE(TryEncodeText(QString::fromUtf8(utf8), encoding, bytes)) << utf8;
  return bytes;
}

// Each code page must first be detected from the encoded bytes alone; ASSERT stops the case on a
// wrong guess. Then the added key's value must be stored in that same code page.
TEST_F(IniFileTest, EachCodePageFileTakesValuesOfItsLanguageInItsOwnBytes) {
  const struct {
    TTextEncoding encoding;
    const char* before;
    const char* value;
  } cases[] = {
      {TTextEncoding::teWindows1251, "[FileInformation]\r\nLocalName=Русский\r\nComments=Перевод каталога\r\n",
       "Год выпуска"},
      {TTextEncoding::teWindows1250, "[FileInformation]\r\nLocalName=Polski\r\nComments=Tłumaczenie źródło\r\n",
       "Rok wydania: żółw"},
      {TTextEncoding::teWindows1253, "[FileInformation]\r\nLocalName=Ελληνικά\r\nComments=Μετάφραση\r\n",
       "Έτος κυκλοφορίας"},
      {TTextEncoding::teWindows932, "[FileInformation]\r\nLocalName=日本語\r\nComments=公開年 追加日 製作国\r\n",
       "表示ソフト"},
  };
  for (const auto& c : cases) {
    const QString path = Path("File.lng");
    const QByteArray before = Encoded(c.before, c.encoding);
    WriteFileBytes(path, before);
    ASSERT_EQ(DetectTextEncoding(before), c.encoding) << c.before;
    TIniFile(path).WriteString("FileInformation", "Version", QString::fromUtf8(c.value));
    EXPECT_EQ(ReadFileBytes(path), before + "Version=" + Encoded(c.value, c.encoding) + "\r\n") << c.value;
  }
}

// The exception comes inside an update that never ends, so the earlier accepted write to
// LYear.Caption never reaches the file either.
TEST_F(IniFileTest, ValueTheCodePageCannotHoldIsRefusedNamingKeyCharacterAndEncoding) {
  const QString path = Path("Russian.lng");
  const QByteArray before = Encoded("[TMovieFrame]\r\nLYear.Caption=Год:\r\nLCountry.Caption=Страна:\r\n",
                                    TTextEncoding::teWindows1251);
  WriteFileBytes(path, before);
  TIniFile ini(path);
  ini.BeginUpdate();
  ini.WriteString("TMovieFrame", "LYear.Caption", QString::fromUtf8("Год выпуска:"));
  try {
    ini.WriteString("TMovieFrame", "LCountry.Caption", QString::fromUtf8("Страна 中国"));
    FAIL() << "accepted";
  } catch (const EIniFileError& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + path +
                               QString::fromUtf8(": the value of [TMovieFrame] LCountry.Caption holds \"中\" (U+4E2D), "
                                                 "which Windows-1251 cannot store"));
  }
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_EQ(QDir(DirPath()).entryList(QDir::Files | QDir::Hidden), QStringList{"Russian.lng"});
}

TEST_F(IniFileTest, TwoByteCodePageNamesCompareByWholeCharacters) {
  const QString path = Path("Japanese.lng");
  // The second bytes of "ア" and "ヂ" are "A" and "a"; that of "ゾ" is "]".
  const QByteArray before = Encoded("[ゾ]\r\nヂ=1\r\n; 日本語のコメント\r\n", TTextEncoding::teWindows932);
  WriteFileBytes(path, before);
  // The encoding is set for this path, so names are compared as Windows-932 characters. Compared
  // byte by byte and without case, ア would match ヂ and the header would end at the second byte of
  // ゾ. The expected file instead shows ヂ replaced and ア added as a separate key before the
  // comment.
  ScopedEncodingChoices scoped;
  scoped.choices.Set(path, TTextEncoding::teWindows932);
  TIniFile ini(path);
  ini.BeginUpdate();
  ini.WriteString(QString::fromUtf8("ゾ"), QString::fromUtf8("ア"), "2");
  ini.WriteString(QString::fromUtf8("ゾ"), QString::fromUtf8("ヂ"), "3");
  ini.EndUpdate();
  EXPECT_EQ(ReadFileBytes(path), Encoded("[ゾ]\r\nヂ=3\r\nア=2\r\n; 日本語のコメント\r\n", TTextEncoding::teWindows932));
}

TEST_F(IniFileTest, ChosenEncodingOverrulesWhatTheBytesShow) {
  const QString path = Path("Russian.lng");
  // Valid UTF-8 ("Гр") that the translator wrote in Windows-1251 ("Р“СЂ").
  const QByteArray before = "[A]\r\nName=\xD0\x93\xD1\x80\r\n";
  WriteFileBytes(path, before);
  ScopedEncodingChoices scoped;
  // The choice set for the path wins over detection, so the new value is written in Windows-1251
  // and not as UTF-8.
  scoped.choices.Set(path, TTextEncoding::teWindows1251);
  TIniFile(path).WriteString("A", "Caption", QString::fromUtf8("Год"));
  EXPECT_EQ(ReadFileBytes(path), before + "Caption=\xC3\xEE\xE4\r\n");
}

}  // namespace
