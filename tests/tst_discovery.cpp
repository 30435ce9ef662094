/*
 * Checks how the main application's location and the six external editor paths are resolved. Each
 * test builds SystemFolders under a QTemporaryDir, so the applications folder sits inside the
 * test's own tree. It fills a PrefsDictionary with stored texts, queues answers on ScriptedPrompts
 * and, for editors, records desktop default applications on a RecordingPlatform. It then calls the
 * lookup and compares the result, the preference written back, and the prompts and messages shown.
 * The location lookup asks a question first and opens a folder chooser only when that question is
 * answered with the action.
 */
#include "app/editorapps.h"
#include "app/prefsdictionary.h"
#include "app/rapidweaverlocation.h"
#include "fixtures.h"
#include "platform/systemfolders.h"
#include "recordingplatform.h"
#include "scriptedprompts.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using Kind = ScriptedPrompts::Kind;

class TestDiscovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rwLocation_data();
    void rwLocation();
    void locateAsksTheQuestionThenTheChooser();
    void editorApps_data();
    void editorApps();
    void editorMessagesComeInRowOrder();
};

// Stored and chosen paths are written with placeholders: "<apps>" is the applications
// folder, "<home>" the test's root.
static QString expand(QString text, const SystemFolders &folders, const QString &home)
{
    // Takes text by value, so the caller's row data is untouched. Text without placeholders comes
    // back unchanged.
    return text.replace(QLatin1String("<apps>"), folders.applications).replace(QLatin1String("<home>"), home);
}

void TestDiscovery::rwLocation_data()
{
    // present lists files to create, stored is the preference text, answer is the scripted reply
    // to the question, chosen is the path the chooser returns, and expected is the location that
    // should be found.
    QTest::addColumn<QStringList>("present"); // items made before the search
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("answer"); // -1: no question expected
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");

    // The items made are Info.plist files inside the bundles, so each bundle folder exists with
    // content. The expected values are the bundle folders, not the plist files.
    const QString rw = QStringLiteral("<apps>/RapidWeaver.app/Contents/Info.plist");
    const QString rw5 = QStringLiteral("<apps>/RapidWeaver 5.app/Contents/Info.plist");
    const QString elsewhere = QStringLiteral("<home>/Opt/RW.app/Contents/Info.plist");
    // Both searched names exist, and the one without the version number wins.
    QTest::newRow("both names present")
        << QStringList{rw, rw5} << QString() << -1 << QString() << QStringLiteral("<apps>/RapidWeaver.app");
    QTest::newRow("only version 5") << QStringList{rw5} << QString() << -1 << QString()
                                    << QStringLiteral("<apps>/RapidWeaver 5.app");
    // A stored location that exists is kept, even though a bundle exists in the applications
    // folder.
    QTest::newRow("stored location stays")
        << QStringList{rw, elsewhere} << QStringLiteral("<home>/Opt/RW.app") << -1 << QString()
        << QStringLiteral("<home>/Opt/RW.app");
    // The stored location no longer exists, so the search of the applications folder takes over
    // without asking.
    QTest::newRow("stored location vanished") << QStringList{rw} << QStringLiteral("<home>/Gone/RW.app") << -1
                                              << QString() << QStringLiteral("<apps>/RapidWeaver.app");
    // A stored text that is not an absolute path is ignored, and the search finds the version-5
    // bundle.
    QTest::newRow("relative stored text") << QStringList{rw5} << QStringLiteral("RapidWeaver.app") << -1
                                          << QString() << QStringLiteral("<apps>/RapidWeaver 5.app");
    // A third version in the applications folder and the right name outside it are both missed, so
    // the question is asked. Cancelling gives an empty result.
    QTest::newRow("other names are not searched")
        << QStringList{QStringLiteral("<apps>/RapidWeaver 6.app/x"),
                       QStringLiteral("<home>/RapidWeaver.app/x")}
        << QString() << int(Answer::Cancel) << QString() << QString();
    QTest::newRow("cancel the question") << QStringList() << QStringLiteral("<home>/Gone/RW.app")
                                         << int(Answer::Cancel) << QString() << QString();
    // The question is answered with the action, but no path is queued, so the chooser returns
    // nothing and the result is empty.
    QTest::newRow("cancel the chooser")
        << QStringList() << QString() << int(Answer::Action) << QString() << QString();
    // Nothing checks that the item chosen is RapidWeaver.
    QTest::newRow("locate any file") << QStringList{QStringLiteral("<home>/notes.txt")} << QString()
                                     << int(Answer::Action) << QStringLiteral("<home>/notes.txt")
                                     << QStringLiteral("<home>/notes.txt");
}

