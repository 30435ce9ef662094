/*
 * Centres a window on a screen's available area by moving the window's centre onto the area's
 * centre.
 */
#include "ui/windowplacement.h"

#include <QScreen>

namespace WindowPlacement {

void centreOnScreen(QWidget *window, const QScreen *screen)
{
    if (screen)
        window->move(screen->availableGeometry().center() - window->rect().center());
}

} // namespace WindowPlacement
