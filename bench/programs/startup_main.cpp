// The program's own start-up, built for the start-up benchmark: the very main() of the program,
// with the splash's fixed wait taken out and the run ended once the main window is painted.
#include "startupprobe.h"

#include "ui/splashwindow.h"

#define main lumbrookMain
#include "main.cpp"
#undef main

int main(int argc, char *argv[])
{
    StartupProbe::arm("mainWindow", [](QWidget *widget) {
        // Seen before the splash's own show handling, which starts its timer.
        if (auto *splash = qobject_cast<SplashWindow *>(widget))
            splash->setDelay(0);
    });
    return lumbrookMain(argc, argv);
}
