// The spin edit: values, bounds and the empty value; typing, pasting and
// the locale; stepping by keys, wheel and button with its auto-repeat; the
// layout and the button's pixels.
#include "controls/SpinEdit.h"

#include "toolkit/Application.h"
#include "toolkit/Forms.h"
#include "toolkit/SystemLook.h"

#include "ControlsTestSupport.h"
#include "support/ManualTimer.h"
#include "support/RecordingDialogs.h"
#include "support/Sharpness.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QTest>

#include <limits>

namespace {

// Sets the default locale and puts the previous one back.
class LocaleScope {
 public:
  // The saved locale is read from QLocale() in the member initialiser, before setDefault replaces
  // it. Tests open a block around it, so the assertions after the block run in the locale that was
  // in force before.
  explicit LocaleScope(const QLocale& locale) : m_saved(QLocale()) { QLocale::setDefault(locale); }
  ~LocaleScope() { QLocale::setDefault(m_saved); }

 private:
  QLocale m_saved;
};

// Each test gets a form at (10, 10) of 300 by 120 and a spin edit of 55 by 21 at (104, 20) inside
// it. The edit is created with the form as its owner and is not deleted by the test. The changes
// field counts OnChange calls, and MakeYear resets it to zero.
class SpinEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetBounds(10, 10, 300, 120);
    spin = new TOrqJvSpinEdit(&form);
    spin->SetParent(&form);
    spin->SetBounds(104, 20, 55, 21);
    spin->OnChange = [this](TObject*) { ++changes; };
  }
  // The movie panel's year field.
  void MakeYear() {
    // AllowEmpty is set before SetValue(-1), so the -1 below shows as empty text. The changes
    // counter is reset last, so tests count only their own changes.
    spin->SetAllowEmpty(true);
    spin->SetAlignment(TAlignment::taRightJustify);
    spin->SetDecimal(0);
    spin->SetMaxValue(99999);
    spin->SetValue(-1);
    changes = 0;
  }
  // The inner line edit, which receives typed text, key presses and selection.
  QLineEdit* Line() const { return spin->LineEdit(); }
  // TypeText inserts at the caret, so the text is selected first and the typed text replaces all
  // of it.
  void SelectAllAndType(const QString& text) {
    Line()->selectAll();
    TypeText(Line(), text);
  }

  // Held for the whole test. The pixel test below checks its pictures against classic colours, and
  // only its own LookPin(true) switches to the themed look.
  LookPin classic;
  TForm form{nullptr};
  TOrqJvSpinEdit* spin = nullptr;
  int changes = 0;
};

// -- the year field --

TEST_F(SpinEdit, TheEmptyYearReadsAsMinusOne) {
  // The empty value -1 reads as "", the first step up goes from -1 to 0, and the next to 1. Each
  // step fires exactly one change.
  MakeYear();
  EXPECT_TRUE(spin->CheckMinValue());
  EXPECT_TRUE(spin->CheckMaxValue());
  EXPECT_EQ(spin->Value(), -1);
  EXPECT_EQ(spin->GetText(), "");
  spin->UpClick();
  EXPECT_EQ(spin->GetText(), "0");
  spin->UpClick();
  EXPECT_EQ(spin->GetText(), "1");
  EXPECT_EQ(changes, 2);
}

TEST_F(SpinEdit, StepsGoPastTheEmptyValue) {
  MakeYear();
  spin->SetValue(0);
  changes = 0;
  // Down from 0 passes -1 and lands on -2, which the minimum lifts to 0.
  spin->DownClick();
  EXPECT_EQ(spin->GetText(), "0");
  // The text stays "0", so no change is reported.
  EXPECT_EQ(changes, 0);
  // Without bounds the step does not stick in front of the empty value.
  spin->SetMaxValue(0);
  // A maximum of 0 turns the maximum check off.
  EXPECT_FALSE(spin->CheckMaxValue());
  spin->DownClick();
  EXPECT_EQ(spin->Value(), -2);
  // One step of 1 from -2 would give -1, the empty value. The step passes it and lands on 0.
  spin->UpClick();
  EXPECT_EQ(spin->Value(), 0);
}

TEST_F(SpinEdit, TypingIsLimitedToTheMaximumAsYouType) {
  // The maximum applies while typing, unlike the minimum in TheMinimumWaitsForTheExit. 123456 is
  // over 99999, so the text is replaced by 99999 as soon as the 6 arrives.
  MakeYear();
  TypeText(Line(), "12345");
  EXPECT_EQ(spin->GetText(), "12345");
  TypeText(Line(), "6");
  EXPECT_EQ(spin->GetText(), "99999");
  EXPECT_EQ(spin->Value(), 99999);
}

TEST_F(SpinEdit, ClearingTheTextEmptiesTheValueWithOneChange) {
  // Deleting the whole selection leaves "", which reads as the empty value -1, and the edit
  // reports a single change for it.
  MakeYear();
  spin->SetValue(2001);
  changes = 0;
  Line()->selectAll();
  PressKey(Line(), Qt::Key_Delete);
  EXPECT_EQ(spin->GetText(), "");
  EXPECT_EQ(spin->Value(), -1);
  EXPECT_EQ(changes, 1);
}

