/*
 * Maps each encoding to a row of one table, indexed by the enumeration's value, that holds its
 * shown name, its converter name, its script and whether it is a two-byte code page. Conversion
 * goes one of three ways. UTF-8 uses Qt's own UTF-8 conversion. The 8-bit code pages use a
 * 128-entry table per page, built once from the converter and searched backwards by binary search.
 * The two-byte pages use Qt's converters with a round-trip check. Detection first validates strict
 * UTF-8, then feeds uchardet only the lines with high bytes and maps the charset it names onto a
 * Windows code page.
 */
#include "lang/TextEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <uchardet/uchardet.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct EncodingInfo {
  TTextEncoding encoding;
  const char* name;     // as shown
  // Passed to QStringDecoder and QStringEncoder; the shown name may differ from it in letter case
  // only.
  const char* icuName;  // as the converters know it
  const char* script;
  // True for the four code pages whose characters may take two bytes; these skip the byte tables
  // and go through the converters.
  bool doubleByte;
};

// In the order of the enumeration.
constexpr std::array<EncodingInfo, 15> kEncodings = {{
    {TTextEncoding::teUtf8, "UTF-8", "UTF-8", "", false},
    {TTextEncoding::teWindows874, "Windows-874", "windows-874", "Thai", false},
    {TTextEncoding::teWindows932, "Windows-932", "windows-932", "Japanese (Shift_JIS)", true},
    {TTextEncoding::teWindows936, "Windows-936", "windows-936", "Simplified Chinese (GBK)", true},
    {TTextEncoding::teWindows949, "Windows-949", "windows-949", "Korean", true},
    {TTextEncoding::teWindows950, "Windows-950", "windows-950", "Traditional Chinese (Big5)", true},
    {TTextEncoding::teWindows1250, "Windows-1250", "windows-1250", "Central European", false},
    {TTextEncoding::teWindows1251, "Windows-1251", "windows-1251", "Cyrillic", false},
    {TTextEncoding::teWindows1252, "Windows-1252", "windows-1252", "Western European", false},
    {TTextEncoding::teWindows1253, "Windows-1253", "windows-1253", "Greek", false},
    {TTextEncoding::teWindows1254, "Windows-1254", "windows-1254", "Turkish", false},
    {TTextEncoding::teWindows1255, "Windows-1255", "windows-1255", "Hebrew", false},
    {TTextEncoding::teWindows1256, "Windows-1256", "windows-1256", "Arabic", false},
    {TTextEncoding::teWindows1257, "Windows-1257", "windows-1257", "Baltic", false},
    {TTextEncoding::teWindows1258, "Windows-1258", "windows-1258", "Vietnamese", false},
}};

// Built at compile time from the table, so TextEncodings() lists exactly the rows of kEncodings in
// their order.
constexpr std::array<TTextEncoding, kEncodings.size()> kAll = [] {
  std::array<TTextEncoding, kEncodings.size()> all{};
  for (size_t i = 0; i < kEncodings.size(); ++i) all[i] = kEncodings[i].encoding;
  return all;
}();

// The cast works only while the rows of kEncodings stand in the enumeration's order, so an added
// encoding needs a row at the same position.
const EncodingInfo& Info(TTextEncoding encoding) { return kEncodings[static_cast<size_t>(encoding)]; }

// ---- 8-bit code pages ---------------------------------------------------------

// The characters of the bytes 0x80 to 0xFF, and the way back.
struct SingleByteTable {
  // Character of byte 0x80 + i at position i; bytes below 0x80 need no entry because they stay
  // ASCII.
  std::array<char16_t, 128> high{};
  // One pair per high byte. If two bytes gave the same character, the lower byte is found first.
  std::vector<std::pair<char16_t, uint8_t>> back;  // sorted by character
};

