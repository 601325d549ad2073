#include "platform/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ScreenPlacement {

QPoint KeepInside(const QRect& Frame, const QRect& Available) {
    if (Available.isEmpty())
        return Frame.topLeft();
    auto Axis = [](int Pos, int Size, int AreaPos, int AreaSize) {
        // Past the far edge first, then the near edge wins for a window
        // larger than the area.
        Pos = std::min(Pos, AreaPos + AreaSize - Size);
        return std::max(Pos, AreaPos);
    };
    return {Axis(Frame.left(), Frame.width(), Available.left(), Available.width()),
            Axis(Frame.top(), Frame.height(), Available.top(), Available.height())};
}

void PlaceOnScreen(QWidget* Window, const QPoint& Designed) {
    Window->move(Designed);
    KeepOnScreen(Window);
}

void KeepOnScreen(QWidget* Window) {
    const QRect Frame = Window->frameGeometry();
    QScreen* Screen = QGuiApplication::screenAt(Frame.topLeft());
    if (!Screen)
        Screen = Window->screen();
    if (!Screen)
        return;
    const QPoint At = KeepInside(Frame, Screen->availableGeometry());
    if (At != Frame.topLeft())
        Window->move(At);
}

} // namespace ScreenPlacement
