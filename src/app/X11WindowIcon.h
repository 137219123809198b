// The main window's icon on X11, sent from the pixels compiled into the
// program.
#pragma once

class QWidget;

namespace karnwell {

// On X11 at a device pixel ratio of 1, sets window's _NET_WM_ICON property
// (where title bars and task bars take a window's icon from) to the icon's
// images exactly as compiled in, in one request, and returns true. Qt would
// send the same images, but only after copying each of them twice, a few
// milliseconds of the start-up. window must have its native window.
// Returns false and leaves the icon to Qt anywhere else.
bool SetX11WindowIcon(QWidget& window);

}  // namespace karnwell
