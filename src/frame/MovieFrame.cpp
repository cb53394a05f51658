/*
 * Builds the movie panel from a table of child rows and keeps its layout in step with resizes and
 * screen resolutions. The constructor fixes the 548 by 517 design size as the minimum size.
 * CreateControls then makes each child through a per-kind factory, names, parents, places and
 * anchors it, and afterwards sets the tab order and the label focus targets, which need all
 * children to exist. Fields built with the shared change handler report edits through FieldChange,
 * which ignores them while the frame is loading or updating. FrameResize splits space between the
 * description and comments memos, and ReLaidBounds with BoundedRect computes a child's rectangle
 * for another resolution and a grown panel.
 */
#include "frame/MovieFrame.h"

#include "controls/ComboBoxX.h"
#include "controls/SpinEdit.h"
#include "controls/ComboEdit.h"
#include "toolkit/ComboBox.h"
#include "toolkit/DateTimePicker.h"
#include "toolkit/Edit.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/Screen.h"
#include "toolkit/SysUtils.h"
#include "toolkit/Variant.h"

#include <QDate>

#include <algorithm>
#include <limits>


namespace {

// Picks the factory that NewChild uses; Combo and SortedCombo build the same combo box and differ
// only in its sorted flag.
enum class Kind { Image, Combo, SortedCombo, Edit, Memo, Date, Spin, Rating, Url, Label, ComboX };

// One child of the frame, in child order.
struct ChildRow {
  // The component name given to the child; Child, ComponentAs and the tab and focus setup all find
  // children by it.
  const char* name;
  Kind kind;
  // Bounds in design pixels at 96 pixels per inch for the 548 by 517 design size; ReLaidBounds
  // scales them by pixelsPerInch / 96.
  int left, top, width, height;
  TAnchors anchors;
  int tab;      // -1: no tab order
  // Label text, read only for Label rows; an ampersand marks the access key, as in "T&ranslated
  // Title:".
  const char* caption;
  // Name of the control that the label's access key focuses, or nullptr. SetFocusControls treats
  // the row's own child as a TStaticText, so only Label rows may set it.
  const char* focus;
};

constexpr TAnchors L = kAnchorLeft, T = kAnchorTop, R = kAnchorRight, B = kAnchorBottom;

// clang-format off
constexpr ChildRow kChildren[] = {
    {"StarRating", Kind::Image, 342, 54, 200, 20, T + R, -1, nullptr, nullptr},
    {"EVideoFormat", Kind::SortedCombo, 104, 417, 121, 21, L + R + B, 41, nullptr, nullptr},
    {"ETranslatedTitle", Kind::Edit, 104, 101, 440, 21, L + T + R, 14, nullptr, nullptr},
    {"ESource", Kind::Combo, 104, 29, 175, 21, L + T + R, 5, nullptr, nullptr},
    {"ESize", Kind::Edit, 402, 465, 117, 21, R + B, 58, nullptr, nullptr},
    {"EResolution", Kind::Edit, 402, 417, 142, 21, R + B, 49, nullptr, nullptr},
    {"EProducer", Kind::Edit, 104, 149, 257, 21, L + T, 18, nullptr, nullptr},
    {"EOriginalTitle", Kind::Edit, 104, 77, 440, 21, L + T + R, 12, nullptr, nullptr},
    {"EFramerate", Kind::SortedCombo, 402, 441, 117, 21, R + B, 51, nullptr, nullptr},
    {"EDirector", Kind::Edit, 104, 125, 257, 21, L + T, 16, nullptr, nullptr},
    {"EDescription", Kind::Memo, 104, 269, 440, 38, L + T + R, 33, nullptr, nullptr},
    {"EDate", Kind::Date, 403, 29, 141, 21, T + R, 7, nullptr, nullptr},
    {"ECountry", Kind::SortedCombo, 104, 173, 257, 21, L + T, 22, nullptr, nullptr},
    {"EComments", Kind::Memo, 104, 310, 440, 39, L + R + B, 35, nullptr, nullptr},
    {"EBorrower", Kind::Combo, 104, 53, 175, 21, L + T + R, 9, nullptr, nullptr},
    {"EAudioFormat", Kind::SortedCombo, 104, 441, 121, 21, L + R + B, 45, nullptr, nullptr},
    {"EActors", Kind::Memo, 376, 146, 168, 96, L + T + R, 20, nullptr, nullptr},
    {"EYear", Kind::Spin, 104, 221, 55, 21, L + T, 26, nullptr, nullptr},
    {"EVideoBitrate", Kind::Spin, 228, 417, 55, 21, R + B, 42, nullptr, nullptr},
    {"ELength", Kind::Spin, 280, 221, 55, 21, L + T, 28, nullptr, nullptr},
    {"EDisks", Kind::Spin, 402, 489, 55, 21, R + B, 61, nullptr, nullptr},
    {"EAudioBitrate", Kind::Spin, 228, 441, 55, 21, R + B, 46, nullptr, nullptr},
    {"EURL", Kind::Url, 104, 245, 440, 21, L + T + R, 31, nullptr, nullptr},
    {"LYear", Kind::Label, 8, 225, 29, 17, L + T, 25, "Year:", "EYear"},
    {"LVideoKbps", Kind::Label, 287, 421, 27, 17, R + B, 43, "kbps", nullptr},
    {"LVideoFormat", Kind::Label, 8, 421, 69, 17, L + B, 40, "Video Format:", "EVideoFormat"},
    {"LURL", Kind::Label, 8, 249, 29, 17, L + T, 30, "URL:", "EURL"},
    {"LTranslatedTitle", Kind::Label, 8, 105, 86, 17, L + T, 13, "T&ranslated Title:", "ETranslatedTitle"},
    {"LSubtitles", Kind::Label, 9, 493, 47, 17, L + B, 55, "Subtitles:", "ESubtitles"},
    {"LSource", Kind::Label, 8, 33, 41, 17, L + T, 4, "Source:", "ESource"},
    {"LSizeUnit", Kind::Label, 523, 469, 20, 17, R + B, 59, "MB", nullptr},
    {"LSize", Kind::Label, 326, 469, 56, 17, R + B, 57, "Files Sizes:", "ESize"},
    {"LResolution", Kind::Label, 326, 421, 57, 17, R + B, 48, "Resolution:", "EResolution"},
    {"LRating", Kind::Label, 292, 57, 38, 17, T + R, 10, "Rating:", nullptr},
    {"LProducer", Kind::Label, 8, 153, 50, 17, L + T, 17, "Producer:", "EProducer"},
    {"LOriginalTitle", Kind::Label, 8, 81, 71, 17, L + T, 11, "&Original Title:", "EOriginalTitle"},
    {"LMediaType", Kind::Label, 292, 9, 63, 17, T + R, 2, "Media Type:", "EMediaType"},
    {"LMedia", Kind::Label, 8, 9, 65, 17, L + T, 0, "Media Label:", nullptr},
    {"LLengthMin", Kind::Label, 339, 225, 23, 17, L + T, 29, "min.", nullptr},
    {"LLength", Kind::Label, 210, 225, 40, 17, L + T, 27, "Length:", "ELength"},
    {"LLanguages", Kind::Label, 8, 469, 60, 17, L + B, 53, "Languages:", "ELanguages"},
    {"LFramerateFPS", Kind::Label, 523, 445, 18, 17, R + B, 52, "fps", nullptr},
    {"LFramerate", Kind::Label, 326, 445, 54, 17, R + B, 50, "Framerate:", "EFramerate"},
    {"LDisks", Kind::Label, 326, 493, 59, 17, R + B, 60, "Discs/Files:", "EDisks"},
    {"LDirector", Kind::Label, 8, 129, 44, 17, L + T, 15, "Director:", "EDirector"},
    {"LDescription", Kind::Label, 8, 273, 60, 17, L + T, 32, "Description:", "EDescription"},
    {"LDate", Kind::Label, 292, 33, 64, 17, T + R, 6, "Date Added:", "EDate"},
    {"LCountry", Kind::Label, 8, 177, 43, 17, L + T, 21, "Country:", "ECountry"},
    {"LComments", Kind::Label, 8, 314, 56, 17, L + B, 34, "Comments:", "EComments"},
    {"LCategory", Kind::Label, 8, 201, 49, 17, L + T, 23, "Category:", "ECategory"},
    {"LBorrower", Kind::Label, 8, 57, 49, 17, L + T, 8, "Borrower:", "EBorrower"},
    {"LAudioKbps", Kind::Label, 287, 445, 27, 17, R + B, 47, "kbps", nullptr},
    {"LAudioFormat", Kind::Label, 8, 445, 69, 17, L + B, 44, "Audio Format:", "EAudioFormat"},
    {"LActors", Kind::Label, 376, 129, 37, 17, L + T, 19, "Actors:", "EActors"},
    {"LVersion", Kind::Label, 8, 353, 42, 17, L + B, 36, "Version:", "EDescription"},
    {"EVersion", Kind::Edit, 104, 352, 440, 21, L + R + B, 37, nullptr, nullptr},
    {"LReleaseNotes", Kind::Label, 8, 377, 75, 17, L + B, 38, "Release notes:", "EDescription"},
    {"EReleaseNotes", Kind::Memo, 104, 376, 441, 38, L + R + B, 39, nullptr, nullptr},
    {"ECategory", Kind::ComboX, 104, 197, 257, 21, L + T, 24, nullptr, nullptr},
    {"ELanguages", Kind::ComboX, 104, 465, 179, 21, L + R + B, 54, nullptr, nullptr},
    {"ESubtitles", Kind::ComboX, 104, 489, 179, 21, L + R + B, 56, nullptr, nullptr},
    {"EMediaType", Kind::ComboX, 403, 5, 141, 21, T + R, 3, nullptr, nullptr},
    {"ERating", Kind::Rating, 403, 53, 41, 21, T + R, 62, nullptr, nullptr},
    {"EMedia", Kind::Edit, 104, 5, 175, 21, L + T + R, 1, nullptr, nullptr},
};
// clang-format on

// The controls whose heights are fixed at 120 pixels per inch.
struct FixedHeight {
  const char* name;
  int height;
};
// These heights replace the scaled height in ReLaidBounds at exactly 120 pixels per inch. For
// example, EYear's 21 would scale to 26.25 and round to 26, but ends at 24.
constexpr FixedHeight kHeightsAt120[] = {
    {"EMediaType", 24}, {"ESource", 24}, {"EVideoFormat", 24}, {"ECategory", 24},
    {"ELanguages", 24}, {"ESubtitles", 24}, {"ELength", 24}, {"EYear", 24},
    {"ERating", 24}, {"EVideoBitrate", 25}, {"EAudioBitrate", 25}, {"EDisks", 25},
};

// The children of each kind, with the settings their kind shares. Fields
// report their changes to `change`.
TControl* NewCombo(TMovieFrame* frame, bool sorted, const TNotifyEvent& change) {
  auto* combo = new TComboBox(frame);
  combo->SetAutoDropDown(true);
  combo->SetDropDownCount(16);
  combo->SetItemHeight(13);
  // True only for SortedCombo rows, such as ECountry and EFramerate.
  combo->SetSorted(sorted);
  combo->OnChange = change;
  return combo;
}

TControl* NewEdit(TMovieFrame* frame, const TNotifyEvent& change) {
  auto* edit = new TEdit(frame);
  edit->OnChange = change;
  return edit;
}

TControl* NewMemo(TMovieFrame* frame, const TNotifyEvent& change) {
  auto* memo = new TMemo(frame);
  memo->SetScrollBars(TScrollStyle::ssVertical);
  memo->OnChange = change;
  return memo;
}

TControl* NewDatePicker(TMovieFrame* frame, const TNotifyEvent& change) {
  auto* date = new TDateTimePicker(frame);
  date->SetDate(DateTimeFromQt(QDateTime(QDate(2001, 1, 1), QTime(0, 0))));
  date->SetShowCheckbox(true);
  date->SetChecked(false);
  date->OnChange = change;
  return date;
}

TControl* NewSpinEdit(TMovieFrame* frame, const TNotifyEvent& change) {
  auto* spin = new TOrqJvSpinEdit(frame);
  // An empty field is allowed; values are whole numbers up to 99999.
  spin->SetAllowEmpty(true);
  spin->SetAlignment(TAlignment::taRightJustify);
  spin->SetDecimal(0);
  spin->SetMaxValue(99999);
  spin->SetValue(-1);
  spin->OnChange = change;
  return spin;
}

// The rating field is a hidden float field outside the tab order.
TControl* NewRatingEdit(TMovieFrame* frame, const TNotifyEvent& change) {
  auto* rating = new TOrqJvSpinEdit(frame);
  // Hidden from the start, so CheckLayout, which places only visible children, skips it.
  rating->SetVisible(false);
  rating->SetTabStop(false);
  // Unlike the other spin fields, it holds a float shown with one decimal.
  rating->SetDecimal(1);
  rating->SetValueType(TValueType::vtFloat);
  rating->OnChange = change;
  return rating;
}

TControl* NewUrlEdit(TMovieFrame* frame, const TNotifyEvent& change) {
  auto* url = new TOrqJvComboEditXP(frame);
  url->SetButtonFlat(false);
  url->SetImageKind(TJvImageKind::ikDropDown);
  url->OnChange = change;
  return url;
}

TControl* NewLabel(TMovieFrame* frame, const QString& caption) {
  auto* label = new TStaticText(frame);
  label->SetTransparent(false);
  label->SetCaption(caption);
  return label;
}

TControl* NewComboX(TMovieFrame* frame, const TNotifyEvent& change) {
  auto* combo = new TComboBoxX(frame);
  combo->SetStyle(TComboBoxStyle::csDropDown);
  combo->SetItemHeight(13);
  combo->SetDropDownCount(16);
  // These combos accept several selections, unlike the plain TComboBox fields.
  combo->SetMultiSelect(true);
  combo->SetItemDrag(false);
  combo->SetPopupListWidth(0);
  combo->SetButtons({});
  combo->SetButtonHint(QStringLiteral("Edit,New,Delete,Up,Down,Pin"));
  combo->SetShowHint(false);
  combo->OnChange = change;
  return combo;
}

// The child a row describes.
TControl* NewChild(TMovieFrame* frame, const ChildRow& row, const TNotifyEvent& change) {
  // Each Kind has its own case. Image and label children get no change handler, so they never
  // reach FieldChange.
  switch (row.kind) {
    case Kind::Image: return new TImage(frame);
    case Kind::Combo:
    case Kind::SortedCombo: return NewCombo(frame, row.kind == Kind::SortedCombo, change);
    case Kind::Edit: return NewEdit(frame, change);
    case Kind::Memo: return NewMemo(frame, change);
    case Kind::Date: return NewDatePicker(frame, change);
    case Kind::Spin: return NewSpinEdit(frame, change);
    case Kind::Rating: return NewRatingEdit(frame, change);
    case Kind::Url: return NewUrlEdit(frame, change);
    case Kind::Label: return NewLabel(frame, QString::fromLatin1(row.caption));
    case Kind::ComboX: return NewComboX(frame, change);
  }
  // Reached only for a value outside the enumerators, such as one made by a cast.
  throw EInvalidArgument(Format("No control kind %d", {static_cast<int>(row.kind)}));
}

}  // namespace