SingleByteTable BuildTable(const EncodingInfo& info) {
  SingleByteTable table;
  QByteArray bytes;
  // The 128 high bytes in order, so character i of the decoded text belongs to byte 0x80 + i.
  for (int b = 0x80; b < 0x100; ++b) bytes.append(static_cast<char>(b));
  // Each byte of an 8-bit code page is one character of the first plane.
  QStringDecoder decoder(info.icuName, QStringConverter::Flag::Stateless);
  const QString text = decoder.decode(bytes);
  for (int i = 0; i < 128; ++i) {
    // A position past the end of the decoded text counts as undefined, like U+FFFD.
    const char16_t c = i < text.size() ? text[i].unicode() : char16_t(0xFFFD);
    const int b = 0x80 + i;
    // An undefined byte keeps a character of its own, so decoding and encoding give the byte back.
    // For example, byte 0x81 becomes U+0081 and byte 0xFE becomes U+F7FE.
    table.high[static_cast<size_t>(i)] = c != 0xFFFD ? c : char16_t(b < 0xA0 ? b : 0xF700 + b);
  }
  for (int i = 0; i < 128; ++i)
    table.back.emplace_back(table.high[static_cast<size_t>(i)], static_cast<uint8_t>(0x80 + i));
  // The sort orders by character, then byte, which is what SingleByte's lower_bound needs.
  std::sort(table.back.begin(), table.back.end());
  return table;
}

// Returns an empty table for UTF-8 and the two-byte pages; only the 8-bit paths call it.
const SingleByteTable& Table(TTextEncoding encoding) {
  // Every 8-bit table is built on the first call and kept for the program's lifetime.
  static const std::array<SingleByteTable, kEncodings.size()> tables = [] {
    std::array<SingleByteTable, kEncodings.size()> built;
    for (size_t i = 0; i < kEncodings.size(); ++i)
      if (kEncodings[i].encoding != TTextEncoding::teUtf8 && !kEncodings[i].doubleByte)
        built[i] = BuildTable(kEncodings[i]);
    return built;
  }();
  return tables[static_cast<size_t>(encoding)];
}

// The byte of a character in an 8-bit code page, or -1.
int SingleByte(const SingleByteTable& table, char16_t c) {
  // ASCII, control characters included, is its own byte in every 8-bit page.
  if (c < 0x80) return c;
  // The pair (c, 0) sorts before every pair of c, so lower_bound lands on c's first entry when c
  // is there.
  const auto found = std::lower_bound(table.back.begin(), table.back.end(), std::make_pair(c, uint8_t{0}));
  return found != table.back.end() && found->first == c ? found->second : -1;
}

// ---- two-byte code pages --------------------------------------------------------

QByteArray EncodeDoubleByte(const QString& text, TTextEncoding encoding, bool* ok) {
  QStringEncoder encoder(Info(encoding).icuName, QStringConverter::Flag::Stateless);
  QByteArray bytes = encoder.encode(text);
  // A character without bytes of its own comes back as another one.
  *ok = !encoder.hasError() && DecodeText(bytes, encoding) == text;
  return bytes;
}

// ---- detection ------------------------------------------------------------------

// The lines that hold bytes above 127, each ended by a line feed, up to
// about this many bytes: they are all the detector learns from, and some
// hundred translated lines tell a file's code page as well as the whole
// file does, at a fraction of the cost.
constexpr qsizetype kSampleLimit = 16 * 1024;

QByteArray DetectionSample(QByteArrayView bytes) {
  QByteArray sample;
  const char* data = bytes.data();
  const qsizetype size = bytes.size();
  qsizetype pos = 0;
  while (pos < size && sample.size() < kSampleLimit) {
    const void* lf = std::memchr(data + pos, '\n', static_cast<size_t>(size - pos));
    // A last line without a line feed runs to the end of the bytes.
    const qsizetype end = lf ? static_cast<const char*>(lf) - data : size;
    const QByteArrayView line(data + pos, end - pos);
    // A line of ASCII alone says nothing about the code page and is left out.
    if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; }))
      sample.append(line).append('\n');
    // Skips the line feed. A carriage return before it stays part of the line.
    pos = end + 1;
  }
  return sample;
}