void TestDiscovery::rwLocation()
{
    QFETCH(QStringList, present);
    QFETCH(QString, stored);
    QFETCH(int, answer);
    QFETCH(QString, chosen);
    QFETCH(QString, expected);

    QTemporaryDir home;
    const SystemFolders folders = SystemFolders::under(home.path());
    for (const QString &item : present)
        Fixtures::writeFile(QStringLiteral("/"), expand(item, folders, home.path()), "x");
    PrefsDictionary prefs;
    prefs.setText(PrefKeys::rapidWeaverLocation, expand(stored, folders, home.path()));
    ScriptedPrompts prompts;
    // answer is -1 when the row expects no question, so nothing is queued.
    if (answer >= 0)
        prompts.answerQuestion(Answer(answer));
    if (!chosen.isEmpty())
        prompts.answerPath(expand(chosen, folders, home.path()));

    const QString found = ensureRapidWeaverLocation(prefs, folders, prompts);
    QCOMPARE(found, expand(expected, folders, home.path()));
    // The found location is always written back to the preference, including an empty one after a
    // cancel.
    QCOMPARE(prefs.text(PrefKeys::rapidWeaverLocation), found);
    // Prompts appear exactly in the rows that script an answer, and never when a bundle or stored
    // location is found.
    QCOMPARE(prompts.requests().isEmpty(), answer < 0);
    // Every queued answer must be used. This catches a chooser that should have opened but did
    // not.
    QCOMPARE(prompts.pendingAnswers(), 0);
}

void TestDiscovery::locateAsksTheQuestionThenTheChooser()
{
    QTemporaryDir home;
    const SystemFolders folders = SystemFolders::under(home.path());
    PrefsDictionary prefs;
    ScriptedPrompts prompts;
    prompts.answerQuestion(Answer::Action);
    // The chosen path is outside the temporary home and does not exist; it is returned as chosen.
    prompts.answerPath(QStringLiteral("/chosen/RapidWeaver.app"));

    QCOMPARE(ensureRapidWeaverLocation(prefs, folders, prompts), QStringLiteral("/chosen/RapidWeaver.app"));
    QCOMPARE(prompts.requests().size(), 2);
    const Question asked = prompts.requests().at(0).question;
    QCOMPARE(prompts.requests().at(0).kind, Kind::Question);
    QCOMPARE(asked.message, QStringLiteral("RapidWeaver was not found in the expected location."));
    QCOMPARE(asked.explanation, QStringLiteral("Do you want to locate RapidWeaver?"));
    QCOMPARE(asked.actionButton, QStringLiteral("Locate RapidWeaver"));
    QCOMPARE(asked.cancelButton, QStringLiteral("Cancel"));
    QVERIFY(asked.alternateButton.isEmpty());
    const FileRequest chooser = prompts.requests().at(1).file;
    // The chooser is a folder chooser, because the bundle is a folder. It has no name filters and
    // no start folder.
    QCOMPARE(prompts.requests().at(1).kind, Kind::Folder);
    QCOMPARE(chooser.title, QStringLiteral("Select RapidWeaver"));
    QVERIFY(chooser.nameFilters.isEmpty());
    QVERIFY(chooser.startFolder.isEmpty());
}

// The six editor rows: preference key and the application it fills.
static const QString *const editorKeys[] = {&PrefKeys::imageAppPath,   &PrefKeys::textEditorPath,
                                            &PrefKeys::cssEditorPath,  &PrefKeys::plistEditorPath,
                                            &PrefKeys::htmlEditorPath, &PrefKeys::javaScriptEditorPath};
// Parallel to editorKeys: the same index is the same row. The member pointers let one test reach
// any field as editorApps.*editorFields[row].
static QString EditorApps::*const editorFields[] = {&EditorApps::image, &EditorApps::text,
                                                    &EditorApps::css,   &EditorApps::plist,
                                                    &EditorApps::html,  &EditorApps::javaScript};

void TestDiscovery::editorApps_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("setting");        // "present", "missing", "empty" or a literal stored text
    QTest::addColumn<QString>("desktopDefault"); // "present", "missing" or "none"
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("application"); // "stored", "default", or "" for null

    // Tag names and not-found messages, both in row order: image, text, CSS, plist, HTML,
    // JavaScript.
    const char *names[] = {"image", "text", "css", "plist", "html", "java"};
    const char *notFound[] = {"Image Editor not found.", "Default Text Editor not found.",
                              "CSS Editor not found.",   "PLIST Editor not found.",
                              "HTML Editor not found.",  "JAVA Editor not found."};
    // Every row is tried with its stored path existing, pointing at nothing, and not absolute.
    for (int row = 0; row < 6; ++row) {
        // A desktop default exists in these rows, so a fall-back would show.
        QTest::addRow("%s present", names[row]) << row << "present"
                                                << "present" << QString() << "stored";
        QTest::addRow("%s missing", names[row]) << row << "missing"
                                                << "present" << notFound[row] << "stored";
        // Stored text that is not an absolute path leaves the field null and shows no message,
        // even with a desktop default present.
        QTest::addRow("%s unnamable", names[row]) << row << "Apps/editor"
                                                  << "present" << QString() << "";
    }
    // Rows 2 to 5 have no desktop fall-back, so an empty setting just leaves the field null.
    for (int row = 2; row < 6; ++row)
        QTest::addRow("%s empty", names[row]) << row << "empty"
                                              << "present" << QString() << "";

    // Only the image and text rows fall back to the desktop default, looked up for image/png and
    // text/plain.
    const char *defaultMissing[] = {"Preview was not found in the Applications folder.",
                                    "TextEdit was not found in the Applications folder."};
    for (int row = 0; row < 2; ++row) {
        QTest::addRow("%s empty, desktop default", names[row]) << row << "empty"
                                                               << "present" << QString() << "default";
        QTest::addRow("%s empty, no desktop default", names[row]) << row << "empty"
                                                                  << "none" << defaultMissing[row] << "";
        // A default that is recorded but no longer on disk still fills the field, and the message
        // is shown as well.
        QTest::addRow("%s empty, desktop default gone", names[row])
            << row << "empty"
            << "missing" << defaultMissing[row] << "default";
    }
}

