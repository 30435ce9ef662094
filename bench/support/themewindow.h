#pragma once

#include "failingprompts.h"

#include "app/appcontext.h"
#include "app/editorapps.h"
#include "app/prefsdictionary.h"
#include "platform/linuxplatform.h"

#include <memory>

class MainWindow;

// The main window opened on the generated home (BenchInputs::themeHome: 500 user and 200 shipped
// themes) with its saved preferences, the real Linux platform and prompts that end the run if
// anything is asked; shown at its opening size and settled.
class ThemeWindow
{
public:
    ThemeWindow();
    ~ThemeWindow();

    MainWindow &window() const { return *m_window; }
    EditorApps &editorApps() { return m_editorApps; }
    const SystemFolders &folders() const { return m_context.folders; }

    // Delivers what is pending until nothing is left, or for at most `milliseconds`.
    static void settle(int milliseconds = 200);

private:
    FailingPrompts m_prompts;
    LinuxPlatform m_platform;
    PrefsDictionary m_prefs;
    EditorApps m_editorApps;
    AppContext m_context;
    std::unique_ptr<MainWindow> m_window;
};
