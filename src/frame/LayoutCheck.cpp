#include "frame/LayoutCheck.h"

#include "frame/MovieFrame.h"
#include "toolkit/Buttons.h"
#include "toolkit/Label.h"
#include "toolkit/SysUtils.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// Pairs of controls that the built-in arrangement itself places over each
// other on purpose; they are never reported, whatever a file makes of them.
struct TIntendedOverlap {
  const char* first;
  const char* second;
  const char* reason;
};
constexpr TIntendedOverlap kIntendedOverlaps[] = {
    {"ERating", "StarRating",
     "the numeric rating field lies under the star picture that shows its value; a file that shows the field "
     "shows both in one place"},
};

bool IntendedOverlap(const TControl& a, const TControl& b) {
  for (const TIntendedOverlap& pair : kIntendedOverlaps) {
    const QLatin1String first(pair.first), second(pair.second);
    if ((a.Name() == first && b.Name() == second) || (a.Name() == second && b.Name() == first)) return true;
  }
  return false;
}

// How a control's caption decides its width.
enum class TCaptionSizing {
  None,   // no caption to fit
  Auto,   // the control takes the width its caption needs
  Fixed,  // the control keeps its width; the caption must fit into it
};

// One visible child as a layout places it.
struct TPlaced {
  TControl* control = nullptr;
  // Its rectangle; an auto-sized one with the size its caption gives it.
  QRect rect;
  TCaptionSizing sizing = TCaptionSizing::None;
  // The width the caption needs (the whole control's, margins included).
  int needed = 0;
};

// One layout to check: the resolution and the panel's design size there.
struct TLayoutPass {
  int pixelsPerInch;  // 0: as it stands
  QSize panel;
};

int64_t Scaled(int value, int pixelsPerInch) {
  return pixelsPerInch == 0 ? value : RoundHalfEven(static_cast<double>(int64_t{pixelsPerInch} * value) / 96.0);
}

// The control's font on a screen of the pass's resolution: the same point
// size, in that screen's pixels.
QFont FontFor(const TControl& control, int pixelsPerInch) {
  QFont font = control.FontObject()->ToQFont();
  if (pixelsPerInch == 0) return font;
  const int points = RoundHalfEven(font.pixelSize() * 72.0 / 96.0);
  font.setPixelSize(std::max(1, RoundHalfEven(points * static_cast<double>(pixelsPerInch) / 72.0)));
  return font;
}

// A caption as it reads: the access-key marks left out.
QString ReadableCaption(const QString& caption, bool accessKeys) {
  if (!accessKeys) return caption;
  QString text;
  text.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      // "&&" is a plain "&".
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
        text += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    text += caption[i];
  }
  return text;
}

// The width a check box, radio button or push button needs for its caption
// in a font: the text, and the box with its gap or the button's margins as
// the style draws them, grown with the resolution.
int ButtonNeeds(const QAbstractButton& button, const QFont& font, int pixelsPerInch) {
  const QStyle* style = button.style();
  QStyleOptionButton option;
  option.initFrom(&button);
  int extra;
  if (qobject_cast<const QCheckBox*>(&button))
    extra = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, &button) +
            style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, &button);
  else if (qobject_cast<const QRadioButton*>(&button))
    extra = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, &button) +
            style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, &button);
  else
    extra = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, &option, &button) +
                 style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button));
  const int text = QFontMetrics(font).size(Qt::TextShowMnemonic, button.text()).width();
  return static_cast<int>(std::min<int64_t>(text + Scaled(extra, pixelsPerInch), std::numeric_limits<int>::max()));
}

int64_t Right(const QRect& r) { return int64_t{r.x()} + r.width(); }
int64_t Bottom(const QRect& r) { return int64_t{r.y()} + r.height(); }

