/*
 * Tests for PreferencesDialog, the window where the user picks an application for each EditorKind
 * and locates RapidWeaver. init gives the shared AppContext a fresh temporary folder tree and a
 * ScriptedPrompts that is given answers ahead of time and records each request. It also supplies a
 * SmallIconPlatform, default preferences and empty EditorApps. Each test opens the dialog through
 * showOrRaise, clicks its controls and checks three places that must agree: the row's field and
 * icon, the PrefsDictionary keys, and the EditorApps paths. cleanup destroys any window still
 * open.
 */
#include "app/appcontext.h"
#include "app/editorapps.h"
#include "app/prefsdictionary.h"
#include "editing/outsideapps.h"
#include "fixtures.h"
#include "recordingplatform.h"
#include "scriptedprompts.h"
#include "themes/filetypesets.h"
#include "ui/preferencesdialog.h"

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
    // Every application gets the same 16 by 16 red picture, smaller than the dialog's 32 by 32
    // canvas, so single pixels show where on the canvas it was drawn.
    QIcon applicationIcon(const QString &) override
    {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        return QIcon(pixmap);
    }
};

// The label's pixmap is turned into an image so single pixel colours can be compared.
QImage iconPicture(const QLabel *icon)
{
    return icon->pixmap().toImage();
}

// All six row kinds, used to count how many rows show an icon.
const EditorKind allKinds[] = {EditorKind::Image, EditorKind::Text, EditorKind::Css,
                               EditorKind::Plist, EditorKind::Html, EditorKind::JavaScript};

} // namespace

class TestPreferencesDialog : public QObject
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
    PreferencesDialog *open();
    // Writes a minimal application entry named name.desktop under the temporary "applications"
    // folder and returns its path. The dialog shows it by the name without ".desktop".
    QString app(const QString &name) const
    {
        return Fixtures::writeFile(m_dir->filePath(QStringLiteral("applications")),
                                   name + QLatin1String(".desktop"), "[Desktop Entry]\nType=Application\n");
    }

    // Held by pointer so that init can give each test a new, empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedPrompts m_prompts;
    SmallIconPlatform m_platform;
    PrefsDictionary m_prefs;
    EditorApps m_editorApps;
    AppContext m_context;
    // QPointer clears itself when the dialog is destroyed, which is how the tests see that closing
    // the window deleted it.
    QPointer<PreferencesDialog> m_window;
};

// One set of members serves every test and data row, so each is reset here. The context must point
// at these members before open() runs.
void TestPreferencesDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_prompts.clear();
    m_platform.calls.clear();
    m_prefs.setDefaults();
    m_editorApps = EditorApps();
    m_context = AppContext();
    m_context.folders = SystemFolders::under(m_dir->path());
    m_context.prompts = &m_prompts;
    m_context.platform = &m_platform;
    m_context.prefsDict = &m_prefs;
    m_context.editorApps = &m_editorApps;
}

// Deleting a null pointer does nothing, so this also covers tests that closed their window
// themselves.
void TestPreferencesDialog::cleanup()
{
    delete m_window;
}

// The dialog is kept in m_window so that cleanup and the close checks can track it.
PreferencesDialog *TestPreferencesDialog::open()
{
    m_window = PreferencesDialog::showOrRaise(m_context);
    return m_window;
}

