#pragma once

#include <chrono>
#include <functional>

class QWidget;

// Built into the start-up benchmark's programs only. Once armed (before the application object is
// made) it watches every event of the run: `onShow` sees each widget as it is about to be shown,
// and when the widget named `mainWindow` has been painted for the first time, the moment and the
// peak memory so far go to standard output as "shown <CLOCK_MONOTONIC nanoseconds> <VmHWM KiB>"
// and the run ends. `takenOut` is subtracted from the moment: a fixed wait of the program's that
// the figure leaves out.
namespace StartupProbe {

void arm(const char *mainWindow, std::function<void(QWidget *)> onShow = {},
         std::chrono::nanoseconds takenOut = {});

} // namespace StartupProbe
