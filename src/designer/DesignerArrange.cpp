/*
 * Keeps every arrange command in one table that pairs a kind with its shortcut and menu caption,
 * so the kind list, both shortcut lookups and the caption all read the same entries in the same
 * order. ArrangeTargets picks the controls a command works on from the selection, and
 * ArrangeControls turns them into design rectangles, marks the locked ones fixed, lets Arranged
 * compute new rectangles and writes back only the ones that changed.
 */
#include "designer/DesignerArrange.h"

#include "designer/Designer.h"
#include "designer/Selection.h"
#include "toolkit/KeyCodes.h"

namespace {

struct TArrangeCommand {
  TArrangeKind kind;
  uint16_t shortCut;
  const char* caption;
};

constexpr uint16_t kCtrlAlt = scCtrl | scAlt;
const TArrangeCommand kArrangeCommands[] = {
    {TArrangeKind::AlignLefts, kCtrlAlt | 'L', "Align lefts"},
    {TArrangeKind::AlignRights, kCtrlAlt | 'R', "Align rights"},
    {TArrangeKind::AlignTops, kCtrlAlt | 'T', "Align tops"},
    {TArrangeKind::AlignBottoms, kCtrlAlt | 'B', "Align bottoms"},
    {TArrangeKind::AlignHorzCentres, kCtrlAlt | 'C', "Align horizontal centres"},
    {TArrangeKind::AlignVertCentres, kCtrlAlt | 'M', "Align vertical centres"},
    {TArrangeKind::SameWidth, kCtrlAlt | 'W', "Make same width"},
    {TArrangeKind::SameHeight, kCtrlAlt | 'H', "Make same height"},
    {TArrangeKind::SameSize, kCtrlAlt | 'S', "Make same size"},
    {TArrangeKind::DistributeHorz, scShift | kCtrlAlt | 'H', "Distribute horizontally"},
    {TArrangeKind::DistributeVert, scShift | kCtrlAlt | 'V', "Distribute vertically"},
};

// A kind missing from the table gets the first entry, so the lookup never fails.
const TArrangeCommand& CommandOf(TArrangeKind kind) {
  for (const TArrangeCommand& c : kArrangeCommands)
    if (c.kind == kind) return c;
  return kArrangeCommands[0];
}

}  // namespace

const std::vector<TArrangeKind>& ArrangeKinds() {
  // Built once, on the first call, in table order.
  static const std::vector<TArrangeKind> kinds = [] {
    std::vector<TArrangeKind> all;
    for (const TArrangeCommand& c : kArrangeCommands) all.push_back(c.kind);
    return all;
  }();
  return kinds;
}

uint16_t ArrangeShortCut(TArrangeKind kind) { return CommandOf(kind).shortCut; }

// The first entry with the same shortcut wins; the table has no duplicates, since Shift sets the
// two distribute shortcuts apart from Ctrl+Alt+H and the others.
std::optional<TArrangeKind> ArrangeOfShortCut(uint16_t shortCut) {
  for (const TArrangeCommand& c : kArrangeCommands)
    if (c.shortCut == shortCut) return c.kind;
  return std::nullopt;
}

QString ArrangeCaption(TArrangeKind kind) { return QString::fromLatin1(CommandOf(kind).caption); }

std::vector<TControl*> ArrangeTargets(const TELDesignerSelectedControls& selection, const TControl* designControl) {
  TControl* primary = selection.PrimaryControl();
  if (!primary || primary == designControl || !primary->Parent()) return {};
  std::vector<TControl*> targets{primary};
  for (TControl* c : selection.GetControls())
    if (c != primary && c != designControl && c->Parent() == primary->Parent()) targets.push_back(c);
  return targets;
}

void ArrangeControls(TArrangeKind kind, const std::vector<TControl*>& targets) {
  // A command that moves controls is blocked by dlNoMove; one that only changes sizes is blocked
  // by dlNoResize.
  const TELDesignerLock lock = ArrangeMoves(kind) ? TELDesignerLock::dlNoMove : TELDesignerLock::dlNoResize;
  std::vector<TDesignRect> rects;
  std::vector<bool> fixed;
  for (const TControl* c : targets) {
    rects.push_back(TDesignRect::FromQRect(c->BoundsRect()));
    fixed.push_back(ControlLocks(*c).Contains(lock));
  }
  // The rectangles and the fixed flags stay index-aligned with the targets, so arranged[i] belongs
  // to targets[i].
  const std::vector<TDesignRect> arranged = Arranged(kind, rects, 0, fixed);
  for (size_t i = 0; i < targets.size(); ++i)
    if (arranged[i] != rects[i]) targets[i]->SetBoundsRect(arranged[i].ToBounds());
}
