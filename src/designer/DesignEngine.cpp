/*
 * Runs design mode over the design control: the constructor either uses a form as its own host or
 * moves any other control onto a design panel's surface, marks host and control as designing, and
 * hooks renames and drops; Leave undoes all of it, also when construction fails. HookMessage
 * routes the hooked controls' messages to focus, close, follow, key, mouse and outside-drag
 * handling. A left press selects and may start a TDEngDrag with a move, resize, band or insert
 * handler; moves and the release feed it landing points until EndDrag or CancelDrag hands it to
 * Finish or Cancel. Keyboard moves, resizes and arrangements each record one undo step, and the
 * grid is painted from a cached tile.
 */
#include "designer/DesignEngine.h"

#include "designer/DesignDrag.h"
#include "designer/DesignHint.h"
#include "designer/DesignHistory.h"
#include "designer/DesignPanel.h"
#include "designer/Selection.h"
#include "toolkit/Application.h"
#include "toolkit/Canvas.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/PaintScale.h"

#include <QWidget>

#include <cmath>
#include <exception>

namespace {

// Whether anything the control would take with it when destroyed (its child
// controls and the components it owns, at every depth) carries a lock.
bool TreeHasLock(const TControl& control, TELDesignerLock lock) {
  // The control itself is checked first, then its child controls (only when it is a TWinControl)
  // and then its owned components; owned components that are not controls are skipped.
  if (ControlLocks(control).Contains(lock)) return true;
  if (const auto* container = dynamic_cast<const TWinControl*>(&control))
    for (int i = 0; i < container->ControlCount(); ++i)
      if (TreeHasLock(*container->Controls(i), lock)) return true;
  for (int i = 0; i < control.ComponentCount(); ++i)
    if (const auto* owned = dynamic_cast<const TControl*>(control.Components(i)); owned && TreeHasLock(*owned, lock))
      return true;
  return false;
}

// Any key other than left, up or right maps to Down; SelectNearest, its only caller here, is
// reached from KeyDown only for the four arrow keys.
TArrowDirection DirectionOf(uint16_t key) {
  switch (key) {
    case VK_LEFT: return TArrowDirection::Left;
    case VK_UP: return TArrowDirection::Up;
    case VK_RIGHT: return TArrowDirection::Right;
    default: return TArrowDirection::Down;
  }
}

}  // namespace

// ---- life ----

TDEng::TDEng(TELCustomDesigner& designer)
    : m_designer(designer),
      m_selection(designer.SelectedControls()),
      m_designControl(designer.DesignControl()),
      m_hint(std::make_unique<TDEngHint>(*this)) {
  // Any throw below runs Leave and is rethrown; Leave checks m_host, m_panel and m_formerParent
  // before using them, so it can undo a constructor that stopped part way.
  try {
    TWinControl* root = m_designControl;
    // A form is designed in place as its own host; any other control gets the panel's surface as
    // host, with its former parent and position saved for Leave.
    if (auto* form = dynamic_cast<TCustomForm*>(root)) {
      m_host = form;
    } else {
      m_panel = designer.DesignPanel();
      m_panelSurface = &m_panel->Surface();
      m_host = m_panelSurface;
      m_panel->SetEngine(this);
      m_formerParent = root->Parent();
      m_formerLeft = root->Left();
      m_formerTop = root->Top();
      // Watched so that ControlGone can clear m_formerParent if that parent is destroyed while
      // designing, and Leave never puts the control back onto it.
      if (m_formerParent) m_designer.Watch(m_formerParent);
      // Designed before it moves: the surface's font reaches the controls
      // while heights stored below their fonts' minimum are kept.
      root->SetDesigning(true, true);
      root->SetParent(m_host);
      // Keeps the size but places the control at the surface's top-left corner.
      root->SetBounds(0, 0, root->Width(), root->Height());
    }
    m_host->SetDesigner(this);
    m_host->SetDesigning(true, false);
    root->SetDesigning(true, true);
    // Every rename of a component goes through HookValidateRename, which throws to refuse the new
    // name.
    root->SetRenameCheck([this](TComponent* component, const QString& currentName, const QString& newName) {
      HookValidateRename(component, currentName, newName);
    });
    // The host's former drop setting is saved so Leave can restore it; drops must be accepted for
    // HookDrag to see outside drag messages.
    if (QWidget* w = m_host->Widget()) {
      m_hostAcceptedDrops = w->acceptDrops();
      w->setAcceptDrops(true);
    }
    m_host->SetActiveControl(nullptr);
    // The selection starts focused when, on a panel, the panel or the host widget has focus, and
    // for a form when it is the application's active form.
    const bool focused =
        m_panel ? m_panel->Widget()->hasFocus() || m_host->Widget()->hasFocus() : Application().ActiveForm() == m_host;
    m_selection.SetFocused(focused);
  } catch (...) {
    Leave();
    throw;
  }
}

// CancelDrag can run a handler's Cancel; its exception goes to the application here so that Leave
// still runs and nothing escapes the destructor.
TDEng::~TDEng() {
  try {
    CancelDrag();
  } catch (const std::exception& e) {
    Application().HandleException(e);
  }
  Leave();
}

