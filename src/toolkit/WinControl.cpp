/*
 * Implements the container control. It keeps its children in m_controls in stacking order, last on
 * top, and its windowed children in a separate tab list. It lays out aligned children, applies
 * anchors to the rest, and turns key and focus messages into overridable methods and events.
 * Painting controls route each paint event through a TPaintWidget, which sets the paint scale and
 * runs Paint over a temporary canvas that Canvas() hands out only during that call.
 */
#include "toolkit/WinControl.h"

#include "toolkit/Application.h"
#include "toolkit/PaintScale.h"
#include "toolkit/ScopedValue.h"
#include "toolkit/SysUtils.h"

#include <QPaintEvent>

#include <algorithm>

const TClassInfo& TWinControl::StaticClass() {
  static const TClassInfo info("TWinControl", &TControl::StaticClass());
  return info;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // The loop ends only because freeing a child removes it from m_controls. Children go from the
  // top of the stacking order down.
  Destroying();
  while (!m_controls.empty()) TComponent::Free(m_controls.back());
}

TControl* TWinControl::Controls(int index) const {
  // Any index outside 0 to ControlCount() - 1 throws: index 3 with three children fails.
  if (index < 0 || index >= ControlCount()) throw EListError(Format("List index out of bounds (%d)", {index}));
  return m_controls[static_cast<size_t>(index)];
}

int TWinControl::IndexOfControl(const TControl* control) const {
  const auto it = std::find(m_controls.begin(), m_controls.end(), control);
  return it == m_controls.end() ? -1 : static_cast<int>(it - m_controls.begin());
}

// Walks up the parent chain from the control, so it is true for this control itself and for any
// descendant at any depth.
bool TWinControl::ContainsControl(const TControl* control) const {
  for (const TControl* c = control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

void TWinControl::InsertControl(TControl* control) {
  // Appending puts the new child on top of the stacking order. Only windowed children join the tab
  // list, at its end.
  m_controls.push_back(control);
  if (auto* win = dynamic_cast<TWinControl*>(control)) m_tabList.push_back(win);
}

void TWinControl::RemoveControl(TControl* control) {
  // Erase-remove drops every occurrence and does nothing for a control that is absent.
  m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), control), m_controls.end());
  m_tabList.erase(std::remove(m_tabList.begin(), m_tabList.end(), control), m_tabList.end());
}

void TWinControl::ReorderControl(TControl* control, int index) {
  const int current = IndexOfControl(control);
  if (current < 0) return;
  // An out-of-range index is clamped: with five children, index 9 moves the control to 4, the top.
  // The list is not empty here, since the control was found.
  index = std::clamp(index, 0, ControlCount() - 1);
  if (index == current) return;
  m_controls.erase(m_controls.begin() + current);
  m_controls.insert(m_controls.begin() + index, control);
  RestackChildren();
}

void TWinControl::RestackChildren() {
  // Raising each widget in list order leaves the last one topmost, matching m_controls.
  for (TControl* c : m_controls)
    if (c->Widget()) c->Widget()->raise();
}

TControl* TWinControl::ControlAtPos(const QPoint& pos, bool allowDisabled) const {
  // Searched from the top down, so the topmost hit wins. Hidden controls count only while
  // designing. pos is in the same coordinates as BoundsRect.
  for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
    TControl* c = *it;
    if (!(c->Visible() || c->IsDesigning())) continue;
    if (!allowDisabled && !c->Enabled()) continue;
    if (c->BoundsRect().contains(pos)) return c;
  }
  return nullptr;
}

bool TWinControl::Focused() const { return Widget() && Widget()->hasFocus(); }

bool TWinControl::CanFocus() const {
  // A designed control never takes focus, and any hidden or disabled ancestor blocks it.
  if (!Widget() || IsDesigning()) return false;
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return Widget()->focusPolicy() != Qt::NoFocus;
}

