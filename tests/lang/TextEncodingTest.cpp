/*
 * Checks the text encoding layer: UTF-8 validation, guessing a language file's encoding from its
 * bytes, looking encodings up by name, and converting text to and from the Windows code pages and
 * UTF-8. Detection runs on crafted files of a line or two, built with TryEncodeText, and on the
 * sample language files in the source tree. Each refused encode must leave its output untouched,
 * and FirstUnencodable must point at the character that made it fail. DecodeLanguageFile joins
 * detection to decoding and drops a UTF-8 byte order mark.
 */
#include "lang/TextEncoding.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QSet>

#include <ostream>

namespace {

// The macro has to expand to a string literal, because it is joined to the folder name by literal
// concatenation.
const QString kSamples = QStringLiteral(VORNIK_SOURCE_DIR "/sample/Languages/");

struct Utf8Case {
  QByteArray bytes;
  bool valid;
};

// Failing cases print their bytes as spaced hex, which stays readable even when the bytes are not
// valid text.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.bytes.toHex(' ').constData(); }

class Utf8Validity : public ::testing::TestWithParam<Utf8Case> {};

// Validity and detection have to agree: valid bytes are detected as UTF-8, and any invalid
// sequence rules UTF-8 out.
TEST_P(Utf8Validity, OnlyWellFormedSequencesPass) {
  EXPECT_EQ(IsValidUtf8(GetParam().bytes), GetParam().valid);
  EXPECT_EQ(DetectTextEncoding(GetParam().bytes) == TTextEncoding::teUtf8, GetParam().valid);
}

// The empty input counts as valid UTF-8, so it is also detected as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Validity,
    ::testing::Values(Utf8Case{"", true}, Utf8Case{"plain ASCII text that runs past eight bytes", true},
                      Utf8Case{"M\xC3\xBCller", true}, Utf8Case{"\xE2\x82\xAC and \xF0\x9F\x98\x80", true},
                      Utf8Case{"\xEF\xBB\xBF[A]", true}, Utf8Case{"M\xFCller", false},
                      Utf8Case{"\xC0\x80", false},          // overlong NUL
                      Utf8Case{"\xE0\x80\x80", false},      // overlong three-byte form
                      Utf8Case{"\xED\xA0\x80", false},      // a surrogate
                      Utf8Case{"\xF4\x90\x80\x80", false},  // above U+10FFFF
                      Utf8Case{"abcdefgh\xC3", false},      // cut off at the end
                      Utf8Case{"\xC3(", false}, Utf8Case{"\x81", false}));

// ---- detection --------------------------------------------------------------------

struct DetectionCase {
  const char* what;
  QByteArray bytes;
  TTextEncoding expected;
};

void PrintTo(const DetectionCase& c, std::ostream* os) { *os << c.what; }

// Turns UTF-8 source text into the bytes of the named code page. The name must be one that
// TextEncodingFromName knows, and a character the page cannot hold fails the test that uses these
// bytes.
QByteArray Encoded(const char* utf8, const char* codePage) {
  QByteArray bytes;
  EXPECT_TRUE(TryEncodeText(QString::fromUtf8(utf8), *TextEncodingFromName(QLatin1String(codePage)), bytes)) << utf8;
  return bytes;
}

class Detection : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(Detection, FindsTheCodePageOfTheScript) {
  // The comparison is made by name, so a failure prints two readable encoding names.
  EXPECT_EQ(TextEncodingName(DetectTextEncoding(GetParam().bytes)), TextEncodingName(GetParam().expected));
}

