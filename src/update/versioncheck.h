#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Asks the maker's web server whether a newer version of the program exists and
// says so with newerVersionAvailable(); every failure ends quietly in finished().
class VersionCheck : public QObject
{
    Q_OBJECT

public:
    // The program's own version, the one the About window shows.
    static const QString ownVersion;
    // The maker's web server. AppContext::versionServer carries it at run time.
    static const QUrl defaultServer;
    static const QString versionFilePath; // "/VersionInfo/Dorrimax.txt"
    static const QString downloadPath;    // "/lumbrook.zip"

    static constexpr qint64 sizeCap = 64 * 1024;
    static constexpr std::chrono::milliseconds defaultDeadline{15000};
    static constexpr int maxRedirects = 3;
    static constexpr int maxNameLength = 80;

    explicit VersionCheck(QObject *parent = nullptr);
    ~VersionCheck() override;

    // The whole check, from connecting to the last byte, must end within this.
    void setDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }

    // Starts fetching the version file from `server`; returns at once. A second call
    // while a check runs, or after one ended, does nothing: one check per start.
    void doVersionCheck(const QUrl &server);

    // Line 1 (cleaned for display) and line 2 of the last version file read.
    QString theAppName() const { return m_appName; }
    QString theVersionString() const { return m_versionString; }

    // `path` on `server`, with anything else the server address might carry dropped.
    static QUrl addressOn(const QUrl &server, const QString &path);
    // The version as a number: dots removed, padded to three characters, leading digits read.
    static quint64 versionNumber(const QString &version);
    static bool isNewer(const QString &offered, const QString &own = ownVersion);
    // A downloaded product name made fit to show: no control or format characters, bounded length.
    static QString displayName(const QString &line);

Q_SIGNALS:
    void newerVersionAvailable(const QString &productName);
    // Emitted once when the check is over, whatever its outcome (after any offer signal).
    void finished();

private:
    void onReadyRead();
    void onFinished();
    void finish();

    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer *m_deadlineTimer = nullptr;
    std::chrono::milliseconds m_deadline = defaultDeadline;
    QByteArray m_body;
    bool m_started = false;
    bool m_tooLarge = false;
    QString m_appName;
    QString m_versionString;
};