void TDEng::Leave() {
  // The drag goes first: its destructor gives back capture, pointer, canvas and handles while the
  // host is still in design mode.
  m_drag.reset();
  m_hint->Hide();
  for (TComponent* control : std::as_const(m_pendingFollow)) m_designer.Unwatch(control);
  m_pendingFollow.clear();
  SetLastHinted(nullptr);
  TWinControl* root = DesignControlIfAlive();
  // When the host is the design control itself and DesignControlIfAlive gives nothing, the host is
  // left untouched.
  if (m_host && (root || m_host != m_designControl)) {
    m_host->SetDesigning(false, false);
    if (m_host->Designer() == this) m_host->SetDesigner(nullptr);
    if (QWidget* w = m_host->Widget()) w->setAcceptDrops(m_hostAcceptedDrops);
  }
  if (root) {
    if (root->RenameCheck()) root->SetRenameCheck({});
    if (m_panel) {
      // Back where it was, still designed, so the font it finds there keeps
      // its controls' heights; a former parent that went or is going gets
      // nothing.
      TWinControl* parent = m_formerParent && !m_formerParent->IsDestroying() ? m_formerParent : nullptr;
      root->SetParent(parent);
      root->SetBounds(m_formerLeft, m_formerTop, root->Width(), root->Height());
    }
    root->SetDesigning(false, true);
  }
  // Pairs with the Watch in the constructor.
  if (m_formerParent) m_designer.Unwatch(m_formerParent);
  m_formerParent = nullptr;
  // Only cleared while the panel still points to this engine, so an engine set on the panel after
  // this one keeps its place.
  if (m_panel && m_panel->Engine() == this) m_panel->SetEngine(nullptr);
  m_gridTile = QImage();
}

// ---- designable controls ----

bool TDEng::IsDesignable(const TControl* control) const {
  // Designable means the design control itself or a designing control it owns directly; a
  // designing control with any other owner is not.
  if (!control) return false;
  return control == m_designControl || (control->IsDesigning() && control->Owner() == m_designControl);
}

TControl* TDEng::DesignableAncestor(TControl* control) const {
  // Walks up the parent chain from the control itself and returns the first designable one, or
  // null when none is.
  for (TControl* c = control; c; c = c->Parent())
    if (IsDesignable(c)) return c;
  return nullptr;
}

// Descends from the host through ControlAtPos, shifting the point into each child's coordinates by
// its Left and Top: a point at (50,40) over a child at (10,10) becomes (40,30) in that child.
// Stops at a non-container or where no child is hit; a point outside the host's client area gives
// null.
TControl* TDEng::ControlAtScreen(const QPoint& screenPos) const {
  QPoint pos = m_host->ScreenToClient(screenPos);
  if (!m_host->ClientRect().contains(pos)) return nullptr;
  TControl* found = m_host;
  TWinControl* container = m_host;
  while (container) {
    TControl* child = container->ControlAtPos(pos, true);
    if (!child) break;
    found = child;
    pos -= QPoint(child->Left(), child->Top());
    container = dynamic_cast<TWinControl*>(child);
  }
  return found;
}

// ---- the hook ----

bool TDEng::HookMessage(TControl* control, TMessage& m) {
  // The result says whether the message is consumed; Close is always consumed, so the design form
  // closes only through DesignFormClose.
  if (!control) return false;
  // Input that hides a control hint passes the hint's application-wide
  // filter before it gets here.
  switch (m.Kind) {
    case TMessageKind::FocusIn: m_selection.SetFocused(true); return false;
    case TMessageKind::FocusOut: m_selection.SetFocused(false); return false;
    case TMessageKind::Close:
      // Only when the design control is itself the host, that is, a designed form.
      if (control == m_designControl && control == m_host) DesignFormClose();
      return true;
    // The handles follow through a posted request, so several position changes before it arrives
    // give one update.
    case TMessageKind::WindowPosChanged: PostFollow(control); return false;
    case TMessageKind::CaptureChanged:
      if (Dragging() && control == m_designControl) CancelDrag();
      return false;
    case TMessageKind::Request:
      if (m.Request == kFollowControlRequest) {
        Follow(m.Param);
        return false;
      }
      // A press on a grab handle and a cancel-drag request arrive as requests but are handled with
      // the mouse.
      if (m.Request == kResizeStartRequest || m.Request == kCancelDragRequest) return HookMouse(control, m);
      return false;
    case TMessageKind::KeyDown:
    case TMessageKind::KeyUp:
    case TMessageKind::Char:
    case TMessageKind::SysKeyDown:
    // Every key message is consumed after HookKey, so none reaches the designed controls.
    case TMessageKind::SysKeyUp: HookKey(m); return true;
    case TMessageKind::MouseMove:
    case TMessageKind::MouseDown:
    case TMessageKind::MouseUp:
    case TMessageKind::MouseDblClick:
    case TMessageKind::MouseWheel: {
      const bool claimed = HookMouse(control, m);
      // A right-button release is always consumed; the context popup opens only when no drag runs.
      if (m.Kind == TMessageKind::MouseUp && m.Button == TMouseButton::mbRight) {
        if (!Dragging()) m_designer.DoContextPopup(m.ScreenPos);
        return true;
      }
      return claimed;
    }
    case TMessageKind::DragEnter:
    case TMessageKind::DragMove:
    case TMessageKind::DragLeave:
    case TMessageKind::DragDrop: HookDrag(control, m); return true;
    default: return false;
  }
}

void TDEng::HookNotification(TPersistent* object, TOperation operation) {
  m_designer.DoNotification(object, operation);
}

