/*
 * A combo box control whose drop-down is a popup window holding a check-box list and a bar of six
 * small action buttons (edit, new, delete, up, down, pin). TextToList makes the list's selection
 * or ticks follow the control's text, and ListToText rebuilds the text from the list; most state
 * changes call one or both, and an open popup is resized by LayoutPopup and LayoutButtons. The
 * edit button places a TCBXInplaceEdit over a list row, and while it runs a KeyForwarder sends the
 * control's keystrokes to it, because the popup never takes the focus. The pin button keeps the
 * popup open after a choice and shows the other buttons. TComboBoxX publishes the control's
 * properties for the designer.
 */
#include "controls/ComboBoxX.h"

#include "controls/Glyphs.h"
#include "controls/EdgeDrawing.h"
#include "toolkit/Application.h"
#include "toolkit/FreeWatch.h"
#include "toolkit/ScopedValue.h"
#include "toolkit/StoredBounds.h"
#include "toolkit/SysUtils.h"
#include "toolkit/SystemLook.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionComboBox>

// Builds the set type for the Buttons property once, on first call. The names are listed in the
// same order as the actions array in the constructor, whose loop turns each index into a
// TCBXButton.
const TTypeInfo& CBXButtonsType() {
  static const TTypeInfo element = TTypeInfo::Enumeration(
      "TCBXButton", {"cbxbEdit", "cbxbNew", "cbxbDelete", "cbxbUp", "cbxbDown", "cbxbPin"});
  static const TTypeInfo info = TTypeInfo::Set("TCBXButtons", element);
  return info;
}

namespace {

// Each bar button is 15 by 13 pixels; LayoutPopup and LayoutButtons step across the bar by this
// width.
constexpr int kBarButtonWidth = 15;
constexpr int kBarButtonHeight = 13;
// The auto-scroll timer starts at interval 500 and each tick shortens it by 50 down to 100, so the
// ninth tick onward runs at the fastest rate: 500, 450, ..., 100.
constexpr int kScrollStart = 500;
constexpr int kScrollFastest = 100;
constexpr int kScrollStep = 50;
// F4 is taken as F1 plus three, which relies on the function-key codes being consecutive.
constexpr uint16_t kKeyF4 = VK_F1 + 3;

bool IsOwnerDraw(TComboBoxStyle style) {
  return style == TComboBoxStyle::csOwnerDrawFixed || style == TComboBoxStyle::csOwnerDrawVariable;
}

// The items of a text: cut at the delimiter, blanks around each trimmed,
// empty ones left out.
QStringList Tokens(const QString& text, QChar delimiter) {
  // For example "a, ,b " cut at ',' gives "a" and "b": the blank middle part trims to nothing and
  // is dropped.
  QStringList tokens;
  for (const QString& part : text.split(delimiter)) {
    const QString token = Trim(part);
    if (!token.isEmpty()) tokens << token;
  }
  return tokens;
}

}  // namespace

// ---- TCBXInplaceEdit ----

const TClassInfo& TCBXInplaceEdit::StaticClass() {
  // Registers the class under TEdit for the component system; the static is built on first call.
  static const TClassInfo info("TCBXInplaceEdit", &TEdit::StaticClass());
  return info;
}

// The edit stays hidden until EditItem places it over a row, and without a tab stop Tab never
// lands on it.
TCBXInplaceEdit::TCBXInplaceEdit(TComponent* owner) : TEdit(owner) {
  LineEdit()->setFrame(false);
  // The text starts 3 pixels in from the left edge.
  LineEdit()->setTextMargins(3, 0, 0, 0);
  SetTabStop(false);
  SetVisible(false);
}

// Return finishes with acceptance and Escape without; the key is zeroed so no one else acts on it.
// The handler is copied before the call because FinishEdit ends in DropEdit, which clears OnFinish
// while the copy is still running.
void TCBXInplaceEdit::KeyDown(uint16_t& key, TShiftState shift) {
  TEdit::KeyDown(key, shift);
  if (key != VK_RETURN && key != VK_ESCAPE) return;
  const bool accepted = key == VK_RETURN;
  key = 0;
  if (OnFinish) {
    const auto finish = OnFinish;
    finish(accepted);
  }
}

// Losing the focus cancels the edit. After Return or Escape, DropEdit has already cleared
// OnFinish, so the exit caused by hiding the editor calls nothing.
void TCBXInplaceEdit::DoExit() {
  TEdit::DoExit();
  if (OnFinish) {
    const auto finish = OnFinish;
    finish(false);
  }
}

// ---- TCBXBarButton ----

const TClassInfo& TCBXBarButton::StaticClass() {
  static const TClassInfo info("TCBXBarButton", &TOrqJvSpeedButton::StaticClass());
  return info;
}

// Every bar button has the fixed bar-button size; LayoutButtons later moves it but keeps that
// size.
TCBXBarButton::TCBXBarButton(TComponent* owner, TCBXButton kind) : TOrqJvSpeedButton(owner), m_kind(kind) {
  SetBounds(0, 0, kBarButtonWidth, kBarButtonHeight);
}

// The latched state used by the pin, kept apart from the momentary press; it repaints at once.
void TCBXBarButton::SetDown(bool value) {
  m_down = value;
  Invalidate();
}

// Edit, Up and Down have one picture for both states; New and Delete switch to their own disabled
// picture.
QImage TCBXBarButton::Picture() const {
  const bool enabled = Enabled();
  switch (m_kind) {
    case TCBXButton::cbxbEdit: return Glyphs::ComboEdit();
    case TCBXButton::cbxbNew: return enabled ? Glyphs::ComboNew() : Glyphs::ComboNewDisabled();
    case TCBXButton::cbxbDelete: return enabled ? Glyphs::ComboDelete() : Glyphs::ComboDeleteDisabled();
    case TCBXButton::cbxbUp: return Glyphs::ComboUp();
    case TCBXButton::cbxbDown: return Glyphs::ComboDown();
    case TCBXButton::cbxbPin: {
      // The pin strip holds four 13-by-11 frames side by side, chosen with disabled first, then
      // pressed, then latched down. For example a latched, enabled, unpressed pin gives state 3
      // and copies x 39 to 51.
      const int state = !enabled ? 1 : Pressed() ? 2 : m_down ? 3 : 0;
      return Glyphs::ComboPins().copy(state * 13, 0, 13, 11);
    }
  }
  return QImage();
}

// The face is filled, then a thin edge drawn raised when hot and enabled, or sunken when pressed
// or latched down.
void TCBXBarButton::Paint() {
  TCanvas& canvas = Canvas();
  const QRect all(0, 0, Width(), Height());
  canvas.Brush().SetColor(clBtnFace);
  canvas.FillRect(all);
  const bool sunken = Pressed() || m_down;
  if (sunken || (Hot() && Enabled())) DrawThinEdge(canvas, all, !sunken);
  const QImage picture = Picture();
  // New, Delete and Pin have pictures of their own for the disabled state.
  const bool ownDisabledPicture = m_kind == TCBXButton::cbxbNew || m_kind == TCBXButton::cbxbDelete ||
                                  m_kind == TCBXButton::cbxbPin;
  // A sunken button draws its picture one pixel down and right, so it looks pushed in.
  const int shift = sunken ? 1 : 0;
  DrawPicture(canvas, (all.width() - picture.width()) / 2 + shift, (all.height() - picture.height()) / 2 + shift,
              picture, Enabled() || ownDisabledPicture);
}

// ---- TCBXPopup ----

