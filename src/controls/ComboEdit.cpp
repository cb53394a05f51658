/*
 * A one-line edit with a button at its right end, built from the edit, a container that is its
 * child and a TOrqJvEditButton inside that container. The constructor wires the button's click to
 * DoClick and the glyph's changes to UpdatePicture. UpdateLayout places the container and ends the
 * text rectangle before it. UpdatePicture picks the button's picture from ImageKind, the image
 * list or the glyph. With themes and a non-flat drop-down button, both the frame and the button
 * are cut from one picture of a themed combo box. A ButtonWidth set while loading waits in
 * m_pendingButtonWidth until Loaded, and the published properties are registered at the end.
 */
#include "controls/ComboEdit.h"

#include "controls/EdgeDrawing.h"
#include "controls/Glyphs.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Forms.h"
#include "toolkit/ImageList.h"
#include "toolkit/PaintScale.h"
#include "toolkit/SystemLook.h"

#include <QLineEdit>
#include <QStyleOptionComboBox>

// Built once on first call; the names follow the declaration order of TJvImageKind, so values and
// names match by position.
const TTypeInfo& JvImageKindType() {
  static const TTypeInfo info =
      TTypeInfo::Enumeration("TJvImageKind", {"ikCustom", "ikDefault", "ikDropDown", "ikEllipsis"});
  return info;
}

// Only the low byte of the key is kept, so keys that differ only above it give the same code; key
// 0x28 with Alt gives 0x8028, the default ClickKey.
uint16_t ShortCutOf(uint16_t key, TShiftState shift) {
  uint16_t code = key & 0xFF;
  if (shift.Contains(TShiftStateFlag::ssShift)) code |= 0x2000;
  if (shift.Contains(TShiftStateFlag::ssCtrl)) code |= 0x4000;
  if (shift.Contains(TShiftStateFlag::ssAlt)) code |= 0x8000;
  return code;
}

namespace {

// The picture the class offers for ikDefault.
const QImage& DefaultPicture() { return Glyphs::SpinDownPole(); }

}  // namespace

// ---- TOrqJvEditButton ----

const TClassInfo& TOrqJvEditButton::StaticClass() {
  static const TClassInfo info("TOrqJvEditButton", &TOrqJvSpeedButton::StaticClass());
  return info;
}

TOrqJvEditButton::TOrqJvEditButton(TComponent* owner) : TOrqJvSpeedButton(owner) {
  Widget()->setCursor(Qt::ArrowCursor);
}

void TOrqJvEditButton::SetFlat(bool value) {
  m_flat = value;
  Invalidate();
}

void TOrqJvEditButton::SetPicture(TJvImageKind kind, const QImage& picture) {
  m_kind = kind;
  m_picture = picture;
  Invalidate();
}

// Draws the themed slice when the owning edit shows a themed drop-down; otherwise draws a classic
// face and centres the picture on it.
void TOrqJvEditButton::Paint() {
  TCanvas& canvas = Canvas();
  const bool enabled = Widget()->isEnabled();
  // Null when the owner is not a combo edit, which leads to the classic drawing.
  const auto* edit = dynamic_cast<const TOrqJvCustomComboEdit*>(Owner());
  if (edit && edit->ThemedDropDown() && edit->Widget()) {
    // This button's part of the themed combo box the edit shows.
    const QPoint at = Widget()->mapTo(edit->Widget(), QPoint(0, 0));
    // The owner's picture has the whole edit's size; the rectangle at this button's offset in the
    // edit is cut out, so the arrow lines up with the frame drawn by PaintFrame.
    canvas.Draw(0, 0, LogicalCopy(edit->ThemedPicture(Pressed(), Hot()), QRect(at, QSize(Width(), Height()))));
    return;
  }
  const QRect all(0, 0, Width(), Height());
  canvas.Brush().SetColor(clBtnFace);
  canvas.FillRect(all);
  if (m_flat) {
    // A flat button shows an edge only while pressed, or while hot and enabled, and passes a
    // different flag in each of the two cases.
    if (Pressed() || (Hot() && enabled)) DrawThinEdge(canvas, all, !Pressed());
  } else if (Pressed()) {
    canvas.Brush().SetColor(clBtnShadow);
    canvas.FrameRect(all);
  } else {
    DrawEdge3D(canvas, all, true, true);
    // The edge towards the text: a face-coloured line, then a light one.
    canvas.Brush().SetColor(clBtnFace);
    canvas.FillRect(QRect(0, 0, 1, all.height()));
    canvas.Brush().SetColor(clBtnHighlight);
    canvas.FillRect(QRect(1, 1, 1, std::max(0, all.height() - 2)));
  }
  // Pressed pictures move one pixel right and down; a button 21 wide with a picture 7 wide puts it
  // at x 7, or 8 while pressed.
  const int shift = Pressed() ? 1 : 0;
  const int x = (all.width() - m_picture.width()) / 2 + shift;
  const int y = (all.height() - m_picture.height()) / 2 + shift;
  DrawPicture(canvas, x, y, m_picture, enabled);
}

