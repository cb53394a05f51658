/*
 * Manages the designer's selection as a list of items owned in selection order, with the last one
 * as the primary control. Each item owns up to eight handle widgets, which are made only when they
 * first show. They sit in the client widget of the control's parent and are tracked by QPointer,
 * so a handle destroyed along with that widget is made again. Every addition or removal goes
 * through Changed, which waits while an update bracket is open, then sets each item's mode,
 * updates all handles and calls DoChangeSelection. A left press on a handle of a single selection
 * records the handle and sends a resize-start request to the design control.
 */
#include "designer/Selection.h"

#include "designer/DesignEngine.h"
#include "designer/Designer.h"
#include "toolkit/Application.h"
#include "toolkit/ControlAdapter.h"
#include "toolkit/PaintScale.h"
#include "toolkit/WinControl.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <exception>

namespace {

// The pointer over a handle shows the axes its edges move along.
TCursor ResizeCursor(THandlePosition position) {
  const THandleEdges e = HandleEdges(position);
  const bool horizontal = e.Left || e.Right;
  const bool vertical = e.Top || e.Bottom;
  // Corners: top-left and bottom-right have Left equal to Top and get the NW-SE cursor; top-right
  // and bottom-left get NE-SW.
  if (horizontal && vertical) return e.Left == e.Top ? crSizeNWSE : crSizeNESW;
  // A side handle moves along one axis only: top and bottom handles get the vertical cursor, left
  // and right handles the horizontal one.
  return vertical ? crSizeNS : crSizeWE;
}

}  // namespace

// ---- TDSelCtrlItemPoint ----

TDSelCtrlItemPoint::TDSelCtrlItemPoint(TDSelCtrlItem& item, THandlePosition position)
    : m_item(item), m_position(position) {
  // The handle sits in the control's parent but takes its own presses.
  TControlAdapter::MarkForeign(this);
  setAttribute(Qt::WA_NoMousePropagation);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  // Starts hidden; UpdateHandle decides whether it shows.
  hide();
}

void TDSelCtrlItemPoint::UpdateHandle() {
  const TControl* control = m_item.Control();
  const TWinControl* parent = control->Parent();
  QWidget* window = parent ? parent->ClientWidget() : nullptr;
  if (!window) {
    // Without a window to sit in the handle keeps its state, unshown.
    hide();
    return;
  }
  // The control may have moved to another container, so the handle follows it to its current
  // parent's window.
  if (parentWidget() != window) setParent(window);
  const TELDesignerSelectedControls& selection = m_item.Selection();
  const TELCustomDesigner& designer = selection.Designer();
  const THandleMode mode = m_item.Mode();
  const bool single = mode == THandleMode::hmSingle;
  const TELDesignerLocks locks = ControlLocks(*control);
  // With focus, locks recolour the handle: dlNoMove changes the fill and dlNoResize changes the
  // border. Without focus, locks are not shown, and a multiple selection keeps its multi-select
  // colours either way.
  if (selection.Focused()) {
    m_borderColor = single ? designer.HandleBorderClr() : designer.MultySelectHandleBorderClr();
    m_fillColor = single ? designer.HandleClr() : designer.MultySelectHandleClr();
    if (locks.Contains(TELDesignerLock::dlNoMove)) m_fillColor = designer.LockedHandleClr();
    if (locks.Contains(TELDesignerLock::dlNoResize)) m_borderColor = designer.LockedHandleClr();
  } else {
    m_borderColor = single ? designer.InactiveHandleBorderClr() : designer.MultySelectHandleBorderClr();
    m_fillColor = single ? designer.InactiveHandleClr() : designer.MultySelectHandleClr();
  }
  const QPoint origin = HandleOrigin(mode, m_position, control->BoundsRect());
  setGeometry(origin.x(), origin.y(), kHandleSize, kHandleSize);
  // Above its siblings, so the control it frames does not cover it.
  raise();
  // Only a single selection that may be resized shows a resize cursor.
  m_cursor = single && !locks.Contains(TELDesignerLock::dlNoResize) ? ResizeCursor(m_position) : crDefault;
  setCursor(CursorShape(m_cursor));
  setVisible(HandleShows(mode, m_position));
  update();
}

