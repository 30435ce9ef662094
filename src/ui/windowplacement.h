#pragma once

#include <QApplication>
#include <QWidget>

class QScreen;

// Where the program's windows appear.
namespace WindowPlacement {

// Shows the one window of type W: the open one, wherever it was made, or else a new one from
// `make`, which is deleted when it is closed. Either way it comes to the front.
template<class W, class Make> W *showOrRaise(Make make)
{
    W *window = nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        if ((window = qobject_cast<W *>(widget)))
            break;
    }
    if (!window) {
        window = make();
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// Puts the window in the middle of the screen's available area; nothing without a screen.
void centreOnScreen(QWidget *window, const QScreen *screen);

} // namespace WindowPlacement