const TClassInfo& TCBXPopup::StaticClass() {
  static const TClassInfo info("TCBXPopup", &TPopupWindow::StaticClass());
  return info;
}

// Zero or less means the popup has no bar; LayoutPopup sets it.
void TCBXPopup::SetBarTop(int value) {
  m_barTop = value;
  Invalidate();
}

void TCBXPopup::Paint() {
  TPopupWindow::Paint();
  // With no bar there is nothing to separate, so only the plain popup is drawn.
  if (m_barTop <= 0) return;
  // A light line under the list, continued down the right side in shadow.
  TCanvas& canvas = Canvas();
  canvas.Brush().SetColor(clBtnHighlight);
  // Widths and heights are clamped at zero so a popup narrower than its frame draws nothing
  // instead of a negative rectangle.
  canvas.FillRect(QRect(1, m_barTop, std::max(0, Width() - 2), 1));
  canvas.Brush().SetColor(clBtnShadow);
  canvas.FillRect(QRect(Width() - 2, m_barTop + 1, 1, std::max(0, Height() - m_barTop - 2)));
}

// ---- TCustomComboBoxX ----

// Hands the keys typed into the control to the item editor while one runs:
// the popup never takes the focus, so the control keeps it.
class TCustomComboBoxX::KeyForwarder : public QObject {
 public:
  // Holds a reference to the combo that owns it; the combo keeps the forwarder in a member, so the
  // reference lasts as long as the filter does.
  explicit KeyForwarder(TCustomComboBoxX& combo) : m_combo(combo) {}
  // Only key presses and releases are taken, and only while an item editor runs. A fresh event
  // with the same key, modifiers, text, repeat flag and count goes to the editor's line edit, and
  // returning true keeps the original target from handling the key too.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    TCBXInplaceEdit* editor = m_combo.m_activeEditor;
    if (!editor) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                   static_cast<ushort>(key->count()));
    QCoreApplication::sendEvent(editor->LineEdit(), &copy);
    return true;
  }

 private:
  TCustomComboBoxX& m_combo;
};

// Registers the class under TWinControl; TComboBoxX registers beneath it.
const TClassInfo& TCustomComboBoxX::StaticClass() {
  static const TClassInfo info("TCustomComboBoxX", &TWinControl::StaticClass());
  return info;
}

// m_signals is the context object for the Qt connection below, so the connection ends when the
// control is destroyed.
TCustomComboBoxX::TCustomComboBoxX(TComponent* owner)
    : TWinControl(owner), m_signals(std::make_unique<QObject>()), m_keyForwarder(std::make_unique<KeyForwarder>(*this)) {
  // The paint widget hands each repaint to Paint with a canvas set up like the control's.
  auto* widget = new TPaintWidget([this](QPainter& painter, const QRect&) {
    TCanvas canvas(&painter);
    PrepareControlCanvas(canvas, *this);
    Paint(canvas);
  });
  widget->setFocusPolicy(Qt::StrongFocus);
  // The line edit is a frameless child of the paint widget; PlaceEditor shows it and sets its
  // rectangle.
  m_lineEdit = new QLineEdit(widget);
  m_lineEdit->setFrame(false);
  widget->setFocusProxy(m_lineEdit);
  // m_syncing is set by TextChanged while it pushes m_text into the edit, so those updates and
  // unchanged text are ignored here. Only the user's typing is stored and reported through Change.
  QObject::connect(m_lineEdit, &QLineEdit::textChanged, m_signals.get(), [this](const QString& text) {
    if (m_syncing || text == m_text) return;
    m_text = text;
    Application().Guard([this] {
      TFreeWatch watch(this);
      Change();
      // A change handler may free the control, so the watch is checked before anything else is
      // touched; a closed popup needs no resync.
      if (watch.Gone() || !DroppedDown()) return;
      TextToList();
      // In the drop-down list style the text must name an item, so after the list follows the text
      // the text is rebuilt from the list.
      if (m_style == TComboBoxStyle::csDropDownList) ListToText(false);
    });
  });
  AttachWidget(widget);
  // The edit has the keys in the drop-down style, the control itself in the
  // others: either way they go to a running item editor.
  m_lineEdit->installEventFilter(m_keyForwarder.get());
  // The filter is installed on both because PlaceEditor makes the edit the focus proxy only in the
  // drop-down style.
  widget->installEventFilter(m_keyForwarder.get());

  m_popup = new TCBXPopup(this);
  // Every close, whatever its cause, reaches AfterCloseUp here, which does the cleanup.
  m_popup->OnCloseUp = [this](TObject*, TPopupCloseReason) { AfterCloseUp(); };
  m_list = new TPopupListBox(this);
  m_list->SetParent(m_popup);
  m_list->SetCheckBoxes(true);
  // A tick sets m_checkCapture, so the coming mouse-up is not taken as a choice and mouse moves
  // leave ItemIndex alone. Capturing the mouse while the left button is held keeps moves coming
  // when the pointer leaves the list, which lets a tick drag auto-scroll. The text is rebuilt from
  // the ticks at once.
  m_list->OnClickCheck = [this](TObject*, int) {
    if (!DroppedDown()) return;
    m_checkCapture = true;
    if (QGuiApplication::mouseButtons() & Qt::LeftButton) m_list->SetMouseCapture(true);
    ListToText(false);
    UpdateButtons();
  };
  m_list->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { UpdateButtons(); };
  m_list->OnMouseUp = [this](TObject*, TMouseButton button, TShiftState, int x, int y) { ListMouseUp(button, x, y); };
  m_list->OnMouseMove = [this](TObject*, TShiftState shift, int x, int y) { ListMouseMove(shift, x, y); };
  // A double-click closes only when pinned or multi-select, because otherwise the first click's
  // mouse-up has already closed the popup.
  m_list->OnDblClick = [this](TObject*) {
    if (m_pinDown || m_multiSelect) CloseUp();
  };
  m_list->OnItemsChanged = [this](TObject*) {
    // Items the program adds or removes while the list is open resize it.
    if (DroppedDown()) LayoutPopup();
    Invalidate();
  };
  // The bar starts zero wide and 14 high; LayoutPopup gives it its real bounds and visibility.
  m_bar = new TPanel(this);
  m_bar->SetParent(m_popup);
  m_bar->SetBevelOuter(TBevelCut::bvNone);
  m_bar->SetCaption(QString());
  m_bar->SetBounds(1, 1, 0, 14);
  // The actions are indexed like TCBXButton, since each button's kind comes from its index:
  // reordering either one mismatches buttons and actions.
  const std::array<std::function<void()>, 6> actions{[this] { EditItem(); }, [this] { NewItem(); },
                                                     [this] { DeleteItems(); }, [this] { MoveItem(true); },
                                                     [this] { MoveItem(false); }, [this] { TogglePin(); }};
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    auto* button = new TCBXBarButton(this, static_cast<TCBXButton>(i));
    button->SetParent(m_bar);
    const std::function<void()> action = actions[i];
    // The pin flips its own latched state before its action runs, because TogglePin reads that
    // state through Down().
    if (button->Kind() == TCBXButton::cbxbPin) {
      button->OnClick = [button, action](TObject*) {
        button->SetDown(!button->Down());
        action();
      };
    } else {
      button->OnClick = [action](TObject*) { action(); };
    }
    m_buttons[i] = button;
  }
  // One editor is shared by all rows; as a child of the list it can sit over any row.
  m_editor = new TCBXInplaceEdit(this);
  m_editor->SetParent(m_list);
  SetAutoScrollTimer(std::make_unique<TQtIntervalTimer>());

  // The OnKeyUp event itself drives auto-completion.
  OnKeyUp = [this](TObject*, uint16_t& key, TShiftState shift) { AutoCompleteKeyUp(key, shift); };
  // The default hints follow the buttons' order, one comma-separated entry each.
  SetButtonHint(QStringLiteral("Edit,New,Delete,Up,Down,Pin"));
  SetTabStop(true);
  SetColor(clWindow);
  // This goes through the SetBounds override, so the height is raised to MinHeight.
  SetBounds(0, 0, 145, 21);
  PlaceEditor();
}

