/*
 * Tests how the program starts and quits by giving each test a fresh App inside a Run, which has
 * its own temporary home, a recording platform, scripted prompts and a preferences dictionary.
 * Each test drives startUp or postStartUp, a splash opener that stands in for the splash, the
 * event loop and savePreferencesAtQuit, and then checks the files on disk and the prompts that
 * were recorded. The tests cover moving a legacy preferences file to the current name, asking
 * every question before the splash opens, saving only once per quit, and running application
 * commands when no window exists.
 */
#include "app/appcontext.h"
#include "app/editorapps.h"
#include "app/legacypreferences.h"
#include "app/prefsdictionary.h"
#include "fixtures.h"
#include "recordingplatform.h"
#include "scriptedprompts.h"
#include "ui/app.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// One run of the program: a home of its own, the seams and a fresh application object.
struct Run
{
    // Builds the folders, the context and the fake desktop before the App exists, so the App is
    // created with everything it reads already in place.
    Run()
    {
        // Every folder the run touches lies under the temporary home, so nothing escapes the test
        // and each run starts with empty folders.
        folders = SystemFolders::under(home.path());
        context.folders = folders;
        context.prompts = &prompts;
        context.platform = &platform;
        context.prefsDict = &prefs;
        context.editorApps = &editorApps;
        context.versionServer = QUrl(QStringLiteral("http://127.0.0.1:8631"));
        // The desktop has a picture viewer and a text editor.
        const QString viewer = Fixtures::writeFile(folders.applications, QStringLiteral("viewer.desktop"));
        // Both types map to the same desktop file. openAsksEverythingBeforeTheSplash removes the
        // image/png entry so that no picture viewer is left.
        platform.defaultApplications.insert(QStringLiteral("image/png"), viewer);
        platform.defaultApplications.insert(QStringLiteral("text/plain"), viewer);
        // Created last and fed from the static argc and argv, which must stay valid for as long as
        // the application object lives.
        app = std::make_unique<App>(argc, argv);
        app->setContext(context);
    }

    // With the default name this gives the current preferences file. Passing
    // legacyPreferencesFileName gives the legacy file in the same folder.
    QString preferencesFile(const QString &name = PrefsDictionary::fileName) const
    {
        return QDir(folders.preferences).filePath(name);
    }

    // These are static storage, so the arguments outlive every App made from them.
    static inline int argc = 1;
    static inline char name[] = "tst_startup";
    static inline char *argv[] = {name, nullptr};

    QTemporaryDir home;
    SystemFolders folders;
    ScriptedPrompts prompts;
    RecordingPlatform platform;
    PrefsDictionary prefs;
    EditorApps editorApps;
    AppContext context;
    // Declared last, so it is destroyed first, before the context and the fakes it points at.
    std::unique_ptr<App> app;
};

// Like the main window: closing it asks the program to quit.
class QuittingWindow : public QMainWindow
{
protected:
    // The base handler runs first, and then quit ends the loop that exec started.
    void closeEvent(QCloseEvent *event) override
    {
        QMainWindow::closeEvent(event);
        QCoreApplication::quit();
    }
};

// A preferences file whose gRWVersion tells where it came from.
void writePreferences(const QString &path, const QString &version, const QString &rwLocation = QString())
{
    // A real PrefsDictionary writes the file into a scratch folder, and its bytes are then copied
    // to path. The fixture therefore has the exact format the App reads, under any name, including
    // the legacy one.
    QTemporaryDir scratch;
    PrefsDictionary prefs;
    prefs.setText(PrefKeys::rapidWeaverVersion, version);
    prefs.setText(PrefKeys::rapidWeaverLocation, rwLocation);
    QVERIFY(prefs.savePreferences(scratch.path()));
    Fixtures::writeFile(QStringLiteral("/"), path,
                        Fixtures::readFile(scratch.filePath(PrefsDictionary::fileName)));
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void legacyPreferences_data();
    void legacyPreferences();
    void openAsksEverythingBeforeTheSplash();
    void preferencesSavedOncePerQuit_data();
    void preferencesSavedOncePerQuit();
    void applicationCommandsNeedNoWindow();
};

void TestStartup::legacyPreferences_data()
{
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<bool>("current");
    QTest::addColumn<QString>("loadedVersion");
    // With no file at all, the loaded version must be "4". With both files, the current file wins
    // and the legacy file is left untouched.
    QTest::newRow("neither") << false << false << QStringLiteral("4");
    QTest::newRow("only the legacy file") << true << false << QStringLiteral("legacy");
    QTest::newRow("both") << true << true << QStringLiteral("current");
}

