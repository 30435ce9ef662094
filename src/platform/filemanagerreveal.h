#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QUrl>

#include <functional>

// Shows an item selected in the desktop's file manager through the freedesktop
// FileManager1 D-Bus interface. The call is asynchronous with a short timeout, so a
// hung file manager never freezes a window; when there is no bus, no file manager
// answering or an error, the item's folder is opened instead.
class FileManagerReveal : public QObject
{
    Q_OBJECT

public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    // `openFolder` opens the fallback folder (the desktop's opener in the program,
    // a recorder in tests).
    FileManagerReveal(QDBusConnection bus, UrlOpener openFolder, int timeoutMilliseconds = 3000,
                      QObject *parent = nullptr);

    void reveal(const QString &path);
    void setFolderOpener(UrlOpener openFolder) { m_openFolder = std::move(openFolder); }

private:
    void openParentFolder(const QString &path);

    QDBusConnection m_bus;
    UrlOpener m_openFolder;
    int m_timeout;
};
