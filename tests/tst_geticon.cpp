/*
 * Tests getIcon, which turns a path into a 32-by-32 picture for a list row at a given device pixel
 * ratio, drawing through a platform object and a RowIconCache that the caller owns and passes in.
 * The first test checks where the 16-pixel icon lands on a transparent canvas, and that the canvas
 * grows with the ratio. The second shows that items with the same icon get one shared image from
 * the cache, and that asking at ratio 2 gives a ratio-2 image that is again shared. The third uses
 * LinuxPlatform and a tiny icon theme to show that the picture follows what a file holds, not its
 * name.
 */
#include "app/geticon.h"
#include "fixtures.h"
#include "platform/linuxplatform.h"
#include "recordingplatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An icon theme of our own, one plain colour for text and one for pictures, so that a test
// sees which icon the desktop chose for an item.
void useIconTheme(const QString &root)
{
    // The theme has one fixed 16x16 mimetypes folder, so both icon names can resolve only to the
    // two plain-colour images written below.
    Fixtures::writeFile(root, QStringLiteral("lumbrook-test/index.theme"),
                        "[Icon Theme]\nName=Lumbrook Test\nDirectories=16x16/mimetypes\n\n"
                        "[16x16/mimetypes]\nSize=16\nType=Fixed\n");
    const QString icons = root + QStringLiteral("/lumbrook-test/16x16/mimetypes/");
    Fixtures::writeImage(icons + QStringLiteral("text-x-generic.png"), 16, 16, "darkgreen");
    Fixtures::writeImage(icons + QStringLiteral("image-x-generic.png"), 16, 16, "red");
    // Only this root is searched for themes, so the test's colours are not hidden by an installed
    // theme with the same icon names.
    QIcon::setThemeSearchPaths({root});
    QIcon::setThemeName(QStringLiteral("lumbrook-test"));
}

} // namespace

class TestGetIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void iconSitsRightOfCentreOnTransparency_data();
    void iconSitsRightOfCentreOnTransparency();
    void itemsOfOneIconShareAPicture();
    void pictureFollowsWhatTheFileHolds();
};

void TestGetIcon::iconSitsRightOfCentreOnTransparency_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QColor>("iconColor");
    QTest::addColumn<qreal>("ratio");
    // A file row expects dark green. A plain folder and the theme bundle itself both expect the
    // same blue, so the bundle is drawn like a folder.
    QTest::newRow("file") << QStringLiteral("Ocean.rwtheme/Contents/styles.css") << QColor(Qt::darkGreen)
                          << 1.0;
    QTest::newRow("folder") << QStringLiteral("Ocean.rwtheme/Contents") << QColor(Qt::blue) << 1.0;
    QTest::newRow("bundle") << QStringLiteral("Ocean.rwtheme") << QColor(Qt::blue) << 1.0;
    // On a HiDPI screen the picture has a real pixel for every device pixel.
    QTest::newRow("folder at ratio 2") << QStringLiteral("Ocean.rwtheme/Contents") << QColor(Qt::blue) << 2.0;
}

void TestGetIcon::iconSitsRightOfCentreOnTransparency()
{
    QFETCH(QString, relativePath);
    QFETCH(QColor, iconColor);
    QFETCH(qreal, ratio);
    QTemporaryDir root;
    Fixtures::makeTheme(root.path(), QStringLiteral("Ocean.rwtheme"));
    RecordingPlatform platform;
    RowIconCache cache;

    const QImage picture = getIcon(QDir(root.path()).filePath(relativePath), platform, cache, ratio);
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(32, 32));
    // For example, ratio 2 gives a 64x64 image in device pixels that still measures 32x32 in
    // device-independent units.
    const int side = int(32 * ratio);
    QCOMPARE(picture.size(), QSize(side, side));
    QVERIFY(picture.hasAlphaChannel());
    // The icon sits at logical x 10..25 and y 7..22 on the 32-wide canvas. At ratio 2 this becomes
    // the rectangle (20, 14, 32, 32).
    const QRect icon(int(10 * ratio), int(7 * ratio), int(16 * ratio), int(16 * ratio));
    // Every pixel is checked: inside the rectangle it must be exactly the icon colour, and outside
    // it must be fully transparent. A one-pixel shift or a blurred edge fails.
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (icon.contains(x, y))
                QVERIFY2(pixel == iconColor, qPrintable(QStringLiteral("icon pixel %1,%2").arg(x).arg(y)));
            else
                QVERIFY2(pixel.alpha() == 0,
                         qPrintable(QStringLiteral("pixel %1,%2 not transparent").arg(x).arg(y)));
        }
    }
}

void TestGetIcon::itemsOfOneIconShareAPicture()
{
    QTemporaryDir root;
    const QDir dir(root.path());
    Fixtures::makeTheme(root.path(), QStringLiteral("Ocean.rwtheme"));
    // The two files differ in extension and in the case of that extension, yet they are expected
    // to get one shared picture.
    const QString a = Fixtures::writeFile(root.path(), QStringLiteral("a.css"));
    const QString b = Fixtures::writeFile(root.path(), QStringLiteral("b.JS"));
    RecordingPlatform platform;
    RowIconCache cache;

    const QImage first = getIcon(a, platform, cache, 1.0);
    // Equal cacheKey values mean both calls returned the same image data, not two equal copies.
    QCOMPARE(getIcon(b, platform, cache, 1.0).cacheKey(), first.cacheKey());
    QVERIFY(getIcon(dir.filePath(QStringLiteral("Ocean.rwtheme")), platform, cache, 1.0).cacheKey() !=
            first.cacheKey());
    // b was already cached at ratio 1, yet asking at ratio 2 still gives a ratio-2 image.
    const QImage sharp = getIcon(b, platform, cache, 2.0);
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QCOMPARE(getIcon(a, platform, cache, 2.0).cacheKey(), sharp.cacheKey());
}

void TestGetIcon::pictureFollowsWhatTheFileHolds()
{
    QTemporaryDir root;
    useIconTheme(root.filePath(QStringLiteral("icons")));
    // Neither name says what the file is; the desktop looks inside.
    const QString notes = Fixtures::writeFile(root.path(), QStringLiteral("notes"), "just some words\n");
    const QString logo = root.filePath(QStringLiteral("logo"));
    // The PNG is written under a .png name and then renamed to "logo" without a suffix, so only
    // its content marks it as a picture.
    QVERIFY(QFile::rename(Fixtures::writeImage(root.filePath(QStringLiteral("logo.png")), 8, 8), logo));
    const QColor text(QStringLiteral("darkgreen"));
    const QColor image(QStringLiteral("red"));

    // Whichever comes first, each keeps its own picture.
    for (const bool notesFirst : {true, false}) {
        LinuxPlatform platform([] {});
        RowIconCache cache;
        const QStringList order = notesFirst ? QStringList{notes, logo} : QStringList{logo, notes};
        for (const QString &file : order) {
            const QImage picture = getIcon(file, platform, cache, 1.0);
            // Pixel (12, 9) lies inside the icon area (x 10..25, y 7..22), so it shows the theme
            // icon's colour: dark green for text and red for an image.
            QCOMPARE(picture.pixelColor(12, 9), file == notes ? text : image);
        }
    }
}

QTEST_MAIN(TestGetIcon)
#include "tst_geticon.moc"
