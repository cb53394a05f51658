/*
 * Shows a tree of items as a two-column grid, captions on the left and values on the right, with
 * one in-place edit field over the current row's value cell. Every change to an item or to a list
 * of items calls ItemsChanged, which flattens the expanded items into m_rows in display order,
 * keeps the current item (or its nearest shown ancestor) current and reloads the editor.
 * BeginUpdate and EndUpdate defer that rebuild: changes made while the count is above zero only
 * mark it pending, and the outermost EndUpdate runs it. Typed text is kept in m_editText together
 * with the item it belongs to, and is written to that item when the row is left, when the focus
 * leaves the page, or at once for auto-update items. Each cell is painted into a reused off-screen
 * picture at the device scale and then copied onto the canvas.
 */
#include "inspector/PropertyGrid.h"

#include "inspector/PropertyGridEditor.h"
#include "toolkit/Application.h"
#include "toolkit/PaintScale.h"
#include "toolkit/ScopedValue.h"
#include "toolkit/SysUtils.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// Width in pixels of the sunken edge drawn when m_borderSingle is set; the grid's origin is moved
// in by it on both axes.
constexpr int kBorder = 2;
// Smallest width of the caption column, and the width SetSplitter keeps free for the value column.
constexpr int kMinColumn = 40;
// Width of the expand/collapse glyph area, which starts at the item's indent; the caption text
// begins after it.
constexpr int kGlyphZone = 13;
// Pixels left of the column boundary in which a press starts a splitter drag and the cursor
// changes.
constexpr int kSplitterZone = 4;

}  // namespace

