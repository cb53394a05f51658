/*
 * Draws and erases drag feedback over a design surface and runs the drags that move, resize,
 * rubber-band select or insert controls. TDEngDrag prepares a drag: it hides the hint and the
 * selection handles, opens an overlay canvas, captures the mouse, clips the cursor and watches for
 * deactivation; Release undoes all of this. A handler is driven through Start, then Move and Snap,
 * then Finish or Cancel. Every frame and line is drawn with exclusive-or, so drawing the same
 * shape a second time erases it; each handler must pair its draws exactly, or marks stay behind on
 * the surface.
 */
#include "designer/DesignDrag.h"

#include "designer/DesignEngine.h"
#include "designer/Selection.h"
#include "toolkit/Application.h"
#include "toolkit/OverlayCanvas.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>

// The left and top are moved in by one pixel, and the 2-pixel exclusive-or pen means a second call
// with the same rectangle restores the pixels.
void DrawDragFrame(TCanvas& canvas, const TDesignRect& r) {
  canvas.Pen().SetMode(TPenMode::pmXor);
  canvas.Pen().SetStyle(TPenStyle::psSolid);
  canvas.Pen().SetWidth(2);
  canvas.Pen().SetColor(clGray);
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  canvas.Rectangle(ClampToInt(r.Left + 1), ClampToInt(r.Top + 1), ClampToInt(r.Right), ClampToInt(r.Bottom));
}

// A dotted 1-pixel exclusive-or rectangle; calling it again with the same band erases it.
void DrawBandFrame(TCanvas& canvas, const TDesignRect& r) {
  canvas.Pen().SetMode(TPenMode::pmXor);
  canvas.Pen().SetStyle(TPenStyle::psDot);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(clWhite);
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  canvas.Rectangle(ClampToInt(r.Left), ClampToInt(r.Top), ClampToInt(r.Right), ClampToInt(r.Bottom));
}

// At is the fixed coordinate: x for a vertical line and y for a horizontal one, and the line runs
// from From to To along the other axis.
void DrawSnapLine(TCanvas& canvas, const TSnapLine& line) {
  canvas.Pen().SetMode(TPenMode::pmXor);
  canvas.Pen().SetStyle(TPenStyle::psSolid);
  canvas.Pen().SetWidth(1);
  // Over the button face the exclusive-or of fuchsia shows green.
  canvas.Pen().SetColor(clFuchsia);
  const int at = ClampToInt(line.At);
  if (line.Vertical) {
    canvas.MoveTo(at, ClampToInt(line.From));
    canvas.LineTo(at, ClampToInt(line.To));
  } else {
    canvas.MoveTo(ClampToInt(line.From), at);
    canvas.LineTo(ClampToInt(line.To), at);
  }
}

// Erase first removes the lines drawn last time by drawing them again, then the pending lines are
// drawn and remembered, so the next Erase removes exactly these.
void TSnaplineFeedback::Draw(TCanvas& canvas) {
  Erase(canvas);
  for (const TSnapLine& line : m_pending) DrawSnapLine(canvas, line);
  m_drawn = m_pending;
}

// Clearing m_drawn makes a second Erase in a row draw nothing, so it cannot bring the lines back.
void TSnaplineFeedback::Erase(TCanvas& canvas) {
  for (const TSnapLine& line : m_drawn) DrawSnapLine(canvas, line);
  m_drawn.clear();
}

// Collects the visible children of the container that are not being dragged, as snap targets;
// hidden children are skipped.
std::vector<TDesignRect> SiblingRects(const TWinControl& container, const std::vector<TControl*>& moving) {
  std::vector<TDesignRect> rects;
  for (int i = 0; i < container.ControlCount(); ++i) {
    const TControl* child = container.Controls(i);
    if (!child->Visible() || std::find(moving.begin(), moving.end(), child) != moving.end()) continue;
    rects.push_back(TDesignRect::FromQRect(child->BoundsRect()));
  }
  return rects;
}

// ---- TDEngDrag ----

namespace {

// The application losing the active state ends a drag: its release would
// never come.
class TDeactivationWatch : public QObject {
 public:
  // The filter is installed application-wide for the watch's lifetime and removed again by the
  // destructor.
  TDeactivationWatch(TCustomForm& host, uint32_t serial) : m_host(host), m_serial(serial) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~TDeactivationWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
  // Returning false lets every event go on to its receiver. m_posted limits each watch to one
  // cancel request, even when deactivation comes several times.
  bool eventFilter(QObject*, QEvent* event) override {
    // Posted, so the drag does not end inside the filter that watches it.
    if (event->type() == QEvent::ApplicationDeactivate && !m_posted) {
      m_posted = true;
      // The drag's serial travels with the request, so the request can be matched to the drag it
      // was posted for.
      m_host.PostRequest(kCancelDragRequest, static_cast<intptr_t>(m_serial));
    }
    return false;
  }