void TDEng::HookModified() {
  m_selection.UpdateHandles();
  m_designer.DoModified();
}

// The step object is made from the controls before the change; it is recorded, and the designer
// told of the change, only when at least one bounds rectangle actually differs afterwards, so a
// change that moves nothing leaves no undo entry.
void TDEng::ChangeBoundsInOneStep(const std::vector<TControl*>& controls, const QString& text,
                                  const std::function<void()>& change, TDesignStepKind kind) {
  const TBoundsStep step(controls);
  std::vector<QRect> before;
  for (const TControl* c : controls) before.push_back(c->BoundsRect());
  change();
  bool changed = false;
  for (size_t i = 0; i < controls.size(); ++i) changed = changed || controls[i]->BoundsRect() != before[i];
  if (!changed) return;
  step.Record(m_designer.History(), text, kind);
  HookModified();
}

// Non-controls, non-designable controls and empty names pass unchecked. The designer's
// DoValidateName sees only names that are valid identifiers and may still refuse them; either
// refusal throws EELDesigner.
void TDEng::HookValidateRename(TComponent* component, const QString&, const QString& newName) {
  const auto* control = dynamic_cast<const TControl*>(component);
  if (!control || !IsDesignable(control) || newName.isEmpty()) return;
  bool valid = IsValidIdent(newName);
  if (valid) m_designer.DoValidateName(newName, valid);
  if (!valid) throw EELDesigner(Format("''%s'' is not a valid component name", {newName}));
  // The component itself may take its own name in other letter case.
  const TComponent* existing = m_designControl->FindComponent(newName);
  if (existing && existing != component) throw EELDesigner(Format("A component named %s already exists", {newName}));
}

// The designer's answer wins when it is not empty. Otherwise a leading T or t is dropped from a
// name of two or more characters and the first free number from 1 is appended: "TButton" gives
// "Button1", or "Button2" when Button1 exists; "T" alone gives "T1".
QString TDEng::HookUniqueName(const QString& baseName) const {
  QString unique;
  m_designer.DoGetUniqueName(baseName, unique);
  if (!unique.isEmpty()) return unique;
  const bool classPrefix =
      baseName.size() >= 2 && (baseName.front() == QLatin1Char('T') || baseName.front() == QLatin1Char('t'));
  const QString stem = classPrefix ? baseName.mid(1) : baseName;
  for (int64_t n = 1;; ++n) {
    const QString candidate = stem + QString::number(n);
    if (!m_designControl->FindComponent(candidate)) return candidate;
  }
}

void TDEng::SetLocks(TControl* control, TELDesignerLocks locks) {
  // Locks cannot be set on the design control or on a control that is not designable.
  if (!IsDesignable(control) || control == m_designControl) return;
  SetControlLocks(*control, locks);
  m_selection.UpdateHandles();
}

// Clears every pointer the engine keeps to the component, and watched sets lose it too.
void TDEng::ControlGone(const TComponent* component) {
  if (component == m_designControl) m_designControlGone = true;
  if (component == m_formerParent) m_formerParent = nullptr;
  if (component == m_lastHinted) m_lastHinted = nullptr;
  m_hint->ControlGone(component);
  m_pendingFollow.remove(const_cast<TComponent*>(component));
  if (m_drag && m_drag->ControlGone(component)) {
    // Taken out of m_drag first, so Dragging() is false while Cancel runs; the drag's destructor
    // restores capture and handles when `drag` leaves this block.
    std::unique_ptr<TDEngDrag> drag = std::move(m_drag);
    drag->Handler().Cancel(drag->Canvas());
  }
}

// ---- following moved controls ----

void TDEng::PostFollow(TControl* control) {
  // A control already waiting posts nothing more; it is watched so that, if destroyed before the
  // request arrives, ControlGone removes it from the set.
  if (m_pendingFollow.contains(control)) return;
  m_pendingFollow.insert(control);
  m_designer.Watch(control);
  m_host->PostRequest(kFollowControlRequest, reinterpret_cast<intptr_t>(control));
}

void TDEng::Follow(intptr_t param) {
  // Only a control still waiting is looked at: one that went was forgotten.
  TComponent* control = reinterpret_cast<TControl*>(param);
  // remove is false for a control that was forgotten through ControlGone, so its stale pointer
  // from the request is never used.
  if (!m_pendingFollow.remove(control)) return;
  m_designer.Unwatch(control);
  m_selection.UpdateHandles(m_selection.IndexOf(static_cast<TControl*>(control)));
}

// ---- mouse ----

