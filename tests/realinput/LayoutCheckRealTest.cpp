// The layout check with real input: a language whose year label is too long
// for its row, editing switched on, then the year field moved out of the
// label's way, by keys and by a drag; the line under the panel follows.
#include "realinput/RealInputFixture.h"

#include "support/TestSupport.h"

namespace {

// Whether a PPM picture (P6, as the session grabs it) shows the red of the
// problem count.
bool ShowsRed(const QByteArray& ppm) {
  // The header: "P6", width, height and the largest sample value, each
  // after white space, then one white-space byte before the samples.
  qsizetype at = 0;
  QList<QByteArray> fields;
  while (fields.size() < 4 && at < ppm.size()) {
    while (at < ppm.size() && QChar(ppm[at]).isSpace()) ++at;
    const qsizetype start = at;
    while (at < ppm.size() && !QChar(ppm[at]).isSpace()) ++at;
    fields << ppm.mid(start, at - start);
  }
  if (fields.size() < 4) return false;
  // Samples of one or two bytes (most significant first).
  const qsizetype sample = fields[3].toInt() > 255 ? 2 : 1;
  for (qsizetype i = at + 1; i + 3 * sample <= ppm.size(); i += 3 * sample) {
    const auto r = static_cast<uchar>(ppm[i]);
    const auto g = static_cast<uchar>(ppm[i + sample]);
    const auto b = static_cast<uchar>(ppm[i + 2 * sample]);
    if (r > 200 && g < 80 && b < 80) return true;
  }
  return false;
}

class LayoutCheckRealTest : public RealInputTest {
 protected:
  void SetUp() override {
    RealInputTest::SetUp();
    if (HasFatalFailure()) return;
    // "Jahr der Erstausgabe:" needs more room than the 96 pixels before the
    // year field, as laid out and at 120 dpi.
    const QString file = program.LanguageFile(QStringLiteral("English.lng"));
    QByteArray bytes = ReadFileBytes(file);
    ASSERT_TRUE(bytes.contains("LYear.Caption=Year:\r\n"));
    bytes.replace("LYear.Caption=Year:\r\n", "LYear.Caption=Jahr der Erstausgabe:\r\n");
    WriteFileBytes(file, bytes);
    OpenEnglish();
  }
};

TEST_F(LayoutCheckRealTest, TheLineUnderThePanelCountsTheProblemsAndEmptiesWhenTheFieldMakesRoom) {
  const QRect line = MainWindowRect("LLayoutProblems");
  const QByteArray before = SettledPicture(line);
  ASSERT_FALSE(before.isEmpty());
  EXPECT_FALSE(ShowsRed(before));
  ASSERT_FALSE(EnableEditing().isEmpty());
  // "2 layout problems" in red: the caption, as laid out and at 120 dpi.
  const QByteArray two = SettledPicture(line, before);
  ASSERT_FALSE(two.isEmpty()) << "the line under the panel did not change";
  EXPECT_TRUE(ShowsRed(two));
  // Twelve pixels to the right by keys: at 120 dpi the caption fits now,
  // as laid out not yet: "1 layout problem".
  session.Click(MainWindowPoint("EYear"));
  for (int i = 0; i < 12; ++i) session.Key(QStringLiteral("ctrl+Right"));
  const QByteArray one = SettledPicture(line, two);
  ASSERT_FALSE(one.isEmpty()) << "the count did not change";
  EXPECT_TRUE(ShowsRed(one));
  // A drag of three grid steps more gives the caption all the room it needs:
  // the line goes, leaving the design surface's grid.
  const QPoint year = MainWindowPoint("EYear") + QPoint(12, 0);
  session.Drag(year, year + QPoint(24, 0));
  const QByteArray none = SettledPicture(line, one);
  ASSERT_FALSE(none.isEmpty()) << "the count did not change";
  EXPECT_FALSE(ShowsRed(none));
  EXPECT_NE(none, two);
  EXPECT_TRUE(SaveAndWaitFor({"EYear.Left=140", "LYear.Caption=Jahr der Erstausgabe:"}));
}

}  // namespace
