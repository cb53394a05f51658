// The property page on its own: rows from the item tree, the splitter, the
// scroll bar, the in-place editor's keys and commits, the drop-down list and
// the drawing of cells.
#include "inspector/PropertyGridEditor.h"
#include "toolkit/Application.h"
#include "toolkit/Edit.h"
#include "toolkit/Forms.h"

#include "support/RecordingDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <cstring>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A row with a list of values whose writes fail for the text "bad".
class TestItem : public TELPropsPageItem {
 public:
  using TELPropsPageItem::TELPropsPageItem;
  // Writes reach the stored value only after the "bad" check, so a failed commit leaves
  // DisplayValue as it was. writes counts only calls whose text differs from the stored text, so
  // writing the same text again leaves it unchanged.
  void SetDisplayValue(const QString& value) override {
    if (value == "bad") throw Exception(QStringLiteral("Bad value"));
    if (value != DisplayValue()) ++writes;
    TELPropsPageItem::SetDisplayValue(value);
    // The hook runs after the base class has stored the text, so a hook that rebuilds other rows,
    // as in the glyph test below, sees the committed value.
    if (onWrite) onWrite();
  }
#ifndef __SANITIZE_ADDRESS__
  // A freed item's memory is kept, filled with a pattern, until the test
  // ends: code that still uses it reads garbage and never a newer item that
  // happens to take its address. (The address sanitizer keeps freed memory
  // from reuse itself and reports any use of it.)
  static void* operator new(size_t size) { return ::operator new(size); }
  // The block is not handed back here. The fixture's destructor releases every recorded block with
  // the global operator delete once the form is gone.
  static void operator delete(void* item, size_t size) {
    std::memset(item, 0xDD, size);
    Freed().push_back(item);
  }
#endif
  // A function-local static, so one list serves every test in the process. Under the address
  // sanitizer operator delete is not replaced, the list stays empty and the destructor's loop does
  // nothing.
  static std::vector<void*>& Freed() {
    static std::vector<void*> freed;
    return freed;
  }
  std::function<void()> onWrite;
  // Appends to the caller's list without clearing it; an empty values list adds nothing.
  void GetValues(QStringList& list) override { list << values; }
  // Grows an entry by its text's length in pixels: "bbbb" adds 4, which the owner-drawn test sums
  // as (h + 1) + (h + 4) + (h + 2).
  void ListMeasureHeight(const QString& value, TCanvas&, int& height) override { height += value.size(); }
  // Records each value in drawing order so a test can check which entries were painted.
  void ListDrawValue(const QString& value, TCanvas& canvas, const QRect& rect, bool) override {
    drawn << value;
    canvas.TextRect(rect, rect.left(), rect.top(), value);
  }
  // Only counts calls and leaves the stored value untouched.
  void DblClick() override { ++doubleClicks; }
  QStringList values;
  QStringList drawn;
  int writes = 0;
  int doubleClicks = 0;
};

class TestPage : public TELCustomPropsPage {
 public:
  using TELCustomPropsPage::TELCustomPropsPage;
  using TELCustomPropsPage::WndProc;
  // Children made on expanding and, with clearOnCollapse, freed on
  // collapsing, as the inspector does with sub-properties.
  std::function<void(TELPropsPageItem*)> onExpand;
  bool clearOnCollapse = false;

 protected:
  // Every item the page adds comes from here, so every row in these tests is a TestItem and
  // AddRow's static_cast holds.
  std::unique_ptr<TELPropsPageItem> CreateItem(TELPropsPageItem* parent) override {
    return std::make_unique<TestItem>(this, parent);
  }
  void DoExpand(TELPropsPageItem* item) override {
    if (onExpand) onExpand(item);
  }
  // Clear frees the children through TestItem's operator delete. A page that still holds a pointer
  // to a collapsed child then reads patterned memory instead of a later row.
  void DoCollapse(TELPropsPageItem* item) override {
    if (clearOnCollapse) item->Clear();
  }
};

// Each test gets a fresh form and page, adds rows with AddRow and checks them through the page's
// accessors and the in-place editor's line edit.
class PropsPage : public ::testing::Test {
 protected:
  // A face of 11 pixels, whose text height is 13: rows of 16 pixels, so
  // that the page's 181 pixels inside its border show 11 whole rows.
  PropsPage() {
    form->SetClientSize(400, 400);
    page->SetParent(form);
    page->Font().SetName(QStringLiteral("DejaVu Sans"));
    page->Font().SetHeight(-11);
    // The page spans 200 x 185 at (10, 10); its two columns together take the width less 4, as the
    // scroll-bar test checks.
    page->SetBounds(10, 10, 200, 185);
    form->Show();
  }
  ~PropsPage() override {
    // Freeing the form frees the page it owns and its items, which puts their memory on the Freed
    // list. Only after that can the loop hand those blocks back.
    TComponent::Free(form);
    for (void* item : TestItem::Freed()) ::operator delete(item);
    TestItem::Freed().clear();
  }