bool TDEng::HookMouse(TControl* control, TMessage& m) {
  const bool resizeStart = m.Kind == TMessageKind::Request && m.Request == kResizeStartRequest;
  // The designer takes the mouse while a drag runs, for a resize-start request, and whenever the
  // control does not want this mouse message in design mode.
  const bool claimed = Dragging() || resizeStart || !control->DesignWantsMouse(m);
  // Only real mouse messages update the pointer position; requests do not.
  if (m.IsMouse()) m_pointer = m.ScreenPos;
  switch (m.Kind) {
    case TMessageKind::MouseDown:
      // A drag owns the mouse until it ends: other buttons change nothing.
      if (!Dragging() && (m.Button == TMouseButton::mbLeft || m.Button == TMouseButton::mbRight))
        Press(control, m, claimed);
      break;
    case TMessageKind::MouseMove:
      if (!Dragging())
        TrackControlHint(control, m, claimed);
      else if (!m.Shift.Contains(TShiftStateFlag::ssLeft))
        EndDrag(m.ScreenPos, false);  // the release went astray
      else
        DragTo(m.ScreenPos, m.Shift);
      break;
    case TMessageKind::MouseUp:
      // Only a left release finishes a drag; other buttons are ignored until it ends.
      if (m.Button == TMouseButton::mbLeft && Dragging()) EndDrag(m.ScreenPos, true, m.Shift);
      break;
    case TMessageKind::MouseDblClick:
      if (m.Button == TMouseButton::mbLeft && !Dragging()) m_designer.DoDblClick();
      break;
    case TMessageKind::Request:
      if (resizeStart && !Dragging()) StartResize(reinterpret_cast<TControl*>(m.Param), m.ScreenPos);
      // Param 0 cancels any drag; any other value cancels only the drag whose serial it carries,
      // so a late request from an earlier drag's deactivation leaves a newer drag running.
      if (m.Request == kCancelDragRequest && Dragging() && (m.Param == 0 || m_drag->IsDeactivationRequest(m.Param)))
        CancelDrag();
      break;
    default: break;
  }
  return claimed;
}

void TDEng::Press(TControl* control, const TMessage& m, bool claimed) {
  // Breaks undo merging, so keyboard steps after this press start a new undo step.
  m_designer.History().BreakMerge();
  if (m_panelSurface) m_panelSurface->FocusSurface();
  // A press on the panel surface around the design control only focuses the surface.
  if (control == m_host && m_host != m_designControl) return;
  // An insert takes a left press first; when the designer offers no class the press goes on to
  // select.
  if (m.Button == TMouseButton::mbLeft && TryInsert(control, m.ScreenPos)) return;
  TControl* target = DesignableAncestor(control);
  if (!target) return;
  if (m.Shift.Contains(TShiftStateFlag::ssShift)) {
    ShiftPress(target);
    return;
  }
  // Pressing the design control, or pressing any control with Ctrl, selects the design control and
  // may start a rubber band.
  if (target == m_designControl || m.Shift.Contains(TShiftStateFlag::ssCtrl)) {
    m_selection.SelectOnly(m_designControl);
    if (claimed && m.Button == TMouseButton::mbLeft) StartBand(target, m.ScreenPos);
    return;
  }
  PressSelect(target, m, claimed);
}

void TDEng::PressSelect(TControl* target, const TMessage& m, bool claimed) {
  TSelectionUpdate update(m_selection);
  std::vector<TControl*> list{target};
  if (m_selection.IndexOf(target) >= 0) {
    // Pressing a selected control moves it with its selected siblings.
    m_selection.KeepChildrenOf(target->Parent());
    list = m_selection.GetControls();
  }
  auto locked = [](const TControl* c) { return ControlLocks(*c).Contains(TELDesignerLock::dlNoMove); };
  TWinControl* container = target->Parent();
  // A move needs the pressed control unlocked and some listed control unlocked; otherwise, or
  // without a left claimed press or a parent, the press only selects.
  const bool movable =
      !locked(target) && std::any_of(list.begin(), list.end(), [&](TControl* c) { return !locked(c); });
  if (!claimed || m.Button != TMouseButton::mbLeft || !movable || !container) {
    m_selection.SetControls(list);
    return;
  }
  // Locked controls leave the list, and the prepare step sets the selection to that list, so they
  // also drop out of the selection when a move starts.
  std::erase_if(list, locked);
  BeginDrag(*container, true, false, false, false, std::make_unique<TMoveDragHandler>(*this, *container), m.ScreenPos,
            [&] { m_selection.SetControls(list); });
}

void TDEng::ShiftPress(TControl* target) {
  TSelectionUpdate update(m_selection);
  // Shift toggles: the design control is not added while anything else is selected, and removing
  // the last control selects the design control, so a Shift press never leaves the selection
  // empty.
  if (m_selection.IndexOf(target) < 0) {
    if (target == m_designControl && m_selection.Count() > 0) return;
    m_selection.Add(target);
    // A control added to the frame alone replaces the frame.
    if (target != m_designControl) m_selection.Remove(m_designControl);
  } else {
    m_selection.Remove(target);
    if (m_selection.Count() == 0) m_selection.Add(m_designControl);
  }
}

bool TDEng::TryInsert(TControl* pressed, const QPoint& screenPos) {
  TWinControl* container = nullptr;
  // The nearest ancestor, the pressed control included, that accepts controls, or the host itself.
  for (TControl* c = pressed; c; c = c->Parent()) {
    auto* win = dynamic_cast<TWinControl*>(c);
    if (win && (win->AcceptsControls() || win == m_host)) {
      container = win;
      break;
    }
  }
  if (!container || ControlLocks(*container).Contains(TELDesignerLock::dlNoInsertInto)) return false;
  const TClassInfo* controlClass = nullptr;
  m_designer.DoControlInserting(controlClass);
  if (!controlClass) return false;
  // alignStart is true, so the inserted rectangle starts on a grid point when grid snapping is on.
  BeginDrag(*container, true, false, true, false,
            std::make_unique<TInsertDragHandler>(*this, *container, *controlClass), screenPos);
  return true;
}

