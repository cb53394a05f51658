// Whether a control must take the bounds it is given as they stand: while it,
// or a container it sits in, is being loaded or designed, rules such as a
// minimum height that follows the font leave its bounds alone, so that a
// layout read from a file or made in the designer is kept exactly.
#pragma once

class TControl;

bool KeepsStoredBounds(const TControl& control);

// Whether a height given to the control is taken as it stands although it is
// below a minimum: while the control or a container loads, any height (a
// layout read from a file); while it is designed, only the height it already
// has, so that a move keeps a stored height and a height the user makes is
// raised to the minimum like any other.
bool KeepsGivenHeight(const TControl& control, int height);
