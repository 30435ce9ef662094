/*
 * Tests the version check: turning version strings into numbers, cleaning the offered product
 * name, and whole runs against a local HTTP server. init gives each test row a fresh AppContext
 * with a recording platform and scripted prompts, and plants a symbolic link in the temporary
 * folder under oldTemporaryName; cleanup deletes offer dialogs still shown and removes the planted
 * files. runCheck points the context at a server, starts one check and waits for its finished
 * signal. The offer and failure tests snapshot every writable place before and after a run, so the
 * check must create, change or remove no file at all, and the planted link and its target must
 * stay as they were.
 */
#include "app/appcontext.h"
#include "fixtures.h"
#include "recordingplatform.h"
#include "scriptedprompts.h"
#include "ui/newversiondialog.h"
#include "update/versioncheck.h"

#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

// A tiny HTTP server on 127.0.0.1. Each request is answered by `respond`; the
// server and every connection it holds go away with the object, and a guard
// timer drops all connections after a while so no test can hang on it.
class LoopbackServer : public QObject
{
public:
    using Responder = std::function<void(QTcpSocket *socket, const QByteArray &path)>;

    explicit LoopbackServer(Responder respond)
        : m_respond(std::move(respond))
    {
        // Listens on a free port chosen by the system; url() reads that port back.
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Drains every pending connection on each signal; each socket is reparented to the
            // server so it dies with it and the guard's findChildren reaches it.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                // A request can arrive over several readyRead signals, so readRequest buffers it.
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
            }
        });
        auto *guard = new QTimer(this);
        guard->setSingleShot(true);
        connect(guard, &QTimer::timeout, this, [this] {
            m_server.close();
            const auto sockets = findChildren<QTcpSocket *>();
            for (QTcpSocket *socket : sockets)
                socket->abort();
        });
        // The 20 s guard is longer than the 8 s runCheck waits, so it only stops connections that
        // outlive a test.
        guard->start(20s);
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }
    const QList<QByteArray> &paths() const { return m_paths; }

    // Builds a complete response whose Content-Length comes from the body; each extra header must
    // end in "\r\n" because it goes before the blank line.
    static QByteArray response(const QByteArray &status, const QByteArray &body,
                               const QByteArray &headers = {})
    {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n" + headers + "\r\n" + body;
    }
    // Answers every request with `body` in one piece.
    static Responder serving(const QByteArray &body, const QByteArray &status = "200 OK")
    {
        // Ignores the request path: every request gets the same answer, and the connection is then
        // closed.
        return [body, status](QTcpSocket *socket, const QByteArray &) {
            socket->write(response(status, body));
            socket->disconnectFromHost();
        };
    }

private:
    // Buffers per socket until the blank line ending the headers, then takes the second
    // space-separated word of the request line as the path, e.g. "GET /hop2 HTTP/1.1" gives
    // "/hop2"; a line without a space gives an empty path.
    void readRequest(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QByteArray path = buffer.left(buffer.indexOf("\r\n")).split(' ').value(1);
        // Cleared so a further request on the same socket starts from nothing; request bodies are
        // never read.
        buffer.clear();
        m_paths.append(path);
        m_respond(socket, path);
    }

    QTcpServer m_server;
    Responder m_respond;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    // Every request path in arrival order, so a test can see which addresses were asked for and
    // how often.
    QList<QByteArray> m_paths;
};

// Every file and folder (with size and time) in the places a program could write to.
QStringList snapshotOfWritablePlaces()
{
    // Each entry is path|size|modified time|link target, so comparing two snapshots catches any
    // file created, removed, resized, rewritten or relinked.
    QStringList entries;
    const QStringList roots = {
        QStandardPaths::writableLocation(QStandardPaths::TempLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
        QDir::homePath(),
    };
    for (const QString &root : roots) {
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            entries.append(info.filePath() + QLatin1Char('|') + QString::number(info.size()) +
                           QLatin1Char('|') + QString::number(info.lastModified().toMSecsSinceEpoch()) +
                           QLatin1Char('|') + info.symLinkTarget());
        }
    }
    // Sorted so that the order of traversal cannot make two equal snapshots differ.
    entries.sort();
    return entries;
}

QList<NewVersionDialog *> visibleOffers()
{
    // Only visible top-level NewVersionDialog windows count as offers; hidden ones are ignored.
    QList<NewVersionDialog *> offers;
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (auto *offer = qobject_cast<NewVersionDialog *>(widget); offer && offer->isVisible())
            offers.append(offer);
    }
    return offers;
}

// The name the old design downloaded into, shared by every user of the temporary folder.
const QString oldTemporaryName = QStringLiteral("Temporary Version File");

} // namespace

class TestVersionCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void comparison_data();
    void comparison();
    void displayName_data();
    void displayName();
    void offer_data();
    void offer();
    void failuresShowNothing_data();
    void failuresShowNothing();