void TDEng::StartResize(TControl* control, const QPoint& screenPos) {
  // A press on a handle is a press on the surface: the keys that cancel or
  // continue the resize must reach it.
  m_designer.History().BreakMerge();
  if (m_panelSurface) m_panelSurface->FocusSurface();
  // Locks are checked on the pressed control; the resize then works on its nearest designable
  // ancestor, which needs a parent to hold the drag.
  if (!control || ControlLocks(*control).Contains(TELDesignerLock::dlNoResize)) return;
  TControl* target = DesignableAncestor(control);
  if (!target || !target->Parent()) return;
  const TDSelCtrlItem* item = m_selection.Item(control);
  const THandlePosition handle = item ? item->ActiveHandle() : THandlePosition::hpTopLeft;
  // Top and bottom handles change only the height, so x is locked; left and right handles lock y;
  // corners and the top-left default lock neither.
  const bool lockX = handle == THandlePosition::hpTop || handle == THandlePosition::hpBottom;
  const bool lockY = handle == THandlePosition::hpRight || handle == THandlePosition::hpLeft;
  BeginDrag(*target->Parent(), true, lockX, false, lockY, std::make_unique<TResizeDragHandler>(*this), screenPos,
            [&] { m_selection.SelectOnly(target); });
}

void TDEng::StartBand(TControl* pressed, const QPoint& screenPos) {
  // The band runs in the nearest designable container, from the pressed control up, that accepts
  // controls; when none is found no drag starts.
  for (TControl* c = pressed; c; c = c->Parent()) {
    auto* container = dynamic_cast<TWinControl*>(c);
    if (!IsDesignable(c) || !container || !container->AcceptsControls()) continue;
    // The band is not grid-snapped (snap false).
    BeginDrag(*container, false, false, false, false, std::make_unique<TBandDragHandler>(*this, *container), screenPos);
    return;
  }
}

void TDEng::BeginDrag(TWinControl& container, bool snap, bool lockX, bool alignStart, bool lockY,
                      std::unique_ptr<TDEngDragHandler> handler, const QPoint& screenPos,
                      const std::function<void()>& prepare) {
  // The start is aligned in host client coordinates with the scroll positions, then turned back
  // into a screen point.
  QPoint start = screenPos;
  if (alignStart && m_designer.SnapToGrid()) {
    const QPoint onHost = m_host->ScreenToClient(start);
    const TELDesignerGrid& grid = m_designer.Grid();
    start = m_host->ClientToScreen(
        QPoint(AlignToGrid(onHost.x(), grid.XStep(), m_host->HorzScrollBarObject()->Position()),
               AlignToGrid(onHost.y(), grid.YStep(), m_host->VertScrollBarObject()->Position())));
  }
  // The drag is made before prepare and Start and stored only after Start returns; if Start
  // throws, the local pointer's destructor undoes the drag and Dragging() stays false.
  auto drag = std::make_unique<TDEngDrag>(*this, container, snap, lockX, lockY, screenPos, start);
  if (prepare) prepare();
  drag->SetHandler(std::move(handler));
  drag->Handler().Start(drag->Canvas(), start);
  m_drag = std::move(drag);
}

// Each axis goes through SnapCoordinate with the start and the distance from it; the distance is
// taken in 64 bits, so a large screen difference cannot overflow int.
QPoint TDEng::SnappedPoint(const QPoint& screenPos) const {
  const TELDesignerGrid& grid = m_designer.Grid();
  const bool snap = m_designer.SnapToGrid() && m_drag->Snap();
  const QPoint start = m_drag->Start();
  // The distance counts from the start, so a drag whose start was moved onto
  // the grid lands on the grid line nearest the pointer; the press point is
  // never more than half a step from that start, so a press and release in
  // one place stays there.
  return QPoint(SnapCoordinate(start.x(), int64_t{screenPos.x()} - start.x(), grid.XStep(), snap, m_drag->LockX()),
                SnapCoordinate(start.y(), int64_t{screenPos.y()} - start.y(), grid.YStep(), snap, m_drag->LockY()));
}

QPoint TDEng::LandingPoint(const QPoint& screenPos, TShiftState shift) {
  // A click changes nothing, snaplines or not: the drag stays at its start
  // until the pointer has left the drag distance.
  if (!m_drag->UnderWay(screenPos)) return m_drag->Start();
  // Holding Alt turns snaplines off for this point; the handler then keeps the grid point.
  const bool snaplines = m_designer.Snaplines() && !shift.Contains(TShiftStateFlag::ssAlt);
  return m_drag->Handler().Snap(screenPos, SnappedPoint(screenPos), m_drag->LockX(), m_drag->LockY(), snaplines);
}

void TDEng::DragTo(const QPoint& screenPos, TShiftState shift) {
  const QPoint point = LandingPoint(screenPos, shift);
  // The handler is called only when the landing point changes, and Last is updated after it has
  // drawn.
  if (point == m_drag->Last()) return;
  m_drag->Handler().Move(m_drag->Canvas(), point);
  m_drag->SetLast(point);
}

void TDEng::EndDrag(const QPoint& screenPos, bool finish, TShiftState shift) {
  // A cancelled drag uses the grid point without the handler's snaplines.
  const QPoint point = finish ? LandingPoint(screenPos, shift) : SnappedPoint(screenPos);
  // The drag is over before its handler runs; whatever the handler does,
  // the drag's destructor gives back the mouse, the pointer and the handles.
  std::unique_ptr<TDEngDrag> drag = std::move(m_drag);
  if (finish)
    drag->Handler().Finish(drag->Canvas(), point);
  else
    drag->Handler().Cancel(drag->Canvas());
}