// ---- TOrqJvCustomComboEdit ----

const TClassInfo& TOrqJvCustomComboEdit::StaticClass() {
  static const TClassInfo info("TOrqJvCustomComboEdit", &TOrqJvExCustomEdit::StaticClass());
  return info;
}

TOrqJvCustomComboEdit::TOrqJvCustomComboEdit(TComponent* owner)
    : TOrqJvExCustomEdit(owner), m_glyph(std::make_unique<TBitmap>()) {
  // The 21 × 17 sizes are only a start; UpdateLayout below sets the real bounds from ButtonWidth
  // and the border.
  SetHeight(21);
  m_container = new TOrqJvButtonContainer(this);
  m_container->SetParent(this);
  m_container->SetBounds(0, 0, 21, 17);
  m_button = new TOrqJvEditButton(this);
  m_button->SetParent(m_container);
  m_button->SetBounds(0, 0, 21, 17);
  m_button->SetFocusControl(this);
  m_button->OnClick = [this](TObject*) { DoClick(); };
  // The glyph notifies on every change, so a newly assigned or edited bitmap reaches the button at
  // once.
  m_glyph->OnChange = [this](TObject*) { UpdatePicture(); };
  UpdateLayout();
  UpdatePicture();
}

TOrqJvCustomComboEdit::~TOrqJvCustomComboEdit() {
  // The glyph outlives this body as a member, so its handler is cleared first and cannot call back
  // into a partly destroyed edit; the image list is told to stop sending free notifications here.
  m_glyph->OnChange = nullptr;
  if (m_images) m_images->RemoveFreeNotification(this);
}

bool TOrqJvCustomComboEdit::ButtonFlat() const { return m_button->Flat(); }

void TOrqJvCustomComboEdit::SetButtonFlat(bool value) {
  m_button->SetFlat(value);
  RepaintFrame();
}

QString TOrqJvCustomComboEdit::ButtonHint() const { return m_button->Hint(); }

void TOrqJvCustomComboEdit::SetButtonHint(const QString& value) { m_button->SetHint(value); }

// ikDefault gives whichever is larger, 21 or the picture's width plus 6; a picture 20 wide gives
// 26.
int TOrqJvCustomComboEdit::DefaultButtonWidth() const {
  switch (m_imageKind) {
    case TJvImageKind::ikDropDown: return DropDownButtonWidth();
    case TJvImageKind::ikDefault: return std::max(21, DefaultPicture().width() + 6);
    default: return 21;
  }
}

// While loading, the value is only stored, and Loaded replays it; with ikDropDown the value is
// ignored, so a stored width is dropped when the kind loaded is ikDropDown.
void TOrqJvCustomComboEdit::SetButtonWidth(int value) {
  if (IsLoading()) {
    m_pendingButtonWidth = value;
    return;
  }
  // With the drop-down arrow the width is the scroll bar's.
  if (m_imageKind == TJvImageKind::ikDropDown) return;
  ApplyButtonWidth(value);
}

// The picture is rebuilt too, since the ellipsis picture's width follows the button's.
void TOrqJvCustomComboEdit::ApplyButtonWidth(int value) {
  m_buttonWidth = value;
  m_container->SetVisible(value > 1);
  UpdateLayout();
  UpdatePicture();
}

void TOrqJvCustomComboEdit::Loaded() {
  TOrqJvExCustomEdit::Loaded();
  // The pending value is cleared before replaying it, so the replay runs once; a negative stored
  // width counts as none.
  if (m_pendingButtonWidth >= 0) {
    const int width = m_pendingButtonWidth;
    m_pendingButtonWidth = -1;
    SetButtonWidth(width);
  }
}

