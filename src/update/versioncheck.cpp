/*
 * Runs one update check. doVersionCheck() builds the version-file address on the given server and
 * starts a GET. onReadyRead() collects the body up to a size cap, and onFinished() parses its
 * first two lines and compares the version with the program's own. A single-shot timer aborts the
 * reply at the deadline, which ends in onFinished() like any failure. Both success and failure end
 * in finish().
 */
#include "update/versioncheck.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

#include <limits>

const QString VersionCheck::ownVersion = QStringLiteral("2.6.9");
const QUrl VersionCheck::defaultServer = QUrl(QStringLiteral("https://www.lumbrook.app"));
const QString VersionCheck::versionFilePath = QStringLiteral("/VersionInfo/Dorrimax.txt");
const QString VersionCheck::downloadPath = QStringLiteral("/lumbrook.zip");

// Qt's own inactivity timeout; the overall deadline is what bounds the whole check.
static constexpr int inactivityTimeoutMs = 10000;

VersionCheck::VersionCheck(QObject *parent)
    : QObject(parent)
    , m_deadlineTimer(new QTimer(this))
{
    m_deadlineTimer->setSingleShot(true);
    // Aborting makes the reply finish with an error, so a timeout is reported through onFinished()
    // like any other failure.
    connect(m_deadlineTimer, &QTimer::timeout, this, [this] {
        if (m_reply)
            m_reply->abort();
    });
}

VersionCheck::~VersionCheck()
{
    // Disconnecting first matters because abort() can emit finished() at once, which would
    // otherwise run onFinished() on an object being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

QUrl VersionCheck::addressOn(const QUrl &server, const QString &path)
{
    // Only scheme, host and port of the server survive, and the path is replaced outright, so a
    // server given with its own path or query still yields just `path` on that host.
    QUrl address = server.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    address.setPath(path);
    return address;
}

void VersionCheck::doVersionCheck(const QUrl &server)
{
    // m_started is never reset, so each object checks at most once.
    if (m_started)
        return;
    m_started = true;

    const QUrl address = addressOn(server, versionFilePath);
    // An empty or relative server has no host and fails here; finish is queued so finished() never
    // arrives before this call returns.
    if (!address.isValid() || address.host().isEmpty()) {
        QMetaObject::invokeMethod(this, &VersionCheck::finish, Qt::QueuedConnection);
        return;
    }

    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setMaximumRedirectsAllowed(maxRedirects);
    request.setTransferTimeout(inactivityTimeoutMs);
    // The answer is read once and never kept: no cache, no cookies.
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);

    // Made only now: the network access and its TLS libraries are the largest part of starting.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    // m_reply is a QPointer and turns null if the reply is deleted, which is why every handler
    // tests it.
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &VersionCheck::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &VersionCheck::onFinished);
    // The deadline starts only once the request is out, bounding it from connecting to the last
    // byte.
    m_deadlineTimer->start(m_deadline);
}

void VersionCheck::onReadyRead()
{
    // Once too large, later data is ignored; a closed reply has nothing left to read.
    if (!m_reply || m_tooLarge || !m_reply->isOpen())
        return;
    // Reads at most one byte past the cap, so an oversize body is caught without buffering it.
    // With 65,000 bytes kept, up to 537 more are read, and 65,537 exceeds the 65,536 cap.
    m_body += m_reply->read(sizeCap + 1 - m_body.size());
    if (m_body.size() > sizeCap || m_reply->bytesAvailable() > 0) {
        m_tooLarge = true;
        m_body.clear();
        m_reply->abort();
    }
}

void VersionCheck::onFinished()
{
    m_deadlineTimer->stop();
    // Held locally because m_reply is cleared before the reply is scheduled for deletion.
    QNetworkReply *reply = m_reply.data();
    if (!reply)
        return;
    // Drains bytes that came with the last chunk but were not read yet, before the size is judged.
    onReadyRead();
    // An abort for the deadline or for size leaves an error on the reply, so either counts as
    // failure here.
    const bool ok = reply->error() == QNetworkReply::NoError && !m_tooLarge;
    m_reply = nullptr;
    reply->deleteLater();
    if (!ok) {
        finish();
        return;
    }

    // Bytes that are not valid UTF-8 become replacement characters rather than failing the check.
    const QString text = QString::fromUtf8(m_body);
    m_body.clear();
    // Lines may end in LF, CRLF or a lone CR.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // value() gives an empty string for a missing line, so a one-line file has an empty version.
    m_appName = displayName(lines.value(0));
    m_versionString = lines.value(1);
    // A blank first line, or one of only dropped characters, gives an empty name and no offer.
    if (!m_appName.isEmpty() && isNewer(m_versionString))
        Q_EMIT newerVersionAvailable(m_appName);
    finish();
}

void VersionCheck::finish()
{
    Q_EMIT finished();
}

quint64 VersionCheck::versionNumber(const QString &version)
{
    QString digits = version;
    digits.remove(QLatin1Char('.'));
    // Padding makes short versions compare as three digits: "2.7" becomes "27" then "270", above
    // the 269 of "2.6.9", and "3" becomes "300".
    if (digits.size() == 2)
        digits += QLatin1Char('0');
    else if (digits.size() == 1)
        digits += QLatin1String("00");

    // Any number at or below this can take one more digit without passing the type's maximum.
    constexpr quint64 ceiling = std::numeric_limits<quint64>::max() / 10 - 9;
    quint64 number = 0;
    for (const QChar c : std::as_const(digits)) {
        // Reading stops at the first non-digit: "2.6.9b" gives 269, and an empty or non-numeric
        // version gives 0.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // An absurdly long version still compares as very large rather than wrapping around.
        if (number > ceiling)
            return std::numeric_limits<quint64>::max();
        number = number * 10 + quint64(c.unicode() - '0');
    }
    return number;
}

bool VersionCheck::isNewer(const QString &offered, const QString &own)
{
    // Only a strictly larger offered number counts; equal versions are not newer.
    return versionNumber(own) < versionNumber(offered);
}

QString VersionCheck::displayName(const QString &line)
{
    QString name;
    int kept = 0;
    // Working on code points keeps a surrogate pair whole and counts it once toward maxNameLength.
    const QList<uint> codePoints = line.toUcs4();
    for (const uint codePoint : codePoints) {
        switch (QChar::category(char32_t(codePoint))) {
        case QChar::Other_Control:
        case QChar::Other_Format: // bidirectional overrides could make the name read differently
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            continue;
        default:
            break;
        }
        // Only kept characters count toward the limit, and it is checked before adding, so dropped
        // ones don't use it up; trimming afterwards can shorten the result further.
        if (kept == maxNameLength)
            break;
        name += QString::fromUcs4(reinterpret_cast<const char32_t *>(&codePoint), 1);
        ++kept;
    }
    return name.trimmed();
}
