// The program's own start-up, built for the start-up benchmark: the very main() of the program,
// with the run ended once the main window is painted, or, given "--until-splash", once the splash
// is. The splash's three seconds are shortened to a wait that is still longer than the work the
// program does during it (starting the version check), and that wait, as set, is taken out of the
// figure: what remains is what the user waits for beyond the splash's fixed time, a late timer
// included.
#include "startupprobe.h"

#include "ui/splashwindow.h"

#include <cstring>

#define main lumbrookMain
#include "main.cpp"
#undef main

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--until-splash") == 0) {
        StartupProbe::arm("splashWindow");
        argv[1] = argv[0];
        return lumbrookMain(argc - 1, argv + 1);
    }
    constexpr std::chrono::milliseconds splashWait{250};
    StartupProbe::arm(
        "mainWindow",
        [splashWait](QWidget *widget) {
            // Seen before the splash's own show handling.
            if (auto *splash = qobject_cast<SplashWindow *>(widget))
                splash->setDelay(int(splashWait.count()));
        },
        splashWait);
    return lumbrookMain(argc, argv);
}
