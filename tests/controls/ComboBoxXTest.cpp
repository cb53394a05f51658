// The extended combo box: text and ticks, auto-completion, the popup's size
// and place, the button bar's actions, auto-scroll and the drop-down button.
#include "controls/ComboBoxX.h"

#include "toolkit/Application.h"
#include "toolkit/Forms.h"
#include "toolkit/FreeWatch.h"
#include "toolkit/SystemLook.h"

#include "ControlsTestSupport.h"
#include "support/ManualTimer.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScopeGuard>

namespace {

// Each test gets a fixed setup: a multi-select combo box with three items, placed at known bounds
// on a 400x300 form, with no bar buttons. The screen rectangle can be changed by the test, and the
// auto-scroll timer is driven by hand, so popup placement and scroll ticks do not depend on the
// real display or clock.
class ComboBoxX : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetBounds(100, 100, 400, 300);
    combo = new TComboBoxX(&form);
    combo->SetParent(&form);
    // The 257x21 size is the one the geometry tests expect: a popup 257 wide whose list is 255
    // wide inside a one-pixel border, and a drop-down button 19 high inside the frame.
    combo->SetBounds(104, 197, 257, 21);
    combo->SetDropDownCount(16);
    combo->SetMultiSelect(true);
    combo->SetButtons({});
    // Rows are referred to by index throughout: 0 is Drama, 1 is Comedy and 2 is Action.
    combo->Items().SetCommaText("Drama,Comedy,Action");
    combo->OnChange = [this](TObject*) { ++changes; };
    // The popup asks this lambda for the screen around a point, so a test that shrinks `screen`
    // before DropDown decides whether the list still fits below the control.
    combo->Popup()->SetScreenGeometry([this](const QPoint&) { return screen; });
    auto timer = std::make_unique<ManualTimer>();
    scrollTimer = timer.get();
    // The combo takes ownership of the timer; the raw pointer kept above stays usable only as long
    // as the combo lives.
    combo->SetAutoScrollTimer(std::move(timer));
  }
  TPopupListBox* List() const { return combo->List(); }
  // The row's vertical centre at a chosen x. The default x of 40 lands on the item text, where a
  // click chooses the row (the bar tests rely on this). TickRow's x of 4 lands at the row's left
  // edge, where a click toggles the tick.
  QPoint RowPoint(int row, int x = 40) const { return QPoint(x, List()->ItemRect(row).center().y()); }
  void TickRow(int row) { Click(List()->Widget(), RowPoint(row, 4)); }
  // Built from the widget's global top-left and the 257x21 size set in SetUp, so it only holds
  // while the test keeps that size.
  QRect ComboOnScreen() const { return QRect(combo->Widget()->mapToGlobal(QPoint(0, 0)), QSize(257, 21)); }
  // The list's row height: the control's minimum height less 8 (13 with a
  // font 13 pixels high).
  int Row() const { return combo->MinHeight() - 8; }

  // Declared before the form: members are destroyed in reverse order, so the form and the combo go
  // before the look is released.
  LookPin classic;
  TForm form{nullptr};
  // Owned by the form, which is passed to its constructor; the fixture never deletes it.
  TComboBoxX* combo = nullptr;
  ManualTimer* scrollTimer = nullptr;
  QRect screen{0, 0, 1600, 1200};
  // Counts OnChange calls; tests reset it to zero before the step they measure.
  int changes = 0;
};

// -- text and ticks --

TEST_F(ComboBoxX, OpeningTicksTheItemsOfTheText) {
  // The text names the items out of list order; opening the list ticks each named item by name.
  combo->SetText("Comedy, Drama");
  combo->DropDown();
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_TRUE(List()->Checked(0));
  EXPECT_TRUE(List()->Checked(1));
  EXPECT_FALSE(List()->Checked(2));
  // Reset here so that only the tick below is counted.
  changes = 0;
  TickRow(1);  // untick Comedy
  // The text is rebuilt from the remaining ticks: only Drama is left.
  EXPECT_EQ(combo->GetText(), "Drama");
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(combo->DroppedDown());  // ticking keeps a multi-select list open
}