TCustomComboBoxX::~TCustomComboBoxX() {
  // Every callback that captures this is cleared, so nothing still alive while the members are
  // torn down, such as the timer, the list or the editor, can call into a control being destroyed.
  Destroying();
  m_lineEdit->removeEventFilter(m_keyForwarder.get());
  m_popup->OnCloseUp = nullptr;
  m_list->OnClickCheck = nullptr;
  m_list->OnMouseDown = nullptr;
  m_list->OnMouseUp = nullptr;
  m_list->OnMouseMove = nullptr;
  m_list->OnDblClick = nullptr;
  m_list->OnItemsChanged = nullptr;
  m_list->OnDrawItem = nullptr;
  m_list->OnMeasureItem = nullptr;
  m_scrollTimer->OnTick = nullptr;
  if (m_activeEditor) m_activeEditor->OnFinish = nullptr;
  for (TCBXBarButton* button : m_buttons) button->OnClick = nullptr;
}

// Replaces the auto-scroll timer, restarts it at the slow interval and hooks its ticks to
// AutoScrollTick.
void TCustomComboBoxX::SetAutoScrollTimer(std::unique_ptr<TIntervalTimer> timer) {
  m_scrollTimer = std::move(timer);
  m_scrollTimer->SetInterval(kScrollStart);
  m_scrollTimer->OnTick = [this] { AutoScrollTick(); };
}

bool TCustomComboBoxX::Themed() const { return ThemesEnabled(); }

// -- geometry --

int TCustomComboBoxX::MinHeight() const {
  // Owner-draw styles are sized by the item height plus 4. Otherwise the height is four borders
  // plus the font's text height, a quarter of the smaller of that and the system font's height,
  // and one more for fonts of size 9 or less. With border 1, heights 13 and 16 and size 8 that is
  // 4 + 13 + 3 + 1 = 21.
  if (IsOwnerDraw(m_style)) return m_itemHeight + 4;
  TFont& font = const_cast<TCustomComboBoxX*>(this)->Font();
  const int f = FontTextHeight(font);
  const int s = SystemFontTextHeight();
  return 4 * BorderHeight() + f + std::min(f, s) / 4 + (font.Size() <= 9 ? 1 : 0);
}

void TCustomComboBoxX::SetBounds(int left, int top, int width, int height) {
  // Unless the given height is to be kept as it is, it is raised to MinHeight, never lowered.
  if (!KeepsGivenHeight(*this, height)) height = std::max(height, MinHeight());
  TWinControl::SetBounds(left, top, width, height);
}

void TCustomComboBoxX::ApplyHeightRule() {
  // Grows the control to MinHeight after a style, item-height or font change, unless stored bounds
  // are kept.
  if (!KeepsStoredBounds(*this) && Height() < MinHeight()) SetHeight(MinHeight());
}

// Asks the current style for a combo-box part with the same editable flag that Paint draws, so the
// layout matches what is drawn.
QRect TCustomComboBoxX::ThemedPart(QStyle::SubControl part) const {
  QStyleOptionComboBox option;
  option.initFrom(Widget());
  option.rect = QRect(0, 0, Width(), Height());
  option.editable = m_style == TComboBoxStyle::csDropDown;
  return Widget()->style()->subControlRect(QStyle::CC_ComboBox, &option, part, Widget());
}

QRect TCustomComboBoxX::ButtonRect() const {
  if (Themed()) return ThemedPart(QStyle::SC_ComboBoxArrow);
  const int w = Width();
  const int h = Height();
  const int b = VerticalScrollBarWidth();
  // The unthemed button is one scroll-bar width wide inside the one-pixel frame at the right. With
  // width 145, height 21 and bar width 17 the corners are (127,1) and (143,19), which is 17 pixels
  // wide.
  return QRect(QPoint(w - b - 1, 1), QPoint(w - 2, h - 2));
}

QRect TCustomComboBoxX::EditRect() const {
  if (Themed()) return ThemedPart(QStyle::SC_ComboBoxEditField);
  const int w = Width();
  const int h = Height();
  const int b = VerticalScrollBarWidth();
  // The window inset by 2, narrowed by the button; the edit field 1 more in
  // from the top and the left.
  if (m_style == TComboBoxStyle::csDropDown) return QRect(QPoint(3, 3), QPoint(w - 3 - b, h - 3));
  // With width 145 and bar width 17 the right edge is 125, one pixel clear of a button starting at
  // 127.
  return QRect(QPoint(2, 2), QPoint(w - 3 - b, h - 3));
}

void TCustomComboBoxX::PlaceEditor() {
  // Only the drop-down style shows the line edit. The other styles remove the focus proxy so the
  // control itself takes the focus and the keys.
  const bool edit = m_style == TComboBoxStyle::csDropDown;
  m_lineEdit->setVisible(edit);
  Widget()->setFocusProxy(edit ? m_lineEdit : nullptr);
  const QRect r = EditRect();
  m_lineEdit->setGeometry(r);
}

void TCustomComboBoxX::BoundsChanged(bool sizeChanged) {
  TWinControl::BoundsChanged(sizeChanged);
  // The edit rectangle depends on the size, so a move alone leaves the editor where it is.
  if (sizeChanged) PlaceEditor();
}

// -- painting --