// Short files, a line or two as a translator starts one: the detector names
// the script, often through a code page of another family, and the Windows
// code page of that script is taken.
INSTANTIATE_TEST_SUITE_P(
    CraftedFiles, Detection,
    ::testing::Values(
        DetectionCase{"ASCII only: any encoding reads it", "[MainForm]\r\nCBLock.Caption=Edit\r\n",
                      TTextEncoding::teUtf8},
        DetectionCase{"UTF-8 with its mark", "\xEF\xBB\xBFName=\xD0\x93\xD0\xBE\xD0\xB4\r\n", TTextEncoding::teUtf8},
        DetectionCase{"Russian", Encoded("LYear.Caption=Год:\r\nComments=Русский перевод каталога.\r\n", "1251"),
                      TTextEncoding::teWindows1251},
        DetectionCase{"Polish", Encoded("LYear.Caption=Rok:\r\nLSource.Caption=Źródło:\r\n", "1250"),
                      TTextEncoding::teWindows1250},
        DetectionCase{"Greek", Encoded("LYear.Caption=Έτος:\r\nLocalName=Ελληνικά\r\n", "1253"),
                      TTextEncoding::teWindows1253},
        DetectionCase{"German", Encoded("LSize.Caption=Größe der Dateien\r\n", "1252"), TTextEncoding::teWindows1252},
        DetectionCase{"Turkish", Encoded("Comments=Türkçe çeviri yapıldı\r\n", "1254"), TTextEncoding::teWindows1254},
        DetectionCase{"Hebrew", Encoded("LocalName=עברית\r\n", "1255"), TTextEncoding::teWindows1255},
        DetectionCase{"Arabic", Encoded("LocalName=العربية\r\n", "1256"), TTextEncoding::teWindows1256},
        DetectionCase{"Baltic", Encoded("Comments=Lietuvių kalbos vertimas.\r\nDaugiau svetainėje.\r\n", "1257"),
                      TTextEncoding::teWindows1257},
        // Windows-1258 writes most tones as combining marks.
        DetectionCase{"Vietnamese", Encoded("LocalName=Tiê\u0301ng Viê\u0323t\r\n", "1258"),
                      TTextEncoding::teWindows1258},
        DetectionCase{"Thai", Encoded("LocalName=ภาษาไทย\r\n", "874"), TTextEncoding::teWindows874},
        DetectionCase{"Japanese",
                      Encoded("LYear.Caption=公開年:\r\nLDate.Caption=追加日:\r\nLCountry.Caption=製作国:\r\n", "932"),
                      TTextEncoding::teWindows932},
        DetectionCase{"Simplified Chinese", Encoded("Comments=中文翻译的目录。\r\n更多信息请访问网站。\r\n", "936"),
                      TTextEncoding::teWindows936},
        DetectionCase{"Traditional Chinese", Encoded("Comments=中文翻譯的目錄。\r\n更多資訊請造訪網站。\r\n", "950"),
                      TTextEncoding::teWindows950},
        DetectionCase{"Korean", Encoded("Comments=한국어 번역입니다.\r\n자세한 내용은 웹사이트를 참조하십시오.\r\n", "949"),
                      TTextEncoding::teWindows949},
        DetectionCase{"unsure: one stray byte", "Name=x\x81y\r\n", TTextEncoding::teWindows1252}));

