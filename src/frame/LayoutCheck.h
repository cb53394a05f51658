// The layout check of the movie panel: what a translation breaks in the
// arrangement. It finds captions that do not fit (an auto-sized label that
// runs into the next control on its row or past the panel's edge, a control
// of fixed width whose caption is wider than it), visible controls that
// overlap and controls that leave the panel at its design size; once as the
// panel lays its controls out, and once more after the panel's re-layout
// for a screen of 120 pixels per inch, in the fonts of such a screen.
#pragma once

#include <QString>

#include <vector>

class TControl;
class TMovieFrame;

enum class TLayoutProblemKind {
  CaptionRunsInto,    // an auto-sized caption reaches into the next control on its row
  CaptionPastEdge,    // an auto-sized caption reaches past the panel's right edge
  CaptionTooWide,     // a control of fixed width has less room than its caption needs
  Overlap,            // two visible controls cover each other
  Outside,            // a control lies partly or wholly outside the panel
};

struct TLayoutProblem {
  TLayoutProblemKind Kind = TLayoutProblemKind::Overlap;
  // 0: the layout as it stands; 120: after the re-layout for such a screen.
  int PixelsPerInch = 0;
  // The control the problem is reported on, and the one it runs into or
  // overlaps (nullptr for the others). Both are the panel's children; hold
  // them no longer than the layout stays as it was checked.
  TControl* Control = nullptr;
  TControl* Other = nullptr;
  // What is wrong, without the control's name:
  // caption "Year:" needs 112 px, runs 8 px into EYear
  QString Text;

  // The report as a user reads it: the control's name, the resolution when
  // it is not the layout as it stands, and the text.
  QString Message() const;
  // Whether the problem concerns the control (as the one reported on or as
  // the other one).
  bool Concerns(const TControl* control) const { return control && (control == Control || control == Other); }
};

// Which layouts a check looks at.
enum class TLayoutCheckScope {
  AsLaidOut,   // the layout as it stands only (a panel already laid out for another screen)
  AlsoAt120,   // that layout, then the same panel re-laid out for 120 pixels per inch
};

// Checks the visible children of the panel. Bounds are taken as design
// pixels; the panel's design size is its minimum size. Problems come in
// child order, the layout as it stands first.
std::vector<TLayoutProblem> CheckLayout(const TMovieFrame& frame,
                                        TLayoutCheckScope scope = TLayoutCheckScope::AlsoAt120);