void TDEng::CancelDrag() {
  // Cancelling ends at the last landing point.
  if (Dragging()) EndDrag(m_drag->Last(), false);
}

void TDEng::TrackControlHint(TControl* control, const TMessage&, bool claimed) {
  TControl* target = DesignableAncestor(control);
  if (!target) return;
  // No hint over the design control, the host, or a control that keeps the mouse; a new hint is
  // worked out only when the pointer reaches another target.
  if (target == m_designControl || target == m_host || !claimed) {
    m_hint->Hide();
  } else if (target != m_lastHinted) {
    QString text;
    if (m_designer.ShowingHints().Contains(TELDesignerHintType::htControl)) {
      // The default text is name and class, as in "Button1: TButton"; the designer may change it,
      // and an empty result hides the hint.
      text = target->Name() + QStringLiteral(": ") + target->ClassName();
      m_designer.DoControlHint(target, text);
    }
    if (text.isEmpty()) {
      m_hint->Hide();
    } else {
      // A hint already up changes its text at once; otherwise it waits for the pause.
      m_hint->Show(text, !m_hint->Showing(), true, target, true);
    }
  }
  // The last hinted control is watched, so if it is destroyed ControlGone clears it.
  SetLastHinted(claimed ? target : nullptr);
}

void TDEng::SetLastHinted(TControl* control) {
  // At most one control is watched for the hint: the old one is unwatched before the new one is
  // watched.
  if (control == m_lastHinted) return;
  if (m_lastHinted) m_designer.Unwatch(m_lastHinted);
  m_lastHinted = control;
  if (control) m_designer.Watch(control);
}

void TDEng::ShowDragHint(TELDesignerHintType type, const QString& text) {
  // A drag hint shows at once with no target when its type is enabled; otherwise any hint is
  // hidden.
  if (m_designer.ShowingHints().Contains(type))
    m_hint->Show(text, false, false, nullptr, false);
  else
    m_hint->Hide();
}

void TDEng::HideHint() { m_hint->Hide(); }

// ---- keyboard ----

void TDEng::HookKey(TMessage& m) {
  switch (m.Kind) {
    case TMessageKind::KeyDown:
    case TMessageKind::SysKeyDown: {
      uint16_t key = m.Key;
      m_designer.DoKeyDown(key, m.Shift);
      // The designer's key-down handler can set the key to 0, which stops the engine's own key
      // handling.
      if (key != 0) KeyDown(key, m.Shift);
      break;
    }
    case TMessageKind::KeyUp:
    case TMessageKind::SysKeyUp: {
      uint16_t key = m.Key;
      m_designer.DoKeyUp(key, m.Shift);
      break;
    }
    case TMessageKind::Char: {
      QChar c = m.Char;
      m_designer.DoKeyPress(c);
      break;
    }
    default: break;
  }
}

void TDEng::KeyDown(uint16_t key, TShiftState shift) {
  const bool withShift = shift.Contains(TShiftStateFlag::ssShift);
  const bool withCtrl = shift.Contains(TShiftStateFlag::ssCtrl);
  const bool withAlt = shift.Contains(TShiftStateFlag::ssAlt);
  switch (key) {
    case VK_TAB:
      if (!Dragging()) SelectByTab(!withShift);
      break;
    case VK_ESCAPE:
      if (Dragging())
        CancelDrag();
      else
        EscapeToParent();
      break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      // Arrow keys do nothing while dragging, with nothing selected, or when the design control is
      // primary. With Shift or Ctrl they move or resize; plain arrows select the nearest sibling;
      // Alt alone does nothing.
      if (m_selection.Count() == 0 || Dragging() || m_selection.PrimaryControl() == m_designControl) break;
      if (withShift || withCtrl)
        KeyboardMoveOrResize(key, shift);
      else if (!withAlt)
        SelectNearest(key);
      break;
    case VK_DELETE: DeleteSelected(); break;
    default: {
      // The shortcut joins the key with the scShift, scCtrl and scAlt flags; arrangement shortcuts
      // are only looked up with Ctrl and Alt both held and a key code up to 0xFF.
      const uint16_t shortCut = key | (withShift ? scShift : 0) | (withCtrl ? scCtrl : 0) | (withAlt ? scAlt : 0);
      if (withCtrl && withAlt && key <= 0xFF)
        if (const std::optional<TArrangeKind> kind = ArrangeOfShortCut(shortCut)) Arrange(*kind);
      break;
    }
  }
}

// Walks the design control's owned components cyclically from the primary's ComponentIndex,
// visiting each other index once: with 5 components and index 3, forward visits 4, 0, 1, 2 and
// backward 2, 1, 0, 4.
void TDEng::SelectByTab(bool forward) {
  TControl* primary = m_selection.PrimaryControl();
  if (!primary || primary->Owner() != m_designControl) return;
  const int count = m_designControl->ComponentCount();
  const int index = primary->ComponentIndex();
  for (int step = 1; step < count; ++step) {
    const int i = forward ? (index + step) % count : (index - step + count) % count;
    auto* control = dynamic_cast<TControl*>(m_designControl->Components(i));
    // Only what can be selected: a control on a parent, designable.
    if (control && control->Parent() && IsDesignable(control)) {
      m_selection.SelectOnly(control);
      return;
    }
  }
}