void TCustomComboBoxX::Paint(TCanvas& canvas) {
  // The frame and button are drawn themed through the style or by hand. The button looks pushed
  // only while it is held and the pointer is still over it.
  const QRect all(0, 0, Width(), Height());
  const bool enabled = Widget()->isEnabled();
  const QRect button = ButtonRect();
  const QRect area = EditRect();
  if (Themed()) {
    const QImage picture = StylePicture(all.size(), [&](QPainter& painter, QStyle& style) {
      QStyleOptionComboBox option;
      option.initFrom(Widget());
      option.rect = all;
      option.editable = m_style == TComboBoxStyle::csDropDown;
      option.frame = true;
      option.subControls = QStyle::SC_All;
      if (Focused()) option.state |= QStyle::State_HasFocus;
      if (m_pressed && m_hot) {
        option.state |= QStyle::State_Sunken | QStyle::State_On;
        option.activeSubControls = QStyle::SC_ComboBoxArrow;
      }
      style.drawComplexControl(QStyle::CC_ComboBox, &option, &painter, Widget());
    });
    // The style draws into a picture that is then copied onto the canvas.
    canvas.Draw(0, 0, picture);
  } else {
    canvas.Brush().SetColor(Color());
    canvas.FillRect(all.adjusted(2, 2, -2, -2));
    DrawEdge3D(canvas, all, false, false);
    canvas.Brush().SetColor(clBtnFace);
    canvas.FillRect(button);
    if (m_pressed && m_hot) {
      canvas.Brush().SetColor(clBtnShadow);
      canvas.FrameRect(button);
    } else {
      DrawEdge3D(canvas, button, true, false);
    }
    // The arrow is centered in the button and moved one pixel down and right while pushed.
    const QImage& arrow = Glyphs::SpinDownPole();
    const int shift = m_pressed && m_hot ? 1 : 0;
    const int x = button.left() + (button.width() - arrow.width()) / 2 + shift;
    const int y = button.top() + (button.height() - arrow.height()) / 2 + shift;
    DrawPicture(canvas, x, y, arrow, enabled);
  }
  // In the drop-down style the line edit shows the text over the edit rectangle.
  if (m_style == TComboBoxStyle::csDropDown) return;
  // The other styles draw their text themselves.
  if (IsOwnerDraw(m_style)) {
    canvas.Brush().SetColor(Color());
    canvas.FillRect(area);
    // Design time and a missing handler leave the area blank. The handler gets the current row and
    // the odComboBoxEdit flag, so it can tell the edit area from list rows.
    if (IsDesigning() || !OnDrawItem) return;
    TOwnerDrawState state{TOwnerDrawStateFlag::odComboBoxEdit};
    if (Focused()) state.Include(TOwnerDrawStateFlag::odFocused);
    OnDrawItem(this, canvas, m_list->ItemIndex(), area, state);
    return;
  }
  // Plain text sits one pixel in from the edit rectangle; the focused control shows it highlighted
  // with a focus rectangle.
  const QRect inner = area.adjusted(1, 1, -1, -1);
  if (Focused()) {
    canvas.Brush().SetColor(clHighlight);
    canvas.FillRect(inner);
    canvas.DrawFocusRect(inner);
    canvas.Font().SetColor(clHighlightText);
  } else {
    canvas.Brush().SetColor(Color());
    canvas.FillRect(inner);
    canvas.Font().SetColor(enabled ? Font().Color() : clGrayText);
  }
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  // The text is centered vertically, with the offset clamped at zero when the text is taller than
  // the area.
  const int top = inner.top() + std::max(0, (inner.height() - canvas.TextHeight(m_text)) / 2);
  canvas.TextRect(inner, area.left() + 3, top, m_text);
}

// -- properties --

TStrings& TCustomComboBoxX::Items() { return m_list->Items(); }

// Gives the designer the list's own strings object.
TStrings* TCustomComboBoxX::ItemsObject() const { return m_list->ItemsObject(); }

// Assigns into the list's strings rather than keeping the given pointer.
void TCustomComboBoxX::SetItems(TStrings* value) { m_list->Items().Assign(value); }

void TCustomComboBoxX::SetStyle(TComboBoxStyle value) {
  // csSimple is refused, and setting the current style does nothing.
  if (value == TComboBoxStyle::csSimple || value == m_style) return;
  m_style = value;
  m_list->SetVariableHeights(value == TComboBoxStyle::csOwnerDrawVariable);
  // Owner-draw styles route the list's drawing and measuring to the control's own events and give
  // the list m_itemHeight; other styles unhook them.
  if (IsOwnerDraw(value)) {
    m_list->OnDrawItem = [this](TObject*, TCanvas& canvas, int index, const QRect& rect, TOwnerDrawState state) {
      if (OnDrawItem) OnDrawItem(this, canvas, index, rect, state);
    };
    m_list->OnMeasureItem = [this](TObject*, int index, int& height) {
      if (OnMeasureItem) OnMeasureItem(this, index, height);
    };
    m_list->SetItemHeight(m_itemHeight);
  } else {
    m_list->OnDrawItem = nullptr;
    m_list->OnMeasureItem = nullptr;
  }
  // Switching to the drop-down list style snaps the text to an item: text that names no item
  // leaves ItemIndex at -1, and the text becomes empty.
  if (value == TComboBoxStyle::csDropDownList) {
    TextToList();
    ListToText(false);
  }
  PlaceEditor();
  ApplyHeightRule();
  Invalidate();
}

void TCustomComboBoxX::SetItemHeight(int value) {
  // Ignored unless the style is owner-draw, so the style must be set first.
  if (!IsOwnerDraw(m_style) || value == m_itemHeight) return;
  m_itemHeight = value;
  m_list->SetItemHeight(value);
  ApplyHeightRule();
  Invalidate();
}

// Item dragging and close-on-select are both off while multi-select is on. Styles without a line
// edit then resync: when closed only the drop-down list style rewrites its text, when open any of
// them does.
void TCustomComboBoxX::SetMultiSelect(bool value) {
  if (value == m_multiSelect) return;
  m_multiSelect = value;
  m_list->SetMultiSelect(value);
  m_itemDrag = !value;
  m_closeOnSelect = !m_pinDown && !value;
  if (m_style != TComboBoxStyle::csDropDown) {
    TextToList();
    ListToText(!DroppedDown());
  }
}

// Reports each button allowed in the bar as one member of the set.
TCBXButtons TCustomComboBoxX::Buttons() const {
  TCBXButtons buttons;
  for (TCBXBarButton* button : m_buttons)
    if (button->Allowed()) buttons.Include(button->Kind());
  return buttons;
}

void TCustomComboBoxX::SetButtons(TCBXButtons value) {
  for (TCBXBarButton* button : m_buttons) button->SetAllowed(value.Contains(button->Kind()));
  // -1 matches no row count, so the next LayoutPopup cannot skip.
  m_layoutRows = -1;
  if (DroppedDown()) {
    LayoutPopup();
    LayoutButtons();
  }
}

// Joins the hints in button order into comma text.
QString TCustomComboBoxX::ButtonHint() const {
  TStringList hints;
  for (TCBXBarButton* button : m_buttons) hints.Add(button->Hint());
  return hints.CommaText();
}

// Missing entries clear a button's hint, and entries beyond the buttons are ignored.
void TCustomComboBoxX::SetButtonHint(const QString& value) {
  TStringList hints;
  hints.SetCommaText(value);
  for (size_t i = 0; i < m_buttons.size(); ++i)
    m_buttons[i]->SetHint(static_cast<int>(i) < hints.Count() ? hints[static_cast<int>(i)] : QString());
}

// The bar buttons follow the control's ShowHint.
void TCustomComboBoxX::SetShowHint(bool value) {
  TWinControl::SetShowHint(value);
  for (TCBXBarButton* button : m_buttons) button->SetShowHint(value);
}

// Zero or less means no limit of its own, so the edit gets Qt's default of 32767; m_maxLength
// keeps the given value.
void TCustomComboBoxX::SetMaxLength(int value) {
  m_maxLength = value;
  m_lineEdit->setMaxLength(value > 0 ? value : 32767);
}

// -- text and list --

void TCustomComboBoxX::TextChanged() {
  // m_text is pushed into the line edit under m_syncing, so the textChanged connection neither
  // stores it again nor fires a second Change.
  if (m_lineEdit->text() != m_text) {
    const TScopedValue syncing(m_syncing, true);
    m_lineEdit->setText(m_text);
  }
  TFreeWatch watch(this);
  Change();
  // The change handler may free the control.
  if (watch.Gone()) return;
  // Styles without a line edit resync: when the popup is open only the drop-down list style
  // rewrites its text, when closed any of them does.
  if (m_style != TComboBoxStyle::csDropDown) {
    TextToList();
    ListToText(DroppedDown());
  }
  Invalidate();
}

void TCustomComboBoxX::Change() {
  // Reports a change to the OnChange handler, if one is set.
  if (OnChange) OnChange(this);
}

