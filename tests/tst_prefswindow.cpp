/*
 * Drives the preferences window through a context the test builds: folders under a fresh temporary
 * directory, with prompts, platform, preference dictionary and globals that are all members of the
 * test. Each test opens the window, clicks or types, and then checks three things: the text and
 * icon of each row, the keys stored in the dictionary, and the globals. ScriptedPrompts hands out
 * the answers queued before a click and records every request, so the test can read back what the
 * window asked. The platform gives a small red icon, so a drawn icon can be told from an empty
 * canvas. The window is held in a QPointer so a test can see when it has destroyed itself.
 */
#include "app/appcontext.h"
#include "app/globals.h"
#include "app/prefsdictionary.h"
#include "editing/outsideapps.h"
#include "fixtures.h"
#include "recordingplatform.h"
#include "scriptedprompts.h"
#include "themes/filetypesets.h"
#include "ui/prefswindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Application icons smaller than the canvas, so the tests see where the icon was drawn.
class SmallIconPlatform : public RecordingPlatform
{
public:
    // Returns a 16×16 solid red icon for any path. Canvases are 32×32, so a test can check that
    // red covers only the top-left quarter: pixel (15,15) is red and (16,16) is transparent.
    QIcon applicationIcon(const QString &) override
    {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        return QIcon(pixmap);
    }
};

// Turns the canvas pixmap into an image so single pixels can be compared; tests call it only on
// canvases they expect to hold an icon.
QImage canvasPicture(const QLabel *canvas)
{
    return canvas->pixmap().toImage();
}

} // namespace

class TestPrefsWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void firstOpeningWithoutPreferences();
    void desktopWithoutTextEditor();
    void choosingAnApplication_data();
    void choosingAnApplication();
    void cancelledChooserChangesNothing();
    void chosenCssEditorIsUsedByEditText();
    void locatingRapidWeaver_data();
    void locatingRapidWeaver();
    void oneWindowAtMost();

private:
    // Shows the window, or gets the one already open, through showPreferences and keeps it in
    // m_window, which clears itself when the window is destroyed.
    prefsWindow *open();
    // Writes a minimal application desktop entry named name into the temporary applications folder
    // and returns its path; rows are expected to show the base name, so Viewer.desktop shows as
    // "Viewer".
    QString app(const QString &name) const
    {
        return Fixtures::writeFile(m_dir->filePath(QStringLiteral("applications")), name + QLatin1String(".desktop"),
                                   "[Desktop Entry]\nType=Application\n");
    }

    // Replaced in init, so each test function starts with an empty directory and the previous one
    // goes away with the old pointer.
    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedPrompts m_prompts;
    SmallIconPlatform m_platform;
    PrefsDictionary m_prefs;
    Globals m_globals;
    AppContext m_context;
    QPointer<prefsWindow> m_window;
};

// Resets every collaborator before each test: a new temporary directory, no queued answers and no
// recorded platform calls, default preferences and empty globals. It then rebuilds the context so
// it points at these members and at folders under the new directory.
void TestPrefsWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_prompts.clear();
    m_platform.calls.clear();
    m_prefs.setDefaults();
    m_globals = Globals();
    m_context = AppContext();
    m_context.folders = SystemFolders::under(m_dir->path());
    m_context.prompts = &m_prompts;
    m_context.platform = &m_platform;
    m_context.prefsDict = &m_prefs;
    m_context.globals = &m_globals;
}

// Deletes any window a test left open; if the window already destroyed itself, the QPointer is
// null and the delete does nothing.
void TestPrefsWindow::cleanup()
{
    delete m_window;
}

prefsWindow *TestPrefsWindow::open()
{
    m_window = prefsWindow::showPreferences(m_context);
    return m_window;
}