// This goes past SetButtonWidth and so applies even while loading: ikDropDown forces the drop-down
// width, ikDefault widens a narrower button to the picture plus 6, and the other kinds keep the
// current width.
void TOrqJvCustomComboEdit::SetImageKind(TJvImageKind value) {
  m_imageKind = value;
  if (value == TJvImageKind::ikDropDown) ApplyButtonWidth(DropDownButtonWidth());
  else if (value == TJvImageKind::ikDefault && m_buttonWidth < DefaultPicture().width() + 6)
    ApplyButtonWidth(DefaultPicture().width() + 6);
  UpdatePicture();
  RepaintFrame();
}

void TOrqJvCustomComboEdit::SetGlyph(TBitmap* value) { m_glyph->Assign(value); }

void TOrqJvCustomComboEdit::SetImages(TImageList* value) {
  // Returning on the same list keeps the free notification from being registered twice.
  if (value == m_images) return;
  if (m_images) m_images->RemoveFreeNotification(this);
  m_images = value;
  if (value) value->FreeNotification(this);
  UpdatePicture();
}

void TOrqJvCustomComboEdit::SetImageIndex(int value) {
  m_imageIndex = value;
  UpdatePicture();
}

void TOrqJvCustomComboEdit::Notification(TComponent* component, TOperation operation) {
  TOrqJvExCustomEdit::Notification(component, operation);
  // When the image list is freed, the pointer is cleared and ikCustom falls back to the glyph.
  if (operation == TOperation::opRemove && component == m_images) {
    m_images = nullptr;
    UpdatePicture();
  }
}

void TOrqJvCustomComboEdit::SetDirectInput(bool value) {
  m_directInput = value;
  // The line edit is read-only when either ReadOnly or not DirectInput; both setters recompute
  // from both flags, so the order they are set in does not matter.
  LineEdit()->setReadOnly(ReadOnly() || !value);
}

void TOrqJvCustomComboEdit::SetReadOnly(bool value) {
  TOrqJvExCustomEdit::SetReadOnly(value);
  LineEdit()->setReadOnly(value || !m_directInput);
}

int TOrqJvCustomComboEdit::MinHeight() const { return AutoHeight(); }