// Reads a sample file whole; a file that cannot be opened fails the check and yields no bytes.
QByteArray Sample(const char* name) {
  QFile file(kSamples + QLatin1String(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// The sample files keep their own encodings: Deutsch.lng is Windows-1252, while English, Spanish,
// French and Italian are UTF-8.
INSTANTIATE_TEST_SUITE_P(
    SampleInstallation, Detection,
    ::testing::Values(DetectionCase{"Deutsch.lng", Sample("Deutsch.lng"), TTextEncoding::teWindows1252},
                      DetectionCase{"English.lng", Sample("English.lng"), TTextEncoding::teUtf8},
                      DetectionCase{"Espanol.lng", Sample("Espanol.lng"), TTextEncoding::teUtf8},
                      DetectionCase{"Francais.lng", Sample("Francais.lng"), TTextEncoding::teUtf8},
                      DetectionCase{"Italiano.lng", Sample("Italiano.lng"), TTextEncoding::teUtf8},
                      DetectionCase{"Russian.lng", Sample("Russian.lng"), TTextEncoding::teWindows1251},
                      DetectionCase{"Polish.lng", Sample("Polish.lng"), TTextEncoding::teWindows1250},
                      DetectionCase{"Greek.lng", Sample("Greek.lng"), TTextEncoding::teWindows1253},
                      DetectionCase{"Japanese.lng", Sample("Japanese.lng"), TTextEncoding::teWindows932}));

// Goes one step past naming the encoding: the decoded text must contain the file's LocalName line,
// so each sample decodes to its own language's letters.
TEST(Detection, SamplesReadAsTheirLanguage) {
  const struct {
    const char* file;
    const char* localName;
  } samples[] = {{"Russian.lng", "LocalName=Русский"}, {"Polish.lng", "LocalName=Polski"},
                 {"Greek.lng", "LocalName=Ελληνικά"}, {"Japanese.lng", "LocalName=日本語"},
                 {"Deutsch.lng", "LocalName=Deutsch"}, {"Espanol.lng", "LocalName=Español"}};
  for (const auto& s : samples)
    EXPECT_TRUE(DecodeLanguageFile(Sample(s.file)).contains(QString::fromUtf8(s.localName))) << s.file;
}

// ---- names --------------------------------------------------------------------------

TEST(EncodingNames, EveryEncodingIsFoundByItsNameAndTheUsualOthers) {
  // Every encoding is found by its own name in either letter case.
  for (const TTextEncoding e : TextEncodings()) {
    EXPECT_EQ(TextEncodingFromName(TextEncodingName(e)), e);
    EXPECT_EQ(TextEncodingFromName(TextEncodingName(e).toUpper()), e);
  }
  // Accepted aliases include bare numbers, cp and windows prefixes without a hyphen, common names
  // of the East Asian code pages, and names with spaces around them.
  const std::pair<const char*, TTextEncoding> aliases[] = {
      {"1251", TTextEncoding::teWindows1251},   {"cp1250", TTextEncoding::teWindows1250},
      {"windows1253", TTextEncoding::teWindows1253}, {"Shift_JIS", TTextEncoding::teWindows932},
      {"gbk", TTextEncoding::teWindows936},     {"Big5", TTextEncoding::teWindows950},
      {"utf8", TTextEncoding::teUtf8},          {" 874 ", TTextEncoding::teWindows874}};
  for (const auto& [name, e] : aliases) EXPECT_EQ(TextEncodingFromName(QLatin1String(name)), e) << name;
  // Unknown names give no value: the empty name, a number with no code page in the list, encodings
  // outside the list, and prefixes with nothing after them.
  for (const char* unknown : {"", "Windows-1249", "latin1", "KOI8-R", "cp", "Windows-"})
    EXPECT_FALSE(TextEncodingFromName(QLatin1String(unknown)).has_value()) << unknown;
}

// ---- 8-bit code pages ---------------------------------------------------------------

class EightBitCodePage : public ::testing::TestWithParam<TTextEncoding> {};

// Decodes all 256 byte values and requires 256 distinct characters with no U+FFFD. It then encodes
// them back to the same 256 bytes, so each page maps every byte one to one.
TEST_P(EightBitCodePage, EveryByteDecodesToItsOwnCharacterAndEncodesBack) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  const QString text = DecodeText(all, GetParam());
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(QSet<QChar>(text.begin(), text.end()).size(), 256) << "two bytes share a character";
  EXPECT_FALSE(text.contains(QChar(0xFFFD)));
  QByteArray back;
  ASSERT_TRUE(TryEncodeText(text, GetParam(), back));
  EXPECT_EQ(back, all);
  EXPECT_EQ(FirstUnencodable(text, GetParam()), -1);
}

// Test names drop the hyphen from the encoding name, because parameter names may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, EightBitCodePage,
                         ::testing::Values(TTextEncoding::teWindows874, TTextEncoding::teWindows1250,
                                           TTextEncoding::teWindows1251, TTextEncoding::teWindows1252,
                                           TTextEncoding::teWindows1253, TTextEncoding::teWindows1254,
                                           TTextEncoding::teWindows1255, TTextEncoding::teWindows1256,
                                           TTextEncoding::teWindows1257, TTextEncoding::teWindows1258),
                         [](const auto& info) { return TextEncodingName(info.param).remove(u'-').toStdString(); });

TEST(Windows1252, TheCodePageIsTheWindowsOneWithItsUndefinedBytesAsControls) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  const QString text = DecodeText(all, TTextEncoding::teWindows1252);
  EXPECT_EQ(text[0x80], QChar(0x20AC));
  EXPECT_EQ(text[0x9F], QChar(0x0178));
  EXPECT_EQ(text[0xE4], QChar(0x00E4));
  // The five bytes that 1252 leaves undefined decode to the control character of the same value,
  // so 0x81 gives U+0081.
  for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(text[b], QChar(b)) << b;
}

