/*
 * Holds the designer component, its grid settings and the type descriptions of their published
 * properties. Locks are stored in the low 16 bits of a component's design-information word.
 * Activate checks the design control and the panel, creates the engine and roots the selection,
 * then marks the designer active and selects the design control; Deactivate undoes these steps,
 * keeps the first failure and rethrows it at the end. Watch and Unwatch count references to each
 * component behind its free notification, and Notification clears references and deactivates when
 * the design control or the panel goes. Each Do method hands its arguments to the event of the
 * same name.
 */
#include "designer/Designer.h"

#include "designer/DesignEngine.h"
#include "designer/DesignHistory.h"
#include "designer/DesignPanel.h"
#include "designer/Selection.h"
#include "toolkit/Application.h"
#include "toolkit/PopupMenu.h"

#include <algorithm>
#include <exception>

// ---- locks, types ----

TELDesignerLocks ControlLocks(const TComponent& component) {
  // Only the low 16 bits are read; the upper bits of the word are ignored.
  return TELDesignerLocks::FromMask(static_cast<uint32_t>(component.DesignInfo()) & 0xFFFFu);
}

void SetControlLocks(TComponent& component, TELDesignerLocks locks) {
  // The whole word is replaced, so its upper 16 bits become zero.
  component.SetDesignInfo(static_cast<int32_t>(locks.Mask() & 0xFFFFu));
}

const TTypeInfo& DesignerHintTypesType() {
  // The names follow the order of TELDesignerHintType.
  static const TTypeInfo element =
      TTypeInfo::Enumeration("TELDesignerHintType", {"htControl", "htSize", "htMove", "htInsert"});
  static const TTypeInfo info = TTypeInfo::Set("TELDesignerHintTypes", element);
  return info;
}

const TTypeInfo& DesignerGridSizeType() {
  static const TTypeInfo info =
      TTypeInfo::Ordinal(TTypeKind::tkInteger, "TELDesignerGridSize", TOrdType::otUByte, kMinGridStep, kMaxGridStep);
  return info;
}

// ---- TELDesignerGrid ----

