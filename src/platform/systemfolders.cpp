/*
 * Fills SystemFolders in one of two ways: from Qt's standard locations for the running user, or
 * from a fixed Linux layout under one root. In both cases the user theme folder is derived from
 * the application-data folder. Nothing is created on disk.
 */
#include "platform/systemfolders.h"

#include <QDir>
#include <QStandardPaths>

SystemFolders SystemFolders::fromStandardPaths()
{
    SystemFolders folders;
    // Generic locations are used rather than per-application ones, so on Linux these are the
    // shared ~/.config and ~/.local/share, not folders named after the program.
    folders.preferences = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    folders.applicationData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    folders.userThemes = userThemesIn(folders.applicationData);
    const QStringList applications = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    // Only the first listed applications folder is kept. When none is listed, the field stays
    // empty.
    folders.applications = applications.isEmpty() ? QString() : applications.first();
    // Qt answers "" when TMPDIR names a missing folder; keep it empty so callers
    // refuse to work rather than write into the current folder.
    folders.temporary = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return folders;
}

SystemFolders SystemFolders::under(const QString &root)
{
    const QDir dir(root);
    SystemFolders folders;
    // For example, root "/r" gives "/r/.config", "/r/.local/share", "/r/.local/share/RapidWeaver"
    // and "/r/tmp".
    folders.preferences = dir.filePath(QStringLiteral(".config"));
    folders.applicationData = dir.filePath(QStringLiteral(".local/share"));
    folders.userThemes = userThemesIn(folders.applicationData);
    folders.applications = dir.filePath(QStringLiteral(".local/share/applications"));
    folders.temporary = dir.filePath(QStringLiteral("tmp"));
    return folders;
}

QString SystemFolders::userThemesIn(const QString &applicationData)
{
    // An empty data folder gives an empty theme folder, not a bare "RapidWeaver" that would
    // resolve against the current folder.
    return applicationData.isEmpty() ? QString() : QDir(applicationData).filePath(QStringLiteral("RapidWeaver"));
}
