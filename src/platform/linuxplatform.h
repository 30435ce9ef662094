#pragma once

#include "platform/filemanagerreveal.h"
#include "platform/itemicons.h"
#include "platform/platformservices.h"

#include <functional>
#include <memory>

// The desktop services on Linux: the freedesktop file manager, trash and desktop
// entries through D-Bus and GIO, copies in place through our own recursive copy.
class LinuxPlatform : public PlatformServices
{
public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    // `beep` sounds the system bell (the widgets library has it; this one has no widgets).
    explicit LinuxPlatform(std::function<void()> beep);
    ~LinuxPlatform() override;

    // What opens URLs, documents and the folder a reveal falls back to; the desktop's
    // opener unless replaced (tests record instead, so no program starts).
    void setUrlOpener(UrlOpener opener);

    void revealInFileManager(const QString &path) override;
    QString duplicateBesideItself(const QString &path, CopyProgress *progress = nullptr) override;
    bool moveToTrash(const QString &path) override;
    bool openFileWith(const QString &document, const QString &application) override;
    bool launchApplication(const QString &application) override;
    bool openDocument(const QString &path) override;
    bool openUrl(const QUrl &url) override;
    void beep() override;

    QIcon itemIcon(const QString &path) override;
    QString applicationDisplayName(const QString &application) override;
    QIcon applicationIcon(const QString &application) override;
    QString defaultApplication(const QString &mimeType) override;

private:
    std::function<void()> m_beep;
    UrlOpener m_openUrl;
    // Made on the first reveal: connecting to the session bus is not free, and most
    // runs never reveal anything.
    std::unique_ptr<FileManagerReveal> m_reveal;
    ItemIcons m_icons;
    QIcon m_genericApplication;
};
