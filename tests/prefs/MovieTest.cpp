/*
 * Tests TMovie: reading its fields from the attributes of a Values element, turning field text
 * into stored integers and back under different locales, building display titles, and finding
 * snapshot pictures on disk. MovieElement parses an attribute string into an element, so each test
 * can call LoadFromXML without a file. Several tests use a TSettings' DefaultMovie, because rating
 * truncation and title prefixes come from those settings at the moment the text is read, not when
 * it is stored. The snapshot tests make a temporary folder the current directory first, because
 * picture files are found relative to it.
 */
#include "prefs/Xml.h"
#include "prefs/ProgramSettings.h"
#include "prefs/Movie.h"

#include "support/TestSupport.h"
#include "support/WidgetDriver.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QLocale>

#include <ostream>

namespace {

// A movie element parsed from the attributes given.
class MovieElement {
 public:
  // Wraps the attributes in a Values element, the same element name a default movie uses inside
  // the preferences file. With an empty string the result is a bare <Values /> element.
  explicit MovieElement(const QString& attributes) : m_xml(nullptr) {
    m_xml.LoadFromString(QStringLiteral("<Values ") + attributes + QStringLiteral("/>"));
  }
  // The pointer points into m_xml, so it is valid only while this MovieElement is alive.
  TJvSimpleXmlElem* Get() { return &m_xml.Root(); }