void TestPreferencesDialog::firstOpeningWithoutPreferences()
{
    // What start-up leaves behind with no preferences file: the desktop's picture viewer
    // and text editor, no other editors; and a CSS editor chosen once and since deleted.
    m_editorApps.image = app(QStringLiteral("Viewer"));
    m_editorApps.text = app(QStringLiteral("Gedit"));
    // This CSS path names a file that is never written.
    m_editorApps.css = m_dir->filePath(QStringLiteral("applications/deleted.desktop"));
    PreferencesDialog *window = open();

    QCOMPARE(window->windowTitle(), QStringLiteral("Preferences"));
    // The window has a fixed size: its minimum and maximum are equal.
    QCOMPARE(window->size(), QSize(715, 322));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(window->okButton()->isDefault());
    QCOMPARE(window->okButton()->text(), QStringLiteral("OK"));

    QCOMPARE(window->applicationField(EditorKind::Image)->text(), QStringLiteral("Viewer"));
    QCOMPARE(window->applicationField(EditorKind::Text)->text(), QStringLiteral("Gedit"));
    // Each 16-pixel icon sits at the top left of a 32-pixel canvas. The corner and (15,15) are red
    // while (16,16) and the top-right corner stay transparent, so the icon is neither scaled nor
    // centred.
    for (QLabel *canvas : {window->iconLabel(EditorKind::Image), window->iconLabel(EditorKind::Text)}) {
        const QImage picture = iconPicture(canvas);
        QCOMPARE(picture.size(), QSize(32, 32));
        QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(picture.pixelColor(15, 15), QColor(Qt::red));
        QCOMPARE(picture.pixelColor(16, 16).alpha(), 0);
        QCOMPARE(picture.pixelColor(31, 0).alpha(), 0);
    }
    // Editors never chosen show what really opens their files, the text editor; nothing is
    // stored for them.
    for (QLineEdit *field :
         {window->applicationField(EditorKind::Html), window->applicationField(EditorKind::Plist),
          window->applicationField(EditorKind::JavaScript)})
        QCOMPARE(field->text(), QStringLiteral("Gedit"));
    for (QLabel *canvas : {window->iconLabel(EditorKind::Html), window->iconLabel(EditorKind::Plist),
                           window->iconLabel(EditorKind::JavaScript)})
        QCOMPARE(iconPicture(canvas).pixelColor(0, 0), QColor(Qt::red));
    for (const QString &key :
         {PrefKeys::htmlEditorPath, PrefKeys::plistEditorPath, PrefKeys::javaScriptEditorPath})
        QCOMPARE(m_prefs.text(key), QString());
    QVERIFY(m_editorApps.html.isEmpty());
    // The deleted one opens nothing; its row keeps its first text and no icon.
    QCOMPARE(window->applicationField(EditorKind::Css)->text(), QStringLiteral("TextEdit"));
    QVERIFY(window->iconLabel(EditorKind::Css)->pixmap().isNull());
    // With no rapidWeaverLocation set, the label shows a not-found message.
    QCOMPARE(window->rapidWeaverLocationLabel()->text(), QStringLiteral("RapidWeaver not found."));
    // Icons come through applicationIcon, and this platform's version records nothing, so any
    // recorded call or prompt would mean that opening did more than display.
    QVERIFY(m_platform.calls.isEmpty());
    QVERIFY(m_prompts.requests().isEmpty());
}

