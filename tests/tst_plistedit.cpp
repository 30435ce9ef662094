/*
 * Tests for ThemePlist, which finds a theme bundle's property list and rewrites the theme's name
 * inside it as raw bytes. themeName derives a name from a bundle path, and replaceName rewrites
 * matching <string> elements in given content. doRenamePlist and doPlist, which appends " copy",
 * apply that to the file on disk and report an Edit value of Written, Unchanged or NoPropertyList.
 * The file tests build bundles in a QTemporaryDir through Fixtures and then check the exact bytes
 * left behind, so any change to encoding, escaping or line endings shows up as a byte difference.
 */
#include "fixtures.h"
#include "themes/themeplist.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

class TestPlistEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void themeName_data();
    void themeName();
    void replaceName_data();
    void replaceName();
    void fileKeepsLineEndingsAndForeignBytes();
    void insertedNameIsEscapedAndStillParses();
    void bundleWithoutPropertyListIsLeftAlone();
    void propertyListInAnyCase();
    void doPlistAppendsCopy();
};

// themeName drops the last eight characters, whatever they are: "Ocean.rwtheme" loses ".rwtheme",
// "styles.css" (ten characters) keeps "st", and a name shorter than eight gives an empty string.
// The emoji row holds nine characters in ten UTF-16 units; counting characters leaves "x", where
// counting units would leave "x" plus half of the emoji.
void TestPlistEdit::themeName_data()
{
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<QString>("expected");
    QTest::newRow("theme") << "Ocean.rwtheme" << "Ocean";
    QTest::newRow("dots inside") << "My.Theme.rwtheme" << "My.Theme";
    QTest::newRow("any last eight") << "styles.css" << "st";
    QTest::newRow("shorter than eight") << "abc" << "";
    // An emoji is one character though it takes two UTF-16 units.
    QTest::newRow("characters, not units") << QString::fromUtf8("x\xF0\x9F\x8C\x8A" "1234567") << "x";
}

void TestPlistEdit::themeName()
{
    QFETCH(QString, bundle);
    QFETCH(QString, expected);
    QCOMPARE(ThemePlist::themeName(bundle), expected);
}