void TWinControl::SetFocus() {
  if (CanFocus()) Widget()->setFocus(Qt::OtherFocusReason);
}

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->m_tabList;
  const auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value) {
  if (!Parent()) return;
  auto& list = Parent()->m_tabList;
  const int current = TabOrder();
  if (current < 0) return;
  // An out-of-range value moves the control to the end: in a list of four, -1 or 7 becomes 3.
  value = value < 0 || value >= static_cast<int>(list.size()) ? static_cast<int>(list.size()) - 1 : value;
  list.erase(list.begin() + current);
  list.insert(list.begin() + value, this);
  // Qt's focus chain follows the tab list.
  for (size_t i = 1; i < list.size(); ++i)
    if (list[i - 1]->Widget() && list[i]->Widget()) QWidget::setTabOrder(list[i - 1]->Widget(), list[i]->Widget());
}

void TWinControl::SetTabStop(bool value) {
  if (value == m_tabStop) return;
  m_tabStop = value;
  SyncFocusPolicy();
}

void TWinControl::SyncFocusPolicy() {
  // Only widgets that accept focus are switched: a tab stop gives StrongFocus (Tab and click),
  // otherwise ClickFocus. NoFocus widgets stay as they are.
  if (Widget() && !IsDesigning() && Widget()->focusPolicy() != Qt::NoFocus)
    Widget()->setFocusPolicy(m_tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  TControl::SyncFocusPolicy();
}

void TWinControl::EnableAlign() {
  // A counter: each disable needs one enable, alignment runs when the last one comes, and an
  // enable at zero does nothing.
  if (m_alignDisabled > 0 && --m_alignDisabled == 0) AlignControls();
}

void TWinControl::ArrangeAligned(QRect& rect) {
  auto aligned = [&](TAlign a) {
    std::vector<TControl*> list;
    for (TControl* c : m_controls)
      if (c->Align() == a && (c->Visible() || c->IsDesigning())) list.push_back(c);
    // Within one kind, the control nearer to its edge goes first.
    std::stable_sort(list.begin(), list.end(), [a](TControl* x, TControl* y) {
      switch (a) {
        case TAlign::alTop: return x->Top() < y->Top();
        case TAlign::alBottom: return x->Top() + x->Height() > y->Top() + y->Height();
        case TAlign::alLeft: return x->Left() < y->Left();
        case TAlign::alRight: return x->Left() + x->Width() > y->Left() + y->Width();
        default: return false;
      }
    });
    return list;
  };
  // Top and bottom controls span the full width; left and right get only the height that remains.
  // Each placed control shrinks rect, and every client-aligned control gets the same remainder.
  for (TControl* c : aligned(TAlign::alTop)) {
    c->ChangeBounds(rect.left(), rect.top(), rect.width(), c->Height());
    rect.setTop(rect.top() + c->Height());
  }
  for (TControl* c : aligned(TAlign::alBottom)) {
    c->ChangeBounds(rect.left(), rect.top() + rect.height() - c->Height(), rect.width(), c->Height());
    rect.setHeight(rect.height() - c->Height());
  }
  for (TControl* c : aligned(TAlign::alLeft)) {
    c->ChangeBounds(rect.left(), rect.top(), c->Width(), rect.height());
    rect.setLeft(rect.left() + c->Width());
  }
  for (TControl* c : aligned(TAlign::alRight)) {
    c->ChangeBounds(rect.left() + rect.width() - c->Width(), rect.top(), c->Width(), rect.height());
    rect.setWidth(rect.width() - c->Width());
  }
  for (TControl* c : aligned(TAlign::alClient)) c->ChangeBounds(rect.left(), rect.top(), rect.width(), rect.height());
}

void TWinControl::AlignControls() {
  // m_aligning stops re-entry while children are moved, and TScopedValue resets it on return.
  // Loading skips alignment until Loaded.
  if (m_alignDisabled > 0 || m_aligning || IsLoading() || IsDestroying()) return;
  const TScopedValue aligning(m_aligning, true);
  QRect rect = AdjustClientRect(ClientRect());
  ArrangeAligned(rect);
  // Anchored controls use the whole client size, not the remainder left by aligned ones.
  const QSize client = ClientRect().size();
  for (TControl* c : m_controls)
    if (c->Align() == TAlign::alNone) c->ApplyAnchors(client);
}

void TWinControl::BoundsChanged(bool sizeChanged) {
  if (sizeChanged) AlignControls();
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // Anchor rules are recomputed before aligning, once the loaded bounds are all in place.
  for (TControl* c : m_controls) c->UpdateAnchorRules();
  AlignControls();
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl* c : m_controls) c->ParentFontChanged();
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  for (TControl* c : m_controls) c->ParentColorChanged();
}

