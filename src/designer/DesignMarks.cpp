/*
 * Keeps a list of controls to outline, each paired with a watch that reports when the control is
 * freed and with an outline window that is created when first needed. SetControls rebuilds that
 * list, reusing the entries of controls it already holds and deleting the windows of those it
 * drops, then calls Place for every entry. Place puts the window in the client widget of the
 * control's parent, sizes it to the ring from OutlineRegion and masks it to that ring. Controls
 * and Outline skip entries whose control is already gone.
 */
#include "designer/DesignMarks.h"

#include "designer/DesignGeometry.h"
#include "toolkit/ControlAdapter.h"
#include "toolkit/FreeWatch.h"
#include "toolkit/WinControl.h"

#include <QPainter>

#include <algorithm>

namespace {

// Clear pixels between the control and the ring.
constexpr int kGap = 1;
// Width of the ring in pixels.
constexpr int kThickness = 2;

}  // namespace

// ---- TDesignOutline ----

TDesignOutline::TDesignOutline() {
  // It sits in the control's parent but is none of its controls, and presses
  // on it reach the surface beneath as if it were not there.
  TControlAdapter::MarkForeign(this);
  // Clicks go through to whatever lies beneath, so the outline never takes a press meant for the
  // designer.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  // Stays hidden until Place sets its visibility from the control.
  hide();
}

void TDesignOutline::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The whole window is filled, and the mask set in Place cuts it down to the ring.
  painter.fillRect(rect(), TDesignMarks::OutlineColor());
}

// ---- TDesignMarks ----

TDesignMarks::TDesignMarks() = default;

// Passing an empty list deletes every outline window before the entries and their watches are
// destroyed.
TDesignMarks::~TDesignMarks() { SetControls({}); }

QRegion TDesignMarks::OutlineRegion(const QRect& bounds) {
  // In 64 bits, limited to 32: a control at the end of the range still
  // gets a ring.
  const TDesignRect r = TDesignRect::FromQRect(bounds);
  const auto grown = [&r](int64_t by) { return TDesignRect{r.Left - by, r.Top - by, r.Right + by, r.Bottom + by}.ToBounds(); };
  // The outer rectangle has each edge moved out by 3 and the hole has each edge moved out by 1, so
  // the one-pixel gap stays uncovered.
  return QRegion(grown(kGap + kThickness)) - QRegion(grown(kGap));
}

void TDesignMarks::SetControls(const std::vector<TControl*>& controls) {
  std::vector<TEntry> kept;
  for (TControl* control : controls) {
    // A freed control whose address is later reused does not match its old entry and gets a fresh
    // one.
    const auto known = [control](const TEntry& e) { return e.control == control && !e.watch->Gone(); };
    // A control listed twice is kept only once, at its first position.
    if (std::any_of(kept.begin(), kept.end(), known)) continue;
    const auto old = std::find_if(m_entries.begin(), m_entries.end(), known);
    if (old != m_entries.end()) {
      // The old watch and window move into the new list; erasing the old entry keeps the loop
      // below from deleting that window.
      kept.push_back(std::move(*old));
      m_entries.erase(old);
    } else {
      kept.push_back(TEntry{control, std::make_unique<TFreeWatch>(control), nullptr});
    }
  }
  // Entries still here are for controls no longer listed, so their windows are deleted; a window
  // that has already gone leaves a null QPointer, and deleting null does nothing.
  for (TEntry& gone : m_entries) delete gone.outline.data();
  m_entries = std::move(kept);
  for (TEntry& entry : m_entries) Place(entry);
}

std::vector<TControl*> TDesignMarks::Controls() const {
  std::vector<TControl*> controls;
  for (const TEntry& entry : m_entries)
    if (!entry.watch->Gone()) controls.push_back(entry.control);
  return controls;
}

QWidget* TDesignMarks::Outline(const TControl* control) const {
  for (const TEntry& entry : m_entries)
    if (entry.control == control && !entry.watch->Gone()) return entry.outline.data();
  return nullptr;
}

void TDesignMarks::Place(TEntry& entry) {
  // The watch is checked before the control is dereferenced.
  const TWinControl* parent = entry.watch->Gone() ? nullptr : entry.control->Parent();
  QWidget* window = parent ? parent->ClientWidget() : nullptr;
  if (!window) {
    // The QPointer becomes null, so a later Place builds a new window once there is a parent
    // again.
    delete entry.outline.data();
    return;
  }
  if (!entry.outline) entry.outline = new TDesignOutline;
  TDesignOutline& outline = *entry.outline;
  // Reparents only when the control has moved to another container.
  if (outline.parentWidget() != window) outline.setParent(window);
  const QRegion ring = OutlineRegion(entry.control->BoundsRect());
  const QRect box = ring.boundingRect();
  outline.setGeometry(box);
  // The mask is in the window's own coordinates, so the ring is shifted by the box's top-left
  // corner.
  outline.setMask(ring.translated(-box.topLeft()));
  outline.setVisible(entry.control->Visible());
  // Keeps the ring above its siblings, the control included.
  outline.raise();
}
