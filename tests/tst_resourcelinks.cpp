/*
 * Tests ResourceLinks, which keeps a list of name and value entries in one text file under a data
 * folder. On one line, ### separates entries and @@@ separates a name from its value. Tests write
 * and read real files in temporary folders and compare exact bytes. They also check the static
 * parse and the text rules: whether a text is an address, which picture it gets and whether it can
 * be stored. Last, they check open against a RecordingPlatform that records the operation that
 * would open an entry.
 */
#include "app/resourcelinks.h"
#include "fixtures.h"
#include "recordingplatform.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using Links = QList<ResourceLink>;

// Location of the list file relative to the data folder given to ResourceLinks.
static const char *listFile = "Lumbrook/File Lists/LMBKresources";

class TestResourceLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoEntriesAreOneLine();
    void fileKeepsItsBytes_data();
    void fileKeepsItsBytes();
    void latin1FileReadsBackAsShownAfterSaving();
    void parse_data();
    void parse();
    void missingFileLeavesListAlone();
    void emptyListIsNotWritten();
    void removeDeletesFile();
    void textRules_data();
    void textRules();
    void awkwardEntriesComeBackAsTheyWere_data();
    void awkwardEntriesComeBackAsTheyWere();
    void open_data();
    void open();
};

void TestResourceLinks::twoEntriesAreOneLine()
{
    QTemporaryDir data;
    ResourceLinks links(data.path());
    QCOMPARE(links.filePath(), QDir(data.path()).filePath(listFile));
    QVERIFY(links.write({{"A", "a"}, {"B", "b"}}));
    // Two entries give A@@@a, then ###, then B@@@b, with one trailing newline.
    QCOMPARE(Fixtures::readFile(links.filePath()), QByteArray("A@@@a###B@@@b\n"));
}

void TestResourceLinks::fileKeepsItsBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row is a file's exact contents, including line endings, a leading byte-order mark,
    // bytes that are not UTF-8 and an empty value.
    QTest::newRow("as written here") << QByteArray(
        "Guide@@@/home/u/Guide.pdf###www.example.com@@@www.example.com\n");
    QTest::newRow("UTF-8") << QByteArray("Caf\xC3\xA9 notes@@@/home/u/Caf\xC3\xA9.txt\n");
    QTest::newRow("CRLF ending") << QByteArray("A@@@a###B@@@b\r\n");
    QTest::newRow("CR ending") << QByteArray("A@@@a\r");
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "A@@@a\n");
    QTest::newRow("not UTF-8") << QByteArray("Caf\xE9@@@/Volumes/Caf\xE9\n");
    QTest::newRow("empty value") << QByteArray("A@@@###B@@@b\n");
}

void TestResourceLinks::fileKeepsItsBytes()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir data;
    const QString path = Fixtures::writeFile(data.path(), listFile, bytes);

    ResourceLinks links(data.path());
    Links entries;
    QCOMPARE(links.read(entries), ResourceLinks::ReadResult::Read);
    QVERIFY(!entries.isEmpty());
    // Writing what was read must reproduce the file byte for byte.
    QVERIFY(links.write(entries));
    QCOMPARE(Fixtures::readFile(path), bytes);

    // And a second reader gets the same entries back from what was written.
    ResourceLinks again(data.path());
    Links reread;
    QCOMPARE(again.read(reread), ResourceLinks::ReadResult::Read);
    QCOMPARE(reread, entries);
}