 private:
  TJvSimpleXml m_xml;
};

// Loading a full element, resetting, then loading an empty element must leave no value behind from
// the first load.
TEST(Movie, ResetAndEmptyElementGiveTheEmptyValues) {
  TMovie movie;
  MovieElement full("Number=\"4\" Checked=\"False\" Rating=\"5\" Year=\"1999\" Actors=\"A\" Picture=\"p.jpg\"");
  movie.LoadFromXML(full.Get());
  movie.Reset();
  MovieElement empty("");
  movie.LoadFromXML(empty.Get());
  for (int field = 0; field < fieldCount; ++field) {
    SCOPED_TRACE(MovieFieldNames[static_cast<size_t>(field)]);
    // After a reset only two fields have text: Number reads "0" and Checked reads "True". Every
    // other field reads as empty.
    const QString expected = field == fieldNumber ? "0" : field == fieldChecked ? "True" : "";
    EXPECT_EQ(movie.GetFieldText(field, false), expected);
  }
  EXPECT_EQ(movie.GetFieldInteger(fieldNumber), 0);
  EXPECT_EQ(movie.GetFieldInteger(fieldDate), 0);
  for (int field : {fieldRating, fieldYear, fieldLength, fieldVideoBitrate, fieldAudioBitrate, fieldDisks})
    EXPECT_EQ(movie.GetFieldInteger(field), -1);
  EXPECT_EQ(movie.GetFieldInteger(fieldActors), -1);
  // A field index one past the end, or negative, gives empty text rather than failing.
  EXPECT_EQ(movie.GetFieldText(fieldCount, false), "");
  EXPECT_EQ(movie.GetFieldText(-1, false), "");
  EXPECT_EQ(movie.Picture(), "");
  EXPECT_EQ(movie.SnapCount(), 0);
}

struct RatingCase {
  const char* text;
  int tenths;
};

// Makes gtest print each case's text in failure output instead of the struct's raw bytes.
void PrintTo(const RatingCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class RatingInGerman : public ::testing::TestWithParam<RatingCase> {};

TEST_P(RatingInGerman, StoresTenths) {
  // LocalePin sets the German locale for this scope only, so both the comma and the dot decimal
  // forms are tried under it.
  const LocalePin german(QLocale(QLocale::German, QLocale::Germany));
  TMovie movie;
  movie.SetFieldText(fieldRating, QString::fromLatin1(GetParam().text));
  EXPECT_EQ(movie.GetFieldInteger(fieldRating), GetParam().tenths);
}

// The rating is kept in tenths and extra digits are cut off, not rounded: "2.39" gives 23.
// "1.000,5" is refused because of its group separator and reads as -1, as does any text that is
// not a number. A negative value is accepted: "-0.5" gives -5.
INSTANTIATE_TEST_SUITE_P(Texts, RatingInGerman,
                         ::testing::Values(RatingCase{"7.5", 75}, RatingCase{"7,5", 75}, RatingCase{"", -1},
                                           RatingCase{"good", -1}, RatingCase{"10", 100}, RatingCase{"2.39", 23},
                                           RatingCase{"1.000,5", -1}, RatingCase{"-0.5", -5}));

TEST(Movie, RatingTextForStorageDisplayAndTruncation) {
  TSettings settings;
  TMovie& movie = settings.DefaultMovie;
  movie.SetFieldText(fieldRating, "7.5");
  {
    const LocalePin german(QLocale(QLocale::German, QLocale::Germany));
    // Passing false asks for the stored form, which always uses a dot. Passing true asks for the
    // display form, which follows the locale.
    EXPECT_EQ(movie.GetFieldText(fieldRating, false), "7.5");
    EXPECT_EQ(movie.GetFieldText(fieldRating, true), "7,5");
  }
  EXPECT_EQ(movie.GetFieldText(fieldRating, true), "7.5");
  movie.SetFieldText(fieldRating, "8");
  // A whole number gets one decimal in the stored text: "8" reads back as "8.0".
  EXPECT_EQ(movie.GetFieldText(fieldRating, false), "8.0");
  settings.Options.MovieInfo.RatingTrunc = true;
  movie.SetFieldText(fieldRating, "7.5");
  EXPECT_EQ(movie.GetFieldText(fieldRating, false), "7");
  // A missing attribute leaves the rating alone, although its text is cut.
  MovieElement other("Year=\"2001\"");
  movie.LoadFromXML(other.Get());
  EXPECT_EQ(movie.GetFieldInteger(fieldRating), 75);
}

TEST(Movie, CheckedYearLineBreaksAndNumbers) {
  TMovie movie;
  MovieElement element(
      "Checked=\"false\" Year=\"\" Description=\"one|two||\" Number=\"x\" Length=\"95\" Disks=\"2a\" "
      "FormattedTitle=\"ignored\" Comments=\"&lt;c&gt;\"");
  movie.LoadFromXML(element.Get());
  EXPECT_EQ(movie.GetFieldText(fieldChecked, false), "False");
  EXPECT_EQ(movie.GetFieldInteger(fieldYear), -1);
  EXPECT_EQ(movie.GetFieldText(fieldYear, false), "");
  // Each "|" in an attribute becomes CR LF, including the trailing ones: "one|two||" gives one, CR
  // LF, two, then CR LF twice.
  EXPECT_EQ(movie.GetFieldText(fieldDescription, false), "one\r\ntwo\r\n\r\n");
  // Number "x" reads as 0, but Disks "2a" reads as -1, so the two fields fall back differently on
  // bad text.
  EXPECT_EQ(movie.GetFieldInteger(fieldNumber), 0);
  EXPECT_EQ(movie.GetFieldText(fieldLength, false), "95");
  EXPECT_EQ(movie.GetFieldInteger(fieldDisks), -1);
  EXPECT_EQ(movie.GetFieldText(fieldComments, false), "<c>");
  for (const char* text : {"yes", "1", "True", "-"}) {
    movie.SetFieldText(fieldChecked, text);
    EXPECT_EQ(movie.GetFieldText(fieldChecked, false), "True") << text;
  }
  for (const char* text : {"", "0", "FALSE"}) {
    movie.SetFieldText(fieldChecked, text);
    EXPECT_EQ(movie.GetFieldText(fieldChecked, false), "False") << text;
  }
}

TEST(Movie, DateInTheShortDateFormat) {
  TMovie movie;
  movie.SetFieldText(fieldDate, "12/25/2003");
  // The date is stored as a count of days from 1899-12-30, so "12/25/2003" becomes that many days.
  EXPECT_EQ(movie.GetFieldInteger(fieldDate), QDate(1899, 12, 30).daysTo(QDate(2003, 12, 25)));
  EXPECT_EQ(movie.GetFieldText(fieldDate, true), "12/25/2003");
  {
    const LocalePin german(QLocale(QLocale::German, QLocale::Germany));
    // Under German the same stored day reads back as "25.12.2003": the date text follows the
    // current locale's short date format, whichever form is asked for.
    EXPECT_EQ(movie.GetFieldText(fieldDate, false), "25.12.2003");
  }
  // An unparsable date stores 0, and 0 reads back as empty text.
  movie.SetFieldText(fieldDate, "someday");
  EXPECT_EQ(movie.GetFieldInteger(fieldDate), 0);
  EXPECT_EQ(movie.GetFieldText(fieldDate, false), "");
}

TEST(Movie, LoadWithoutElementFails) {
  TMovie movie;
  try {
    // A null element is refused with this exact message.
    movie.LoadFromXML(nullptr);
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "TMovie.LoadFromXML : nil element");
  }
}

struct TitleCase {
  int mode;
  const char* original;
  const char* translated;
  const char* expected;
};

void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.mode << " " << c.original << "/" << c.translated; }

