// The program's own start-up, built for the start-up benchmark: the very main() of the program,
// with the splash's fixed wait taken out and the run ended once the main window is painted, or,
// given "--until-splash", once the splash is.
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
    StartupProbe::arm("mainWindow", [](QWidget *widget) {
        // Seen before the splash's own show handling, which starts its timer.
        if (auto *splash = qobject_cast<SplashWindow *>(widget))
            splash->setDelay(0);
    });
    return lumbrookMain(argc, argv);
}