// The class record is a function-local static, built once on first use with TFrame's record as its
// parent.
const TClassInfo& TMovieFrame::StaticClass() {
  static const TClassInfo info("TMovieFrame", &TFrame::StaticClass(),
                               [](TClassInfo& c) { Publisher<TMovieFrame>(c).Creatable(); });
  return info;
}

TMovieFrame::TMovieFrame(TComponent* owner) : TFrame(owner) {
  // Loading stays on until every child exists and is set up, so FieldChange ignores any OnChange
  // fired during setup.
  BeginLoading();
  SetParentColor(false);
  // Bounds and minimum size are both 548 by 517; this minimum is the design size that CheckLayout
  // checks against and that AdjustLayout measures growth from.
  SetBounds(0, 0, 548, 517);
  Constraints().SetMinWidth(548);
  Constraints().SetMinHeight(517);
  CreateControls();
  // Hooked only after the children exist, since FrameResize works on EDescription, EComments,
  // EVersion and LComments; the SetBounds above therefore runs no resize handler.
  OnResize = [this](TObject* sender) { FrameResize(sender); };
  EndLoading();
}

void TMovieFrame::CreateControls() {
  const TNotifyEvent change = [this](TObject* sender) { FieldChange(sender); };
  for (const ChildRow& row : kChildren) {
    TControl* control = NewChild(this, row, change);
    control->SetName(QString::fromLatin1(row.name));
    control->SetParent(this);
    control->SetBounds(row.left, row.top, row.width, row.height);
    control->SetAnchors(row.anchors);
  }
  m_starRating = &ComponentAs<TImage>(QStringLiteral("StarRating"));
  // These steps run after the loop because they look children up by name, and rows refer to
  // children further down the table, as LCategory does with its focus target ECategory.
  SetUpSingleChildren();
  SetTabOrders();
  SetFocusControls();
}