// The Windows code page of the script the detector names; Windows-1252 for
// anything else (Latin-1 itself, an empty answer, the Unicode forms).
TTextEncoding CodePageOfCharset(const QByteArray& charset) {
  struct Script {
    const char* charset;
    TTextEncoding codePage;
  };
  static constexpr Script kScripts[] = {
      {"TIS-620", TTextEncoding::teWindows874},       {"ISO-8859-11", TTextEncoding::teWindows874},
      {"WINDOWS-874", TTextEncoding::teWindows874},   {"SHIFT_JIS", TTextEncoding::teWindows932},
      {"EUC-JP", TTextEncoding::teWindows932},        {"ISO-2022-JP", TTextEncoding::teWindows932},
      {"GB18030", TTextEncoding::teWindows936},       {"GB2312", TTextEncoding::teWindows936},
      {"HZ-GB-2312", TTextEncoding::teWindows936},    {"ISO-2022-CN", TTextEncoding::teWindows936},
      {"EUC-KR", TTextEncoding::teWindows949},        {"UHC", TTextEncoding::teWindows949},
      {"ISO-2022-KR", TTextEncoding::teWindows949},   {"JOHAB", TTextEncoding::teWindows949},
      {"BIG5", TTextEncoding::teWindows950},          {"EUC-TW", TTextEncoding::teWindows950},
      {"WINDOWS-1250", TTextEncoding::teWindows1250}, {"ISO-8859-2", TTextEncoding::teWindows1250},
      {"MAC-CENTRALEUROPE", TTextEncoding::teWindows1250}, {"IBM852", TTextEncoding::teWindows1250},
      {"WINDOWS-1251", TTextEncoding::teWindows1251}, {"ISO-8859-5", TTextEncoding::teWindows1251},
      {"KOI8-R", TTextEncoding::teWindows1251},       {"KOI8-U", TTextEncoding::teWindows1251},
      {"IBM855", TTextEncoding::teWindows1251},       {"IBM866", TTextEncoding::teWindows1251},
      {"MAC-CYRILLIC", TTextEncoding::teWindows1251}, {"WINDOWS-1253", TTextEncoding::teWindows1253},
      {"ISO-8859-7", TTextEncoding::teWindows1253},   {"WINDOWS-1254", TTextEncoding::teWindows1254},
      {"ISO-8859-9", TTextEncoding::teWindows1254},   {"WINDOWS-1255", TTextEncoding::teWindows1255},
      {"ISO-8859-8", TTextEncoding::teWindows1255},   {"WINDOWS-1256", TTextEncoding::teWindows1256},
      {"ISO-8859-6", TTextEncoding::teWindows1256},   {"WINDOWS-1257", TTextEncoding::teWindows1257},
      {"ISO-8859-4", TTextEncoding::teWindows1257},   {"ISO-8859-13", TTextEncoding::teWindows1257},
      {"WINDOWS-1258", TTextEncoding::teWindows1258}, {"VISCII", TTextEncoding::teWindows1258},
  };
  // uchardet's names are compared in upper case, so "Big5" and "BIG5" both match.
  const QByteArray upper = charset.toUpper();
  for (const Script& s : kScripts)
    if (upper == s.charset) return s.codePage;
  // Also reached for "UTF-8". Valid UTF-8 never reaches detection, so such an answer means the
  // bytes are not valid UTF-8.
  return TTextEncoding::teWindows1252;
}

struct DetectorDeleter {
  // Lets unique_ptr free the detector on every return path of DetectCodePage.
  void operator()(uchardet* detector) const { uchardet_delete(detector); }
};

}  // namespace

std::span<const TTextEncoding> TextEncodings() { return kAll; }

QString TextEncodingName(TTextEncoding encoding) { return QString::fromLatin1(Info(encoding).name); }

QString TextEncodingScript(TTextEncoding encoding) { return QString::fromLatin1(Info(encoding).script); }