// Sets the pen colour before drawing, so each line of the border and of the cells can have its own
// colour.
void DrawLine(TCanvas& canvas, TColor color, int x1, int y1, int x2, int y2) {
  canvas.Pen().SetColor(color);
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

// ---- TELPropsPageItem ----

TELPropsPageItem::TELPropsPageItem(TELCustomPropsPage* page, TELPropsPageItem* parent)
    : m_parent(parent), m_owner(page) {}

// The children are cleared before the page forgets this item.
TELPropsPageItem::~TELPropsPageItem() {
  Clear();
  m_owner->ForgetItem(this);
}

// The entries are made by CreateItem, which returns TELPropsPageItem objects, so the cast holds.
TELPropsPageItem* TELPropsPageItem::Item(int index) const { return static_cast<TELPropsPageItem*>(Items(index)); }

// Children are made by the page's factory with this item as parent, so a page subclass decides the
// item type.
std::unique_ptr<TObject> TELPropsPageItem::CreateItem() { return m_owner->CreateItem(this); }

// A change in the children's list triggers the page's rebuild.
void TELPropsPageItem::Change() { m_owner->ItemsChanged(); }

// An item whose last child was removed stops counting as expanded when HasChildren no longer
// holds.
void TELPropsPageItem::AfterDelete() { m_expanded = m_expanded && HasChildren(); }

// exAlways shows the glyph even with no children; exAuto only while there is at least one child;
// any other setting never.
bool TELPropsPageItem::HasChildren() const {
  return m_expandable == TELPropsPageItemExpandable::exAlways ||
         (m_expandable == TELPropsPageItemExpandable::exAuto && Count() > 0);
}

// Counts ancestors: a top-level item is 0, its child 1, a grandchild 2.
int TELPropsPageItem::Level() const {
  int level = 0;
  for (const TELPropsPageItem* p = m_parent; p; p = p->m_parent) ++level;
  return level;
}

// A new setting may take away the glyph, so the expanded flag is dropped when HasChildren no
// longer holds.
void TELPropsPageItem::SetExpandable(TELPropsPageItemExpandable value) {
  if (value == m_expandable) return;
  m_expandable = value;
  m_expanded = m_expanded && HasChildren();
  Change();
}

// Setting an equal value returns without a rebuild; a new one is stored and triggers ItemsChanged.
// The setters below follow the same pattern.
void TELPropsPageItem::SetCaption(const QString& value) {
  if (value == m_caption) return;
  m_caption = value;
  Change();
}

void TELPropsPageItem::SetEditStyle(TELPropEditStyle value) {
  if (value == m_editStyle) return;
  m_editStyle = value;
  Change();
}

void TELPropsPageItem::SetReadOnly(bool value) {
  if (value == m_readOnly) return;
  m_readOnly = value;
  Change();
}

void TELPropsPageItem::SetAutoUpdate(bool value) {
  if (value == m_autoUpdate) return;
  m_autoUpdate = value;
  Change();
}

void TELPropsPageItem::SetOwnerDrawValues(bool value) {
  if (value == m_ownerDrawValues) return;
  m_ownerDrawValues = value;
  Change();
}

// The text of the value column; typed text reaches it through ApplyEditText and EditorTextChanged.
void TELPropsPageItem::SetDisplayValue(const QString& value) {
  if (value == m_value) return;
  m_value = value;
  Change();
}

// Does nothing when already expanded or when there is no glyph; the flag is set before DoExpand is
// called, and Change then rebuilds the rows so the children appear.
void TELPropsPageItem::Expand() {
  if (m_expanded || !HasChildren()) return;
  m_owner->Locked([this] {
    m_expanded = true;
    m_owner->DoExpand(this);
    Change();
  });
}

// Mirrors Expand: the flag is cleared before DoCollapse, then the rows are rebuilt without the
// children.
void TELPropsPageItem::Collapse() {
  if (!m_expanded) return;
  m_owner->Locked([this] {
    m_expanded = false;
    m_owner->DoCollapse(this);
    Change();
  });
}

// ---- TELPropsPageItems ----

TELPropsPageItem* TELPropsPageItems::Item(int index) const { return static_cast<TELPropsPageItem*>(Items(index)); }

// Top-level items are made with no parent.
std::unique_ptr<TObject> TELPropsPageItems::CreateItem() { return m_owner->CreateItem(nullptr); }

// A change to the top-level list also rebuilds the rows.
void TELPropsPageItems::Change() { m_owner->ItemsChanged(); }

// ---- TELCustomPropsPage ----

const TClassInfo& TELCustomPropsPage::StaticClass() {
  // The page's class description names TCustomControl as its base.
  static const TClassInfo info("TELCustomPropsPage", &TCustomControl::StaticClass());
  return info;
}

// The scroll bar stays hidden until the rows overflow; its valueChanged scrolls the grid only when
// the change did not come from UpdateScrollBar, which sets m_syncingScrollBar. Scroll bar and
// editor exist before SetColor, SetBounds and SetSplitter, whose change hooks use them once
// present. The default size is 188 by 193 with the splitter at 84.
TELCustomPropsPage::TELCustomPropsPage(TComponent* owner)
    : TCustomControl(owner), m_items(std::make_unique<TELPropsPageItems>(this)) {
  m_scrollBar = new QScrollBar(Qt::Vertical, Widget());
  m_scrollBar->setFocusPolicy(Qt::NoFocus);
  m_scrollBar->hide();
  QObject::connect(m_scrollBar, &QScrollBar::valueChanged, [this](int value) {
    if (!m_syncingScrollBar) Application().Guard([&] { Scroll(TELScrollCode::scTrack, value); });
  });
  m_editor = new TELPropsPageInplaceEdit(this);
  m_editor->SetParent(this);
  m_editor->Hide();
  SetColor(clBtnFace);
  UpdateRowHeight();
  SetBounds(0, 0, 188, 193);
  SetSplitter(84);
  ReloadEditor();
}

// With m_destroying set, the ItemsChanged calls made while the items are destroyed only mark a
// rebuild pending; the open drop-down is closed without applying its choice.
TELCustomPropsPage::~TELCustomPropsPage() {
  m_destroying = true;
  m_editor->CloseUp(false);
  m_items.reset();
}

// Nestable: each call needs one matching EndUpdate.
void TELCustomPropsPage::BeginUpdate() { ++m_updateCount; }

// Only the outermost EndUpdate rebuilds. The reset to zero keeps an unmatched call from leaving a
// negative count: from 0, the decrement gives -1, which is not above zero, so the count becomes 0
// and Unlocked runs.
void TELCustomPropsPage::EndUpdate() {
  if (--m_updateCount > 0) return;
  m_updateCount = 0;
  Unlocked();
}

void TELCustomPropsPage::EndUpdateAfterError() {
  // The first error is the one the user must see; a later one still shows.
  try {
    EndUpdate();
  } catch (const std::exception& e) {
    Application().HandleException(e);
  }
}

// Rebuilds only when a change arrived during the update.
void TELCustomPropsPage::Unlocked() {
  if (m_updatePending) ItemsChanged();
}

// Virtual, so a subclass can make its own item type for every item in the tree.
std::unique_ptr<TELPropsPageItem> TELCustomPropsPage::CreateItem(TELPropsPageItem* parent) {
  return std::make_unique<TELPropsPageItem>(this, parent);
}

// The default caption colour is the font's; a subclass can colour each item.
TColor TELCustomPropsPage::GetItemCaptionColor(TELPropsPageItem*) { return Font().Color(); }

// Null outside 0..RowCount()-1; a slot inside that range may also be null after ForgetItem.
TELPropsPageItem* TELCustomPropsPage::ItemAtRow(int row) const {
  if (row < 0 || row >= RowCount()) return nullptr;
  return m_rows[static_cast<size_t>(row)];
}

// The slot is cleared only when the item's recorded row still points at it, so m_rows keeps no
// pointer to a destroyed item; -1 marks the item as not shown.
void TELCustomPropsPage::ForgetItem(TELPropsPageItem* item) {
  if (item->m_row >= 0 && item->m_row < RowCount() && m_rows[static_cast<size_t>(item->m_row)] == item)
    m_rows[static_cast<size_t>(item->m_row)] = nullptr;
  item->m_row = -1;
  // Text typed for this item goes with it.
  if (m_editItem == item) m_editItem = nullptr;
}

// Depth-first preorder with an explicit stack; children are pushed in reverse so the first child
// is popped first. Example: A (expanded, with A1 and A2) and B give rows A, A1, A2, B. Every
// earlier row is reset to -1 first, so an item left out after a collapse reads as not shown.
void TELCustomPropsPage::RowsFromItems() {
  for (TELPropsPageItem* item : m_rows)
    if (item) item->m_row = -1;
  m_rows.clear();
  std::vector<TELPropsPageItem*> stack;
  for (int i = m_items->Count() - 1; i >= 0; --i) stack.push_back(m_items->Item(i));
  while (!stack.empty()) {
    TELPropsPageItem* item = stack.back();
    stack.pop_back();
    item->m_row = RowCount();
    m_rows.push_back(item);
    if (item->m_expanded)
      for (int i = item->Count() - 1; i >= 0; --i) stack.push_back(item->Item(i));
  }
}

// The current item is read before the rebuild. When neither it nor any ancestor is still shown,
// the old index is clamped, e.g. 5 rows with m_row 7 gives 4; with no rows it becomes -1. The view
// scrolls only when the current row's index changed.
void TELCustomPropsPage::ItemsChanged() {
  if (m_updateCount > 0 || m_destroying) {
    m_updatePending = true;
    return;
  }
  m_updatePending = false;
  TELPropsPageItem* remembered = ActiveItem();
  RowsFromItems();
  // The current item, or its nearest shown ancestor, stays current.
  int row = -1;
  for (TELPropsPageItem* item = remembered; item; item = item->m_parent) {
    if (item->m_row != -1) {
      row = item->m_row;
      break;
    }
  }
  if (row < 0 && RowCount() > 0) row = std::clamp(m_row, 0, RowCount() - 1);
  m_editor->CloseUp(false);
  const bool moved = row != m_row;
  m_row = row;
  UpdateScrollBar();
  ClampTopRow();
  if (moved) ScrollInView(m_row);
  PlaceEditor();
  ReloadEditor();
  Invalidate();
}

// m_loadingEditor makes EditorTextChanged ignore the echo of SetText, so loading never counts as
// typing or triggers an auto-update write. The editor text is bound to the current item, and a
// read-only item gets the page colour and the values colour.
void TELCustomPropsPage::ReloadEditor() {
  TELPropsPageItem* item = ActiveItem();
  const TScopedValue loading(m_loadingEditor, true);
  m_editText = item ? item->DisplayValue() : QString();
  m_editItem = item;
  if (m_editor->Text() != m_editText) {
    m_editor->SetText(m_editText);
    // The start of a value that is longer than the cell shows.
    m_editor->SetSel(0, 0);
  } else {
    // The value as loaded is where the field's own undo starts.
    m_editor->ForgetEdits();
  }
  const bool editable = CanEditModify();
  if (editable) m_editor->SetColors(clWindow, clWindowText);
  else m_editor->SetColors(Color(), m_valuesColor);
  m_editor->SetReadOnlyLook(!editable);
  m_editor->SetEditStyle(item ? item->EditStyle() : TELPropEditStyle::esSimple);
}

// Editing needs a current item that is not read-only.
bool TELCustomPropsPage::CanEditModify() const {
  const TELPropsPageItem* item = ActiveItem();
  return item && !item->ReadOnly();
}

// Writes only when the typed text belongs to the item now at that row; a forgotten item clears
// m_editItem and nothing is written. The editor is reloaded after success and after failure, so it
// always shows the item's value, and the error still propagates.
void TELCustomPropsPage::ApplyEditText(int row) {
  TELPropsPageItem* item = ItemAtRow(row);
  if (!item || item != m_editItem) return;
  Locked([&] {
    try {
      item->SetDisplayValue(m_editText);
    } catch (...) {
      ReloadEditor();
      throw;
    }
    ReloadEditor();
  });
}

// Records the text and the item it was typed for. An auto-update item is written at once; a
// failure reloads the editor and rethrows, while success leaves the field alone so the cursor and
// typed text stay.
void TELCustomPropsPage::EditorTextChanged(const QString& text) {
  if (m_loadingEditor) return;
  TELPropsPageItem* item = ActiveItem();
  m_editText = text;
  m_editItem = item;
  if (item && item->AutoUpdate()) {
    Locked([&] {
      try {
        item->SetDisplayValue(text);
      } catch (...) {
        ReloadEditor();
        throw;
      }
    });
  }
}

// Commits only when the focus moves to a widget outside the page; focus moving into the editor or
// to no widget leaves the text pending.
void TELCustomPropsPage::FocusLeft(QWidget* now) {
  // The window losing the activation keeps the focus where it is.
  if (!now || now == Widget() || Widget()->isAncestorOf(now)) return;
  m_editor->CloseUp(false);
  ApplyEditText(m_row);
}

// The target is clamped, e.g. with 10 rows, 12 becomes 9. The same row only scrolls into view.
// Otherwise the old row's text is committed first; if that throws, MoveRow is skipped and the row
// stays.
void TELCustomPropsPage::SetRow(int row) {
  if (RowCount() == 0) return;
  row = std::clamp(row, 0, RowCount() - 1);
  if (row == m_row) {
    ScrollInView(row);
    return;
  }
  Locked([&] {
    m_editor->CloseUp(false);
    ApplyEditText(m_row);
    MoveRow(row);
  });
}

// Both the old and the new neighbourhoods are repainted, since the row above the current one draws
// dark lines at its bottom.
void TELCustomPropsPage::MoveRow(int row) {
  const int old = m_row;
  m_row = row;
  // A row looks different when it is just above the current one.
  for (int r : {old - 1, old, old + 1, row - 1, row, row + 1}) InvalidateRow(r);
  ScrollInView(row);
  PlaceEditor();
  ReloadEditor();
  // The value of the row moved to is selected, so typing replaces it.
  m_editor->SelectAll();
}

// Covers both columns of the row; a row off screen gives an empty rect and nothing is repainted.
void TELCustomPropsPage::InvalidateRow(int row) {
  const QRect r = CellRect(0, row);
  if (!r.isEmpty()) Widget()->update(QRect(r.topLeft(), QSize(ColWidth(0) + ColWidth(1), r.height())));
}

// ---- geometry ----

QPoint TELCustomPropsPage::GridOrigin() const {
  // The grid starts inside the border: at (2, 2) with a single border, at (0, 0) otherwise.
  const int b = m_borderSingle ? kBorder : 0;
  return QPoint(b, b);
}

// Counts only whole rows: height 193, border 2 and row height 16 give (193 - 4) / 16 = 11. The
// max(1) guards a zero row height.
int TELCustomPropsPage::VisibleRowCount() const {
  const int gridHeight = Height() - 2 * GridOrigin().y();
  return std::max(0, gridHeight / std::max(1, m_rowHeight));
}

bool TELCustomPropsPage::ScrollBarShown() const { return !m_scrollBar->isHidden(); }

// The zone lies left of the boundary, both ends included: splitter 84 gives 80 to 84.
bool TELCustomPropsPage::InSplitterZone(int gridX) const {
  return gridX >= Splitter() - kSplitterZone && gridX <= Splitter();
}

// First capped at Width() - 40, then raised to at least 40: width 188 and value 200 give 148; at
// width 60 the cap is 20 and the floor of 40 wins.
void TELCustomPropsPage::SetSplitter(int value) {
  value = std::min(value, Width() - kMinColumn);
  m_colWidths[0] = std::max(value, kMinColumn);
  UpdateColumns();
}

// Example: width 188, border 2, no scroll bar and caption 84 give 188 - 4 - 0 - 84 = 100.
void TELCustomPropsPage::UpdateColumns() {
  // The value column ends where the scroll bar begins.
  const int gridWidth = Width() - 2 * GridOrigin().x();
  const int bar = ScrollBarShown() ? m_scrollBar->width() : 0;
  m_colWidths[1] = std::max(0, gridWidth - bar - m_colWidths[0]);
  PlaceEditor();
  Invalidate();
}

// Empty for a row above the top row, past the last row, for a bad column, or for a row starting
// below the grid; a row partly below the bottom keeps its full height and DrawCell trims it.
QRect TELCustomPropsPage::CellRect(int col, int row) const {
  if (row < m_topRow || row >= RowCount() || col < 0 || col > 1) return {};
  const QPoint origin = GridOrigin();
  const int y = origin.y() + (row - m_topRow) * m_rowHeight;
  if (y >= Height() - origin.y()) return {};
  const int x = origin.x() + (col == 0 ? 0 : m_colWidths[0]);
  return QRect(x, y, m_colWidths[col], m_rowHeight);
}

// Returns (column, row), each -1 when outside. Example: row height 16, top row 3, origin 2, y 40
// give g.y 38 and row 3 + 2 = 5.
QPoint TELCustomPropsPage::MouseCoord(const QPoint& pos) const {
  const QPoint g = pos - GridOrigin();
  int col = -1;
  if (g.x() >= 0 && g.x() < m_colWidths[0]) col = 0;
  else if (g.x() >= m_colWidths[0] && g.x() < m_colWidths[0] + m_colWidths[1]) col = 1;
  int row = -1;
  const int gridHeight = Height() - 2 * GridOrigin().y();
  if (g.y() >= 0 && g.y() < gridHeight) {
    const int r = m_topRow + g.y() / std::max(1, m_rowHeight);
    if (r < RowCount()) row = r;
  }
  return QPoint(col, row);
}

// The top row is clamped to the last one that still fills the grid: 20 rows with 11 visible allow
// 0 to 9. A change closes the drop-down and resyncs the scroll bar.
void TELCustomPropsPage::SetTopRow(int row) {
  row = std::clamp(row, 0, std::max(0, RowCount() - VisibleRowCount()));
  if (row == m_topRow) return;
  m_topRow = row;
  m_editor->CloseUp(false);
  UpdateScrollBar();
  PlaceEditor();
  Invalidate();
}

// scBottom asks for the last row and the clamp lowers it: 20 rows with 11 visible end at top row
// 9.
void TELCustomPropsPage::Scroll(TELScrollCode code, int position) {
  int top = m_topRow;
  switch (code) {
    case TELScrollCode::scLineUp: top -= 1; break;
    case TELScrollCode::scLineDown: top += 1; break;
    case TELScrollCode::scPageUp: top -= VisibleRowCount(); break;
    case TELScrollCode::scPageDown: top += VisibleRowCount(); break;
    case TELScrollCode::scTop: top = 0; break;
    case TELScrollCode::scBottom: top = RowCount() - 1; break;
    case TELScrollCode::scPosition:
    case TELScrollCode::scTrack: top = position; break;
    case TELScrollCode::scOther: break;
  }
  // When all rows fit the only top row is 0.
  SetTopRow(std::clamp(top, 0, std::max(0, RowCount() - VisibleRowCount())));
}

void TELCustomPropsPage::MouseWheelTurned(int delta) {
  // One row per notch of 120; what a touchpad or a smooth-scrolling wheel
  // turns in smaller steps adds up until it makes a notch. Turning back
  // starts afresh.
  if (delta == 0) return;
  if (m_wheelRemainder != 0 && (delta > 0) != (m_wheelRemainder > 0)) m_wheelRemainder = 0;
  m_wheelRemainder += delta;
  // Division truncates toward zero, so the remainder keeps the sign of the turn: -250 gives two
  // notches down and -10 left over.
  const int notches = m_wheelRemainder / 120;
  m_wheelRemainder -= notches * 120;
  for (int n = std::abs(notches); n > 0; --n) {
    // A negative turn scrolls down, a positive one up, one row per notch, stopping at either end.
    if (notches < 0 && m_topRow < RowCount() - VisibleRowCount()) SetTopRow(m_topRow + 1);
    else if (notches > 0 && m_topRow > 0) SetTopRow(m_topRow - 1);
  }
}

void TELCustomPropsPage::ClampTopRow() {
  // No empty band at the bottom while rows above are hidden.
  const int fit = VisibleRowCount();
  // Example: 20 rows, 11 fit, top row 15 gives 9. Otherwise the same top row is passed again,
  // which keeps it within range.
  if (RowCount() - m_topRow < fit) SetTopRow(std::max(0, RowCount() - fit));
  else SetTopRow(m_topRow);
}

// Scrolls as little as needed: above the top the row becomes the top; below, it becomes the last
// whole row, e.g. top 0, 11 visible, row 14 gives top 4.
void TELCustomPropsPage::ScrollInView(int row) {
  if (row < 0) return;
  if (row < m_topRow) SetTopRow(row);
  else if (row >= m_topRow + VisibleRowCount()) SetTopRow(row - VisibleRowCount() + 1);
}

// The bar runs along the right edge inside the border; its range ends at the last top row and a
// page is one screen of rows. Its values are set under m_syncingScrollBar so valueChanged does not
// call Scroll back. Showing or hiding it narrows or widens the value column.
void TELCustomPropsPage::UpdateScrollBar() {
  const int visible = VisibleRowCount();
  const bool needed = RowCount() > visible;
  const QPoint origin = GridOrigin();
  const int width = m_scrollBar->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  m_scrollBar->setGeometry(Width() - origin.x() - width, origin.y(), width, Height() - 2 * origin.y());
  {
    const TScopedValue syncing(m_syncingScrollBar, true);
    m_scrollBar->setRange(0, std::max(0, RowCount() - visible));
    m_scrollBar->setPageStep(std::max(1, visible));
    m_scrollBar->setValue(m_topRow);
  }
  if (needed == ScrollBarShown()) return;
  m_scrollBar->setVisible(needed);
  UpdateColumns();
}

void TELCustomPropsPage::PlaceEditor() {
  const QRect cell = CellRect(1, m_row);
  // When at least one whole row fits, a partly shown current row at the bottom hides the editor;
  // when none fits, max(1) still lets the top row show it.
  const bool shown = !cell.isEmpty() && m_row < m_topRow + std::max(1, VisibleRowCount());
  if (!shown) {
    // Keys typed meanwhile go to the page, which shows the editor again.
    if (m_editor->Focused()) {
      // m_focusToPage keeps DoEnter from handing the focus back to the editor being hidden.
      const TScopedValue focusToPage(m_focusToPage, true);
      Widget()->setFocus(Qt::OtherFocusReason);
    }
    m_editor->Hide();
    return;
  }
  // Two pixels short of the cell, so the lines that close the current row stay visible under it.
  m_editor->SetBounds(cell.left(), cell.top(), cell.width(), cell.height() - 2);
  m_editor->Show();
  // The focus the page kept while the editor was scrolled away goes back.
  if (Widget()->hasFocus() && m_editor->CanFocus()) m_editor->SetFocus();
}

// The values colour is also the editor's read-only text colour, so the editor is reloaded.
void TELCustomPropsPage::SetValuesColor(TColor value) {
  if (value == m_valuesColor) return;
  m_valuesColor = value;
  ReloadEditor();
  Invalidate();
}

// The border moves the grid origin, so the layout is redone as for a resize.
void TELCustomPropsPage::SetBorderSingle(bool value) {
  if (value == m_borderSingle) return;
  m_borderSingle = value;
  BoundsChanged(true);
}

// Returns early until the constructor has made the scroll bar. The splitter is clamped again
// against the new width before the scroll bar, top row and editor are laid out.
void TELCustomPropsPage::BoundsChanged(bool sizeChanged) {
  TCustomControl::BoundsChanged(sizeChanged);
  if (!m_scrollBar) return;
  SetSplitter(m_colWidths[0]);
  UpdateScrollBar();
  ClampTopRow();
  PlaceEditor();
}

void TELCustomPropsPage::UpdateRowHeight() {
  // The text height of "Wg" and room for the lines that close a row.
  m_rowHeight = QFontMetrics(Font().ToQFont()).height() + 3;
}

// The row height follows the font; the layout is redone once the editor exists.
void TELCustomPropsPage::FontChanged() {
  TCustomControl::FontChanged();
  UpdateRowHeight();
  if (m_editor) BoundsChanged(true);
}

// The editor's read-only colours come from the page colour.
void TELCustomPropsPage::ColorChanged() {
  TCustomControl::ColorChanged();
  if (m_editor) ReloadEditor();
}

// ---- input ----

bool TELCustomPropsPage::WndProc(TMessage& m) {
  // Wheel turns are handled here and consumed.
  if (m.Kind == TMessageKind::MouseWheel) {
    MouseWheelTurned(m.WheelDelta);
    return true;
  }
  if (m.Kind == TMessageKind::FocusOut) {
    // The base sees the focus loss first; FocusLeft then receives the widget that now has the
    // focus.
    TCustomControl::WndProc(m);
    FocusLeft(QApplication::focusWidget());
    return false;
  }
  bool consumed = false;
  Locked([&] { consumed = TCustomControl::WndProc(m); });
  return consumed;
}

// Focus entering the page passes on to the editor, except while PlaceEditor is moving it to the
// page itself.
void TELCustomPropsPage::DoEnter() {
  TCustomControl::DoEnter();
  if (!m_focusToPage && m_editor->Visible() && m_editor->CanFocus()) m_editor->SetFocus();
}

// The index of each item in its parent's list, top level first: the second child of the first
// top-level item gives {0, 1}.
std::vector<int> TELCustomPropsPage::TreePath(const TELPropsPageItem* item) const {
  std::vector<int> path;
  for (; item; item = item->m_parent) {
    const TELObjectList& list = item->m_parent ? static_cast<const TELObjectList&>(*item->m_parent) : *m_items;
    int index = 0;
    while (index < list.Count() && list.Items(index) != item) ++index;
    path.push_back(index);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

// Each item is itself the list of its children. Null when an index is past the end; an empty path
// also gives null.
TELPropsPageItem* TELCustomPropsPage::ItemAtPath(const std::vector<int>& path) const {
  const TELObjectList* list = m_items.get();
  TELPropsPageItem* item = nullptr;
  for (int index : path) {
    if (!list || index >= list->Count()) return nullptr;
    item = static_cast<TELPropsPageItem*>(list->Items(index));
    list = item;
  }
  return item;
}

void TELCustomPropsPage::ToggleItem(TELPropsPageItem* item) {
  if (item->Expanded()) item->Collapse();
  else item->Expand();
}

// Only the left button selects. The splitter zone is tested before the cells, and the drag offset
// keeps the boundary at the same distance from the pointer. Clicks outside every cell go only to
// the base. In the caption column, a click that is neither on a glyph nor on a whole visible row
// does nothing. An error releases the capture and propagates.
void TELCustomPropsPage::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button != TMouseButton::mbLeft) {
    TCustomControl::MouseDown(button, shift, x, y);
    return;
  }
  m_lastPress = QPoint(x, y);
  const QPoint g = m_lastPress - GridOrigin();
  const QPoint cell = MouseCoord(m_lastPress);
  if (InSplitterZone(g.x())) {
    m_splitterDragging = true;
    m_dragOffset = g.x() - Splitter();
    SetMouseCapture(true);
    return;
  }
  TCustomControl::MouseDown(button, shift, x, y);
  if (cell.x() < 0 || cell.y() < 0) return;
  m_selecting = true;
  SetMouseCapture(true);
  try {
    auto onGlyph = [&](const TELPropsPageItem* item) {
      return item && item->HasChildren() && g.x() >= item->Indent() && g.x() <= item->Indent() + kGlyphZone;
    };
    if (cell.x() == 1) {
      SetRow(cell.y());
    } else if (TELPropsPageItem* clicked = ItemAtRow(cell.y()); onGlyph(clicked)) {
      // Committing the row left may build the rows below a reference again,
      // freeing the item clicked: the one in its place is looked up afterwards.
      const std::vector<int> path = TreePath(clicked);
      SetRow(cell.y());
      if (TELPropsPageItem* item = ItemAtPath(path); onGlyph(item)) ToggleItem(item);
    } else if (cell.y() < m_topRow + VisibleRowCount()) {
      SetRow(cell.y());
    }
  } catch (...) {
    m_selecting = false;
    SetMouseCapture(false);
    throw;
  }
  if (m_editor->Visible() && m_editor->CanFocus()) m_editor->SetFocus();
}

// While selecting, the row under the pointer becomes current; above the grid the selection steps
// up one row, and below the grid or past the last row it steps down one.
void TELCustomPropsPage::MouseMove(TShiftState shift, int x, int y) {
  TCustomControl::MouseMove(shift, x, y);
  const int gx = x - GridOrigin().x();
  if (m_splitterDragging) {
    SetSplitter(gx - m_dragOffset);
    return;
  }
  if (!m_selecting) {
    Widget()->setCursor(CursorShape(InSplitterZone(gx) ? crHSplit : Cursor()));
    return;
  }
  const int row = MouseCoord(QPoint(x, y)).y();
  try {
    if (row >= 0) SetRow(row);
    else if (y < GridOrigin().y() && m_row > 0) SetRow(m_row - 1);
    else if (y >= GridOrigin().y() && m_row < RowCount() - 1) SetRow(m_row + 1);
  } catch (...) {
    m_selecting = false;
    SetMouseCapture(false);
    throw;
  }
}

// Releasing the left button ends either drag.
void TELCustomPropsPage::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && (m_splitterDragging || m_selecting)) {
    m_splitterDragging = false;
    m_selecting = false;
    SetMouseCapture(false);
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

// Uses the position of the last press and only the caption column; the glyph zone is left out
// because the press there already toggled the item.
void TELCustomPropsPage::DblClick() {
  TCustomControl::DblClick();
  const QPoint cell = MouseCoord(m_lastPress);
  if (cell.x() != 0) return;
  TELPropsPageItem* item = ItemAtRow(cell.y());
  const int gx = m_lastPress.x() - GridOrigin().x();
  if (item && (gx < item->Indent() || gx > item->Indent() + kGlyphZone)) ToggleItem(item);
}

// SetRow clamps any overshoot: page down by 11 from row 5 of 10 rows gives row 9.
bool TELCustomPropsPage::NavigationKey(uint16_t key, TShiftState) {
  if (RowCount() == 0) return false;
  switch (key) {
    case VK_UP: SetRow(std::max(0, m_row - 1)); return true;
    case VK_DOWN: SetRow(m_row + 1); return true;
    case VK_PRIOR: SetRow(std::max(0, m_row - std::max(1, VisibleRowCount()))); return true;
    case VK_NEXT: SetRow(m_row + std::max(1, VisibleRowCount())); return true;
    case VK_HOME: SetRow(0); return true;
    case VK_END: SetRow(RowCount() - 1); return true;
    default: return false;
  }
}

void TELCustomPropsPage::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  // A handled key is set to zero so nothing else acts on it.
  if (key != 0 && NavigationKey(key, shift)) key = 0;
}