  // Adds a top-level row (or a child of `parent`) with a caption and value.
  TestItem* AddRow(const QString& caption, const QString& value = {}, TELPropsPageItem* parent = nullptr) {
    // A parent item is itself the list of its children, so the same Add and Items calls build
    // either level.
    TELObjectList& list = parent ? static_cast<TELObjectList&>(*parent) : page->Items();
    // Add returns the new index and the page's CreateItem made the item, hence the cast to
    // TestItem.
    auto* item = static_cast<TestItem*>(list.Items(list.Add()));
    item->SetCaption(caption);
    // Calls the base setter directly, so the starting value skips the "bad" check, the writes
    // count and onWrite.
    item->TELPropsPageItem::SetDisplayValue(value);
    return item;
  }
  QLineEdit* Edit() const { return page->InplaceEditor()->LineEdit(); }
  // Clears the editor with select-all and Delete before typing, so the text replaces the shown
  // value. Nothing is committed until a key such as Enter or an arrow.
  void TypeKeys(const QString& text) {
    Edit()->selectAll();
    QTest::keyClick(Edit(), Qt::Key_Delete);
    QTest::keyClicks(Edit(), text);
  }
  QStringList Errors() {
    QStringList messages;
    // Only the message of each recorded error box is kept; the first member of each pair is
    // ignored.
    for (const auto& [cls, message] : dialogs->errors) messages << message;
    return messages;
  }

  // Declared before the form, so it is constructed first and catches error boxes raised while the
  // form is built and used.
  ScopedDialogs dialogs;
  TForm* form = new TForm(nullptr);
  TestPage* page = new TestPage(form);
};

// With no rows the current row is -1, not 0, and the editor still exists, empty and looking
// read-only.
TEST_F(PropsPage, AnEmptyPageHasNoRowsAndAnEmptyReadOnlyEditor) {
  EXPECT_EQ(page->RowCount(), 0);
  EXPECT_EQ(page->Row(), -1);
  EXPECT_EQ(page->InplaceEditor()->Text(), "");
  EXPECT_TRUE(page->InplaceEditor()->ReadOnlyLook());
  EXPECT_EQ(page->ActiveItem(), nullptr);
}

// The inside width is width - 4. At width 200, a request of 10 rises to 40 and one of 190 falls to
// 160 (200 - 40), leaving a value column of 196 - 160 = 36. At width 60, both 10 and 50 give 40
// and a value column of 56 - 40 = 16.
TEST_F(PropsPage, TheSplitterKeepsBothColumnsAtLeast40Wide) {
  const struct {
    int width;
    int splitter;
    int caption;
  } cases[] = {{200, 10, 40}, {200, 190, 160}, {200, 100, 100}, {60, 10, 40}, {60, 50, 40}};
  for (const auto& c : cases) {
    page->SetWidth(c.width);
    page->SetSplitter(c.splitter);
    EXPECT_EQ(page->Splitter(), c.caption) << c.width << " " << c.splitter;
    EXPECT_EQ(page->ColWidth(1), std::max(0, c.width - 4 - c.caption));
  }
}

TEST_F(PropsPage, TheValueColumnEndsWhereTheScrollBarBegins) {
  // Thirty rows of 16 pixels overflow the 181-pixel inside, so the bar appears and the value
  // column must stop at its left edge. With 2 rows the bar goes and the columns again fill the
  // width less 4.
  for (int i = 0; i < 30; ++i) AddRow(QString("Row%1").arg(i), "v");
  ASSERT_TRUE(page->ScrollBarShown());
  const QScrollBar* bar = page->Widget()->findChild<QScrollBar*>();
  EXPECT_EQ(page->GridOrigin().x() + page->ColWidth(0) + page->ColWidth(1), bar->geometry().left());
  EXPECT_LE(page->InplaceEditor()->BoundsRect().right(), bar->geometry().left() - 1);
  page->Items().SetCount(2);
  EXPECT_FALSE(page->ScrollBarShown());
  EXPECT_EQ(page->ColWidth(0) + page->ColWidth(1), page->Width() - 4);
}

TEST_F(PropsPage, ScrollingFollowsItsActionsAndStopsWhereTheRowsEnd) {
  for (int i = 0; i < 30; ++i) AddRow(QString("Row%1").arg(i));
  ASSERT_EQ(page->VisibleRowCount(), 11);
  // A page is 11 rows; the last top row is 30 - 11.
  const struct {
    TELScrollCode code;
    int position;
    int top;
  } steps[] = {{TELScrollCode::scLineDown, 0, 1},
               {TELScrollCode::scPageDown, 0, 12},
               {TELScrollCode::scLineUp, 0, 11},
               {TELScrollCode::scBottom, 0, 19},
               {TELScrollCode::scLineDown, 0, 19},
               {TELScrollCode::scTrack, 5, 5},
               {TELScrollCode::scTop, 0, 0},
               {TELScrollCode::scLineUp, 0, 0},
               {TELScrollCode::scPosition, 1000, 19}};
  // Each step starts from the previous top: 1, then +11 = 12, -1 = 11, bottom 19, a further line
  // down stays 19, track to 5, top 0, line up stays 0, and position 1000 clamps to 19.
  for (const auto& s : steps) {
    page->Scroll(s.code, s.position);
    EXPECT_EQ(page->TopRow(), s.top) << static_cast<int>(s.code);
  }
}

TEST_F(PropsPage, WhenAllRowsFitTheTopRowStaysZero) {
  for (int i = 0; i < 3; ++i) AddRow(QString("Row%1").arg(i));
  // With 3 rows the last top row is 0, so bottom, line down and page down all clamp there;
  // tracking to 2 clamps too.
  for (TELScrollCode code : {TELScrollCode::scBottom, TELScrollCode::scLineDown, TELScrollCode::scPageDown}) {
    page->Scroll(code);
    EXPECT_EQ(page->TopRow(), 0);
  }
  page->Scroll(TELScrollCode::scTrack, 2);
  EXPECT_EQ(page->TopRow(), 0);
}