std::optional<TTextEncoding> TextEncodingFromName(const QString& name) {
  // Case and surrounding spaces are ignored. "  CP1251 " becomes "cp1251".
  const QString wanted = name.trimmed().toLower();
  const std::pair<const char*, TTextEncoding> kAliases[] = {
      {"utf8", TTextEncoding::teUtf8},
      {"shift_jis", TTextEncoding::teWindows932},
      {"shift-jis", TTextEncoding::teWindows932},
      {"sjis", TTextEncoding::teWindows932},
      {"gbk", TTextEncoding::teWindows936},
      {"big5", TTextEncoding::teWindows950},
  };
  // The aliases are tried before the table; none of them collides with a table name.
  for (const auto& [alias, encoding] : kAliases)
    if (wanted == QLatin1String(alias)) return encoding;
  for (const EncodingInfo& info : kEncodings) {
    const QString full = QString::fromLatin1(info.name).toLower();
    if (wanted == full) return info.encoding;
    // UTF-8 gets no number forms, because "8" alone would otherwise name it.
    if (info.encoding == TTextEncoding::teUtf8) continue;
    // "windows-1251" gives "1251", and then "1251", "cp1251" and "windows1251" all match.
    const QString number = full.mid(full.indexOf(u'-') + 1);
    if (wanted == number || wanted == QLatin1String("cp") + number || wanted == QLatin1String("windows") + number)
      return info.encoding;
  }
  return std::nullopt;
}

