/*
 * Drives itemType and opensAsPicture over a table of items, each made fresh in its own
 * QTemporaryDir by the helper make, and checks the FileTypeSets lists. The rows show that
 * classification looks at content as well as name: a PNG saved under a .css name counts as an
 * image, a text file named .png does not, and a truncated JPEG is rejected, while a folder keeps
 * its suffix-based type. For every row opensAsPicture must agree with itemType reporting an image.
 */
#include "fixtures.h"
#include "themes/filetypesets.h"
#include "themes/itemtype.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestItemType : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void classifies_data();
    void classifies();
    void fileTypeSets();
};

namespace {

// How a case's item is made inside the temporary folder.
enum class Make { Folder, Text, Picture, TruncatedJpeg, Nothing };

// Returns the path even when nothing was made, so Make::Nothing yields the path of an absent item.
QString make(const QString &root, const QString &name, Make how)
{
    const QString path = QDir(root).filePath(name);
    switch (how) {
    case Make::Folder:
        QDir().mkpath(path);
        break;
    case Make::Text:
        Fixtures::writeFile(root, name, "body {}\n");
        break;
    case Make::Picture: {
        // Saved as PNG whatever the name says: the reader goes by content.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        if (!image.save(path, "PNG"))
            qFatal("cannot write %s", qPrintable(path));
        break;
    }
    case Make::TruncatedJpeg: {
        // A whole 300 by 200 JPEG is written, read back and deleted, and only its first third is
        // kept under the case's name; for example 9000 bytes become 3000, so the file begins like
        // a JPEG but stops short.
        const QString whole =
            Fixtures::writeImage(QDir(root).filePath(QStringLiteral("whole.jpg")), 300, 200);
        const QByteArray bytes = Fixtures::readFile(whole);
        QFile::remove(whole);
        Fixtures::writeFile(root, name, bytes.left(bytes.size() / 3));
        break;
    }
    case Make::Nothing:
        break;
    }
    return path;
}

} // namespace

void TestItemType::classifies_data()
{
    QTest::addColumn<QString>("name");
    // Stored as int and cast back to Make when fetched, since the table's columns take Qt meta
    // types.
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char *tag, const char *name, Make how, const QString &code) {
        QTest::newRow(tag) << QString::fromUtf8(name) << int(how) << code;
    };
    row("folder named like a theme", "Shared.rwtheme", Make::Folder, ItemType::theme);
    row("plain file named like a theme", "old.rwtheme", Make::Text, ItemType::theme);
    row("theme suffix in capitals", "B.RWTHEME", Make::Folder, ItemType::theme);
    row("property list", "Theme.plist", Make::Text, ItemType::plist);
    row("style sheet in capitals", "styles.CSS", Make::Text, ItemType::css);
    row("html page", "index.html", Make::Text, ItemType::html);
    // An empty expected string means no known type: the .htm suffix is not taken as an html page.
    row("htm is no page", "index.htm", Make::Text, QString());
    row("script", "script.js", Make::Text, ItemType::java);
    row("plain text", "notes.txt", Make::Text, QString());
    row("preview that decodes", "preview_large.jpg", Make::Picture, ItemType::image);
    row("truncated jpeg", "broken.jpg", Make::TruncatedJpeg, QString());
    row("png that is text", "fake.png", Make::Text, QString());
    row("picture named as a style sheet", "photo.css", Make::Picture, ItemType::image);
    row("plain folder", "fonts", Make::Folder, ItemType::folder);
    // A folder with a .css suffix is classed css rather than folder, so the suffix outranks being
    // a folder.
    row("folder named as a style sheet", "print.css", Make::Folder, ItemType::css);
    row("missing item", "gone.css", Make::Nothing, QString());
}

void TestItemType::classifies()
{
    QFETCH(QString, name);
    QFETCH(int, how);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = make(dir.path(), name, Make(how));
    QCOMPARE(itemType(path), expected);
    // True exactly for the rows whose expected type is image.
    QCOMPARE(opensAsPicture(path), expected == ItemType::image);
}

void TestItemType::fileTypeSets()
{
    // The extensions keep their leading dot and this order.
    QCOMPARE(FileTypeSets::image().extensions,
             QStringList({".png", ".jpg", ".tif", ".gif", ".tiff", ".jpeg", ".bmp", ".pict"}));
    QVERIFY(FileTypeSets::image().admits("Photo.JPEG"));
    QVERIFY(!FileTypeSets::image().admits("styles.css"));
    // On Linux an application is a desktop entry too.
    QVERIFY(FileTypeSets::application().admits("org.gnome.gedit.desktop"));
    QVERIFY(FileTypeSets::application().admits("Editor.app"));
    QVERIFY(!FileTypeSets::application().admits("editor.sh"));
    QVERIFY(FileTypeSets::all().admits("anything.at-all"));
    QVERIFY(FileTypeSets::all().nameFilter().isEmpty());
    // The name filter holds upper-case patterns such as *.PNG, while admits ignores case, as
    // Photo.JPEG shows.
    QVERIFY(FileTypeSets::image().nameFilter().contains("*.PNG"));
}

QTEST_GUILESS_MAIN(TestItemType)
#include "tst_itemtype.moc"
