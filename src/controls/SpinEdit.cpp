/*
 * Implements a spin button that is split into two parts along a diagonal or across its middle, and
 * a numeric edit that holds such a button, reads its value from the text and writes it back
 * formatted. The button turns a left press into a top or bottom click, repeats that click from a
 * timer while the button is held, and paints each state into an off-screen image chosen by theme
 * and style. The edit recreates its button when the kind changes and lays it out at its right
 * edge. Button clicks, arrow keys and wheel notches all go through Step, which moves Value by
 * Increment. SetValue clamps by the bounds and their check flags, Value parses the text according
 * to ValueType, FormatValue writes it, and Change and the exit check apply CheckOptions.
 */
#include "controls/SpinEdit.h"

#include "controls/EdgeDrawing.h"
#include "controls/Glyphs.h"
#include "controls/SpeedButton.h"
#include "toolkit/Application.h"
#include "toolkit/Forms.h"
#include "toolkit/FreeWatch.h"
#include "toolkit/PaintScale.h"
#include "toolkit/ScopedValue.h"
#include "toolkit/SystemLook.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStyleOptionButton>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

// Each of these builds its enumeration or set description on the first call as a function-local
// static; the published properties refer to them through these functions.
const TTypeInfo& SpinButtonStyleType() {
  static const TTypeInfo info = TTypeInfo::Enumeration("TOrqJvSpinButtonStyle", {"sbsDefault", "sbsClassic"});
  return info;
}

const TTypeInfo& SpinButtonKindType() {
  static const TTypeInfo info = TTypeInfo::Enumeration("TSpinButtonKind", {"bkStandard", "bkDiagonal", "bkClassic"});
  return info;
}

const TTypeInfo& ValueTypeType() {
  static const TTypeInfo info = TTypeInfo::Enumeration("TValueType", {"vtInteger", "vtFloat", "vtHex"});
  return info;
}

const TTypeInfo& CheckOptionsType() {
  static const TTypeInfo element =
      TTypeInfo::Enumeration("TOrqJvCheckOption", {"coCheckOnChange", "coCheckOnExit", "coCropBeyondLimit"});
  static const TTypeInfo info = TTypeInfo::Set("TOrqJvCheckOptions", element);
  return info;
}

namespace {

// The delay before a held part first repeats its click, then the interval between later repeats;
// both go to the repeat timer.
constexpr int kFirstRepeat = 400;
constexpr int kNextRepeats = 100;

// The nearest 64-bit integer, halves away from zero, limited to the range.
int64_t ToInt64(TSpinValue x) {
  // NaN gives 0; std::round rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3, and
  // 1e30 gives the int64 maximum.
  if (std::isnan(x)) return 0;
  x = std::round(x);
  if (x >= static_cast<TSpinValue>(std::numeric_limits<int64_t>::max())) return std::numeric_limits<int64_t>::max();
  if (x <= static_cast<TSpinValue>(std::numeric_limits<int64_t>::min())) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(x);
}

QChar GroupSeparator() {
  // A null QChar when the locale has no group separator; callers test isNull before removing it.
  const QString separator = QLocale().groupSeparator();
  return separator.isEmpty() ? QChar() : separator.at(0);
}

// A decimal integer: optional blanks, an optional sign, digits.
bool ParseDecimal(const QString& text, int64_t& value) {
  bool ok = false;
  // The C locale accepts no group separators or locale digits, so "1,000" fails and "  -42" reads
  // as -42 after Trim.
  const qlonglong v = QLocale::c().toLongLong(Trim(text), &ok);
  if (ok) value = v;
  return ok;
}

// Hexadecimal digits with an optional sign; 16 digits with the top bit set
// are a negative number in two's complement, as the edit writes them.
bool ParseHex(const QString& text, int64_t& value) {
  QString digits = Trim(text);
  bool negative = false;
  if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
    negative = digits.startsWith(QLatin1Char('-'));
    digits.remove(0, 1);
  }
  // More than 16 hex digits cannot fit in 64 bits; a lone sign leaves nothing to read.
  if (digits.isEmpty() || digits.size() > 16) return false;
  bool ok = false;
  const qulonglong magnitude = digits.toULongLong(&ok, 16);
  if (!ok) return false;
  if (negative) {
    // Up to 2^63 is allowed, so "-8000000000000000" gives the int64 minimum; 0 - magnitude wraps
    // in unsigned arithmetic, and "-1" gives all bits set, which is -1.
    if (magnitude > 0x8000000000000000ull) return false;
    value = static_cast<int64_t>(0 - magnitude);
  } else {
    value = static_cast<int64_t>(magnitude);
  }
  return true;
}

// Negative values are written as 16-digit two's complement, so -1 becomes "FFFFFFFFFFFFFFFF",
// which ParseHex reads back as -1.
QString HexText(int64_t value) { return QString::number(static_cast<qulonglong>(value), 16).toUpper(); }

QLocale NumberLocale(bool grouped) {
  QLocale locale;
  QLocale::NumberOptions options = locale.numberOptions();
  // Clearing OmitGroupSeparator makes toString insert group separators; in an English locale
  // 1234567 becomes "1,234,567", and without grouping it becomes "1234567".
  if (grouped) options &= ~QLocale::NumberOptions(QLocale::OmitGroupSeparator);
  else options |= QLocale::OmitGroupSeparator;
  locale.setNumberOptions(options);
  return locale;
}

// A number as the locale writes it, in the characters the edit takes and
// reads back: ASCII digits, "-", "+" and "E", the locale's separators kept.
// Locales with digits of their own (ar_EG, fa_IR) or a minus sign of their
// own (U+2212 in sv_SE, fi_FI, nb_NO) would otherwise write a text that no
// reading understands.
QString PlainNumberText(const QString& text, const QLocale& locale) {
  QString plain = text;
  // The exponent's mark first: some hold the locale's digits (the Persian
  // one is a times sign, ten in Persian digits and a caret).
  if (locale.exponential().compare(QLatin1String("e"), Qt::CaseInsensitive) != 0)
    plain.replace(locale.exponential(), QStringLiteral("E"));
  // The exponent mark is replaced before the digits, so any locale digits inside the mark are not
  // turned into ASCII digits.
  const QString zero = locale.zeroDigit();
  if (!zero.isEmpty() && zero != QLatin1String("0")) {
    // The locale's digits follow its zero in the character set.
    for (char16_t d = 0; d <= 9; ++d) {
      QString digit = zero;
      // Only the last code unit is shifted by d, so a zero made of more than one code unit still
      // gives the locale's digit d.
      digit.back() = QChar(static_cast<char16_t>(digit.back().unicode() + d));
      plain.replace(digit, QString(QChar(static_cast<char16_t>(u'0' + d))));
    }
  }
  // Signs are replaced last, so the plain text uses the "-" and "+" that the parsers read.
  if (locale.negativeSign() != QLatin1String("-")) plain.replace(locale.negativeSign(), QStringLiteral("-"));
  if (locale.positiveSign() != QLatin1String("+")) plain.replace(locale.positiveSign(), QStringLiteral("+"));
  return plain;
}

