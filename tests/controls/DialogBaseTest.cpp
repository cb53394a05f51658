// The dialog base with its buttons and hint line, the classic-look button,
// and the hint label.
#include "controls/AutoHintLabel.h"
#include "controls/CorelButton.h"
#include "controls/DialogBase.h"

#include "toolkit/Application.h"
#include "toolkit/Edit.h"
#include "toolkit/Image.h"
#include "toolkit/Panel.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QCursor>
#include <QTest>

namespace {

// ---- TCorelButton ----------------------------------------------------------

// Buttons made while it lives draw themselves in the classic look.
class ClassicLook {
 public:
  // Saves the global theme setting before changing it, so the destructor can put it back. Passing
  // false turns themes on instead, as the themed-look test below does.
  explicit ClassicLook(bool classic = true) : m_themes(TCorelButton::ThemesEnabled()) {
    TCorelButton::SetThemesEnabled(!classic);
  }
  ~ClassicLook() { TCorelButton::SetThemesEnabled(m_themes); }

 private:
  bool m_themes;
};

// `classic` is declared first, so themes are already off when `SetUp` creates the button. Members
// are destroyed in reverse order, so the setting is restored only after the form and its children
// are gone.
class CorelButton : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetBounds(100, 100, 200, 100);
    button = new TCorelButton(&form);
    button->SetParent(&form);
    button->SetBounds(20, 30, 75, 25);
    button->SetCaption("Button");
    other = new TEdit(&form);
    other->SetParent(&form);
    other->SetBounds(120, 30, 60, 25);
    form.ShowForm();
    // The edit takes the focus, so the button's pictures are taken while the button itself does
    // not hold it.
    other->SetFocus();
    // Lets the form show and lay out before a test reads its widgets.
    QApplication::processEvents();
  }

  // Renders the button widget on demand, so each call reflects the state at that moment.
  QImage Picture() { return button->Widget()->grab().toImage(); }
  // Colours compared as 8-bit RGB: system colours carry finer components.
  static QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }
  // Gives the current RGB value of a system colour, opaque, so it compares directly with `Pixel`.
  static QRgb Sys(TColor color) { return ColorToQColor(color).rgb(); }
  // Moves the real cursor, then runs pending events so enter and leave handling updates the
  // button's hot state before the next picture.
  void PointAt(QWidget* widget) {
    QCursor::setPos(widget->mapToGlobal(widget->rect().center()));
    QApplication::processEvents();
  }

  ClassicLook classic;
  TForm form{nullptr};
  TCorelButton* button = nullptr;
  TEdit* other = nullptr;
};

// The double click is sent to the form's native window. On that window the clicks count as two
// `OnClick` calls and no `OnDblClick` call.
TEST_F(CorelButton, DoubleClickCountsAsTwoClicks) {
  ASSERT_TRUE(button->ClassicLook());
  int clicks = 0;
  int doubleClicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  button->OnDblClick = [&](TObject*) { ++doubleClicks; };
  QWindow* window = form.Widget()->windowHandle();
  ASSERT_NE(window, nullptr);
  // Window events take coordinates in the form's widget, so the button's centre is mapped into
  // them.
  const QPoint at = button->Widget()->mapTo(form.Widget(), button->Widget()->rect().center());
  QTest::mouseDClick(window, Qt::LeftButton, {}, at);
  QApplication::processEvents();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(doubleClicks, 0);
}

// Edges are sampled at mid-height and mid-width. For the fixture's 75x25 button that is x 0 and 74
// at y 12, and y 0 and 24 at x 37.
TEST_F(CorelButton, HotBorderWhileTheMouseIsOver) {
  const int w = button->Width();
  const int h = button->Height();
  PointAt(other->Widget());
  QImage plain = Picture();
  EXPECT_FALSE(button->Hot());
  // The thin raised border: light left and top, shadow right and bottom.
  EXPECT_EQ(Pixel(plain, 0, h / 2), Sys(clBtnHighlight));
  EXPECT_EQ(Pixel(plain, w / 2, 0), Sys(clBtnHighlight));
  EXPECT_EQ(Pixel(plain, w - 1, h / 2), Sys(clBtnShadow));
  EXPECT_EQ(Pixel(plain, w / 2, h - 1), Sys(clBtnShadow));
  // One pixel inside the right shadow is still face colour while the button is not hot.
  EXPECT_EQ(Pixel(plain, w - 2, h / 2), Sys(clBtnFace));

  PointAt(button->Widget());
  QImage hot = Picture();
  EXPECT_TRUE(button->Hot());
  EXPECT_EQ(Pixel(hot, 0, h / 2), Sys(clBtnHighlight));
  // When hot, the outer right and bottom lines turn `clWindowText`, and the shadow moves one pixel
  // inward.
  EXPECT_EQ(Pixel(hot, w - 1, h / 2), Sys(clWindowText));
  EXPECT_EQ(Pixel(hot, w / 2, h - 1), Sys(clWindowText));
  EXPECT_EQ(Pixel(hot, w - 2, h / 2), Sys(clBtnShadow));
  EXPECT_EQ(Pixel(hot, w / 2, h - 2), Sys(clBtnShadow));

  // Kept in the build directory for inspection; no assertion reads it back.
  hot.save(QStringLiteral(VORNIK_BINARY_DIR "/corel-button-hot.png"));

  PointAt(other->Widget());
  // Leaving must restore the first picture pixel for pixel.
  EXPECT_EQ(Picture(), plain);
}

