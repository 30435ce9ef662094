/*
 * Tests for PrefsDictionary, which keeps preferences in one binary file. As fieldsKeepTheirBytes
 * lays it out, the file holds eight length-prefixed text fields, one flag byte, the version field
 * and one more text field. Each test saves that file, or writes it directly in a QTemporaryDir,
 * then loads it into a fresh PrefsDictionary and compares texts, flags or exact bytes. A reader
 * and writer that disagree on layout, limits or encoding fail here.
 */
#include "app/errors.h"
#include "app/prefsdictionary.h"
#include "fixtures.h"

#include <QTemporaryDir>
#include <QTest>

class TestPreferences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsAreWrittenAsTwelveBytes();
    void roundTripKeepsEveryValue();
    void lengthLimit_data();
    void lengthLimit();
    void shortFileReadsMissingFieldsAsEmpty();
    void anyNonZeroByteIsTrue();
    void unknownKeyThrows();
    void fieldsKeepTheirBytes();
};

namespace {

// One length-prefixed text field of the file.
QByteArray field(const QByteArray &bytes)
{
    // The length is a single byte, so this works only for texts up to 255 bytes, and every caller
    // here stays within that.
    return char(bytes.size()) + bytes;
}

} // namespace

// With no file in the folder, loadPreferences falls back to defaults: version "4" with
// allowReplaceAll set. Saved, these give twelve bytes: eight empty fields, the flag as 1, a
// one-byte version field holding "4", and an empty last field.
void TestPreferences::defaultsAreWrittenAsTwelveBytes()
{
    QTemporaryDir dir;
    PrefsDictionary prefs;
    prefs.loadPreferences(dir.path());
    QCOMPARE(prefs.text(PrefKeys::rapidWeaverVersion), QStringLiteral("4"));
    QVERIFY(prefs.flag(PrefKeys::allowReplaceAll));
    QVERIFY(prefs.savePreferences(dir.path()));
    QCOMPARE(Fixtures::readFile(dir.filePath(PrefsDictionary::fileName)),
             QByteArray("\0\0\0\0\0\0\0\0\1\1\x34\0", 12));
}

// Saving, loading and saving again must give the same bytes. That includes a non-ASCII path, and
// an empty version that must not turn back into the default "4".
void TestPreferences::roundTripKeepsEveryValue()
{
    QTemporaryDir dir;
    PrefsDictionary prefs;
    prefs.setText(PrefKeys::rapidWeaverLocation, QStringLiteral("/opt/Apps/RapidWeaver.app"));
    prefs.setText(PrefKeys::imageAppPathCopy, QStringLiteral("/usr/share/applications/viewer.desktop"));
    prefs.setText(PrefKeys::lastSelectedItem,
                  QStringLiteral("/home/ü/Themes/Ocean.rwtheme/Contents/styles.css"));
    prefs.setText(PrefKeys::rapidWeaverVersion, QString());
    prefs.setFlag(PrefKeys::allowReplaceAll, false);
    QVERIFY(prefs.savePreferences(dir.path()));
    const QByteArray first = Fixtures::readFile(dir.filePath(PrefsDictionary::fileName));

    PrefsDictionary loaded;
    loaded.loadPreferences(dir.path());
    QCOMPARE(loaded.text(PrefKeys::rapidWeaverVersion), QString());
    QCOMPARE(loaded.flag(PrefKeys::allowReplaceAll), false);
    QCOMPARE(loaded.text(PrefKeys::lastSelectedItem), prefs.text(PrefKeys::lastSelectedItem));
    QCOMPARE(loaded.text(PrefKeys::imageAppPathCopy), prefs.text(PrefKeys::imageAppPathCopy));
    QVERIFY(loaded.savePreferences(dir.path()));
    QCOMPARE(Fixtures::readFile(dir.filePath(PrefsDictionary::fileName)), first);
}

// A field holds at most 255 bytes, the largest count one byte can carry.
void TestPreferences::lengthLimit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("keptWhole");
    QTest::newRow("255 bytes") << 255 << true;
    QTest::newRow("256 bytes") << 256 << false;
}

// The path is a slash plus length-1 letters, so it is exactly length bytes in UTF-8. At 256 bytes
// the field is written empty (count byte 0) instead of cut. The version still reads "4", so the
// oversized text does not shift the later fields.
void TestPreferences::lengthLimit()
{
    QFETCH(int, length);
    QFETCH(bool, keptWhole);
    QTemporaryDir dir;
    const QString path = QLatin1Char('/') + QString(length - 1, QLatin1Char('a'));
    PrefsDictionary prefs;
    prefs.setText(PrefKeys::rapidWeaverLocation, path);
    QVERIFY(prefs.savePreferences(dir.path()));
    const QByteArray bytes = Fixtures::readFile(dir.filePath(PrefsDictionary::fileName));
    QCOMPARE(static_cast<unsigned char>(bytes.at(0)), keptWhole ? 255 : 0);

    PrefsDictionary loaded;
    loaded.loadPreferences(dir.path());
    QCOMPARE(loaded.text(PrefKeys::rapidWeaverLocation), keptWhole ? path : QString());
    QCOMPARE(loaded.text(PrefKeys::rapidWeaverVersion), QStringLiteral("4"));
}