// Empty input is valid. Pure ASCII is valid too, so a file without high bytes counts as UTF-8.
bool IsValidUtf8(QByteArrayView bytes) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  while (i < n) {
    // Runs of ASCII go eight bytes at a time.
    if (i + 8 <= n) {
      uint64_t word;
      // memcpy avoids an unaligned 64-bit read at any offset.
      std::memcpy(&word, p + i, sizeof word);
      // Each mask bit is the high bit of one byte, so zero means all eight bytes are ASCII.
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    const uint8_t b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    qsizetype length;
    uint8_t low = 0x80;  // bounds of the second byte
    uint8_t high = 0xBF;
    // 0xC0 and 0xC1 fall to the else branch, because they could only start overlong two-byte
    // forms.
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      // Overlong example: E0 80 80 would encode U+0000 and is refused, since 0x80 < 0xA0.
      if (b == 0xE0) low = 0xA0;        // no overlong forms
      else if (b == 0xED) high = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      // Below 0x90, an F0 sequence would encode a character that three bytes already hold.
      if (b == 0xF0) low = 0x90;
      else if (b == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
      // A stray continuation byte (0x80 to 0xBF) or a byte of 0xF5 or above starts no sequence.
      return false;
    }
    // A sequence cut off by the end of the input is invalid. Only the second byte has narrowed
    // bounds; the others just need the 10xxxxxx pattern.
    if (i + length > n || p[i + 1] < low || p[i + 1] > high) return false;
    for (qsizetype k = 2; k < length; ++k)
      if ((p[i + k] & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

qsizetype Utf8BomLength(QByteArrayView bytes) {
  return bytes.startsWith(QByteArrayView("\xEF\xBB\xBF", 3)) ? 3 : 0;
}

TTextEncoding DetectCodePage(QByteArrayView bytes) {
  const QByteArray sample = DetectionSample(bytes);
  // No byte above 127 in any line, empty input included.
  if (sample.isEmpty()) return TTextEncoding::teWindows1252;
  const std::unique_ptr<uchardet, DetectorDeleter> detector(uchardet_new());
  // If the detector cannot be created or refuses the data, the default code page is used.
  if (!detector || uchardet_handle_data(detector.get(), sample.constData(), static_cast<size_t>(sample.size())) != 0)
    return TTextEncoding::teWindows1252;
  // Tells the detector that no more data follows, before its answer is read.
  uchardet_data_end(detector.get());
  const char* charset = uchardet_get_charset(detector.get());
  // A null answer is treated like an empty one and maps to Windows-1252.
  return CodePageOfCharset(QByteArray(charset ? charset : ""));
}

TTextEncoding DetectTextEncoding(QByteArrayView bytes) {
  // The full validation runs first, and the sampling detector only runs when it fails.
  return IsValidUtf8(bytes) ? TTextEncoding::teUtf8 : DetectCodePage(bytes);
}

bool IsLeadByte(TTextEncoding encoding, uint8_t byte) {
  switch (encoding) {
    // Windows-932 has two lead ranges. Single-byte characters such as half-width katakana (0xA1 to
    // 0xDF) lie between them.
    case TTextEncoding::teWindows932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case TTextEncoding::teWindows936:
    case TTextEncoding::teWindows949:
    case TTextEncoding::teWindows950: return byte >= 0x81 && byte <= 0xFE;
    default: return false;
  }
}

QString DecodeText(QByteArrayView bytes, TTextEncoding encoding) {
  if (encoding == TTextEncoding::teUtf8) return QString::fromUtf8(bytes);
  if (Info(encoding).doubleByte) {
    // A first byte at the very end waits for its second one; the line feed
    // after it, never a second byte, turns it into U+FFFD.
    QStringDecoder decoder(Info(encoding).icuName);
    QString text = decoder.decode(bytes);
    // The appended line feed flushes a lead byte left pending at the end of the input. chop(1)
    // then takes the line feed's character back off.
    text += decoder.decode(QByteArrayView("\n"));
    text.chop(1);
    return text;
  }
  const SingleByteTable& table = Table(encoding);
  // One character per byte, so the text has exactly bytes.size() characters.
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    out[i] = QChar(b < 0x80 ? char16_t(b) : table.high[b - 0x80]);
  }
  return text;
}

bool TryEncodeText(const QString& text, TTextEncoding encoding, QByteArray& bytes) {
  if (encoding == TTextEncoding::teUtf8) {
    // toUtf8 would not refuse an unpaired surrogate, so the check runs first.
    if (FirstUnencodable(text, encoding) >= 0) return false;
    bytes = text.toUtf8();
    return true;
  }
  if (Info(encoding).doubleByte) {
    bool ok = false;
    QByteArray encoded = EncodeDoubleByte(text, encoding, &ok);
    // On failure the caller's bytes stay as they were.
    if (ok) bytes = std::move(encoded);
    return ok;
  }
  const SingleByteTable& table = Table(encoding);
  QByteArray out(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const int b = SingleByte(table, text[i].unicode());
    // The first character without a byte ends the encoding, and bytes are left unchanged.
    if (b < 0) return false;
    out[i] = static_cast<char>(b);
  }
  bytes = std::move(out);
  return true;
}

qsizetype FirstUnencodable(const QString& text, TTextEncoding encoding) {
  if (encoding == TTextEncoding::teUtf8) {
    for (qsizetype i = 0; i < text.size(); ++i) {
      const QChar c = text[i];
      // A proper surrogate pair is one character and is skipped whole. A lone high or low
      // surrogate is the answer.
      if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
      else if (c.isSurrogate()) return i;
    }
    return -1;
  }
  if (!Info(encoding).doubleByte) {
    const SingleByteTable& table = Table(encoding);
    for (qsizetype i = 0; i < text.size(); ++i)
      if (SingleByte(table, text[i].unicode()) < 0) return i;
    return -1;
  }
  // Character by character: only the search for the culprit of a refused
  // value comes here.
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A pair is encoded as one character, so a character beyond U+FFFF reports the position of its
    // high surrogate.
    const qsizetype length =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    bool ok = false;
    // Each character gets its own encoder and round trip. This costs far more than TryEncodeText,
    // which encodes the whole text once.
    EncodeDoubleByte(text.mid(i, length), encoding, &ok);
    if (!ok) return i;
    i += length - 1;
  }
  return -1;
}

QString DecodeLanguageFile(QByteArrayView bytes, TTextEncoding encoding) {
  // A mark is only dropped for UTF-8. In an 8-bit page its three bytes would decode as characters
  // of that page.
  if (encoding == TTextEncoding::teUtf8) bytes = bytes.sliced(Utf8BomLength(bytes));
  return DecodeText(bytes, encoding);
}

// Detection sees the mark too, but the mark is valid UTF-8 and so does not change the answer.
QString DecodeLanguageFile(QByteArrayView bytes) { return DecodeLanguageFile(bytes, DetectTextEncoding(bytes)); }