// A <string> element whose whole text equals the old name is matched, ignoring case in both tags
// and value, with the name written raw or with &amp;, &lt; and &gt;. It becomes "<string>" plus
// the escaped new name plus "</string>". Everything else, partial matches included, is copied
// unchanged.
void TestPlistEdit::replaceName_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("every value equal to the name")
        << QByteArray("<key>Name</key><string>Ocean</string>\n<key>Title</key><string>Ocean</string>")
        << "Ocean" << "Sea"
        << QByteArray("<key>Name</key><string>Sea</string>\n<key>Title</key><string>Sea</string>");
    // Only whole values match, so leading or trailing spaces or extra words leave the element
    // alone.
    QTest::newRow("name among other words")
        << QByteArray("<string>Ocean blue</string><string> Ocean</string><string>Ocean </string>")
        << "Ocean" << "Sea"
        << QByteArray("<string>Ocean blue</string><string> Ocean</string><string>Ocean </string>");
    // A name we wrote went in escaped, so it is found again in either form.
    QTest::newRow("escaped name") << QByteArray("<string>Sun &amp; Sea</string><string>Sun & Sea</string>")
                                  << "Sun & Sea"
                                  << "Beach" << QByteArray("<string>Beach</string><string>Beach</string>");
    // The last element mixes an escaped bracket with a raw one and still matches, so each
    // character of the name may appear in either form on its own.
    QTest::newRow("escaped brackets")
        << QByteArray("<string>A&lt;B&gt;</string><string>A<B></string><string>A&lt;B></string>") << "A<B>"
        << "C" << QByteArray("<string>C</string><string>C</string><string>C</string>");
    // Only the name may be escaped: "&lt;string>" is no tag.
    QTest::newRow("tags are never escaped") << QByteArray("&lt;string>Ocean&lt;/string>") << "Ocean"
                                            << "Sea" << QByteArray("&lt;string>Ocean&lt;/string>");
    // "&#38;" is left alone because only the three named entities are recognised.
    QTest::newRow("other entities are not ours")
        << QByteArray("<string>Sun &#38; Sea</string>") << "Sun & Sea"
        << "Beach" << QByteArray("<string>Sun &#38; Sea</string>");
    // Tags in any case match and are written back in lower case, which is why
    // "<STRING>ocean</String>" becomes "<string>Sea</string>".
    QTest::newRow("capitals in value and tags")
        << QByteArray("<string>OCEAN</string><STRING>ocean</String>") << "Ocean" << "Sea"
        << QByteArray("<string>Sea</string><string>Sea</string>");
    // Case folding reaches beyond ASCII: upper-case UTF-8 letters in the content match the
    // lower-case name.
    QTest::newRow("letters beyond ASCII")
        << QByteArray("<string>\xC3\x89T\xC3\x89</string>") << QString::fromUtf8("\xC3\xA9t\xC3\xA9") << "Summer"
        << QByteArray("<string>Summer</string>");
    // The name is compared in its UTF-8 form, so a lone Latin-1 byte for the same letter never
    // equals it and the element is kept.
    QTest::newRow("Latin-1 bytes are not the UTF-8 name")
        << QByteArray("<string>Caf\xE9</string>") << QString::fromUtf8("Caf\xC3\xA9") << "Bar"
        << QByteArray("<string>Caf\xE9</string>");
    // An element that matches only once case is ignored is still rewritten, so renaming to the
    // same name can change the bytes.
    QTest::newRow("same name, other case")
        << QByteArray("<string>ocean</string>") << "Ocean" << "Ocean"
        << QByteArray("<string>Ocean</string>");
    // The pattern "<string></string><string></string>" overlaps itself; only the first run counts.
    QTest::newRow("overlapping runs replaced once")
        << QByteArray("<string></string><string></string><string></string>") << "</string><string>" << "X"
        << QByteArray("<string>X</string><string></string>");
    // Escaping covers exactly the characters that matching also decodes, so a name written here is
    // found again by a later rename.
    QTest::newRow("new name escaped")
        << QByteArray("<string>Ocean</string>") << "Ocean" << "A<B>&C"
        << QByteArray("<string>A&lt;B&gt;&amp;C</string>");
}

void TestPlistEdit::replaceName()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    QFETCH(QByteArray, expected);
    QCOMPARE(ThemePlist::replaceName(content, oldName, newName), expected);
}

// Only the matched element's bytes change, so the CRLF endings and the Latin-1 byte inside the XML
// comment must survive the rename.
void TestPlistEdit::fileKeepsLineEndingsAndForeignBytes()
{
    QTemporaryDir root;
    const QString bundle = root.filePath(QStringLiteral("Ocean.rwtheme"));
    const QByteArray before = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<plist>\r\n<dict>\r\n"
                              "\t<!-- caf\xE9 -->\r\n\t<key>RWThemeName</key>\r\n\t<string>Ocean</string>\r\n"
                              "</dict>\r\n</plist>";
    const QString plist = Fixtures::writeFile(bundle, QStringLiteral("Contents/Theme.plist"), before);

    QCOMPARE(ThemePlist::doRenamePlist(bundle, QStringLiteral("Ocean"), QStringLiteral("Deep Sea")),
             ThemePlist::Edit::Written);
    QByteArray expected = before;
    expected.replace("<string>Ocean</string>", "<string>Deep Sea</string>");
    QCOMPARE(Fixtures::readFile(plist), expected);

    // Nothing to change: the file is not rewritten.
    const QDateTime written = QFileInfo(plist).lastModified();
    // After the first rename no element holds "Ocean", so the result is Unchanged. Comparing the
    // modification time catches a rewrite of identical bytes, which the content check alone would
    // miss.
    QCOMPARE(ThemePlist::doRenamePlist(bundle, QStringLiteral("Ocean"), QStringLiteral("Other")),
             ThemePlist::Edit::Unchanged);
    QCOMPARE(Fixtures::readFile(plist), expected);
    QCOMPARE(QFileInfo(plist).lastModified(), written);
}