void TestPrefsWindow::firstOpeningWithoutPreferences()
{
    // What start-up leaves behind with no preferences file: the desktop's picture viewer
    // and text editor, no other editors; and a CSS editor chosen once and since deleted.
    m_globals.gImageEditor = app(QStringLiteral("Viewer"));
    m_globals.gTextEditor = app(QStringLiteral("Gedit"));
    // app() never wrote this desktop file, so the CSS row points at an editor that does not exist.
    m_globals.gCssEditor = m_dir->filePath(QStringLiteral("applications/deleted.desktop"));
    prefsWindow *window = open();

    QCOMPARE(window->windowTitle(), QStringLiteral("Preferences"));
    QCOMPARE(window->size(), QSize(715, 322));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    // OK is the default button; oneWindowAtMost relies on that when it presses Return.
    QVERIFY(window->PushButton2->isDefault());
    QCOMPARE(window->PushButton2->text(), QStringLiteral("OK"));

    QCOMPARE(window->EditField1->text(), QStringLiteral("Viewer"));
    QCOMPARE(window->EditField6->text(), QStringLiteral("Gedit"));
    // A chosen application's icon is drawn unscaled at the top-left of its canvas: the 16×16 red
    // picture fills (0,0) to (15,15) of the 32×32 canvas and leaves (16,16) and the top-right
    // corner (31,0) transparent.
    for (QLabel *canvas : {window->Canvas1, window->Canvas6}) {
        const QImage picture = canvasPicture(canvas);
        QCOMPARE(picture.size(), QSize(32, 32));
        QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(picture.pixelColor(15, 15), QColor(Qt::red));
        QCOMPARE(picture.pixelColor(16, 16).alpha(), 0);
        QCOMPARE(picture.pixelColor(31, 0).alpha(), 0);
    }
    // Editors never chosen show what really opens their files, the text editor; nothing is
    // stored for them.
    for (QLineEdit *field : {window->EditField3, window->EditField4, window->EditField5})
        QCOMPARE(field->text(), QStringLiteral("Gedit"));
    for (QLabel *canvas : {window->Canvas3, window->Canvas4, window->Canvas5})
        QCOMPARE(canvasPicture(canvas).pixelColor(0, 0), QColor(Qt::red));
    for (const QString &key :
         {PrefKeys::htmlEditorPath, PrefKeys::plistEditorPath, PrefKeys::javaScriptEditorPath})
        QCOMPARE(m_prefs.text(key), QString());
    QVERIFY(m_globals.gHtmlEditor.isEmpty());
    // The deleted one opens nothing; its row keeps its first text and no icon.
    QCOMPARE(window->EditField2->text(), QStringLiteral("TextEdit"));
    QVERIFY(window->Canvas2->pixmap().isNull());
    QCOMPARE(window->StaticText7->text(), QStringLiteral("RapidWeaver not found."));
    // Opening only displays state: nothing is recorded on the platform and nothing is asked
    // through the prompts.
    QVERIFY(m_platform.calls.isEmpty());
    QVERIFY(m_prompts.requests().isEmpty());
}

// With only an image editor set, the text editor row and the four rows that fall back to it show a
// placeholder text and no icon; choosing a text editor afterwards fills all five.
void TestPrefsWindow::desktopWithoutTextEditor()
{
    m_globals.gImageEditor = app(QStringLiteral("Viewer"));
    prefsWindow *window = open();

    // The text editor row comes first, then the CSS, HTML, plist and JavaScript rows that show it
    // when they have no editor of their own.
    const QList<QLineEdit *> following{window->EditField6, window->EditField2, window->EditField3,
                                       window->EditField4, window->EditField5};
    const QList<QLabel *> canvases{window->Canvas6, window->Canvas2, window->Canvas3, window->Canvas4,
                                   window->Canvas5};
    for (QLineEdit *field : following)
        QCOMPARE(field->text(), QStringLiteral("No default text editor"));
    for (QLabel *canvas : canvases)
        QVERIFY(canvas->pixmap().isNull());

    // A text editor chosen now is what those rows open with from now on.
    m_prompts.answerPath(app(QStringLiteral("Kate")));
    QTest::mouseClick(window->PushButton7, Qt::LeftButton);
    for (QLineEdit *field : following)
        QCOMPARE(field->text(), QStringLiteral("Kate"));
    for (QLabel *canvas : canvases)
        QCOMPARE(canvasPicture(canvas).pixelColor(0, 0), QColor(Qt::red));
    // The fallback is only displayed: the CSS key and the CSS global stay empty even after a text
    // editor has been chosen.
    QCOMPARE(m_prefs.text(PrefKeys::cssEditorPath), QString());
    QVERIFY(m_globals.gCssEditor.isEmpty());
}

// Each row pairs a button with the field and canvas it fills, the keys it writes, the chooser
// title and an index into the globals list built in choosingAnApplication. Button and field
// numbers do not match, e.g. PushButton4 fills EditField3.
void TestPrefsWindow::choosingAnApplication_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("canvas");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("global"); // image, text, css, plist, html, java
    // The picture row is the only one that writes two keys.
    QTest::newRow("picture application")
        << "PushButton1"
        << "EditField1"
        << "Canvas1" << QStringList{PrefKeys::imageAppPath, PrefKeys::imageAppPathCopy}
        << "Select an Image Viewer/Editor application" << 0;
    QTest::newRow("text editor") << "PushButton7"
                                 << "EditField6"
                                 << "Canvas6" << QStringList{PrefKeys::textEditorPath}
                                 << "Select a text editing application" << 1;
    QTest::newRow("css") << "PushButton3"
                         << "EditField2"
                         << "Canvas2" << QStringList{PrefKeys::cssEditorPath}
                         << "Select a css editing application" << 2;
    QTest::newRow("plist") << "PushButton5"
                           << "EditField4"
                           << "Canvas4" << QStringList{PrefKeys::plistEditorPath}
                           << "Select a plist editing application" << 3;
    QTest::newRow("html") << "PushButton4"
                          << "EditField3"
                          << "Canvas3" << QStringList{PrefKeys::htmlEditorPath}
                          << "Select a html editing application" << 4;
    QTest::newRow("javascript") << "PushButton6"
                                << "EditField5"
                                << "Canvas5" << QStringList{PrefKeys::javaScriptEditorPath}
                                << "Select a javascript editing application" << 5;
}