// The digits of a whole number in groups of three, with the locale's group
// separator; any length, so no conversion limits the number.
QString GroupDigits(const QString& digits, const QLocale& locale) {
  const QString separator = locale.groupSeparator();
  QString grouped;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    // A separator goes before each digit whose count of remaining digits is a multiple of three:
    // for "1234567" one goes before i=1 (6 left) and one before i=4 (3 left), giving "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
    grouped += digits[i];
  }
  return grouped;
}

// Clamped first, so a long double beyond the double range becomes the largest finite double
// instead of infinity.
double ToDouble(TSpinValue x) { return static_cast<double>(std::clamp<TSpinValue>(x, -DBL_MAX, DBL_MAX)); }

}  // namespace

// Reads a picture: quoted text is literal, "0" is a required digit, "#" is an optional digit, "."
// starts the fraction and "," turns on grouping. Any other character becomes prefix before the
// first placeholder and suffix after it. For example, "#,##0.00" with 1234.5 gives intZeros 1,
// fracDigits 2, fracZeros 2 and grouping, so the result is "1,234.50" in an English locale.
QString FormatFloatPicture(const QString& picture, long double value) {
  // Only the first section of a picture with sections counts.
  QString section = picture.section(QLatin1Char(';'), 0, 0);
  QString prefix, suffix;
  int intZeros = 0, fracZeros = 0, fracDigits = 0;
  bool grouped = false, inFraction = false, seenDigit = false;
  for (int i = 0; i < section.size(); ++i) {
    const QChar c = section[i];
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      // A quote with no closing quote makes the rest of the section literal.
      const int end = section.indexOf(c, i + 1);
      const QString literal = section.mid(i + 1, end < 0 ? -1 : end - i - 1);
      (seenDigit ? suffix : prefix) += literal;
      i = end < 0 ? section.size() : end;
    } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      seenDigit = true;
      // Placeholders that come after suffix text only mark a digit as seen; they add no digits.
      if (!suffix.isEmpty()) continue;
      if (inFraction) {
        ++fracDigits;
        // fracZeros is the position of the last "0" in the fraction: "0.0##" gives fracDigits 3
        // and fracZeros 1, so 2.5 is first written "2.500", then trimmed to "2.5".
        if (c == QLatin1Char('0')) fracZeros = fracDigits;
      } else if (c == QLatin1Char('0')) {
        ++intZeros;
      }
    } else if (c == QLatin1Char('.') && !inFraction && suffix.isEmpty()) {
      inFraction = true;
      // A "." counts as a digit, so literals after it go to the suffix.
      seenDigit = true;
    } else if (c == QLatin1Char(',') && !inFraction && suffix.isEmpty()) {
      grouped = true;
    } else {
      (seenDigit ? suffix : prefix) += c;
    }
  }
  const double v = static_cast<double>(std::clamp<long double>(value, -DBL_MAX, DBL_MAX));
  const QLocale locale = NumberLocale(grouped);
  // The magnitude is formatted in the C locale so the "." can be found; the sign and the locale's
  // decimal point are added later.
  QString number = QLocale::c().toString(std::fabs(v), 'f', fracDigits);
  const qsizetype dot = number.indexOf(QLatin1Char('.'));
  QString integer = dot < 0 ? number : number.left(dot);
  QString fraction = dot < 0 ? QString() : number.mid(dot + 1);
  while (fraction.size() > fracZeros && fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
  // With no required integer digit a lone zero is dropped, so "#.##" and 0.5 give ".5".
  if (integer == QLatin1String("0") && intZeros == 0) integer.clear();
  while (integer.size() < intZeros) integer.prepend(QLatin1Char('0'));
  if (grouped && !integer.isEmpty()) integer = GroupDigits(integer, locale);
  // When nothing is left, as with "#.##" and 0, the text is "0".
  if (integer.isEmpty() && fraction.isEmpty()) integer = QStringLiteral("0");
  QString text = integer;
  if (!fraction.isEmpty()) text += locale.decimalPoint() + fraction;
  // The minus appears only when a nonzero digit is shown, so -0.001 with "0.00" gives "0.00", not
  // "-0.00".
  const bool negative = v < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]")));
  return prefix + (negative ? QStringLiteral("-") : QString()) + text + suffix;
}

// ---- TOrqJvSpinButton ----

const TClassInfo& TOrqJvSpinButton::StaticClass() {
  // Makes the class creatable and publishes its style, both glyphs and the focus control, plus the
  // standard properties listed.
  static const TClassInfo info("TOrqJvSpinButton", &TGraphicControl::StaticClass(), [](TClassInfo& c) {
    Publisher<TOrqJvSpinButton>(c)
        .Creatable()
        .Prop("ButtonStyle", SpinButtonStyleType(), &TOrqJvSpinButton::ButtonStyle, &TOrqJvSpinButton::SetButtonStyle)
        .Prop("DownGlyph", TBitmap::StaticClass().TypeInfo(), &TOrqJvSpinButton::DownGlyphObject,
              &TOrqJvSpinButton::SetDownGlyph)
        .Prop("UpGlyph", TBitmap::StaticClass().TypeInfo(), &TOrqJvSpinButton::UpGlyphObject,
              &TOrqJvSpinButton::SetUpGlyph)
        .Prop("FocusControl", TWinControl::StaticClass().TypeInfo(), &TOrqJvSpinButton::FocusControl,
              &TOrqJvSpinButton::SetFocusControl);
    PublishStandard(c, {"Align", "Anchors", "Constraints", "Enabled", "Hint", "ParentShowHint", "ShowHint", "Visible"});
  });
  return info;
}

TOrqJvSpinButton::TOrqJvSpinButton(TComponent* owner)
    : TGraphicControl(owner), m_upGlyph(std::make_unique<TBitmap>()), m_downGlyph(std::make_unique<TBitmap>()) {
  SetClickEvents(false);
  // The glyphs belong to the button, and a change to either one repaints it.
  m_upGlyph->OnChange = [this](TObject*) { Invalidate(); };
  m_downGlyph->OnChange = [this](TObject*) { Invalidate(); };
  // Installing the timer also connects its tick to TimerTick.
  SetRepeatTimer(std::make_unique<TQtIntervalTimer>());
  SetBounds(0, 0, 20, 20);
}

TOrqJvSpinButton::~TOrqJvSpinButton() {
  // Detaches callbacks that capture this before the glyphs and the timer are destroyed with the
  // button.
  m_upGlyph->OnChange = nullptr;
  m_downGlyph->OnChange = nullptr;
  m_timer->OnTick = nullptr;
  if (m_focusControl) m_focusControl->RemoveFreeNotification(this);
}

void TOrqJvSpinButton::SetButtonStyle(TOrqJvSpinButtonStyle value) {
  m_style = value;
  Invalidate();
}

void TOrqJvSpinButton::SetFocusControl(TWinControl* control) {
  if (control == m_focusControl) return;
  if (m_focusControl) m_focusControl->RemoveFreeNotification(this);
  m_focusControl = control;
  if (control) control->FreeNotification(this);
}

void TOrqJvSpinButton::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation == TOperation::opRemove && component == m_focusControl) m_focusControl = nullptr;
}

void TOrqJvSpinButton::SetRepeatTimer(std::unique_ptr<TIntervalTimer> timer) {
  // The assignment destroys any previous timer; the new one is always rewired to TimerTick.
  m_timer = std::move(timer);
  m_timer->OnTick = [this] { TimerTick(); };
}