// Ticking Action (row 2) and then Drama (row 0) gives "Drama, Action", because the text is built
// in row order. Closing the list keeps it.
TEST_F(ComboBoxX, TheTextFollowsListOrderNotClickOrder) {
  combo->DropDown();
  TickRow(2);
  EXPECT_EQ(combo->GetText(), "Action");
  TickRow(0);
  EXPECT_EQ(combo->GetText(), "Drama, Action");
  combo->CloseUp();
  EXPECT_EQ(combo->GetText(), "Drama, Action");
}

// One parameterised case: its name, the text to apply, and the expected ticks on rows 0, 1 and 2.
struct TickCase {
  const char* what;
  const char* text;
  bool drama, comedy, action;
};

// gtest finds this overload by argument-dependent lookup and prints the case's name in failure
// messages instead of its bytes.
void PrintTo(const TickCase& c, std::ostream* os) { *os << c.what; }

class TextToTicks : public ComboBoxX, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TextToTicks, TicksFollowTheText) {
  const TickCase& c = GetParam();
  combo->SetText(c.text);
  // TextToList applies the text to the ticks without opening the list.
  combo->TextToList();
  EXPECT_EQ(List()->Checked(0), c.drama);
  EXPECT_EQ(List()->Checked(1), c.comedy);
  EXPECT_EQ(List()->Checked(2), c.action);
}

// Matching ignores letter case and blanks around tokens. A token that begins an item ("Dra") ticks
// that item, an unknown token ticks nothing, and a repeated token ticks its item once. The last
// lambda names each instance after `what`.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextToTicks,
    ::testing::Values(TickCase{"twoItems", "Comedy, Drama", true, true, false},
                      TickCase{"noBlankAfterTheDelimiter", "Drama,Comedy", true, true, false},
                      TickCase{"blanksAround", "  action ,drama  ", true, false, true},
                      TickCase{"emptyTicksNothing", "", false, false, false},
                      TickCase{"blanksTickNothing", "   ", false, false, false},
                      TickCase{"anItemBeingTyped", "Dra", true, false, false},
                      TickCase{"unknownToken", "Western", false, false, false},
                      TickCase{"eachTokenOnce", "Drama, drama", true, false, false}),
    [](const auto& info) { return std::string(info.param.what); });

// Without multi-select, TextToList moves the current row instead of ticking. " comedy " gives 1,
// the prefix "Act" gives 2, and an empty text gives -1.
TEST_F(ComboBoxX, WithoutMultiSelectTheCurrentItemFollowsTheText) {
  combo->SetMultiSelect(false);
  EXPECT_TRUE(combo->ItemDrag());
  combo->SetText(" comedy ");
  combo->TextToList();
  EXPECT_EQ(List()->ItemIndex(), 1);
  combo->SetText("Act");
  combo->TextToList();
  EXPECT_EQ(List()->ItemIndex(), 2);
  combo->SetText("");
  combo->TextToList();
  EXPECT_EQ(List()->ItemIndex(), -1);
}

// The handler records the text at the moment it runs, so the single "Action" shows that OnDropUp
// fires once, after the chosen item has become the text.
TEST_F(ComboBoxX, AClickOnAnItemOfASingleSelectListChoosesIt) {
  combo->SetMultiSelect(false);
  std::vector<QString> dropUps;
  combo->OnDropUp = [&](TObject*) { dropUps.push_back(combo->GetText()); };
  combo->DropDown();
  EXPECT_TRUE(combo->CloseOnSelect());
  Click(List()->Widget(), RowPoint(2));
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->GetText(), "Action");
  EXPECT_EQ(dropUps, std::vector<QString>{"Action"});
}

// -- auto-completion --

TEST_F(ComboBoxX, TypingCompletesTheLastItem) {
  combo->SetText("Drama, ");
  combo->LineEdit()->end(false);
  TypeText(combo->LineEdit(), "co");
  EXPECT_EQ(combo->GetText(), "Drama, Comedy");
  // The completed part "medy" is selected, so the next key replaces it.
  EXPECT_EQ(combo->LineEdit()->selectedText(), "medy");
  // The caret stays after the typed letters: "Drama, Co" is 9 characters.
  EXPECT_EQ(combo->LineEdit()->cursorPosition(), 9);
  // Typing on replaces the completion.
  TypeText(combo->LineEdit(), "m");
  EXPECT_EQ(combo->GetText(), "Drama, Comedy");
  // "m" overwrote the selected "m", and the rest of the completion, "edy", is selected again.
  EXPECT_EQ(combo->LineEdit()->selectedText(), "edy");
}