void TestPrefsWindow::choosingAnApplication()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, canvas);
    QFETCH(QStringList, keys);
    QFETCH(QString, title);
    QFETCH(int, global);
    const QString chosen = app(QStringLiteral("Bluefish"));
    prefsWindow *window = open();
    m_prompts.answerPath(chosen);

    QTest::mouseClick(window->findChild<QPushButton *>(button), Qt::LeftButton);

    // The click raises exactly one open-file chooser; it starts in the application data folder and
    // filters to application files.
    QCOMPARE(m_prompts.requests().size(), 1);
    const ScriptedPrompts::Request &request = m_prompts.requests().constFirst();
    QCOMPARE(request.kind, ScriptedPrompts::Kind::OpenFile);
    QCOMPARE(request.text, title);
    QCOMPARE(request.file.startFolder, m_context.folders.applicationData);
    QCOMPARE(request.file.nameFilters.value(0), FileTypeSets::application().nameFilter());

    // Only this row's keys and global change, all to the same text.
    const QStringList allKeys{PrefKeys::imageAppPath,        PrefKeys::imageAppPathCopy,
                              PrefKeys::textEditorPath,      PrefKeys::cssEditorPath,
                              PrefKeys::plistEditorPath,     PrefKeys::htmlEditorPath,
                              PrefKeys::javaScriptEditorPath};
    for (const QString &key : allKeys)
        QCOMPARE(m_prefs.text(key), keys.contains(key) ? chosen : QString());
    // Listed in the order the data column's index uses, so globals.at(global) is this row's global
    // and the other five must be empty strings.
    const QStringList globals{m_globals.gImageEditor, m_globals.gTextEditor, m_globals.gCssEditor,
                              m_globals.gPlistEditor, m_globals.gHtmlEditor, m_globals.gJavaEditor};
    QCOMPARE(globals.at(global), chosen);
    QCOMPARE(globals.count(QString()), 5);

    QCOMPARE(window->findChild<QLineEdit *>(field)->text(), QStringLiteral("Bluefish"));
    QCOMPARE(canvasPicture(window->findChild<QLabel *>(canvas)).pixelColor(0, 0), QColor(Qt::red));
    // Counts the canvases, found by their object-name prefix, that now hold a picture. For the
    // text editor row that is Canvas6 plus Canvas2 to Canvas5; Canvas1 stays empty because no
    // image editor is set.
    int shown = 0;
    for (QLabel *other : window->findChildren<QLabel *>()) {
        if (other->objectName().startsWith(QLatin1String("Canvas")) && !other->pixmap().isNull())
            ++shown;
    }
    // A text editor also shows in the four rows of editors never chosen.
    QCOMPARE(shown, field == QLatin1String("EditField6") ? 5 : 1);
}

// A CSS editor is stored and no path is queued. The test expects one chooser request, and the
// global, the key and the row all stay as they were.
void TestPrefsWindow::cancelledChooserChangesNothing()
{
    m_globals.gCssEditor = app(QStringLiteral("Brackets"));
    m_prefs.setText(PrefKeys::cssEditorPath, m_globals.gCssEditor);
    prefsWindow *window = open();

    QTest::mouseClick(window->PushButton3, Qt::LeftButton);

    QCOMPARE(m_prompts.requests().size(), 1);
    QCOMPARE(m_globals.gCssEditor, m_prefs.text(PrefKeys::cssEditorPath));
    QVERIFY(m_globals.gCssEditor.endsWith(QLatin1String("Brackets.desktop")));
    QCOMPARE(window->EditField2->text(), QStringLiteral("Brackets"));
    QVERIFY(!window->Canvas2->pixmap().isNull());
}