void TDSelCtrlItemPoint::paintEvent(QPaintEvent*) {
  // The fill in a frame one device pixel wide at any scale: a 5 x 5 handle
  // is 10 x 10 pixels of a screen at 2x, inside a hairline.
  // At a fractional scale the handle starts inside a device pixel: it is
  // drawn on the whole pixels its square covers.
  QPainter painter(this);
  const qreal ratio = PainterScale(painter);
  const QTransform device = painter.deviceTransform();
  const QPointF origin = device.map(QPointF(0, 0));
  const QPointF end = device.map(QPointF(kHandleSize, kHandleSize));
  // Both corners of the square are rounded to device pixels. With ratio 1.5 and the square
  // starting at device x 7.5, it ends at 15, rounds to 8..15 and is 7 pixels wide: a one-pixel
  // border around 5 pixels of fill.
  const QPoint first(qRound(origin.x()), qRound(origin.y()));
  const QSize pixels(qRound(end.x()) - first.x(), qRound(end.y()) - first.y());
  // A scale of 1/ratio makes one painter unit one device pixel, and the offset moves the origin
  // onto the rounded pixel.
  painter.setWorldTransform(
      QTransform(1 / ratio, 0, 0, 1 / ratio, (first.x() - origin.x()) / ratio, (first.y() - origin.y()) / ratio));
  painter.fillRect(QRect(QPoint(0, 0), pixels), ColorToQColor(m_borderColor));
  // The border is the whole square filled first; the fill then covers all of it except a one-pixel
  // frame.
  painter.fillRect(QRect(QPoint(1, 1), pixels - QSize(2, 2)), ColorToQColor(m_fillColor));
}

void TDSelCtrlItemPoint::mousePressEvent(QMouseEvent* event) {
  // The press stays with the handle: the control beneath must not see it.
  event->accept();
  // Other presses, and presses on multi-selection handles, are still accepted and so swallowed.
  if (event->button() != Qt::LeftButton || m_item.Mode() != THandleMode::hmSingle) return;
  // Recorded before the request goes out, so whatever handles the resize can read which handle was
  // pressed.
  m_item.SetActiveHandle(m_position);
  TELCustomDesigner& designer = m_item.Selection().Designer();
  TWinControl* root = designer.DesignControl();
  if (!root) return;
  TMessage request;
  request.Kind = TMessageKind::Request;
  request.Request = kResizeStartRequest;
  // The request's integer parameter carries the control to resize.
  request.Param = reinterpret_cast<intptr_t>(m_item.Control());
  request.ScreenPos = event->globalPosition().toPoint();
  Application().Guard([&] { root->Dispatch(request); });
}

// ---- TDSelCtrlItem ----

TDSelCtrlItem::TDSelCtrlItem(TELDesignerSelectedControls& selection, TControl* control)
    : m_selection(selection), m_control(control) {
  // The destructor undoes this watch unless the control has already gone.
  m_selection.Designer().Watch(control);
}

TDSelCtrlItem::~TDSelCtrlItem() {
  if (!m_controlGone) m_selection.Designer().Unwatch(m_control);
  // A handle whose window went with its parent is null here, and deleting null does nothing.
  for (QPointer<TDSelCtrlItemPoint>& handle : m_handles) delete handle.data();
}

void TDSelCtrlItem::SetMode(THandleMode mode) {
  if (mode == m_mode) return;
  m_mode = mode;
  UpdateHandles();
}

TDSelCtrlItemPoint& TDSelCtrlItem::Handle(THandlePosition position) {
  QPointer<TDSelCtrlItemPoint>& handle = m_handles[static_cast<size_t>(position)];
  // A handle not made yet, or one destroyed with its parent widget, is made now.
  if (!handle) handle = new TDSelCtrlItemPoint(*this, position);
  return *handle;
}