void TestResourceLinks::latin1FileReadsBackAsShownAfterSaving()
{
    // The one byte that is not UTF-8 is in a field that reading drops; what is left is
    // valid UTF-8, but the list shown was read as Latin-1.
    QTemporaryDir data;
    Fixtures::writeFile(data.path(), listFile, "Caf\xC3\xA9@@@/Volumes/Caf\xC3\xA9@@@\xFF\n");
    ResourceLinks links(data.path());
    Links entries;
    QCOMPARE(links.read(entries), ResourceLinks::ReadResult::Read);
    // Each byte of the pair became its own character, so the name after Caf is two characters
    // long.
    QCOMPARE(entries, (Links{{"Caf\u00C3\u00A9", "/Volumes/Caf\u00C3\u00A9"}}));
    QVERIFY(links.write(entries));

    // A second reader must get the same characters as were shown, so whatever was written has to
    // decode to them again.
    ResourceLinks again(data.path());
    Links reread;
    QCOMPARE(again.read(reread), ResourceLinks::ReadResult::Read);
    QCOMPARE(reread, entries);
}

void TestResourceLinks::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("namesAndValues");
    // Text splits on ### into entries and on @@@ into a name and value, and fields after the
    // second are dropped. A single @ is not a separator, trailing line breaks are trimmed, and
    // text with no entries gives an empty list.
    QTest::newRow("two") << "A@@@a###B@@@b\n" << QStringList{"A", "a", "B", "b"};
    QTest::newRow("third field dropped") << "A@@@a@@@extra" << QStringList{"A", "a"};
    QTest::newRow("no separator") << "A" << QStringList{"A", ""};
    QTest::newRow("line breaks at the end") << "A@@@a\r\n\n\r" << QStringList{"A", "a"};
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("only line breaks") << "\n\n" << QStringList();
    QTest::newRow("mail address") << "bob@example.com@@@bob@example.com"
                                  << QStringList{"bob@example.com", "bob@example.com"};
}

void TestResourceLinks::parse()
{
    QFETCH(QString, text);
    QFETCH(QStringList, namesAndValues);
    QStringList found;
    const Links entries = ResourceLinks::parse(text);
    for (const ResourceLink &entry : entries)
        found << entry.name << entry.value;
    QCOMPARE(found, namesAndValues);
}

void TestResourceLinks::missingFileLeavesListAlone()
{
    QTemporaryDir data;
    Links entries{{"kept", "kept"}};
    ResourceLinks links(data.path());
    // Read reports Missing both with no folder and with the folder but no file, and leaves the
    // caller's list as it was.
    QCOMPARE(links.read(entries), ResourceLinks::ReadResult::Missing);
    QDir(data.path()).mkpath("Lumbrook/File Lists");
    QCOMPARE(links.read(entries), ResourceLinks::ReadResult::Missing);
    QCOMPARE(entries, (Links{{"kept", "kept"}}));
    QVERIFY(!QFileInfo::exists(links.filePath()));
}

void TestResourceLinks::emptyListIsNotWritten()
{
    QTemporaryDir data;
    ResourceLinks links(data.path());
    // An empty list counts as a successful write but creates neither the file nor its folders.
    QVERIFY(links.write({}));
    QVERIFY(!QFileInfo::exists(QDir(data.path()).filePath("Lumbrook")));
}

void TestResourceLinks::removeDeletesFile()
{
    QTemporaryDir data;
    ResourceLinks links(data.path());
    QVERIFY(links.remove()); // nothing there: nothing to do
    QVERIFY(links.write({{"A", "a"}}));
    QVERIFY(QFileInfo::exists(links.filePath()));
    // A second remove after the file exists deletes it, and a later read reports Missing.
    QVERIFY(links.remove());
    QVERIFY(!QFileInfo::exists(links.filePath()));
    Links entries;
    QCOMPARE(links.read(entries), ResourceLinks::ReadResult::Missing);
}