void TDEng::EscapeToParent() {
  TControl* primary = m_selection.PrimaryControl();
  // Selects the primary's nearest designable ancestor above it, or the design control when there
  // is none.
  TControl* target = primary && primary->Parent() ? DesignableAncestor(primary->Parent()) : nullptr;
  m_selection.SelectOnly(target ? target : m_designControl);
}

void TDEng::KeyboardMoveOrResize(uint16_t key, TShiftState shift) {
  // Shift resizes and otherwise Ctrl moves; both together resize.
  const bool resize = shift.Contains(TShiftStateFlag::ssShift);
  const TELDesignerLock lock = resize ? TELDesignerLock::dlNoResize : TELDesignerLock::dlNoMove;
  const TWinControl* parent = m_selection.PrimaryControl()->Parent();
  auto stays = [&](const TControl* c) { return c->Parent() == parent && !ControlLocks(*c).Contains(lock); };
  const std::vector<TControl*> controls = m_selection.GetControls();
  // With nothing left to change the selection stays as it is.
  if (std::none_of(controls.begin(), controls.end(), stays)) return;
  {
    TSelectionUpdate update(m_selection);
    // Walks backwards so that Delete(i) never shifts an item not yet visited.
    for (int i = m_selection.Count() - 1; i >= 0; --i)
      if (!stays(m_selection.Items(i))) m_selection.Delete(i);
  }
  const int dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
  const int dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
  const std::vector<TControl*> changing = m_selection.GetControls();
  // Steps of the same kind over the same controls make one undo step.
  ChangeBoundsInOneStep(
      changing, resize ? QStringLiteral("Resize") : QStringLiteral("Move"),
      [&] {
        for (TControl* c : changing) {
          const QRect before = c->BoundsRect();
          const TDesignRect r = TDesignRect::FromQRect(before);
          // The size changes by one pixel and never goes below 0: Shift+Right turns a 100 by 20
          // control into 101 by 20, and Shift+Left at width 0 stays 0.
          if (resize)
            c->SetBounds(before.left(), before.top(), ClampToInt(std::max<int64_t>(r.Width() + dx, 0)),
                         ClampToInt(std::max<int64_t>(r.Height() + dy, 0)));
          else
            c->SetBoundsRect(r.Translated(dx, dy).ToBounds());
        }
      },
      resize ? TDesignStepKind::KeyResize : TDesignStepKind::KeyMove);
}

void TDEng::SelectNearest(uint16_t key) {
  TControl* primary = m_selection.PrimaryControl();
  const TWinControl* parent = primary->Parent();
  if (!parent) return;
  const TDesignRect from = TDesignRect::FromQRect(primary->BoundsRect());
  TControl* best = nullptr;
  double bestDistance = 0;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* candidate = parent->Controls(i);
    // Only designable siblings in the same parent count; ArrowDistance gives nothing for a
    // candidate that does not lie that way.
    if (candidate == primary || !IsDesignable(candidate)) continue;
    const std::optional<double> distance =
        ArrowDistance(from, TDesignRect::FromQRect(candidate->BoundsRect()), DirectionOf(key));
    // Strict less-than keeps the first found of equally near candidates.
    if (distance && (!best || *distance < bestDistance)) {
      best = candidate;
      bestDistance = *distance;
    }
  }
  if (best) m_selection.SelectOnly(best);
}

bool TDEng::CanArrange(TArrangeKind kind) const {
  // Arranging needs no drag and at least the kind's minimum number of targets.
  return !Dragging() && static_cast<int>(ArrangeTargets(m_selection, m_designControl).size()) >= ArrangeMinimum(kind);
}

void TDEng::Arrange(TArrangeKind kind) {
  if (!CanArrange(kind)) return;
  const std::vector<TControl*> targets = ArrangeTargets(m_selection, m_designControl);
  ChangeBoundsInOneStep(targets, ArrangeCaption(kind), [&] { ArrangeControls(kind, targets); });
}

void TDEng::DeleteSelected() {
  // A running drag refers to the selected controls until it ends.
  if (Dragging()) return;
  // Nothing happens when only the design control is selected.
  if (m_selection.Count() == 0 || (m_selection.Count() == 1 && m_selection.Items(0) == m_designControl)) return;
  {
    TSelectionUpdate update(m_selection);
    std::vector<TControl*> locked;
    // The whole tree of each control is checked before anything is freed, so one locked descendant
    // stops the delete with no change made.
    for (TControl* c : m_selection.GetControls())
      if (c != m_designControl && TreeHasLock(*c, TELDesignerLock::dlNoDelete)) locked.push_back(c);
    if (locked.size() == 1)
      throw EELDesigner(Format("Control \"%s\" or some of it chidrens can not\r be deleted becouse they are locked",
                               {locked.front()->Name()}));
    if (locked.size() > 1) throw EELDesigner(QStringLiteral("Some controls is locked. Can not delete controls."));
    // Destroying a control takes its selected children out of the selection too.
    for (int i = m_selection.Count() - 1; i >= 0; i = std::min(i - 1, m_selection.Count() - 1)) {
      TControl* c = m_selection.Items(i);
      if (c != m_designControl) TComponent::Free(c);
    }
  }
  HookModified();
}

