#include "app/geticon.h"
#include "fixtures.h"
#include "recordingplatform.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Counts how often the desktop is asked for an icon.
class CountingPlatform : public RecordingPlatform
{
public:
    QStringList asked;
    QIcon itemIcon(const QString &path) override
    {
        asked.append(path);
        return RecordingPlatform::itemIcon(path);
    }
};

} // namespace

class TestGetIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void iconSitsRightOfCentreOnTransparency_data();
    void iconSitsRightOfCentreOnTransparency();
    void desktopIsAskedOncePerKind();
    void eachPlatformHasItsOwnIcons();
};

void TestGetIcon::iconSitsRightOfCentreOnTransparency_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QColor>("iconColor");
    QTest::newRow("file") << QStringLiteral("Ocean.rwtheme/Contents/styles.css") << QColor(Qt::darkGreen);
    QTest::newRow("folder") << QStringLiteral("Ocean.rwtheme/Contents") << QColor(Qt::blue);
    QTest::newRow("bundle") << QStringLiteral("Ocean.rwtheme") << QColor(Qt::blue);
}

void TestGetIcon::iconSitsRightOfCentreOnTransparency()
{
    QFETCH(QString, relativePath);
    QFETCH(QColor, iconColor);
    QTemporaryDir root;
    Fixtures::makeTheme(root.path(), QStringLiteral("Ocean.rwtheme"));
    RecordingPlatform platform;

    const QImage picture = getIcon(QDir(root.path()).filePath(relativePath), platform);
    QCOMPARE(picture.size(), QSize(32, 32));
    QVERIFY(picture.hasAlphaChannel());
    const QRect icon(10, 7, 16, 16);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (icon.contains(x, y))
                QVERIFY2(pixel == iconColor, qPrintable(QStringLiteral("icon pixel %1,%2").arg(x).arg(y)));
            else
                QVERIFY2(pixel.alpha() == 0,
                         qPrintable(QStringLiteral("pixel %1,%2 not transparent").arg(x).arg(y)));
        }
    }
}

void TestGetIcon::desktopIsAskedOncePerKind()
{
    QTemporaryDir root;
    const QDir dir(root.path());
    Fixtures::makeTheme(root.path(), QStringLiteral("Ocean.rwtheme"));
    Fixtures::makeTheme(root.path(), QStringLiteral("Forest.RWTHEME"));
    Fixtures::makeTheme(root.path(), QStringLiteral("Tool.app"));
    Fixtures::writeFile(root.path(), QStringLiteral("a.css"));
    Fixtures::writeFile(root.path(), QStringLiteral("b.CSS"));
    Fixtures::writeFile(root.path(), QStringLiteral("c.js"));
    Fixtures::writeFile(root.path(), QStringLiteral("README"));
    Fixtures::writeFile(root.path(), QStringLiteral("LICENSE"));
    QDir().mkpath(dir.filePath(QStringLiteral("images")));
    QDir().mkpath(dir.filePath(QStringLiteral("scripts")));

    CountingPlatform platform;
    const QStringList listing = {
        QStringLiteral("Ocean.rwtheme"),
        QStringLiteral("Forest.RWTHEME"),
        QStringLiteral("Tool.app"),
        QStringLiteral("a.css"),
        QStringLiteral("b.CSS"),
        QStringLiteral("c.js"),
        QStringLiteral("README"),
        QStringLiteral("LICENSE"),
        QStringLiteral("images"),
        QStringLiteral("scripts"),
        QStringLiteral("Ocean.rwtheme/Contents/styles.css"),
    };
    for (int round = 0; round < 2; ++round) {
        for (const QString &name : listing)
            QCOMPARE(getIcon(dir.filePath(name), platform).size(), QSize(32, 32));
    }
    // One question each for: rwtheme bundle, app bundle, css, js, no suffix, folder.
    QCOMPARE(
        platform.asked,
        QStringList({dir.filePath(QStringLiteral("Ocean.rwtheme")), dir.filePath(QStringLiteral("Tool.app")),
                     dir.filePath(QStringLiteral("a.css")), dir.filePath(QStringLiteral("c.js")),
                     dir.filePath(QStringLiteral("README")), dir.filePath(QStringLiteral("images"))}));
}

void TestGetIcon::eachPlatformHasItsOwnIcons()
{
    QTemporaryDir root;
    const QString file = Fixtures::writeFile(root.path(), QStringLiteral("a.css"));
    for (int run = 0; run < 2; ++run) {
        CountingPlatform platform;
        getIcon(file, platform);
        QCOMPARE(platform.asked.size(), 1);
    }
}

QTEST_MAIN(TestGetIcon)
#include "tst_geticon.moc"