bool TWinControl::WndProc(TMessage& m) {
  switch (m.Kind) {
    case TMessageKind::KeyDown:
    case TMessageKind::SysKeyDown: {
      uint16_t key = m.Key;
      KeyDown(key, m.Shift);
      // Reports the key as consumed only when a handler zeroed a non-zero key.
      return key == 0 && m.Key != 0;
    }
    case TMessageKind::KeyUp:
    case TMessageKind::SysKeyUp: {
      uint16_t key = m.Key;
      KeyUp(key, m.Shift);
      return key == 0 && m.Key != 0;
    }
    case TMessageKind::Char: {
      QChar c = m.Char;
      KeyPress(c);
      // A handler that sets the character to null consumes it.
      return c.isNull();
    }
    case TMessageKind::FocusIn:
      DoEnter();
      return false;
    case TMessageKind::FocusOut:
      DoExit();
      return false;
    default:
      return TControl::WndProc(m);
  }
}

void TWinControl::KeyDown(uint16_t& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(uint16_t& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(QChar& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// ---- painting controls ----

TPaintWidget::TPaintWidget(Painter painter) : m_painter(std::move(painter)) {}

void TPaintWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // The scale lasts for the whole paint, so pictures made during Paint match the painter's ratio.
  const TPaintScale scale(painter);
  Application().Guard([&] { m_painter(painter, event->rect()); });
}

void PrepareControlCanvas(TCanvas& canvas, TControl& control) {
  // Font and brush are copied from the control on each paint, so changes show at the next repaint.
  canvas.Font().Assign(&control.Font());
  canvas.Brush().SetColor(control.Color());
}

namespace {

// Paints a control through a canvas over the painter; `slot` holds the
// canvas while the control paints.
void PaintThroughCanvas(TControl& control, QPainter& painter, TCanvas*& slot, const std::function<void()>& paint) {
  TCanvas canvas(&painter);
  PrepareControlCanvas(canvas, control);
  // The slot points at the local canvas only while paint() runs, and the outer value comes back
  // afterwards.
  const TScopedValue painting(slot, &canvas);
  paint();
}

TCanvas& PaintingCanvas(TCanvas* slot, const TControl& control) {
  // Canvas() outside Paint throws, naming the control's class.
  if (!slot) throw EInvalidOperation(Format("%s can only draw while it paints", {control.ClassName()}));
  return *slot;
}

}  // namespace

const TClassInfo& TCustomControl::StaticClass() {
  static const TClassInfo info("TCustomControl", &TWinControl::StaticClass());
  return info;
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {
  auto* widget = new TPaintWidget([this](QPainter& p, const QRect& clip) { PaintWith(p, clip); });
  // ClickFocus is not NoFocus, so SetTabStop can later switch the widget to StrongFocus.
  widget->setFocusPolicy(Qt::ClickFocus);
  AttachWidget(widget);
}

TCanvas& TCustomControl::Canvas() { return PaintingCanvas(m_canvas, *this); }

void TCustomControl::PaintWith(QPainter& painter, const QRect&) {
  PaintThroughCanvas(*this, painter, m_canvas, [this] { Paint(); });
}

void TCustomControl::Paint() {
  // Fills the client area with the brush, which PrepareControlCanvas set to the control's Color.
  Canvas().FillRect(ClientRect());
}

// Repainting picks up the new Color, since each paint reads it again.
void TCustomControl::SyncColor() { Invalidate(); }

const TClassInfo& TGraphicControl::StaticClass() {
  static const TClassInfo info("TGraphicControl", &TControl::StaticClass());
  return info;
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {
  auto* widget = new TPaintWidget([this](QPainter& p, const QRect& clip) { PaintWith(p, clip); });
  // NoFocus keeps graphic controls out of the focus chain, and SyncFocusPolicy leaves such widgets
  // alone.
  widget->setFocusPolicy(Qt::NoFocus);
  AttachWidget(widget);
}

TCanvas& TGraphicControl::Canvas() { return PaintingCanvas(m_canvas, *this); }

void TGraphicControl::PaintWith(QPainter& painter, const QRect&) {
  PaintThroughCanvas(*this, painter, m_canvas, [this] { Paint(); });
}