void TestStartup::legacyPreferences()
{
    QFETCH(bool, legacy);
    QFETCH(bool, current);
    QFETCH(QString, loadedVersion);

    Run run;
    // The folder that contains the fake file is RapidWeaver.app inside Applications. startUp finds
    // it there without asking, so no prompts are expected and the location equals rw.
    const QString rw =
        QFileInfo(Fixtures::writeFile(run.folders.applications, QStringLiteral("RapidWeaver.app/x"))).path();
    if (legacy)
        writePreferences(run.preferencesFile(legacyPreferencesFileName), QStringLiteral("legacy"));
    if (current)
        writePreferences(run.preferencesFile(), QStringLiteral("current"));
    // Read before startUp to prove later that the files are unchanged. A file that is missing
    // reads as an empty array, which the check after quitting relies on.
    const QByteArray legacyBytes = Fixtures::readFile(run.preferencesFile(legacyPreferencesFileName));
    const QByteArray currentBytes = Fixtures::readFile(run.preferencesFile());

    run.app->startUp();
    QCOMPARE(run.prefs.text(PrefKeys::rapidWeaverVersion), loadedVersion);
    QCOMPARE(run.prefs.text(PrefKeys::rapidWeaverLocation), rw);
    QVERIFY(run.prompts.requests().isEmpty());
    // When only the legacy file exists, startUp moves it: the legacy file disappears and the
    // current file holds the same bytes.
    if (legacy && !current) {
        QVERIFY(!QFile::exists(run.preferencesFile(legacyPreferencesFileName)));
        QCOMPARE(Fixtures::readFile(run.preferencesFile()), legacyBytes);
    } else {
        // Nothing is written before the program quits.
        QCOMPARE(QFile::exists(run.preferencesFile(legacyPreferencesFileName)), legacy);
        QCOMPARE(Fixtures::readFile(run.preferencesFile(legacyPreferencesFileName)), legacyBytes);
        QCOMPARE(QFile::exists(run.preferencesFile()), current);
        QCOMPARE(Fixtures::readFile(run.preferencesFile()), currentBytes);
    }

    // Quitting writes the current file with what was loaded and found; the legacy file
    // is never written.
    run.app->savePreferencesAtQuit();
    PrefsDictionary saved;
    saved.loadPreferences(run.folders.preferences);
    QCOMPARE(saved.text(PrefKeys::rapidWeaverVersion), loadedVersion);
    QCOMPARE(saved.text(PrefKeys::rapidWeaverLocation), rw);
    // After quitting, a legacy file remains only in the "both" row. In "only the legacy file" it
    // was moved, and in "neither" it never existed.
    QCOMPARE(Fixtures::readFile(run.preferencesFile(legacyPreferencesFileName)),
             legacy && current ? legacyBytes : QByteArray());
}

void TestStartup::openAsksEverythingBeforeTheSplash()
{
    Run run;
    // The stored location is gone and there is no RapidWeaver to find; the stored text
    // editor is gone too, and the desktop has no picture viewer.
    run.platform.defaultApplications.remove(QStringLiteral("image/png"));
    // The Gone folder is never created, so both stored paths point at nothing.
    const QString gone = QDir(run.home.path()).filePath(QStringLiteral("Gone"));
    writePreferences(run.preferencesFile(), QStringLiteral("4"), gone + QStringLiteral("/RapidWeaver.app"));
    PrefsDictionary stored;
    stored.loadPreferences(run.folders.preferences);
    stored.setText(PrefKeys::textEditorPath, gone + QStringLiteral("/editor.desktop"));
    QVERIFY(stored.savePreferences(run.folders.preferences));
    // Cancelling the question about where RapidWeaver is leaves the location empty.
    run.prompts.answerQuestion(Answer::Cancel);

    qsizetype promptsBeforeSplash = -1;
    // The opener records how many prompts had been made at the moment the splash would open.
    run.app->setSplashOpener([&] { promptsBeforeSplash = run.prompts.requests().size(); });
    // postStartUp only queues the start, so QTRY_VERIFY has to spin the event loop until the
    // opener runs.
    run.app->postStartUp();
    QTRY_VERIFY(promptsBeforeSplash >= 0);

    // The three prompts are the RapidWeaver question followed by two messages, in this order. The
    // missing editor path is still kept as stored.
    QCOMPARE(promptsBeforeSplash, 3);
    QCOMPARE(run.prompts.requests().at(0).kind, ScriptedPrompts::Kind::Question);
    QCOMPARE(run.prompts.messages(), QStringList({"Preview was not found in the Applications folder.",
                                                  "Default Text Editor not found."}));
    QCOMPARE(run.prefs.text(PrefKeys::rapidWeaverLocation), QString());
    QCOMPARE(run.editorApps.text, gone + QStringLiteral("/editor.desktop"));
}

