#pragma once

#include "app/appcontext.h"
#include "app/editorapps.h"
#include "app/prefsdictionary.h"
#include "recordingplatform.h"
#include "scriptedprompts.h"

#include <QDir>
#include <QTemporaryDir>

// A fresh home for one test of the theme operations: the system folders in a temporary
// folder (the user theme folder not yet made), scripted prompts and a recording platform.
class OperationEnvironment
{
public:
    OperationEnvironment()
    {
        context.folders = SystemFolders::under(root.path());
        context.prompts = &prompts;
        context.platform = &platform;
        context.prefsDict = &prefs;
        context.editorApps = &editorApps;
    }

    // A folder below the temporary root, made on the way.
    QString folder(const QString &relativePath) const
    {
        const QString path = root.filePath(relativePath);
        QDir().mkpath(path);
        return path;
    }
    QString userThemes() const { return context.folders.userThemes; }

    QTemporaryDir root;
    ScriptedPrompts prompts;
    RecordingPlatform platform;
    PrefsDictionary prefs;
    EditorApps editorApps;
    AppContext context;
};
