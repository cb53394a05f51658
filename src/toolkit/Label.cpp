/*
 * Gives captioned controls an Alt access key that moves focus to another control, and defines two
 * such controls: TLabel, a graphic control, and TStaticText, a windowed one. Both keep a
 * TCaptionBehaviour as m_caption. They pass removals to it through Notification and rebuild its
 * shortcut when the caption changes, so the shortcut tracks the current caption, ShowAccelChar
 * setting and focus control. Both measure their caption with MeasureCaption for AutoSize and draw
 * it with DrawCaption; they differ in word wrapping, borders and padding.
 */
#include "toolkit/Label.h"

#include "toolkit/Application.h"

#include <QShortcut>

// ---- access keys ----

TCaptionBehaviour::~TCaptionBehaviour() { delete m_shortcut.data(); }

void TCaptionBehaviour::SetShowAccelChar(bool value) {
  m_showAccelChar = value;
  UpdateAccessKey();
}

void TCaptionBehaviour::SetFocusControl(TWinControl* control) {
  // The old focus control stops notifying this control before the new one starts, so only the
  // current one's removal reaches ComponentRemoved.
  if (m_focusControl) m_focusControl->RemoveFreeNotification(&m_control);
  m_focusControl = control;
  if (control) control->FreeNotification(&m_control);
  UpdateAccessKey();
}

void TCaptionBehaviour::ComponentRemoved(TComponent* component) {
  // Other components are ignored; losing the focus control drops the shortcut.
  if (component != m_focusControl) return;
  m_focusControl = nullptr;
  UpdateAccessKey();
}

void TCaptionBehaviour::UpdateAccessKey() {
  // The previous shortcut is deleted first on every call. A new one is made only when
  // ShowAccelChar is on, the caption has an access key, a focus control is set and the control has
  // a widget.
  delete m_shortcut.data();
  TWinControl* focusControl = m_focusControl;
  const QChar key = m_showAccelChar ? AccessKey(m_control.Caption()) : QChar();
  if (key.isNull() || !focusControl || !m_control.Widget()) return;
  m_shortcut = new QShortcut(QKeySequence(QStringLiteral("Alt+") + key), m_control.Widget());
  // The shortcut fires while the control's window is active, not only when the control has focus.
  m_shortcut->setContext(Qt::WindowShortcut);
  // The focus control is captured by value. Any change to it goes through UpdateAccessKey, which
  // replaces the shortcut and this connection with it.
  QObject::connect(m_shortcut, &QShortcut::activated, [focusControl] {
    Application().Guard([focusControl] { focusControl->SetFocus(); });
  });
}

namespace {
const TTypeInfo& StaticBorderStyleType() {
  static const TTypeInfo info = TTypeInfo::Enumeration("TStaticBorderStyle", {"sbsNone", "sbsSingle", "sbsSunken"});
  return info;
}

void PublishLabelCommon(TClassInfo& c) {
  TControl::PublishStandard(c, {TControl::kPlacing, "Caption", TControl::kLook, "Visible", TControl::kClicks,
                                TControl::kMouseEvents});
}
}  // namespace

// ---- TLabel ----

const TClassInfo& TLabel::StaticClass() {
  static const TClassInfo info("TLabel", &TGraphicControl::StaticClass(), [](TClassInfo& c) {
    Publisher<TLabel>(c).Creatable();
    PublishLabelCommon(c);
    Publisher<TLabel>(c)
        .Prop("Alignment", AlignmentType(), &TLabel::Alignment, &TLabel::SetAlignment)
        .Prop("AutoSize", Types::Boolean(), &TLabel::AutoSize, &TLabel::SetAutoSize)
        .Prop("FocusControl", TWinControl::StaticClass().TypeInfo(), &TLabel::FocusControl, &TLabel::SetFocusControl)
        .Prop("Layout", TextLayoutType(), &TLabel::Layout, &TLabel::SetLayout)
        .Prop("ShowAccelChar", Types::Boolean(), &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar)
        .Prop("Transparent", Types::Boolean(), &TLabel::Transparent, &TLabel::SetTransparent)
        .Prop("WordWrap", Types::Boolean(), &TLabel::WordWrap, &TLabel::SetWordWrap);
  });
  return info;
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  // A label takes its parent's colour by default.
  SetParentColor(true);
  SetBounds(0, 0, 65, 17);
}

TLabel::~TLabel() = default;

void TLabel::SetAlignment(TAlignment v) {
  m_alignment = v;
  Invalidate();
}

void TLabel::SetAutoSize(bool v) {
  m_autoSize = v;
  // AutoSize, WordWrap and ShowAccelChar all change the measured caption, so their setters call
  // AdjustSize.
  AdjustSize();
}

void TLabel::SetLayout(TTextLayout v) {
  m_layout = v;
  Invalidate();
}

void TLabel::SetTransparent(bool v) {
  m_transparent = v;
  // The widget attribute is set only when a widget exists.
  if (Widget()) Widget()->setAttribute(Qt::WA_TranslucentBackground, v);
  Invalidate();
}

void TLabel::SetWordWrap(bool v) {
  m_wordWrap = v;
  AdjustSize();
  Invalidate();
}

void TLabel::SetShowAccelChar(bool v) {
  m_caption.SetShowAccelChar(v);
  AdjustSize();
  Invalidate();
}

void TLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  // Only removals matter here: they clear a freed focus control.
  if (operation == TOperation::opRemove) m_caption.ComponentRemoved(component);
}

void TLabel::TextChanged() {
  // A new caption may carry a different access key, so the shortcut is rebuilt.
  m_caption.UpdateAccessKey();
  Invalidate();
}

QSize TLabel::CaptionExtent(const QFont& font) const {
  // When wrapping, lines break at the current width; otherwise 0 is passed.
  return MeasureCaption(font, Caption(), ShowAccelChar(), m_wordWrap ? Width() : 0);
}

bool TLabel::CanAutoSize(int& width, int& height) const {
  if (!m_autoSize) return false;
  // Measures against the proposed width, not the current one, and writes the result back. With
  // AutoSize off it returns false and leaves both values untouched.
  const QSize size = MeasureCaption(FontObject()->ToQFont(), Caption(), ShowAccelChar(), m_wordWrap ? width : 0);
  width = size.width();
  height = size.height();
  return true;
}

void TLabel::Paint() {
  TCanvas& canvas = Canvas();
  // A transparent label skips the fill and draws its text over whatever lies beneath.
  if (!m_transparent) canvas.FillRect(ClientRect());
  DrawCaption(canvas, ClientRect(), Caption(), m_alignment, m_layout, m_wordWrap, ShowAccelChar(), Enabled());
}

// ---- TStaticText ----

const TClassInfo& TStaticText::StaticClass() {
  static const TClassInfo info("TStaticText", &TWinControl::StaticClass(), [](TClassInfo& c) {
    Publisher<TStaticText>(c).Creatable();
    PublishLabelCommon(c);
    PublishStandard(c, {kTabbing});
    Publisher<TStaticText>(c)
        .Prop("Alignment", AlignmentType(), &TStaticText::Alignment, &TStaticText::SetAlignment)
        .Prop("AutoSize", Types::Boolean(), &TStaticText::AutoSize, &TStaticText::SetAutoSize)
        .Prop("BorderStyle", StaticBorderStyleType(), &TStaticText::BorderStyle, &TStaticText::SetBorderStyle)
        .Prop("FocusControl", TWinControl::StaticClass().TypeInfo(), &TStaticText::FocusControl,
              &TStaticText::SetFocusControl)
        .Prop("ShowAccelChar", Types::Boolean(), &TStaticText::ShowAccelChar, &TStaticText::SetShowAccelChar)
        .Prop("Transparent", Types::Boolean(), &TStaticText::Transparent, &TStaticText::SetTransparent);
  });
  return info;
}

TStaticText::TStaticText(TComponent* owner) : TWinControl(owner) {
  auto* widget = new TPaintWidget([this](QPainter& p, const QRect&) { PaintText(p); });
  // The control never takes focus itself; its access key moves focus to FocusControl.
  widget->setFocusPolicy(Qt::NoFocus);
  AttachWidget(widget);
  SetBounds(0, 0, 65, 17);
}

TStaticText::~TStaticText() = default;

void TStaticText::SetAlignment(TAlignment v) {
  m_alignment = v;
  Invalidate();
}

void TStaticText::SetAutoSize(bool v) {
  m_autoSize = v;
  AdjustSize();
}

void TStaticText::SetBorderStyle(TStaticBorderStyle v) {
  m_borderStyle = v;
  AdjustSize();
  Invalidate();
}

void TStaticText::SetTransparent(bool v) {
  m_transparent = v;
  if (Widget()) Widget()->setAttribute(Qt::WA_TranslucentBackground, v);
  Invalidate();
}

void TStaticText::SetShowAccelChar(bool v) {
  m_caption.SetShowAccelChar(v);
  AdjustSize();
  Invalidate();
}

void TStaticText::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == TOperation::opRemove) m_caption.ComponentRemoved(component);
}

void TStaticText::TextChanged() {
  m_caption.UpdateAccessKey();
  Invalidate();
}

void TStaticText::SyncColor() { Invalidate(); }

QSize TStaticText::CaptionExtent(const QFont& font) const {
  // Adds 2 pixels on each side around the unwrapped caption.
  return MeasureCaption(font, Caption(), ShowAccelChar(), 0) + QSize(4, 4);
}

bool TStaticText::CanAutoSize(int& width, int& height) const {
  if (!m_autoSize) return false;
  // Uses CaptionExtent, so the auto-size includes the padding.
  const QSize size = CaptionExtent(FontObject()->ToQFont());
  width = size.width();
  height = size.height();
  return true;
}

void TStaticText::PaintText(QPainter& painter) {
  TCanvas canvas(&painter);
  PrepareControlCanvas(canvas, *this);
  const QRect all(0, 0, Width(), Height());
  if (!m_transparent) canvas.FillRect(all);
  const int b = BorderWidth();
  if (b > 0) {
    // A sunken border uses clBtnShadow and any other border uses clWindowFrame. The clear brush
    // keeps the rectangle from covering the fill.
    canvas.Pen().SetColor(m_borderStyle == TStaticBorderStyle::sbsSunken ? clBtnShadow : clWindowFrame);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    canvas.Rectangle(all);
  }
  // The text is inset by the border width, laid out from the top, and never wrapped.
  DrawCaption(canvas, all.adjusted(b, b, -b, -b), Caption(), m_alignment, TTextLayout::tlTop, false,
              ShowAccelChar(), Enabled());
}
