#include "platform/filemanagerreveal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>

FileManagerReveal::FileManagerReveal(QDBusConnection bus, UrlOpener openFolder, int timeoutMilliseconds,
                                     QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_openFolder(std::move(openFolder)), m_timeout(timeoutMilliseconds)
{
}

void FileManagerReveal::reveal(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!m_bus.isConnected()) {
        openParentFolder(absolute);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // The URI goes out percent-encoded: a name with "#", "%" or "?" stays one file name.
    call << QStringList{QString::fromLatin1(QUrl::fromLocalFile(absolute).toEncoded())} << QString();
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, m_timeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, absolute] {
        watcher->deleteLater();
        // No file manager on the bus, none that could be started, or one that did not
        // answer in time: the folder is the next best thing.
        if (watcher->isError())
            openParentFolder(absolute);
    });
}

void FileManagerReveal::openParentFolder(const QString &path)
{
    if (m_openFolder)
        m_openFolder(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}