void TDSelCtrlItem::UpdateHandles() {
  if (m_controlGone) return;
  // Handle windows are made when they first show and only moved afterwards.
  for (int i = 0; i < kHandleCount; ++i) {
    const auto position = static_cast<THandlePosition>(i);
    // Existing handles are updated so they can hide; missing ones are made only if they will show.
    if (m_handles[static_cast<size_t>(i)] || HandleShows(m_mode, position)) Handle(position).UpdateHandle();
  }
}

// ---- TELDesignerSelectedControls ----

TELDesignerSelectedControls::TELDesignerSelectedControls(TELCustomDesigner& designer) : m_designer(designer) {}

TELDesignerSelectedControls::~TELDesignerSelectedControls() {
  // Set first: SelectOnly then skips the active check, and Changed reports nothing while the items
  // are released.
  m_destroying = true;
  m_items.clear();
}

TControl* TELDesignerSelectedControls::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
  return m_items[static_cast<size_t>(index)]->Control();
}

int TELDesignerSelectedControls::IndexOf(const TControl* control) const {
  for (int i = 0; i < Count(); ++i)
    if (m_items[static_cast<size_t>(i)]->Control() == control) return i;
  return -1;
}

TControl* TELDesignerSelectedControls::PrimaryControl() const {
  // Add leaves an already selected control in its place, so adding it again does not make it
  // primary.
  return m_items.empty() ? nullptr : m_items.back()->Control();
}

TDSelCtrlItem* TELDesignerSelectedControls::Item(const TControl* control) const {
  const int index = IndexOf(control);
  return index < 0 ? nullptr : m_items[static_cast<size_t>(index)].get();
}

void TELDesignerSelectedControls::CheckActive() const { m_designer.CheckActive(true); }

void TELDesignerSelectedControls::CheckSelectable(TControl* control) const {
  const TDEng* engine = m_designer.Engine();
  // A null control is rejected with an empty name in the message.
  if (!control || !engine || !engine->IsDesignable(control))
    throw EELDesigner(Format("Control '%S' can not be selected", {control ? control->Name() : QString()}));
}

int TELDesignerSelectedControls::Add(TControl* control) {
  CheckActive();
  const int index = IndexOf(control);
  // A duplicate changes nothing and passes no checks.
  if (index >= 0) return index;
  CheckSelectable(control);
  m_items.push_back(std::make_unique<TDSelCtrlItem>(*this, control));
  Changed();
  return Count() - 1;
}

void TELDesignerSelectedControls::Delete(int index) {
  if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
  DeleteItem(index);
}

void TELDesignerSelectedControls::DeleteItem(int index) {
  // The entry leaves the list before the item is destroyed, so the list never holds an item that
  // is being torn down.
  std::unique_ptr<TDSelCtrlItem> item = std::move(m_items[static_cast<size_t>(index)]);
  m_items.erase(m_items.begin() + index);
  item.reset();
  Changed();
}

void TELDesignerSelectedControls::Remove(TControl* control) {
  const int index = IndexOf(control);
  if (index >= 0) DeleteItem(index);
}

void TELDesignerSelectedControls::SelectOnly(TControl* control) {
  if (!m_destroying) CheckActive();
  // The check runs before the bracket, so a rejected control leaves the selection untouched.
  if (control && IndexOf(control) < 0) CheckSelectable(control);
  TSelectionUpdate update(*this);
  while (!m_items.empty() && m_items.front()->Control() != control) DeleteItem(0);
  while (m_items.size() > 1) DeleteItem(1);
  if (m_items.empty() && control) Add(control);
}

void TELDesignerSelectedControls::SetControls(const std::vector<TControl*>& controls) {
  CheckActive();
  TSelectionUpdate update(*this);
  // Walking backwards keeps the indices of the entries still to be visited valid.
  for (int i = Count() - 1; i >= 0; --i)
    if (std::find(controls.begin(), controls.end(), Items(i)) == controls.end()) DeleteItem(i);
  // With [A, B] selected and controls [C, A], B goes and C is added: [A, C], with C as primary.
  for (TControl* control : controls) Add(control);
}

