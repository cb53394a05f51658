/*
 * Wraps a borderless form (TDPForm) inside a panel and uses it as the design surface. The panel
 * creates the form in its constructor and keeps it fitted to the panel minus the border whenever
 * the size or the border style changes. It also copies its colour and font down to the form.
 * SetEngine shows the form and makes it the panel's focus proxy while an engine is attached, and
 * hides it again on detach. The destructor tells its watchers it is going before it frees the
 * form.
 */
#include "designer/DesignPanel.h"

#include "toolkit/Panel.h"

namespace {

// Two pixels, matching the two one-pixel frames drawn in Paint.
int BorderWidthOf(TBorderStyle style) { return style == TBorderStyle::bsSingle ? 2 : 0; }

}  // namespace

// ---- TDPForm ----

const TClassInfo& TDPForm::StaticClass() {
  static const TClassInfo info("TDPForm", &TCustomForm::StaticClass());
  return info;
}

TDPForm::TDPForm(TELCustomDesignPanel* panel) : TCustomForm(nullptr), m_panel(panel) {
  // No caption or border, so the whole form rectangle is design area.
  SetBorderStyle(TFormBorderStyle::bsNone);
  SetBorderIcons({});
  // Created with no owner; it is placed inside the panel by parenting and freed by the panel's
  // destructor.
  SetParent(panel);
}

void TDPForm::FocusSurface() {
  // Skips the call when the surface already has focus.
  if (Widget() && !Widget()->hasFocus()) Widget()->setFocus(Qt::MouseFocusReason);
}

// ---- TELCustomDesignPanel ----

const TClassInfo& TELCustomDesignPanel::StaticClass() {
  static const TClassInfo info("TELCustomDesignPanel", &TCustomControl::StaticClass());
  return info;
}

const TClassInfo& TELDesignPanel::StaticClass() {
  // Publishes the standard control properties, plus the properties that pass through to the
  // surface's border, scrolling and scroll bars.
  static const TClassInfo info("TELDesignPanel", &TELCustomDesignPanel::StaticClass(), [](TClassInfo& c) {
    PublishStandard(c, {"Align",       "Anchors",     "Color",          "Constraints", "Enabled",  "Font",
                        "ParentColor", "ParentFont",  "ParentShowHint", "PopupMenu",   "ShowHint", "TabOrder",
                        "TabStop",     "Visible",     "OnClick",        "OnDblClick",  "OnEnter",  "OnExit",
                        "OnMouseDown", "OnMouseMove", "OnMouseUp",      "OnResize"});
    using P = TELCustomDesignPanel;
    Publisher<TELDesignPanel>(c)
        .Prop("BorderStyle", BorderStyleType(), &P::BorderStyle, &P::SetBorderStyle)
        .Prop("AutoScroll", Types::Boolean(), &P::AutoScroll, &P::SetAutoScroll)
        .Prop("HorzScrollBar", TControlScrollBar::StaticClass().TypeInfo(), &P::HorzScrollBarObject,
              &P::SetHorzScrollBar)
        .Prop("VertScrollBar", TControlScrollBar::StaticClass().TypeInfo(), &P::VertScrollBarObject,
              &P::SetVertScrollBar);
  });
  return info;
}

TELCustomDesignPanel::TELCustomDesignPanel(TComponent* owner) : TCustomControl(owner) {
  // The form exists before SetBounds and FitSurface run, so the surface is fitted right away.
  // FitSurface still checks for null in case it is called before this line.
  m_form = new TDPForm(this);
  SetTabStop(true);
  // With the single border, the default size gives a surface at (2,2) of 181 by 37.
  SetBounds(0, 0, 185, 41);
  FitSurface();
}

TELCustomDesignPanel::~TELCustomDesignPanel() {
  // Whoever watches the panel hears of its going while it is whole: an
  // active designer takes its design control off the surface before the
  // surface goes with the panel.
  RunBeforeDestruction();
  // The surface is freed only after the notification, so watchers still find it whole.
  TComponent::Free(m_form);
}

void TELCustomDesignPanel::SetEngine(TDEng* engine) {
  if (engine == m_engine) return;
  m_engine = engine;
  if (engine) {
    // The surface is fitted before it is shown, so it appears at the panel's current size.
    FitSurface();
    m_form->SetVisible(true);
    // Focusing the panel passes the focus on to the surface.
    Widget()->setFocusProxy(m_form->Widget());
  } else {
    // The proxy is cleared before the surface is hidden, so focus is never sent to a hidden
    // widget.
    Widget()->setFocusProxy(nullptr);
    m_form->SetVisible(false);
  }
}

void TELCustomDesignPanel::SetBorderStyle(TBorderStyle value) {
  // Only the first two enumeration values are accepted; any other value is ignored without an
  // error.
  if (static_cast<int>(value) > 1 || value == m_borderStyle) return;
  m_borderStyle = value;
  FitSurface();
  // Repaints the panel so the border is drawn or removed.
  Invalidate();
}

QRect TELCustomDesignPanel::SurfaceRect() const {
  const int b = BorderWidthOf(m_borderStyle);
  // Clamped at zero, so a panel narrower than four pixels gets an empty surface instead of a
  // negative size.
  return QRect(b, b, std::max(0, Width() - 2 * b), std::max(0, Height() - 2 * b));
}

void TELCustomDesignPanel::FitSurface() {
  if (m_form) m_form->SetBoundsRect(SurfaceRect());
}

void TELCustomDesignPanel::Paint() {
  TCanvas& canvas = Canvas();
  canvas.FillRect(ClientRect());
  if (m_borderStyle != TBorderStyle::bsSingle) return;
  // The sunken client edge: shadow and highlight outside, dark shadow and light inside.
  const QRect inner = Frame3D(canvas, ClientRect(), clBtnShadow, clBtnHighlight, 1);
  Frame3D(canvas, inner, cl3DDkShadow, cl3DLight, 1);
}

void TELCustomDesignPanel::BoundsChanged(bool sizeChanged) {
  TCustomControl::BoundsChanged(sizeChanged);
  // A move alone leaves the surface in place, because its rectangle is relative to the panel.
  if (sizeChanged) FitSurface();
}

void TELCustomDesignPanel::ColorChanged() {
  TCustomControl::ColorChanged();
  if (m_form) m_form->SetColor(Color());
}

void TELCustomDesignPanel::FontChanged() {
  TCustomControl::FontChanged();
  if (m_form) m_form->Font().Assign(&Font());
}

bool TELCustomDesignPanel::WndProc(TMessage& message) {
  // While a designer works on the surface the panel offers no popup menu of its own.
  if (message.Kind == TMessageKind::ContextPopup && m_engine) return true;
  return TCustomControl::WndProc(message);
}