private:
    void plantLink();
    void checkPlantedLinkUntouched();
    // Runs one check against `server` and waits for its end.
    void runCheck(const QUrl &server);

    RecordingPlatform m_platform;
    ScriptedPrompts m_prompts;
    AppContext m_context;
    QString m_plantedTarget;
    QString m_plantedLink;
};

void TestVersionCheck::init()
{
    // Runs before every row: earlier platform calls and context settings must not carry into the
    // next row.
    m_platform.calls.clear();
    m_context = AppContext();
    m_context.folders = SystemFolders::fromStandardPaths();
    m_context.platform = &m_platform;
    m_context.prompts = &m_prompts;
    plantLink();
}

void TestVersionCheck::cleanup()
{
    // Dialogs left open, for example by a failing row, are deleted so the next row starts with no
    // offers.
    const auto offers = visibleOffers();
    for (NewVersionDialog *offer : offers)
        delete offer;
    QFile::remove(m_plantedLink);
    QFile::remove(m_plantedTarget);
}

void TestVersionCheck::plantLink()
{
    const QDir temp(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    QVERIFY(temp.exists());
    m_plantedTarget =
        Fixtures::writeFile(temp.path(), QStringLiteral("precious.txt"), "the user's own text\n");
    m_plantedLink = temp.filePath(oldTemporaryName);
    // A leftover from an earlier run is removed first, since QFile::link does not overwrite an
    // existing name.
    QFile::remove(m_plantedLink);
    QVERIFY(QFile::link(m_plantedTarget, m_plantedLink));
}

void TestVersionCheck::checkPlantedLinkUntouched()
{
    // The link must still be a link to the same target, and the target's text unchanged, so the
    // check neither replaced the link nor wrote through it.
    const QFileInfo link(m_plantedLink);
    QVERIFY(link.isSymLink());
    QCOMPARE(link.symLinkTarget(), m_plantedTarget);
    QCOMPARE(Fixtures::readFile(m_plantedTarget), QByteArray("the user's own text\n"));
}

void TestVersionCheck::runCheck(const QUrl &server)
{
    m_context.versionServer = server;
    VersionCheck *check = startVersionCheck(m_context, this, 1s);
    QSignalSpy finished(check, &VersionCheck::finished);
    // A second start during the same run must not fetch again.
    check->doVersionCheck(server);
    // finished must arrive within 8000 ms; the slow row's server needs about 10 s, so that row
    // passes only if the check gives up first.
    QVERIFY(finished.wait(8000));
}

void TestVersionCheck::comparison_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<quint64>("number");
    QTest::addColumn<bool>("newer");
    // The own version is 2.6.9, number 269; every row is newer exactly when its number is above
    // 269.
    QTest::newRow("own version") << "2.6.9" << quint64(269) << false;
    QTest::newRow("2.7.0") << "2.7.0" << quint64(270) << true;
    // Fewer than three parts are padded with zeros: "3" gives 300 and "2.6" gives 260.
    QTest::newRow("one digit padded") << "3" << quint64(300) << true;
    QTest::newRow("two digits padded") << "2.6" << quint64(260) << false;
    QTest::newRow("leading zero") << "0.9.9" << quint64(99) << false;
    // Parts are joined as digits rather than weighted: "2.6.10" gives 2610, so it counts as newer
    // than 269.
    QTest::newRow("two-digit part") << "2.6.10" << quint64(2610) << true;
    QTest::newRow("four parts") << "1.0.0.1" << quint64(1001) << true;
    QTest::newRow("1.0.0") << "1.0.0" << quint64(100) << false;
    QTest::newRow("0.9") << "0.9" << quint64(90) << false;
    QTest::newRow("empty") << "" << quint64(0) << false;
    QTest::newRow("not a version") << "<title>Not Found</title>" << quint64(0) << false;
    // Reading stops at the first part that is not a number, so "2.7.0-beta" still gives 270.
    QTest::newRow("digits then text") << "2.7.0-beta" << quint64(270) << true;
    // A string too long for quint64 gives the largest quint64 and so always counts as newer.
    QTest::newRow("too long for a number")
        << "9.9.9.9.9.9.9.9.9.9.9.9.9.9.9.9.9.9.9.9.9.9.9.9" << std::numeric_limits<quint64>::max() << true;
}

void TestVersionCheck::comparison()
{
    QFETCH(QString, version);
    QFETCH(quint64, number);
    QFETCH(bool, newer);
    QCOMPARE(VersionCheck::versionNumber(version), number);
    QCOMPARE(VersionCheck::isNewer(version), newer);
}

