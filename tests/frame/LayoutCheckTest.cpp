#include "frame/LayoutCheck.h"

#include "frame/DefaultLayout.h"
#include "frame/MovieFrame.h"
#include "lang/Translator.h"
#include "toolkit/Buttons.h"
#include "toolkit/Label.h"

#include "support/TestSupport.h"

#include <QRegularExpression>

#include <memory>

namespace {

// The panel as the main window holds it: its design size 553 x 635, the
// built-in arrangement in place.
std::unique_ptr<TMovieFrame> MakePanel() {
  auto frame = std::make_unique<TMovieFrame>(nullptr);
  frame->BeginLoading();
  frame->Constraints().SetMinWidth(553);
  frame->Constraints().SetMinHeight(635);
  frame->SetBounds(0, 0, 553, 635);
  frame->EndLoading();
  ApplyDefaultGUI(*frame);
  return frame;
}

QStringList Messages(const std::vector<TLayoutProblem>& problems) {
  QStringList messages;
  for (const TLayoutProblem& p : problems) messages << p.Message();
  return messages;
}

class LayoutCheck : public TempDirTest {
 protected:
  // Applies a language/GUI file with the given lines in its panel section,
  // as the program opens a file with its layout.
  void Apply(const QByteArray& frameLines) {
    const QString file = Path("crafted.lng");
    WriteFileBytes(file, "[FileInformation]\r\nName=Crafted\r\n\r\n[TMovieFrame]\r\n" + frameLines);
    TOrqTranslator translator(nullptr);
    translator.LoadLanguageFile(file);
    translator.TranslateFrame(panel.get());
  }
  TControl* Child(const char* name) const { return panel->Child(QString::fromLatin1(name)); }

  std::unique_ptr<TMovieFrame> panel = MakePanel();
};

TEST_F(LayoutCheck, TheBuiltInArrangementReportsNothing) {
  EXPECT_EQ(Messages(CheckLayout(*panel)), QStringList());
  // Also as the panel builds itself, before the window's arrangement.
  TMovieFrame own(nullptr);
  EXPECT_EQ(Messages(CheckLayout(own)), QStringList());
}

TEST_F(LayoutCheck, ALongCaptionRunsIntoTheFieldOfItsRow) {
  Apply("LTranslatedTitle.Caption=\xc3\x9c&bersetzter Titel des Films:\r\n");
  const std::vector<TLayoutProblem> problems = CheckLayout(*panel);
  ASSERT_FALSE(problems.empty());
  const TLayoutProblem& p = problems.front();
  EXPECT_EQ(p.Kind, TLayoutProblemKind::CaptionRunsInto);
  EXPECT_EQ(p.PixelsPerInch, 0);
  EXPECT_EQ(p.Control, Child("LTranslatedTitle"));
  EXPECT_EQ(p.Other, Child("ETranslatedTitle"));
  // The width is what the label takes when it sizes itself; it reaches past
  // the field's left edge by exactly the difference.
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("^LTranslatedTitle: caption \"\u00dcbersetzter Titel des Films:\" needs "
                                        "(\\d+) px, runs (\\d+) px into ETranslatedTitle$"))
          .match(p.Message());
  ASSERT_TRUE(m.hasMatch()) << p.Message().toStdString();
  const auto& label = dynamic_cast<const TStaticText&>(*Child("LTranslatedTitle"));
  EXPECT_EQ(m.captured(1).toInt(), label.CaptionExtent(label.FontObject()->ToQFont()).width());
  EXPECT_EQ(m.captured(2).toInt(), 8 + m.captured(1).toInt() - 104);
  // One report for the pair: the caption, not also an overlap; and at 120
  // dpi the same caption still runs into the field.
  ASSERT_EQ(problems.size(), 2u) << Messages(problems).join("\n").toStdString();
  EXPECT_EQ(problems[1].Kind, TLayoutProblemKind::CaptionRunsInto);
  EXPECT_EQ(problems[1].PixelsPerInch, 120);
  EXPECT_TRUE(problems[1].Message().startsWith("LTranslatedTitle: at 120 dpi, caption \"")) << problems[1].Message().toStdString();
}

TEST_F(LayoutCheck, ProblemsOfFilesAreReportedWithTheirPixels) {
  struct Case {
    const char* lines;
    QStringList expected;
  };
  const Case cases[] = {
      // Two fields over each other, at both resolutions.
      {"EDirector.Top=140\r\n",
       {"EDirector: overlaps EProducer by 257 x 12 px", "EDirector: at 120 dpi, overlaps EProducer by 321 x 15 px"}},
      // A field that reaches below the panel's design size.
      {"EReleaseNotes.Top=600\r\n",
       {"EReleaseNotes: lies partly outside the panel: 3 px past its bottom edge",
        "EReleaseNotes: at 120 dpi, lies partly outside the panel: 4 px past its bottom edge"}},
      {"EMedia.Left=-300\r\n",
       {"EMedia: lies wholly outside the panel", "EMedia: at 120 dpi, lies wholly outside the panel"}},
      // Two fields that only touch at design size; the re-layout's rounding
      // puts the first's right edge one pixel past the second's left edge.
      {"EYear.Top=600\r\nEYear.Left=3\r\nEYear.Width=7\r\nELength.Top=600\r\nELength.Left=10\r\n",
       {"ELength: at 120 dpi, overlaps EYear by 1 x 24 px"}},
      // The hidden rating field lies under the star picture by design.
      {"ERating.Visible=1\r\n", {}},
      // A hidden field overlaps nothing.
      {"EMedia.Visible=0\r\nEMedia.Left=400\r\n", {}},
  };
  for (const Case& c : cases) {
    panel = MakePanel();
    Apply(c.lines);
    EXPECT_EQ(Messages(CheckLayout(*panel)), c.expected) << c.lines;
  }
}