TEST_F(PropsPage, ARowCountThatShrinksLeavesNoEmptyBandBelow) {
  for (int i = 0; i < 30; ++i) AddRow(QString("Row%1").arg(i));
  page->Scroll(TELScrollCode::scBottom);
  ASSERT_EQ(page->TopRow(), 19);
  // Thirteen rows leave a last top row of 13 - 11 = 2, so the top drops from 19 to 2 instead of
  // leaving the rows below 13 blank.
  page->Items().SetCount(13);  // 11 rows fit
  EXPECT_EQ(page->TopRow(), 2);
}

TEST_F(PropsPage, CollapsingTheParentOfTheCurrentRowMakesTheParentCurrent) {
  TestItem* parent = AddRow("Parent");
  AddRow("Child", {}, parent);
  TestItem* grandchild = AddRow("Grandchild", {}, AddRow("Child2", {}, parent));
  parent->Expand();
  // Item(1) is Child2, the second child added. Once both are expanded the rows are Parent 0, Child
  // 1, Child2 2, Grandchild 3.
  static_cast<TestItem*>(parent->Item(1))->Expand();
  page->SetRow(grandchild->Row());
  EXPECT_EQ(page->ActiveItem(), grandchild);
  // The grandchild is hidden two levels down. The current row moves to Parent, not to Child2, and
  // RowCount 1 shows the whole subtree is hidden.
  parent->Collapse();
  EXPECT_EQ(page->ActiveItem(), parent);
  EXPECT_EQ(page->RowCount(), 1);
}

TEST_F(PropsPage, AnExpandableRowWithoutChildrenKeepsItsExpandedState) {
  TestItem* always = AddRow("Always");
  // exAlways reports children even with none, so Expand sticks; a default row without children
  // ignores Expand.
  always->SetExpandable(TELPropsPageItemExpandable::exAlways);
  EXPECT_TRUE(always->HasChildren());
  always->Expand();
  EXPECT_TRUE(always->Expanded());
  TestItem* automatic = AddRow("Auto");
  EXPECT_FALSE(automatic->HasChildren());
  automatic->Expand();
  EXPECT_FALSE(automatic->Expanded());
}

TEST_F(PropsPage, RebuildsWaitForTheOutermostEndUpdate) {
  page->BeginUpdate();
  page->BeginUpdate();
  AddRow("A");
  AddRow("B");
  // Two BeginUpdate calls need two EndUpdate calls. Rows are built only on the second, and the
  // first row becomes current then.
  page->EndUpdate();
  EXPECT_EQ(page->RowCount(), 0);
  page->EndUpdate();
  EXPECT_EQ(page->RowCount(), 2);
  EXPECT_EQ(page->Row(), 0);
}

TEST_F(PropsPage, DeletingTheCurrentItemEmptiesItsSlotUntilTheNextRebuild) {
  AddRow("A");
  AddRow("B");
  page->SetRow(1);
  page->BeginUpdate();
  // Inside an update, the deleted current item leaves its row slot empty rather than shifting B's
  // row; an out-of-range row such as 7 also gives nullptr.
  page->Items().Delete(1);
  EXPECT_EQ(page->ItemAtRow(1), nullptr);
  EXPECT_EQ(page->ActiveItem(), nullptr);
  EXPECT_EQ(page->ItemAtRow(7), nullptr);
  // The rebuild leaves only A, so the current row falls back to 0.
  page->EndUpdate();
  EXPECT_EQ(page->Row(), 0);
}

// ---- the editor ----

TEST_F(PropsPage, EnterCommitsAndEscapeRestores) {
  TestItem* a = AddRow("A", "one");
  // A is row 0 and current, so the editor shows "one". The typed text stays in the editor; Escape
  // brings back and selects the stored text, and writes stays 0.
  TypeKeys("two");
  EXPECT_EQ(a->DisplayValue(), "one");
  QTest::keyClick(Edit(), Qt::Key_Escape);
  EXPECT_EQ(Edit()->text(), "one");
  EXPECT_EQ(Edit()->selectedText(), "one");
  EXPECT_EQ(a->writes, 0);
  TypeKeys("three");
  // Enter writes "three" and selects the whole text again.
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_EQ(a->DisplayValue(), "three");
  EXPECT_EQ(Edit()->selectedText(), "three");
}