void TestVersionCheck::displayName_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "Lumbrook Pro"
                           << "Lumbrook Pro";
    // Control characters are removed, not replaced: tab, escape and delete vanish while the
    // printable "[31m" stays.
    QTest::newRow("controls") << QString::fromUtf8("Lum\tbrook\x1b[31m\x7f") << "Lumbrook[31m";
    QTest::newRow("bidi override") << QString::fromUtf8("Lumbrook\u202Eorp") << "Lumbrookorp";
    QTest::newRow("only controls") << "\x01\x02"
                                   << "";
    QTest::newRow("too long") << QString(300, QLatin1Char('n'))
                              << QString(VersionCheck::maxNameLength, QLatin1Char('n'));
    // The length limit counts characters: maxNameLength − 1 letters plus two emoji keep one emoji,
    // never half of one's surrogate pair.
    QTest::newRow("cut between characters, not inside one")
        << QString(VersionCheck::maxNameLength - 1, QLatin1Char('n')) +
               QString::fromUtf8("\U0001F600\U0001F600")
        << QString(VersionCheck::maxNameLength - 1, QLatin1Char('n')) + QString::fromUtf8("\U0001F600");
}

void TestVersionCheck::displayName()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);
    QCOMPARE(VersionCheck::displayName(line), shown);
}

void TestVersionCheck::offer_data()
{
    // body is the whole response: first line the name, second the version, later lines ignored; an
    // empty offeredName means no dialog may appear, and downloadNow picks the button clicked.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("offeredName"); // empty: no offer
    QTest::addColumn<bool>("downloadNow");

    QTest::newRow("newer") << QByteArray("Lumbrook Pro\n2.7.0\nignored\n") << "Lumbrook Pro" << true;
    QTest::newRow("newer, CRLF, later") << QByteArray("Lumbrook Pro\r\n3\r\n") << "Lumbrook Pro" << false;
    QTest::newRow("markup stays text") << QByteArray("<b>Bold</b> & <a href=\"x\">co</a>\n2.7.0\n")
                                       << "<b>Bold</b> & <a href=\"x\">co</a>" << true;
    QByteArray atCap("Lumbrook\n2.7.0\n");
    // Padded with 'x' to exactly sizeCap bytes, which is still accepted; the huge failure row
    // sends four times the cap.
    atCap += QByteArray(VersionCheck::sizeCap - atCap.size(), 'x');
    QTest::newRow("exactly the size cap") << atCap << "Lumbrook" << true;
    QTest::newRow("empty first line") << QByteArray("\n2.7.0\n") << "" << false;
    QTest::newRow("same version") << QByteArray("Lumbrook\n2.6.9\n") << "" << false;
    QTest::newRow("older 1.0.0") << QByteArray("Lumbrook\n1.0.0\n") << "" << false;
    QTest::newRow("older 0.9") << QByteArray("Lumbrook\n0.9\n") << "" << false;
}

void TestVersionCheck::offer()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, offeredName);
    QFETCH(bool, downloadNow);

    LoopbackServer server(LoopbackServer::serving(body));
    const QStringList before = snapshotOfWritablePlaces();
    runCheck(server.url());

    // Exactly one request is made, always to this path.
    QCOMPARE(server.paths(), QList<QByteArray>{"/VersionInfo/Dorrimax.txt"});
    const QList<NewVersionDialog *> offers = visibleOffers();
    if (offeredName.isEmpty()) {
        QVERIFY(offers.isEmpty());
    } else {
        QCOMPARE(offers.size(), 1);
        NewVersionDialog *offer = offers.first();
        QVERIFY(offer->isModal());
        QCOMPARE(offer->size(), QSize(457, 147));
        // Plain text, so markup in the offered name is shown as written rather than drawn.
        QCOMPARE(offer->messageLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(offer->messageLabel()->text(),
                 QStringLiteral("There is a newer version of ") + offeredName +
                     QStringLiteral(" available. Would you like to download it now?"));
        QTest::mouseClick(downloadNow ? offer->downloadNowButton() : offer->downloadLaterButton(),
                          Qt::LeftButton);
        // The dialog closes after a click, which may happen only once events are handled, so
        // QTRY_VERIFY polls.
        QTRY_VERIFY(visibleOffers().isEmpty());
    }
    // Only Download Now opens an address, the download file on the same server, and no other
    // platform call is made.
    const QStringList expectedOpened =
        downloadNow ? QStringList{server.url().toString() + "/lumbrook.zip"} : QStringList();
    QCOMPARE(m_platform.argumentsOf(QStringLiteral("openUrl")), expectedOpened);
    QCOMPARE(m_platform.calls.size(), expectedOpened.size());

    QCOMPARE(snapshotOfWritablePlaces(), before);
    checkPlantedLinkUntouched();
}

void TestVersionCheck::failuresShowNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("server down") << "down";
    QTest::newRow("secure server down") << "secure down";
    QTest::newRow("secure address, server without TLS") << "no tls";
    QTest::newRow("slow server cut off by the deadline") << "slow";
    QTest::newRow("huge answer") << "huge";
    QTest::newRow("redirect to another origin") << "elsewhere";
    QTest::newRow("more than three redirects") << "loop";
    QTest::newRow("server error page") << "error";
}