// Chooses a CSS editor through the window, then checks two things: an OutsideApps built on the
// same globals opens a theme stylesheet with that editor, and the choice survives saving and
// reloading the preferences.
void TestPrefsWindow::chosenCssEditorIsUsedByEditText()
{
    m_globals.gTextEditor = app(QStringLiteral("Gedit"));
    const QString css = app(QStringLiteral("Brackets"));
    const QString sheet = Fixtures::makeTheme(m_dir->path(), QStringLiteral("Ocean.rwtheme")) + QLatin1String("/Contents/styles.css");
    m_prompts.answerPath(css);
    QTest::mouseClick(open()->PushButton3, Qt::LeftButton);

    // OutsideApps reads the globals the window has just updated; the platform records openFileWith
    // with the sheet first and the editor second.
    OutsideApps(m_globals, m_platform, m_prompts).EditText(sheet);
    QCOMPARE(m_platform.argumentsOf(QStringLiteral("openFileWith")), (QStringList{sheet, css}));

    // The key is what the next run starts from.
    QVERIFY(m_prefs.savePreferences(m_context.folders.preferences));
    // A fresh dictionary loaded from the preferences folder shows the key was written to disk, not
    // only kept in memory.
    PrefsDictionary reloaded;
    reloaded.loadPreferences(m_context.folders.preferences);
    QCOMPARE(reloaded.text(PrefKeys::cssEditorPath), css);
}

// Three outcomes: the question is accepted and a folder chosen; the question is cancelled; or the
// question is accepted but the chooser cancelled. Only the first moves the stored location. The
// answer is carried as an int and cast back to Answer.
void TestPrefsWindow::locatingRapidWeaver_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("chosen"); // "" for a cancelled chooser
    QTest::addColumn<bool>("moved");
    QTest::newRow("located") << int(Answer::Action) << "Apps/RapidWeaver 5.app" << true;
    QTest::newRow("question cancelled") << int(Answer::Cancel) << "Apps/RapidWeaver 5.app" << false;
    QTest::newRow("chooser cancelled") << int(Answer::Action) << "" << false;
}

void TestPrefsWindow::locatingRapidWeaver()
{
    QFETCH(int, answer);
    QFETCH(QString, chosen);
    QFETCH(bool, moved);
    // Both folders are created, so the stored and the chosen locations are real paths; the key
    // starts at the stored one and the label shows it.
    const QString stored = m_dir->filePath(QStringLiteral("Applications/RapidWeaver.app"));
    QVERIFY(QDir().mkpath(stored));
    const QString located = m_dir->filePath(QStringLiteral("Apps/RapidWeaver 5.app"));
    QVERIFY(QDir().mkpath(located));
    m_prefs.setText(PrefKeys::rapidWeaverLocation, stored);
    prefsWindow *window = open();
    QCOMPARE(window->StaticText7->text(), stored);

    m_prompts.answerQuestion(Answer(answer));
    // An empty chosen queues a null path, which is the cancelled-chooser row.
    m_prompts.answerPath(chosen.isEmpty() ? QString() : m_dir->filePath(chosen));
    QTest::mouseClick(window->PushButton8, Qt::LeftButton);

    const Question question = m_prompts.requests().constFirst().question;
    QCOMPARE(question.message, QStringLiteral("Navigate to the location of the RapidWeaver application"));
    QVERIFY(question.explanation.isEmpty());
    QCOMPARE(question.actionButton, QStringLiteral("Locate RapidWeaver"));
    QCOMPARE(question.cancelButton, QStringLiteral("Cancel"));
    // The chooser follows only an accepted question, so the requests hold either the question
    // alone or the question then the chooser, which has no filters and no start folder.
    const bool chooserShown = Answer(answer) == Answer::Action;
    QCOMPARE(m_prompts.requests().size(), chooserShown ? 2 : 1);
    if (chooserShown) {
        QCOMPARE(m_prompts.requests().at(1).text, QStringLiteral("Select RapidWeaver"));
        QVERIFY(m_prompts.requests().at(1).file.nameFilters.isEmpty());
        QVERIFY(m_prompts.requests().at(1).file.startFolder.isEmpty());
    }
    QCOMPARE(m_prefs.text(PrefKeys::rapidWeaverLocation), moved ? located : stored);
    QCOMPARE(window->StaticText7->text(), moved ? located : stored);
}

// Checks that showPreferences returns the window already open, that Return in a line edit and a
// click on OK each close and destroy it, and that a later call opens a new visible window.
void TestPrefsWindow::oneWindowAtMost()
{
    prefsWindow *first = open();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QCOMPARE(prefsWindow::showPreferences(m_context), first);

    // Return closes the window from any control: "OK" is the only default button.
    first->EditField1->setFocus();
    QTest::keyClick(first->EditField1, Qt::Key_Return);
    // QTRY_VERIFY keeps processing events until the QPointer clears, since the window may be
    // destroyed after the key press has returned.
    QTRY_VERIFY(m_window.isNull());

    prefsWindow *second = open();
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QTest::mouseClick(second->PushButton2, Qt::LeftButton);
    QTRY_VERIFY(m_window.isNull());
}

// QTEST_MAIN creates the QApplication the widgets need and runs each test slot between init and
// cleanup.
QTEST_MAIN(TestPrefsWindow)
#include "tst_prefswindow.moc"