TEST_F(SpinEdit, MinusOneEmptiesALoneMinusIsZeroLettersAreIgnored) {
  // With all text selected, pasting "-1" gives the empty value and so empty text. A lone "-" typed
  // into the empty field becomes "0", and the letter x is refused.
  MakeYear();
  QGuiApplication::clipboard()->setText("-1");
  spin->SetValue(5);
  Line()->selectAll();
  spin->PasteFromClipboard();
  EXPECT_EQ(spin->GetText(), "");
  TypeText(Line(), "-");
  EXPECT_EQ(spin->GetText(), "0");
  TypeText(Line(), "x");
  EXPECT_EQ(spin->GetText(), "0");
}

TEST_F(SpinEdit, TheMinimumWaitsForTheExit) {
  // The text 20, below the minimum 1900, is kept while typing. It is lifted to 1900 only when the
  // FocusOut message is dispatched.
  spin->SetMinValue(1900);
  spin->SetMaxValue(2100);
  SelectAllAndType("2024");
  EXPECT_EQ(spin->GetText(), "2024");
  SelectAllAndType("20");
  EXPECT_EQ(spin->GetText(), "20");
  TMessage exit;
  exit.Kind = TMessageKind::FocusOut;
  spin->Dispatch(exit);
  EXPECT_EQ(spin->GetText(), "1900");
}

// A dialog service whose error box takes the focus from the edit, as a real
// one does.
class FocusTakingDialogs : public RecordingDialogs {
 public:
  // Must point at the edit before the service shows an exception, because ShowException dispatches
  // to it.
  TControl* edit = nullptr;
  // After recording, it sends FocusOut, FocusIn and FocusOut to the edit while the failed exit
  // check is still running. The test then counts the boxes and expects exactly one.
  void ShowException(const QString& className, const QString& message) override {
    RecordingDialogs::ShowException(className, message);
    TMessage out;
    out.Kind = TMessageKind::FocusOut;
    edit->Dispatch(out);
    TMessage in;
    in.Kind = TMessageKind::FocusIn;
    edit->Dispatch(in);
    edit->Dispatch(out);
  }
};

TEST_F(SpinEdit, AFailedExitCheckShowsOneBox) {
  // The owning pointer moves into the application, so the raw pointer is kept to read the recorded
  // errors. The previous service is put back at the end.
  auto service = std::make_unique<FocusTakingDialogs>();
  FocusTakingDialogs* dialogs = service.get();
  dialogs->edit = spin;
  auto previous = Application().SetDialogs(std::move(service));
  spin->SetMinValue(10);
  spin->SetMaxValue(20);
  // With both checks on, the out-of-range 5 raises ERangeError when the edit is left. The text is
  // kept and selected (SelLength 1 covers the whole "5"), and OnExit is not called.
  spin->SetCheckOptions({TOrqJvCheckOption::coCheckOnChange, TOrqJvCheckOption::coCheckOnExit});
  int exits = 0;
  spin->OnExit = [&](TObject*) { ++exits; };
  SelectAllAndType("5");
  TMessage exit;
  exit.Kind = TMessageKind::FocusOut;
  spin->Dispatch(exit);
  ASSERT_EQ(dialogs->errors.size(), 1u);
  EXPECT_EQ(dialogs->errors[0].first, "ERangeError");
  EXPECT_EQ(dialogs->errors[0].second, "Value must be between 10 and 20");
  EXPECT_EQ(spin->GetText(), "5");
  EXPECT_EQ(spin->SelLength(), 1);
  EXPECT_EQ(exits, 0);
  // In range, leaving works as usual.
  SelectAllAndType("15");
  spin->Dispatch(exit);
  EXPECT_EQ(dialogs->errors.size(), 1u);
  EXPECT_EQ(exits, 1);
  Application().SetDialogs(std::move(previous));
}

TEST_F(SpinEdit, CheckValueLimitsAndRaises) {
  // Without the second argument CheckValue limits 0 to 1 and 11 to 10. With it set to true, an
  // out-of-range value throws instead.
  spin->SetMinValue(1);
  spin->SetMaxValue(10);
  EXPECT_EQ(spin->CheckValue(0), 1);
  EXPECT_EQ(spin->CheckValue(11), 10);
  EXPECT_EQ(spin->CheckValue(5, true), 5);
  EXPECT_THROW(spin->CheckValue(11, true), ERangeError);
  spin->SetAllowEmpty(true);
  // With AllowEmpty, -1 passes the check with raising even though it is below the minimum 1.
  EXPECT_EQ(spin->CheckValue(-1, true), -1);
  // A bound is checked while it is not 0.
  spin->SetCheckMaxValue(false);
  // SetCheckMaxValue(false) does not stick while the maximum is 10. Only after both bounds are 0
  // does the maximum check read false, and then 1e6 passes unchanged.
  EXPECT_TRUE(spin->CheckMaxValue());
  spin->SetMaxValue(0);
  spin->SetMinValue(0);
  spin->SetCheckMaxValue(false);
  EXPECT_FALSE(spin->CheckMaxValue());
  EXPECT_EQ(spin->CheckValue(1e6), 1e6);
}

// -- 64 bits and hexadecimal --

