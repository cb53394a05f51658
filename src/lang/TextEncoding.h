// The text encodings of language/GUI files. A translator writes a file in
// the code page of his language, so the program reads and writes every one
// of the Windows code pages of the languages the catalog is translated to,
// besides UTF-8:
// - a file whose bytes are all valid UTF-8 is UTF-8 (a leading UTF-8
//   byte-order mark is allowed and is not part of the text);
// - otherwise its code page is detected from the lines that hold bytes above
//   127, and Windows-1252 is taken when the detector is unsure.
// In the 8-bit code pages every byte decodes and encodes back to itself: a
// byte the code page leaves undefined stands for the C1 control of the same
// value (0x80 to 0x9F) or for the private-use character U+F700 + the byte
// (0xA0 to 0xFF). In the two-byte code pages a byte sequence that names no
// character decodes to the converter's substitute (U+FFFD; U+001A in
// Windows-932); such lines keep their bytes unless a key write replaces
// them.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

enum class TTextEncoding {
  teUtf8,
  teWindows874,   // Thai
  teWindows932,   // Japanese (Shift_JIS)
  teWindows936,   // Simplified Chinese (GBK)
  teWindows949,   // Korean
  teWindows950,   // Traditional Chinese (Big5)
  teWindows1250,  // Central European
  teWindows1251,  // Cyrillic
  teWindows1252,  // Western European
  teWindows1253,  // Greek
  teWindows1254,  // Turkish
  teWindows1255,  // Hebrew
  teWindows1256,  // Arabic
  teWindows1257,  // Baltic
  teWindows1258,  // Vietnamese
};

// Every encoding, UTF-8 first, then the code pages by number.
std::span<const TTextEncoding> TextEncodings();
// The name shown in messages and lists and taken by --encoding:
// "UTF-8", "Windows-874", ..., "Windows-1258".
QString TextEncodingName(TTextEncoding encoding);
// The languages a code page serves, for lists: "Cyrillic", "Japanese
// (Shift_JIS)"; empty for UTF-8.
QString TextEncodingScript(TTextEncoding encoding);
// The encoding a name stands for, letter case ignored: the names above, the
// bare number ("1251"), "cp" and the number, "UTF8", and the common names of
// the two-byte code pages ("Shift_JIS", "GBK", "Big5").
std::optional<TTextEncoding> TextEncodingFromName(const QString& name);

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool IsValidUtf8(QByteArrayView bytes);
// 3 when the bytes start with the UTF-8 byte-order mark, otherwise 0.
qsizetype Utf8BomLength(QByteArrayView bytes);
// The code page of bytes that are not UTF-8: what the detector finds in the
// lines that hold bytes above 127, as the Windows code page of that script;
// Windows-1252 when it finds nothing sure.
TTextEncoding DetectCodePage(QByteArrayView bytes);
// The encoding of a whole file's bytes: UTF-8 when they are valid UTF-8,
// otherwise DetectCodePage.
TTextEncoding DetectTextEncoding(QByteArrayView bytes);
// True for the first byte of a two-byte character of a two-byte code page;
// the byte after it may be any of 0x40 to 0xFE, letters and "[" "]" "\"
// among them.
bool IsLeadByte(TTextEncoding encoding, uint8_t byte);

// Bytes in the given encoding to text; every byte sequence decodes.
QString DecodeText(QByteArrayView bytes, TTextEncoding encoding);
// Text to bytes; false when the encoding cannot hold a character of the text
// (for UTF-8: an unpaired surrogate).
bool TryEncodeText(const QString& text, TTextEncoding encoding, QByteArray& bytes);
// The position of the first character of the text that the encoding cannot
// hold (of its high surrogate for a character beyond U+FFFF); -1 when it
// holds them all.
qsizetype FirstUnencodable(const QString& text, TTextEncoding encoding);

// A whole file's bytes as text in the given encoding; a UTF-8 byte-order
// mark is dropped.
QString DecodeLanguageFile(QByteArrayView bytes, TTextEncoding encoding);
// The same with the encoding detected.
QString DecodeLanguageFile(QByteArrayView bytes);