TEST_F(CorelButton, DefaultButtonIsFramed) {
  PointAt(other->Widget());
  button->SetDefault(true);
  const QImage framed = Picture();
  const int w = button->Width();
  const int h = button->Height();
  // The default frame adds an outer `clWindowText` line on both sides.
  EXPECT_EQ(Pixel(framed, 0, h / 2), Sys(clWindowText));
  EXPECT_EQ(Pixel(framed, w - 1, h / 2), Sys(clWindowText));
  // The raised border moves one pixel in.
  EXPECT_EQ(Pixel(framed, 1, h / 2), Sys(clBtnHighlight));
  EXPECT_EQ(Pixel(framed, w - 2, h / 2), Sys(clBtnShadow));
}

// The caption area is inset 10 pixels left and right and 5 top and bottom. For 75x25 that is
// `QRect(10, 5, 55, 15)`, so x runs 10..64 and y 5..19, clear of the border.
TEST_F(CorelButton, DisabledCaptionIsEmbossed) {
  PointAt(other->Widget());
  const QRect caption(10, 5, button->Width() - 20, button->Height() - 10);
  auto count = [&](const QImage& image, QRgb color) {
    int n = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
      for (int x = caption.left(); x <= caption.right(); ++x) n += Pixel(image, x, y) == color;
    return n;
  };
  const QImage enabled = Picture();
  EXPECT_GT(count(enabled, Sys(clBtnText)), 0);
  EXPECT_EQ(count(enabled, Sys(clBtnHighlight)), 0);
  button->SetEnabled(false);
  const QImage disabled = Picture();
  // Disabled text uses no `clBtnText` at all, only shadow and highlight pixels.
  EXPECT_EQ(count(disabled, Sys(clBtnText)), 0);
  EXPECT_GT(count(disabled, Sys(clBtnShadow)), 0);
  EXPECT_GT(count(disabled, Sys(clBtnHighlight)), 0);
  disabled.save(QStringLiteral(VORNIK_BINARY_DIR "/corel-button-disabled.png"));
}

TEST(CorelButtonLook, ThemedButtonsDrawNothingThemselves) {
  // Themes on for this test only; even a button without a parent still takes the 75x25 default
  // size.
  ClassicLook themed(false);
  TCorelButton button(nullptr);
  EXPECT_FALSE(button.ClassicLook());
  EXPECT_EQ(button.Width(), 75);
  EXPECT_EQ(button.Height(), 25);
}

// ---- TOrqAutoHintLabel -----------------------------------------------------

TEST(AutoHintLabel, ShowsTheHintOfTheControlUnderTheMouse) {
  TForm form(nullptr);
  auto* hinted = new TPanel(&form);
  hinted->SetParent(&form);
  // The label is expected to show only the part after the bar.
  hinted->SetHint("Short|The long part of the hint");
  auto* plain = new TPanel(&form);
  plain->SetParent(&form);
  int passedOn = 0;
  // Installed before the label exists. The counts show the label does not call it while enabled,
  // calls it once while disabled, and that it is back in place after the label is freed.
  Application().OnHint = [&](TObject*) { ++passedOn; };
  {
    auto* label = new TOrqAutoHintLabel(&form);
    label->SetParent(&form);
    label->SetCaption("start");
    // Stands for the mouse resting over `hinted`.
    Application().SetHintControl(hinted);
    EXPECT_EQ(label->Caption(), "The long part of the hint");
    Application().SetHintControl(plain);
    // A control without a hint clears the caption.
    EXPECT_EQ(label->Caption(), "");
    EXPECT_EQ(passedOn, 0);
    // A disabled label leaves the announcement to the handler before it.
    label->SetEnabled(false);
    Application().SetHintControl(hinted);
    EXPECT_EQ(label->Caption(), "");
    EXPECT_EQ(passedOn, 1);
    // Freed inside the block while the application still holds the handler the label set.
    TComponent::Free(label);
  }
  // With the label gone the earlier handler is back in place.
  Application().SetHintControl(plain);
  EXPECT_EQ(passedOn, 2);
  // Clears the global handler and hint control, so later tests start from a clean state.
  Application().OnHint = nullptr;
  Application().SetHintControl(nullptr);
}

// ---- TBaseDlg --------------------------------------------------------------