void TCustomComboBoxX::TextToList() {
  TStrings& items = Items();
  // In multi-select each token ticks at most one item, matched without case, and every row is
  // unselected. For text "b, a, b" and items a, b, b, row 2 takes the first "b", row 1 the second,
  // row 0 takes "a", and all three are ticked.
  if (m_multiSelect) {
    const QStringList tokens = Tokens(m_text, m_delimiter);
    std::vector<bool> used(static_cast<size_t>(tokens.size()), false);
    for (int i = items.Count() - 1; i >= 0; --i) {
      m_list->SetSelected(i, false);
      bool tick = false;
      for (qsizetype t = 0; t < tokens.size() && !tick; ++t) {
        if (used[static_cast<size_t>(t)] || tokens[t].compare(items[i], Qt::CaseInsensitive) != 0) continue;
        used[static_cast<size_t>(t)] = true;
        tick = true;
      }
      m_list->SetChecked(i, tick);
    }
    // The item the whole text begins (an item being typed) is ticked too;
    // an empty field ticks nothing.
    if (!Trim(m_text).isEmpty()) {
      for (int i = 0; i < items.Count(); ++i) {
        if (!items[i].startsWith(m_text)) continue;
        m_list->SetChecked(i, true);
        break;
      }
    }
    return;
  }
  // Single choice tries three passes in turn: an item equal to the trimmed text ignoring case; the
  // first non-empty item the text starts with; and in the drop-down style only, the first item
  // starting with the text. Items "Apple" and "App" with text "Apple pie" give row 0 on the second
  // pass; blank text gives -1.
  const QString text = Trim(m_text);
  int index = -1;
  if (!text.isEmpty()) {
    for (int i = 0; i < items.Count() && index < 0; ++i)
      if (items[i].compare(text, Qt::CaseInsensitive) == 0) index = i;
    for (int i = 0; i < items.Count() && index < 0; ++i)
      if (!items[i].isEmpty() && m_text.startsWith(items[i], Qt::CaseInsensitive)) index = i;
    for (int i = 0; i < items.Count() && index < 0 && m_style == TComboBoxStyle::csDropDown; ++i)
      if (items[i].startsWith(m_text, Qt::CaseInsensitive)) index = i;
  }
  m_list->SetItemIndex(index);
}

void TCustomComboBoxX::ListToText(bool onlyDropDownList) {
  // With onlyDropDownList set, only the drop-down list style takes its text from the list; the
  // control repaints in any case.
  if (m_style == TComboBoxStyle::csDropDownList || !onlyDropDownList) {
    QString text;
    if (m_multiSelect) {
      QStringList ticked;
      for (int i = 0; i < Items().Count(); ++i)
        if (m_list->Checked(i)) ticked << Items()[i];
      // Ticked items are joined with the delimiter and a blank, for example "a, b" for ','; Tokens
      // trims the blank again when the text goes back to the list.
      text = ticked.join(QString(m_delimiter) + QLatin1Char(' '));
    } else if (m_list->ItemIndex() >= 0) {
      text = Items()[m_list->ItemIndex()];
    }
    SetText(text);
  }
  Invalidate();
}

int TCustomComboBoxX::ChosenCount() const {
  // Multi-select counts the list's selected rows, not its ticks.
  if (m_multiSelect) return m_list->SelCount();
  return m_list->ItemIndex() >= 0 ? 1 : 0;
}

// Edit, Up and Down need exactly one chosen item, Delete at least one, and New is always on. Up is
// then turned off on the first row and Down on the last; the pin is left alone.
void TCustomComboBoxX::UpdateButtons() {
  const int chosen = ChosenCount();
  auto enable = [this](TCBXButton kind, bool value) { BarButton(kind)->SetEnabled(value); };
  enable(TCBXButton::cbxbNew, true);
  enable(TCBXButton::cbxbEdit, chosen == 1);
  enable(TCBXButton::cbxbUp, chosen == 1);
  enable(TCBXButton::cbxbDown, chosen == 1);
  enable(TCBXButton::cbxbDelete, chosen >= 1);
  const int current = m_list->ItemIndex();
  if (current == 0) enable(TCBXButton::cbxbUp, false);
  if (current == Items().Count() - 1) enable(TCBXButton::cbxbDown, false);
}

void TCustomComboBoxX::LayoutPopup() {
  // Shows up to DropDownCount rows, at least one, and no more rows than there are items. An
  // unchanged row count skips the layout, which is why callers set m_layoutRows to -1 first.
  const int rows = std::min(Items().Count(), std::max(m_dropDownCount, 1));
  if (rows == m_layoutRows) return;
  m_layoutRows = rows;
  int width = m_popupListWidth > 0 ? m_popupListWidth : Width();
  // The bar takes 15 pixels per allowed button plus one each for Edit and Pin, for the gaps
  // LayoutButtons leaves. All six allowed give 92, so the popup is at least 95 wide.
  int barWidth = 0;
  for (TCBXBarButton* button : m_buttons)
    if (button->Allowed()) barWidth += kBarButtonWidth;
  if (BarButton(TCBXButton::cbxbEdit)->Allowed()) ++barWidth;
  if (BarButton(TCBXButton::cbxbPin)->Allowed()) ++barWidth;
  if (barWidth > 0) width = std::max(width, barWidth + 3);
  // In the drop-down styles the rows are MinHeight minus 8 high.
  if (m_style == TComboBoxStyle::csDropDown || m_style == TComboBoxStyle::csDropDownList)
    m_list->SetItemHeight(MinHeight() - 8);
  const int listHeight = m_list->RowsHeight(0, rows);
  m_list->SetBounds(1, 1, width - 2, listHeight);
  // The bar sits below the list and its frame pixel, and the separating line one pixel above it. A
  // list 104 high gives a bar top of 106, the line at 105 and a popup height of 106 + 14 = 120.
  const int barTop = 1 + listHeight + 1;
  int height = listHeight + 2;
  if (barWidth > 0) {
    m_bar->SetVisible(true);
    m_bar->SetBounds(1, barTop, width - 3, kBarButtonHeight);
    height += kBarButtonHeight + 1;
    m_popup->SetBarTop(barTop - 1);
  } else {
    m_bar->SetVisible(false);
    m_bar->SetBounds(1, barTop, width - 3, 0);
    m_popup->SetBarTop(0);
  }
  m_popup->SetBounds(m_popup->Left(), m_popup->Top(), width, height);
  // An open popup is shown again at its new size.
  if (DroppedDown()) m_popup->Popup(this, QSize(width, height));
}

// All buttons are hidden first. When not pinned only the pin shows, at the right end of the bar.
void TCustomComboBoxX::LayoutButtons() {
  const int barWidth = m_bar->Width();
  for (TCBXBarButton* button : m_buttons) button->SetVisible(false);
  TCBXBarButton* pin = BarButton(TCBXButton::cbxbPin);
  if (!m_pinDown) {
    if (pin->Allowed()) {
      pin->SetBounds(barWidth - kBarButtonWidth, 0, kBarButtonWidth, kBarButtonHeight);
      pin->SetVisible(true);
    }
    return;
  }
  // Pinned, the buttons are placed from right to left, each 15 wide with one extra pixel after the
  // pin, and Edit on its own at x 1. A bar 92 wide gives Pin 77, Down 61, Up 46, Delete 31, New 16
  // and Edit 1.
  int x = barWidth - kBarButtonWidth;
  for (TCBXButton kind : {TCBXButton::cbxbPin, TCBXButton::cbxbDown, TCBXButton::cbxbUp, TCBXButton::cbxbDelete,
                          TCBXButton::cbxbNew}) {
    TCBXBarButton* button = BarButton(kind);
    if (!button->Allowed()) continue;
    button->SetBounds(x, 0, kBarButtonWidth, kBarButtonHeight);
    button->SetVisible(true);
    x -= kBarButtonWidth + (kind == TCBXButton::cbxbPin ? 1 : 0);
  }
  TCBXBarButton* edit = BarButton(TCBXButton::cbxbEdit);
  if (edit->Allowed()) {
    edit->SetBounds(1, 0, kBarButtonWidth, kBarButtonHeight);
    edit->SetVisible(true);
  }
}