TPlaced Place(TControl* control, const TLayoutPass& pass) {
  TPlaced placed;
  placed.control = control;
  placed.rect = pass.pixelsPerInch == 0
                    ? control->BoundsRect()
                    : TMovieFrame::ReLaidBounds(*control, control->BoundsRect(), pass.pixelsPerInch, QSize(0, 0));
  const QFont font = FontFor(*control, pass.pixelsPerInch);
  std::optional<QSize> extent;
  bool autoSize = false;
  if (const auto* text = dynamic_cast<const TStaticText*>(control)) {
    extent = text->CaptionExtent(font);
    autoSize = text->AutoSize();
  } else if (const auto* label = dynamic_cast<const TLabel*>(control)) {
    // A wrapping label breaks its caption into lines of its width.
    if (!label->WordWrap()) {
      extent = label->CaptionExtent(font);
      autoSize = label->AutoSize();
    }
  } else if (dynamic_cast<const TButton*>(control) || dynamic_cast<const TCheckBox*>(control) ||
             dynamic_cast<const TRadioButton*>(control)) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(control->Widget()))
      extent = QSize(ButtonNeeds(*button, font, pass.pixelsPerInch), placed.rect.height());
  }
  if (!extent) return placed;
  placed.needed = extent->width();
  if (autoSize) {
    placed.sizing = TCaptionSizing::Auto;
    placed.rect = BoundedRect(placed.rect.x(), placed.rect.y(), extent->width(), extent->height());
  } else {
    placed.sizing = TCaptionSizing::Fixed;
  }
  return placed;
}

QString CaptionText(const TPlaced& placed) {
  bool accessKeys = true;
  if (const auto* text = dynamic_cast<const TStaticText*>(placed.control)) accessKeys = text->ShowAccelChar();
  else if (const auto* label = dynamic_cast<const TLabel*>(placed.control)) accessKeys = label->ShowAccelChar();
  return QStringLiteral("caption \"%1\" needs %2 px")
      .arg(ReadableCaption(placed.control->Caption(), accessKeys))
      .arg(placed.needed);
}

bool SameRow(const QRect& a, const QRect& b) { return a.y() < Bottom(b) && b.y() < Bottom(a); }

class TChecker {
 public:
  TChecker(const TMovieFrame& frame, const TLayoutPass& pass, std::vector<TLayoutProblem>& out)
      : m_frame(frame), m_pass(pass), m_out(out) {}

  void Run() {
    for (int i = 0; i < m_frame.ControlCount(); ++i) {
      TControl* control = m_frame.Controls(i);
      if (control->Visible()) m_placed.push_back(Place(control, m_pass));
    }
    const size_t first = m_out.size();
    for (const TPlaced& placed : m_placed) {
      CheckCaption(placed);
      CheckOutside(placed);
    }
    CheckOverlaps();
    // In child order of the controls reported on.
    const auto order = [this](const TLayoutProblem& p) {
      return std::find_if(m_placed.begin(), m_placed.end(), [&p](const TPlaced& e) { return e.control == p.Control; });
    };
    std::stable_sort(m_out.begin() + static_cast<std::ptrdiff_t>(first), m_out.end(),
                     [&order](const TLayoutProblem& a, const TLayoutProblem& b) { return order(a) < order(b); });
  }

 private:
  void Report(TLayoutProblemKind kind, TControl* control, TControl* other, const QString& text) {
    TLayoutProblem problem;
    problem.Kind = kind;
    problem.PixelsPerInch = m_pass.pixelsPerInch;
    problem.Control = control;
    problem.Other = other;
    problem.Text = text;
    m_out.push_back(std::move(problem));
  }

  void CheckCaption(const TPlaced& placed) {
    if (placed.sizing == TCaptionSizing::Fixed) {
      if (placed.needed > placed.rect.width())
        Report(TLayoutProblemKind::CaptionTooWide, placed.control, nullptr,
               CaptionText(placed) + QStringLiteral(", has %1 px").arg(placed.rect.width()));
      return;
    }
    if (placed.sizing != TCaptionSizing::Auto) return;
    // A label that starts outside the panel is reported as lying outside.
    const QRect& r = placed.rect;
    if (r.x() < 0 || r.x() >= m_pass.panel.width()) return;
    // The next control on the row: the nearest one that starts right of the
    // label's start and whose height meets the label's.
    const TPlaced* next = nullptr;
    for (const TPlaced& other : m_placed) {
      if (other.control == placed.control || other.rect.x() <= r.x() || !SameRow(r, other.rect)) continue;
      if (!next || other.rect.x() < next->rect.x()) next = &other;
    }
    if (next && Right(r) > next->rect.x()) {
      m_runsInto.push_back({placed.control, next->control});
      Report(TLayoutProblemKind::CaptionRunsInto, placed.control, next->control,
             CaptionText(placed) + QStringLiteral(", runs %1 px into %2")
                                       .arg(Right(r) - next->rect.x())
                                       .arg(next->control->Name()));
    } else if (Right(r) > m_pass.panel.width()) {
      Report(TLayoutProblemKind::CaptionPastEdge, placed.control, nullptr,
             CaptionText(placed) +
                 QStringLiteral(", runs %1 px past the panel's right edge").arg(Right(r) - m_pass.panel.width()));
    }
  }