TOrqJvSpinButton::TPart TOrqJvSpinButton::PartAt(int x, int y) const {
  // A width of at least 1 keeps the diagonal's slope from dividing by zero.
  const int w = std::max(1, Width());
  const int h = Height();
  if (m_style == TOrqJvSpinButtonStyle::sbsClassic) return y > h / 2 ? TPart::Bottom : TPart::Top;
  // Below the diagonal from the bottom-left to the top-right corner.
  return y > h - static_cast<double>(h) / w * x ? TPart::Bottom : TPart::Top;
}

void TOrqJvSpinButton::TopClick() {
  if (OnTopClick) OnTopClick(this);
}

void TOrqJvSpinButton::BottomClick() {
  if (OnBottomClick) OnBottomClick(this);
}

void TOrqJvSpinButton::SetPressed(TPart part) {
  // Repaints only when the pressed part really changes.
  if (part == m_pressed) return;
  m_pressed = part;
  Invalidate();
}

void TOrqJvSpinButton::FireClick(TPart part) {
  // A click handler may free the button, so nothing of it is used once the watch reports it gone.
  TFreeWatch watch(this);
  if (part == TPart::Top) TopClick();
  else if (part == TPart::Bottom) BottomClick();
  if (watch.Gone()) return;
  // A click that ran while the left button went up (a handler showed a
  // window that took the release) ends the press.
  if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
    m_timer->Stop();
    m_mouseDown = false;
    m_downPart = TPart::None;
    SetPressed(TPart::None);
  }
}

void TOrqJvSpinButton::TimerTick() {
  // After the first tick the timer switches from the first delay to the repeat interval.
  m_timer->SetInterval(kNextRepeats);
  // While the left button is still held, a pointer that has left its part (pressed None) skips
  // ticks; the timer keeps running, so repeats resume when the pointer comes back.
  if (m_pressed == TPart::None || !m_mouseDown) return;
  try {
    FireClick(m_pressed);
  } catch (...) {
    // The error goes to the caller; the timer repeats nothing more.
    m_timer->Stop();
    // Rethrown after stopping, so the caller handles the error and no further repeats follow.
    throw;
  }
}

void TOrqJvSpinButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && Widget()->isEnabled()) {
    FocusOnPress(m_focusControl);
    // A second press while a part is still pressed starts no new click or repeat.
    if (m_pressed == TPart::None) {
      m_downPart = PartAt(x, y);
      SetPressed(m_downPart);
      m_mouseDown = true;
      // Started before the first click, so FireClick can stop it again if the button has already
      // come up.
      m_timer->Start(kFirstRepeat);
      TFreeWatch watch(this);
      FireClick(m_downPart);
      // The base MouseDown, and any handler it calls, is skipped when the click freed the button.
      if (watch.Gone()) return;
    }
  }
  TGraphicControl::MouseDown(button, shift, x, y);
}

void TOrqJvSpinButton::MouseMove(TShiftState shift, int x, int y) {
  const bool inside = QRect(0, 0, Width(), Height()).contains(x, y);
  if (m_mouseDown) {
    // Over the part that went down it is pressed again; anywhere else it is not.
    SetPressed(inside && PartAt(x, y) == m_downPart ? m_downPart : TPart::None);
  } else if (ThemesEnabled() && m_hot != TPart::None) {
    const TPart hot = inside ? PartAt(x, y) : TPart::None;
    if (hot != m_hot) {
      m_hot = hot;
      Invalidate();
    }
  }
  TGraphicControl::MouseMove(shift, x, y);
}

void TOrqJvSpinButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    m_mouseDown = false;
    // Any left release stops the repeats; only a release inside the button also clears the pressed
    // part.
    m_timer->Stop();
    if (QRect(0, 0, Width(), Height()).contains(x, y)) {
      m_downPart = TPart::None;
      SetPressed(TPart::None);
    }
  }
  TGraphicControl::MouseUp(button, shift, x, y);
}

bool TOrqJvSpinButton::WndProc(TMessage& message) {
  if (message.Kind == TMessageKind::MouseEnter || message.Kind == TMessageKind::MouseLeave) {
    // The hot part comes from the cursor's current position in client coordinates.
    const QPoint pos = ScreenToClient(QCursor::pos());
    m_hot = message.Kind == TMessageKind::MouseEnter ? PartAt(pos.x(), pos.y()) : TPart::None;
    if (ThemesEnabled()) Invalidate();
  }
  return TGraphicControl::WndProc(message);
}

QImage TOrqJvSpinButton::UpPicture() const {
  // An assigned glyph takes precedence over the built-in arrow for the current style.
  if (!m_upGlyph->Empty()) return m_upGlyph->MaskedImage();
  return m_style == TOrqJvSpinButtonStyle::sbsClassic ? Glyphs::SpinUpPole() : Glyphs::SpinUp();
}

QImage TOrqJvSpinButton::DownPicture() const {
  if (!m_downGlyph->Empty()) return m_downGlyph->MaskedImage();
  return m_style == TOrqJvSpinButtonStyle::sbsClassic ? Glyphs::SpinDownPole() : Glyphs::SpinDown();
}

void TOrqJvSpinButton::DrawGlyphs(TCanvas& canvas, TPart pressed) const {
  const bool enabled = Widget()->isEnabled();
  auto draw = [&](const QImage& glyph, int x, int y, const QRect& clip) {
    // When disabled, the glyph is recoloured in the button shadow colour.
    QImage shown = enabled ? glyph : RecolorGlyph(glyph, ColorToQColor(clBtnShadow));
    const QRect target = QRect(x, y, shown.width(), shown.height()).intersected(clip);
    if (target.isEmpty()) return;
    // Only the part of the glyph inside clip is drawn, copied from the matching offset in the
    // glyph.
    canvas.Draw(target.left(), target.top(), shown.copy(target.translated(-x, -y)));
  };
  const int w = Width();
  const int h = Height();
  const QImage up = UpPicture();
  const QImage down = DownPicture();
  if (m_style == TOrqJvSpinButtonStyle::sbsDefault) {
    // Each arrow is centred on a quarter point of the button: on 20x20 with an 8x8 arrow, up lands
    // at 5-4+1=2 unpressed and at 3 when Top is pressed, while down stays one pixel up-left of
    // centre.
    const int d = pressed == TPart::Top ? 2 : 1;
    draw(up, static_cast<int>(std::nearbyint(w / 4.0 - up.width() / 2.0)) + d,
         static_cast<int>(std::nearbyint(h / 4.0 - up.height() / 2.0)) + d, QRect(0, 0, w, h));
    draw(down, static_cast<int>(std::nearbyint(3.0 * w / 4.0 - down.width() / 2.0)) - 1,
         static_cast<int>(std::nearbyint(3.0 * h / 4.0 - down.height() / 2.0)) - 1, QRect(0, 0, w, h));
    return;
  }
  // Classic: each arrow centred in its half, clipped to it, one pixel lower
  // while its part is pressed.
  const QRect top(0, 0, w, h / 2);
  // Integer halves give the bottom part any odd row: h=21 gives a top part 10 high and a bottom
  // part 11 high starting at 10.
  const QRect bottom(0, h / 2, w, h - h / 2);
  draw(up, (w - up.width()) / 2, top.top() + (top.height() - up.height()) / 2 + (pressed == TPart::Top ? 1 : 0), top);
  draw(down, (w - down.width()) / 2,
       bottom.top() + (bottom.height() - down.height()) / 2 + (pressed == TPart::Bottom ? 1 : 0), bottom);
}