void TELCustomPropsPage::KeyPress(QChar& key) {
  TCustomControl::KeyPress(key);
  // Typing while the editor is scrolled away brings it back with the key.
  if (key.isNull() || !key.isPrint() || !CanEditModify()) return;
  ScrollInView(m_row);
  PlaceEditor();
  if (!m_editor->Visible() || !m_editor->CanFocus()) return;
  m_editor->SetFocus();
  // The key is appended to the current text, not typed over it, then consumed.
  m_editor->SetText(m_editor->Text() + key);
  key = QChar();
}

// ---- painting ----

void TELCustomPropsPage::DrawBorder(TCanvas& canvas) {
  // Two nested rectangles, each with its own pair of shadow and light colours.
  if (!m_borderSingle) return;
  const int w = Width();
  const int h = Height();
  auto line = [&canvas](TColor color, int x1, int y1, int x2, int y2) { DrawLine(canvas, color, x1, y1, x2, y2); };
  // A sunken edge: shadows above and left, lights below and right.
  line(clBtnShadow, 0, h - 1, 0, 0);
  line(clBtnShadow, 0, 0, w - 1, 0);
  line(clBtnHighlight, w - 1, 0, w - 1, h - 1);
  line(clBtnHighlight, w - 1, h - 1, -1, h - 1);
  line(cl3DDkShadow, 1, h - 2, 1, 1);
  line(cl3DDkShadow, 1, 1, w - 2, 1);
  line(cl3DLight, w - 2, 1, w - 2, h - 2);
  line(cl3DLight, w - 2, h - 2, 0, h - 2);
}

