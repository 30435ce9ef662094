#pragma once

#include "app/appcontext.h"
#include "app/editorapps.h"
#include "app/prefsdictionary.h"
#include "fileops/copyrunner.h"
#include "recordingplatform.h"
#include "scriptedprompts.h"

#include <QDir>
#include <QTemporaryDir>

// A fresh home for one test: the system folders in a temporary folder (the user theme folder not
// made until a test makes it), scripted prompts, a recording platform, preferences at their
// defaults, the editor applications, a runner for the theme operations' copies, and the context
// that hands them all to the code under test.
class TestContext
{
public:
    TestContext()
    {
        context.folders = SystemFolders::under(root.path());
        context.prompts = &prompts;
        context.platform = &platform;
        context.prefsDict = &prefs;
        context.editorApps = &editorApps;
    }
    TestContext(const TestContext &) = delete;
    TestContext &operator=(const TestContext &) = delete;

    // A folder below the temporary root, made on the way.
    QString folder(const QString &relativePath) const
    {
        const QString path = root.filePath(relativePath);
        QDir().mkpath(path);
        return path;
    }
    QString userThemes() const { return context.folders.userThemes; }
    // A path in the user theme folder.
    QString user(const QString &relativePath) const { return userThemes() + QLatin1Char('/') + relativePath; }

    QTemporaryDir root;
    ScriptedPrompts prompts;
    RecordingPlatform platform;
    PrefsDictionary prefs;
    EditorApps editorApps;
    DirectCopyRunner copies; // the theme operations' copies, run in place
    AppContext context;
};