// ---- drag and drop of outside objects ----

void TDEng::HookDrag(TControl* control, TMessage& m) {
  // DragLeave carries no position, so the last position is reused.
  if (m.Kind != TMessageKind::DragLeave) m_dragPos = control->ClientToScreen(m.Pos);
  TControl* under = ControlAtScreen(m_dragPos);
  // The target is the designable control under the screen point, falling back to the control that
  // got the message; without one the drop is refused.
  TControl* target = DesignableAncestor(under ? under : control);
  if (!target) {
    m.Accepted = false;
    return;
  }
  const QPoint at = target->ScreenToClient(m_dragPos);
  switch (m.Kind) {
    case TMessageKind::DragDrop: m_designer.DoDragDrop(m.Data, target, at.x(), at.y()); break;
    default: {
      const TDragState state = m.Kind == TMessageKind::DragEnter   ? TDragState::dsDragEnter
                               : m.Kind == TMessageKind::DragLeave ? TDragState::dsDragLeave
                                                                   : TDragState::dsDragMove;
      bool accept = false;
      m_designer.DoDragOver(m.Data, target, at.x(), at.y(), state, accept);
      m.Accepted = accept;
      break;
    }
  }
}

// ---- the form as design control ----

void TDEng::DesignFormClose() {
  // The designer may change the default hide; caNone keeps the form open.
  TCloseAction action = TCloseAction::caHide;
  m_designer.DoDesignFormClose(action);
  if (action == TCloseAction::caNone) return;
  // Closing the application's main form terminates the application whatever action was chosen.
  if (Application().MainForm() == m_host) {
    Application().Terminate();
    return;
  }
  switch (action) {
    case TCloseAction::caMinimize:
      // Only a visible widget is minimized.
      if (m_host->Widget() && m_host->Widget()->isVisible()) m_host->Widget()->showMinimized();
      break;
    case TCloseAction::caFree: m_host->Release(); break;
    default: m_host->Hide(); break;
  }
}

// ---- grid ----

void TDEng::HookPaintGrid(TCanvas& canvas, const QRect& clip) {
  if (!m_designer.Grid().Visible()) return;
  const QPoint scroll(m_host->HorzScrollBarObject()->Position(), m_host->VertScrollBarObject()->Position());
  const qreal ratio = TPaintScale::Current();
  // The tile is rebuilt when missing or when the host colour, the scroll position or the paint
  // scale has changed since it was made.
  if (m_gridTile.isNull() || m_gridTileColor != m_host->Color() || m_gridTileScroll != scroll ||
      m_gridTile.devicePixelRatio() != ratio)
    RebuildGridPattern(ratio);
  canvas.Brush().SetPattern(m_gridTile);
  canvas.FillRect(clip);
}

namespace {

// The number of grid cells whose length is a whole number of device pixels
// at `ratio` (1 at whole ratios, 2 at 1.5, 4 at 1.25), so that a tile of them
// repeats without drifting off the grid.
int CellsPerTile(int step, qreal ratio) {
  // Example: step 5 at 1.5 gives 7.5 for one cell and 15 for two, so 2; lengths within 1e-6 of a
  // whole number count as whole, and the search stops at 64.
  for (int cells = 1; cells < 64; ++cells) {
    const double length = cells * step * ratio;
    if (std::abs(length - std::round(length)) < 1e-6) return cells;
  }
  return 64;
}

}  // namespace

void TDEng::RebuildGridPattern(qreal ratio) {
  const TELDesignerGrid& grid = m_designer.Grid();
  const int xStep = grid.XStep();
  const int yStep = grid.YStep();
  // Colour and scroll are stored so HookPaintGrid can tell when the tile is out of date.
  m_gridTileColor = m_host->Color();
  m_gridTileScroll = QPoint(m_host->HorzScrollBarObject()->Position(), m_host->VertScrollBarObject()->Position());
  // Whole cells each way, in device pixels: a dot of one device pixel on
  // every grid point of the scrolled content, as fine at any scale as at 1x.
  const int xCells = std::max(2, CellsPerTile(xStep, ratio));
  const int yCells = std::max(2, CellsPerTile(yStep, ratio));
  const auto device = [ratio](int logical) { return static_cast<int>(std::lround(logical * ratio)); };
  m_gridTile = QImage(device(xCells * xStep), device(yCells * yStep), QImage::Format_RGB32);
  m_gridTile.fill(ColorToQColor(m_gridTileColor));
  const QRgb dot = ColorToQColor(grid.Color()).rgb();
  // The first dot lies one scroll remainder before the tile's edge: scroll 13 with step 8 gives
  // -5, so the first dot drawn is at 3; dots at negative positions are skipped.
  const int xFirst = -(m_gridTileScroll.x() % xStep);
  const int yFirst = -(m_gridTileScroll.y() % yStep);
  for (int x = xFirst; x < xCells * xStep; x += xStep)
    for (int y = yFirst; y < yCells * yStep; y += yStep)
      if (x >= 0 && y >= 0) m_gridTile.setPixel(device(x), device(y), dot);
  m_gridTile.setDevicePixelRatio(ratio);
}

void TDEng::GridChanged() {
  // Keeps the current scale, or 1 before any tile exists, and repaints the host with the new grid.
  RebuildGridPattern(m_gridTile.isNull() ? 1 : m_gridTile.devicePixelRatio());
  m_host->Invalidate();
}
