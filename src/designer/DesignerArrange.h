// The arrange commands of the designer: align lefts, rights, tops, bottoms
// and centres to the primary control, make the same width, height or size,
// distribute with equal gaps. Each works on the selected siblings of the
// primary control; a control locked against moving (against resizing, for
// the size commands) keeps its bounds. The designer offers them
// (TELCustomDesigner::Arrange) as one change and one undo step each; on the
// design surface Ctrl+Alt and a letter run them.
#pragma once

#include "designer/DesignGeometry.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class TControl;
class TELDesignerSelectedControls;

// Every command, in the order a menu lists them.
const std::vector<TArrangeKind>& ArrangeKinds();
// The keys of a command (Ctrl+Alt and a letter; Shift too to distribute),
// as a shortcut: key code plus scShift, scCtrl, scAlt.
uint16_t ArrangeShortCut(TArrangeKind kind);
// The command of a shortcut, if it is one.
std::optional<TArrangeKind> ArrangeOfShortCut(uint16_t shortCut);
// The command's name as a menu shows it ("Align lefts").
QString ArrangeCaption(TArrangeKind kind);

// The selected controls a command works on, the primary first: the
// selected siblings of the primary control, never the design control.
// Empty when the primary control is the design control or has no parent.
std::vector<TControl*> ArrangeTargets(const TELDesignerSelectedControls& selection, const TControl* designControl);
// Gives the targets (the primary first) the bounds the command makes; a
// locked target and one whose bounds stay are not touched.
void ArrangeControls(TArrangeKind kind, const std::vector<TControl*>& targets);