 private:
  TCustomForm& m_host;
  uint32_t m_serial;
  bool m_posted = false;
};

// Raised by one for each TDEngDrag that is constructed, giving each drag its own serial.
uint32_t g_dragSerial = 0;

}  // namespace

TDEngDrag::TDEngDrag(TDEng& engine, TWinControl& container, bool snap, bool lockX, bool lockY, const QPoint& origin,
                     const QPoint& start)
    : m_engine(engine),
      m_serial(++g_dragSerial),
      m_container(container),
      m_snap(snap),
      m_lockX(lockX),
      m_lockY(lockY),
      m_origin(origin),
      m_start(start),
      m_last(start) {
  // Each step is undone by the destructor; a step that fails undoes the ones before.
  try {
    m_engine.HideHint();
    m_engine.Selection().SetHandlesVisible(false);
    m_canvas = std::make_unique<TOverlayCanvas>(container);
    m_engine.DesignControl()->SetMouseCapture(true);
    const TCustomForm& host = *m_engine.HostSurface();
    // ClientOrigin gives screen coordinates, so the cursor is held to where the container's and
    // the host's client areas overlap; when they do not overlap it stays unclipped.
    const QRect inContainer(container.ClientOrigin(), container.ClientRect().size());
    const QRect onHost(host.ClientOrigin(), host.ClientRect().size());
    const QRect clip = inContainer & onHost;
    if (!clip.isEmpty()) Application().ClipCursor(clip);
    m_deactivationWatch = std::make_unique<TDeactivationWatch>(*m_engine.HostSurface(), m_serial);
  } catch (...) {
    // Release copes with steps that were never reached: resetting an empty pointer does nothing,
    // and the capture is dropped only when the design control holds it.
    Release();
    throw;
  }
}

TDEngDrag::~TDEngDrag() { Release(); }

// The watch goes first, so no cancel request is posted while the drag tears down. An empty
// rectangle lifts the cursor clip, and the design control may already be gone, in which case
// capture is left alone.
void TDEngDrag::Release() {
  m_deactivationWatch.reset();
  Application().ClipCursor(QRect());
  TWinControl* root = m_engine.DesignControlIfAlive();
  if (root && TControl::CaptureControl() == root) root->SetMouseCapture(false);
  m_canvas.reset();
  m_engine.Selection().SetHandlesVisible(true);
}

TCanvas& TDEngDrag::Canvas() const { return m_canvas->Canvas(); }

// Measures the distance from the press as |dx| + |dy|. Once it reaches the start distance the drag
// stays under way. For example, origin (100,100) and point (103,102) give 5, which is below a
// start distance of 10. The arithmetic is done in 64 bits so that it cannot overflow.
bool TDEngDrag::UnderWay(const QPoint& screen) {
  if (!m_underWay) {
    // A hand's jitter while clicking stays within the distance.
    const int64_t travelled =
        std::abs(int64_t{screen.x()} - m_origin.x()) + std::abs(int64_t{screen.y()} - m_origin.y());
    m_underWay = travelled >= QGuiApplication::styleHints()->startDragDistance();
  }
  return m_underWay;
}

// True means the drag's own container is going and the drag cannot go on; for any other component
// the handler drops its references and false is returned.
bool TDEngDrag::ControlGone(const TComponent* component) {
  if (component == &m_container) return true;
  if (m_handler) m_handler->ControlGone(component);
  return false;
}

// ---- move ----

void TMoveDragHandler::Start(TCanvas& canvas, const QPoint& point) {
  // Starting at INT64_MAX lets the first control's bounds set the minimum; with an empty selection
  // both values stay there, and ShowHint then shows nothing.
  m_minLeft = INT64_MAX;
  m_minTop = INT64_MAX;
  for (TControl* control : m_engine.Selection().GetControls()) {
    const TDesignRect bounds = TDesignRect::FromQRect(control->BoundsRect());
    m_entries.push_back({control, bounds});
    m_minLeft = std::min(m_minLeft, bounds.Left);
    m_minTop = std::min(m_minTop, bounds.Top);
  }
  m_start = point;
  // A zero offset makes the first DrawFrames draw at the controls' present bounds.
  m_offset = QPoint();
  std::vector<TControl*> moving;
  for (const TEntry& entry : m_entries) moving.push_back(entry.control);
  m_siblings = SiblingRects(m_container, moving);
  DrawFrames(canvas);
  ShowHint();
}

