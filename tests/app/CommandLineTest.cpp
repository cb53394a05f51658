/*
 * Runs the program's command-line entry point in-process and checks its exit status and the text
 * it writes to each stream for the check, stats, render and catalog modes. RunWith puts the
 * program name in front of the options and captures both streams. The status stays empty when the
 * command line does not end the run itself, as with /tr_show_errors, --screenshot or --catalog.
 * Check tests write small language files into the temporary folder and compare every reported
 * line. Render tests save pictures and compare their sizes, colours and pixel blocks. Status 0
 * allows warnings, 1 means errors were found and 2 means an unreadable file or bad arguments.
 */
#include "app/CommandLine.h"

#include "app/MainWindow.h"
#include "frame/MovieFrame.h"
#include "toolkit/Screen.h"

#include "support/TestSupport.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <cmath>
#include <sstream>

namespace {

// The status is empty when RunCommandLine returns none; out and err hold everything written to
// standard output and standard error.
struct Outcome {
  std::optional<int> status;
  std::string out;
  std::string err;
};

// The program name is added as argument zero, so each test passes only options; string streams let
// the output be compared exactly.
Outcome RunWith(const QStringList& args) {
  std::ostringstream out;
  std::ostringstream err;
  Outcome run;
  run.status = RunCommandLine(QStringList{"vornik-gui-designer"} + args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The trailing slash lets a file name be appended directly.
const QString kSamples = QStringLiteral(VORNIK_SOURCE_DIR "/sample/Languages/");

class CommandLine : public TempDirTest {};

// A clean file prints nothing at all with --check, so empty output and status 0 together mean all
// four samples pass.
TEST_F(CommandLine, SampleFilesAreClean) {
  const Outcome run = RunWith({"--check", kSamples + "English.lng", kSamples + "Deutsch.lng", kSamples + "Espanol.lng",
                               kSamples + "Francais.lng"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
}

TEST_F(CommandLine, MistakesGiveErrorsAndWarningsWithLineNumbers) {
  const QString file = Path("bad.lng");
  WriteFileBytes(file,
                 "[FileInformation]\r\nName=Bad\r\n\r\n[MainForm]\r\nNoSuch.Caption=x\r\nCBLock.NoProp=1\r\n"
                 "CBLock.Font=1\r\n[TMovieFrame]\r\nEMedia.Width=abc\r\nEMedia.Left=$20\r\n"
                 "EDescription.Lines.Strings[-1]=x\r\n");
  // Kept so the last check can show that --check leaves the file's bytes as they were.
  const QByteArray before = ReadFileBytes(file);
  const Outcome run = RunWith({"--check", file});
  EXPECT_EQ(run.status, 1);
  const std::string name = file.toStdString();
  EXPECT_EQ(run.out, name + ":5: error: Unable to assign value for NoSuch.Caption = x\n" + name +
                         ":6: warning: CBLock.NoProp: no such property; the line changes nothing\n" + name +
                         ":7: warning: CBLock.Font: the property cannot be set from a file; the line changes nothing\n" +
                         name + ":9: error: Unable to assign value for EMedia.Width = abc\n" + name +
                         ":11: warning: EDescription.Lines.Strings[-1]: the path leads to nothing; the line changes "
                         "nothing\n" +
                         // The field moved to 32 leaves its label no room; the label has no key of its own.
                         name + ":1: warning: LMedia: caption \"Media Label:\" needs 65 px, runs 41 px into EMedia\n" +
                         name + ":1: warning: LMedia: at 120 dpi, caption \"Media Label:\" needs 78 px, runs 48 px into "
                         "EMedia\n");
  EXPECT_EQ(ReadFileBytes(file), before);  // never written
}

// Four ways the header can be hard for the language list to find: line feeds alone, the wrong
// case, a comment before it (reported on its own line, 3), and no header at all. Each is only a
// warning, so the status stays 0.
TEST_F(CommandLine, FileInformationTheLanguageListCannotFindIsAWarning) {
  const std::vector<std::pair<QByteArray, std::string>> cases{
      {"[FileInformation]\nName=x\n\n", ":1: warning: line feeds without carriage returns"},
      {"[fileinformation]\r\nName=x\r\n\r\n", ":1: warning: the language list finds only \"[FileInformation]\""},
      {"; c\r\n\r\n[FileInformation]\r\nName=x\r\n\r\n", ":3: warning: \"[FileInformation]\" comes after"},
      {"[MainForm]\r\n", ":1: warning: no \"[FileInformation]\" block"}};
  for (const auto& [bytes, expected] : cases) {
    // The same path on each pass, so each case overwrites the previous file.
    const QString file = Path("info.lng");
    WriteFileBytes(file, bytes);
    const Outcome run = RunWith({"--check", file});
    EXPECT_EQ(run.status, 0) << bytes.toStdString();
    EXPECT_NE(run.out.find(expected), std::string::npos) << run.out;
  }
  WriteFileBytes(Path("good.lng"), "[FileInformation]\r\nName=x\r\n\r\n");
  EXPECT_EQ(RunWith({"--check", Path("good.lng")}).out, "");
}

TEST_F(CommandLine, WarningsAloneAreNotErrors) {
  const QString file = Path("warn.lng");
  WriteFileBytes(file, "[FileInformation]\r\nName=W\r\n\r\n[MainForm]\r\nCBLock.NoProp=1\r\n");
  const Outcome run = RunWith({"--check", file});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, file.toStdString() + ":5: warning: CBLock.NoProp: no such property; the line changes nothing\n");
}

// A file whose panel has layout problems: a caption too long for its row
// (reported on its Caption line), a field moved over another (on its Left
// line) and one moved outside by its Top alone (on line 1).
const QByteArray kBrokenLayout =
    "[FileInformation]\r\nName=Broken\r\n\r\n[TMovieFrame]\r\nLTranslatedTitle.Left=8\r\n"
    "LTranslatedTitle.Caption=\xc3\x9c&bersetzter Titel des Films:\r\nEDirector.Left=104\r\nEDirector.Top=140\r\n"
    "EReleaseNotes.Top=600\r\n";

// The layout is reported in child order, first at the current resolution and then again at 120
// dpi. There the sizes grow by 120/96: the 257 x 12 px overlap becomes 321 x 15, and 3 px past the
// bottom become 4. Caption widths depend on the font, so they are matched as any number.
TEST_F(CommandLine, LayoutProblemsAreWarningsOnTheLinesOfTheirControls) {
  const QString file = Path("broken.lng");
  WriteFileBytes(file, kBrokenLayout);
  const Outcome run = RunWith({"--check", file});
  EXPECT_EQ(run.status, 0);  // warnings do not fail
  const QString out = QString::fromUtf8(run.out);
  // The file name becomes part of a regular expression, so characters such as dots are escaped.
  const QString name = QRegularExpression::escape(file);
  // In child order, the layout as it stands first.
  const QStringList expected{
      name + ":7: warning: EDirector: overlaps EProducer by 257 x 12 px",
      name + ":6: warning: LTranslatedTitle: caption \"\u00dcbersetzter Titel des Films:\" needs \\d+ px, runs \\d+ px "
             "into ETranslatedTitle",
      name + ":1: warning: EReleaseNotes: lies partly outside the panel: 3 px past its bottom edge",
      name + ":7: warning: EDirector: at 120 dpi, overlaps EProducer by 321 x 15 px",
      name + ":6: warning: LTranslatedTitle: at 120 dpi, caption \"\u00dcbersetzter Titel des Films:\" needs \\d+ px, "
             "runs \\d+ px into ETranslatedTitle",
      name + ":1: warning: EReleaseNotes: at 120 dpi, lies partly outside the panel: 4 px past its bottom edge"};
  // Anchored at both ends, so an extra, missing or reordered line fails the match.
  EXPECT_TRUE(QRegularExpression("^" + expected.join("\n") + "\n$").match(out).hasMatch()) << run.out;
}

// The same file is rendered twice; only the render with --problems may draw pure red outlines.
TEST_F(CommandLine, RenderWithProblemsOutlinesTheControlsConcerned) {
  const QString file = Path("broken.lng");
  WriteFileBytes(file, "[FileInformation]\r\nName=Broken\r\n\r\n[TMovieFrame]\r\nLTranslatedTitle.Caption="
                       "\xc3\x9c&bersetzter Titel des Films:\r\n");
  ASSERT_EQ(RunWith({"--render", file, Path("plain.png")}).status, 0);
  ASSERT_EQ(RunWith({"--render", file, Path("marked.png"), "--problems"}).status, 0);
  // The smallest rectangle holding every pure red pixel; it stays null when there are none.
  const auto redArea = [](const QImage& image) {
    QRect area;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == qRgb(255, 0, 0)) area |= QRect(x, y, 1, 1);
    return area;
  };
  EXPECT_TRUE(redArea(QImage(Path("plain.png"))).isNull());
  // The outlines lie around the label and the field it runs into: from three
  // pixels left of and above the label to three right of the field.
  TMainForm window(nullptr);
  // The picture shows the whole window, while the frame's control positions are relative to its
  // panel, so the panel's offset within the window is added.
  const QPoint panel = window.FrmMovie()->ClientOrigin() - window.ClientOrigin();
  // The label starts at 8, 101 and the field ends at 549, 122. QRect's bottom-right point is
  // inclusive, so +2 there covers as many pixels as -3 does at the top left.
  EXPECT_EQ(redArea(QImage(Path("marked.png"))), QRect(panel + QPoint(8 - 3, 101 - 3), panel + QPoint(549 + 2, 122 + 2)));
}

// A missing file, --check with no file, --render with no picture name and an unknown option all
// give 2; --help gives 0 and lists the modes.
TEST_F(CommandLine, UnreadableFilesAndBadArgumentsGiveTwo) {
  Outcome run = RunWith({"--check", Path("missing.lng")});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot be read"), std::string::npos);
  EXPECT_EQ(RunWith({"--check"}).status, 2);
  EXPECT_EQ(RunWith({"--render", kSamples + "English.lng"}).status, 2);
  EXPECT_EQ(RunWith({"--bogus"}).status, 2);
  run = RunWith({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("--check FILE..."), std::string::npos);
  // Options meant for the window give no status, so the caller goes on to start the window.
  EXPECT_FALSE(RunWith({"/tr_show_errors"}).status.has_value());
  EXPECT_FALSE(RunWith({"--screenshot", Path("shot.png")}).status.has_value());
}

// The folder after --catalog is found whether it stands alone or among other window options, and
// the run is still left to the window.
TEST_F(CommandLine, CatalogNamesAFolderForTheWindow) {
  for (const QStringList& args : {QStringList{"--catalog", Path("c")}, QStringList{"/tr_show_errors", "--catalog", Path("c")},
                                  QStringList{"--catalog", Path("c"), "--screenshot", Path("shot.png")}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    EXPECT_FALSE(RunWith(args).status.has_value());
    EXPECT_EQ(CatalogArgument(QStringList{"vornik-gui-designer"} + args), Path("c"));
  }
  // Without --catalog the result is empty.
  EXPECT_EQ(CatalogArgument({"vornik-gui-designer", "/prefs", "p.xml"}), "");
  // --catalog with no folder after it is a bad argument even next to a window option.
  const Outcome missing = RunWith({"/tr_show_errors", "--catalog"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("--catalog needs a folder"), std::string::npos) << missing.err;
  EXPECT_NE(RunWith({"--help"}).out.find("--catalog FOLDER"), std::string::npos);
}

// The window picture is 787 x 637 at the default resolution.
TEST_F(CommandLine, RenderSavesThePictureOfTheWindow) {
  const QString png = Path("de.png");
  const QString english = Path("en.png");
  EXPECT_EQ(RunWith({"--render", kSamples + "Deutsch.lng", png}).status, 0);
  EXPECT_EQ(RunWith({"--render", kSamples + "English.lng", english}).status, 0);
  const QImage image(png);
  EXPECT_EQ(image.size(), QSize(787, 637));
  // A window with its controls and texts, not a blank picture; and the
  // German file's, whose layout and captions are not the English ones.
  EXPECT_GT(ColourCount(image, image.rect()), 20);
  EXPECT_NE(image, QImage(english));
}

// At 120 dpi the 553 px panel becomes 691 (553 x 1.25, rounded down), 138 more; at 144 dpi it
// becomes 830 (553 x 1.5 = 829.5), 277 more. The window grows by the same amount.
TEST_F(CommandLine, RenderAtAFinerResolutionScalesThePanelAndMakesRoomForIt) {
  const QString normal = Path("96.png");
  const QString at120 = Path("120.png");
  const QString at144 = Path("144.png");
  ASSERT_EQ(RunWith({"--render", kSamples + "English.lng", normal}).status, 0);
  ASSERT_EQ(RunWith({"--render", kSamples + "English.lng", at120, "--dpi", "120"}).status, 0);
  ASSERT_EQ(RunWith({"--render", kSamples + "English.lng", at144, "--dpi", "144"}).status, 0);
  const QImage a(normal), b(at120), c(at144);
  // The window grows by as much as the panel does, so the scaled panel fits:
  // its 553 pixels of width become 691 at 120 and 830 at 144.
  EXPECT_EQ(a.size(), QSize(787, 637));
  EXPECT_EQ(b.width(), 787 + 138);
  EXPECT_EQ(c.width(), 787 + 277);
  EXPECT_GT(b.height(), a.height() + 150);
  EXPECT_GT(c.height(), b.height() + 150);
  // The resolution was for the pictures only.
  EXPECT_EQ(Screen().PixelsPerInchOverride(), 0);
  // Zero, text that is no number and 481 are refused with 2, and no picture is written.
  for (const char* bad : {"0", "abc", "481"})
    EXPECT_EQ(RunWith({"--render", kSamples + "English.lng", Path("x.png"), "--dpi", bad}).status, 2) << bad;
  EXPECT_EQ(RunWith({"--render", kSamples + "English.lng", Path("x.png"), "--dpi"}).status, 2);
  EXPECT_EQ(RunWith({"--render", kSamples + "English.lng", Path("x.png"), "--bogus"}).status, 2);
  EXPECT_FALSE(QFileInfo::exists(Path("x.png")));
}

// The reference file supplies the keys and the shape each translation is compared against.
TEST_F(CommandLine, ChecksAgainstAReferencePrintWarningsAndTheSummary) {
  const QString file = Path("Deutsch.lng");
  const QString reference = Path("English.lng");
  WriteFileBytes(reference,
                 "[FileInformation]\r\nName=English\r\n\r\n[MainForm]\r\nCBLock.Caption=&Enable editing\r\n"
                 "Label5.Caption=Version:\r\nMessages.Strings.Strings[0]=%d movies|deleted\r\n"
                 "Label6.Caption=Authors:\r\n");
  WriteFileBytes(file,
                 "[FileInformation]\r\nName=Deutsch\r\n\r\n[MainForm]\r\nCBLock.Caption=Bearbeiten\r\n"
                 "Label5.Caption=Version:\r\nMessages.Strings.Strings[0]=%s Filme gel\xc3\xb6scht\r\n");
  const std::string name = file.toStdString();
  Outcome run = RunWith({"--check", file, "--reference", reference});
  EXPECT_EQ(run.status, 0);
  // Each warning compares the translation with the reference's text: the & accelerator, the
  // printf-style placeholders, and the | line breaks.
  EXPECT_EQ(run.out, name + ":5: warning: CBLock.Caption: no accelerator (&), the reference has one\n" + name +
                         ":7: warning: Messages.Strings.Strings[0]: placeholders %s differ from the reference's %d\n" +
                         name + ":7: warning: Messages.Strings.Strings[0]: 0 line breaks (|), the reference has 1\n");
  run = RunWith({"--stats", file, "--reference", reference});
  EXPECT_EQ(run.status, 0);
  // The reference has 4 keys. Label6 is missing, Label5 equals the reference and the other 2
  // differ, giving 2 of 4, or 50 %. The three warnings fall on 2 keys.
  EXPECT_EQ(run.out, "2 of 4 translated (50 %), 1 missing, 1 same as reference, 0 obsolete, 2 problems\n");

  // --stats needs --reference; --reference needs a file, and one that can be read.
  EXPECT_EQ(RunWith({"--stats", file}).status, 2);
  EXPECT_EQ(RunWith({"--check", file, "--reference"}).status, 2);
  run = RunWith({"--stats", file, "--reference", Path("missing.lng")});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("missing.lng: error: the file cannot be read"), std::string::npos);
}

// --verbose prints one encoding line per file in the order given. --encoding overrides the
// detected encoding, and the detected one is still named. Without --verbose a clean file prints
// nothing.
TEST_F(CommandLine, VerboseTellsTheEncodingAndEncodingOverrulesIt) {
  Outcome run = RunWith({"--check", kSamples + "Russian.lng", kSamples + "English.lng", "--verbose"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, (kSamples + "Russian.lng: encoding: Windows-1251 (detected)\n" + kSamples +
                      "English.lng: encoding: UTF-8 (detected)\n")
                         .toStdString());
  run = RunWith({"--check", "--encoding", "cp1252", kSamples + "Russian.lng", "--verbose"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            (kSamples + "Russian.lng: encoding: Windows-1252 (chosen), detected: Windows-1251\n").toStdString());
  EXPECT_EQ(RunWith({"--check", kSamples + "Russian.lng"}).out, "");
}

TEST_F(CommandLine, RenderReadsTheFileInTheEncodingGiven) {
  // The panel's captions in Cyrillic and, read as Windows-1252, in Latin
  // letters: two different pictures of the same size.
  const QString cyrillic = Path("ru.png");
  const QString latin = Path("ru-1252.png");
  ASSERT_EQ(RunWith({"--render", kSamples + "Russian.lng", cyrillic}).status, 0);
  // The encoding choice reaches rendering as well as checking, and --verbose reports it there too.
  const Outcome run = RunWith({"--render", kSamples + "Russian.lng", latin, "--encoding", "Windows-1252", "--verbose"});
  ASSERT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Windows-1252 (chosen), detected: Windows-1251"), std::string::npos) << run.out;
  const QImage a(cyrillic), b(latin);
  EXPECT_EQ(a.size(), b.size());
  EXPECT_NE(a, b);
}

// An encoding name that is not accepted, or a missing value, gives 2 with a message on standard
// error, and nothing is rendered.
TEST_F(CommandLine, UnknownEncodingsAndMissingValuesGiveTwo) {
  const QString russian = kSamples + "Russian.lng";
  for (const QStringList& args : {QStringList{"--check", russian, "--encoding", "KOI8-R"},
                                  QStringList{"--check", russian, "--encoding"},
                                  QStringList{"--render", russian, Path("x.png"), "--encoding", "x"}}) {
    const Outcome run = RunWith(args);
    EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
    EXPECT_NE(run.err, "");
  }
  EXPECT_FALSE(QFileInfo::exists(Path("x.png")));
}

// Each scaled picture is the 1x size multiplied by the factor and rounded up. For example, 787 x
// 1.25 = 983.75 gives 984, and 637 x 1.25 = 796.25 gives 797.
TEST_F(CommandLine, RenderAtAScreenScaleHasThatManyDevicePixelsDrawnAtThatResolution) {
  const QString normal = Path("1x.png");
  ASSERT_EQ(RunWith({"--render", kSamples + "English.lng", normal}).status, 0);
  const QImage a(normal);
  const struct {
    const char* scale;
    double factor;
  } cases[] = {{"1.25", 1.25}, {"1.5", 1.5}, {"2", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    const QString scaled = Path(QStringLiteral("%1x.png").arg(QLatin1String(c.scale)));
    ASSERT_EQ(RunWith({"--render", kSamples + "English.lng", scaled, "--scale", c.scale}).status, 0);
    const QImage b(scaled);
    EXPECT_EQ(b.size(), QSize(static_cast<int>(std::ceil(a.width() * c.factor)),
                              static_cast<int>(std::ceil(a.height() * c.factor))));
    // The scaled pictures are kept in the build folder for looking at.
    b.save(QStringLiteral(VORNIK_BINARY_DIR "/render-English-at-%1x.png").arg(QLatin1String(c.scale)));
    if (c.factor != 2) continue;
    // Not the 1x picture scaled up, which repeats each pixel in a 2 x 2
    // block: text and lines are drawn at the finer resolution.
    QImage enlarged = a.convertToFormat(QImage::Format_RGB32).scaled(a.size() * 2);
    EXPECT_NE(b.convertToFormat(QImage::Format_RGB32), enlarged);
    // Counts the 2 x 2 blocks whose four pixels are not all alike; a plain doubling of the 1x
    // picture would leave none.
    int mixed = 0;
    for (int y = 0; y + 1 < b.height(); y += 2)
      for (int x = 0; x + 1 < b.width(); x += 2) {
        const QRgb p = b.pixel(x, y);
        if (b.pixel(x + 1, y) != p || b.pixel(x, y + 1) != p || b.pixel(x + 1, y + 1) != p) ++mixed;
      }
    // Width x height / 4 is the number of blocks, and / 100 takes 1 % of them.
    EXPECT_GT(mixed, b.width() * b.height() / 4 / 100);  // more than 1 % of the blocks
  }
  // With a resolution too, in either order.
  const QString both = Path("both.png");
  ASSERT_EQ(RunWith({"--render", kSamples + "English.lng", both, "--scale", "2", "--dpi", "120"}).status, 0);
  // The scale multiplies the width that 120 dpi already widened: 2 x 925 = 1850.
  EXPECT_EQ(QImage(both).width(), 2 * (787 + 138));
  // Zero, values below 1, text that is no number and 4.5 are refused, as are a missing value and a
  // second --scale.
  for (const char* bad : {"0", "0.5", "abc", "4.5"})
    EXPECT_EQ(RunWith({"--render", kSamples + "English.lng", Path("x.png"), "--scale", bad}).status, 2) << bad;
  EXPECT_EQ(RunWith({"--render", kSamples + "English.lng", Path("x.png"), "--scale"}).status, 2);
  EXPECT_EQ(RunWith({"--render", kSamples + "English.lng", Path("x.png"), "--scale", "2", "--scale", "2"}).status, 2);
  EXPECT_FALSE(QFileInfo::exists(Path("x.png")));
}

}  // namespace