namespace {

TELDesignerGridSize ClampStep(int step) {
  // Clamping happens before the narrowing cast, so 300 gives 32 and 0 gives 2.
  return static_cast<TELDesignerGridSize>(std::clamp(step, kMinGridStep, kMaxGridStep));
}

// Sets a flag for the life of the object, also when the work inside fails.
class TFlagScope {
 public:
  // The scope cannot be nested: the destructor sets the flag to false, not back to its earlier
  // value.
  explicit TFlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
  ~TFlagScope() { m_flag = false; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& m_flag;
};

}  // namespace

const TClassInfo& TELDesignerGrid::StaticClass() {
  static const TClassInfo info("TELDesignerGrid", &TPersistent::StaticClass(), [](TClassInfo& c) {
    Publisher<TELDesignerGrid>(c)
        .Prop("XStep", DesignerGridSizeType(), &TELDesignerGrid::XStep, &TELDesignerGrid::SetXStep)
        .Prop("YStep", DesignerGridSizeType(), &TELDesignerGrid::YStep, &TELDesignerGrid::SetYStep)
        .Prop("Visible", Types::Boolean(), &TELDesignerGrid::Visible, &TELDesignerGrid::SetVisible)
        .Prop("Color", Types::TColor(), &TELDesignerGrid::Color, &TELDesignerGrid::SetColor);
  });
  return info;
}

void TELDesignerGrid::SetXStep(int value) {
  const TELDesignerGridSize step = ClampStep(value);
  // The designer is notified only on a real change.
  if (step == m_xStep) return;
  m_xStep = step;
  Changed();
}

void TELDesignerGrid::SetYStep(int value) {
  const TELDesignerGridSize step = ClampStep(value);
  if (step == m_yStep) return;
  m_yStep = step;
  Changed();
}

void TELDesignerGrid::SetVisible(bool value) {
  if (value == m_visible) return;
  m_visible = value;
  Changed();
}

void TELDesignerGrid::SetColor(TColor value) {
  if (value == m_color) return;
  m_color = value;
  Changed();
}

void TELDesignerGrid::Assign(const TPersistent* source) {
  const auto* grid = dynamic_cast<const TELDesignerGrid*>(source);
  if (!grid) {
    TPersistent::Assign(source);
    return;
  }
  // A source grid's steps are clamped again before they are copied.
  const TELDesignerGridSize x = ClampStep(grid->m_xStep);
  const TELDesignerGridSize y = ClampStep(grid->m_yStep);
  // When all four values already match, nothing changes and no notification is sent.
  if (x == m_xStep && y == m_yStep && grid->m_visible == m_visible && grid->m_color == m_color) return;
  m_xStep = x;
  m_yStep = y;
  m_visible = grid->m_visible;
  m_color = grid->m_color;
  Changed();
}

void TELDesignerGrid::Changed() {
  // A grid without a designer only stores its values.
  if (m_designer) m_designer->GridChanged();
}

// ---- TELCustomDesigner ----

const TClassInfo& TELCustomDesigner::StaticClass() {
  static const TClassInfo info("TELCustomDesigner", &TComponent::StaticClass());
  return info;
}

const TClassInfo& TELDesigner::StaticClass() {
  static const TClassInfo info("TELDesigner", &TELCustomDesigner::StaticClass(), [](TClassInfo& c) {
    using D = TELCustomDesigner;
    Publisher<TELDesigner>(c)
        .Prop("DesignPanel", TELCustomDesignPanel::StaticClass().TypeInfo(), &D::DesignPanel, &D::SetDesignPanel)
        .Prop("Grid", TELDesignerGrid::StaticClass().TypeInfo(), &D::GridObject, &D::SetGrid)
        .Prop("SnapToGrid", Types::Boolean(), &D::SnapToGrid, &D::SetSnapToGrid)
        .Prop("ShowingHints", DesignerHintTypesType(), &D::ShowingHints, &D::SetShowingHints)
        .Prop("PopupMenu", TPopupMenu::StaticClass().TypeInfo(), &D::PopupMenu, &D::SetPopupMenu)
        .Prop("HandleClr", Types::TColor(), &D::HandleClr, &D::SetHandleClr)
        .Prop("HandleBorderClr", Types::TColor(), &D::HandleBorderClr, &D::SetHandleBorderClr)
        .Prop("MultySelectHandleClr", Types::TColor(), &D::MultySelectHandleClr, &D::SetMultySelectHandleClr)
        .Prop("MultySelectHandleBorderClr", Types::TColor(), &D::MultySelectHandleBorderClr,
              &D::SetMultySelectHandleBorderClr)
        .Prop("InactiveHandleClr", Types::TColor(), &D::InactiveHandleClr, &D::SetInactiveHandleClr)
        .Prop("InactiveHandleBorderClr", Types::TColor(), &D::InactiveHandleBorderClr, &D::SetInactiveHandleBorderClr)
        .Prop("LockedHandleClr", Types::TColor(), &D::LockedHandleClr, &D::SetLockedHandleClr)
        .Prop("ClipboardFormat", Types::String(), &D::ClipboardFormat, &D::SetClipboardFormat);
  });
  return info;
}

TELCustomDesigner::TELCustomDesigner(TComponent* owner)
    : TComponent(owner),
      m_grid(std::make_unique<TELDesignerGrid>(this)),
      m_selection(std::make_unique<TELDesignerSelectedControls>(*this)),
      m_history(std::make_unique<TDesignHistory>(*this)) {}

TELCustomDesigner::~TELCustomDesigner() {
  // Freed directly, without BeforeDestruction: the design control goes back all the same.
  BeforeDestruction();
}

void TELCustomDesigner::BeforeDestruction() {
  TComponent::BeforeDestruction();
  // Deactivation failures during destruction are reported through the application, not thrown.
  if (!m_active) return;
  try {
    SetActive(false);
  } catch (const std::exception& e) {
    Application().HandleException(e);
  }
}

void TELCustomDesigner::CheckActive(bool expected) const {
  if (expected && !m_active) throw EELDesigner(QStringLiteral("Designer mast be active"));
  if (!expected && m_active) throw EELDesigner(QStringLiteral("Designer mast be inactive"));
}

void TELCustomDesigner::SetActive(bool value) {
  // The flag blocks re-entry from handlers or notifications that fire while activation is
  // changing.
  if (value == m_active || m_changingActive) return;
  if (value)
    Activate();
  else
    Deactivate();
}

void TELCustomDesigner::Activate() {
  {
    // The flag clears when this block ends, before m_active is set, so a failed check leaves the
    // designer inactive.
    TFlagScope changing(m_changingActive);
    if (!m_designControl) throw EELDesigner(QStringLiteral("Design control not specified"));
    // A form as the design control needs no panel; any other control needs a panel that is free.
    if (!dynamic_cast<TCustomForm*>(m_designControl)) {
      if (!m_designPanel) throw EELDesigner(QStringLiteral("No design panel specified"));
      // A panel serves one designer at a time; its attached engine marks it as taken.
      if (m_designPanel->HasEngine())
        throw EELDesigner(Format("Design panel '%S' is used by another designer", {m_designPanel->Name()}));
    }
    m_engine = std::make_unique<TDEng>(*this);
    m_selection->SetRootControl(m_designControl);
  }
  m_active = true;
  // Handles are shown and the design control is selected only once the designer counts as active.
  m_selection->SetHandlesVisible(true);
  m_selection->Add(m_designControl);
}

void TELCustomDesigner::Deactivate() {
  // Holds the first exception; later ones are dropped so the remaining steps still run.
  std::exception_ptr failure;
  {
    TFlagScope changing(m_changingActive);
    // The engine and the design control are put back whatever the handlers do.
    auto keep = [&failure](auto&& step) {
      try {
        step();
      } catch (...) {
        if (!failure) failure = std::current_exception();
      }
    };
    // Steps that can run handlers go through keep; the others run directly.
    keep([this] { m_engine->CancelDrag(); });
    m_selection->SetHandlesVisible(false);
    keep([this] { m_selection->Clear(); });
    m_selection->SetRootControl(nullptr);
    m_engine.reset();
  }
  m_active = false;
  // Undo steps never reach across sessions.
  m_history->Clear();
  // Rethrown only after the designer is fully inactive.
  if (failure) std::rethrow_exception(failure);
}

void TELCustomDesigner::SetDesignControl(TWinControl* control) {
  // Throws while active, so the design control and the panel stay fixed during a session.
  CheckActive(false);
  if (control == m_designControl) return;
  // The old control is unwatched before the new one is watched, so the counts stay balanced.
  if (m_designControl) Unwatch(m_designControl);
  m_designControl = control;
  if (control) Watch(control);
}

void TELCustomDesigner::SetDesignPanel(TELCustomDesignPanel* panel) {
  CheckActive(false);
  if (panel == m_designPanel) return;
  if (m_designPanel) Unwatch(m_designPanel);
  m_designPanel = panel;
  if (panel) Watch(panel);
}

void TELCustomDesigner::SetPopupMenu(TPopupMenu* menu) {
  if (menu == m_popupMenu) return;
  if (m_popupMenu) Unwatch(m_popupMenu);
  m_popupMenu = menu;
  if (menu) Watch(menu);
}

void TELCustomDesigner::SetHandleColor(TColor& field, TColor value) {
  if (field == value) return;
  field = value;
  // Handles are redrawn only while active; otherwise the value is just stored.
  if (m_active) m_selection->UpdateHandles();
}

void TELCustomDesigner::SetHandleClr(TColor value) { SetHandleColor(m_handleClr, value); }
void TELCustomDesigner::SetHandleBorderClr(TColor value) { SetHandleColor(m_handleBorderClr, value); }
void TELCustomDesigner::SetMultySelectHandleClr(TColor value) { SetHandleColor(m_multySelectHandleClr, value); }
void TELCustomDesigner::SetMultySelectHandleBorderClr(TColor value) {
  SetHandleColor(m_multySelectHandleBorderClr, value);
}
void TELCustomDesigner::SetInactiveHandleClr(TColor value) { SetHandleColor(m_inactiveHandleClr, value); }
void TELCustomDesigner::SetInactiveHandleBorderClr(TColor value) { SetHandleColor(m_inactiveHandleBorderClr, value); }
void TELCustomDesigner::SetLockedHandleClr(TColor value) { SetHandleColor(m_lockedHandleClr, value); }

void TELCustomDesigner::LockControl(TControl* control, TELDesignerLocks locks) {
  CheckActive(true);
  m_engine->SetLocks(control, locks);
}

void TELCustomDesigner::LockAll(TELDesignerLocks locks) {
  CheckActive(true);
  // Walks the components owned by the design control, not its child controls; components that are
  // not controls are skipped.
  for (int i = 0; i < m_designControl->ComponentCount(); ++i)
    if (auto* control = dynamic_cast<TControl*>(m_designControl->Components(i))) m_engine->SetLocks(control, locks);
}

// False while inactive, because there is no engine.
bool TELCustomDesigner::CanArrange(TArrangeKind kind) const { return m_engine && m_engine->CanArrange(kind); }

void TELCustomDesigner::Arrange(TArrangeKind kind) {
  if (m_engine) m_engine->Arrange(kind);
}

void TELCustomDesigner::GridChanged() {
  if (m_engine) m_engine->GridChanged();
}

void TELCustomDesigner::Watch(TComponent* component) {
  // Only the first Watch registers the free notification. For example, after two Watch calls and
  // one Unwatch, the notification is still registered.
  if (m_watched[component]++ == 0) component->FreeNotification(this);
}

void TELCustomDesigner::Unwatch(TComponent* component) {
  const auto it = m_watched.find(component);
  // Unwatch on a component that is not watched is ignored.
  if (it == m_watched.end()) return;
  if (--it.value() > 0) return;
  m_watched.erase(it);
  component->RemoveFreeNotification(this);
}

void TELCustomDesigner::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  // The link is gone with the component: nothing holds it any more.
  m_watched.remove(component);
  if (m_engine) m_engine->ControlGone(component);
  if (component == m_popupMenu) m_popupMenu = nullptr;
  // Both are worked out before handlers run, since the handlers could change the fields.
  const bool panelGoes = component == m_designPanel;
  const bool controlGoes = component == m_designControl;
  // The component is being destroyed: a failing event handler is reported,
  // never thrown through the destruction, and the references go regardless.
  std::exception_ptr failure;
  try {
    m_selection->ControlGone(component);
  } catch (...) {
    failure = std::current_exception();
  }
  // Deactivates when the design control goes, or when the panel goes while it holds this
  // designer's engine. Nothing happens while an activation change is already under way.
  if ((panelGoes || controlGoes) && !m_changingActive && m_engine &&
      (controlGoes || m_designPanel->Engine() == m_engine.get())) {
    try {
      SetActive(false);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  // The references are cleared only after deactivation, so it runs with them still in place.
  if (panelGoes) m_designPanel = nullptr;
  if (controlGoes) m_designControl = nullptr;
  if (!failure) return;
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    Application().HandleException(e);
  }
}

// ---- events ----

void TELCustomDesigner::DoModified() {
  if (OnModified) OnModified(this);
}

void TELCustomDesigner::DoValidateName(const QString& name, bool& isValid) {
  if (OnValidateName) OnValidateName(this, name, isValid);
}

void TELCustomDesigner::DoGetUniqueName(const QString& baseName, QString& uniqueName) {
  if (OnGetUniqueName) OnGetUniqueName(this, baseName, uniqueName);
}

void TELCustomDesigner::DoChangeSelection() {
  // Breaks merging first, so the next change becomes its own undo step and is not joined to the
  // one before the selection changed.
  m_history->BreakMerge();
  if (OnChangeSelection) OnChangeSelection(this);
}

void TELCustomDesigner::DoControlInserting(const TClassInfo*& controlClass) {
  if (OnControlInserting) OnControlInserting(this, controlClass);
}

void TELCustomDesigner::DoControlInserted() {
  if (OnControlInserted) OnControlInserted(this);
}

void TELCustomDesigner::DoNotification(TPersistent* object, TOperation operation) {
  if (OnNotification) OnNotification(this, object, operation);
}

void TELCustomDesigner::DoControlHint(TControl* control, QString& hint) {
  if (OnControlHint) OnControlHint(this, control, hint);
}

void TELCustomDesigner::DoContextPopup(const QPoint& screenPos) {
  bool handled = false;
  if (OnContextPopup) OnContextPopup(this, screenPos, handled);
  if (handled) return;
  TPopupMenu* menu = GetPopupMenu();
  // Nothing is shown when there is no menu or its automatic popup is off.
  if (!menu || !menu->AutoPopup()) return;
  menu->SetPopupComponent(this);
  menu->Popup(screenPos.x(), screenPos.y());
}

void TELCustomDesigner::DoDesignFormClose(TCloseAction& action) {
  if (OnDesignFormClose) OnDesignFormClose(this, action);
}

void TELCustomDesigner::DoKeyDown(uint16_t& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TELCustomDesigner::DoKeyPress(QChar& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TELCustomDesigner::DoKeyUp(uint16_t& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TELCustomDesigner::DoDblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TELCustomDesigner::DoDragOver(const QMimeData* source, TControl* target, int x, int y, TDragState state,
                                   bool& accept) {
  // With no handler the drop is refused; with a handler it starts accepted, and the handler may
  // refuse it.
  accept = false;
  if (!OnDragOver) return;
  accept = true;
  OnDragOver(this, source, target, x, y, state, accept);
}

void TELCustomDesigner::DoDragDrop(const QMimeData* source, TControl* target, int x, int y) {
  if (OnDragDrop) OnDragDrop(this, source, target, x, y);
}
