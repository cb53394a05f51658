/*
 * Reads the default Xcursor size through the application's X11 display. It returns 32 when no
 * application exists, the platform is not X11, or the size is not positive.
 */
#include "toolkit/PointerSize.h"

#include <QGuiApplication>

#include <X11/Xcursor/Xcursor.h>

int PointerImageHeight() {
  constexpr int kClassicHeight = 32;
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return kClassicHeight;
  const int size = XcursorGetDefaultSize(display);
  return size > 0 ? size : kClassicHeight;
}