void TELCustomPropsPage::DrawDottedLine(int deviceRow) {
  // Every other pixel of the picture's row in the shadow colour: a fine
  // dotted line at any scale, not dots blown up to blocks.
  if (deviceRow < 0 || deviceRow >= m_cellImage.height()) return;
  const QRgb shadow = ColorToQColor(clBtnShadow).rgb();
  const QRgb face = ColorToQColor(Color()).rgb();
  // Format_RGB32 keeps one 32-bit value per pixel, so the scan line can be written as QRgb
  // entries.
  auto* line = reinterpret_cast<QRgb*>(m_cellImage.scanLine(deviceRow));
  for (int x = 0; x < m_cellImage.width(); ++x) line[x] = x % 2 == 0 ? shadow : face;
}

// One picture serves every cell and is made again only when the size or scale changes. Values
// start 1 pixel in, captions after indent plus glyph zone. The glyph is a 9-pixel box with a
// minus, plus a vertical stroke while collapsed. The caption column ends in a shadow and a light
// line; the row above the current one closes with dark lines, the current one with light lines,
// and other rows with a dotted line.
void TELCustomPropsPage::PaintCellBitmap(int col, int row, int width, int height, qreal ratio) {
  // The picture has the pixels of the device the page is painted on, so the
  // text in it is drawn at that device's resolution.
  if (m_cellImage.size() != ScaledSize(QSize(width, height), ratio) || m_cellImage.devicePixelRatio() != ratio)
    m_cellImage = ScaledImage(QSize(width, height), ratio, QImage::Format_RGB32);
  TCanvas& c = m_cellCanvas;
  TELPropsPageItem* item = ItemAtRow(row);
  c.Font().Assign(&Font());
  c.Brush().SetPattern(QImage());
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(Color());
  c.Pen().SetStyle(TPenStyle::psSolid);
  QString text;
  int indent = 0;
  if (item) {
    text = col == 0 ? item->Caption() : item->DisplayValue();
    c.Font().SetColor(col == 0 ? GetItemCaptionColor(item) : m_valuesColor);
    indent = item->Indent();
  }
  const QRect all(0, 0, width, height);
  // The picture's last pixels may reach a fraction of a pixel beyond the cell.
  c.FillRect(QRect(0, 0, width + 1, height + 1));
  c.TextRect(all, col == 1 ? 1 : indent + kGlyphZone, 1, text);
  auto line = [&c](TColor color, int x1, int y1, int x2, int y2) { DrawLine(c, color, x1, y1, x2, y2); };
  if (col == 0 && item && item->HasChildren()) {
    const int x0 = indent + 2;
    const int y0 = 3;
    c.Pen().SetColor(clBlack);
    c.Brush().SetColor(clWhite);
    c.Rectangle(x0, y0, x0 + 9, y0 + 9);
    line(clBlack, x0 + 2, y0 + 4, x0 + 7, y0 + 4);
    if (!item->Expanded()) line(clBlack, x0 + 4, y0 + 2, x0 + 4, y0 + 7);
  }
  if (col == 0) {
    line(clBtnShadow, width - 2, 0, width - 2, height);
    line(clBtnHighlight, width - 1, 0, width - 1, height);
  }
  if (row == m_row - 1) {
    line(cl3DDkShadow, 0, height - 2, width, height - 2);
    line(clBtnShadow, 0, height - 1, width, height - 1);
  } else if (row == m_row) {
    if (col == 0) {
      line(cl3DDkShadow, 0, 0, 0, height);
      line(clBtnShadow, 1, 0, 1, height);
    }
    line(clBtnHighlight, 0, height - 2, width, height - 2);
    line(cl3DLight, 0, height - 1, width, height - 1);
  } else {
    // On the last device row wholly inside the cell.
    DrawDottedLine(static_cast<int>(std::floor(height * ratio)) - 1);
  }
}