void TestDiscovery::editorApps()
{
    QFETCH(int, row);
    QFETCH(QString, setting);
    QFETCH(QString, desktopDefault);
    QFETCH(QString, message);
    QFETCH(QString, application);

    QTemporaryDir home;
    const QDir dir(home.path());
    // The installed entry exists on disk; the removed and uninstalled paths are never created.
    const QString installed =
        Fixtures::writeFile(home.path(), QStringLiteral("apps/editor.desktop"), "[Desktop Entry]\n");
    const QString gone = dir.filePath(QStringLiteral("apps/removed.desktop"));
    const QString defaultEntry =
        Fixtures::writeFile(home.path(), QStringLiteral("apps/viewer.desktop"), "[Desktop Entry]\n");
    const QString goneDefault = dir.filePath(QStringLiteral("apps/uninstalled.desktop"));

    PrefsDictionary prefs;
    QString stored = setting;
    // Turns the row's setting word into the text stored: an existing file, a missing file, an
    // empty string, or the literal text itself.
    if (setting == QLatin1String("present"))
        stored = installed;
    else if (setting == QLatin1String("missing"))
        stored = gone;
    else if (setting == QLatin1String("empty"))
        stored.clear();
    // The picture and text rows, when not the one under test, name an installed
    // editor, so their own fall-back adds no message.
    for (int other = 0; other < 2; ++other)
        prefs.setText(*editorKeys[other], installed);
    // Written after the loop, so when row 0 or 1 is under test its stored value replaces the
    // installed one.
    prefs.setText(*editorKeys[row], stored);

    RecordingPlatform platform;
    // Both MIME types get the same default. With "none" nothing is inserted, and defaultPath is
    // never expected.
    const QString defaultPath = desktopDefault == QLatin1String("present") ? defaultEntry : goneDefault;
    if (desktopDefault != QLatin1String("none")) {
        platform.defaultApplications.insert(QStringLiteral("image/png"), defaultPath);
        platform.defaultApplications.insert(QStringLiteral("text/plain"), defaultPath);
    }
    ScriptedPrompts prompts;
    EditorApps editorApps;
    getApps(prefs, platform, prompts, editorApps);

    QCOMPARE(prompts.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QString expected;
    if (application == QLatin1String("stored"))
        expected = stored;
    else if (application == QLatin1String("default"))
        expected = defaultPath;
    QCOMPARE(editorApps.*editorFields[row], expected);
    // An unresolved editor must be a null QString, not just an empty one. The default-constructed
    // expected value is null.
    QCOMPARE((editorApps.*editorFields[row]).isNull(), expected.isEmpty());
    // Every row not under test keeps its own outcome: rows 0 and 1 the installed editor, rows 2 to
    // 5 null because they were never set.
    for (int other = 0; other < 6; ++other) {
        if (other != row)
            QCOMPARE(editorApps.*editorFields[other], other < 2 ? installed : QString());
    }
}

void TestDiscovery::editorMessagesComeInRowOrder()
{
    QTemporaryDir home;
    PrefsDictionary prefs;
    // Each stored path is a missing file named after its key, and no desktop defaults are
    // recorded.
    for (const QString *key : editorKeys)
        prefs.setText(*key, QDir(home.path()).filePath(*key + QStringLiteral(".desktop")));
    RecordingPlatform platform;
    ScriptedPrompts prompts;
    EditorApps editorApps;
    getApps(prefs, platform, prompts, editorApps);
    // One not-found message per row, in editorKeys order. The missing stored paths in rows 0 and 1
    // add no fall-back message.
    QCOMPARE(prompts.messages(), QStringList({"Image Editor not found.", "Default Text Editor not found.",
                                              "CSS Editor not found.", "PLIST Editor not found.",
                                              "HTML Editor not found.", "JAVA Editor not found."}));
    // A missing stored path is still kept in its field. The expected file name is built from the
    // JavaScript key's own text.
    QCOMPARE(editorApps.javaScript, QDir(home.path()).filePath(QStringLiteral("gJavaEditorPath.desktop")));
}

QTEST_GUILESS_MAIN(TestDiscovery)
#include "tst_discovery.moc"