void TestStartup::preferencesSavedOncePerQuit_data()
{
    QTest::addColumn<bool>("byClosingTheWindow");
    QTest::newRow("quit command") << false;
    QTest::newRow("closing the main window") << true;
}

void TestStartup::preferencesSavedOncePerQuit()
{
    QFETCH(bool, byClosingTheWindow);
    Run run;
    Fixtures::writeFile(run.folders.applications, QStringLiteral("RapidWeaver.app/x"));
    QuittingWindow window;
    run.app->setSplashOpener([&] {
        window.show();
        // This is set only while the program runs, so it can reach disk only through the save made
        // when quitting.
        run.prefs.setText(PrefKeys::lastSelectedItem,
                          QStringLiteral("/themes/Ocean.rwtheme/Contents/styles.css"));
        // The zero-delay timers fire only after exec has started the loop, so the quit happens
        // inside the run.
        if (byClosingTheWindow)
            QTimer::singleShot(0, &window, &QWidget::close);
        else
            QTimer::singleShot(0, run.app.get(), &QCoreApplication::quit);
    });
    run.app->postStartUp();
    QTimer::singleShot(10000, run.app.get(), &QCoreApplication::quit); // a hang is a failure, not a stuck run
    run.app->exec();

    PrefsDictionary saved;
    saved.loadPreferences(run.folders.preferences);
    QCOMPARE(saved.text(PrefKeys::lastSelectedItem),
             QStringLiteral("/themes/Ocean.rwtheme/Contents/styles.css"));

    // Whatever else ends the event loop in this run, and the end of the application
    // object, writes nothing more.
    QVERIFY(QFile::remove(run.preferencesFile()));
    window.show();
    QTimer::singleShot(0, &window, &QWidget::close);
    run.app->exec();
    run.app->savePreferencesAtQuit();
    run.app.reset();
    QVERIFY(!QFile::exists(run.preferencesFile()));
}

void TestStartup::applicationCommandsNeedNoWindow()
{
    Run run;
    int preferencesShown = 0;
    int aboutShown = 0;
    run.app->setPreferencesOpener([&] { ++preferencesShown; });
    run.app->setAboutOpener([&] { ++aboutShown; });
    QVERIFY(QApplication::topLevelWidgets().isEmpty());

    // A missing action throws logic_error with its name, so the test fails loudly instead of
    // dereferencing null.
    auto command = [&](const char *name) {
        QAction *action = run.app->findChild<QAction *>(QLatin1String(name));
        return action ? action : throw std::logic_error(name);
    };
    command("FilePreferences")->trigger();
    QCOMPARE(preferencesShown, 1);
    command("FileAboutLumbrook")->trigger();
    QCOMPARE(aboutShown, 1);
    QCOMPARE(preferencesShown, 1);

    command("HelpUsersGuide")->trigger();
    // The second address follows this change, so the command reads the server from the context
    // each time it is triggered. A trailing slash on the base does not double the separator.
    run.context.versionServer = QUrl(QStringLiteral("https://example.org/lumbrook/"));
    command("HelpUsersGuide")->trigger();
    QCOMPARE(run.platform.operations(), QStringList({"openUrl", "openUrl"}));
    QCOMPARE(run.platform.calls.at(0).arguments,
             QStringList{QStringLiteral("http://127.0.0.1:8631/docs/LumbrookGuide.pdf")});
    QCOMPARE(run.platform.calls.at(1).arguments,
             QStringList{QStringLiteral("https://example.org/lumbrook/docs/LumbrookGuide.pdf")});
}

// Each test makes its own application object, as each start of the program does.
int main(int argc, char *argv[])
{
    // No QTEST_MAIN is used here, because each Run makes its own application object.
    // QTEST_SET_MAIN_SOURCE_PATH records where the test source is.
    TestStartup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