void TMoveDragHandler::Move(TCanvas& canvas, const QPoint& point) {
  // The first call erases the frames at the old offset and the second draws them at the new one.
  DrawFrames(canvas);
  m_offset = point - m_start;
  DrawFrames(canvas);
  m_lines.Draw(canvas);
  ShowHint();
}

QPoint TMoveDragHandler::Snap(const QPoint& raw, const QPoint& grid, bool lockX, bool lockY, bool on) {
  // Builds the union of the bounds of the controls that may move; controls locked against moving
  // take no part in snapping.
  std::optional<TDesignRect> moving;
  for (const TEntry& entry : m_entries) {
    if (ControlLocks(*entry.control).Contains(TELDesignerLock::dlNoMove)) continue;
    const TDesignRect& r = entry.bounds;
    moving = moving ? TDesignRect{std::min(moving->Left, r.Left), std::min(moving->Top, r.Top),
                                  std::max(moving->Right, r.Right), std::max(moving->Bottom, r.Bottom)}
                    : r;
  }
  // With snapping off, or with nothing able to move, the grid point is used and any pending lines
  // are cleared.
  if (!on || !moving) {
    m_lines.SetPending({});
    return grid;
  }
  const int64_t dx = int64_t{raw.x()} - m_start.x();
  const int64_t dy = int64_t{raw.y()} - m_start.y();
  const TSnap snap = SnapToLines(moving->Translated(dx, dy), lockX ? 0 : spAll, lockY ? 0 : spAll, m_siblings,
                                 TDesignRect::FromQRect(m_container.ClientRect()));
  m_lines.SetPending(snap.Lines);
  // An axis that snapped takes the raw point plus its correction, for example x 200 with Dx -3
  // gives 197; an axis that did not snap keeps the grid point. A locked axis passes no parts, so
  // it never snaps.
  return QPoint(snap.Dx ? ClampToInt(raw.x() + *snap.Dx) : grid.x(), snap.Dy ? ClampToInt(raw.y() + *snap.Dy) : grid.y());
}

void TMoveDragHandler::Finish(TCanvas& canvas, const QPoint& point) {
  m_engine.HideHint();
  // The lines and frames are erased by drawing them again before the result is applied.
  m_lines.Erase(canvas);
  DrawFrames(canvas);
  m_offset = point - m_start;
  // A drag that ends where it began changes nothing.
  if (m_offset.isNull()) return;
  std::vector<TControl*> moved;
  for (const TEntry& entry : m_entries)
    if (!ControlLocks(*entry.control).Contains(TELDesignerLock::dlNoMove)) moved.push_back(entry.control);
  // Each control is shifted from its current bounds, not from the bounds saved at Start; controls
  // locked against moving stay where they are.
  m_engine.ChangeBoundsInOneStep(moved, QStringLiteral("Move"), [&] {
    for (TControl* control : moved)
      control->SetBoundsRect(
          TDesignRect::FromQRect(control->BoundsRect()).Translated(m_offset.x(), m_offset.y()).ToBounds());
  });
}

// Only erases the feedback; no bounds change.
void TMoveDragHandler::Cancel(TCanvas& canvas) {
  m_engine.HideHint();
  m_lines.Erase(canvas);
  DrawFrames(canvas);
}

void TMoveDragHandler::ControlGone(const TComponent* component) {
  // Drops the component's entries, so no frame is drawn for it and no move is applied to it.
  std::erase_if(m_entries, [component](const TEntry& entry) { return entry.control == component; });
}

void TMoveDragHandler::DrawFrames(TCanvas& canvas) const {
  for (const TEntry& entry : m_entries)
    if (!ControlLocks(*entry.control).Contains(TELDesignerLock::dlNoMove))
      DrawDragFrame(canvas, entry.bounds.Translated(m_offset.x(), m_offset.y()));
}

// Shows the top-left of all selected controls, locked ones included, plus the offset: a minimum of
// (10,20) with an offset of (5,-3) reads "15, 17".
void TMoveDragHandler::ShowHint() const {
  if (m_entries.empty()) return;
  m_engine.ShowDragHint(TELDesignerHintType::htMove,
                        QStringLiteral("%1, %2").arg(m_minLeft + m_offset.x()).arg(m_minTop + m_offset.y()));
}