class TitleModes : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleModes, BuildTheTitle) {
  const TitleCase& c = GetParam();
  // The third argument, "DVD 12", is the text mode 4 returns. The last argument is null here.
  EXPECT_EQ(TMovie::FormatTitle(c.original, c.translated, "DVD 12", c.mode, nullptr), c.expected);
}

// Mode 0 gives the original title and mode 1 the translated title, falling back to the original
// when the translation is empty. Mode 2 gives "original (translated)" and mode 3 gives "translated
// (original)"; each drops the brackets when either side is empty. Mode 5 gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Modes, TitleModes,
    ::testing::Values(TitleCase{0, "O", "T", "O"}, TitleCase{1, "O", "T", "T"}, TitleCase{1, "O", "", "O"},
                      TitleCase{2, "O", "T", "O (T)"}, TitleCase{2, "O", "", "O"}, TitleCase{2, "", "T", "T"},
                      TitleCase{3, "O", "T", "T (O)"}, TitleCase{3, "", "T", "T"}, TitleCase{3, "O", "", "O"},
                      TitleCase{4, "O", "T", "DVD 12"}, TitleCase{5, "O", "T", ""}));

TEST(Movie, FormattedTitleMovesListedPrefixes) {
  TSettings settings;
  settings.TitlePrefixes.SetText("The\r\nL'\r\nL\r\n");
  settings.Options.MovieList.TitleDisplay.TitleColumn = 2;
  TMovie& movie = settings.DefaultMovie;
  // The original title is given in lower case, to show that the prefix match ignores case.
  movie.SetFieldText(fieldOriginalTitle, "the matrix");
  movie.SetFieldText(fieldTranslatedTitle, "L'avion");
  // While Prefixes.Use is off, TitleColumn 2 joins the two titles with no prefix moving.
  EXPECT_EQ(movie.GetFieldText(fieldFormattedTitle, false), "the matrix (L'avion)");
  settings.Options.MovieList.TitleDisplay.Prefixes.Use = true;
  // With Use on, each matched prefix moves to the end after a comma, and the rest starts with a
  // capital. "the matrix" becomes "Matrix, the" and "L'avion" becomes "Avion, L'", because a
  // prefix ending in an apostrophe needs no space after it.
  EXPECT_EQ(movie.GetFieldText(fieldFormattedTitle, false), "Matrix, the (Avion, L')");
  // A prefix must be followed by a space: "Them" does not match "The". A leading blank also stops
  // the match. A title that is only "The " leaves an empty rest, giving ", The".
  EXPECT_EQ(TMovie::MovePrefix("Them All", settings.TitlePrefixes), "Them All");
  EXPECT_EQ(TMovie::MovePrefix(" The", settings.TitlePrefixes), " The");
  EXPECT_EQ(TMovie::MovePrefix("The ", settings.TitlePrefixes), ", The");
}

// Snapshots are looked up in the current directory, which the program keeps
// at its own folder.
class MovieSnapshots : public TempDirTest {
 protected:
  // The current path is saved before the change, so TearDown can restore it for the tests that
  // follow.
  void SetUp() override {
    m_saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(DirPath()));
  }
  void TearDown() override { QDir::setCurrent(m_saved); }

 private:
  QString m_saved;
};