// Without a text editor, the text row and the four rows of editors never chosen all show the same
// message and no icon.
void TestPreferencesDialog::desktopWithoutTextEditor()
{
    m_editorApps.image = app(QStringLiteral("Viewer"));
    PreferencesDialog *window = open();

    const QList<QLineEdit *> following{
        window->applicationField(EditorKind::Text), window->applicationField(EditorKind::Css),
        window->applicationField(EditorKind::Html), window->applicationField(EditorKind::Plist),
        window->applicationField(EditorKind::JavaScript)};
    const QList<QLabel *> canvases{window->iconLabel(EditorKind::Text), window->iconLabel(EditorKind::Css),
                                   window->iconLabel(EditorKind::Html), window->iconLabel(EditorKind::Plist),
                                   window->iconLabel(EditorKind::JavaScript)};
    for (QLineEdit *field : following)
        QCOMPARE(field->text(), QStringLiteral("No default text editor"));
    for (QLabel *canvas : canvases)
        QVERIFY(canvas->pixmap().isNull());

    // A text editor chosen now is what those rows open with from now on.
    m_prompts.answerPath(app(QStringLiteral("Kate")));
    // Choosing a text editor refreshes all five rows, yet the CSS key and path stay empty: the
    // fallback is shown, not stored.
    QTest::mouseClick(window->selectButton(EditorKind::Text), Qt::LeftButton);
    for (QLineEdit *field : following)
        QCOMPARE(field->text(), QStringLiteral("Kate"));
    for (QLabel *canvas : canvases)
        QCOMPARE(iconPicture(canvas).pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(m_prefs.text(PrefKeys::cssEditorPath), QString());
    QVERIFY(m_editorApps.css.isEmpty());
}

// Each row gives the kind, the preference keys its chooser writes, the chooser title and the index
// of its EditorApps path. The picture application writes two keys with one choice.
void TestPreferencesDialog::choosingAnApplication_data()
{
    QTest::addColumn<EditorKind>("kind");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("application"); // image, text, css, plist, html, JavaScript
    QTest::newRow("picture application")
        << EditorKind::Image << QStringList{PrefKeys::imageAppPath, PrefKeys::imageAppPathCopy}
        << "Select an Image Viewer/Editor application" << 0;
    QTest::newRow("text editor") << EditorKind::Text << QStringList{PrefKeys::textEditorPath}
                                 << "Select a text editing application" << 1;
    QTest::newRow("css") << EditorKind::Css << QStringList{PrefKeys::cssEditorPath}
                         << "Select a css editing application" << 2;
    QTest::newRow("plist") << EditorKind::Plist << QStringList{PrefKeys::plistEditorPath}
                           << "Select a plist editing application" << 3;
    QTest::newRow("html") << EditorKind::Html << QStringList{PrefKeys::htmlEditorPath}
                          << "Select a html editing application" << 4;
    QTest::newRow("javascript") << EditorKind::JavaScript << QStringList{PrefKeys::javaScriptEditorPath}
                                << "Select a javascript editing application" << 5;
}

void TestPreferencesDialog::choosingAnApplication()
{
    QFETCH(EditorKind, kind);
    QFETCH(QStringList, keys);
    QFETCH(QString, title);
    QFETCH(int, application);
    const QString chosen = app(QStringLiteral("Bluefish"));
    PreferencesDialog *window = open();
    m_prompts.answerPath(chosen);

    // The answer is queued before the click because the chooser is answered while the click is
    // handled.
    QTest::mouseClick(window->selectButton(kind), Qt::LeftButton);
    QCOMPARE(m_prompts.requests().size(), 1);
    const ScriptedPrompts::Request &request = m_prompts.requests().constFirst();
    QCOMPARE(request.kind, ScriptedPrompts::Kind::OpenFile);
    QCOMPARE(request.text, title);
    QCOMPARE(request.file.startFolder, m_context.folders.applicationData);
    // The chooser starts in the application data folder and filters to application files.
    QCOMPARE(request.file.nameFilters.value(0), FileTypeSets::application().nameFilter());

    // Only this row's keys and application change, all to the same text.
    const QStringList allKeys{PrefKeys::imageAppPath,        PrefKeys::imageAppPathCopy,
                              PrefKeys::textEditorPath,      PrefKeys::cssEditorPath,
                              PrefKeys::plistEditorPath,     PrefKeys::htmlEditorPath,
                              PrefKeys::javaScriptEditorPath};
    for (const QString &key : allKeys)
        QCOMPARE(m_prefs.text(key), keys.contains(key) ? chosen : QString());
    // The order matches the application column, so at(application) is this row's path.
    const QStringList applications{m_editorApps.image, m_editorApps.text, m_editorApps.css,
                                   m_editorApps.plist, m_editorApps.html, m_editorApps.javaScript};
    QCOMPARE(applications.at(application), chosen);
    // The other five paths must stay empty.
    QCOMPARE(applications.count(QString()), 5);

    QCOMPARE(window->applicationField(kind)->text(), QStringLiteral("Bluefish"));
    QCOMPARE(iconPicture(window->iconLabel(kind)).pixelColor(0, 0), QColor(Qt::red));
    // Counts the rows, over all six kinds, that show an icon.
    int shown = 0;
    for (const EditorKind other : allKinds) {
        if (!window->iconLabel(other)->pixmap().isNull())
            ++shown;
    }
    // A text editor also shows in the four rows of editors never chosen.
    QCOMPARE(shown, kind == EditorKind::Text ? 5 : 1);
}

// No path is queued for the chooser here, and the test expects the stored key, the path, the field
// and the icon to stay as they were.
void TestPreferencesDialog::cancelledChooserChangesNothing()
{
    m_editorApps.css = app(QStringLiteral("Brackets"));
    m_prefs.setText(PrefKeys::cssEditorPath, m_editorApps.css);
    PreferencesDialog *window = open();

    QTest::mouseClick(window->selectButton(EditorKind::Css), Qt::LeftButton);

    QCOMPARE(m_prompts.requests().size(), 1);
    QCOMPARE(m_editorApps.css, m_prefs.text(PrefKeys::cssEditorPath));
    QVERIFY(m_editorApps.css.endsWith(QLatin1String("Brackets.desktop")));
    QCOMPARE(window->applicationField(EditorKind::Css)->text(), QStringLiteral("Brackets"));
    QVERIFY(!window->iconLabel(EditorKind::Css)->pixmap().isNull());
}

void TestPreferencesDialog::chosenCssEditorIsUsedByEditText()
{
    m_editorApps.text = app(QStringLiteral("Gedit"));
    const QString css = app(QStringLiteral("Brackets"));
    const QString sheet = Fixtures::makeTheme(m_dir->path(), QStringLiteral("Ocean.rwtheme")) +
                          QLatin1String("/Contents/styles.css");
    m_prompts.answerPath(css);
    QTest::mouseClick(open()->selectButton(EditorKind::Css), Qt::LeftButton);

    OutsideApps(m_editorApps, m_platform, m_prompts).editText(sheet);
    // The recorded arguments are the file first, then the application.
    QCOMPARE(m_platform.argumentsOf(QStringLiteral("openFileWith")), (QStringList{sheet, css}));

    // The key is what the next run starts from.
    QVERIFY(m_prefs.savePreferences(m_context.folders.preferences));
    // Reloading from the context's preferences folder proves that the choice was stored under
    // cssEditorPath and not only in EditorApps.
    PrefsDictionary reloaded;
    reloaded.loadPreferences(m_context.folders.preferences);
    QCOMPARE(reloaded.text(PrefKeys::cssEditorPath), css);
}

// The answer column carries an Answer value as an int for the question, and moved says whether the
// stored location should change.
void TestPreferencesDialog::locatingRapidWeaver_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("chosen"); // "" for a cancelled chooser
    QTest::addColumn<bool>("moved");
    QTest::newRow("located") << int(Answer::Action) << "Apps/RapidWeaver 5.app" << true;
    QTest::newRow("question cancelled") << int(Answer::Cancel) << "Apps/RapidWeaver 5.app" << false;
    QTest::newRow("chooser cancelled") << int(Answer::Action) << "" << false;
}