// The five bytes hold rapidWeaverLocation as "/rw" and then one empty field. Every field past the
// end reads as empty or false, and the version reads empty rather than "4", so a short file does
// not bring back defaults.
void TestPreferences::shortFileReadsMissingFieldsAsEmpty()
{
    QTemporaryDir dir;
    Fixtures::writeFile(dir.path(), PrefsDictionary::fileName, QByteArray("\x03/rw\0", 5));
    PrefsDictionary prefs;
    prefs.loadPreferences(dir.path());
    QCOMPARE(prefs.text(PrefKeys::rapidWeaverLocation), QStringLiteral("/rw"));
    QCOMPARE(prefs.text(PrefKeys::javaScriptEditorPath), QString());
    QCOMPARE(prefs.flag(PrefKeys::allowReplaceAll), false);
    QCOMPARE(prefs.text(PrefKeys::rapidWeaverVersion), QString());
    QCOMPARE(prefs.text(PrefKeys::lastSelectedItem), QString());
}

// The flag byte after the eight empty fields is 0x7f here rather than 1, and any non-zero value
// reads as true.
void TestPreferences::anyNonZeroByteIsTrue()
{
    QTemporaryDir dir;
    Fixtures::writeFile(dir.path(), PrefsDictionary::fileName, QByteArray("\0\0\0\0\0\0\0\0\x7f\0\0", 11));
    PrefsDictionary prefs;
    prefs.loadPreferences(dir.path());
    QVERIFY(prefs.flag(PrefKeys::allowReplaceAll));
}

// Keys are looked up by name, and a key text does not know throws KeyNotFoundError instead of
// returning an empty string.
void TestPreferences::unknownKeyThrows()
{
    PrefsDictionary prefs;
    QVERIFY_THROWS_EXCEPTION(KeyNotFoundError, prefs.text(QStringLiteral("gNoSuchKey")));
}

void TestPreferences::fieldsKeepTheirBytes()
{
    // A path in Latin-1, texts behind a byte-order mark, and 86 bytes that are no UTF-8 at all
    // (86 replacement characters would take 258 bytes and no longer fit).
    const QByteArray latin1("/home/Caf\xE9/RapidWeaver.app");
    const QByteArray bom("\xEF\xBB\xBF/usr/share/applications/gedit.desktop");
    const QByteArray broken(86, '\xE9');
    const QByteArray bomVersion("\xEF\xBB\xBF"
                                "4");
    QByteArray file;
    // The first text is rapidWeaverLocation and the fourth is textEditorPath, so the BOM text
    // lands in textEditorPath.
    for (const QByteArray &text : {latin1, QByteArray(), QByteArray(), bom, QByteArray("/a\xFF.css"),
                                   QByteArray(), QByteArray(), QByteArray()})
        file += field(text);
    // Set flag, version with a BOM, then 86 bytes of invalid UTF-8, which fit in one count.
    file += '\1' + field(bomVersion) + field(broken);
    QTemporaryDir dir;
    Fixtures::writeFile(dir.path(), PrefsDictionary::fileName, file);

    // Two load-save runs prove stability. Reading decodes Latin-1 and drops the BOM, yet saving
    // writes each unchanged field's original bytes, so the file comes out identical both times.
    for (int run = 0; run < 2; ++run) {
        PrefsDictionary prefs;
        prefs.loadPreferences(dir.path());
        QCOMPARE(prefs.text(PrefKeys::rapidWeaverLocation), QString::fromLatin1(latin1));
        QCOMPARE(prefs.text(PrefKeys::textEditorPath),
                 QStringLiteral("/usr/share/applications/gedit.desktop"));
        QCOMPARE(prefs.text(PrefKeys::rapidWeaverVersion), QStringLiteral("4"));
        // Set to what it already is: still unchanged.
        prefs.setText(PrefKeys::rapidWeaverLocation, prefs.text(PrefKeys::rapidWeaverLocation));
        QVERIFY(prefs.savePreferences(dir.path()));
        QCOMPARE(Fixtures::readFile(dir.filePath(PrefsDictionary::fileName)), file);
    }

    // A value the user changes is written as its new text, and only that one.
    PrefsDictionary prefs;
    prefs.loadPreferences(dir.path());
    prefs.setText(PrefKeys::textEditorPath, QStringLiteral("/usr/share/applications/kate.desktop"));
    QVERIFY(prefs.savePreferences(dir.path()));
    // Only the edited field differs: its new text goes in as UTF-8 with a fresh count. The
    // Latin-1, BOM-version and invalid fields stay exactly as they were read.
    QByteArray expected = file;
    expected.replace(field(bom), field("/usr/share/applications/kate.desktop"));
    QCOMPARE(Fixtures::readFile(dir.filePath(PrefsDictionary::fileName)), expected);
}

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