void TOrqJvSpinButton::DrawDefault(TCanvas& canvas, TPart pressed, TPart) const {
  const QRect all(0, 0, Width(), Height());
  // The top part's border on the top and left edges, the bottom part's on
  // the bottom and right edges.
  DrawEdge3D(canvas, all, pressed != TPart::Top, true, {TEdgeSide::esLeft, TEdgeSide::esTop});
  DrawEdge3D(canvas, all, pressed != TPart::Bottom, true, {TEdgeSide::esRight, TEdgeSide::esBottom});
  // Three diagonals inside the rectangle shrunk by 1 separate the parts.
  const int l = 1, t = 1, r = all.width() - 1, b = all.height() - 1;
  TColor a = clBtnShadow, bColor = clBtnHighlight, c = clWindowFrame;
  // A pressed part swaps the line colours so that its side of the diagonal looks sunken.
  if (pressed == TPart::Top) {
    a = clBtnFace;
    c = clBtnHighlight;
  } else if (pressed == TPart::Bottom) {
    bColor = clWindowFrame;
    c = clBtnShadow;
  }
  canvas.Pen().SetColor(a);
  canvas.MoveTo(l, b - 2);
  canvas.LineTo(r - 1, t - 1);
  canvas.Pen().SetColor(c);
  canvas.MoveTo(r - 1, t);
  canvas.LineTo(l, b - 1);
  canvas.Pen().SetColor(bColor);
  canvas.MoveTo(l + 1, b - 1);
  canvas.LineTo(r, t);
}

void TOrqJvSpinButton::DrawClassic(TCanvas& canvas, TPart pressed, TPart) const {
  const int w = Width();
  const int h = Height();
  // An unpressed top part is one row taller and overlaps the bottom part's top edge by one row.
  DrawEdge3D(canvas, QRect(0, 0, w, h / 2 + (pressed == TPart::Top ? 0 : 1)), pressed != TPart::Top, true);
  DrawEdge3D(canvas, QRect(0, h / 2, w, h - h / 2), pressed != TPart::Bottom, true);
}

void TOrqJvSpinButton::DrawThemedParts(TCanvas& canvas, TPart pressed, TPart hot) const {
  const QSize size(Width(), Height());
  const bool enabled = Widget()->isEnabled();
  // Each part is drawn as a full command-button panel clipped to its half or triangle, sunken when
  // pressed, raised otherwise, and with mouse-over when hot.
  const QImage picture = StylePicture(size, [&](QPainter& painter, QStyle& style) {
    const bool classic = m_style == TOrqJvSpinButtonStyle::sbsClassic;
    for (TPart part : {TPart::Top, TPart::Bottom}) {
      QPainterPath clip;
      if (classic) {
        clip.addRect(part == TPart::Top ? QRectF(0, 0, size.width(), size.height() / 2)
                                        : QRectF(0, size.height() / 2, size.width(), size.height()));
      } else if (part == TPart::Top) {
        clip.addPolygon(QPolygonF({QPointF(0, 0), QPointF(size.width(), 0), QPointF(0, size.height())}));
      } else {
        clip.addPolygon(QPolygonF(
            {QPointF(size.width(), 0), QPointF(size.width(), size.height()), QPointF(0, size.height())}));
      }
      painter.save();
      painter.setClipPath(clip);
      QStyleOptionButton option;
      option.rect = classic ? (part == TPart::Top ? QRect(0, 0, size.width(), size.height() / 2)
                                                  : QRect(0, size.height() / 2, size.width(), size.height() - size.height() / 2))
                            : QRect(QPoint(0, 0), size);
      option.palette = QGuiApplication::palette();
      option.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
      if (pressed == part) option.state |= QStyle::State_Sunken;
      else option.state |= QStyle::State_Raised;
      if (hot == part) option.state |= QStyle::State_MouseOver;
      style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, nullptr);
      painter.restore();
    }
  });
  canvas.Draw(0, 0, picture);
}

QImage TOrqJvSpinButton::StateImage(TPart pressed, TPart hot) const {
  // At the ratio of the device the button is painted on: its edges and
  // arrows land on that device's pixels instead of being scaled up.
  QImage image = ScaledImage(QSize(Width(), Height()), TPaintScale::Current(), QImage::Format_ARGB32);
  TCanvas canvas(&image);
  canvas.Brush().SetColor(clBtnFace);
  // Fills the whole image with the button face before any part is drawn.
  canvas.FillRect(QRect(0, 0, Width() + 1, Height() + 1));
  if (ThemesEnabled()) DrawThemedParts(canvas, pressed, hot);
  else if (m_style == TOrqJvSpinButtonStyle::sbsClassic) DrawClassic(canvas, pressed, hot);
  else DrawDefault(canvas, pressed, hot);
  DrawGlyphs(canvas, pressed);
  return image;
}

void TOrqJvSpinButton::Paint() {
  // Painting a disabled button at run time ends any press it still holds.
  if (!Widget()->isEnabled() && !IsDesigning()) m_mouseDown = false;
  TPart hot = TPart::None;
  // The hot part shows only with themes and while no part is pressed.
  if (m_pressed == TPart::None && ThemesEnabled()) hot = m_hot;
  Canvas().Draw(0, 0, StateImage(m_pressed, hot));
}

// ---- TOrqJvUpDown ----

const TClassInfo& TOrqJvUpDown::StaticClass() {
  static const TClassInfo info("TOrqJvUpDown", &TOrqJvSpinButton::StaticClass());
  return info;
}

TOrqJvUpDown::TOrqJvUpDown(TComponent* owner) : TOrqJvSpinButton(owner) {
  // The up-down variant starts in the classic style, split across its middle.
  SetButtonStyle(TOrqJvSpinButtonStyle::sbsClassic);
}

// ---- TOrqJvCustomSpinEdit ----

const TClassInfo& TOrqJvCustomSpinEdit::StaticClass() {
  static const TClassInfo info("TOrqJvCustomSpinEdit", &TOrqJvCustomEdit::StaticClass());
  return info;
}

TOrqJvCustomSpinEdit::TOrqJvCustomSpinEdit(TComponent* owner) : TOrqJvCustomEdit(owner) {
  // The button exists from construction on, so UpdateLayout always has one to place.
  RecreateButton();
  UpdateLayout();
}

TOrqJvCustomSpinEdit::~TOrqJvCustomSpinEdit() = default;

int TOrqJvCustomSpinEdit::MinHeight() const {
  // With a border height of 2 and a text height of 13 this gives 8+13+1=22.
  return 4 * BorderHeight() + FontTextHeight(const_cast<TOrqJvCustomSpinEdit*>(this)->Font()) + 1;
}