TEST_F(SpinEdit, WholeNumbersUseSixtyFourBitsAndStopAtTheirEnds) {
  // The value type keeps the 64-bit extremes exactly: the cast int64 maximum compares equal, and
  // steps stop at each end. 4294967296 is 2^32, past 32 bits.
  spin->SetText("9223372036854775807");
  EXPECT_EQ(spin->Value(), static_cast<TSpinValue>(std::numeric_limits<int64_t>::max()));
  spin->UpClick();
  EXPECT_EQ(spin->GetText(), "9223372036854775807");
  spin->SetText("-9223372036854775808");
  spin->DownClick();
  EXPECT_EQ(spin->GetText(), "-9223372036854775808");
  spin->SetText("4294967296");
  EXPECT_EQ(spin->Value(), 4294967296.0L);
  spin->SetText("99999999999999999999");  // more than 64 bits: reads as the minimum
  EXPECT_EQ(spin->Value(), 0);
}

// The text to read in, the value it must give, and the text written back when that value is set
// again.
struct HexCase {
  const char* text;
  TSpinValue value;
  const char* written;
};

// Prints the input text, so a failing parameter is shown by its text.
void PrintTo(const HexCase& c, std::ostream* os) { *os << c.text; }

class HexValues : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexValues, ReadBackAsWritten) {
  // Read, write and read again on an edit without an owner. The written text and the second read
  // must match. FFFFFFFFFFFFFFFF reads as -1 (all 64 bits set). "-1F" reads as -31 and is written
  // as its 64-bit two's complement. Lower-case input comes back upper-case.
  const HexCase& c = GetParam();
  TOrqJvSpinEdit spin(nullptr);
  spin.SetValueType(TValueType::vtHex);
  spin.SetText(c.text);
  EXPECT_EQ(spin.Value(), c.value);
  spin.SetValue(spin.Value());
  EXPECT_EQ(spin.GetText(), c.written);
  EXPECT_EQ(spin.Value(), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HexValues,
    ::testing::Values(HexCase{"1F", 31, "1F"}, HexCase{"ff", 255, "FF"},
                      HexCase{"FFFFFFFFFFFFFFFF", -1, "FFFFFFFFFFFFFFFF"},
                      HexCase{"-1F", -31, "FFFFFFFFFFFFFFE1"},
                      HexCase{"8000000000000000", static_cast<TSpinValue>(std::numeric_limits<int64_t>::min()),
                              "8000000000000000"},
                      HexCase{"7FFFFFFFFFFFFFFF", static_cast<TSpinValue>(std::numeric_limits<int64_t>::max()),
                              "7FFFFFFFFFFFFFFF"}),
    [](const auto& info) { return QString(info.param.text).replace('-', "minus").toStdString(); });

TEST_F(SpinEdit, HexTakesHexDigitsAndWholeSteps) {
  spin->SetIncrement(0.4L);
  spin->SetThousands(true);
  // Switching to hex turns Thousands off, and the check below shows that setting it again has no
  // effect while hex is on. The increment becomes whole.
  spin->SetValueType(TValueType::vtHex);
  EXPECT_EQ(spin->Increment(), 1);  // rounded to 0, then 1
  EXPECT_FALSE(spin->Thousands());
  spin->SetThousands(true);
  EXPECT_FALSE(spin->Thousands());
  EXPECT_TRUE(spin->IsValidChar('a'));
  EXPECT_TRUE(spin->IsValidChar('F'));
  EXPECT_FALSE(spin->IsValidChar('g'));
  spin->SetText("F");
  spin->UpClick();
  // F plus a step of 1 is 16, written as hex 10.
  EXPECT_EQ(spin->GetText(), "10");
}

// -- floats, separators, the locale --

TEST_F(SpinEdit, TheRatingShowsItsDecimalInTheLocale) {
  spin->SetDecimal(1);
  spin->SetValueType(TValueType::vtFloat);
  {
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    // Under the German locale the one decimal shows with a comma. The same value set after the
    // block, back in the earlier locale, shows with a point.
    spin->SetValue(7.5);
    EXPECT_EQ(spin->GetText(), "7,5");
    EXPECT_EQ(spin->Value(), 7.5L);
  }
  spin->SetValue(7.5);
  EXPECT_EQ(spin->GetText(), "7.5");
}

TEST_F(SpinEdit, NumbersAreWrittenAndReadByTheSameRulesInEveryLocale) {
  // Locales with digits of their own, a minus sign of their own, a blank or
  // a point between thousands.
  const char* const locales[] = {"en_US", "de_DE", "ar_EG", "fa_IR", "sv_SE", "fi_FI", "nb_NO"};
  // With checks off and bounds of plus and minus 1e16, no value in the loop is limited. The typed
  // "-42" and "-3.25" use ASCII digits, minus and point, and must read the same in every locale,
  // even those with digits or a minus sign of their own.
  spin->SetCheckOptions({});
  spin->SetMinValue(-1e16);
  spin->SetMaxValue(1e16);
  for (const char* name : locales) {
    SCOPED_TRACE(name);
    LocaleScope scope{QLocale(QString::fromLatin1(name))};
    spin->SetValueType(TValueType::vtInteger);
    spin->SetThousands(true);
    spin->SetValue(-1234567);
    EXPECT_EQ(spin->Value(), -1234567);
    SelectAllAndType("-42");
    EXPECT_EQ(spin->Value(), -42);
    spin->SetThousands(false);
    spin->SetValue(0);
    // Zero is written with the ASCII digit 0 in every locale, including those with digits of their
    // own.
    EXPECT_EQ(spin->GetText(), "0");
    spin->SetValueType(TValueType::vtFloat);
    spin->SetDecimal(2);
    spin->SetValue(-1234.5);
    EXPECT_EQ(spin->Value(), -1234.5L);
    SelectAllAndType("-3.25");
    EXPECT_EQ(spin->Value(), -3.25L);
    spin->SetValue(2e15);
    EXPECT_EQ(spin->Value(), 2e15L);
  }
  // The movie panel's empty year, and the first step up from it.
  for (const char* name : locales) {
    SCOPED_TRACE(name);
    LocaleScope scope{QLocale(QString::fromLatin1(name))};
    // The first loop left the edit as a float with a minimum of -1e16. Both are put back to
    // integer and 0 before the year setup.
    spin->SetValueType(TValueType::vtInteger);
    spin->SetMinValue(0);
    MakeYear();
    EXPECT_EQ(spin->GetText(), "");
    spin->UpClick();
    EXPECT_EQ(spin->GetText(), "0");
    EXPECT_EQ(spin->Value(), 0);
  }
}

TEST_F(SpinEdit, AGroupedPictureWritesNumbersOfAnySize) {
  // 1e20 and -2^64 lie beyond 64-bit integers, yet the picture groups all of their digits.
  EXPECT_EQ(FormatFloatPicture("#,##0", 1e20), "100,000,000,000,000,000,000");
  EXPECT_EQ(FormatFloatPicture("#,##0.00", -18446744073709551616.0), "-18,446,744,073,709,551,616.00");
  EXPECT_EQ(FormatFloatPicture("#,##0", 999), "999");
}

TEST_F(SpinEdit, APointIsTheDecimalSeparatorAndOnlyOneIsTyped) {
  LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
  spin->SetDecimal(2);
  spin->SetValueType(TValueType::vtFloat);
  spin->SetCheckOptions({});
  // In German the typed point is taken as the decimal separator and shown as a comma.
  SelectAllAndType("7.");
  EXPECT_EQ(spin->GetText(), "7,");
  TypeText(Line(), "5");
  EXPECT_EQ(spin->Value(), 7.5L);
  // A second separator, typed as "." or ",", moves the caret behind the first.
  Line()->setCursorPosition(0);
  TypeText(Line(), ".");
  EXPECT_EQ(spin->GetText(), "7,5");
  EXPECT_EQ(Line()->cursorPosition(), 2);
  // From after the 5, at position 3, a typed comma also moves the caret back to position 2, just
  // behind the existing separator.
  Line()->setCursorPosition(3);
  TypeText(Line(), ",");
  EXPECT_EQ(Line()->cursorPosition(), 2);
}

TEST_F(SpinEdit, ThousandSeparatorsCountOnlyWithThousands) {
  LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
  spin->SetValueType(TValueType::vtFloat);
  spin->SetDecimal(1);
  spin->SetCheckOptions({});
  // Without Thousands the point in German is the decimal separator here, so 7.5 reads as seven and
  // a half.
  spin->SetText("7.5");
  EXPECT_EQ(spin->Value(), 7.5L);  // not 75
  spin->SetThousands(true);
  spin->SetValue(1234.5);
  EXPECT_EQ(spin->GetText(), "1.234,5");
  EXPECT_EQ(spin->Value(), 1234.5L);
  spin->SetValueType(TValueType::vtInteger);
  spin->SetValue(1234567);
  EXPECT_EQ(spin->GetText(), "1.234.567");
  EXPECT_EQ(spin->Value(), 1234567);
  spin->SetThousands(false);
  // The type is now integer, so the point cannot be a decimal separator either.
  spin->SetText("1.234");
  EXPECT_EQ(spin->Value(), 0);  // no number without Thousands: the minimum
}

TEST_F(SpinEdit, PastedTextIsFilteredLikeTypedText) {
  spin->SetValueType(TValueType::vtFloat);
  spin->SetDecimal(2);
  spin->SetCheckOptions({});
  // Letters are dropped and so is the second point: "1a2.5x.7" becomes "12.57".
  QGuiApplication::clipboard()->setText("1a2.5x.7");
  Line()->selectAll();
  PressKey(Line(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(spin->GetText(), "12.57");
  // With the editor off, a paste leaves the text as it was. With only copy allowed as a clipboard
  // command, Ctrl+V is ignored too.
  spin->SetEditorEnabled(false);
  QGuiApplication::clipboard()->setText("3");
  Line()->selectAll();
  spin->PasteFromClipboard();
  EXPECT_EQ(spin->GetText(), "12.57");
  spin->SetEditorEnabled(true);
  spin->SetClipboardCommands({TClipboardCommand::caCopy});
  Line()->selectAll();
  PressKey(Line(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(spin->GetText(), "12.57");
}

TEST_F(SpinEdit, ADisplayFormatGroupsUnfocusedAndNotWhileEditing) {
  spin->SetValueType(TValueType::vtFloat);
  spin->SetDecimal(2);
  // Unfocused, the value is grouped with two decimals. After FocusIn the plain value 1234.5 is
  // shown, without grouping and without the trailing zero.
  spin->SetDisplayFormat(",0.00");
  spin->SetValue(1234.5);
  EXPECT_EQ(spin->GetText(), "1,234.50");
  EXPECT_EQ(spin->Value(), 1234.5L);
  TMessage enter;
  enter.Kind = TMessageKind::FocusIn;
  spin->Dispatch(enter);
  EXPECT_EQ(spin->GetText(), "1234.5");
  // "#" drops the leading zero, a quoted literal is copied, 2.25 rounds to 2.3, "000" pads to
  // three digits after the sign, and -0.01 rounds to 0 with no minus sign.
  EXPECT_EQ(FormatFloatPicture("#.##", 0.5), ".5");
  EXPECT_EQ(FormatFloatPicture("0.0 'kg'", 2.25), "2.3 kg");
  EXPECT_EQ(FormatFloatPicture("000", -7), "-007");
  EXPECT_EQ(FormatFloatPicture("0.#", -0.01), "0");
}

TEST_F(SpinEdit, AllowedCharactersByType) {
  spin->SetCheckOptions({});
  spin->SetValueType(TValueType::vtFloat);
  spin->SetText("1.5");
  EXPECT_TRUE(spin->IsValidChar('7'));
  EXPECT_TRUE(spin->IsValidChar('-'));
  // An exponent letter is accepted only while the text has none. After "1E5" a lower-case e is
  // refused as well.
  EXPECT_TRUE(spin->IsValidChar('e'));
  EXPECT_FALSE(spin->IsValidChar('a'));
  spin->SetText("1E5");
  EXPECT_FALSE(spin->IsValidChar('e'));
  spin->SetValueType(TValueType::vtInteger);
  EXPECT_FALSE(spin->IsValidChar('.'));
  EXPECT_TRUE(spin->IsValidChar('\b'));
  // With the editor off, digits and backspace are refused, but Enter still passes.
  spin->SetEditorEnabled(false);
  EXPECT_FALSE(spin->IsValidChar('1'));
  EXPECT_FALSE(spin->IsValidChar('\b'));
  EXPECT_TRUE(spin->IsValidChar('\r'));
}

// -- keys and wheel --

TEST_F(SpinEdit, ArrowKeysStepAlsoWithTheEditorOff) {
  // The typed 5 is ignored and the line edit is read-only. Even so, up, up and down step from 0 to
  // 1.
  spin->SetEditorEnabled(false);
  TypeText(Line(), "5");
  EXPECT_EQ(spin->GetText(), "0");
  PressKey(Line(), Qt::Key_Up);
  PressKey(Line(), Qt::Key_Up);
  PressKey(Line(), Qt::Key_Down);
  EXPECT_EQ(spin->GetText(), "1");
  spin->Button()->TopClick();  // the button too
  EXPECT_EQ(spin->GetText(), "2");
  EXPECT_TRUE(Line()->isReadOnly());
  // Arrow keys off stops key stepping. ReadOnly stops stepping by UpClick as well.
  spin->SetArrowKeys(false);
  PressKey(Line(), Qt::Key_Up);
  EXPECT_EQ(spin->GetText(), "2");
  spin->SetReadOnly(true);
  spin->UpClick();
  EXPECT_EQ(spin->GetText(), "2");
}

TEST_F(SpinEdit, TheWheelStepsPerNotchAndOnlyWhenFocused) {
  auto* other = new TOrqJvSpinEdit(&form);
  other->SetParent(&form);
  other->SetBounds(200, 20, 55, 21);
  // The form is shown and activated so that SetFocus can take effect. The second edit takes the
  // focus first, so the wheel event on the unfocused spin is ignored.
  form.ShowForm();
  form.Widget()->activateWindow();
  QApplication::processEvents();
  other->SetFocus();
  ASSERT_TRUE(other->Focused());
  Wheel(spin, 120);
  EXPECT_EQ(spin->GetText(), "0");  // not focused
  spin->SetFocus();
  ASSERT_TRUE(spin->Focused());
  Wheel(spin, 120);
  EXPECT_EQ(spin->GetText(), "1");
  // A delta of 120 is one notch and one step. Two deltas of 60 add up to one step. A delta of 0
  // does nothing, and -240 steps twice down, from 2 to 0.
  Wheel(spin, 60);
  EXPECT_EQ(spin->GetText(), "1");
  Wheel(spin, 60);
  EXPECT_EQ(spin->GetText(), "2");
  Wheel(spin, 0);
  Wheel(spin, -240);
  EXPECT_EQ(spin->GetText(), "0");
}

// -- the button --

class SpinButtonRepeat : public SpinEdit {
 protected:
  void SetUp() override {
    SpinEdit::SetUp();
    // The manual timer replaces the button's repeat timer, so the test fires each tick itself and
    // reads the intervals it was started with. The form is shown so that the QTest mouse events
    // reach the button through its window.
    auto owned = std::make_unique<ManualTimer>();
    timer = owned.get();
    spin->Button()->SetRepeatTimer(std::move(owned));
    form.ShowForm();
    QApplication::processEvents();
    window = form.Widget()->windowHandle();
  }
  // Maps a point on the button to form coordinates, which is where the QTest calls on the window
  // expect it.
  QPoint InWindow(const QPoint& onButton) const {
    return spin->Button()->Widget()->mapTo(form.Widget(), onButton);
  }
  ManualTimer* timer = nullptr;
  QWindow* window = nullptr;
};

TEST_F(SpinButtonRepeat, AHeldPartStepsAtOnceThenAfter400EveryHundred) {
  const QPoint top = InWindow(QPoint(3, 3));
  // The press steps once at once and starts the timer at 400. The first tick sets the interval to
  // 100 and steps again.
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, top);
  EXPECT_EQ(spin->GetText(), "1");
  EXPECT_EQ(timer->starts, std::vector<int>{400});
  timer->Fire();
  EXPECT_EQ(timer->Interval(), 100);
  EXPECT_EQ(spin->GetText(), "2");
  timer->Fire();
  EXPECT_EQ(spin->GetText(), "3");
  // Off the part the stepping stops; back on it goes on.
  QTest::mouseMove(window, InWindow(QPoint(-20, 3)));
  EXPECT_EQ(spin->Button()->Pressed(), TOrqJvSpinButton::TPart::None);
  timer->Fire();
  EXPECT_EQ(spin->GetText(), "3");
  // (14, 14) lies on the other part. Only the part that was pressed starts stepping again when the
  // mouse returns to it.
  QTest::mouseMove(window, InWindow(QPoint(14, 14)));  // the other part: still released
  timer->Fire();
  EXPECT_EQ(spin->GetText(), "3");
  QTest::mouseMove(window, top);
  timer->Fire();
  EXPECT_EQ(spin->GetText(), "4");
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, top);
  EXPECT_FALSE(timer->Active());
  EXPECT_EQ(spin->Button()->Pressed(), TOrqJvSpinButton::TPart::None);
}

TEST_F(SpinButtonRepeat, AnErrorOfARepeatedClickStopsTheTimer) {
  ScopedDialogs dialogs;
  int clicks = 0;
  spin->OnTopClick = [&](TObject*) {
    // The first click is the press and the second is the first timer tick. That second click
    // throws, and Guard hands the error to the dialogs.
    if (++clicks == 2) throw EInvalidOperation("stepping failed");
  };
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, InWindow(QPoint(3, 3)));
  Application().Guard([&] { timer->Fire(); });
  EXPECT_FALSE(timer->Active());
  ASSERT_EQ(dialogs->errors.size(), 1u);
  EXPECT_EQ(dialogs->errors[0].second, "stepping failed");
  // The release ends the press that is still held.
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, InWindow(QPoint(3, 3)));
}

TEST_F(SpinButtonRepeat, AClickAfterTheButtonWentUpReleasesThePart) {
  // A press that arrives when the window system already has the button up
  // (a click handler's window took the release): one step, no repeat.
  ASSERT_FALSE(QGuiApplication::mouseButtons() & Qt::LeftButton);
  TMessage press;
  press.Kind = TMessageKind::MouseDown;
  press.Pos = QPoint(14, 14);
  spin->Button()->Dispatch(press);
  EXPECT_EQ(spin->GetText(), "-1");
  EXPECT_EQ(spin->Button()->Pressed(), TOrqJvSpinButton::TPart::None);
  EXPECT_FALSE(timer->Active());
  timer->Fire();
  EXPECT_EQ(spin->GetText(), "-1");
}

TEST_F(SpinEdit, TheDiagonalSplitsTheButtonIntoItsParts) {
  TOrqJvSpinButton* button = spin->Button();
  ASSERT_EQ(button->Width(), 17);
  using P = TOrqJvSpinButton::TPart;
  // The diagonal points tested are Top where x + y is at most 17 and Bottom where x + y is 18. For
  // example, (8, 9) gives 17 and is Top, and (8, 10) gives 18 and is Bottom.
  EXPECT_EQ(button->PartAt(0, 0), P::Top);
  EXPECT_EQ(button->PartAt(2, 14), P::Top);
  EXPECT_EQ(button->PartAt(2, 16), P::Bottom);
  EXPECT_EQ(button->PartAt(16, 1), P::Top);
  EXPECT_EQ(button->PartAt(16, 2), P::Bottom);
  EXPECT_EQ(button->PartAt(8, 9), P::Top);
  EXPECT_EQ(button->PartAt(8, 10), P::Bottom);
  button->SetButtonStyle(TOrqJvSpinButtonStyle::sbsClassic);
  // The classic style splits the button by height instead: row 8 is Top and row 9 is Bottom.
  EXPECT_EQ(button->PartAt(16, 8), P::Top);
  EXPECT_EQ(button->PartAt(0, 9), P::Bottom);
}

// -- layout --

TEST_F(SpinEdit, OnA21HighEditTheButtonIs17SquareAtTheRight) {
  // A border of 2 on each side leaves a client of 51 by 17. The 17-pixel button sits at (1, 1) in
  // an 18-square container at x 33. The text keeps 51 - 19 = 32 pixels.
  EXPECT_EQ(spin->ClientRect(), QRect(2, 2, 51, 17));
  EXPECT_EQ(spin->ButtonContainer()->BoundsRect(), QRect(33, -1, 18, 18));
  EXPECT_EQ(spin->Button()->BoundsRect(), QRect(1, 1, 17, 17));
  EXPECT_EQ(spin->TextRect(), QRect(0, 0, 51 - 19, 17));
  spin->SetButtonKind(TSpinButtonKind::bkClassic);
  const int s = std::min(VerticalScrollBarWidth(), 15);
  // The classic button is as wide as a vertical scroll bar but no wider than 15, and its right
  // edge lies 4 inside the edit's width of 55.
  EXPECT_EQ(spin->ButtonContainer()->BoundsRect(), QRect(55 - s - 4, -1, s, 18));
  EXPECT_EQ(spin->Button()->ButtonStyle(), TOrqJvSpinButtonStyle::sbsClassic);
  spin->SetButtonKind(TSpinButtonKind::bkStandard);
  // The standard kind has no container, and its button sits flush with the right of the client
  // rect.
  EXPECT_EQ(spin->ButtonContainer(), nullptr);
  EXPECT_EQ(spin->Button()->ClassName(), "TOrqJvUpDown");
  EXPECT_EQ(spin->Button()->BoundsRect(), QRect(51 - s, 0, s, 17));
  spin->SetBorderStyle(TBorderStyle::bsNone);
  spin->SetButtonKind(TSpinButtonKind::bkDiagonal);
  // Without a border the diagonal container fills the whole 21-pixel height at the right edge.
  EXPECT_EQ(spin->ButtonContainer()->BoundsRect(), QRect(55 - 21, 0, 21, 21));
}

TEST_F(SpinEdit, TheHeightRuleKeepsStoredHeights) {
  // Four border lines, the text height of the font and one pixel: a face of
  // 11 pixels has a text height of 13.
  spin->Font().SetName(QStringLiteral("DejaVu Sans"));
  spin->Font().SetHeight(-11);
  const int minimum = 4 + 13 + 1;
  EXPECT_EQ(spin->MinHeight(), minimum);
  // Outside loading, a height below the minimum is raised to it. Between BeginLoading and
  // EndLoading the stored 5 is kept.
  spin->SetHeight(5);
  EXPECT_EQ(spin->Height(), minimum);
  form.BeginLoading();
  spin->SetHeight(5);
  form.EndLoading();
  EXPECT_EQ(spin->Height(), 5);
}

TEST_F(SpinEdit, HotTrackingShowsAFlatBorderAtRest) {
  spin->SetHotTrack(true);
  QImage picture = spin->Widget()->grab().toImage();
  // At rest the border is flat: a shadow line outside and the window colour one pixel in.
  // MouseEnter brings the sunken edge.
  EXPECT_EQ(PixelAt(picture, 0, 0), Sys(clBtnShadow));
  EXPECT_EQ(PixelAt(picture, 1, 5), Sys(clWindow));
  TMessage enter;
  enter.Kind = TMessageKind::MouseEnter;
  spin->Dispatch(enter);
  picture = spin->Widget()->grab().toImage();
  EXPECT_EQ(PixelAt(picture, 1, 5), Sys(cl3DDkShadow));  // the sunken edge's inner line
}

TEST_F(SpinEdit, EnablingFollowsToTheButton) {
  // The disabled state also reaches the button that is created when the kind changes.
  spin->SetEnabled(false);
  EXPECT_FALSE(spin->Button()->Enabled());
  spin->SetButtonKind(TSpinButtonKind::bkClassic);
  EXPECT_FALSE(spin->Button()->Enabled());
  spin->SetEnabled(true);
  EXPECT_TRUE(spin->Button()->Enabled());
}

// -- pixels of the diagonal button --

QString Describe(const QImage& image, const std::vector<std::pair<TColor, char>>& legend) {
  QString rows;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      char c = '?';
      for (const auto& [color, letter] : legend)
        if (PixelAt(image, x, y) == Sys(color)) {
          c = letter;
          break;
        }
      if (qGray(image.pixel(x, y)) == 0 && c == '?') c = '#';
      rows += QLatin1Char(c);
    }
    rows += QLatin1Char('\n');
  }
  return rows;
}

