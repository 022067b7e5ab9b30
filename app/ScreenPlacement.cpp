#include "ScreenPlacement.h"

#include <QScreen>
#include <QWidget>

namespace rel::app {

void centreOnScreen(QWidget& window)
{
    QScreen* screen = window.screen();
    if (!screen)
        return;
    if (!window.isVisible())
        window.adjustSize();
    const QRect area = screen->availableGeometry();
    // The frame (title bar, borders) is known only once a window manager
    // has decorated the window; before that it equals the geometry.
    const QRect frame = window.frameGeometry();
    const QPoint frameOffset = window.pos() - frame.topLeft();
    QPoint topLeft = area.center() - QPoint(frame.width() / 2, frame.height() / 2);
    topLeft.setX(std::max(topLeft.x(), area.left()));
    topLeft.setY(std::max(topLeft.y(), area.top()));
    window.move(topLeft + frameOffset);
}

} // namespace rel::app