// -- opening and closing --

bool TCustomComboBoxX::DroppedDown() const { return m_popup->IsOpen(); }

bool TCustomComboBoxX::Allows(const TCBXItemEvent& event) {
  // No handler allows the action. The handler is called through a copy, so it may reassign the
  // event; the answer is no if it vetoes or frees the control.
  if (!event) return true;
  bool enabled = true;
  TFreeWatch watch(this);
  const TCBXItemEvent handler = event;
  handler(this, enabled);
  return enabled && !watch.Gone();
}

void TCustomComboBoxX::DropDown() {
  // Nothing opens at design time, while already open, while disabled or when OnDropDown vetoes.
  if (IsDesigning() || DroppedDown() || !Enabled() || !Allows(OnDropDown)) return;
  // The control takes the focus so the keys stay with it while the popup is open.
  SetFocus();
  m_lineEdit->end(false);
  m_closeOnSelect = !m_pinDown && !m_multiSelect;
  // The pin shows the latched state kept in m_pinDown, and the list, buttons and a forced layout
  // are brought up to date before the popup is shown.
  BarButton(TCBXButton::cbxbPin)->SetDown(m_pinDown);
  TextToList();
  UpdateButtons();
  m_layoutRows = -1;
  LayoutPopup();
  LayoutButtons();
  m_popup->SetColor(Color());
  m_list->SetColor(Color());
  // Colour and font are copied from the control on each opening.
  m_list->Font().Assign(&Font());
  m_popup->Popup(this, QSize(m_popup->Width(), m_popup->Height()));
  Invalidate();
}

void TCustomComboBoxX::CloseUp() {
  // Only closes; the cleanup runs in AfterCloseUp through the popup's OnCloseUp.
  if (DroppedDown()) m_popup->ClosePopup();
}

void TCustomComboBoxX::AfterCloseUp() {
  // Cancels any item edit and auto-scroll and ends a tick drag. In close-on-select or owner-draw
  // mode the list is reset to the text, dropping row movement that was never confirmed; otherwise
  // only the drop-down list style rebuilds its text from the list.
  m_layoutRows = -1;
  DropEdit();
  StopAutoScroll();
  m_checkCapture = false;
  if (m_closeOnSelect || IsOwnerDraw(m_style)) TextToList();
  else ListToText(true);
  Invalidate();
  if (OnDropUp) OnDropUp(this);
}

// -- the list's mouse --

void TCustomComboBoxX::ListMouseUp(TMouseButton button, int x, int y) {
  // Only the left button counts; its release ends a tick drag and cancels any item edit.
  if (button != TMouseButton::mbLeft) return;
  const bool ticked = m_checkCapture;
  m_checkCapture = false;
  m_list->SetMouseCapture(false);
  DropEdit();
  StopAutoScroll();
  // Multi-select and pinned popups stay open after a click.
  if (m_multiSelect || m_pinDown) return;
  // A click on an item chooses it: the item becomes the text.
  const int row = m_list->ItemAtPos(QPoint(x, y));
  // A release that ended a tick is not a choice, but the popup still closes, as it does after a
  // release outside any row.
  if (!ticked && row >= 0) {
    m_list->SetItemIndex(row);
    ListToText(false);
  }
  CloseUp();
}

void TCustomComboBoxX::ListMouseMove(TShiftState, int x, int y) {
  // The last pointer position is kept for AutoScrollTick.
  m_lastListPos = QPoint(x, y);
  // Without ticks, the row under the pointer follows it as the current row.
  if (m_closeOnSelect && !m_checkCapture) {
    const int row = m_list->ItemAtPos(QPoint(x, y));
    if (row >= 0 && row != m_list->ItemIndex()) {
      m_list->SetItemIndex(row);
      UpdateButtons();
    }
  }
  if (!m_autoScroll) return;
  const bool inside = QRect(0, 0, m_list->Width(), m_list->Height()).contains(x, y);
  // During a tick drag scrolling needs m_itemDrag and may run with the pointer above or below the
  // list; otherwise the pointer must be inside. In both cases it must be within the list's width.
  if (!(m_checkCapture ? m_itemDrag : inside) || x < 0 || x >= m_list->Width()) return;
  // The top and bottom four pixels, or beyond them during a drag, start scrolling. The timer
  // restarts only when idle or on a change of direction, so the speed-up carries on while the
  // pointer stays in the zone.
  if (y <= 3 || y >= m_list->Height() - 4) {
    const bool up = y <= 3;
    if (!m_scrollTimer->Active() || up != m_scrollUp) {
      m_scrollUp = up;
      m_scrollTimer->Start(m_scrollTimer->Interval());
    }
  } else {
    StopAutoScroll();
  }
}

void TCustomComboBoxX::StopAutoScroll() {
  // Resets the interval so the next auto-scroll starts slowly again.
  m_scrollTimer->Stop();
  m_scrollTimer->SetInterval(kScrollStart);
}

void TCustomComboBoxX::AutoScrollTick() {
  // A pointer that has left the list sideways stops scrolling.
  if (m_lastListPos.x() < 0 || m_lastListPos.x() >= m_list->Width()) {
    m_scrollTimer->Stop();
    return;
  }
  if (m_scrollTimer->Interval() > kScrollFastest)
    m_scrollTimer->SetInterval(std::max(kScrollFastest, m_scrollTimer->Interval() - kScrollStep));
  // ScrollBy returning false, at the end of the list, stops and resets the timer.
  if (!m_list->ScrollBy(m_scrollUp ? -1 : 1)) {
    StopAutoScroll();
    return;
  }
  // Without ticks, the row now under the still pointer becomes the current row.
  if (m_closeOnSelect && !m_checkCapture) {
    const int row = m_list->ItemAtPos(m_lastListPos);
    if (row >= 0) m_list->SetItemIndex(row);
  }
}

// -- the bar's actions --

void TCustomComboBoxX::DropEdit() {
  // OnFinish is cleared before the editor is hidden, so an exit caused by the hide calls nothing
  // back.
  TCBXInplaceEdit* editor = m_activeEditor;
  if (!editor) return;
  m_activeEditor = nullptr;
  editor->OnFinish = nullptr;
  editor->SetVisible(false);
}

void TCustomComboBoxX::EditItem() {
  // Pressing Edit again while an edit runs cancels it.
  if (m_activeEditor) {
    DropEdit();
    return;
  }
  const int index = m_list->ItemIndex();
  if (index < 0) return;
  QString text = Items()[index];
  TObject* object = Items().Objects(index);
  TCBXInplaceEdit* editor = m_editor;
  bool enabled = true;
  // OnEditItem may change the text and object, hand over another editor or none, or veto; the
  // control may be freed.
  if (OnEditItem) {
    TFreeWatch watch(this);
    OnEditItem(this, text, object, editor, enabled);
    if (watch.Gone()) return;
  }
  if (!enabled || !editor) return;
  m_activeEditor = editor;
  editor->SetComboBox(this);
  editor->SetTextObject(object);
  editor->OnFinish = [this](bool accepted) { FinishEdit(accepted); };
  if (editor->Parent() != m_list) editor->SetParent(m_list);
  // The editor covers the row to the right of the check-box column.
  QRect row = m_list->ItemRect(index);
  row.setLeft(m_list->CheckWidth());
  editor->SetBounds(row.left(), row.top(), row.width(), row.height());
  editor->Font().Assign(&Font());
  editor->SetColor(Color());
  editor->SetText(text);
  editor->SetVisible(true);
  editor->BringToFront();
  editor->SelectAll();
}

