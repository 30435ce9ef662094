#pragma once

#include <QIcon>
#include <QString>
#include <QUrl>

class CopyProgress;

// What the program asks of the desktop: the file manager, the trash, launching
// applications and the system beep. Tests use a recording fake; the Linux
// backend lives beside this file.
class PlatformServices
{
public:
    virtual ~PlatformServices() = default;

    // Shows the item selected in a file manager window.
    virtual void revealInFileManager(const QString &path) = 0;
    // Copies the item beside itself ("<stem> copy<.ext>", then "copy 2", ...), never
    // replacing anything; answers the path of the copy, or "" when none was made. The copy
    // reports to `progress` when given, and may run on any thread: it touches no window.
    virtual QString duplicateBesideItself(const QString &path, CopyProgress *progress = nullptr) = 0;
    // Moves the item to the desktop's trash; false on any failure, in which case the item
    // is untouched.
    virtual bool moveToTrash(const QString &path) = 0;
    // Opens the document in the application (a desktop entry or an executable);
    // false when the application could not be started.
    virtual bool openFileWith(const QString &document, const QString &application) = 0;
    virtual bool launchApplication(const QString &application) = 0;
    // Opens the document with the desktop's own application for its type.
    virtual bool openDocument(const QString &path) = 0;
    virtual bool openUrl(const QUrl &url) = 0;
    virtual void beep() = 0;

    // The icon of any item as the file manager shows it. Items of one type get the same
    // icon (one QIcon, shared), so their row pictures are made once.
    virtual QIcon itemIcon(const QString &path) = 0;
    // An application's name and icon as the desktop shows them (a desktop entry's
    // Name and Icon; for anything else the file's own name and icon).
    virtual QString applicationDisplayName(const QString &application) = 0;
    virtual QIcon applicationIcon(const QString &application) = 0;
    // The desktop's default application for a MIME type, as the path of its desktop
    // entry; "" when there is none.
    virtual QString defaultApplication(const QString &mimeType) = 0;
};
