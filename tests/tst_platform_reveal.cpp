#include "platform/filemanagerreveal.h"
#include "platform/linuxplatform.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTemporaryDir>
#include <QTest>

// Stands in for a file manager on the test's private session bus.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QList<QStringList> shown;
    bool answers = true; // false: take the call and never reply, like a hung program

public Q_SLOTS:
    void ShowItems(const QStringList &uris, const QString &startupId, const QDBusMessage &message)
    {
        Q_UNUSED(startupId);
        if (!answers)
            message.setDelayedReply(true);
        shown.append(uris);
    }
};

class TestPlatformReveal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutBusOpensParentFolderAtOnce();
    void fileManagerGetsEncodedUriWithoutBlocking();
    void missingFileManagerOpensParentFolder();
    void hungFileManagerOpensParentFolderAfterTimeout();

private:
    bool havePrivateBus();
    // Owns the file manager's name on a connection of its own, so calls really cross the bus.
    bool registerFake(FakeFileManager *fake);
    void unregisterFake();

    QList<QUrl> m_opened;
};

static const char fakeConnection[] = "fake-file-manager";

bool TestPlatformReveal::havePrivateBus()
{
    // Never register a fake file manager on a real desktop's bus.
    return qEnvironmentVariableIsSet("LUMBROOK_PRIVATE_SESSION_BUS") && QDBusConnection::sessionBus().isConnected();
}

bool TestPlatformReveal::registerFake(FakeFileManager *fake)
{
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QLatin1String(fakeConnection));
    return bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), fake, QDBusConnection::ExportAllSlots)
        && bus.registerService(QStringLiteral("org.freedesktop.FileManager1"));
}

void TestPlatformReveal::unregisterFake()
{
    QDBusConnection::disconnectFromBus(QLatin1String(fakeConnection));
}

void TestPlatformReveal::withoutBusOpensParentFolderAtOnce()
{
    m_opened.clear();
    FileManagerReveal reveal(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                           QStringLiteral("no-bus")),
                             [this](const QUrl &url) { m_opened.append(url); return true; });
    reveal.reveal(QStringLiteral("/home/u/Themes/Ocean copy.rwtheme"));
    QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/home/u/Themes"))});
}

void TestPlatformReveal::fileManagerGetsEncodedUriWithoutBlocking()
{
    if (!havePrivateBus())
        QSKIP("needs a private session bus (dbus-run-session)");
    FakeFileManager fake;
    QVERIFY(registerFake(&fake));
    m_opened.clear();
    QTemporaryDir dir;
    const QString item = dir.filePath(QStringLiteral("50% off #1 ü?.rwtheme"));

    FileManagerReveal reveal(QDBusConnection::sessionBus(), [this](const QUrl &url) { m_opened.append(url); return true; });
    reveal.reveal(item);
    // The fake is served by this thread's event loop: had the call waited for the
    // answer, the fake could not have answered.
    QVERIFY(fake.shown.isEmpty());
    QTRY_COMPARE(fake.shown.size(), 1);
    const QString uri = fake.shown.first().value(0);
    QCOMPARE(fake.shown.first().size(), 1);
    QVERIFY2(uri.startsWith(QLatin1String("file:///")) && uri.endsWith(QLatin1String("/50%25%20off%20%231%20%C3%BC%3F.rwtheme")),
             qPrintable(uri));
    QCOMPARE(QUrl::fromEncoded(uri.toLatin1()).toLocalFile(), item);
    QTest::qWait(50); // a successful answer must not also open the folder
    QVERIFY(m_opened.isEmpty());
    unregisterFake();
}

void TestPlatformReveal::missingFileManagerOpensParentFolder()
{
    if (!havePrivateBus())
        QSKIP("needs a private session bus (dbus-run-session)");
    QList<QUrl> opened;
    LinuxPlatform platform([] {});
    platform.setUrlOpener([&opened](const QUrl &url) { opened.append(url); return true; });
    platform.revealInFileManager(QStringLiteral("/srv/sites/Ocean.rwtheme/Contents/styles.css"));
    QVERIFY(opened.isEmpty()); // the bus answers later, never during the call
    QTRY_COMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/srv/sites/Ocean.rwtheme/Contents"))});
}

void TestPlatformReveal::hungFileManagerOpensParentFolderAfterTimeout()
{
    if (!havePrivateBus())
        QSKIP("needs a private session bus (dbus-run-session)");
    FakeFileManager fake;
    fake.answers = false;
    QVERIFY(registerFake(&fake));
    m_opened.clear();

    FileManagerReveal reveal(QDBusConnection::sessionBus(), [this](const QUrl &url) { m_opened.append(url); return true; },
                             300);
    reveal.reveal(QStringLiteral("/srv/sites/Ocean.rwtheme"));
    QVERIFY(m_opened.isEmpty());
    QTRY_COMPARE(fake.shown.size(), 1);
    QTRY_COMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/srv/sites"))});
    unregisterFake();
}

QTEST_MAIN(TestPlatformReveal)
#include "tst_platform_reveal.moc"
