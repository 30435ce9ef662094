#include "recordingplatform.h"

#include "fileops/copyfileorfolder.h"

#include "platform/duplicateinplace.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QUuid>

QStringList RecordingPlatform::operations() const
{
    QStringList names;
    for (const Call &call : calls)
        names.append(call.operation);
    return names;
}

QStringList RecordingPlatform::argumentsOf(const QString &operation) const
{
    QStringList found;
    int count = 0;
    for (const Call &call : calls) {
        if (call.operation == operation) {
            found = call.arguments;
            ++count;
        }
    }
    return count == 1 ? found : QStringList();
}

void RecordingPlatform::revealInFileManager(const QString &path)
{
    calls.append({QStringLiteral("revealInFileManager"), {path}});
}

QString RecordingPlatform::duplicateBesideItself(const QString &path, CopyProgress *progress)
{
    calls.append({QStringLiteral("duplicateBesideItself"), {path}});
    // Callers look for the copy on disk, so it is really made, as the desktop would.
    return duplicateInPlace(path, progress);
}

bool RecordingPlatform::moveToTrash(const QString &path)
{
    calls.append({QStringLiteral("moveToTrash"), {path}});
    if (trashRefuses)
        return false;
    // Stand in for the desktop's trash: move the item out of the way, within this test's home.
    const QString trash = QDir::temp().filePath(QStringLiteral("recording-trash/") + QUuid::createUuid().toString(QUuid::Id128));
    if (!QDir().mkpath(trash))
        return false;
    if (QDir().rename(path, QDir(trash).filePath(QFileInfo(path).fileName())))
        return true;
    // From another file system (a test's own small disk), as the desktop's trash does it.
    if (!copyFileOrFolder(path, trash).isEmpty())
        return false;
    return QFileInfo(path).isDir() && !QFileInfo(path).isSymLink() ? QDir(path).removeRecursively()
                                                                   : QFile::remove(path);
}

bool RecordingPlatform::openFileWith(const QString &document, const QString &application)
{
    calls.append({QStringLiteral("openFileWith"), {document, application}});
    return launchSucceeds;
}

bool RecordingPlatform::launchApplication(const QString &application)
{
    calls.append({QStringLiteral("launchApplication"), {application}});
    return launchSucceeds;
}

bool RecordingPlatform::openDocument(const QString &path)
{
    calls.append({QStringLiteral("openDocument"), {path}});
    return launchSucceeds;
}

bool RecordingPlatform::openUrl(const QUrl &url)
{
    calls.append({QStringLiteral("openUrl"), {url.toString(QUrl::FullyEncoded)}});
    return launchSucceeds;
}

// A plain opaque square, so tests can tell the icon's pixels from the transparent rest.
static QIcon solidIcon(const QColor &color)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(color);
    return QIcon(pixmap);
}

QIcon RecordingPlatform::itemIcon(const QString &path)
{
    // Made on first use: tests without a GUI application never ask, and could not paint them.
    QIcon &icon = QFileInfo(path).isDir() ? m_folderIcon : m_fileIcon;
    if (icon.isNull())
        icon = solidIcon(&icon == &m_folderIcon ? Qt::blue : Qt::darkGreen);
    return icon;
}

QString RecordingPlatform::applicationDisplayName(const QString &application)
{
    return QFileInfo(application).completeBaseName();
}

QIcon RecordingPlatform::applicationIcon(const QString &)
{
    return solidIcon(Qt::red);
}
