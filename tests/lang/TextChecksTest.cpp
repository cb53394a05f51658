/*
 * Checks the rules that compare a translated text with its reference. FormatSpecifiers lists a
 * text's placeholders in order, and AcceleratorOf finds the letter after a single ampersand.
 * CheckTranslation returns one message for each rule the translation breaks, in a fixed order. The
 * translation cases run as one parameterised test, and each instance is named after its case.
 */
#include "lang/TextChecks.h"

#include "support/TestSupport.h"

#include <ostream>

namespace {

TEST(FormatSpecifiers, KindsAndIndexesInOrder) {
  // Each specifier comes back as its kind letter, with an index such as 0: kept; flags, width,
  // precision and * are dropped.
  EXPECT_EQ(FormatSpecifiers(QStringLiteral("%s of %d (%5.2f%%) %0:s %-8x %*d %.3e")),
            (QStringList{"s", "d", "f", "0:s", "x", "d", "e"}));
  // A % followed by a space, or at the end, starts no placeholder.
  EXPECT_EQ(FormatSpecifiers(QStringLiteral("100% sure, 50 %")), QStringList{});
  // Upper-case kinds come back lower-case, so %S and %s count as the same placeholder.
  EXPECT_EQ(FormatSpecifiers(QStringLiteral("%S and %D")), (QStringList{"s", "d"}));
}

TEST(AcceleratorOf, TheLetterAfterASingleAmpersand) {
  EXPECT_EQ(AcceleratorOf(QStringLiteral("&Open")), QLatin1Char('O'));
  // The letter comes back upper-case, so "Sa&ve" gives 'V'.
  EXPECT_EQ(AcceleratorOf(QStringLiteral("Sa&ve")), QLatin1Char('V'));
  EXPECT_EQ(AcceleratorOf(QStringLiteral("Fish && Chips")), QChar());
  // Each && is a literal ampersand and is passed over; a later single & still marks its letter,
  // and an & at the end marks none.
  EXPECT_EQ(AcceleratorOf(QStringLiteral("Fish && &Chips")), QLatin1Char('C'));
  EXPECT_EQ(AcceleratorOf(QStringLiteral("Trailing &")), QChar());
}

struct CheckCase {
  const char* name;
  const char* reference;
  const char* translation;
  QStringList problems;
};

// Failure output names the case instead of dumping the whole struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class TranslationChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(TranslationChecks, FindWhatDiffersFromTheReference) {
  const CheckCase& c = GetParam();
  EXPECT_EQ(CheckTranslation(QString::fromUtf8(c.reference), QString::fromUtf8(c.translation)), c.problems);
}

// Placeholder messages list the translation's placeholders first and the reference's second, with
// "none" for an empty list. Indexed placeholders are compared in order too, so swapping them is
// reported. An ellipsis character and a full-width colon count as the endings they stand for.
const CheckCase kChecks[] = {
    {"AllAgree", "&Open %s...", "Ö&ffnen %s...", {}},
    {"PlaceholderMissing", "%d files", "Dateien", {"placeholders none differ from the reference's %d"}},
    {"PlaceholdersSwapped", "%s of %d", "%d von %s", {"placeholders %d %s differ from the reference's %s %d"}},
    {"PlaceholderOfAnotherKind", "%d files", "%s Dateien", {"placeholders %s differ from the reference's %d"}},
    {"IndexedPlaceholdersMayNotMove", "%0:s in %1:s", "%1:s in %0:s",
     {"placeholders %1:s %0:s differ from the reference's %0:s %1:s"}},
    {"LiteralPercentIsNoPlaceholder", "100%% done", "100%% fertig", {}},
    {"AcceleratorLost", "&Save", "Speichern", {"no accelerator (&), the reference has one"}},
    {"AcceleratorAdded", "Save", "&Speichern", {"an accelerator (&) the reference does not have"}},
    {"DoubledAmpersandIsNoAccelerator", "Fish && Chips", "Fisch && Pommes", {}},
    {"LeadingSpace", " kbps", "kbps", {"0 spaces at the start, the reference has 1"}},
    {"TrailingSpaces", "Year:", "Jahr:  ", {"2 spaces at the end, the reference has 0"}},
    {"LineBreaks", "One|Two|Three", "Eins|Zwei", {"1 line break (|), the reference has 2"}},
    {"ColonLost", "Year:", "Jahr", {"does not end with \":\" as the reference does"}},
    {"EllipsisLost", "Save as...", "Speichern unter", {"does not end with \"...\" as the reference does"}},
    {"EllipsisCharacterCounts", "Save as...", "Speichern unter\u2026", {}},
    {"FullWidthColonCounts", "Year:", "\u5e74\uff1a", {}},
    {"ColonAdded", "Year", "Jahr:", {"ends with \":\", the reference does not"}},
    {"SeveralAtOnce", "&Open %s:", "Öffnen", {"placeholders none differ from the reference's %s",
                                             "no accelerator (&), the reference has one",
                                             "does not end with \":\" as the reference does"}},
};

// Each instance takes its case's name, so these names must stay unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TranslationChecks, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