void TCustomComboBoxX::FinishEdit(bool accepted) {
  // Accepted text is stored only while a row is selected; OnModifiedItem may change or veto it and
  // may free the control.
  TCBXInplaceEdit* editor = m_activeEditor;
  if (!editor) return;
  const int index = m_list->ItemIndex();
  if (accepted && index >= 0) {
    QString text = editor->GetText();
    TObject* object = editor->TextObject();
    bool enabled = true;
    if (OnModifiedItem) {
      TFreeWatch watch(this);
      OnModifiedItem(this, text, object, enabled);
      if (watch.Gone()) return;
    }
    if (enabled) {
      Items().Put(index, text);
      Items().PutObject(index, object);
      // In close-on-select mode the edited item also becomes the text.
      if (m_closeOnSelect) {
        SetText(text);
        m_list->SetItemIndex(index);
      }
    }
  }
  // Reached on every path unless the control was freed.
  DropEdit();
}

void TCustomComboBoxX::NewItem() {
  QString text = QStringLiteral("NewItem");
  // Picks the first free name: with NewItem and NewItem2 taken, the new item is NewItem3.
  for (int n = 2; Items().IndexOf(text) >= 0; ++n) text = QStringLiteral("NewItem") + QString::number(n);
  TObject* object = nullptr;
  bool enabled = true;
  // OnNewItem may rename it, attach an object or veto; the control may be freed.
  if (OnNewItem) {
    TFreeWatch watch(this);
    OnNewItem(this, text, object, enabled);
    if (watch.Gone()) return;
  }
  if (!enabled) return;
  DropEdit();
  // The old choice is cleared, so the new item alone is chosen.
  if (m_multiSelect) {
    if (m_list->SelCount() > 0) {
      m_list->ClearSelection();
      SetText(QString());
    }
  } else {
    m_list->SetItemIndex(-1);
    SetText(QString());
  }
  Items().AddObject(text, object);
  const int index = Items().Count() - 1;
  m_list->SetItemIndex(index);
  if (m_multiSelect) m_list->SetSelected(index, true);
  m_list->SetTopIndex(index);
  UpdateButtons();
  // The list gets its new size before EditItem measures the new row.
  LayoutPopup();
  ListToText(false);
  EditItem();
}

void TCustomComboBoxX::DeleteItems() {
  // One veto covers the whole deletion.
  if (!Allows(OnDeleteItem)) return;
  DropEdit();
  // Rows are deleted from the end, so the indexes still to be checked do not shift.
  for (int i = Items().Count() - 1; i >= 0; --i)
    if (m_multiSelect ? m_list->Selected(i) : i == m_list->ItemIndex()) m_list->DeleteItem(i);
  UpdateButtons();
  LayoutPopup();
  ListToText(false);
  // No empty rows at the end of the list while items remain.
  m_list->SetTopIndex(m_list->TopIndex());
}

void TCustomComboBoxX::MoveItem(bool up) {
  const int index = m_list->ItemIndex();
  const int target = up ? index - 1 : index + 1;
  // The bounds are checked before the handler is asked, so OnMoveUpItem and OnMoveDownItem are
  // only asked about real moves.
  if (index < 0 || target < 0 || target >= Items().Count() || !Allows(up ? OnMoveUpItem : OnMoveDownItem)) return;
  // The current row moves with its item.
  m_list->ExchangeItems(index, target);
  m_list->SetItemIndex(target);
  UpdateButtons();
}

void TCustomComboBoxX::TogglePin() {
  // The pin button has already toggled its latched state; a pinned popup stays open after a choice
  // and shows all allowed buttons.
  m_pinDown = BarButton(TCBXButton::cbxbPin)->Down();
  m_closeOnSelect = !m_pinDown && !m_multiSelect;
  LayoutButtons();
}

// -- auto-completion --

void TCustomComboBoxX::AutoCompleteKeyUp(uint16_t key, TShiftState shift) {
  // Shortcuts (Ctrl+A, Alt+Down, ...) type nothing to complete.
  if (!m_autoComplete || m_style != TComboBoxStyle::csDropDown || shift.Contains(TShiftStateFlag::ssCtrl) ||
      shift.Contains(TShiftStateFlag::ssAlt))
    return;
  // Only the release of a key that typed a character completes (never
  // Backspace, Delete, Enter or the arrows).
  const bool typed = m_typedChar;
  // The flag from KeyPress is used up by each release that gets this far.
  m_typedChar = false;
  if (!typed || key == VK_BACK || key == VK_DELETE || key == VK_RETURN) return;
  // For text "red, gr" with the caret at 7, the token starts at 5 after the comma and blank and
  // ends at 7. An item "Green" turns the text into "red, Green", and the selection from 10 back to
  // 7 leaves "een" selected with the caret after "gr".
  const int caret = m_lineEdit->cursorPosition();
  const QString before = m_text.left(caret);
  // The item being typed starts after the last delimiter and its blanks and
  // runs to the next delimiter: text typed before an item belongs to it.
  int start = static_cast<int>(before.lastIndexOf(m_delimiter)) + 1;
  while (start < before.size() && before[start].isSpace()) ++start;
  const qsizetype next = m_text.indexOf(m_delimiter, caret);
  const int end = next < 0 ? static_cast<int>(m_text.size()) : static_cast<int>(next);
  const QString token = m_text.mid(start, end - start);
  // A caret at the token's start has typed nothing into it.
  if (token.isEmpty() || caret == start) return;
  for (int i = 0; i < Items().Count(); ++i) {
    const QString item = Items()[i];
    // The first item that begins with the token and sorts after it: an
    // exact match completes nothing.
    if (!item.startsWith(token, Qt::CaseInsensitive) || CompareText(item, token) <= 0) continue;
    // Only the item under the caret is replaced; the others stay as typed.
    const int completedEnd = start + static_cast<int>(item.size());
    TFreeWatch watch(this);
    SetText(m_text.left(start) + item + m_text.mid(end));
    if (watch.Gone()) return;  // a change handler freed the control
    m_lineEdit->setSelection(completedEnd, caret - completedEnd);
    // An open list ticks what the text now names.
    if (DroppedDown()) TextToList();
    return;
  }
}

// -- input --

bool TCustomComboBoxX::WndProc(TMessage& message) {
  // A true return swallows the message; a left release still passes on to MouseUp.
  if (m_pressed && !IsDesigning()) {
    // While the drop-down button is held, keys and the other mouse buttons
    // are ignored; a left press or double-click ends the hold.
    if (message.IsKey()) return true;
    if ((message.Kind == TMessageKind::MouseDown || message.Kind == TMessageKind::MouseUp ||
         message.Kind == TMessageKind::MouseDblClick) &&
        message.Button != TMouseButton::mbLeft)
      return true;
    if (message.Kind == TMessageKind::MouseDown || message.Kind == TMessageKind::MouseDblClick) {
      m_pressed = false;
      m_hot = false;
      Invalidate();
      return true;
    }
  }
  return TWinControl::WndProc(message);
}