TEST_F(LayoutCheck, ACaptionWiderThanAFixedWidthIsReported) {
  // A label whose automatic sizing a file switched off keeps its width.
  Apply("LYear.AutoSize=0\r\nLYear.Caption=Erscheinungsjahr:\r\nLYear.Width=29\r\n");
  const auto& year = dynamic_cast<const TStaticText&>(*Child("LYear"));
  const int needs = year.CaptionExtent(year.FontObject()->ToQFont()).width();
  ASSERT_GT(needs, 29);
  const QStringList messages = Messages(CheckLayout(*panel, TLayoutCheckScope::AsLaidOut));
  EXPECT_EQ(messages, QStringList{QStringLiteral("LYear: caption \"Erscheinungsjahr:\" needs %1 px, has 29 px").arg(needs)});

  // A check box of fixed width with a long caption, and one whose caption fits.
  auto* narrow = new TCheckBox(panel.get());
  narrow->SetName("CBNarrow");
  narrow->SetParent(panel.get());
  narrow->SetBounds(8, 560, 60, 17);
  narrow->SetCaption("Nur ausgeliehene Filme anzeigen");
  auto* wide = new TCheckBox(panel.get());
  wide->SetName("CBWide");
  wide->SetParent(panel.get());
  wide->SetBounds(8, 590, 300, 17);
  wide->SetCaption("&Alle");
  const std::vector<TLayoutProblem> problems = CheckLayout(*panel);
  std::vector<const TLayoutProblem*> boxes;
  for (const TLayoutProblem& p : problems)
    if (p.Control == narrow || p.Control == wide) boxes.push_back(&p);
  ASSERT_EQ(boxes.size(), 2u) << Messages(problems).join("\n").toStdString();
  EXPECT_EQ(boxes[0]->Kind, TLayoutProblemKind::CaptionTooWide);
  EXPECT_TRUE(QRegularExpression("^CBNarrow: caption \"Nur ausgeliehene Filme anzeigen\" needs \\d+ px, has 60 px$")
                  .match(boxes[0]->Message())
                  .hasMatch())
      << boxes[0]->Message().toStdString();
  EXPECT_TRUE(QRegularExpression("^CBNarrow: at 120 dpi, caption \"Nur ausgeliehene Filme anzeigen\" needs \\d+ px, "
                                 "has 75 px$")
                  .match(boxes[1]->Message())
                  .hasMatch())
      << boxes[1]->Message().toStdString();
}

TEST_F(LayoutCheck, AnAutoSizedLabelAndAPushButtonAreMeasuredAsTheySizeAndDrawThemselves) {
  auto* note = new TLabel(panel.get());
  note->SetName("LNote");
  note->SetParent(panel.get());
  note->SetBounds(350, 603, 20, 13);
  note->SetCaption("Eine sehr lange &Bemerkung:");
  auto* apply = new TButton(panel.get());
  apply->SetName("BApply");
  apply->SetParent(panel.get());
  apply->SetBounds(420, 600, 40, 21);
  apply->SetCaption("\u00dcbernehmen");
  const QStringList messages = Messages(CheckLayout(*panel, TLayoutCheckScope::AsLaidOut));
  ASSERT_EQ(messages.size(), 2) << messages.join("\n").toStdString();
  const QRegularExpressionMatch runs =
      QRegularExpression("^LNote: caption \"Eine sehr lange Bemerkung:\" needs (\\d+) px, runs (\\d+) px into BApply$")
          .match(messages[0]);
  ASSERT_TRUE(runs.hasMatch()) << messages[0].toStdString();
  // A label without margins: the caption's own width.
  EXPECT_EQ(runs.captured(1).toInt(), note->CaptionExtent(note->FontObject()->ToQFont()).width());
  EXPECT_EQ(runs.captured(2).toInt(), 350 + runs.captured(1).toInt() - 420);
  EXPECT_TRUE(QRegularExpression("^BApply: caption \"\u00dcbernehmen\" needs \\d+ px, has 40 px$").match(messages[1]).hasMatch())
      << messages[1].toStdString();
}

TEST_F(LayoutCheck, ACaptionPastThePanelsEdgeAndAFarAwayControl) {
  Apply("LSizeUnit.Caption=Megabytes in total\r\n");
  const QStringList messages = Messages(CheckLayout(*panel, TLayoutCheckScope::AsLaidOut));
  ASSERT_EQ(messages.size(), 1) << messages.join("\n").toStdString();
  EXPECT_TRUE(QRegularExpression("^LSizeUnit: caption \"Megabytes in total\" needs \\d+ px, runs \\d+ px past the "
                                 "panel's right edge$")
                  .match(messages[0])
                  .hasMatch())
      << messages[0].toStdString();
  // Bounds at the far end of the 32-bit range are checked without overflow.
  panel = MakePanel();
  Child("EMedia")->SetBounds(2147483000, 2147483000, 600, 600);
  EXPECT_EQ(Messages(CheckLayout(*panel)),
            (QStringList{"EMedia: lies wholly outside the panel", "EMedia: at 120 dpi, lies wholly outside the panel"}));
}

}  // namespace