void TOrqJvCustomSpinEdit::RecreateButton() {
  // No new button is made while the edit is being destroyed.
  if (IsDestroying()) return;
  // The container is freed when there is one, otherwise the bare button; both pointers are reset
  // before new ones are made.
  if (m_container) TComponent::Free(m_container);
  else if (m_button) TComponent::Free(m_button);
  m_container = nullptr;
  m_button = nullptr;
  // The standard kind puts an up-down directly in the edit; the other kinds put a spin button
  // inside a container, with the style chosen by the kind.
  if (m_buttonKind == TSpinButtonKind::bkStandard) {
    m_button = new TOrqJvUpDown(this);
    m_button->SetParent(this);
  } else {
    m_container = new TOrqJvButtonContainer(this);
    m_container->SetParent(this);
    m_button = new TOrqJvSpinButton(this);
    m_button->SetParent(m_container);
    m_button->SetButtonStyle(m_buttonKind == TSpinButtonKind::bkClassic ? TOrqJvSpinButtonStyle::sbsClassic
                                                                         : TOrqJvSpinButtonStyle::sbsDefault);
  }
  // The edit becomes the focus control, so a press on the button focuses the edit through
  // FocusOnPress.
  m_button->SetFocusControl(this);
  m_button->SetEnabled(Enabled());
  // Both clicks go to Step through UpClick and DownClick.
  m_button->OnTopClick = [this](TObject*) { UpClick(); };
  m_button->OnBottomClick = [this](TObject*) { DownClick(); };
  UpdateLayout();
}

void TOrqJvCustomSpinEdit::SetButtonKind(TSpinButtonKind value) {
  if (value == m_buttonKind) return;
  m_buttonKind = value;
  RecreateButton();
}

void TOrqJvCustomSpinEdit::UpdateLayout() {
  TOrqJvCustomEdit::UpdateLayout();
  if (!m_button) return;
  const QRect client = ClientRect();
  const int w = Width();
  const int h = Height();
  // The button is at most 15 wide, whatever the scroll bar width is.
  const int s = std::min(VerticalScrollBarWidth(), 15);
  int buttonWidth = 0;
  if (m_buttonKind == TSpinButtonKind::bkStandard) {
    buttonWidth = s;
    // The standard button sits at the right edge of the client area and takes its full height.
    m_button->SetBounds(client.width() - s, 0, s, client.height());
  } else {
    const bool sunken = BorderStyle() == TBorderStyle::bsSingle && Ctl3D();
    QRect container;
    if (m_buttonKind == TSpinButtonKind::bkDiagonal)
      container = sunken ? QRect(w - h - 1, -1, h - 3, h - 3) : QRect(w - h, 0, h, h);
    else
      container = sunken ? QRect(w - s - 4, -1, s, h - 3) : QRect(w - s, 0, s, h);
    m_container->SetBounds(container.left(), container.top(), std::max(0, container.width()),
                           std::max(0, container.height()));
    m_button->SetBounds(1, 1, std::max(0, container.width() - 1), std::max(0, container.height() - 1));
    buttonWidth = m_button->Width();
  }
  // The text keeps clear of the button and 2 pixels more.
  SetTextRect(QRect(0, 0, std::max(0, client.width() - buttonWidth - 2), client.height()));
}

void TOrqJvCustomSpinEdit::EnabledChanged() {
  TOrqJvCustomEdit::EnabledChanged();
  if (m_button) m_button->SetEnabled(Enabled());
}

// -- values and bounds --

TSpinValue TOrqJvCustomSpinEdit::Clamp(TSpinValue x, bool typing) const {
  // The empty value passes without clamping even when it lies outside the bounds.
  if (m_allowEmpty && x == m_emptyValue) return x;
  if (!m_checkMin && !m_checkMax) return x;
  TSpinValue v = x;
  // While typing, the minimum is not applied, so with a minimum of 10 the "1" typed on the way to
  // "15" stays.
  if (!typing && m_checkMin && x < m_minValue) v = m_minValue;
  // The maximum is applied last, so it wins when the minimum is above it.
  if (m_checkMax && x > m_maxValue) return m_maxValue;
  return v;
}

TSpinValue TOrqJvCustomSpinEdit::CheckValue(TSpinValue x) const { return Clamp(x, false); }

TSpinValue TOrqJvCustomSpinEdit::CheckValue(TSpinValue x, bool raise) const {
  const TSpinValue v = Clamp(x, false);
  // Raises only when a limit is on and clamping changed the value; the message gives both bounds.
  if ((m_checkMin || m_checkMax) && raise && v != x)
    throw ERangeError(Format("Value must be between %g and %g",
                             {static_cast<double>(m_minValue), static_cast<double>(m_maxValue)}));
  return v;
}

void TOrqJvCustomSpinEdit::SetValue(TSpinValue value) { WriteValue(CheckValue(value)); }

void TOrqJvCustomSpinEdit::WriteText(const QString& text) {
  // Writing the text from code keeps the user's modified flag as it was.
  const bool modified = Modified();
  SetText(text);
  SetModified(modified);
}

void TOrqJvCustomSpinEdit::RefreshText() {
  // The empty value shows as an empty text.
  if (m_allowEmpty && Value() == m_emptyValue) {
    WriteText(QString());
    return;
  }
  // While focused, a float with DisplayFormat is shown in the plain picture "0.##..." with Decimal
  // places; Decimal 2 and 3.5 give "3.50", trimmed to "3.5".
  if (m_valueType == TValueType::vtFloat && !m_displayFormat.isEmpty() && m_focused) {
    QString picture = QStringLiteral("0");
    if (m_decimal > 0) picture += QLatin1Char('.') + QString(m_decimal, QLatin1Char('#'));
    WriteText(FormatFloatPicture(picture, Value()));
  }
}

void TOrqJvCustomSpinEdit::BoundChanged(bool maxBound) {
  // The checks are on when any bound is nonzero.
  const bool expression = m_minValue != 0 || m_maxValue != 0;
  bool& own = maxBound ? m_checkMax : m_checkMin;
  bool& other = maxBound ? m_checkMin : m_checkMax;
  const bool ownSetByLoad = maxBound ? m_checkMaxSetByLoad : m_checkMinSetByLoad;
  const bool otherSetByLoad = maxBound ? m_checkMinSetByLoad : m_checkMaxSetByLoad;
  // A flag set during loading is kept until Loaded. When one flag changes, the other follows
  // unless loading set it: with both bounds 0 and no checks, setting MaxValue to 10 turns on
  // CheckMax and then CheckMin.
  if (ownSetByLoad) return;
  const bool before = own;
  own = expression;
  if (before != own && !otherSetByLoad) other = expression;
}

void TOrqJvCustomSpinEdit::SetMaxValue(TSpinValue value) {
  if (value == m_maxValue) return;
  const bool wasZero = m_maxValue == 0;
  m_maxValue = value;
  // BoundChanged runs only when the bound moves between zero and nonzero.
  if (wasZero != (value == 0)) BoundChanged(true);
  // The current value is clamped again against the new bound.
  SetValue(Value());
}

void TOrqJvCustomSpinEdit::SetMinValue(TSpinValue value) {
  if (value == m_minValue) return;
  const bool wasZero = m_minValue == 0;
  m_minValue = value;
  if (wasZero != (value == 0)) BoundChanged(false);
  SetValue(Value());
}

void TOrqJvCustomSpinEdit::SetCheckMaxValue(bool value) {
  if (IsLoading()) m_checkMaxSetByLoad = true;
  // A nonzero maximum forces the check on, whatever value is passed.
  m_checkMax = m_maxValue != 0 ? true : value;
  SetValue(Value());
}