void TELCustomPropsPage::DrawCell(TCanvas& canvas, int col, int row, const QRect& rect) {
  // Nothing is drawn over the border below the grid.
  const int bottom = Height() - GridOrigin().y();
  // Nothing is drawn below the grid's bottom edge; a cell cut off there is drawn with only its
  // upper part.
  const int shownHeight = std::min(rect.height(), bottom - rect.top());
  if (shownHeight <= 0 || rect.width() <= 0) return;
  if (col == 1 && row == m_row && m_editor->Visible()) {
    // Under the editor only the two lines that close the current row.
    const int r = rect.left() + rect.width();
    const int b = rect.top() + rect.height();
    DrawLine(canvas, clBtnHighlight, rect.left(), b - 2, r, b - 2);
    DrawLine(canvas, cl3DLight, rect.left(), b - 1, r, b - 1);
    return;
  }
  const qreal ratio = TPaintScale::Current();
  PaintCellBitmap(col, row, rect.width(), rect.height(), ratio);
  if (shownHeight == rect.height()) {
    canvas.Draw(rect.left(), rect.top(), m_cellImage);
    return;
  }
  // Copies the device rows covering the shown part: 7 pixels at scale 1.25 give ceil(8.75) = 9
  // rows.
  QImage shown = m_cellImage.copy(0, 0, m_cellImage.width(), static_cast<int>(std::ceil(shownHeight * ratio)));
  shown.setDevicePixelRatio(ratio);
  canvas.Draw(rect.left(), rect.top(), shown);
}

QImage TELCustomPropsPage::CellImage(int col, int row, qreal ratio) {
  PaintCellBitmap(col, row, ColWidth(col), m_rowHeight, ratio);
  // A copy, because the shared picture is painted over by the next cell.
  return m_cellImage.copy();
}

void TELCustomPropsPage::Paint() {
  TCanvas& canvas = Canvas();
  const QPoint origin = GridOrigin();
  canvas.Brush().SetColor(Color());
  canvas.FillRect(QRect(origin, QSize(Width() - 2 * origin.x(), Height() - 2 * origin.y())));
  for (int row = m_topRow; row < RowCount(); ++row) {
    const QRect caption = CellRect(0, row);
    // CellRect is empty from the first row that starts below the grid on, so the loop stops there.
    if (caption.isEmpty()) break;
    DrawCell(canvas, 0, row, caption);
    DrawCell(canvas, 1, row, CellRect(1, row));
  }
  // The two lines under the editor, once more after everything else.
  if (m_row >= 0) DrawCell(canvas, 1, m_row, CellRect(1, m_row));
  // The border last: at a fractional scale a cell's picture may reach a
  // device pixel into it.
  DrawBorder(canvas);
}
