// Outlines around designed controls that ask for the user's eye, such as the
// controls the layout check finds problems with: a thin red frame just
// outside each control, clear of the control itself and distinct from the
// black grab handles. Each outline is a small window of its own in the
// control's parent, shaped as a ring, that lets every press through to what
// lies beneath; like the handles it is no control, so the container's child
// list never holds it.
#pragma once

#include "toolkit/Colors.h"

#include <QColor>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <vector>

class TControl;
class TFreeWatch;

// One outline window.
class TDesignOutline : public QWidget {
 public:
  TDesignOutline();

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TDesignMarks {
 public:
  TDesignMarks();
  ~TDesignMarks();
  TDesignMarks(const TDesignMarks&) = delete;
  TDesignMarks& operator=(const TDesignMarks&) = delete;

  // Outlines exactly these controls, each once, placed at their bounds now;
  // an empty list takes every outline away.
  void SetControls(const std::vector<TControl*>& controls);
  // The outlined controls that are still there, in the order given.
  std::vector<TControl*> Controls() const;
  // The outline window of a control; nullptr when it has none.
  QWidget* Outline(const TControl* control) const;

  // The ring an outline covers around bounds, in the same coordinates: a
  // gap of one pixel, then two red pixels.
  static QRegion OutlineRegion(const QRect& bounds);
  static QColor OutlineColor() { return QColor(255, 0, 0); }

 private:
  struct TEntry {
    TControl* control;
    // Tells when the control is freed, so it is never touched afterwards.
    std::unique_ptr<TFreeWatch> watch;
    QPointer<TDesignOutline> outline;
  };
  void Place(TEntry& entry);
  std::vector<TEntry> m_entries;
};