// Pictures are read from a small copy whose name adds "t" before the extension: "a.png" is read
// from "at.png". Only the file name is kept from the snapshot path, whether it uses backslashes or
// slashes.
TEST_F(MovieSnapshots, PicturesLoadByExtensionFromTheSmallCopy) {
  QImage png(3, 2, QImage::Format_RGB32);
  png.fill(Qt::red);
  ASSERT_TRUE(png.save(Path("at.png"), "PNG"));
  QImage jpeg(5, 4, QImage::Format_RGB32);
  jpeg.fill(Qt::blue);
  ASSERT_TRUE(jpeg.save(Path("bt.JPEG"), "JPEG"));
  // The smallest GIF: one pixel.
  WriteFileBytes(Path("ct.gif"), QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw=="));
  TMovie movie;
  MovieElement element(
      "SnapCount=\"4\" Snap1=\"C:\\pics\\a.png\" Snap2=\"/x/b.JPEG\" Snap3=\"c.gif\" Snap4=\"missing.jpe\" "
      "Picture=\"cover|.jpg\"");
  movie.LoadFromXML(element.Get());
  // "|" in the Picture attribute becomes CR LF, as in other text fields.
  EXPECT_EQ(movie.Picture(), "cover\r\n.jpg");
  ASSERT_EQ(movie.SnapCount(), 4);
  EXPECT_EQ(movie.SnapName(1), "C:\\pics\\a.png");
  EXPECT_EQ(movie.SnapKind(1), TMovie::TPictureKind::Png);
  EXPECT_EQ(movie.SnapPicture(1).size(), QSize(3, 2));
  EXPECT_EQ(movie.SnapKind(2), TMovie::TPictureKind::Jpeg);
  EXPECT_EQ(movie.SnapPicture(2).size(), QSize(5, 4));
  EXPECT_EQ(movie.SnapKind(3), TMovie::TPictureKind::Gif);
  EXPECT_EQ(movie.SnapPicture(3).size(), QSize(1, 1));
  // The kind comes from the extension alone, and its case is ignored, so ".jpe" is Jpeg. No
  // "missingt.jpe" exists, so the picture is null and no error is raised.
  EXPECT_EQ(movie.SnapKind(4), TMovie::TPictureKind::Jpeg);
  EXPECT_TRUE(movie.SnapPicture(4).isNull());
}

TEST_F(MovieSnapshots, UnknownKindStopsTheLoadAfterTheFields) {
  TMovie movie;
  MovieElement element("Actors=\"A|B\" Picture=\"p.png\" SnapCount=\"2\" Snap1=\"one.bmp\" Snap2=\"two.png\"");
  // An unknown kind such as ".bmp" throws EMovieAbort while snapshots are being read. Fields,
  // Picture and the names read so far are kept, and Snap2 is never read.
  EXPECT_THROW(movie.LoadFromXML(element.Get()), EMovieAbort);
  EXPECT_EQ(movie.GetFieldText(fieldActors, false), "A\r\nB");
  EXPECT_EQ(movie.Picture(), "p.png");
  EXPECT_EQ(movie.SnapName(1), "one.bmp");
  EXPECT_EQ(movie.SnapName(2), "");
}

TEST_F(MovieSnapshots, BadCountsAndBrokenPictures) {
  TMovie movie;
  MovieElement notNumber("SnapCount=\"two\"");
  // A SnapCount that is not a number throws EConvertError, not the kinds of error used for
  // pictures.
  EXPECT_THROW(movie.LoadFromXML(notNumber.Get()), EConvertError);

  // The record has ten snapshot slots; the eleventh (a kind no reader
  // knows) is never looked at.
  QString snaps = "SnapCount=\"11\" Snap11=\"eleven.bmp\"";
  for (int i = 1; i <= 10; ++i) snaps += QString(" Snap%1=\"s%1.png\"").arg(i);
  MovieElement tooMany(snaps);
  // The count is held to ten, so the unknown ".bmp" kind in Snap11 never causes an abort.
  movie.LoadFromXML(tooMany.Get());
  EXPECT_EQ(movie.SnapCount(), 10);
  EXPECT_EQ(movie.SnapName(10), "s10.png");

  // This is the small copy of "broken.png". It exists but cannot be decoded, so the load throws,
  // unlike a missing file.
  WriteFileBytes(Path("brokent.png"), "not a picture");
  MovieElement broken("SnapCount=\"1\" Snap1=\"broken.png\"");
  EXPECT_THROW(movie.LoadFromXML(broken.Get()), EMoviePictureError);
}

}  // namespace