// Columns: whether the text counts as an address, which picture it gets, and whether it could be
// stored as both name and value.
void TestResourceLinks::textRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("address");
    QTest::addColumn<int>("picture");
    QTest::addColumn<bool>("storable");
    const int none = int(ResourceLinks::Picture::None);
    const int web = int(ResourceLinks::Picture::Web);
    const int mail = int(ResourceLinks::Picture::Mail);
    QTest::newRow("plain") << "hello there" << false << none << true;
    QTest::newRow("www, any case") << "WWW.Example.com" << true << web << true;
    QTest::newRow("http:") << "HTTP://example.com/a" << true << web << true;
    QTest::newRow("https: alone is not http:") << "https://example.com" << false << none << true;
    QTest::newRow("mail") << "bob@example.com" << true << mail << true;
    QTest::newRow("mail wins over web") << "bob@www.example.com" << true << mail << true;
    QTest::newRow("entry separator") << "a###b@example.com" << true << mail << false;
    QTest::newRow("field separator") << "www.x.com@@@y" << true << mail << false;
    QTest::newRow("line break") << "bob@example.com\nalice@example.com" << true << mail << false;
    QTest::newRow("carriage return") << "www.example.com\r" << true << web << false;
    QTest::newRow("ending in #") << "http://example.com/page#" << true << web << false;
    QTest::newRow("ending in @") << "www.example.com/@" << true << mail << false;
}

void TestResourceLinks::textRules()
{
    QFETCH(QString, text);
    QFETCH(bool, address);
    QFETCH(int, picture);
    QFETCH(bool, storable);
    QCOMPARE(ResourceLinks::isAddress(text), address);
    QCOMPARE(int(ResourceLinks::pictureFor(text)), picture);
    // A dropped text is both the name and the value of its entry.
    QCOMPARE(ResourceLinks::canStoreName(text) && ResourceLinks::canStoreValue(text), storable);
}

// A trailing # is refused only in a value and a trailing @ only in a name. A value is followed by
// ###, so C# would be written as C####, and a name is followed by @@@. Leading and inner marks are
// allowed, as are an empty name and value.
void TestResourceLinks::awkwardEntriesComeBackAsTheyWere_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("storable");
    QTest::newRow("value ending in #") << "C#"
                                       << "/home/u/notes/C#" << false;
    QTest::newRow("value of one #") << "hash"
                                    << "#" << false;
    QTest::newRow("name ending in @") << "Notes@"
                                      << "/home/u/Notes.txt" << false;
    QTest::newRow("name of one @") << "@"
                                   << "www.example.com" << false;
    QTest::newRow("separator inside") << "a###b"
                                      << "x" << false;
    QTest::newRow("field separator inside") << "a"
                                            << "x@@@y" << false;
    QTest::newRow("name ending in #") << "C#"
                                      << "/home/u/C#.txt" << true;
    QTest::newRow("value ending in @") << "mail"
                                       << "bob@" << true;
    QTest::newRow("beginning with # and @") << "#styles.css"
                                            << "@home" << true;
    QTest::newRow("beginning with ## and @@") << "##"
                                              << "@@value" << true;
    QTest::newRow("doubled inside and at the ends") << "@a##b@@c#"
                                                    << "#c@@d##e@" << true;
    QTest::newRow("empty name and value") << ""
                                          << "" << true;
}

// Wherever the entry stands, the list comes back from the file as it was written, and
// writing it again gives the same bytes; an entry that could not is refused, and the
// list holding it is never written.
void TestResourceLinks::awkwardEntriesComeBackAsTheyWere()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(bool, storable);
    QCOMPARE(ResourceLinks::canStoreName(name) && ResourceLinks::canStoreValue(value), storable);

    const ResourceLink awkward{name, value};
    const ResourceLink first{"First", "/home/u/first.css"};
    const ResourceLink last{"Last", "www.example.com"};
    // A refused entry makes the whole write fail and leaves the earlier file unchanged.
    if (!storable) {
        QTemporaryDir data;
        ResourceLinks links(data.path());
        QVERIFY(links.write({first}));
        const QByteArray before = Fixtures::readFile(links.filePath());
        QVERIFY(!links.write({first, awkward, last}));
        QCOMPARE(Fixtures::readFile(links.filePath()), before);
        return;
    }
    // The entry is placed first, in the middle and last, since each place gives it different
    // neighbours: the line start, separators or the line end.
    const QList<Links> placings{{awkward, last}, {first, awkward, last}, {first, awkward}};
    for (const Links &list : placings) {
        QTemporaryDir data;
        QVERIFY(ResourceLinks(data.path()).write(list));
        const QByteArray written = Fixtures::readFile(QDir(data.path()).filePath(listFile));
        ResourceLinks reader(data.path());
        Links reread;
        QCOMPARE(reader.read(reread), ResourceLinks::ReadResult::Read);
        QCOMPARE(reread, list);
        // Writing the reread list must give the same bytes as the first write.
        QVERIFY(reader.write(reread));
        QCOMPARE(Fixtures::readFile(reader.filePath()), written);
    }
}

