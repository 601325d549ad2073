#pragma once
// Windows open at their designed screen positions, used as they stand, but
// never hang off the screen: a window that would not fit in the available
// area of its screen (the desktop less panels and docks) is moved inside it,
// as little as needed. A window larger than the area keeps its top-left
// corner in the area's top-left corner, so that its caption stays reachable.
#include <QPoint>
#include <QRect>

class QWidget;

namespace ScreenPlacement {

// The top-left corner of a window frame of Frame's size placed at Frame's
// position and moved inside Available as little as needed.
QPoint KeepInside(const QRect& Frame, const QRect& Available);

// Moves a top-level window to Designed (its frame's top-left corner) and
// then inside the available area of the screen at that point (the window's
// own screen when no screen lies there).
void PlaceOnScreen(QWidget* Window, const QPoint& Designed);

// Moves a window inside the available area of its screen when its frame,
// as it stands, is not. Before the window is shown its frame is not yet
// known (the window manager adds it), so the windows call this once more
// just after they first show.
void KeepOnScreen(QWidget* Window);

} // namespace ScreenPlacement