// ---- resize ----

void TResizeDragHandler::Start(TCanvas& canvas, const QPoint& point) {
  TELDesignerSelectedControls& selection = m_engine.Selection();
  // Only the first selected control is resized. With an empty selection m_control stays null, and
  // every later call returns early.
  if (selection.Count() == 0) return;
  m_control = selection.Items(0);
  m_handle = selection.Item(m_control)->ActiveHandle();
  m_start = point;
  m_rect = RectAt(point);
  // Without a parent there are no siblings to snap to, and m_container keeps its previous value.
  if (const TWinControl* parent = m_control->Parent()) {
    m_siblings = SiblingRects(*parent, {m_control});
    m_container = TDesignRect::FromQRect(parent->ClientRect());
  }
  DrawDragFrame(canvas, m_rect);
  ShowHint();
}

void TResizeDragHandler::Move(TCanvas& canvas, const QPoint& point) {
  if (!m_control) return;
  // Erases the old rectangle, then draws the new one.
  DrawDragFrame(canvas, m_rect);
  m_rect = RectAt(point);
  DrawDragFrame(canvas, m_rect);
  m_lines.Draw(canvas);
  ShowHint();
}

QPoint TResizeDragHandler::Snap(const QPoint& raw, const QPoint& grid, bool lockX, bool lockY, bool on) {
  if (!on || !m_control) {
    m_lines.SetPending({});
    return grid;
  }
  // Only the edges the handle holds move, and only they snap.
  const THandleEdges edges = HandleEdges(m_handle);
  const TDesignRect moved = MovedEdges(TDesignRect::FromQRect(m_control->BoundsRect()), m_handle,
                                       int64_t{raw.x()} - m_start.x(), int64_t{raw.y()} - m_start.y());
  // A handle on the left edge gives only spLow on x, so only the left edge snaps; the right edge
  // stays where it is.
  const uint8_t xParts = lockX ? 0 : (edges.Left ? spLow : 0) | (edges.Right ? spHigh : 0);
  const uint8_t yParts = lockY ? 0 : (edges.Top ? spLow : 0) | (edges.Bottom ? spHigh : 0);
  const TSnap snap = SnapToLines(moved, xParts, yParts, m_siblings, m_container);
  m_lines.SetPending(snap.Lines);
  return QPoint(snap.Dx ? ClampToInt(raw.x() + *snap.Dx) : grid.x(), snap.Dy ? ClampToInt(raw.y() + *snap.Dy) : grid.y());
}

void TResizeDragHandler::Finish(TCanvas& canvas, const QPoint& point) {
  // The hint is hidden even when the control went away during the drag.
  m_engine.HideHint();
  if (!m_control) return;
  m_lines.Erase(canvas);
  DrawDragFrame(canvas, m_rect);
  const QRect after = RectAt(point).ToBounds();
  // Nothing is changed when the drag leaves the bounds as they were.
  if (after == m_control->BoundsRect()) return;
  m_engine.ChangeBoundsInOneStep({m_control}, QStringLiteral("Resize"), [&] {
    m_control->SetBoundsRect(after);
    m_control->Repaint();
  });
}

void TResizeDragHandler::Cancel(TCanvas& canvas) {
  m_engine.HideHint();
  m_lines.Erase(canvas);
  if (m_control) DrawDragFrame(canvas, m_rect);
}

// Clearing m_control makes every later call skip drawing and applying.
void TResizeDragHandler::ControlGone(const TComponent* component) {
  if (component == m_control) m_control = nullptr;
}

// The new rectangle is derived from the control's current bounds, the held handle and the distance
// from the press.
TDesignRect TResizeDragHandler::RectAt(const QPoint& point) const {
  return ResizedRect(TDesignRect::FromQRect(m_control->BoundsRect()), m_handle, int64_t{point.x()} - m_start.x(),
                     int64_t{point.y()} - m_start.y());
}

// Shows the size of the rectangle being drawn as "width x height".
void TResizeDragHandler::ShowHint() const {
  m_engine.ShowDragHint(TELDesignerHintType::htSize,
                        QStringLiteral("%1 x %2").arg(m_rect.Width()).arg(m_rect.Height()));
}

// ---- rubber band ----

TDesignRect TBandDragHandler::Band() const {
  // Normalizing lets the drag run from the anchor toward any corner.
  return TDesignRect{m_anchor.x(), m_anchor.y(), m_corner.x(), m_corner.y()}.Normalized();
}