void TMovieFrame::SetUpSingleChildren() {
  // A memo's lines: the release notes hold one empty line.
  ComponentAs<TMemo>(QStringLiteral("EReleaseNotes")).Lines().Add(QString());
}

void TMovieFrame::SetTabOrders() {
  // Tab positions are given in increasing order, so that each lands where it
  // belongs.
  std::vector<const ChildRow*> byTab;
  // Rows with -1, here only StarRating, get no tab position.
  for (const ChildRow& row : kChildren)
    if (row.tab >= 0) byTab.push_back(&row);
  std::sort(byTab.begin(), byTab.end(), [](const ChildRow* a, const ChildRow* b) { return a->tab < b->tab; });
  for (const ChildRow* row : byTab) ComponentAs<TWinControl>(QString::fromLatin1(row->name)).SetTabOrder(row->tab);
}

void TMovieFrame::SetFocusControls() {
  for (const ChildRow& row : kChildren) {
    if (!row.focus) continue;
    ComponentAs<TStaticText>(QString::fromLatin1(row.name))
        .SetFocusControl(&ComponentAs<TWinControl>(QString::fromLatin1(row.focus)));
  }
}

// dynamic_cast turns a null lookup, or a component that is not a control, into nullptr;
// ApplyDefaultGUI relies on this to skip controls it cannot find.
TControl* TMovieFrame::Child(const QString& name) const { return dynamic_cast<TControl*>(FindComponent(name)); }