// The spin edit at the scales of laptop and 4K screens: in the classic look
// every edge and arrow pixel of the button is one of its colours (no blend).
TEST_F(SpinEdit, TheButtonHasNoBlendedEdgeAtAnyScreenScale) {
  spin->SetValue(42);
  form.ShowForm();
  QApplication::processEvents();
  QWidget* button = spin->Button()->Widget();
  // The button's rectangle in spin-edit coordinates. DevicePixels turns it into pixels of each
  // scaled picture, and only those pixels are checked.
  const QRect place(button->mapTo(spin->Widget(), QPoint(0, 0)), button->size());
  const QList<QColor> classicColours{ColorToQColor(clBtnFace),   ColorToQColor(clBtnHighlight),
                                     ColorToQColor(cl3DLight),   ColorToQColor(cl3DDkShadow),
                                     ColorToQColor(clBtnShadow), ColorToQColor(clWindowFrame),
                                     QColor(Qt::black)};
  for (const qreal ratio : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(ratio);
    const QImage picture = RenderAt(spin->Widget(), ratio);
    picture.save(QStringLiteral(VORNIK_BINARY_DIR "/spinedit-classic-at-%1x.png").arg(ratio));
    EXPECT_TRUE(OnlyColours(picture, DevicePixels(picture, place), classicColours));
  }
  // The themed look, for looking at.
  const LookPin themed(true);
  for (const qreal ratio : {1.0, 1.5, 2.0})
    RenderAt(spin->Widget(), ratio).save(QStringLiteral(VORNIK_BINARY_DIR "/spinedit-themed-at-%1x.png").arg(ratio));
}

