// The program's own start-up, built for the start-up benchmark: the very main() of the program,
// with the run ended once the main window is painted, or, given "--until-splash", once the splash
// is. The splash's three seconds are shortened to a wait still longer than the work the program
// does during it (starting the version check), and that wait, from the main window made to the
// splash's timer seen, is taken out of the figure: what remains is what the user waits for beyond
// the splash's fixed time.
#include "startupprobe.h"

#include "ui/splashwindow.h"

#include <QTimer>

#include <cstring>

#define main lumbrookMain
#include "main.cpp"
#undef main

namespace {

// The moments the splash's wait begins and ends.
class SplashWait : public QObject
{
public:
    qint64 begun = 0;
    qint64 ended = 0;

    void watch(SplashWindow *splash)
    {
        splash->setDelay(250);
        // As the splash makes its main window, noting when that is done: its timer starts then.
        splash->setMainWindowFactory([this, splash] {
            auto *window = new MainWindow(splash->context());
            window->setAttribute(Qt::WA_DeleteOnClose);
            begun = StartupProbe::now();
            return window;
        });
        if (auto *timer = splash->findChild<QTimer *>(QStringLiteral("closeTimer")))
            timer->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && ended == 0)
            ended = StartupProbe::now();
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--until-splash") == 0) {
        StartupProbe::arm("splashWindow");
        argv[1] = argv[0];
        return lumbrookMain(argc - 1, argv + 1);
    }
    SplashWait wait;
    StartupProbe::arm(
        "mainWindow",
        [&wait](QWidget *widget) {
            // Seen before the splash's own show handling.
            if (auto *splash = qobject_cast<SplashWindow *>(widget))
                wait.watch(splash);
        },
        [&wait] { return wait.ended > wait.begun ? wait.ended - wait.begun : 0; });
    return lumbrookMain(argc, argv);
}