// Both folders exist so that the stored and the located paths are real. The question comes first,
// and only its Action answer leads on to the chooser.
void TestPreferencesDialog::locatingRapidWeaver()
{
    QFETCH(int, answer);
    QFETCH(QString, chosen);
    QFETCH(bool, moved);
    const QString stored = m_dir->filePath(QStringLiteral("Applications/RapidWeaver.app"));
    QVERIFY(QDir().mkpath(stored));
    const QString located = m_dir->filePath(QStringLiteral("Apps/RapidWeaver 5.app"));
    QVERIFY(QDir().mkpath(located));
    m_prefs.setText(PrefKeys::rapidWeaverLocation, stored);
    PreferencesDialog *window = open();
    QCOMPARE(window->rapidWeaverLocationLabel()->text(), stored);

    // Both answers are queued before the click: the question's first, then the chooser's path,
    // which goes unused when the question is cancelled.
    m_prompts.answerQuestion(Answer(answer));
    m_prompts.answerPath(chosen.isEmpty() ? QString() : m_dir->filePath(chosen));
    QTest::mouseClick(window->locateRapidWeaverButton(), Qt::LeftButton);

    const Question question = m_prompts.requests().constFirst().question;
    QCOMPARE(question.message, QStringLiteral("Navigate to the location of the RapidWeaver application"));
    QVERIFY(question.explanation.isEmpty());
    QCOMPARE(question.actionButton, QStringLiteral("Locate RapidWeaver"));
    QCOMPARE(question.cancelButton, QStringLiteral("Cancel"));
    // Only the Action answer opens the chooser, which has no filters and no start folder.
    const bool chooserShown = Answer(answer) == Answer::Action;
    QCOMPARE(m_prompts.requests().size(), chooserShown ? 2 : 1);
    if (chooserShown) {
        QCOMPARE(m_prompts.requests().at(1).text, QStringLiteral("Select RapidWeaver"));
        QVERIFY(m_prompts.requests().at(1).file.nameFilters.isEmpty());
        QVERIFY(m_prompts.requests().at(1).file.startFolder.isEmpty());
    }
    // The location changes only when both the question and the chooser are answered, and the label
    // and the key move together.
    QCOMPARE(m_prefs.text(PrefKeys::rapidWeaverLocation), moved ? located : stored);
    QCOMPARE(window->rapidWeaverLocationLabel()->text(), moved ? located : stored);
}

// showOrRaise keeps at most one dialog: a second call while it is open returns the same window,
// and a call after it closes creates a new one.
void TestPreferencesDialog::oneWindowAtMost()
{
    PreferencesDialog *first = open();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QCOMPARE(PreferencesDialog::showOrRaise(m_context), first);

    // Return closes the window from any control: "OK" is the only default button.
    first->applicationField(EditorKind::Image)->setFocus();
    // Return pressed in a line edit reaches the default OK button. QTRY_VERIFY polls until the
    // QPointer clears, since the window may be destroyed after the key press returns.
    QTest::keyClick(first->applicationField(EditorKind::Image), Qt::Key_Return);
    QTRY_VERIFY(m_window.isNull());

    // A fresh call after the first window is gone must show a new, visible dialog.
    PreferencesDialog *second = open();
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QTest::mouseClick(second->okButton(), Qt::LeftButton);
    QTRY_VERIFY(m_window.isNull());
}

// QTEST_MAIN builds a full GUI application, which the dialog's widgets need.
QTEST_MAIN(TestPreferencesDialog)
#include "tst_preferencesdialog.moc"
