/*
 * These tests cover the store of encoding choices for language files. A TEncodingChoices built on
 * a settings path keeps one encoding per file, looks it up by normalised path, and writes it to
 * that file so a new store on the same path reads it back. An empty path keeps choices in memory
 * only. A Set that cannot be written raises EEncodingChoiceError and leaves the earlier state.
 * LanguageFileEncoding lets a choice in ScopedEncodingChoices overrule detection, and
 * CarryEncodingChoice copies a choice, or its absence, from one file to another.
 */
#include "lang/FileEncoding.h"

#include "ScopedEncodingChoices.h"
#include "support/TestSupport.h"

#include <QDir>

namespace {

class EncodingChoicesTest : public TempDirTest {};

TEST_F(EncodingChoicesTest, AChoiceIsKeptInTheSettingsFileAcrossARestart) {
  const QString settings = Path("vornik-gui-designer.ini");
  const QString russian = Path("Languages/Russian.lng");
  {
    // The first store is destroyed at the end of this block, so the lookups that follow can only
    // come from the file.
    TEncodingChoices choices(settings);
    EXPECT_EQ(choices.Find(russian), std::nullopt);
    choices.Set(russian, TTextEncoding::teWindows1251);
    choices.Set(Path("Languages/Polish.lng"), TTextEncoding::teWindows1250);
  }
  // The program starts again: a new store on the same file.
  TEncodingChoices restarted(settings);
  EXPECT_EQ(restarted.Find(russian), TTextEncoding::teWindows1251);
  // The file is known by its path, however it is spelled.
  EXPECT_EQ(restarted.Find(Path("Languages/../Languages/Polish.lng")), TTextEncoding::teWindows1250);
  EXPECT_EQ(restarted.Find(Path("Other/Russian.lng")), std::nullopt);
  // Setting nullopt removes only that file's choice, and fresh stores on the same file confirm
  // Polish is kept.
  restarted.Set(russian, std::nullopt);
  EXPECT_EQ(TEncodingChoices(settings).Find(russian), std::nullopt);
  EXPECT_EQ(TEncodingChoices(settings).Find(Path("Languages/Polish.lng")), TTextEncoding::teWindows1250);
  // The settings are a file of their own, written as names.
  EXPECT_TRUE(ReadFileBytes(settings).contains("Windows-1250"));
}

TEST_F(EncodingChoicesTest, ChoicesOfTheCommandLineStayInMemory) {
  TEncodingChoices choices{QString()};
  choices.Set(Path("a.lng"), TTextEncoding::teWindows932);
  EXPECT_EQ(choices.Find(Path("a.lng")), TTextEncoding::teWindows932);
  // No file, not even a hidden one, appears in the folder.
  EXPECT_TRUE(QDir(DirPath()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(EncodingChoicesTest, SettingsThatCannotBeWrittenAreReportedAndTheEarlierChoiceStays) {
  // A plain file stands where the settings folder should be, so writing the settings must fail.
  WriteFileBytes(Path("file"), "not a folder");
  const QString settings = Path("file/vornik-gui-designer.ini");
  TEncodingChoices choices(settings);
  try {
    choices.Set(Path("Russian.lng"), TTextEncoding::teWindows1251);
    FAIL() << "accepted";
  } catch (const EEncodingChoiceError& e) {
    EXPECT_EQ(e.Message(), "The encoding chosen for " + Path("Russian.lng") + " cannot be kept: unable to write to " +
                               settings);
  }
  // The failed Set leaves no choice behind.
  EXPECT_EQ(choices.Find(Path("Russian.lng")), std::nullopt);
}

TEST_F(EncodingChoicesTest, TheChoiceOverrulesDetectionAndCopiesCarryIt) {
  const QByteArray russian = "Name=\xD0\xF3\xF1\xF1\xEA\xE8\xE9\r\n";  // "Русский" in Windows-1251
  const QString original = Path("Russian.lng");
  const QString copy = Path("Copy.lng");
  // With no choice set, detection gives Windows-1251 with the flag false. Once a choice is set it
  // wins with the flag true, and the text says "(chosen)" instead of "(detected)".
  EXPECT_EQ(LanguageFileEncoding(original, russian), (TFileEncoding{TTextEncoding::teWindows1251, false}));
  ScopedEncodingChoices scoped;
  EXPECT_EQ(LanguageFileEncoding(original, russian), (TFileEncoding{TTextEncoding::teWindows1251, false}));
  scoped.choices.Set(original, TTextEncoding::teWindows1252);
  EXPECT_EQ(LanguageFileEncoding(original, russian), (TFileEncoding{TTextEncoding::teWindows1252, true}));
  EXPECT_EQ(FileEncodingText(LanguageFileEncoding(original, russian)), "Windows-1252 (chosen)");
  EXPECT_EQ(FileEncodingText(LanguageFileEncoding(copy, russian)), "Windows-1251 (detected)");
  CarryEncodingChoice(original, copy);
  EXPECT_EQ(scoped.choices.Find(copy), TTextEncoding::teWindows1252);
  scoped.choices.Set(original, std::nullopt);
  // After the original's choice is cleared, carrying it removes the copy's choice as well.
  CarryEncodingChoice(original, copy);
  EXPECT_EQ(scoped.choices.Find(copy), std::nullopt);
}

}  // namespace