// For ButtonWidth 21: width 15, gap clamp(4, 1, 3) = 3, group 12 and left 1, so the dots cover x
// 1–2, 6–7 and 11–12; in narrow pictures left can be negative, and the x check clips the dots.
QImage TOrqJvCustomComboEdit::EllipsisPicture() const {
  // Three 2 x 2 dots on rows 1 and 2 of a picture 4 high and the button's
  // width less 6 wide, the gaps between them 1 to 3 pixels, centred.
  const int width = std::max(1, m_buttonWidth - 6);
  const int gap = std::clamp((width - 6) / 2, 1, 3);
  const int group = 6 + 2 * gap;
  QImage picture(width, 4, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  const int left = (width - group) / 2;
  for (int dot = 0; dot < 3; ++dot)
    for (int dx = 0; dx < 2; ++dx)
      for (int dy = 1; dy <= 2; ++dy) {
        const int x = left + dot * (2 + gap) + dx;
        if (x >= 0 && x < width) picture.setPixelColor(x, dy, Qt::black);
      }
  return picture;
}

void TOrqJvCustomComboEdit::UpdatePicture() {
  QImage picture;
  switch (m_imageKind) {
    case TJvImageKind::ikDropDown: picture = Glyphs::SpinDownPole(); break;
    case TJvImageKind::ikEllipsis: picture = EllipsisPicture(); break;
    case TJvImageKind::ikDefault: picture = DefaultPicture(); break;
    // An image list entry wins when the index is in range; otherwise the glyph is used, masked
    // when transparent; with neither, the button gets an empty picture.
    case TJvImageKind::ikCustom:
      if (m_images && m_imageIndex >= 0 && m_imageIndex < m_images->Count())
        picture = m_images->Pixmap(m_imageIndex).toImage();
      else if (!m_glyph->Empty())
        picture = m_glyph->Transparent() ? m_glyph->MaskedImage() : m_glyph->Image();
      break;
  }
  m_button->SetPicture(m_imageKind, picture);
}

void TOrqJvCustomComboEdit::UpdateLayout() {
  TOrqJvExCustomEdit::UpdateLayout();
  // Nothing to place until the constructor has created the container.
  if (!m_container) return;
  const QRect client = ClientRect();
  const bool single = BorderStyle() == TBorderStyle::bsSingle;
  // The button container in client coordinates. The themed frame takes the
  // same two pixels as the classic one, so one placement serves both looks.
  QRect container;
  if (single) {
    const int b = Ctl3D() ? 0 : 2;
    // With bsSingle, Ctl3D on, a control 121 × 21 and a button 21 wide, the container is at (96,
    // 0) and is 21 × 17; with Ctl3D off, b = 2 moves it to (98, 2).
    container = QRect(Width() + b - m_buttonWidth - 2 - 2, b, m_buttonWidth, Height() - 2 - 2);
  } else {
    container = QRect(Width() - m_buttonWidth, 0, m_buttonWidth, Height());
  }
  m_container->SetBounds(container.left(), container.top(), std::max(0, container.width()),
                         std::max(0, container.height()));
  m_button->SetBounds(0, 0, std::max(0, container.width()), std::max(0, container.height()));
  // The text ends before the button, one pixel above the client's bottom.
  int right = client.width();
  // In the same example the text ends at 95, which is 96 − 2 + 1; a hidden container leaves the
  // whole client width to the text.
  if (m_container->Visible()) right = container.left() - 2 + (single ? (Ctl3D() ? 1 : 2) : 0);
  SetTextRect(QRect(0, 0, std::max(0, right), std::max(0, client.height() - 1)));
}

bool TOrqJvCustomComboEdit::ThemedDropDown() const {
  return ThemesEnabled() && m_imageKind == TJvImageKind::ikDropDown && !ButtonFlat();
}

// Draws an editable, framed combo box the size of the whole control in the current style; pressed
// also makes the arrow the active part. PaintFrame takes the plain picture, and the button takes
// its slice.
QImage TOrqJvCustomComboEdit::ThemedPicture(bool pressed, bool hot) const {
  const QSize size(Width(), Height());
  return StylePicture(size, [&](QPainter& painter, QStyle& style) {
    QStyleOptionComboBox option;
    option.initFrom(Widget());
    option.rect = QRect(QPoint(0, 0), size);
    option.editable = true;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    if (Focused()) option.state |= QStyle::State_HasFocus;
    if (hot) option.state |= QStyle::State_MouseOver;
    if (pressed) {
      option.state |= QStyle::State_Sunken | QStyle::State_On;
      option.activeSubControls = QStyle::SC_ComboBoxArrow;
    }
    style.drawComplexControl(QStyle::CC_ComboBox, &option, &painter, Widget());
  });
}

void TOrqJvCustomComboEdit::PaintFrame(TCanvas& canvas) {
  // Without a border the base frame is kept even when themed.
  if (!ThemedDropDown() || BorderStyle() == TBorderStyle::bsNone) {
    TOrqJvExCustomEdit::PaintFrame(canvas);
    return;
  }
  canvas.Draw(0, 0, ThemedPicture(false, false));
}

void TOrqJvCustomComboEdit::EnabledChanged() {
  TOrqJvExCustomEdit::EnabledChanged();
  m_button->Invalidate();
}

void TOrqJvCustomComboEdit::DoClick() {
  // ReadOnly blocks both the mouse click and ClickKey, since both come here.
  if (ReadOnly()) return;
  if (OnButtonClick) OnButtonClick(this);
}

void TOrqJvCustomComboEdit::KeyDown(uint16_t& key, TShiftState shift) {
  TOrqJvExCustomEdit::KeyDown(key, shift);
  // A key the base handler zeroed has been consumed already.
  if (key == 0) return;
  // ClickKey only works while ButtonWidth is above 0, and it is consumed whether or not
  // OnButtonClick is set.
  if (m_clickKey != 0 && ShortCutOf(key, shift) == m_clickKey && m_buttonWidth > 0) {
    key = 0;
    DoClick();
    return;
  }
  // Ctrl+Enter passes through; plain Enter never reaches the text.
  if (key == VK_RETURN && !shift.Contains(TShiftStateFlag::ssCtrl)) {
    // Offered to the window as a dialog key (its default button), then consumed.
    key = 0;
    if (TCustomForm* form = ParentForm()) form->HandleDialogKey(Qt::Key_Return);
  }
}

void TOrqJvCustomComboEdit::KeyPress(QChar& key) {
  TOrqJvExCustomEdit::KeyPress(key);
  // Tab and newline characters are dropped so they never enter the one-line text.
  if (key == QLatin1Char('\t') || key == QLatin1Char('\n')) key = QChar();
}

const TClassInfo& TOrqJvComboEdit::StaticClass() {
  static const TClassInfo info("TOrqJvComboEdit", &TOrqJvCustomComboEdit::StaticClass(), [](TClassInfo& c) {
    Publisher<TOrqJvComboEdit>(c).Creatable();
    PublishStandard(c, {"Anchors", "Color", "Constraints", "Enabled", "Font", "ParentColor", "ParentFont",
                        "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Text", "Visible",
                        "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
                        "OnMouseDown", "OnMouseMove", "OnMouseUp"});
    Publisher<TOrqJvComboEdit>(c)
        .Prop("Alignment", AlignmentType(), &TOrqJvComboEdit::Alignment, &TOrqJvComboEdit::SetAlignment)
        .Prop("AutoSelect", Types::Boolean(), &TOrqJvComboEdit::AutoSelect, &TOrqJvComboEdit::SetAutoSelect)
        .Prop("AutoSize", Types::Boolean(), &TOrqJvComboEdit::AutoSize, &TOrqJvComboEdit::SetAutoSize)
        .Prop("BorderStyle", BorderStyleType(), &TOrqJvComboEdit::BorderStyle, &TOrqJvComboEdit::SetBorderStyle)
        .Prop("ButtonFlat", Types::Boolean(), &TOrqJvComboEdit::ButtonFlat, &TOrqJvComboEdit::SetButtonFlat)
        .Prop("ButtonHint", Types::String(), &TOrqJvComboEdit::ButtonHint, &TOrqJvComboEdit::SetButtonHint)
        .Prop("ButtonWidth", Types::Integer(), &TOrqJvComboEdit::ButtonWidth, &TOrqJvComboEdit::SetButtonWidth)
        .Prop("ClickKey", Types::TShortCut(), &TOrqJvComboEdit::ClickKey, &TOrqJvComboEdit::SetClickKey)
        .Prop("ClipboardCommands", ClipboardCommandsType(), &TOrqJvComboEdit::ClipboardCommands,
              &TOrqJvComboEdit::SetClipboardCommands)
        .Prop("Ctl3D", Types::Boolean(), &TOrqJvComboEdit::Ctl3D, &TOrqJvComboEdit::SetCtl3D)
        .Prop("DirectInput", Types::Boolean(), &TOrqJvComboEdit::DirectInput, &TOrqJvComboEdit::SetDirectInput)
        .Prop("DisabledColor", Types::TColor(), &TOrqJvComboEdit::DisabledColor, &TOrqJvComboEdit::SetDisabledColor)
        .Prop("DisabledTextColor", Types::TColor(), &TOrqJvComboEdit::DisabledTextColor,
              &TOrqJvComboEdit::SetDisabledTextColor)
        .Prop("Glyph", TBitmap::StaticClass().TypeInfo(), &TOrqJvComboEdit::GlyphObject, &TOrqJvComboEdit::SetGlyph)
        .Prop("ImageIndex", Types::Integer(), &TOrqJvComboEdit::ImageIndex, &TOrqJvComboEdit::SetImageIndex)
        .Prop("ImageKind", JvImageKindType(), &TOrqJvComboEdit::ImageKind, &TOrqJvComboEdit::SetImageKind)
        .Prop("Images", TImageList::StaticClass().TypeInfo(), &TOrqJvComboEdit::Images, &TOrqJvComboEdit::SetImages)
        .Prop("MaxLength", Types::Integer(), &TOrqJvComboEdit::MaxLength, &TOrqJvComboEdit::SetMaxLength)
        .Prop("ReadOnly", Types::Boolean(), &TOrqJvComboEdit::ReadOnly, &TOrqJvComboEdit::SetReadOnly)
        .Prop("OnButtonClick", Types::Method(), &TOrqJvComboEdit::GetOnButtonClick,
              &TOrqJvComboEdit::SetOnButtonClick)
        .Prop("OnChange", Types::Method(), &TOrqJvComboEdit::GetOnChange, &TOrqJvComboEdit::SetOnChange);
  });
  return info;
}

const TClassInfo& TOrqJvComboEditXP::StaticClass() {
  // Adds no properties; it takes those of TOrqJvComboEdit and is only made creatable.
  static const TClassInfo info("TOrqJvComboEditXP", &TOrqJvComboEdit::StaticClass(),
                               [](TClassInfo& c) { Publisher<TOrqJvComboEditXP>(c).Creatable(); });
  return info;
}
