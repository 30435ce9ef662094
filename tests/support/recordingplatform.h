#pragma once

#include "platform/platformservices.h"

#include <QHash>
#include <QStringList>

// Records every request to the desktop and starts nothing. Duplicate and trash do
// their work on the file system (without the desktop), so the callers' results hold:
// duplicateBesideItself makes the real copy beside the item ("<stem> copy<.ext>", ...).
class RecordingPlatform : public PlatformServices
{
public:
    struct Call
    {
        QString operation; // the method's name, e.g. "openFileWith"
        QStringList arguments;
    };

    QList<Call> calls;
    int beeps = 0;
    bool trashRefuses = false; // moveToTrash fails, leaving the item where it is
    bool launchSucceeds = true;

    QStringList operations() const;
    // The arguments of the only call of `operation`, or an empty list.
    QStringList argumentsOf(const QString &operation) const;

    void revealInFileManager(const QString &path) override;
    QString duplicateBesideItself(const QString &path, CopyProgress *progress = nullptr) override;
    bool moveToTrash(const QString &path) override;
    bool openFileWith(const QString &document, const QString &application) override;
    bool launchApplication(const QString &application) override;
    bool openDocument(const QString &path) override;
    bool openUrl(const QUrl &url) override;
    void beep() override { ++beeps; }
    QIcon itemIcon(const QString &path) override;
    QString applicationDisplayName(const QString &application) override;
    QIcon applicationIcon(const QString &application) override;
    QString defaultApplication(const QString &mimeType) override { return defaultApplications.value(mimeType); }

    QHash<QString, QString> defaultApplications; // MIME type -> desktop entry path

private:
    // One icon per kind of item, shared like the desktop's.
    QIcon m_folderIcon;
    QIcon m_fileIcon;
};