TEST(BaseDialog, ShowsNothingButItsFrameUntilADialogChoosesButtons) {
  TBaseDlg dialog(nullptr);
  EXPECT_EQ(dialog.Caption(), "basedlg");
  EXPECT_EQ(dialog.ClientWidth(), 353);
  EXPECT_EQ(dialog.ClientHeight(), 98);
  EXPECT_EQ(dialog.BorderIcons(), TBorderIcons({TBorderIcon::biSystemMenu}));
  EXPECT_TRUE(dialog.ShowHint());
  EXPECT_EQ(dialog.Position(), TPosition::poOwnerFormCenter);
  EXPECT_EQ(dialog.Font().Name(), QString::fromLatin1(kDefaultFontName));
  EXPECT_EQ(dialog.Font().Charset(), DEFAULT_CHARSET);
  // The bevel sits at y 65, the buttons at y 70 and the 16-pixel hint line at the bottom, y
  // 82..97.
  EXPECT_EQ(dialog.Bevel1()->BoundsRect(), QRect(3, 65, 347, 2));
  EXPECT_EQ(dialog.Bevel1()->Shape(), TBevelShape::bsBottomLine);
  EXPECT_EQ(dialog.OrqAutoHintLabel1()->BoundsRect(), QRect(0, 82, 353, 16));
  EXPECT_FALSE(dialog.OrqAutoHintLabel1()->AutoSize());
  EXPECT_TRUE(dialog.OrqAutoHintLabel1()->Transparent());
  struct Row {
    TCorelButton* button;
    const char* caption;
    int left;
    int tabOrder;
  };
  // Buttons run right to left, 78 pixels apart: 75 wide plus a 3-pixel gap. `btn1` ends at 350, 3
  // pixels from the right edge. Tab order runs left to right, from `btn4` (0) to `btn1` (3).
  for (const Row& row : {Row{dialog.Btn1(), "btn1", 275, 3}, Row{dialog.Btn2(), "btn2", 197, 2},
                         Row{dialog.Btn3(), "btn3", 119, 1}, Row{dialog.Btn4(), "btn4", 41, 0}}) {
    EXPECT_EQ(row.button->Caption(), row.caption);
    EXPECT_EQ(row.button->Name(), row.caption);
    EXPECT_EQ(row.button->BoundsRect(), QRect(row.left, 70, 75, 25)) << row.caption;
    EXPECT_EQ(row.button->TabOrder(), row.tabOrder) << row.caption;
    EXPECT_FALSE(row.button->Visible());
  }
  // The label is registered under its name, so lookup by name finds it.
  EXPECT_EQ(dialog.FindComponent("OrqAutoHintLabel1"), dialog.OrqAutoHintLabel1());
}

TEST(BaseDialog, ResizingKeepsButtonsSeparatorAndHintLineAtTheBottom) {
  TBaseDlg dialog(nullptr);
  dialog.Btn1()->SetVisible(true);
  dialog.Btn2()->SetVisible(true);
  // Growing the client by 100 in each direction moves the buttons right and down by 100. The bevel
  // and hint line move down by 100 and widen by 100: 347 to 447 and 353 to 453.
  dialog.SetClientSize(453, 198);
  EXPECT_EQ(dialog.Btn1()->BoundsRect(), QRect(375, 170, 75, 25));
  EXPECT_EQ(dialog.Btn2()->BoundsRect(), QRect(297, 170, 75, 25));
  EXPECT_EQ(dialog.Bevel1()->BoundsRect(), QRect(3, 165, 447, 2));
  EXPECT_EQ(dialog.OrqAutoHintLabel1()->BoundsRect(), QRect(0, 182, 453, 16));
}

TEST(BaseDialog, CreationHooksRunBeforeTheFontReset) {
  class Logged : public TBaseDlg {
   public:
    // The `TInherited{}` constructor leaves `FinishCreate` to the subclass, so a font can be set
    // before it runs.
    explicit Logged(std::vector<QString>& log) : TBaseDlg(nullptr, TInherited{}), m_log(log) {
      Font().SetName("Courier New");
      FinishCreate();
    }

   protected:
    void PrepareDialog() override { m_log.push_back("prepare " + Font().Name()); }
    void InitializeDialog() override { m_log.push_back("initialize"); }
    void CloseDialog() override { m_log.push_back("close"); }

   private:
    std::vector<QString>& m_log;
  };
  std::vector<QString> log;
  Logged dialog(log);
  // `FinishCreate` resets the font after the hooks, so the default name wins.
  EXPECT_EQ(dialog.Font().Name(), QString::fromLatin1(kDefaultFontName));
  dialog.ShowForm();
  dialog.Close();
  // `PrepareDialog` saw the font set before `FinishCreate`. The initialize and close hooks follow
  // in that order.
  EXPECT_EQ(log, (std::vector<QString>{"prepare Courier New", "initialize", "close"}));
}

}  // namespace
