/*
 * Both checks walk from the control up through its parents. Loading anywhere decides at once,
 * while designing is only noted, so that the height check still compares heights.
 */
#include "toolkit/StoredBounds.h"

#include "toolkit/Control.h"
#include "toolkit/WinControl.h"

bool KeepsStoredBounds(const TControl& control) {
  for (const TControl* c = &control; c; c = c->Parent())
    if (c->IsLoading() || c->IsDesigning()) return true;
  return false;
}

bool KeepsGivenHeight(const TControl& control, int height) {
  bool designed = false;
  for (const TControl* c = &control; c; c = c->Parent()) {
    if (c->IsLoading()) return true;
    designed = designed || c->IsDesigning();
  }
  // A designed control given 20 while it is 20 high keeps it; given 25, it does not.
  return designed && height == control.Height();
}