  void CheckOutside(const TPlaced& placed) {
    QRect r = placed.rect;
    // An auto-sized caption that only runs past the right edge is a caption
    // problem, reported as such.
    if (placed.sizing == TCaptionSizing::Auto && r.x() >= 0 && r.x() < m_pass.panel.width())
      r = BoundedRect(r.x(), r.y(), std::min<int64_t>(r.width(), m_pass.panel.width() - r.x()), r.height());
    const int64_t width = m_pass.panel.width();
    const int64_t height = m_pass.panel.height();
    if (r.x() >= width || Right(r) <= 0 || r.y() >= height || Bottom(r) <= 0) {
      Report(TLayoutProblemKind::Outside, placed.control, nullptr, QStringLiteral("lies wholly outside the panel"));
      return;
    }
    QStringList sides;
    if (r.x() < 0) sides << QStringLiteral("%1 px past its left edge").arg(-int64_t{r.x()});
    if (r.y() < 0) sides << QStringLiteral("%1 px past its top edge").arg(-int64_t{r.y()});
    if (Right(r) > width) sides << QStringLiteral("%1 px past its right edge").arg(Right(r) - width);
    if (Bottom(r) > height) sides << QStringLiteral("%1 px past its bottom edge").arg(Bottom(r) - height);
    if (!sides.isEmpty())
      Report(TLayoutProblemKind::Outside, placed.control, nullptr,
             QStringLiteral("lies partly outside the panel: ") + sides.join(QStringLiteral(", ")));
  }

  bool RunsInto(const TControl* a, const TControl* b) const {
    return std::any_of(m_runsInto.begin(), m_runsInto.end(), [a, b](const auto& pair) {
      return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
    });
  }

  void CheckOverlaps() {
    for (size_t j = 0; j < m_placed.size(); ++j) {
      const TPlaced& later = m_placed[j];
      for (size_t i = 0; i < j; ++i) {
        const TPlaced& earlier = m_placed[i];
        const QRect common = later.rect.intersected(earlier.rect);
        if (common.isEmpty() || IntendedOverlap(*later.control, *earlier.control) ||
            RunsInto(later.control, earlier.control))
          continue;
        Report(TLayoutProblemKind::Overlap, later.control, earlier.control,
               QStringLiteral("overlaps %1 by %2 x %3 px")
                   .arg(earlier.control->Name())
                   .arg(common.width())
                   .arg(common.height()));
      }
    }
  }

  const TMovieFrame& m_frame;
  TLayoutPass m_pass;
  std::vector<TLayoutProblem>& m_out;
  std::vector<TPlaced> m_placed;
  std::vector<std::pair<const TControl*, const TControl*>> m_runsInto;
};

}  // namespace

QString TLayoutProblem::Message() const {
  const QString prefix = Control ? Control->Name() + QStringLiteral(": ") : QString();
  if (PixelsPerInch == 0) return prefix + Text;
  return prefix + QStringLiteral("at %1 dpi, ").arg(PixelsPerInch) + Text;
}

std::vector<TLayoutProblem> CheckLayout(const TMovieFrame& frame, TLayoutCheckScope scope) {
  // The design size is the minimum size the panel keeps.
  const TSizeConstraints& minimum = *frame.ConstraintsObject();
  const QSize design(minimum.MinWidth() > 0 ? minimum.MinWidth() : frame.Width(),
                     minimum.MinHeight() > 0 ? minimum.MinHeight() : frame.Height());
  std::vector<TLayoutProblem> problems;
  TChecker(frame, {0, design}, problems).Run();
  if (scope == TLayoutCheckScope::AlsoAt120) {
    const QSize at120(static_cast<int>(std::min<int64_t>(Scaled(design.width(), 120), std::numeric_limits<int>::max())),
                      static_cast<int>(std::min<int64_t>(Scaled(design.height(), 120), std::numeric_limits<int>::max())));
    TChecker(frame, {120, at120}, problems).Run();
  }
  return problems;
}