TEST_F(SpinEdit, TheDiagonalButtonsPixels) {
  TOrqJvSpinButton* button = spin->Button();
  using P = TOrqJvSpinButton::TPart;
  // A is the shadow diagonal, B the highlight diagonal and C the frame diagonal between them, with
  // end points as in the description below.
  const QImage normal = button->StateImage(P::None, P::None);
  // Soft raised borders, the three diagonals, the arrows at (2, 2) and (9, 9).
  EXPECT_EQ(PixelAt(normal, 0, 0), Sys(clBtnHighlight));
  EXPECT_EQ(PixelAt(normal, 1, 1), Sys(cl3DLight));
  EXPECT_EQ(PixelAt(normal, 16, 16), Sys(cl3DDkShadow));
  EXPECT_EQ(PixelAt(normal, 15, 15), Sys(clBtnShadow));
  EXPECT_EQ(PixelAt(normal, 7, 8), Sys(clBtnShadow));    // A
  EXPECT_EQ(PixelAt(normal, 8, 8), Sys(clWindowFrame));  // C
  EXPECT_EQ(PixelAt(normal, 8, 9), Sys(clBtnHighlight)); // B
  EXPECT_EQ(qGray(normal.pixel(4, 2)), 0);   // top of the up arrow
  EXPECT_EQ(qGray(normal.pixel(2, 4)), 0);   // its wide row
  EXPECT_EQ(qGray(normal.pixel(9, 12)), 0);  // the down arrow's wide row
  EXPECT_EQ(qGray(normal.pixel(11, 14)), 0); // its point
  const QImage top = button->StateImage(P::Top, P::None);
  EXPECT_EQ(PixelAt(top, 0, 5), Sys(cl3DDkShadow));  // sunken soft
  EXPECT_EQ(PixelAt(top, 7, 8), Sys(clBtnFace));     // A
  EXPECT_EQ(PixelAt(top, 8, 8), Sys(clBtnHighlight));  // C
  EXPECT_EQ(qGray(top.pixel(5, 3)), 0);                // the up arrow one pixel lower
  const QImage bottom = button->StateImage(P::Bottom, P::None);
  EXPECT_EQ(PixelAt(bottom, 16, 5), Sys(clBtnHighlight));
  EXPECT_EQ(PixelAt(bottom, 8, 9), Sys(clWindowFrame));  // B
  EXPECT_EQ(PixelAt(bottom, 8, 8), Sys(clBtnShadow));    // C

  // The picture for looking at: the spin edit three times as large next to
  // the glyph description.
  const QImage edit = spin->Widget()->grab().toImage();
  // Three edit heights at 3x plus 340 rows for the text. The 3x edit and the three 3x button
  // states sit on the top row, and the text starts at y 3 * 21 + 20.
  QImage sheet(760, 3 * 21 + 340, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  painter.drawImage(QRect(10, 10, 3 * 55, 3 * 21), edit);
  painter.drawImage(QRect(200, 10, 3 * 17, 3 * 17), normal);
  painter.drawImage(QRect(260, 10, 3 * 17, 3 * 17), top);
  painter.drawImage(QRect(320, 10, 3 * 17, 3 * 17), bottom);
  QFont mono(QStringLiteral("DejaVu Sans Mono"));
  mono.setPixelSize(11);
  painter.setFont(mono);
  painter.setPen(Qt::black);
  const QString description = QStringLiteral(
      "ORQJVSPINUP 6x6 at (2,2):  ..##.. / .####. / ###### / ..##.. / ..##.. / ..##..\n"
      "ORQJVSPINDOWN 6x6 at (9,9): ..##.. / ..##.. / ..##.. / ###### / .####. / ..##..\n"
      "A (shadow) (1,14)-(15,0); C (frame) (15,1)-(1,15); B (highlight) (2,15)-(16,1)\n"
      "normal | top pressed: A face, C highlight, up arrow +1 | bottom pressed: B frame, C shadow\n"
      "normal, pixel by pixel: w highlight, l 3-D light, . face, s shadow, d dark (3-D shadow, frame)\n\n") +
      Describe(normal, {{clBtnHighlight, 'w'}, {cl3DLight, 'l'}, {clBtnFace, '.'}, {clBtnShadow, 's'},
                        {clWindowFrame, 'd'}});
  painter.drawText(QRect(10, 3 * 21 + 20, 740, 320), Qt::AlignLeft | Qt::AlignTop, description);
  painter.end();
  sheet.save(QStringLiteral(VORNIK_BINARY_DIR "/spin-edit-3x.png"));
}

}  // namespace