TEST_F(ComboBoxX, CompletionKeepsWhatTheUserTyped) {
  // With the list open the completed item is ticked, so the next tick keeps it.
  combo->SetText("Drama, ");
  combo->DropDown();
  ASSERT_TRUE(combo->DroppedDown());
  combo->LineEdit()->end(false);
  TypeText(combo->LineEdit(), "co");
  EXPECT_EQ(combo->GetText(), "Drama, Comedy");
  EXPECT_TRUE(List()->Checked(0));
  EXPECT_TRUE(List()->Checked(1));
  TickRow(2);
  EXPECT_EQ(combo->GetText(), "Drama, Comedy, Action");
  combo->CloseUp();
  // The items after the caret stay: a letter typed before an item is part
  // of that item, which then names none.
  const struct {
    const char* text;
    int caret;
    const char* typed;
    const char* after;
  } cases[] = {{"Drama, Comedy", 0, "A", "ADrama, Comedy"},
               {"Drama, , Comedy", 7, "a", "Drama, Action, Comedy"},
               {"Dr, Comedy", 2, "a", "Drama, Comedy"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    combo->SetText(c.text);
    combo->LineEdit()->setCursorPosition(c.caret);
    TypeText(combo->LineEdit(), c.typed);
    EXPECT_EQ(combo->GetText(), c.after);
  }
}

TEST_F(ComboBoxX, AnExactItemOrBackspaceCompletesNothing) {
  TypeText(combo->LineEdit(), "Drama");
  EXPECT_EQ(combo->GetText(), "Drama");
  // A word that already equals an item leaves nothing to select.
  EXPECT_FALSE(combo->LineEdit()->hasSelectedText());
  combo->SetText("");
  TypeText(combo->LineEdit(), "a");
  // "a" completes to Action, the first item that begins with it, since Drama does not.
  EXPECT_EQ(combo->GetText(), "Action");
  PressKey(combo->LineEdit(), Qt::Key_Backspace, Qt::NoModifier, "\b");
  // Backspace removes the selected "ction" and does not complete again.
  EXPECT_EQ(combo->GetText(), "A");
  PressKey(combo->LineEdit(), Qt::Key_Home);  // keys that type nothing complete nothing
  PressKey(combo->LineEdit(), Qt::Key_End);
  EXPECT_EQ(combo->GetText(), "A");
  EXPECT_FALSE(combo->LineEdit()->hasSelectedText());
  combo->SetAutoComplete(false);
  TypeText(combo->LineEdit(), "c");
  // With auto-completion off, the typed letter is simply appended to "A".
  EXPECT_EQ(combo->GetText(), "Ac");
  // An OnKeyUp of the form's data replaces the completion.
  combo->SetAutoComplete(true);
  combo->OnKeyUp = nullptr;
  combo->SetText("");
  TypeText(combo->LineEdit(), "d");
  EXPECT_EQ(combo->GetText(), "d");
}

// -- the popup --

TEST_F(ComboBoxX, ThreeItemsShowThreeRowsBelowTheControl) {
  combo->DropDown();
  const QRect anchor = ComboOnScreen();
  EXPECT_EQ(List()->ItemHeight(), Row());
  // The list sits at (1, 1), inside the popup's one-pixel border, and is 255 wide (257 less 2) and
  // three rows high.
  EXPECT_EQ(List()->BoundsRect(), QRect(1, 1, 255, 3 * Row()));
  EXPECT_FALSE(combo->ButtonBar()->Visible());
  // The popup is the list plus 2 border pixels. QRect::bottom() is top + height - 1, so bottom() +
  // 1 is the first row below the control.
  EXPECT_EQ(combo->Popup()->BoundsRect(), QRect(anchor.left(), anchor.bottom() + 1, 257, 3 * Row() + 2));
}

TEST_F(ComboBoxX, NoItemsNoRow) {
  combo->Items().Clear();
  combo->DropDown();
  EXPECT_EQ(List()->Height(), 0);
  // An empty list keeps only the two border pixels.
  EXPECT_EQ(combo->Popup()->Height(), 2);
}

TEST_F(ComboBoxX, NearTheBottomOfTheScreenTheListOpensAbove) {
  const QRect anchor = ComboOnScreen();
  // Leaves 20 pixels below the control. With rows of 13, the 41-pixel popup does not fit there, so
  // it is placed so that its bottom touches the control's top.
  screen = QRect(0, 0, 1600, anchor.bottom() + 20);
  combo->DropDown();
  EXPECT_EQ(combo->Popup()->BoundsRect(), QRect(anchor.left(), anchor.top() - (3 * Row() + 2), 257, 3 * Row() + 2));
}

TEST_F(ComboBoxX, ManyItemsScrollInDropDownCountRows) {
  for (int i = 0; i < 20; ++i) combo->Items().Add(QStringLiteral("Genre%1").arg(i));
  combo->DropDown();
  EXPECT_EQ(List()->Height(), 16 * Row());
  // 3 + 20 = 23 items with a DropDownCount of 16 show 16 rows and can scroll by up to 7.
  EXPECT_EQ(List()->MaxTopIndex(), 23 - 16);
}

TEST_F(ComboBoxX, TheBarMakesThePopupWideEnoughForItsButtons) {
  combo->SetWidth(60);
  combo->SetButtons({TCBXButton::cbxbEdit, TCBXButton::cbxbNew, TCBXButton::cbxbDelete, TCBXButton::cbxbUp,
                     TCBXButton::cbxbDown, TCBXButton::cbxbPin});
  combo->DropDown();
  // 6 x 15 + 1 (Edit) + 1 (Pin) + 3.
  EXPECT_EQ(combo->Popup()->Width(), 95);
  EXPECT_TRUE(combo->ButtonBar()->Visible());
  // The bar starts one pixel below the list, which ends at 3 * Row(). It is 92 wide (95 less 3)
  // and 13 high.
  EXPECT_EQ(combo->ButtonBar()->BoundsRect(), QRect(1, 3 * Row() + 2, 92, 13));
  // The list, its two border pixels, the 13-pixel bar and one more pixel.
  EXPECT_EQ(combo->Popup()->Height(), 3 * Row() + 2 + 13 + 1);
  // Unpinned only the pin shows, at the right end.
  TCBXBarButton* pin = combo->BarButton(TCBXButton::cbxbPin);
  EXPECT_TRUE(pin->Visible());
  // 77 is the bar's width of 92 less one button width of 15.
  EXPECT_EQ(pin->BoundsRect(), QRect(77, 0, 15, 13));
  EXPECT_FALSE(combo->BarButton(TCBXButton::cbxbNew)->Visible());
  // Pinning shows the other buttons and stops a chosen item from closing the list.
  Click(pin->Widget(), QPoint(5, 5));
  EXPECT_TRUE(combo->PinDown());
  EXPECT_FALSE(combo->CloseOnSelect());
  // Right-aligned 15 apart, one more after the pin; Edit at the left.
  const std::vector<std::pair<TCBXButton, int>> places{{TCBXButton::cbxbPin, 77},  {TCBXButton::cbxbDown, 61},
                                                       {TCBXButton::cbxbUp, 46},   {TCBXButton::cbxbDelete, 31},
                                                       {TCBXButton::cbxbNew, 16},  {TCBXButton::cbxbEdit, 1}};
  for (const auto& [kind, x] : places) {
    EXPECT_TRUE(combo->BarButton(kind)->Visible()) << static_cast<int>(kind);
    EXPECT_EQ(combo->BarButton(kind)->Left(), x) << static_cast<int>(kind);
  }
  // The hints are taken in button order from the comma list; the pin gets an empty hint because
  // the list stops at New.
  combo->SetButtonHint("Bearbeiten,Neu");
  EXPECT_EQ(combo->BarButton(TCBXButton::cbxbNew)->Hint(), "Neu");
  EXPECT_EQ(combo->BarButton(TCBXButton::cbxbPin)->Hint(), "");

  // The picture of the open list with its bar, for looking at.
  combo->SetWidth(257);
  combo->SetText("Comedy, Action");
  combo->CloseUp();
  combo->DropDown();
  List()->SetSelected(2, true);
  List()->SetItemIndex(2);
  // Called by hand after choosing row 2 in code, so the pictured bar shows the enabled state for
  // that choice.
  combo->UpdateButtons();
  // Classic on the left, themed on the right, three times as large.
  const QImage control = combo->Widget()->grab().toImage();
  const QImage popup = combo->Popup()->Widget()->grab().toImage();
  QImage themedControl, themedPopup;
  {
    // Scoped: the themed look applies only inside this block, and the classic look returns at its
    // end.
    LookPin themed(true);
    themedControl = combo->Widget()->grab().toImage();
    themedPopup = combo->Popup()->Widget()->grab().toImage();
  }
  // Two columns, each three times 257 wide, with 10-pixel margins and a 10-pixel gap: 6 * 257 +
  // 30. The height fits the control and the popup scaled by three, plus margins.
  QImage sheet(6 * 257 + 30, 3 * (21 + popup.height()) + 20, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  painter.drawImage(QRect(10, 10, 3 * control.width(), 3 * control.height()), control);
  painter.drawImage(QRect(10, 10 + 3 * 21, 3 * popup.width(), 3 * popup.height()), popup);
  painter.drawImage(QRect(20 + 3 * 257, 10, 3 * themedControl.width(), 3 * themedControl.height()), themedControl);
  painter.drawImage(QRect(20 + 3 * 257, 10 + 3 * 21, 3 * themedPopup.width(), 3 * themedPopup.height()),
                    themedPopup);
  painter.end();
  // Only written for inspection; nothing is asserted on the file.
  sheet.save(QStringLiteral(VORNIK_BINARY_DIR "/combobox-popup.png"));
}

TEST_F(ComboBoxX, WithoutButtonsThePopupIsTheListAndItsBorder) {
  combo->DropDown();
  const QImage popup = combo->Popup()->Widget()->grab().toImage();
  const int bottom = 3 * Row() + 1;
  // Width 257 and height 3 * Row() + 2, so the last pixel row has index 3 * Row() + 1.
  ASSERT_EQ(popup.size(), QSize(257, bottom + 1));
  EXPECT_EQ(PixelAt(popup, 0, 0), Sys(clWindowFrame));
  EXPECT_EQ(PixelAt(popup, 256, bottom), Sys(clWindowFrame));
  // The frame colour at the corners and in the middle of the bottom edge shows the border is drawn
  // on all four sides.
  EXPECT_EQ(PixelAt(popup, 128, bottom), Sys(clWindowFrame));
}

TEST_F(ComboBoxX, TheSimpleStyleIsRefused) {
  combo->SetStyle(TComboBoxStyle::csSimple);
  // csSimple is turned into csDropDown.
  EXPECT_EQ(combo->Style(), TComboBoxStyle::csDropDown);
  combo->SetItemHeight(20);  // not an owner-draw style
  // Item height is only taken in an owner-draw style; otherwise it stays 13.
  EXPECT_EQ(combo->ItemHeight(), 13);
  combo->SetStyle(TComboBoxStyle::csOwnerDrawFixed);
  combo->SetItemHeight(20);
  EXPECT_EQ(combo->ItemHeight(), 20);
  // In owner-draw, an item height of 20 raises the minimum height to 24 (20 + 4), and the height
  // follows.
  EXPECT_EQ(combo->MinHeight(), 24);
  EXPECT_EQ(combo->Height(), 24);
}

// -- the bar's actions --

class ComboBoxXBar : public ComboBoxX {
 protected:
  // Every bar test starts with all six buttons and the list already open.
  void SetUp() override {
    ComboBoxX::SetUp();
    combo->SetButtons({TCBXButton::cbxbEdit, TCBXButton::cbxbNew, TCBXButton::cbxbDelete, TCBXButton::cbxbUp,
                       TCBXButton::cbxbDown, TCBXButton::cbxbPin});
    combo->DropDown();
  }
  bool Enabled(TCBXButton kind) const { return combo->BarButton(kind)->Enabled(); }
};

// With nothing chosen, only New is enabled. Choosing row 0 enables Edit, Delete and Down, but not
// Up. Ctrl+clicking row 2 makes two rows chosen, which disables Edit, and the last row being
// chosen disables Down.
TEST_F(ComboBoxXBar, ButtonsFollowTheChosenItems) {
  combo->UpdateButtons();
  EXPECT_TRUE(Enabled(TCBXButton::cbxbNew));
  EXPECT_FALSE(Enabled(TCBXButton::cbxbEdit));
  EXPECT_FALSE(Enabled(TCBXButton::cbxbDelete));
  Click(List()->Widget(), RowPoint(0));
  EXPECT_TRUE(Enabled(TCBXButton::cbxbEdit));
  EXPECT_TRUE(Enabled(TCBXButton::cbxbDelete));
  EXPECT_FALSE(Enabled(TCBXButton::cbxbUp));  // the first row
  EXPECT_TRUE(Enabled(TCBXButton::cbxbDown));
  Click(List()->Widget(), RowPoint(2), Qt::ControlModifier);
  EXPECT_FALSE(Enabled(TCBXButton::cbxbEdit));
  EXPECT_TRUE(Enabled(TCBXButton::cbxbDelete));
  EXPECT_FALSE(Enabled(TCBXButton::cbxbDown));
}

TEST_F(ComboBoxXBar, NewItemsAreNumberedAndEditedAtOnce) {
  // The lower-case "newitem" already present makes the proposed name NewItem2. The next test shows
  // the name differs without it.
  combo->Items().Add("newitem");
  combo->NewItem();
  EXPECT_EQ(combo->Items().Count(), 5);
  EXPECT_EQ(combo->Items()[4], "NewItem2");
  EXPECT_EQ(List()->ItemIndex(), 4);
  ASSERT_NE(combo->ActiveEditor(), nullptr);
  EXPECT_TRUE(combo->ActiveEditor()->Visible());
  EXPECT_EQ(combo->ActiveEditor()->GetText(), "NewItem2");
  // The in-place editor is placed over the new row (row 4).
  EXPECT_EQ(combo->ActiveEditor()->Top(), List()->ItemRect(4).top());
  // Keys typed in the combo box go to the editor.
  TypeText(combo->LineEdit(), "Western");
  EXPECT_EQ(combo->ActiveEditor()->GetText(), "Western");
  // Return commits the editor's text to the item and keeps the list open.
  PressKey(combo->LineEdit(), Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(combo->ActiveEditor(), nullptr);
  EXPECT_EQ(combo->Items()[4], "Western");
  EXPECT_TRUE(combo->DroppedDown());
}

// csDropDownList and csOwnerDrawFixed have no line edit, so the keys are sent to the control's own
// widget.
TEST_F(ComboBoxXBar, InTheStylesWithoutAnEditTheKeysGoToTheItemEditor) {
  for (TComboBoxStyle style : {TComboBoxStyle::csDropDownList, TComboBoxStyle::csOwnerDrawFixed}) {
    SCOPED_TRACE(static_cast<int>(style));
    combo->SetStyle(style);
    combo->NewItem();
    ASSERT_NE(combo->ActiveEditor(), nullptr);
    // Without an edit the control itself has the keys.
    TypeText(combo->Widget(), "Western");
    EXPECT_EQ(combo->ActiveEditor()->GetText(), "Western");
    PressKey(combo->Widget(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(combo->ActiveEditor(), nullptr);
    EXPECT_EQ(combo->Items()[combo->Items().Count() - 1], "Western");
    EXPECT_TRUE(combo->DroppedDown());
  }
}

TEST_F(ComboBoxXBar, ItemEventsCanRefuse) {
  // Without "newitem" the proposed text is not "NewItem2", so this handler refuses and the count
  // stays 3.
  combo->OnNewItem = [](TObject*, QString& text, TObject*&, bool& enabled) { enabled = text == "NewItem2"; };
  combo->NewItem();
  EXPECT_EQ(combo->Items().Count(), 3);
  // A handler may change the new item's text before it is added.
  combo->OnNewItem = [](TObject*, QString& text, TObject*&, bool&) { text = "Thriller"; };
  combo->NewItem();
  EXPECT_EQ(combo->Items()[3], "Thriller");
  // Escape only cancels the editing; the item added by NewItem stays.
  PressKey(combo->LineEdit(), Qt::Key_Escape, Qt::NoModifier, "\x1b");  // cancels the edit
  EXPECT_EQ(combo->ActiveEditor(), nullptr);
  EXPECT_EQ(combo->Items()[3], "Thriller");
  combo->OnDeleteItem = [](TObject*, bool& enabled) { enabled = false; };
  combo->DeleteItems();
  EXPECT_EQ(combo->Items().Count(), 4);
  combo->OnMoveUpItem = [](TObject*, bool& enabled) { enabled = false; };
  // With OnMoveUpItem refusing, MoveItem(true) leaves Thriller at row 3.
  combo->MoveItem(true);
  EXPECT_EQ(combo->Items()[3], "Thriller");
  combo->OnModifiedItem = [](TObject*, QString&, TObject*&, bool& enabled) { enabled = false; };
  combo->EditItem();
  TypeText(combo->LineEdit(), "X");
  PressKey(combo->LineEdit(), Qt::Key_Return, Qt::NoModifier, "\r");
  // OnModifiedItem refusing keeps the old text even after Return.
  EXPECT_EQ(combo->Items()[3], "Thriller");
}

// Drama and Action are ticked. Rows 0 and 1 (Drama and Comedy) are then chosen and deleted, so
// Action becomes row 0, keeps its tick, and the text shrinks to "Action".
TEST_F(ComboBoxXBar, DeleteAndMoveWorkOnTheChosenItems) {
  combo->SetText("Drama, Action");
  combo->TextToList();
  Click(List()->Widget(), RowPoint(0));
  Click(List()->Widget(), RowPoint(1), Qt::ControlModifier);
  combo->DeleteItems();
  ASSERT_EQ(combo->Items().Count(), 1);
  EXPECT_EQ(combo->Items()[0], "Action");
  EXPECT_TRUE(List()->Checked(0));
  EXPECT_EQ(combo->GetText(), "Action");
  combo->Items().Add("Drama");
  Click(List()->Widget(), RowPoint(1));
  // Drama (row 1) moves up to row 0. The current row follows it, and Action's tick follows Action
  // to row 1.
  combo->MoveItem(true);
  EXPECT_EQ(combo->Items()[0], "Drama");
  EXPECT_EQ(List()->ItemIndex(), 0);
  EXPECT_TRUE(List()->Checked(1));  // the tick moved with Action
}

// -- auto-scroll --

TEST_F(ComboBoxX, TheListScrollsWhileThePointerRestsAtAnEdge) {
  // 43 items in 16 visible rows, so the list can scroll by up to 27.
  for (int i = 0; i < 40; ++i) combo->Items().Add(QStringLiteral("Genre%1").arg(i));
  combo->DropDown();
  QWidget* list = List()->Widget();
  // Two pixels above the list's bottom counts as the lower edge and starts the timer at 500 ms.
  MouseEvent(list, QEvent::MouseMove, QPoint(40, List()->Height() - 2), Qt::NoButton);
  EXPECT_TRUE(scrollTimer->Active());
  EXPECT_EQ(scrollTimer->Interval(), 500);
  std::vector<int> intervals;
  for (int i = 0; i < 10; ++i) {
    scrollTimer->Fire();
    intervals.push_back(scrollTimer->Interval());
  }
  // 50 ms faster each tick down to 100 ms, one row each.
  EXPECT_EQ(intervals, (std::vector<int>{450, 400, 350, 300, 250, 200, 150, 100, 100, 100}));
  // Ten ticks of one row each, from row 0.
  EXPECT_EQ(List()->TopIndex(), 10);
  // At the end the timer stops and starts slow again.
  for (int i = 0; i < 30 && scrollTimer->Active(); ++i) scrollTimer->Fire();
  EXPECT_EQ(List()->TopIndex(), List()->MaxTopIndex());
  EXPECT_FALSE(scrollTimer->Active());
  EXPECT_EQ(scrollTimer->Interval(), 500);
  // At the top it runs upwards; in the middle it stops.
  MouseEvent(list, QEvent::MouseMove, QPoint(40, 2), Qt::NoButton);
  scrollTimer->Fire();
  EXPECT_EQ(List()->TopIndex(), List()->MaxTopIndex() - 1);
  // A move away from both edges stops the timer.
  MouseEvent(list, QEvent::MouseMove, QPoint(40, 60), Qt::NoButton);
  EXPECT_FALSE(scrollTimer->Active());
  combo->SetAutoScroll(false);
  MouseEvent(list, QEvent::MouseMove, QPoint(40, 2), Qt::NoButton);
  EXPECT_FALSE(scrollTimer->Active());
}

// -- the drop-down button --

TEST_F(ComboBoxX, TheDropDownButtonHoldsWhilePressed) {
  const QRect button = combo->ButtonRect();
  // The button sits inside the one-pixel frame at the right end and is 19 high (21 less 2). The
  // edit area starts at (3, 3) and is 16 high.
  EXPECT_EQ(button, QRect(257 - VerticalScrollBarWidth() - 1, 1, VerticalScrollBarWidth(), 19));
  EXPECT_EQ(combo->EditRect(), QRect(3, 3, 257 - 5 - VerticalScrollBarWidth(), 16));
  QWidget* widget = combo->Widget();
  // The list opens on the press, not on the release.
  MouseEvent(widget, QEvent::MouseButtonPress, button.center(), Qt::LeftButton);
  EXPECT_TRUE(combo->DroppedDown());
  // Keys are ignored while the button is held.
  TypeText(combo->LineEdit(), "x");
  EXPECT_EQ(combo->GetText(), "");
  MouseEvent(widget, QEvent::MouseButtonRelease, button.center(), Qt::NoButton);
  EXPECT_TRUE(combo->DroppedDown());
  // A press on the button of an open list closes it and opens nothing.
  MouseEvent(widget, QEvent::MouseButtonPress, button.center(), Qt::LeftButton);
  // The second press only closes the list; it does not reopen it.
  EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(ComboBoxX, OnDropDownMayRefuseOrFreeTheControl) {
  combo->OnDropDown = [](TObject*, bool& enabled) { enabled = false; };
  combo->DropDown();
  EXPECT_FALSE(combo->DroppedDown());
  // The handler frees the control while the control is still dispatching its own mouse-down. The
  // watch then shows it is gone once Dispatch returns.
  combo->OnDropDown = [this](TObject*, bool&) { TComponent::Free(combo); };
  TFreeWatch watch(combo);
  TMessage press;
  press.Kind = TMessageKind::MouseDown;
  press.Pos = combo->ButtonRect().center();
  combo->Dispatch(press);
  EXPECT_TRUE(watch.Gone());
}

TEST_F(ComboBoxX, KeysOpenAndCloseTheList) {
  PressKey(combo->LineEdit(), Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(combo->DroppedDown());
  PressKey(combo->LineEdit(), Qt::Key_Escape, Qt::NoModifier, "\x1b");
  EXPECT_FALSE(combo->DroppedDown());
  combo->SetMultiSelect(false);
  PressKey(combo->LineEdit(), Qt::Key_F4);
  // With no current row (empty text gives -1), two Downs land on row 1, Comedy, which Return
  // chooses.
  PressKey(combo->LineEdit(), Qt::Key_Down);
  PressKey(combo->LineEdit(), Qt::Key_Down);
  PressKey(combo->LineEdit(), Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->GetText(), "Comedy");
}

TEST_F(ComboBoxX, DisablingClosesTheList) {
  combo->DropDown();
  combo->SetEnabled(false);
  EXPECT_FALSE(combo->DroppedDown());
  // DropDown does nothing while the control is disabled.
  combo->DropDown();
  EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(ComboBoxX, TheHeightRuleKeepsStoredHeights) {
  // The frame, the text height of the field's font, a quarter of the
  // smaller of it and the system font's text height, and one pixel more for
  // a font of 9 points or less: with faces of pinned pixel sizes, whose text
  // heights are 13 (11 pixels, 8 points), 14 (12), 19 (16) and 24 (20, 15
  // points).
  const QFont system = QApplication::font();
  // Restores the application font when the test ends, so later tests see the original.
  const auto restore = qScopeGuard([&system] { QApplication::setFont(system); });
  const struct {
    int fieldPixels;
    int systemPixels;
    int minimum;
  } cases[] = {{11, 16, 4 + 13 + 13 / 4 + 1}, {20, 12, 4 + 24 + 14 / 4}};
  for (const auto& c : cases) {
    QFont face(QStringLiteral("DejaVu Sans"));
    face.setPixelSize(c.systemPixels);
    QApplication::setFont(face);
    combo->Font().SetName(QStringLiteral("DejaVu Sans"));
    combo->Font().SetHeight(-c.fieldPixels);
    EXPECT_EQ(combo->MinHeight(), c.minimum) << c.fieldPixels << " " << c.systemPixels;
  }
  combo->SetHeight(10);
  // Outside loading, a height below the minimum is raised to 31, the minimum of the last case.
  EXPECT_EQ(combo->Height(), 4 + 24 + 14 / 4);
  form.BeginLoading();
  combo->SetHeight(10);
  form.EndLoading();
  // A height stored while loading is kept even below the minimum.
  EXPECT_EQ(combo->Height(), 10);
  combo->SetDesigning(true);
  combo->SetStyle(TComboBoxStyle::csDropDownList);
  // At design time a style change does not reapply the height rule.
  EXPECT_EQ(combo->Height(), 10);
  combo->DropDown();
  EXPECT_FALSE(combo->DroppedDown());  // nothing drops down at design time
}

}  // namespace