// The new name contains "&", "<" and ">". Parsing the result with QXmlStreamReader proves the
// escaping keeps the XML well formed and that reading the text back gives the raw name.
void TestPlistEdit::insertedNameIsEscapedAndStillParses()
{
    QTemporaryDir root;
    const QString bundle = Fixtures::makeTheme(root.path(), QStringLiteral("Ocean.rwtheme"));
    QCOMPARE(ThemePlist::doRenamePlist(bundle, QStringLiteral("Ocean"), QStringLiteral("Sun & <Sea>")),
             ThemePlist::Edit::Written);

    QXmlStreamReader xml(Fixtures::readFile(ThemePlist::propertyListPath(bundle)));
    QStringList strings;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("string"))
            strings.append(xml.readElementText());
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Exactly one string is expected, and it must be the renamed one.
    QCOMPARE(strings, QStringList{QStringLiteral("Sun & <Sea>")});
}

// The two bundles lack a property list in different ways: one has no Contents folder and the other
// has an empty one. Both calls report NoPropertyList, and the listings, hidden entries included,
// prove that neither call created a file or folder.
void TestPlistEdit::bundleWithoutPropertyListIsLeftAlone()
{
    QTemporaryDir root;
    const QString noContents = root.filePath(QStringLiteral("Bare.rwtheme"));
    QVERIFY(QDir().mkpath(noContents));
    const QString noPlist = root.filePath(QStringLiteral("Empty.rwtheme"));
    QVERIFY(QDir().mkpath(noPlist + QStringLiteral("/Contents")));

    QCOMPARE(ThemePlist::doPlist(noContents), ThemePlist::Edit::NoPropertyList);
    QCOMPARE(ThemePlist::doRenamePlist(noPlist, QStringLiteral("Empty"), QStringLiteral("Full")),
             ThemePlist::Edit::NoPropertyList);
    QCOMPARE(QDir(noContents).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    QCOMPARE(QDir(noPlist + QStringLiteral("/Contents")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

// Folder and file names are looked up without regard to case. propertyListPath returns the
// "contents/THEME.plist" written here, and doPlist edits that file instead of creating a
// "Contents" folder beside it, which the single-entry listing checks.
void TestPlistEdit::propertyListInAnyCase()
{
    QTemporaryDir root;
    const QString bundle = root.filePath(QStringLiteral("Ocean.rwtheme"));
    const QString plist = Fixtures::writeFile(bundle, QStringLiteral("contents/THEME.plist"),
                                              Fixtures::themePlist(QStringLiteral("Ocean")));

    QCOMPARE(ThemePlist::propertyListPath(bundle), plist);
    QCOMPARE(ThemePlist::doPlist(bundle), ThemePlist::Edit::Written);
    QCOMPARE(Fixtures::readFile(plist), Fixtures::themePlist(QStringLiteral("Ocean copy")));
    QCOMPARE(QDir(bundle).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("contents")});
}

// doPlist renames the theme to its current name plus " copy".
void TestPlistEdit::doPlistAppendsCopy()
{
    QTemporaryDir root;
    const QString bundle = Fixtures::makeTheme(root.path(), QStringLiteral("Ocean.rwtheme"));
    QCOMPARE(ThemePlist::doPlist(bundle), ThemePlist::Edit::Written);
    QCOMPARE(Fixtures::readFile(ThemePlist::propertyListPath(bundle)), Fixtures::themePlist(QStringLiteral("Ocean copy")));

    // A theme renamed to a name with "&" is duplicated later: the copy is named too.
    const QString sunAndSea =
        Fixtures::makeTheme(root.path(), QStringLiteral("Sun & Sea.rwtheme"), QStringLiteral("X"));
    // The rename stores the name escaped as "Sun &amp; Sea". doPlist must still recognise it in
    // that form and keep the escaping when it appends " copy".
    QCOMPARE(ThemePlist::doRenamePlist(sunAndSea, QStringLiteral("X"), QStringLiteral("Sun & Sea")),
             ThemePlist::Edit::Written);
    QCOMPARE(ThemePlist::doPlist(sunAndSea), ThemePlist::Edit::Written);
    QCOMPARE(Fixtures::readFile(ThemePlist::propertyListPath(sunAndSea)),
             Fixtures::themePlist(QStringLiteral("Sun &amp; Sea copy")));
}

// QTEST_GUILESS_MAIN runs without a GUI application, since these tests work only on files.
QTEST_GUILESS_MAIN(TestPlistEdit)
#include "tst_plistedit.moc"