void TOrqJvCustomSpinEdit::SetCheckMinValue(bool value) {
  if (IsLoading()) m_checkMinSetByLoad = true;
  m_checkMin = m_minValue != 0 ? true : value;
  SetValue(Value());
}

void TOrqJvCustomSpinEdit::Loaded() {
  TOrqJvCustomEdit::Loaded();
  // Load flags are cleared and the change baseline is taken, so the first Change after loading
  // compares with the loaded value.
  m_checkMinSetByLoad = false;
  m_checkMaxSetByLoad = false;
  m_lastValue = Value();
}

void TOrqJvCustomSpinEdit::SetIncrement(TSpinValue value) { m_increment = value; }

void TOrqJvCustomSpinEdit::SetValueType(TValueType value) {
  const TSpinValue current = Value();
  m_valueType = value;
  if (value != TValueType::vtFloat) {
    // Whole types get a whole increment, never 0: 0.4 rounds to 0 and becomes 1.
    m_increment = std::round(m_increment);
    if (m_increment == 0) m_increment = 1;
  }
  // Hex text never has thousands separators.
  if (value == TValueType::vtHex) m_thousands = false;
  // Value is read before the type changes, because it parses the text by the current type; the
  // value is then written in the new form.
  SetValue(current);
}

void TOrqJvCustomSpinEdit::SetDecimal(int value) {
  const TSpinValue current = Value();
  // Decimal is kept within 0 to 255, the range of its published byte property.
  m_decimal = std::clamp(value, 0, 255);
  SetValue(current);
}

void TOrqJvCustomSpinEdit::SetDisplayFormat(const QString& value) {
  const TSpinValue current = Value();
  m_displayFormat = value;
  SetValue(current);
}

void TOrqJvCustomSpinEdit::SetThousands(bool value) {
  if (m_valueType == TValueType::vtHex) value = false;
  const TSpinValue current = Value();
  m_thousands = value;
  SetValue(current);
}

void TOrqJvCustomSpinEdit::SetAllowEmpty(bool value) {
  const TSpinValue current = Value();
  m_allowEmpty = value;
  SetValue(current);
}

void TOrqJvCustomSpinEdit::SetEmptyValue(int value) {
  const TSpinValue current = Value();
  m_emptyValue = value;
  SetValue(current);
}

void TOrqJvCustomSpinEdit::SetEditorEnabled(bool value) {
  m_editorEnabled = value;
  // The line edit is read-only when either ReadOnly is on or the editor is disabled.
  LineEdit()->setReadOnly(ReadOnly() || !value);
}

void TOrqJvCustomSpinEdit::SetReadOnly(bool value) {
  TOrqJvCustomEdit::SetReadOnly(value);
  LineEdit()->setReadOnly(value || !m_editorEnabled);
}

// -- text changes and steps --

void TOrqJvCustomSpinEdit::Change() {
  // WriteValue below changes the text and would call Change again; the flag stops that recursion.
  if (m_changing) return;
  {
    const TScopedValue changing(m_changing, true);
    // The caret position is put back after any rewrite of the text.
    const int caret = LineEdit()->cursorPosition();
    if (m_checkOptions.Contains(TOrqJvCheckOption::coCheckOnChange)) {
      // While typing only the maximum limits; the text shows the value.
      WriteValue(Clamp(Value(), true));
    }
    LineEdit()->setCursorPosition(caret);
  }
  const TSpinValue value = Value();
  // OnChange fires only when the parsed value differs from the last one reported: "1" becoming
  // "1.0" fires nothing.
  if (value == m_lastValue) return;
  m_lastValue = value;
  TOrqJvCustomEdit::Change();
}

void TOrqJvCustomSpinEdit::Step(bool up) {
  if (ReadOnly()) return;
  const bool whole = m_valueType != TValueType::vtFloat;
  // Whole types stay within the int64 range and floats within plus or minus DBL_MAX.
  const TSpinValue low = whole ? static_cast<TSpinValue>(std::numeric_limits<int64_t>::min()) : -DBL_MAX;
  const TSpinValue high = whole ? static_cast<TSpinValue>(std::numeric_limits<int64_t>::max()) : DBL_MAX;
  auto next = [&](TSpinValue v) { return std::clamp<TSpinValue>(up ? v + m_increment : v - m_increment, low, high); };
  TSpinValue n = next(Value());
  // The empty value is never a step's result: the step goes past it.
  if (m_allowEmpty && n == m_emptyValue) n = next(n);
  const QString before = GetText();
  {
    // Change returns at once while the flag is set; it is called once afterwards if the text
    // changed.
    const TScopedValue changing(m_changing, true);
    SetValue(n);
  }
  TFreeWatch watch(this);
  // Compared without case, so hex "ff" rewritten as "FF" does not count as a change.
  if (GetText().compare(before, Qt::CaseInsensitive) != 0) {
    SetModified(true);
    Change();
  }
  if (watch.Gone()) return;
  // The edit's own click events fire after the value and OnChange, and only if the edit still
  // exists.
  if (up && OnTopClick) OnTopClick(this);
  if (!up && OnBottomClick) OnBottomClick(this);
}

void TOrqJvCustomSpinEdit::UpClick() { Step(true); }

void TOrqJvCustomSpinEdit::DownClick() { Step(false); }

// -- keys, characters, wheel, focus --