void TBandDragHandler::Start(TCanvas& canvas, const QPoint& point) {
  // The point comes in screen coordinates; the band is kept in the container's client coordinates.
  m_anchor = m_corner = m_container.ScreenToClient(point);
  DrawBandFrame(canvas, Band());
}

void TBandDragHandler::Move(TCanvas& canvas, const QPoint& point) {
  DrawBandFrame(canvas, Band());
  m_corner = m_container.ScreenToClient(point);
  DrawBandFrame(canvas, Band());
}

void TBandDragHandler::Finish(TCanvas& canvas, const QPoint& point) {
  DrawBandFrame(canvas, Band());
  m_corner = m_container.ScreenToClient(point);
  const TDesignRect band = Band();
  TELDesignerSelectedControls& selection = m_engine.Selection();
  // Children whose bounds touch the band and that are designable are added to the selection as it
  // stands.
  TSelectionUpdate update(selection);
  for (int i = 0; i < m_container.ControlCount(); ++i) {
    TControl* child = m_container.Controls(i);
    if (TDesignRect::FromQRect(child->BoundsRect()).Touches(band) && m_engine.IsDesignable(child)) selection.Add(child);
  }
  // When anything else is selected, the design control is taken out, so the root is never selected
  // together with its children.
  if (selection.Count() > 1) selection.Remove(m_engine.DesignControl());
}

// Drawing the band again erases it.
void TBandDragHandler::Cancel(TCanvas& canvas) { DrawBandFrame(canvas, Band()); }

// ---- insert ----

TDesignRect TInsertDragHandler::RectTo(const QPoint& point) const {
  // The rectangle takes in both corner pixels, so start (10,10) and end (40,30) give Right 41 and
  // Bottom 31, and a click without movement still gives a 1-pixel rectangle.
  const QPoint to = m_container.ScreenToClient(point);
  TDesignRect r = TDesignRect{m_start.x(), m_start.y(), to.x(), to.y()}.Normalized();
  ++r.Right;
  ++r.Bottom;
  return r;
}

void TInsertDragHandler::Start(TCanvas&, const QPoint& point) {
  m_start = m_container.ScreenToClient(point);
  // Nothing is drawn yet, so the first Erase must skip.
  m_isDrawn = false;
}

void TInsertDragHandler::Move(TCanvas& canvas, const QPoint& point) {
  Erase(canvas);
  m_drawn = RectTo(point);
  DrawDragFrame(canvas, m_drawn);
  m_isDrawn = true;
  m_engine.ShowDragHint(TELDesignerHintType::htInsert,
                        QStringLiteral("%1 x %2").arg(m_drawn.Width()).arg(m_drawn.Height()));
}

void TInsertDragHandler::Finish(TCanvas& canvas, const QPoint& point) {
  const TDesignRect r = RectTo(point);
  m_engine.HideHint();
  Erase(canvas);
  TWinControl* root = m_engine.DesignControl();
  const auto& create = m_class.Creator();
  // The root design control becomes the owner; a missing creator, or a class that does not create
  // a control, frees what was made and raises EELDesigner.
  TComponent* created = create ? create(root) : nullptr;
  auto* control = dynamic_cast<TControl*>(created);
  if (!control) {
    TComponent::Free(created);
    throw EELDesigner(Format("A control of class %s can not be created", {m_class.Name()}));
  }
  try {
    control->SetDesigning(true);
    // A rectangle no larger than 1 pixel each way counts as a click: the control is placed at that
    // point with its own size. Otherwise it takes the drawn rectangle.
    if (r.Width() > 1 || r.Height() > 1)
      control->SetBoundsRect(r.ToBounds());
    else
      control->SetBounds(ClampToInt(r.Left), ClampToInt(r.Top), control->Width(), control->Height());
    control->SetName(m_engine.HookUniqueName(m_class.Name()));
    control->SetParent(&m_container);
  } catch (...) {
    // Any failure while setting the control up frees it before the exception goes on.
    TComponent::Free(control);
    throw;
  }
  // The new control becomes the only selected one before the designer is told of the insert.
  m_engine.Selection().SelectOnly(control);
  m_engine.Designer().DoControlInserted();
  m_engine.HookModified();
}

void TInsertDragHandler::Cancel(TCanvas& canvas) {
  m_engine.HideHint();
  Erase(canvas);
}

void TInsertDragHandler::Erase(TCanvas& canvas) {
  // Without this guard, erasing a frame that was never drawn would draw one instead.
  if (!m_isDrawn) return;
  DrawDragFrame(canvas, m_drawn);
  m_isDrawn = false;
}