// In other pages, a byte left undefined above the control range decodes to U+F700 plus the byte,
// so 0xD2 gives U+F7D2 and 0xFF gives U+F7FF.
TEST(EightBitCodePages, BytesTheCodePageLeavesUndefinedAboveTheControlsArePrivateCharacters) {
  // Windows-1253 defines no character for 0xD2 and 0xFF.
  EXPECT_EQ(DecodeText("\xD2\xFF", TTextEncoding::teWindows1253), QString(QChar(0xF7D2)) + QChar(0xF7FF));
  // Defined bytes of 1251 decode to their letters, as a contrast.
  EXPECT_EQ(DecodeText("\xC3\xE4", TTextEncoding::teWindows1251), QString::fromUtf8("Гд"));
}

// FirstUnencodable counts in UTF-16 units. "Год中文" fails at 3 in 1251, the first Chinese
// character. U+0080 fails at 2 in 1252, because byte 0x80 decodes to another character. An emoji
// after "a" fails at 1.
TEST(EightBitCodePages, CharactersOutsideTheCodePageAreRefusedAndFound) {
  const struct {
    const char* text;
    TTextEncoding encoding;
    qsizetype at;
  } cases[] = {{"Жuk", TTextEncoding::teWindows1252, 0},  {"ab\u0080", TTextEncoding::teWindows1252, 2},
               {"x\u2603", TTextEncoding::teWindows1252, 1}, {"Год中文", TTextEncoding::teWindows1251, 3},
               {"Zażółć", TTextEncoding::teWindows1251, 2},  {"Έτος ü", TTextEncoding::teWindows1253, 5},
               {"a\U0001F600", TTextEncoding::teWindows1250, 1}};
  for (const auto& c : cases) {
    // The buffer is filled beforehand, so the test can see that a refused encode writes nothing.
    QByteArray bytes = "untouched";
    const QString text = QString::fromUtf8(c.text);
    EXPECT_FALSE(TryEncodeText(text, c.encoding, bytes)) << c.text;
    EXPECT_EQ(bytes, "untouched");
    EXPECT_EQ(FirstUnencodable(text, c.encoding), c.at) << c.text;
  }
}

// ---- two-byte code pages --------------------------------------------------------------

TEST(TwoByteCodePages, TextsOfTheirLanguagesGoThereAndBack) {
  const struct {
    TTextEncoding encoding;
    const char* text;
    // Only the first character's bytes are given, and they are checked as a prefix of the whole
    // result.
    QByteArray bytes;  // of the first character
  } cases[] = {{TTextEncoding::teWindows932, "表示ソフト", "\x95\x5C"},
               {TTextEncoding::teWindows936, "简体中文", "\xBC\xF2"},
               {TTextEncoding::teWindows949, "한국어", "\xC7\xD1"},
               {TTextEncoding::teWindows950, "繁體中文", "\xC1\x63"}};
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    QByteArray bytes;
    ASSERT_TRUE(TryEncodeText(text, c.encoding, bytes)) << c.text;
    EXPECT_TRUE(bytes.startsWith(c.bytes)) << c.text << " " << bytes.toHex().constData();
    // The first byte of each result is a lead byte of its page. A single-byte page has no lead
    // bytes, and ASCII is never one.
    EXPECT_TRUE(IsLeadByte(c.encoding, static_cast<uint8_t>(bytes[0])));
    EXPECT_EQ(DecodeText(bytes, c.encoding), text);
    EXPECT_EQ(FirstUnencodable(text, c.encoding), -1);
  }
  EXPECT_FALSE(IsLeadByte(TTextEncoding::teWindows1251, 0xC3));
  EXPECT_FALSE(IsLeadByte(TTextEncoding::teWindows932, 'A'));
}