bool TOrqJvCustomSpinEdit::IsValidChar(QChar key) const {
  // Control characters are allowed, except backspace when the editor is disabled.
  if (key.unicode() < 32) return m_editorEnabled || key != QLatin1Char('\b');
  if (!m_editorEnabled) return false;
  if (key == QLatin1Char('+') || key == QLatin1Char('-') || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
    return true;
  const QString text = GetText();
  if (m_valueType == TValueType::vtFloat) {
    const QChar decimal = DecimalSeparator();
    if (key == decimal && !text.contains(decimal)) return true;
    // A "." is taken in a float unless it is the group separator; KeyPress turns it into the
    // decimal separator.
    if (key == QLatin1Char('.') && !(m_thousands && GroupSeparator() == QLatin1Char('.'))) return true;
    // Only one exponent mark is allowed, in either case.
    if ((key == QLatin1Char('E') || key == QLatin1Char('e')) && !text.toUpper().contains(QLatin1Char('E'))) return true;
  }
  if (m_valueType == TValueType::vtHex) {
    const QChar upper = key.toUpper();
    // Hex letters are taken in either case.
    return upper >= QLatin1Char('A') && upper <= QLatin1Char('F');
  }
  return false;
}

void TOrqJvCustomSpinEdit::KeyPress(QChar& key) {
  const QChar decimal = DecimalSeparator();
  QChar typed = key;
  // A "." stands for the decimal separator (unless it separates thousands
  // here), also when the text has one already.
  if (m_valueType == TValueType::vtFloat && typed == QLatin1Char('.') &&
      !(m_thousands && GroupSeparator() == QLatin1Char('.')))
    typed = decimal;
  // A second decimal separator is not inserted; instead the caret moves just past the existing
  // one.
  if (m_valueType == TValueType::vtFloat && typed == decimal && GetText().contains(decimal) && m_editorEnabled) {
    key = QChar();
    LineEdit()->deselect();
    LineEdit()->setCursorPosition(GetText().indexOf(decimal) + 1);
    return;
  }
  // Both the key as typed and its translation must pass.
  if (!IsValidChar(key) || (typed != key && !IsValidChar(typed))) {
    key = QChar();
    return;
  }
  // The base may change or swallow the character.
  TOrqJvCustomEdit::KeyPress(typed);
  if (typed.isNull()) {
    key = QChar();
  } else if (typed != key) {
    // The edit box gets the character as changed.
    key = QChar();
    LineEdit()->insert(QString(typed));
  }
}

QString TOrqJvCustomSpinEdit::FilterPastedText(const QString& text) const {
  // Each pasted character passes the rules of a typed one, against the text
  // as it grows.
  const QChar decimal = DecimalSeparator();
  QString current = GetText();
  // The selection is replaced by the paste, so its text is left out of the context.
  if (LineEdit()->hasSelectedText()) current.remove(LineEdit()->selectionStart(), LineEdit()->selectedText().size());
  QString kept;
  for (QChar c : text) {
    // Control characters such as line breaks are dropped from the paste.
    if (c.unicode() < 32) continue;
    if (m_valueType == TValueType::vtFloat && c == QLatin1Char('.') && !(m_thousands && GroupSeparator() == QLatin1Char('.')))
      c = decimal;
    const QString context = current + kept;
    bool valid = c == QLatin1Char('+') || c == QLatin1Char('-') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    if (m_valueType == TValueType::vtFloat) {
      valid = valid || (c == decimal && !context.contains(decimal)) ||
              ((c == QLatin1Char('E') || c == QLatin1Char('e')) && !context.toUpper().contains(QLatin1Char('E')));
    }
    if (m_valueType == TValueType::vtHex) valid = valid || (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'));
    if (valid) kept += c;
  }
  return kept;
}

void TOrqJvCustomSpinEdit::KeyDown(uint16_t& key, TShiftState shift) {
  TOrqJvCustomEdit::KeyDown(key, shift);
  // A key the base consumed is not handled again.
  if (key == 0) return;
  if (m_arrowKeys && (key == VK_UP || key == VK_DOWN)) {
    const bool up = key == VK_UP;
    // Consumed before Step, so the key goes no further even if the step fails.
    key = 0;
    Step(up);
    return;
  }
  if (key == VK_RETURN) {
    // Offered to the window as a dialog key (its default button), then consumed.
    key = 0;
    if (TCustomForm* form = ParentForm()) form->HandleDialogKey(Qt::Key_Return);
  }
}

bool TOrqJvCustomSpinEdit::WndProc(TMessage& message) {
  if (message.Kind == TMessageKind::MouseWheel) {
    // Only the focused field turns, once per whole notch of 120.
    if (message.WheelDelta == 0 || !Focused()) return false;
    // A change of direction drops the remainder: +60 then -60 gives no step, while +60 then +60
    // gives one step up.
    if ((message.WheelDelta > 0) != (m_wheelRemainder > 0) && m_wheelRemainder != 0) m_wheelRemainder = 0;
    m_wheelRemainder += message.WheelDelta;
    // Integer division rounds toward zero, so -180 gives one step down and leaves -60.
    const int notches = m_wheelRemainder / 120;
    m_wheelRemainder -= notches * 120;
    TFreeWatch watch(this);
    // Stops stepping if a handler frees the edit.
    for (int i = 0; i < std::abs(notches) && !watch.Gone(); ++i) Step(notches > 0);
    // A focused field always takes the wheel; a zero delta or an unfocused field returns false
    // without reaching the base.
    return true;
  }
  return TOrqJvCustomEdit::WndProc(message);
}

void TOrqJvCustomSpinEdit::DoEnter() {
  // RefreshText runs only when the focus is newly gained.
  const bool changed = !m_focused;
  m_focused = true;
  if (changed) RefreshText();
  TOrqJvCustomEdit::DoEnter();
}

bool TOrqJvCustomSpinEdit::ExitCheck() {
  if (!m_checkOptions.Contains(TOrqJvCheckOption::coCheckOnExit)) return true;
  // Focus changes caused by the message box of a failed check are not
  // checked again: one failure, one box.
  if (m_exitChecking) return false;
  try {
    // Raises unless coCropBeyondLimit is set; with it, SetValue below clamps silently.
    CheckValue(Value(), !m_checkOptions.Contains(TOrqJvCheckOption::coCropBeyondLimit));
    SetValue(Value());
    return true;
  } catch (const ERangeError& error) {
    const TScopedValue exitChecking(m_exitChecking, true);
    TFreeWatch watch(this);
    // Stays marked focused and takes the focus back before the box; it does so again after the
    // box, which may have moved the focus.
    m_focused = true;
    SelectAll();
    SetFocus();
    Application().HandleException(error);
    if (watch.Gone()) return false;
    SetFocus();
    SelectAll();
    return false;
  }
}

void TOrqJvCustomSpinEdit::DoExit() {
  // Exits caused while the failure box is showing are ignored.
  if (m_exitChecking) return;
  // Cleared before the check; a failed check sets it again.
  m_focused = false;
  TFreeWatch watch(this);
  if (!ExitCheck() || watch.Gone()) return;
  // The base exit handling runs only after a passed check and while the edit still exists.
  TOrqJvCustomEdit::DoExit();
}

// ---- TOrqJvSpinEdit ----

const TClassInfo& TOrqJvSpinEdit::StaticClass() {
  static const TClassInfo info("TOrqJvSpinEdit", &TOrqJvCustomSpinEdit::StaticClass(), [](TClassInfo& c) {
    Publisher<TOrqJvSpinEdit>(c).Creatable();
    PublishStandard(c, {"Anchors", "Color", "Constraints", "Enabled", "Font", "ParentColor", "ParentFont",
                        "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Text", "Visible",
                        "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
                        "OnMouseDown", "OnMouseMove", "OnMouseUp"});
    Publisher<TOrqJvSpinEdit>(c)
        .Prop("Alignment", AlignmentType(), &TOrqJvSpinEdit::Alignment, &TOrqJvSpinEdit::SetAlignment)
        .Prop("AllowEmpty", Types::Boolean(), &TOrqJvSpinEdit::AllowEmpty, &TOrqJvSpinEdit::SetAllowEmpty)
        .Prop("ArrowKeys", Types::Boolean(), &TOrqJvSpinEdit::ArrowKeys, &TOrqJvSpinEdit::SetArrowKeys)
        .Prop("AutoSelect", Types::Boolean(), &TOrqJvSpinEdit::AutoSelect, &TOrqJvSpinEdit::SetAutoSelect)
        .Prop("AutoSize", Types::Boolean(), &TOrqJvSpinEdit::AutoSize, &TOrqJvSpinEdit::SetAutoSize)
        .Prop("ButtonKind", SpinButtonKindType(), &TOrqJvSpinEdit::ButtonKind, &TOrqJvSpinEdit::SetButtonKind)
        .Prop("CheckMaxValue", Types::Boolean(), &TOrqJvSpinEdit::CheckMaxValue, &TOrqJvSpinEdit::SetCheckMaxValue)
        .Prop("CheckMinValue", Types::Boolean(), &TOrqJvSpinEdit::CheckMinValue, &TOrqJvSpinEdit::SetCheckMinValue)
        .Prop("CheckOptions", CheckOptionsType(), &TOrqJvSpinEdit::CheckOptions, &TOrqJvSpinEdit::SetCheckOptions)
        .Prop("ClipboardCommands", ClipboardCommandsType(), &TOrqJvSpinEdit::ClipboardCommands,
              &TOrqJvSpinEdit::SetClipboardCommands)
        .Prop("Decimal", Types::Byte(), &TOrqJvSpinEdit::Decimal, &TOrqJvSpinEdit::SetDecimal)
        .Prop("DisabledColor", Types::TColor(), &TOrqJvSpinEdit::DisabledColor, &TOrqJvSpinEdit::SetDisabledColor)
        .Prop("DisabledTextColor", Types::TColor(), &TOrqJvSpinEdit::DisabledTextColor,
              &TOrqJvSpinEdit::SetDisabledTextColor)
        .Prop("DisplayFormat", Types::String(), &TOrqJvSpinEdit::DisplayFormat, &TOrqJvSpinEdit::SetDisplayFormat)
        .Prop("EditorEnabled", Types::Boolean(), &TOrqJvSpinEdit::EditorEnabled, &TOrqJvSpinEdit::SetEditorEnabled)
        .Prop("EmptyValue", Types::Integer(), &TOrqJvSpinEdit::EmptyValue, &TOrqJvSpinEdit::SetEmptyValue)
        .Prop("HotTrack", Types::Boolean(), &TOrqJvSpinEdit::HotTrack, &TOrqJvSpinEdit::SetHotTrack)
        .Prop("Increment", Types::Extended(), &TOrqJvSpinEdit::Increment, &TOrqJvSpinEdit::SetIncrement)
        .Prop("MaxLength", Types::Integer(), &TOrqJvSpinEdit::MaxLength, &TOrqJvSpinEdit::SetMaxLength)
        .Prop("MaxValue", Types::Extended(), &TOrqJvSpinEdit::MaxValue, &TOrqJvSpinEdit::SetMaxValue)
        .Prop("MinValue", Types::Extended(), &TOrqJvSpinEdit::MinValue, &TOrqJvSpinEdit::SetMinValue)
        .Prop("ReadOnly", Types::Boolean(), &TOrqJvSpinEdit::ReadOnly, &TOrqJvSpinEdit::SetReadOnly)
        .Prop("Thousands", Types::Boolean(), &TOrqJvSpinEdit::Thousands, &TOrqJvSpinEdit::SetThousands)
        .Prop("Value", Types::Extended(), &TOrqJvSpinEdit::Value, &TOrqJvSpinEdit::SetValue)
        .Prop("ValueType", ValueTypeType(), &TOrqJvSpinEdit::ValueType, &TOrqJvSpinEdit::SetValueType)
        .Prop("OnBottomClick", Types::Method(), [](const TOrqJvSpinEdit& e) { return e.OnBottomClick; },
              [](TOrqJvSpinEdit& e, TNotifyEvent v) { e.OnBottomClick = std::move(v); })
        .Prop("OnChange", Types::Method(), &TOrqJvSpinEdit::GetOnChange, &TOrqJvSpinEdit::SetOnChange)
        .Prop("OnTopClick", Types::Method(), [](const TOrqJvSpinEdit& e) { return e.OnTopClick; },
              [](TOrqJvSpinEdit& e, TNotifyEvent v) { e.OnTopClick = std::move(v); });
  });
  return info;
}

// Starts as "0", which Value reads as 0 for every value type.
TOrqJvSpinEdit::TOrqJvSpinEdit(TComponent* owner) : TOrqJvCustomSpinEdit(owner) { SetText(QStringLiteral("0")); }

TSpinValue TOrqJvSpinEdit::Value() const {
  // Read by the rules the text is written by.
  const QString text = PlainNumberText(GetText(), QLocale());
  // A blank text means the empty value.
  if (AllowEmpty() && Trim(text).isEmpty()) return EmptyValue();
  const QChar group = GroupSeparator();
  const QChar decimal = DecimalSeparator();
  switch (ValueType()) {
    case TValueType::vtInteger: {
      QString digits = text;
      // Thousand separators are part of the text only when Thousands is on.
      if (Thousands() && !group.isNull()) digits.remove(group);
      int64_t v = 0;
      // Text that cannot be read gives the rounded MinValue.
      return ParseDecimal(digits, v) ? static_cast<TSpinValue>(v) : std::round(MinValue());
    }
    case TValueType::vtHex: {
      int64_t v = 0;
      return ParseHex(text, v) ? static_cast<TSpinValue>(v) : std::round(MinValue());
    }
    case TValueType::vtFloat: {
      QString number = Trim(text);
      // Group separators are removed when Thousands is on or the picture groups, but never when
      // the group is the same character as the decimal point.
      const bool grouped = Thousands() || (!DisplayFormat().isEmpty() && DisplayFormat().section(';', 0, 0).contains(','));
      if (grouped && !group.isNull() && group != decimal) number.remove(group);
      if (!DisplayFormat().isEmpty()) {
        // With a picture, "." and "," that are not the group separator both read as the decimal
        // point; with a "," decimal and a space group, "3.5" reads as 3.5.
        if (decimal != QLatin1Char('.') && group != QLatin1Char('.')) number.replace(QLatin1Char('.'), decimal);
        if (decimal != QLatin1Char(',') && group != QLatin1Char(',')) number.replace(QLatin1Char(','), decimal);
        // A blank text reads as 0, and a lone minus as -0.
        if (number.isEmpty()) number = QStringLiteral("0");
        else if (number == QLatin1String("-")) number = QStringLiteral("-0");
      }
      double v = 0;
      // Text that cannot be read gives MinValue unrounded.
      return TryStrToFloat(number, v) ? static_cast<TSpinValue>(v) : MinValue();
    }
  }
  return MinValue();
}

QString TOrqJvSpinEdit::FormatValue(TSpinValue value) const {
  switch (ValueType()) {
    case TValueType::vtFloat: {
      // A picture, when set, decides the whole text of a float.
      if (!DisplayFormat().isEmpty()) return FormatFloatPicture(DisplayFormat(), value);
      const double v = ToDouble(value);
      // Fixed notation with Decimal decimals while 15 significant digits
      // hold the integer part.
      const QLocale locale = NumberLocale(Thousands());
      // From 1e15 on, 15 significant digits are written with 'g' instead of Decimal places in
      // fixed notation.
      if (std::fabs(v) >= 1e15) return PlainNumberText(locale.toString(v, 'g', 15), locale);
      return PlainNumberText(locale.toString(v, 'f', Decimal()), locale);
    }
    case TValueType::vtHex:
      // Rounded to a whole number first, then written in hex.
      return HexText(ToInt64(value));
    case TValueType::vtInteger: {
      const QLocale locale = NumberLocale(Thousands());
      // Grouped in the locale's style when Thousands is on, then made plain.
      return PlainNumberText(locale.toString(static_cast<qlonglong>(ToInt64(value))), locale);
    }
  }
  return QString();
}

void TOrqJvSpinEdit::WriteValue(TSpinValue value) {
  WriteText(FormatValue(value));
  // Runs after the write, so the empty-value and focused-picture texts replace the formatted one.
  RefreshText();
}
