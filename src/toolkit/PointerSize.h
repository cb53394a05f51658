// The size of the platform's pointer images, for what is placed below the
// pointer (hints) so that the pointer does not cover it.
#pragma once

// The height in pixels of the pointer images the window system draws: on
// X11 the cursor size its resources and environment choose (Xcursor.size,
// XCURSOR_SIZE, or one derived from the screen); 32, the classic pointer's
// height, where the platform does not tell.
int PointerImageHeight();