void TCustomComboBoxX::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // The button opens the popup; in styles without a line edit a press anywhere on the control does
  // too. Only a press on the button is held.
  if (button == TMouseButton::mbLeft && Enabled()) {
    const bool onButton = ButtonRect().contains(x, y);
    if (onButton || (m_style != TComboBoxStyle::csDropDown && QRect(0, 0, Width(), Height()).contains(x, y))) {
      TFreeWatch watch(this);
      DropDown();
      // OnDropDown may free the control.
      if (watch.Gone()) return;
      if (onButton) {
        m_pressed = true;
        m_hot = true;
        Invalidate();
      }
    }
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TCustomComboBoxX::MouseMove(TShiftState shift, int x, int y) {
  // While held, the button is drawn pushed only while the pointer stays over it; it repaints only
  // when that changes.
  if (m_pressed) {
    const bool hot = ButtonRect().contains(x, y);
    if (hot != m_hot) {
      m_hot = hot;
      Invalidate();
    }
  }
  TWinControl::MouseMove(shift, x, y);
}

void TCustomComboBoxX::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Releasing ends the hold; the popup stays open.
  if (button == TMouseButton::mbLeft && m_pressed) {
    m_pressed = false;
    m_hot = false;
    Invalidate();
  }
  TWinControl::MouseUp(button, shift, x, y);
}

void TCustomComboBoxX::KeyDown(uint16_t& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  // A key zeroed by the base handler is left alone.
  if (key == 0) return;
  const bool alt = shift.Contains(TShiftStateFlag::ssAlt);
  // Alt+Up, Alt+Down and F4 toggle the popup in every state.
  if ((alt && (key == VK_DOWN || key == VK_UP)) || key == kKeyF4) {
    key = 0;
    if (DroppedDown()) CloseUp();
    else DropDown();
    return;
  }
  // The remaining keys act only while the popup is open; each zeroed key goes no further.
  if (!DroppedDown()) return;
  switch (key) {
    case VK_ESCAPE:
      key = 0;
      // Escape closes without a choice, so AfterCloseUp may reset the list to the text.
      CloseUp();
      break;
    case VK_RETURN:
      key = 0;
      // Without ticks the item moved to with the keys is the choice.
      if (m_closeOnSelect && m_list->ItemIndex() >= 0) ListToText(false);
      CloseUp();
      break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
      const uint16_t move = key;
      key = 0;
      // Navigation keys move the list's current row instead of the caret.
      m_list->HandleKey(move);
      UpdateButtons();
      break;
    }
    default:
      break;
  }
}

void TCustomComboBoxX::KeyPress(QChar& key) {
  TWinControl::KeyPress(key);
  // Records that a printable character was typed, for AutoCompleteKeyUp on the key's release.
  if (!key.isNull() && key.isPrint()) m_typedChar = true;
}

void TCustomComboBoxX::FontChanged() {
  TWinControl::FontChanged();
  // The drop-down styles grow to their new MinHeight and resize the rows.
  if (m_style == TComboBoxStyle::csDropDown || m_style == TComboBoxStyle::csDropDownList) {
    ApplyHeightRule();
    m_list->SetItemHeight(MinHeight() - 6);
  }
  // An open popup takes the new font at once; a closed one gets it in DropDown.
  if (DroppedDown()) m_list->Font().Assign(&Font());
  // The edit rectangle may change with the height.
  PlaceEditor();
}

void TCustomComboBoxX::EnabledChanged() {
  TWinControl::EnabledChanged();
  // Disabling closes an open popup.
  if (!Enabled()) CloseUp();
  m_list->Font().Assign(&Font());
  Invalidate();
}

void TCustomComboBoxX::ColorChanged() {
  TWinControl::ColorChanged();
  QPalette p = m_lineEdit->palette();
  // Each colour group gets the control's colour, so the edit's background matches it whether
  // active, inactive or disabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    p.setColor(group, QPalette::Base, ColorToQColor(Color()));
  m_lineEdit->setPalette(p);
  Invalidate();
}

void TCustomComboBoxX::SyncFocusPolicy() {
  TWinControl::SyncFocusPolicy();
  // At design time the line edit takes no focus.
  if (m_lineEdit) m_lineEdit->setFocusPolicy(IsDesigning() ? Qt::NoFocus : Qt::StrongFocus);
}

void TCustomComboBoxX::DesigningChanged() {
  TWinControl::DesigningChanged();
  Invalidate();
}

// ---- TComboBoxX ----

const TClassInfo& TComboBoxX::StaticClass() {
  // Publishes the designer's properties and events. Delimiter is stored as one byte, so only
  // characters below 256 keep their value.
  static const TClassInfo info("TComboBoxX", &TCustomComboBoxX::StaticClass(), [](TClassInfo& c) {
    Publisher<TComboBoxX>(c)
        .Creatable()
        .Prop("Style", ComboBoxStyleType(), &TComboBoxX::Style, &TComboBoxX::SetStyle)
        .Prop("Items", TStrings::StaticClass().TypeInfo(), &TComboBoxX::ItemsObject, &TComboBoxX::SetItems)
        .Prop("PinDown", Types::Boolean(), &TComboBoxX::PinDown, &TComboBoxX::SetPinDown)
        .Prop("ItemDrag", Types::Boolean(), &TComboBoxX::ItemDrag, &TComboBoxX::SetItemDrag)
        .Prop("AutoScroll", Types::Boolean(), &TComboBoxX::AutoScroll, &TComboBoxX::SetAutoScroll)
        .Prop("ItemHeight", Types::Integer(), &TComboBoxX::ItemHeight, &TComboBoxX::SetItemHeight)
        .Prop("DropDownCount", Types::Integer(), &TComboBoxX::DropDownCount, &TComboBoxX::SetDropDownCount)
        .Prop("MultiSelect", Types::Boolean(), &TComboBoxX::MultiSelect, &TComboBoxX::SetMultiSelect)
        .Prop("PopupListWidth", Types::Integer(), &TComboBoxX::PopupListWidth, &TComboBoxX::SetPopupListWidth)
        .Prop("Buttons", CBXButtonsType(), &TComboBoxX::Buttons, &TComboBoxX::SetButtons)
        .Prop("ButtonHint", Types::String(), &TComboBoxX::ButtonHint, &TComboBoxX::SetButtonHint)
        .Prop("ShowHint", Types::Boolean(), &TComboBoxX::ShowHint, &TComboBoxX::SetShowHint);
    PublishStandard(c, {"Text", "Anchors", "Color", "Constraints", "Enabled", "Font", "ParentColor", "ParentFont",
                        "ParentShowHint", "PopupMenu", "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick",
                        "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp"});
    Publisher<TComboBoxX>(c)
        .Prop("MaxLength", Types::Integer(), &TComboBoxX::MaxLength, &TComboBoxX::SetMaxLength)
        .Prop("OnChange", Types::Method(), &TComboBoxX::GetOnChange, &TComboBoxX::SetOnChange)
        .Prop("Delimiter", Types::Char(),
              [](const TComboBoxX& x) { return static_cast<uint8_t>(x.Delimiter().unicode()); },
              [](TComboBoxX& x, uint8_t v) { x.SetDelimiter(QChar(v)); })
        .Prop("AutoComplete", Types::Boolean(), &TComboBoxX::AutoComplete, &TComboBoxX::SetAutoComplete);
  });
  return info;
}