std::vector<TControl*> TELDesignerSelectedControls::GetControls() const {
  std::vector<TControl*> controls;
  controls.reserve(m_items.size());
  for (const auto& item : m_items) controls.push_back(item->Control());
  return controls;
}

void TELDesignerSelectedControls::KeepChildrenOf(const TWinControl* parent) {
  CheckActive();
  TSelectionUpdate update(*this);
  for (int i = Count() - 1; i >= 0; --i)
    if (Items(i)->Parent() != parent) DeleteItem(i);
}

void TELDesignerSelectedControls::EndUpdate() {
  // An unmatched EndUpdate cannot push the depth below zero.
  if (m_updateDepth > 0) --m_updateDepth;
  if (m_updateDepth == 0 && m_changePending) Changed();
}

void TELDesignerSelectedControls::Changed() {
  if (m_updateDepth > 0) {
    m_changePending = true;
    return;
  }
  m_changePending = false;
  if (m_destroying) return;
  for (const auto& item : m_items) {
    // Modes first, quietly: every handle is updated once below.
    item->m_mode = ModeOf(*item);
  }
  UpdateHandles();
  m_designer.DoChangeSelection();
}

THandleMode TELDesignerSelectedControls::ModeOf(const TDSelCtrlItem& item) const {
  if (!m_handlesVisible || item.Control() == m_rootControl) return THandleMode::hmNone;
  // With two or more selected, every entry gets hmMulti.
  return m_items.size() == 1 ? THandleMode::hmSingle : THandleMode::hmMulti;
}

void TELDesignerSelectedControls::UpdateModes() {
  // Only the items whose mode changes update their handles, and nothing is reported, because the
  // selection itself stays the same.
  for (const auto& item : m_items) item->SetMode(ModeOf(*item));
}

void TELDesignerSelectedControls::SetHandlesVisible(bool value) {
  if (value == m_handlesVisible) return;
  m_handlesVisible = value;
  UpdateModes();
}

void TELDesignerSelectedControls::SetFocused(bool value) {
  if (value == m_focused) return;
  m_focused = value;
  // Focus changes only the colours, so the modes stay as they are.
  UpdateHandles();
}

void TELDesignerSelectedControls::SetRootControl(TControl* control) {
  if (control == m_rootControl) return;
  m_rootControl = control;
  UpdateModes();
}

void TELDesignerSelectedControls::UpdateHandles() {
  for (const auto& item : m_items) item->UpdateHandles();
}

void TELDesignerSelectedControls::UpdateHandles(int index) {
  // An index out of range is ignored.
  if (index >= 0 && index < Count()) m_items[static_cast<size_t>(index)]->UpdateHandles();
}

void TELDesignerSelectedControls::ControlGone(const TComponent* component) {
  for (int i = 0; i < Count(); ++i) {
    if (m_items[static_cast<size_t>(i)]->Control() != component) continue;
    // Marked gone before the delete, so the item's destructor and UpdateHandles leave the control
    // alone.
    m_items[static_cast<size_t>(i)]->ForgetControl();
    DeleteItem(i);
    // Add never lets a control in twice, so the first match is the only one.
    return;
  }
}

// ---- TSelectionUpdate ----

TSelectionUpdate::~TSelectionUpdate() noexcept(false) {
  // No new exception is unwinding, so an exception from EndUpdate, for example from the change
  // report, may leave the destructor.
  if (std::uncaught_exceptions() == m_uncaught) {
    m_selection.EndUpdate();
    return;
  }
  // Leaving with an error already on its way: the report of the change must
  // not replace it.
  try {
    // Throwing here while another exception unwinds would end the program, so the application
    // handles the error instead.
    m_selection.EndUpdate();
  } catch (const std::exception& e) {
    Application().HandleException(e);
  }
}