TEST_F(PropsPage, HomeAndEndDropASelectionThatReachesTheirEnd) {
  AddRow("A", "abcdef");
  // Anchor 2, cursor 6: "cdef", already reaching the end; Shift+End keeps it.
  Edit()->setSelection(2, 4);  // up to the end
  QTest::keyClick(Edit(), Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(Edit()->selectedText(), "cdef");
  // Anchor 0, cursor 3: "abc"; Shift+Home moves the cursor back onto the anchor, so nothing stays
  // selected.
  Edit()->setSelection(0, 3);
  QTest::keyClick(Edit(), Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(Edit()->selectedText(), "");
  EXPECT_EQ(Edit()->cursorPosition(), 0);
}

TEST_F(PropsPage, AFailedCommitKeepsTheRowAndShowsTheStoredValue) {
  AddRow("A", "good");
  AddRow("B", "other");
  TypeKeys("bad");
  // Leaving the row commits "bad". The item throws, its message shows as an error box, the row
  // stays 0 and the editor falls back to the stored "good".
  QTest::keyClick(Edit(), Qt::Key_Down);
  EXPECT_EQ(Errors(), QStringList({"Bad value"}));
  EXPECT_EQ(page->Row(), 0);
  EXPECT_EQ(Edit()->text(), "good");
  // The editor now matches the stored value, so the next Down moves without a failing commit.
  QTest::keyClick(Edit(), Qt::Key_Down);
  EXPECT_EQ(page->Row(), 1);
}

TEST_F(PropsPage, ArrowKeysMoveAndCommitTheRowLeft) {
  TestItem* a = AddRow("A", "1");
  AddRow("B", "2");
  TypeKeys("5");
  // Down commits A's "5" before moving, then the editor loads B's "2".
  QTest::keyClick(Edit(), Qt::Key_Down);
  EXPECT_EQ(page->Row(), 1);
  EXPECT_EQ(a->DisplayValue(), "5");
  EXPECT_EQ(Edit()->text(), "2");
  QTest::keyClick(Edit(), Qt::Key_Up);
  EXPECT_EQ(page->Row(), 0);
}

TEST_F(PropsPage, TextTypedForARowIsNeverAppliedToTheRowThatTakesItsPlace) {
  TestItem* a = AddRow("A", "1");
  TypeKeys("pending");
  // EditItem and EditText tie the pending text to the item it was typed for.
  EXPECT_EQ(page->EditItem(), a);
  EXPECT_EQ(page->EditText(), "pending");
  // A rebuild puts another item where the first one was.
  page->BeginUpdate();
  page->Items().Delete(0);
  // Deleting that item clears the tie at once. Enter then has no item to write "pending" to, and B
  // in the same slot keeps "2" with no write.
  EXPECT_EQ(page->EditItem(), nullptr);
  TestItem* b = AddRow("B", "2");
  page->EndUpdate();
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_EQ(b->DisplayValue(), "2");
  EXPECT_EQ(b->writes, 0);
  EXPECT_EQ(Edit()->text(), "2");
}

TEST_F(PropsPage, TextTypedBeforeACollapseAboveGoesToItsOwnRowOrNowhere) {
  TestItem* parent = AddRow("P");
  AddRow("C1", {}, parent);
  AddRow("C2", {}, parent);
  TestItem* last = AddRow("Last", "x");
  TestItem* after = AddRow("After", "y");
  parent->Expand();
  // Before the collapse the rows are P 0, C1 1, C2 2, Last 3, After 4; after it, Last is 1 and
  // After 2.
  page->SetRow(last->Row());
  TypeKeys("typed");
  parent->Collapse();  // "Last" moves up from row 3 to row 1
  // Leaving a row normally commits, yet the expectations show "typed" reaches neither Last nor
  // After.
  page->SetRow(after->Row());
  EXPECT_EQ(after->DisplayValue(), "y");
  EXPECT_EQ(last->DisplayValue(), "x");
  EXPECT_EQ(last->writes + after->writes, 0);
}

TEST_F(PropsPage, TextTypedBeforeAScrollStaysWithItsRow) {
  TestItem* first = AddRow("First", "1");
  for (int i = 0; i < 30; ++i) AddRow(QString("Row%1").arg(i), "v");
  // The window must be active for focus to move between the editor and the page.
  form->Widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
  page->InplaceEditor()->SetFocus();
  TypeKeys("typed");
  // Page down takes row 0 out of view: the editor hides and focus passes to the page widget, while
  // the typed text is kept.
  page->Scroll(TELScrollCode::scPageDown);
  EXPECT_FALSE(page->InplaceEditor()->Visible());
  EXPECT_TRUE(page->Widget()->hasFocus());
  // Back at the top, the editor returns with focus and the kept text. Down then commits the text
  // to First and moves to row 1.
  page->Scroll(TELScrollCode::scTop);
  EXPECT_TRUE(Edit()->hasFocus());
  EXPECT_EQ(Edit()->text(), "typed");
  QTest::keyClick(Edit(), Qt::Key_Down);
  EXPECT_EQ(first->DisplayValue(), "typed");
  EXPECT_EQ(page->Row(), 1);
}

TEST_F(PropsPage, TheFocusLeavingThePageCommitsAndClosesTheListWithoutAChoice) {
  TestItem* a = AddRow("A", "v1");
  a->values << "v1" << "v2";
  a->SetEditStyle(TELPropEditStyle::esPickList);
  auto* other = new TEdit(form);
  other->SetParent(form);
  other->SetBounds(250, 10, 100, 21);
  form->Widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
  page->InplaceEditor()->SetFocus();
  // "v2x" matches no entry. Up moves the open list's selection, but moving focus away commits the
  // typed text, not the list's choice.
  TypeKeys("v2x");
  page->InplaceEditor()->DropDown();
  QTest::keyClick(Edit(), Qt::Key_Up);
  other->SetFocus();
  EXPECT_FALSE(page->InplaceEditor()->ListVisible());
  EXPECT_EQ(a->DisplayValue(), "v2x");
}

TEST_F(PropsPage, AutoUpdateWritesEveryKey) {
  TestItem* a = AddRow("A");
  a->SetAutoUpdate(true);
  // Each key writes, and "a", "ab", "abc" each differ from the stored text, so writes reaches 3;
  // the cursor stays at the end after each write.
  QTest::keyClicks(Edit(), "abc");
  EXPECT_EQ(a->DisplayValue(), "abc");
  EXPECT_EQ(a->writes, 3);
  EXPECT_EQ(Edit()->cursorPosition(), 3);
}

TEST_F(PropsPage, CtrlEnterCommitsThenAsksTheItemForTheNextValue) {
  TestItem* a = AddRow("A", "x");
  TypeKeys("y");
  // Ctrl+Enter commits "y", then calls the item's DblClick once; this DblClick only counts, so the
  // text stays "y".
  QTest::keyClick(Edit(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(a->DisplayValue(), "y");
  EXPECT_EQ(a->doubleClicks, 1);
  EXPECT_EQ(Edit()->text(), "y");
}

TEST_F(PropsPage, ADoubleClickInTheTextKeepsTypedTextUnlessTheRowHasAValueList) {
  const struct {
    TELPropEditStyle style;
    const char* shown;
  } cases[] = {
      {TELPropEditStyle::esSimple, "typed"},
      {TELPropEditStyle::esEllipsis, "typed"},
      // A value list moves on to the item's next value, here the stored one.
      {TELPropEditStyle::esPickList, "stored"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    // Clears the previous pass's row through Locked, so each pass starts from one fresh row at row
    // 0.
    page->Locked([&] { page->Items().Clear(); });
    TestItem* a = AddRow("A", "stored");
    a->SetEditStyle(c.style);
    TypeKeys("typed");
    // x = 3 at mid-height lands in the text, not on the pick-list button.
    QTest::mouseDClick(Edit(), Qt::LeftButton, {}, QPoint(3, Edit()->height() / 2));
    EXPECT_EQ(a->doubleClicks, 1);
    // The double click reaches DblClick once yet commits nothing: in every case the item still
    // stores "stored".
    EXPECT_EQ(a->DisplayValue(), "stored");
    EXPECT_EQ(Edit()->text(), c.shown);
    EXPECT_EQ(Edit()->selectedText(), c.shown);
  }
}

TEST_F(PropsPage, TheWheelScrollsARowPerNotchAddingUpSmallerTurns) {
  for (int i = 0; i < 40; ++i) AddRow(QString("R%1").arg(i));
  const struct {
    std::vector<int> deltas;
    int rows;  // rows scrolled down
  } cases[] = {
      {{-120}, 1},
      {{120, 120}, -2},
      {{-40, -40, -40}, 1},
      {{-90, -90, -90, -90}, 3},
      {{30, 30, 30, 30, 30, 30}, -1},
      // Turning back starts afresh: -100 and -100 never make a notch.
      {{-100, 50, -100}, 0},
  };
  // Wheel events go to the centre of the first caption cell, inside the rows.
  const QPoint at = page->CellRect(0, 0).center();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    // Forty rows allow tops 0 to 29, so starting each case at 10 leaves room both ways.
    page->SetTopRow(10);
    // A delta of 120 is one notch, and negative scrolls down. -40 three times sums to -120: one
    // row. -90 four times runs -90, then -180 (one notch, -60 left), -150 (two, -30 left), -120
    // (three). Six 30s make 180: one notch up, 60 left over.
    for (int delta : c.deltas) {
      QWheelEvent wheel(at, page->Widget()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(page->Widget(), &wheel);
    }
    EXPECT_EQ(page->TopRow(), 10 + c.rows);
  }
}

TEST_F(PropsPage, TheSplitterZoneReachesBelowTheRowsAndIntoAnEmptyPage) {
  const QPoint origin = page->GridOrigin();
  // x lies 2 pixels left of the splitter. Each pass's SetSplitter(84) restores the starting
  // position, which the drawing test shows is 84.
  const int x = origin.x() + page->Splitter() - 2;
  for (int rows : {0, 2}) {
    SCOPED_TRACE(rows);
    page->Locked([&] { page->Items().Clear(); });
    for (int i = 0; i < rows; ++i) AddRow(QString("R%1").arg(i));
    page->SetSplitter(84);
    const int y = page->Height() - origin.y() - 5;
    // y lies below the last row, as MouseCoord's row of -1 confirms, for both the empty page and
    // the one with two rows.
    ASSERT_EQ(page->MouseCoord(QPoint(x, y)).y(), -1);
    QMouseEvent hover(QEvent::MouseMove, QPointF(x, y), QPointF(page->Widget()->mapToGlobal(QPoint(x, y))),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(page->Widget(), &hover);
    EXPECT_EQ(page->Widget()->cursor().shape(), Qt::SplitHCursor);
    QTest::mousePress(page->Widget(), Qt::LeftButton, {}, QPoint(x, y));
    // The move carries the left button as held, so the page treats it as a drag that the press
    // began.
    QMouseEvent drag(QEvent::MouseMove, QPointF(x + 20, y), QPointF(page->Widget()->mapToGlobal(QPoint(x + 20, y))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page->Widget(), &drag);
    QTest::mouseRelease(page->Widget(), Qt::LeftButton, {}, QPoint(x + 20, y));
    // A 20-pixel drag moves the splitter by 20, and the release ends the mouse capture.
    EXPECT_EQ(page->Splitter(), 84 + 20);
    EXPECT_FALSE(page->MouseCapture());
  }
}

TEST_F(PropsPage, AGlyphClickedWhileTheCommitBuildsItsRowAnewTogglesTheRowInItsPlace) {
  TestItem* a = AddRow("A", "1");
  TestItem* ref = AddRow("Ref");
  ref->SetExpandable(TELPropsPageItemExpandable::exAlways);
  page->clearOnCollapse = true;
  // Ref's children are Name at row 2 and Style at row 3, itself expandable; clearOnCollapse frees
  // them on every collapse.
  page->onExpand = [&](TELPropsPageItem* item) {
    if (item != ref) return;
    AddRow("Name", "n", ref);
    AddRow("Style", {}, ref)->SetExpandable(TELPropsPageItemExpandable::exAlways);
  };
  ref->Expand();
  // Writing A makes Ref's rows anew, as a reference's sub-properties are.
  a->onWrite = [&] {
    ref->Collapse();
    ref->Expand();
  };
  ASSERT_EQ(page->RowCount(), 4);
  ASSERT_EQ(page->Row(), 0);
  TypeKeys("2");
  // The rows are A 0, Ref 1, Name 2, Style 3.
  const QRect style = page->CellRect(0, 3);
  // Clicks 15 pixels into Style's caption cell, on its glyph, while the editor holds "2" for A;
  // the click first commits that text.
  QTest::mouseClick(page->Widget(), Qt::LeftButton, {}, QPoint(style.left() + 10 + 5, style.center().y()));
  EXPECT_EQ(a->DisplayValue(), "2");
  ASSERT_EQ(ref->Count(), 2);
  // The new Style in the same row is the one expanded and made current.
  EXPECT_TRUE(ref->Item(1)->Expanded());
  EXPECT_EQ(page->Row(), 3);
  EXPECT_EQ(page->ActiveItem(), ref->Item(1));
}

TEST_F(PropsPage, AReadOnlyRowShowsItsValueInTheValueColours) {
  TestItem* a = AddRow("A", "fixed");
  // A read-only row draws its value in ValuesColor and makes the line edit read-only; clearing the
  // flag restores the window colour as background.
  a->SetReadOnly(true);
  EXPECT_TRUE(page->InplaceEditor()->ReadOnlyLook());
  EXPECT_TRUE(Edit()->isReadOnly());
  EXPECT_EQ(Edit()->palette().color(QPalette::Text), ColorToQColor(page->ValuesColor()));
  a->SetReadOnly(false);
  EXPECT_EQ(Edit()->palette().color(QPalette::Base), ColorToQColor(clWindow));
}

TEST_F(PropsPage, AClickOnAValueMakesItsRowCurrentWithTheEditorFocusedAndTheValueSelected) {
  AddRow("A", "1");
  AddRow("B", "22");
  form->Widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
  // Clicks the middle of row 1's value cell.
  QTest::mouseClick(page->Widget(), Qt::LeftButton, {}, page->CellRect(1, 1).center());
  EXPECT_EQ(page->Row(), 1);
  EXPECT_TRUE(Edit()->hasFocus());
  EXPECT_EQ(Edit()->selectedText(), "22");
  // Typing into whatever widget has focus replaces the selected "22", which shows the editor
  // really holds focus.
  QTest::keyClicks(QApplication::focusWidget(), "5");
  EXPECT_EQ(Edit()->text(), "5");
}

TEST_F(PropsPage, TheEditorSitsOnTheCurrentValueCellTwoPixelsShort) {
  AddRow("A");
  AddRow("B");
  page->SetRow(1);
  const QRect cell = page->CellRect(1, 1);
  // The editor is as wide as the cell and two pixels shorter.
  EXPECT_EQ(page->InplaceEditor()->BoundsRect(), QRect(cell.left(), cell.top(), cell.width(), cell.height() - 2));
  page->InplaceEditor()->SetEditStyle(TELPropEditStyle::esPickList);
  // The button sits at the editor's right edge, in editor coordinates, leaving the line edit the
  // cell width less the button and 2 pixels.
  EXPECT_EQ(page->InplaceEditor()->ButtonRect(),
            QRect(cell.width() - TELPropsPageInplaceEdit::ButtonWidth, 0, TELPropsPageInplaceEdit::ButtonWidth,
                  cell.height() - 2));
  EXPECT_EQ(Edit()->width(), cell.width() - 2 - TELPropsPageInplaceEdit::ButtonWidth);
}

// ---- the drop-down list ----

class DropDown : public PropsPage {
 protected:
  TestItem* ListRow(int entries) {
    // The stored value is "v3", so an opened list selects index 3 when it has at least four
    // entries.
    TestItem* item = AddRow("List", "v3");
    for (int i = 0; i < entries; ++i) item->values << QString("v%1").arg(i);
    item->SetEditStyle(TELPropEditStyle::esPickList);
    page->SetRow(item->Row());
    return item;
  }
  TPopupListBox& List() { return page->InplaceEditor()->PickList(); }
  TPopupWindow& Popup() { return page->InplaceEditor()->PickListPopup(); }
};

TEST_F(DropDown, AListWithoutEntriesIs20High) {
  ListRow(0);
  page->InplaceEditor()->DropDown();
  ASSERT_TRUE(Popup().IsOpen());
  EXPECT_EQ(Popup().BoundsRect().height(), 20);
}

TEST_F(DropDown, TwelveEntriesShowEightAndScroll) {
  ListRow(12);
  page->InplaceEditor()->DropDown();
  // Eight entry rows plus 4. Twelve entries let the top index reach 12 - 8 = 4, and index 3 is the
  // stored "v3".
  EXPECT_EQ(Popup().BoundsRect().height(), 8 * List().ItemHeight() + 4);
  EXPECT_EQ(List().ItemIndex(), 3);
  EXPECT_EQ(List().MaxTopIndex(), 4);
  EXPECT_GE(Popup().BoundsRect().width(), page->InplaceEditor()->Width());
}

TEST_F(DropDown, OwnerDrawnEntriesTakeTheHeightsTheItemMeasures) {
  TestItem* item = ListRow(3);
  // Replaces the three v-entries; ListMeasureHeight then adds 1, 4 and 2 to the base height h.
  item->values = {"a", "bbbb", "cc"};
  item->SetOwnerDrawValues(true);
  page->InplaceEditor()->DropDown();
  const int h = List().ItemHeight();
  EXPECT_EQ(Popup().BoundsRect().height(), 4 + (h + 1) + (h + 4) + (h + 2));
  // grab() paints the list, calling ListDrawValue for each entry in order.
  List().Widget()->grab();
  EXPECT_EQ(item->drawn, QStringList({"a", "bbbb", "cc"}));
}

TEST_F(DropDown, ItOpensBelowTheEditorOrAboveWithoutRoomOnItsScreen) {
  ListRow(5);
  const QRect editor(page->InplaceEditor()->ClientToScreen({0, 0}), page->InplaceEditor()->BoundsRect().size());
  const int height = 5 * List().ItemHeight() + 4;
  // A screen that reaches as far above the editor as the list needs: the
  // popup is kept inside its screen.
  const int top = editor.top() - height;
  // The screen's last pixel row is editor.bottom() + height, so a list that high just fits below
  // the editor, starting at editor.bottom() + 1.
  Popup().SetScreenGeometry([&](const QPoint&) { return QRect(0, top, 1000, editor.bottom() + height + 1 - top); });
  page->InplaceEditor()->DropDown();
  EXPECT_EQ(Popup().BoundsRect().top(), editor.top() + editor.height());
  EXPECT_EQ(Popup().BoundsRect().left(), editor.left());
  page->InplaceEditor()->CloseUp(false);
  // With the screen two pixels shorter the list no longer fits below, but above, from editor.top()
  // - height, the screen still holds it.
  Popup().SetScreenGeometry([&](const QPoint&) { return QRect(0, top, 1000, editor.bottom() + height - 1 - top); });
  page->InplaceEditor()->DropDown();
  EXPECT_EQ(Popup().BoundsRect().top(), editor.top() - height);
}

TEST_F(DropDown, ChoosingAnEntryCommitsItAndSelectsTheText) {
  TestItem* item = ListRow(6);
  page->InplaceEditor()->DropDown();
  // Down moves from the stored index 3 to 4; Enter then commits "v4".
  QTest::keyClick(Edit(), Qt::Key_Down);
  EXPECT_EQ(List().ItemIndex(), 4);
  QTest::keyClick(Edit(), Qt::Key_Return);
  EXPECT_FALSE(Popup().IsOpen());
  EXPECT_EQ(item->DisplayValue(), "v4");
  EXPECT_EQ(Edit()->selectedText(), "v4");
  page->InplaceEditor()->DropDown();
  // A click on entry 1 commits without Enter.
  QTest::mouseClick(List().Widget(), Qt::LeftButton, {}, List().ItemRect(1).center());
  EXPECT_EQ(item->DisplayValue(), "v1");
}

TEST_F(DropDown, ItClosesWithoutAChoiceOnEscapeRowChangeScrollAndRebuild) {
  TestItem* item = ListRow(6);
  // Thirty more rows give the scroll closer room to move.
  for (int i = 0; i < 30; ++i) AddRow(QString("Row%1").arg(i));
  const std::pair<const char*, std::function<void()>> closers[] = {
      {"Escape", [&] { QTest::keyClick(Edit(), Qt::Key_Escape); }},
      {"row change", [&] { page->SetRow(item->Row() + 1); }},
      {"scroll", [&] { page->Scroll(TELScrollCode::scLineDown); }},
      {"rebuild", [&] { page->ItemsChanged(); }},
      {"press elsewhere", [&] { QTest::mousePress(form->Widget(), Qt::LeftButton, {}, QPoint(380, 380)); }},
  };
  for (const auto& [name, close] : closers) {
    SCOPED_TRACE(name);
    // Each pass starts at the top with the list row current and the list open, and Down moves the
    // list to "v4". Closing by any route must leave "v3"; the press at (380, 380) lands on the
    // form outside the page, which ends at 210 across.
    page->Scroll(TELScrollCode::scTop);
    page->SetRow(item->Row());
    page->InplaceEditor()->DropDown();
    ASSERT_TRUE(Popup().IsOpen());
    QTest::keyClick(Edit(), Qt::Key_Down);
    close();
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_EQ(item->DisplayValue(), "v3");
  }
}

TEST_F(DropDown, TheButtonOpensAndClosesTheList) {
  ListRow(4);
  const QPoint button = page->InplaceEditor()->ButtonRect().center();
  QWidget* editor = page->InplaceEditor()->Widget();
  // The button may be a child widget: childAt finds whichever widget lies under its centre, and
  // the clicks go there in that widget's coordinates.
  QWidget* target = editor->childAt(button);
  ASSERT_NE(target, nullptr);
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(editor, button));
  EXPECT_TRUE(Popup().IsOpen());
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(editor, button));
  EXPECT_FALSE(Popup().IsOpen());
}

// ---- drawing ----

class Drawing : public PropsPage {
 protected:
  // Alpha is masked off, so only red, green and blue are compared.
  QRgb Pixel(const QImage& image, int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
  QRgb Sys(TColor c) const { return ColorToQColor(c).rgb() & 0xFFFFFF; }
};

TEST_F(Drawing, TheGlyphShowsPlusWhenCollapsedAndMinusWhenExpanded) {
  TestItem* parent = AddRow("Parent");
  AddRow("Child", {}, parent);
  AddRow("Other");
  // With the child hidden the rows are Parent 0 and Other 1; making row 1 current draws row 0 as a
  // plain row.
  page->SetRow(1);
  QImage image = page->CellImage(0, 0);
  // The 9 x 9 square at (2, 3), black frame, white inside.
  EXPECT_EQ(Pixel(image, 2, 3), Sys(clBlack));
  EXPECT_EQ(Pixel(image, 10, 11), Sys(clBlack));
  EXPECT_EQ(Pixel(image, 11, 11), Sys(page->Color()));
  EXPECT_EQ(Pixel(image, 4, 5), Sys(clWhite));
  EXPECT_EQ(Pixel(image, 6, 7), Sys(clBlack));  // the bar across
  EXPECT_EQ(Pixel(image, 6, 5), Sys(clBlack));  // and the upright of the plus
  // Expanding keeps the bar and clears the upright, giving a minus.
  parent->Expand();
  image = page->CellImage(0, 0);
  EXPECT_EQ(Pixel(image, 6, 7), Sys(clBlack));
  EXPECT_EQ(Pixel(image, 6, 5), Sys(clWhite));
  // A row without children has no glyph.
  image = page->CellImage(0, 2);
  EXPECT_EQ(Pixel(image, 2, 3), Sys(page->Color()));
}

TEST_F(Drawing, RowEdgesShowTheCurrentRowSunkIn) {
  for (const char* c : {"A", "B", "C", "D"}) AddRow(c, "v");
  page->SetRow(2);
  // Pixel w - 1 is the caption cell's rightmost column, and h - 1 a row's bottom line.
  const int w = page->ColWidth(0);
  const int h = page->DefaultRowHeight();
  // Above the current row: dark lines close it.
  QImage above = page->CellImage(1, 1);
  EXPECT_EQ(Pixel(above, 5, h - 2), Sys(cl3DDkShadow));
  EXPECT_EQ(Pixel(above, 5, h - 1), Sys(clBtnShadow));
  // The current row: light lines below, dark ones on the caption's left.
  QImage current = page->CellImage(0, 2);
  EXPECT_EQ(Pixel(current, 0, 5), Sys(cl3DDkShadow));
  EXPECT_EQ(Pixel(current, 1, 5), Sys(clBtnShadow));
  EXPECT_EQ(Pixel(current, 5, h - 2), Sys(clBtnHighlight));
  EXPECT_EQ(Pixel(current, 5, h - 1), Sys(cl3DLight));
  // Other rows: a dotted line, every other pixel in the shadow colour.
  QImage other = page->CellImage(1, 3);
  EXPECT_EQ(Pixel(other, 0, h - 1), Sys(clBtnShadow));
  EXPECT_EQ(Pixel(other, 1, h - 1), Sys(page->Color()));
  EXPECT_EQ(Pixel(other, 2, h - 1), Sys(clBtnShadow));
  // The caption column ends in a shadow and a light line.
  QImage caption = page->CellImage(0, 3);
  EXPECT_EQ(Pixel(caption, w - 2, 4), Sys(clBtnShadow));
  EXPECT_EQ(Pixel(caption, w - 1, 4), Sys(clBtnHighlight));
}

TEST_F(Drawing, ClickingTheGlyphTogglesAndDraggingTheSplitterMovesIt) {
  TestItem* parent = AddRow("Parent");
  AddRow("Child", {}, parent);
  const QPoint origin = page->GridOrigin();
  const QRect row0 = page->CellRect(0, 0);
  // origin.x() + 5 hits the top-level row's glyph.
  QTest::mouseClick(page->Widget(), Qt::LeftButton, {}, QPoint(origin.x() + 5, row0.center().y()));
  EXPECT_TRUE(parent->Expanded());
  EXPECT_EQ(page->RowCount(), 2);
  // A double click on the caption outside the glyph toggles too.
  QTest::mouseDClick(page->Widget(), Qt::LeftButton, {}, QPoint(origin.x() + 40, row0.center().y()));
  EXPECT_FALSE(parent->Expanded());
  // The splitter starts at 84, so a 30-pixel drag left ends at 54.
  const int x = origin.x() + page->Splitter() - 2;
  QTest::mousePress(page->Widget(), Qt::LeftButton, {}, QPoint(x, row0.center().y()));
  QMouseEvent move(QEvent::MouseMove, QPointF(x - 30, row0.center().y()),
                   QPointF(page->Widget()->mapToGlobal(QPoint(x - 30, row0.center().y()))), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(page->Widget(), &move);
  QTest::mouseRelease(page->Widget(), Qt::LeftButton, {}, QPoint(x - 30, row0.center().y()));
  EXPECT_EQ(page->Splitter(), 84 - 30);
  EXPECT_FALSE(page->MouseCapture());
}

}  // namespace