void TMovieFrame::FieldChange(TObject* sender) {
  // Values set while the frame is being built are not changes.
  if (IsUpdating() || IsLoading()) return;
  // The changed field is passed on as sender; nothing here clears the modified flag again.
  m_modified = true;
  if (OnFieldChange) OnFieldChange(sender);
}

void TMovieFrame::FrameResize(TObject*) {
  // When m_customLayout is set, only the repaint below runs.
  if (!m_customLayout) {
    TControl* description = Child(QStringLiteral("EDescription"));
    TControl* comments = Child(QStringLiteral("EComments"));
    TControl* version = Child(QStringLiteral("EVersion"));
    TControl* commentsLabel = Child(QStringLiteral("LComments"));
    // The space from the description's top down to the version field, less 7 pixels: 3 between the
    // memos and 4 above the version field. With the built-in tops 269 and 352, a is 76, so both
    // memos get 38, the comments memo starts at 310 and its label at 314.
    const int a = version->Top() - description->Top() - 7;
    // Truncating division: a = 2 h + r with r taking the sign of a.
    const int h = a / 2;
    // The odd pixel goes to the comments memo: a = 77 gives the description 38 and the comments
    // 39.
    const int r = a % 2;
    // A version field less than 7 pixels below the description leaves the
    // memos no room; they keep a height of 0 rather than a negative one.
    description->SetHeight(std::max(0, h));
    comments->SetTop(description->Top() + description->Height() + 3);
    comments->SetHeight(std::max(0, description->Height() + r));
    // The label sits 4 pixels below the comments memo's top, matching the table's 310 and 314.
    commentsLabel->SetTop(comments->Top() + 4);
  }
  Invalidate();
}