void TestVersionCheck::failuresShowNothing()
{
    QFETCH(QString, kind);
    // The version is far above the own one, so any failure path that still read this body would
    // show an offer.
    const QByteArray offerBody("Lumbrook Pro\n9.9.9\n");

    // Answers with a real offer, so a check that wrongly follows a redirect shows it.
    LoopbackServer other(LoopbackServer::serving(offerBody));
    std::unique_ptr<LoopbackServer> server;
    QUrl address;
    if (kind == QLatin1String("down") || kind == QLatin1String("secure down")) {
        // Listens only to get a free port; closed is destroyed at the end of this block, so
        // nothing answers there when the check connects.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString scheme =
            kind == QLatin1String("down") ? QStringLiteral("http") : QStringLiteral("https");
        address = QUrl(QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(closed.serverPort()));
    } else if (kind == QLatin1String("no tls")) {
        // A plain HTTP server; its address is switched to https below, so the check meets a server
        // that speaks no TLS.
        server = std::make_unique<LoopbackServer>(LoopbackServer::serving(offerBody));
    } else if (kind == QLatin1String("slow")) {
        // The whole offer arrives, but at one byte every half second: about 10 s in all.
        server = std::make_unique<LoopbackServer>([offerBody](QTcpSocket *socket, const QByteArray &) {
            // Headers go out at once, then one body byte every 500 ms; the 19-byte body takes
            // about 9.5 s.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(offerBody.size()) +
                          "\r\n\r\n");
            auto *timer = new QTimer(socket);
            // The counter is shared, so every copy of the lambda advances the same position; the
            // timer is a child of the socket and goes with it.
            auto sent = std::make_shared<int>(0);
            QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, offerBody] {
                socket->write(offerBody.mid((*sent)++, 1));
                if (*sent == offerBody.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                }
            });
            timer->start(500);
        });
    } else if (kind == QLatin1String("huge")) {
        server = std::make_unique<LoopbackServer>(
            LoopbackServer::serving(offerBody + QByteArray(4 * VersionCheck::sizeCap, 'x')));
    } else if (kind == QLatin1String("elsewhere")) {
        // other listens on another port, so this redirect leads to a different origin and must not
        // be followed.
        const QByteArray location = other.url().toEncoded() + "/VersionInfo/Dorrimax.txt";
        server = std::make_unique<LoopbackServer>([location](QTcpSocket *socket, const QByteArray &) {
            socket->write(LoopbackServer::response("302 Found", {}, "Location: " + location + "\r\n"));
            socket->disconnectFromHost();
        });
    } else if (kind == QLatin1String("loop")) {
        // Same origin each time; the fifth request would get the offer.
        server = std::make_unique<LoopbackServer>([offerBody](QTcpSocket *socket, const QByteArray &path) {
            // The root path counts as hop 0; each answer redirects to the next hop, so reaching
            // /hop3 takes three redirects and /hop4 a fourth.
            const int hop = path.startsWith("/hop") ? path.mid(4).toInt() : 0;
            if (hop == 4)
                socket->write(LoopbackServer::response("200 OK", offerBody));
            else
                socket->write(LoopbackServer::response(
                    "302 Found", {}, "Location: /hop" + QByteArray::number(hop + 1) + "\r\n"));
            socket->disconnectFromHost();
        });
    } else if (kind == QLatin1String("error")) {
        server =
            std::make_unique<LoopbackServer>(LoopbackServer::serving(offerBody, "500 Internal Server Error"));
    }
    if (server)
        address = server->url();
    // Only the scheme changes; host and port stay those of the plain server.
    if (kind == QLatin1String("no tls"))
        address.setScheme(QStringLiteral("https"));

    const QStringList before = snapshotOfWritablePlaces();
    runCheck(address);
    // Give a wrongly followed redirect or a late window a moment to show.
    QTest::qWait(100);

    // No offer, no platform call and no request to the other server may follow any failure.
    QVERIFY(visibleOffers().isEmpty());
    QVERIFY(m_platform.calls.isEmpty());
    QVERIFY(other.paths().isEmpty());
    if (kind == QLatin1String("loop")) {
        // Qt may send a request twice when it races a closing connection; what counts
        // is that three redirects were followed and the fourth was not.
        QVERIFY(server->paths().contains("/hop3"));
        QVERIFY(!server->paths().contains("/hop4"));
    }
    // A failed check must also leave every writable place and the planted link as they were.
    QCOMPARE(snapshotOfWritablePlaces(), before);
    checkPlantedLinkUntouched();
}

QTEST_MAIN(TestVersionCheck)
#include "tst_versioncheck.moc"