TEST(TwoByteCodePages, CharactersOutsideThemAreRefusedAndFound) {
  QByteArray bytes = "untouched";
  EXPECT_FALSE(TryEncodeText(QString::fromUtf8("日本語ű"), TTextEncoding::teWindows932, bytes));
  EXPECT_EQ(bytes, "untouched");
  EXPECT_EQ(FirstUnencodable(QString::fromUtf8("日本語ű"), TTextEncoding::teWindows932), 3);
  // An emoji is found at the position of its first surrogate: 2 in "한국😀".
  EXPECT_EQ(FirstUnencodable(QString::fromUtf8("한국\U0001F600"), TTextEncoding::teWindows949), 2);
}

TEST(TwoByteCodePages, AFirstByteWithoutItsSecondOneDecodesToTheSubstitute) {
  // The converters' substitutes: U+001A for Shift_JIS, U+FFFD for the others.
  EXPECT_EQ(DecodeText("\x83\x41\x8A", TTextEncoding::teWindows932), QString::fromUtf8("ア") + QChar(0x1A));
  EXPECT_EQ(DecodeText("\xB0", TTextEncoding::teWindows936), QString(QChar(0xFFFD)));
  EXPECT_EQ(DecodeText("x\xA4", TTextEncoding::teWindows950), QStringLiteral("x") + QChar(0xFFFD));
  // A lead byte without its second byte, whether at the end or before a line break, becomes one
  // substitute. The bytes after it decode as they are, so CR LF and A survive.
  EXPECT_EQ(DecodeText("\xB0\r\nA", TTextEncoding::teWindows949), QString(QChar(0xFFFD)) + QStringLiteral("\r\nA"));
}

// ---- UTF-8 and whole files -------------------------------------------------------------

TEST(Utf8, UnpairedSurrogatesAreRefusedAndPairsPass) {
  QByteArray bytes;
  // A lone high or low surrogate is refused wherever it stands, and FirstUnencodable points at it.
  EXPECT_FALSE(TryEncodeText(QString(QChar(0xD800)) + QLatin1Char('x'), TTextEncoding::teUtf8, bytes));
  EXPECT_FALSE(TryEncodeText(QString(QChar(0xDC00)), TTextEncoding::teUtf8, bytes));
  EXPECT_EQ(FirstUnencodable(QStringLiteral("ab") + QChar(0xDC00), TTextEncoding::teUtf8), 2);
  ASSERT_TRUE(TryEncodeText(QString::fromUtf8("\xF0\x9F\x98\x80 \xD0\x96"), TTextEncoding::teUtf8, bytes));
  // A surrogate pair becomes one four-byte sequence, and the Cyrillic letter after it becomes two
  // bytes.
  EXPECT_EQ(bytes, "\xF0\x9F\x98\x80 \xD0\x96");
}

TEST(LanguageFileText, DecodesByTheDetectedEncodingAndDropsTheByteOrderMark) {
  EXPECT_EQ(DecodeLanguageFile("Jahr=M\xC3\xBCller"), QString::fromUtf8("Jahr=M\xC3\xBCller"));
  // Bytes that are not valid UTF-8 fall back to an 8-bit page; here that is Windows-1252.
  EXPECT_EQ(DecodeLanguageFile("Jahr=M\xFCller \x80"), QString::fromUtf8("Jahr=M\xC3\xBCller \xE2\x82\xAC"));
  // The byte order mark is dropped only when the file as a whole is UTF-8.
  EXPECT_EQ(DecodeLanguageFile("\xEF\xBB\xBF[MainForm]"), "[MainForm]");
  // Not UTF-8 as a whole: the same three bytes are 8-bit text.
  EXPECT_EQ(DecodeLanguageFile("\xEF\xBB\xBF\xFC", TTextEncoding::teWindows1252),
            QString::fromUtf8("\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xBC"));
  // A chosen encoding overrules what the bytes show.
  EXPECT_EQ(DecodeLanguageFile("Name=\xD0\x93", TTextEncoding::teWindows1251), QString::fromUtf8("Name=Р“"));
}

}  // namespace
