/*
 * Checks how a language file is parsed into keyed texts, and the table that sets a translation
 * against the reference file. TLanguageTexts keeps each section's keys with their values and line
 * numbers. TTranslationTable makes one row for each key of the reference, in the reference's
 * order, adds keys that only the translation has as obsolete, and gives each row a state and its
 * problems. SetTranslation edits one row and returns the rows whose problems changed; the counts
 * must then equal those of a table built fresh from the edited texts.
 */
#include "lang/TranslationTable.h"

#include "support/TestSupport.h"

namespace {

// Parses a byte string as the texts of a language file.
TLanguageTexts Texts(const char* bytes) { return TLanguageTexts::FromBytes(QByteArray(bytes)); }

// The reference holds six translatable keys; FileInformation and the layout key LYear.Left give no
// rows.
const char* const kReference =
    "[FileInformation]\r\nName=English\r\n\r\n"
    "[MainForm]\r\nActionOpen.Caption=&Open\r\nActionSave.Caption=&Save\r\nActionSave.Hint=Save the file\r\n"
    "Label5.Caption=Version:\r\n"
    "[TMovieFrame]\r\nLYear.Caption=Year:\r\nLYear.Left=8\r\nLSize.Caption=Size:\r\n";

TEST(LanguageTexts, KeysWithLinesWithoutFileInformationAndLayout) {
  // The input holds a comment line, a line with no = sign, a key in another letter case, layout
  // keys, and a lone LF and a lone CR as line ends.
  const TLanguageTexts texts = Texts(
      "[FileInformation]\r\nName=Deutsch\r\n\r\n[MainForm]\r\n; note\r\n CBLock.Caption = Bearbeiten \r\n"
      "cblock.caption=later\r\nno key line\r\n[TMovieFrame]\nLYear.Caption=Jahr:\rLYear.Left=8\r\nLYear.anchors=3\r\n");
  // Only two entries remain. The later key that differs only in case gives none, and neither do
  // the layout keys, the lower-case anchors included.
  ASSERT_EQ(texts.Entries().size(), 2u);
  EXPECT_EQ(texts.Entries()[0].Section, QStringLiteral("MainForm"));
  EXPECT_EQ(texts.Entries()[0].Key, QStringLiteral("CBLock.Caption"));
  // The key is trimmed but the value keeps its spaces.
  EXPECT_EQ(texts.Entries()[0].Value, QStringLiteral(" Bearbeiten "));
  EXPECT_EQ(texts.Entries()[0].Line, 6);
  EXPECT_EQ(texts.Entries()[1].Key, QStringLiteral("LYear.Caption"));
  EXPECT_EQ(texts.Entries()[1].Line, 10);
}

TEST(TranslationTable, StatesInTheReferencesOrderWithObsoleteKeysAfterTheirSection) {
  const TTranslationTable table(
      Texts("[MainForm]\r\nActionSave.Caption=&Speichern\r\nActionOpen.Caption=&Open\r\nOldKey.Caption=Alt\r\n"
            "Label5.Caption=Version\r\n[TMovieFrame]\r\nLYear.Caption=Jahr:\r\n[Extra]\r\nA.Caption=x\r\n"),
      Texts(kReference));
  struct Expected {
    const char* key;
    TTextState state;
    int line;
  };
  const Expected expected[] = {
      {"ActionOpen.Caption", TTextState::SameAsReference, 3}, {"ActionSave.Caption", TTextState::Translated, 2},
      {"ActionSave.Hint", TTextState::Missing, 0},            {"Label5.Caption", TTextState::Problem, 5},
      {"OldKey.Caption", TTextState::Obsolete, 4},            {"LYear.Caption", TTextState::Translated, 7},
      {"LSize.Caption", TTextState::Missing, 0},              {"A.Caption", TTextState::Obsolete, 9},
  };
  ASSERT_EQ(table.RowCount(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < table.RowCount(); ++i) {
    SCOPED_TRACE(expected[i].key);
    EXPECT_EQ(table.Row(i).Key, QString::fromLatin1(expected[i].key));
    EXPECT_EQ(table.Row(i).State, expected[i].state);
    EXPECT_EQ(table.Row(i).Line, expected[i].line);
  }
  EXPECT_EQ(table.Row(3).Problems, QStringList{"does not end with \":\" as the reference does"});
  // "3 of 6" counts the problem row as translated, since 6 keys minus 2 missing minus 1 same as
  // reference leaves 3, that is 50 %; obsolete keys are not part of the 6.
  EXPECT_EQ(table.Summary(),
            QStringLiteral("3 of 6 translated (50 %), 2 missing, 1 same as reference, 2 obsolete, 1 problem"));
}

TEST(TranslationTable, CaptionsOfOneSectionWithOneAcceleratorAreBothMarked) {
  TTranslationTable table(Texts("[MainForm]\r\nActionOpen.Caption=Ö&ffnen\r\nActionSave.Caption=Speichern\r\n"
                                "ActionSave.Hint=Datei &speichern\r\n"),
                          Texts(kReference));
  // Find matches section and key in any letter case.
  const int open = table.Find(QStringLiteral("mainform"), QStringLiteral("actionopen.caption"));
  const int save = table.Find(QStringLiteral("MainForm"), QStringLiteral("ActionSave.Caption"));
  ASSERT_GE(open, 0);
  ASSERT_GE(save, 0);
  EXPECT_EQ(table.Row(open).State, TTextState::Translated);
  // The hint's "&" is no caption's accelerator; the reference has none there.
  EXPECT_EQ(table.Row(save).Problems, QStringList{"no accelerator (&), the reference has one"});

  // "&fertig" makes F the accelerator, which clashes with the f of "Ö&ffnen". Both captions are
  // marked, and the edited row comes first among the returned rows.
  const std::vector<int> changed = table.SetTranslation(save, QStringLiteral("Speichern &fertig"));
  EXPECT_EQ(changed, (std::vector<int>{save, open}));
  EXPECT_EQ(table.Row(open).Problems, QStringList{"accelerator &F is also used by ActionSave.Caption"});
  EXPECT_EQ(table.Row(save).Problems, QStringList{"accelerator &F is also used by ActionOpen.Caption"});
  // The hint's & counts as a problem of its own, because the reference's hint has no accelerator.
  EXPECT_EQ(table.Counts().Problems, 3);  // the two captions and the hint's accelerator

  // With S as its accelerator the clash is gone, and both rows drop back to Translated.
  table.SetTranslation(save, QStringLiteral("&Speichern"));
  EXPECT_EQ(table.Row(open).State, TTextState::Translated);
  EXPECT_EQ(table.Row(save).State, TTextState::Translated);
}

TEST(TranslationTable, AnEditKeepsTheCountsAsAFreshTableWouldHaveThem) {
  TTranslationTable table(Texts("[MainForm]\r\nActionOpen.Caption=&Open\r\n[TMovieFrame]\r\nLYear.Caption=Jahr\r\n"),
                          Texts(kReference));
  const struct {
    const char* section;
    const char* key;
    const char* text;
  } edits[] = {{"MainForm", "ActionSave.Hint", "Datei speichern"},  // a missing key gains a value
               {"TMovieFrame", "LYear.Caption", "Jahr:"},           // a problem is mended
               {"MainForm", "ActionOpen.Caption", "&Öffnen"},       // same as reference no more
               {"TMovieFrame", "LSize.Caption", "Size:"}};          // added, same as reference
  // Rows come from the reference, so Find also reaches LSize.Caption, which the translation
  // lacked.
  for (const auto& edit : edits)
    table.SetTranslation(table.Find(QString::fromLatin1(edit.section), QString::fromLatin1(edit.key)),
                         QString::fromUtf8(edit.text));
  const TTranslationTable fresh(Texts("[MainForm]\r\nActionOpen.Caption=&Öffnen\r\nActionSave.Hint=Datei speichern\r\n"
                                      "[TMovieFrame]\r\nLYear.Caption=Jahr:\r\nLSize.Caption=Size:\r\n"),
                                Texts(kReference));
  EXPECT_EQ(table.Summary(),
            QStringLiteral("3 of 6 translated (50 %), 2 missing, 1 same as reference, 0 obsolete, 0 problems"));
  // After four edits, the counts and every row's state have to equal those of a table read from
  // the edited texts.
  EXPECT_EQ(table.Summary(), fresh.Summary());
  for (int i = 0; i < table.RowCount(); ++i) EXPECT_EQ(table.Row(i).State, fresh.Row(i).State) << i;

  // A key that gained its value loses it again: missing, as before.
  const int hint = table.Find(QStringLiteral("MainForm"), QStringLiteral("ActionSave.Hint"));
  // Passing no value removes the translation. Translated drops to 2 of 6, shown as 33 %, and
  // missing rises to 3.
  table.SetTranslation(hint, std::nullopt);
  EXPECT_EQ(table.Row(hint).State, TTextState::Missing);
  EXPECT_FALSE(table.Row(hint).HasTranslation);
  EXPECT_EQ(table.Summary(),
            QStringLiteral("2 of 6 translated (33 %), 3 missing, 1 same as reference, 0 obsolete, 0 problems"));
}

}  // namespace