void TMovieFrame::AdjustLayout() {
  // The screen's resolution is read here, so this re-lays the children for the screen the panel
  // shows on.
  const int ppi = Screen().PixelsPerInch();
  // Growth beyond the design size, in unscaled pixels; a frame 648 wide gives 100 extra.
  const QSize extra(Width() - Constraints().MinWidth(), Height() - Constraints().MinHeight());
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    // Works from each child's current bounds, which must still be in design pixels at 96 per inch;
    // a second call would scale the already scaled bounds again.
    const QRect r = ReLaidBounds(*c, c->BoundsRect(), ppi, extra);
    c->SetLeft(r.left());
    c->SetTop(r.top());
    c->SetWidth(r.width());
    c->SetHeight(r.height());
  }
}

// Scales a child's rectangle from 96 pixels per inch to pixelsPerInch, then applies the panel's
// growth by the child's anchors on each axis. A child anchored on the near side only stays put,
// far side only moves by the full extra, both sides stretches, and neither side moves by half.
// Take EDate, anchored top and right, at 120 with extra (100, 0): left 403 becomes 503.75, rounded
// to 504, plus 100 gives 604; width 141 becomes 176 and height 21 becomes 26.
QRect TMovieFrame::ReLaidBounds(const TControl& child, const QRect& bounds, int pixelsPerInch, const QSize& extra) {
  // In 64 bits: a far-off control scaled and moved still gives a rectangle.
  auto scale = [pixelsPerInch](int v) -> int64_t {
    // The product is formed in 64 bits before dividing, so a large coordinate times the resolution
    // cannot overflow int.
    return RoundHalfEven(static_cast<double>(int64_t{pixelsPerInch} * v) / 96.0);
  };
  int64_t left = scale(bounds.left());
  int64_t top = scale(bounds.top());
  int64_t width = scale(bounds.width());
  int64_t height = scale(bounds.height());
  const TAnchors a = child.Anchors();
  const bool leftAnchor = a.Contains(TAnchorKind::akLeft);
  const bool rightAnchor = a.Contains(TAnchorKind::akRight);
  // The extra is added unscaled; CheckLayout passes an empty one, so there this only scales.
  if (!leftAnchor && !rightAnchor) left += RoundHalfEven(extra.width() / 2.0);
  else if (rightAnchor && !leftAnchor) left += extra.width();
  else if (leftAnchor && rightAnchor) width += extra.width();
  const bool topAnchor = a.Contains(TAnchorKind::akTop);
  const bool bottomAnchor = a.Contains(TAnchorKind::akBottom);
  if (!topAnchor && !bottomAnchor) top += RoundHalfEven(extra.height() / 2.0);
  else if (bottomAnchor && !topAnchor) top += extra.height();
  else if (topAnchor && bottomAnchor) height += extra.height();
  // Applied after the anchor step, so at 120 these heights win over any stretch.
  if (pixelsPerInch == 120)
    for (const FixedHeight& f : kHeightsAt120)
      if (child.Name() == QLatin1String(f.name)) height = f.height;
  return BoundedRect(left, top, width, height);
}

// Clamps left and top into int, then clamps width and height from 0 up to what keeps the far edge
// within int. A left of INT_MAX - 10 with width 50 gives width 10, and a negative width gives 0. A
// negative left allows any width up to INT_MAX.
QRect BoundedRect(int64_t left, int64_t top, int64_t width, int64_t height) {
  constexpr int64_t kMin = std::numeric_limits<int>::min();
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  left = std::clamp(left, kMin, kMax);
  top = std::clamp(top, kMin, kMax);
  // The far edges stay within 32 bits too.
  width = std::clamp<int64_t>(width, 0, kMax - std::max<int64_t>(left, 0));
  height = std::clamp<int64_t>(height, 0, kMax - std::max<int64_t>(top, 0));
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
}