// Rows give the entry, the one operation expected, empty when nothing should open, and its
// argument. %1 becomes the temporary root in both the value and the argument.
void TestResourceLinks::open_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("operation"); // empty: nothing is opened
    QTest::addColumn<QString>("argument");
    QTest::newRow("existing file") << "Guide.pdf"
                                   << "%1/Guide.pdf"
                                   << "openDocument"
                                   << "%1/Guide.pdf";
    QTest::newRow("mail address") << "bob@example.com"
                                  << "bob@example.com"
                                  << "openUrl"
                                  << "mailto:bob@example.com";
    // A mailto: name, in any case, opens its value only when that value is itself a mailto:
    // address, and then passes it on unchanged.
    QTest::newRow("mailto: name opens the value unchanged") << "MailTo:bob@example.com"
                                                            << "mailto:bob@example.com?subject=Theme"
                                                            << "openUrl"
                                                            << "mailto:bob@example.com?subject=Theme";
    // Such a row opens only what its name promises: no other kind of address or program.
    QTest::newRow("mailto: name, web value") << "mailto:bob@example.com"
                                             << "https://bob@example.com/setup.sh"
                                             << ""
                                             << "";
    QTest::newRow("mailto: name, file URL value") << "mailto:bob@example.com"
                                                  << "file:///tmp/bob@example.com/run.desktop"
                                                  << ""
                                                  << "";
    QTest::newRow("mailto: name, existing file value") << "mailto:bob@example.com"
                                                       << "%1/Guide.pdf"
                                                       << ""
                                                       << "";
    QTest::newRow("www, not a file in the current folder") << "www.example.com"
                                                           << "www.example.com"
                                                           << "openUrl"
                                                           << "http://www.example.com";
    QTest::newRow("http:") << "site"
                           << "http://example.com/themes"
                           << "openUrl"
                           << "http://example.com/themes";
    QTest::newRow("gone file with www in its path") << "index.html"
                                                    << "%1/gone/www/index.html"
                                                    << ""
                                                    << "";
    QTest::newRow("plain text") << "notes"
                                << "notes"
                                << ""
                                << "";
}

void TestResourceLinks::open()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, operation);
    QFETCH(QString, argument);
    QTemporaryDir root;
    Fixtures::writeFile(root.path(), "Guide.pdf", "%PDF");
    // A file named like the web address in the current folder must not be taken for it.
    Fixtures::writeFile(root.path(), "www.example.com", "not a web site");
    // The current folder is switched to the root so a relative value would find the decoy file. It
    // is restored before any check, because a failing QCOMPARE returns early and would otherwise
    // leave it changed.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root.path()));

    RecordingPlatform platform;
    const bool opened = ResourceLinks::open({name, value.arg(root.path())}, platform);
    QDir::setCurrent(previous);

    // open reports success exactly when one operation was recorded.
    QCOMPARE(opened, !operation.isEmpty());
    QCOMPARE(platform.operations(), operation.isEmpty() ? QStringList() : QStringList{operation});
    if (!operation.isEmpty())
        QCOMPARE(platform.argumentsOf(operation), QStringList{argument.arg(root.path())});
}

// Runs without a GUI application, since these tests create no widgets.
QTEST_GUILESS_MAIN(TestResourceLinks)
#include "tst_resourcelinks.moc"
