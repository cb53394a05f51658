/*
 * Turns mouse messages into the hot, pressed and click states of a button that has no window, and
 * keeps a link to the control that takes the focus on a press. WndProc changes the states: enter
 * and leave set hot, a left press starts tracking, a move while tracking makes pressed follow
 * whether the pointer is inside, and a left release ends tracking and clicks only while still
 * pressed. The link is registered for free notification, so Notification can clear it when that
 * control goes away.
 */
#include "controls/SpeedButton.h"

void FocusOnPress(TWinControl* control) {
  if (control && control->TabStop() && control->CanFocus() && !control->Focused()) control->SetFocus();
}

const TClassInfo& TOrqJvSpeedButton::StaticClass() {
  static const TClassInfo info("TOrqJvSpeedButton", &TGraphicControl::StaticClass());
  return info;
}

TOrqJvSpeedButton::TOrqJvSpeedButton(TComponent* owner) : TGraphicControl(owner) {
  SetClickEvents(false);
  SetColor(clBtnFace);
}

TOrqJvSpeedButton::~TOrqJvSpeedButton() {
  // Unregisters so that the focus control never notifies a button that is gone.
  if (m_focusControl) m_focusControl->RemoveFreeNotification(this);
}

void TOrqJvSpeedButton::SetFocusControl(TWinControl* control) {
  if (control == m_focusControl) return;
  // The old control is unregistered before the new one is stored; with the early return above,
  // each control is registered at most once.
  if (m_focusControl) m_focusControl->RemoveFreeNotification(this);
  m_focusControl = control;
  if (control) control->FreeNotification(this);
}

void TOrqJvSpeedButton::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  // Drops the link while its control is being removed, so FocusOnPress is never handed a freed
  // control.
  if (operation == TOperation::opRemove && component == m_focusControl) m_focusControl = nullptr;
}

bool TOrqJvSpeedButton::WndProc(TMessage& message) {
  const bool left = message.Button == TMouseButton::mbLeft;
  switch (message.Kind) {
    case TMessageKind::MouseEnter:
    case TMessageKind::MouseLeave:
      m_hot = message.Kind == TMessageKind::MouseEnter;
      Invalidate();
      break;
    case TMessageKind::MouseDown:
    case TMessageKind::MouseDblClick:
      // A double click starts a press just as a press does; a disabled button ignores both.
      if (left && Widget()->isEnabled()) {
        FocusOnPress(m_focusControl);
        m_tracking = true;
        m_pressed = true;
        Invalidate();
      }
      break;
    case TMessageKind::MouseMove:
      if (m_tracking) {
        // The rectangle is the client area, so a press dragged off the button looks released and
        // looks pressed again when it comes back.
        const bool inside = QRect(0, 0, Width(), Height()).contains(message.Pos);
        if (inside != m_pressed) {
          m_pressed = inside;
          Invalidate();
        }
      }
      break;
    case TMessageKind::MouseUp: {
      // Taken before the reset below, which clears m_pressed.
      const bool click = left && m_tracking && m_pressed;
      if (left && m_tracking) {
        m_tracking = false;
        m_pressed = false;
        Invalidate();
      }
      // MouseUp handlers run before the click, and this case returns without reaching the base
      // WndProc, so nothing of the button is used after Click.
      MouseUp(message.Button, message.Shift, message.Pos.x(), message.Pos.y());
      if (click) Click();
      return false;
    }
    default:
      break;
  }
  return TGraphicControl::WndProc(message);
}
