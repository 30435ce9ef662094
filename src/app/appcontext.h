#pragma once

#include "platform/systemfolders.h"

#include <QUrl>

class Prompts;
class PlatformServices;
class PrefsDictionary;
struct EditorApps;
class WindowGeometryStore;

// The seams of the program, made once at start-up (or by a test) and handed to
// every window and operation that needs them.
struct AppContext
{
    SystemFolders folders;
    Prompts *prompts = nullptr;
    PlatformServices *platform = nullptr;
    PrefsDictionary *prefsDict = nullptr;
    EditorApps *editorApps = nullptr; // the outside applications files open with
    QUrl versionServer; // the maker's web server; tests use a loopback address
    WindowGeometryStore *windowGeometry = nullptr; // window geometry records; none in most tests
};
