/*
 * Tests how OutsideApps picks an external application for a theme item and hands it to the
 * platform: editText and openByKind choose by suffix regardless of case, editPicture uses the
 * image editor for any file, and openByKind reveals bundles and folders instead of opening them. A
 * recording platform keeps each call as an operation with its arguments, and scripted prompts
 * record requests and return preset answers, so every test compares those recordings. init builds
 * a fresh temporary folder before each test, with desktop entries, a theme bundle and files inside
 * it, and resets the editor settings and recordings.
 */
#include "app/editorapps.h"
#include "editing/outsideapps.h"
#include "fixtures.h"
#include "recordingplatform.h"
#include "scriptedprompts.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Each editor is a desktop entry of its own in a temporary applications folder, so the
// recorded call shows which one was chosen. "gone" names an entry that does not exist.
class TestOutsideApps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void editText_data();
    void editText();
    void editImage_data();
    void editImage();
    void doubleClick_data();
    void doubleClick();
    void colourPickerChangesNothing();

private:
    // Path of a desktop entry in the applications folder; only the names written in init exist
    // there, and "gone" never does.
    QString app(const QString &name) const { return QDir(m_apps).filePath(name + QLatin1String(".desktop")); }
    // "set": the editor's own entry; "gone": an entry that was deleted; "unset": none.
    QString editor(const QString &state, const QString &name) const;
    // The bundle name maps to the bundle itself, every other name to a path inside its Contents
    // folder.
    QString item(const QString &name) const
    {
        return name == QLatin1String("Ocean.rwtheme") ? m_bundle : QDir(m_theme).filePath(name);
    }

    // Held by pointer so each init replaces the folder and deletes the previous one.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_bundle;
    QString m_apps;
    QString m_theme;
    EditorApps m_editorApps;
    RecordingPlatform m_platform;
    ScriptedPrompts m_prompts;
};

// Maps a row's editor state to a setting: the real entry, the path of the never-written "gone"
// entry, or an empty string.
QString TestOutsideApps::editor(const QString &state, const QString &name) const
{
    if (state == QLatin1String("set"))
        return app(name);
    if (state == QLatin1String("gone"))
        return app(QStringLiteral("gone"));
    return QString();
}

void TestOutsideApps::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_apps = m_dir->filePath(QStringLiteral("applications"));
    for (const char *name : {"text", "css", "html", "plist", "java", "image"})
        Fixtures::writeFile(m_apps, QLatin1String(name) + QLatin1String(".desktop"), "[Desktop Entry]\nType=Application\n");
    m_bundle = Fixtures::makeTheme(m_dir->path(), QStringLiteral("Ocean.rwtheme"));
    m_theme = m_bundle + QLatin1String("/Contents");
    // missing.css and missing.png are never written, which the "item gone" rows rely on.
    for (const char *name : {"page.htm", "notes.txt", "script.JS", "styles.CSS", "print.css"})
        Fixtures::writeFile(m_theme, QLatin1String(name), "text\n");
    QVERIFY(QDir().mkpath(item(QStringLiteral("fonts"))));
    Fixtures::writeImage(item(QStringLiteral("bg.png")), 8, 8);

    // Resetting first leaves css empty unless a test sets it, as editImage does not.
    m_editorApps = EditorApps();
    m_editorApps.text = app(QStringLiteral("text"));
    m_editorApps.html = app(QStringLiteral("html"));
    m_editorApps.plist = app(QStringLiteral("plist"));
    m_editorApps.javaScript = app(QStringLiteral("java"));
    m_editorApps.image = app(QStringLiteral("image"));
    // Calls and prompts are cleared so each test sees only its own.
    m_platform.calls.clear();
    m_prompts.clear();
}

void TestOutsideApps::editText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("cssEditor");
    QTest::addColumn<QString>("textEditor");
    QTest::addColumn<QString>("expected"); // the application's entry name; "" for no call
    QTest::newRow("css in capitals") << "styles.CSS" << "set" << "set" << "css";
    // Rows show that an unset css editor falls back to the text editor, but a deleted one gives no
    // call at all, and that .htm is treated as plain text.
    QTest::newRow("css, no css editor") << "styles.css" << "unset" << "set" << "text";
    QTest::newRow("css, css editor deleted") << "styles.css" << "gone" << "set" << "";
    QTest::newRow("html") << "index.html" << "set" << "set" << "html";
    QTest::newRow("htm is plain text") << "page.htm" << "set" << "set" << "text";
    QTest::newRow("txt") << "notes.txt" << "set" << "set" << "text";
    QTest::newRow("plist") << "Theme.plist" << "set" << "set" << "plist";
    QTest::newRow("js in capitals") << "script.JS" << "set" << "set" << "java";
    QTest::newRow("text editor deleted") << "notes.txt" << "set" << "gone" << "";
    QTest::newRow("no text editor") << "notes.txt" << "set" << "unset" << "";
    QTest::newRow("item gone") << "missing.css" << "set" << "set" << "";
}

void TestOutsideApps::editText()
{
    QFETCH(QString, file);
    QFETCH(QString, cssEditor);
    QFETCH(QString, textEditor);
    QFETCH(QString, expected);
    m_editorApps.css = editor(cssEditor, QStringLiteral("css"));
    m_editorApps.text = editor(textEditor, QStringLiteral("text"));

    // A fresh OutsideApps per row, built over the shared settings, platform and prompts.
    OutsideApps(m_editorApps, m_platform, m_prompts).editText(item(file));

    if (expected.isEmpty()) {
        QVERIFY(m_platform.calls.isEmpty());
    } else {
        QCOMPARE(m_platform.operations(), QStringList{QStringLiteral("openFileWith")});
        // openFileWith receives the item's path first and then the chosen editor's entry.
        QCOMPARE(m_platform.argumentsOf(QStringLiteral("openFileWith")), (QStringList{item(file), app(expected)}));
    }
    // editText asks nothing of the user in any row, even when it opens nothing.
    QVERIFY(m_prompts.requests().isEmpty());
}

void TestOutsideApps::editImage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("imageEditor");
    QTest::addColumn<bool>("opened");
    QTest::newRow("picture") << "bg.png" << "set" << true;
    // The image editor opens any kind of file; only a deleted or unset editor or a missing item
    // stops it.
    QTest::newRow("any kind of file") << "notes.txt" << "set" << true;
    QTest::newRow("editor deleted") << "bg.png" << "gone" << false;
    QTest::newRow("no editor") << "bg.png" << "unset" << false;
    QTest::newRow("item gone") << "missing.png" << "set" << false;
}

void TestOutsideApps::editImage()
{
    QFETCH(QString, file);
    QFETCH(QString, imageEditor);
    QFETCH(bool, opened);
    m_editorApps.image = editor(imageEditor, QStringLiteral("image"));

    OutsideApps(m_editorApps, m_platform, m_prompts).editPicture(item(file));

    if (opened)
        QCOMPARE(m_platform.argumentsOf(QStringLiteral("openFileWith")), (QStringList{item(file), app(QStringLiteral("image"))}));
    else
        QVERIFY(m_platform.calls.isEmpty());
}

void TestOutsideApps::doubleClick_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("cssEditor");
    QTest::addColumn<QString>("imageEditor");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("application"); // the entry name handed over; "gone" for the deleted one
    QTest::newRow("theme") << "Ocean.rwtheme"
                           << "set"
                           << "set"
                           << "revealInFileManager"
                           << "";
    QTest::newRow("folder") << "fonts"
                            << "set"
                            << "set"
                            << "revealInFileManager"
                            << "";
    QTest::newRow("picture") << "bg.png" << "set" << "set" << "openFileWith" << "image";
    // With no image editor a picture gets no call, and no other editor is tried.
    QTest::newRow("picture, no image editor") << "bg.png" << "set" << "unset" << "" << "";
    QTest::newRow("css") << "styles.CSS" << "set" << "set" << "openFileWith" << "css";
    QTest::newRow("css, no css editor") << "styles.CSS" << "unset" << "set" << "openFileWith" << "text";
    // The double-click does not look on disk first, unlike "Edit Text".
    QTest::newRow("css, css editor deleted") << "styles.CSS" << "gone" << "set" << "openFileWith" << "gone";
    QTest::newRow("folder named like a style sheet") << "print.css" << "set" << "set" << "openFileWith" << "css";
    QTest::newRow("plist") << "Theme.plist" << "set" << "set" << "openFileWith" << "plist";
    QTest::newRow("html") << "index.html" << "set" << "set" << "openFileWith" << "html";
    QTest::newRow("js") << "script.JS" << "set" << "set" << "openFileWith" << "java";
    // Unlike editText, .htm and .txt items get no action on a double-click.
    QTest::newRow("htm has no action") << "page.htm" << "set" << "set" << "" << "";
    QTest::newRow("txt has no action") << "notes.txt" << "set" << "set" << "" << "";
    QTest::newRow("item gone") << "missing.css" << "set" << "set" << "" << "";
}

void TestOutsideApps::doubleClick()
{
    QFETCH(QString, file);
    QFETCH(QString, cssEditor);
    QFETCH(QString, imageEditor);
    QFETCH(QString, operation);
    QFETCH(QString, application);
    m_editorApps.css = editor(cssEditor, QStringLiteral("css"));
    m_editorApps.image = editor(imageEditor, QStringLiteral("image"));
    const QString path = item(file);

    OutsideApps(m_editorApps, m_platform, m_prompts).openByKind(path);

    if (operation.isEmpty()) {
        QVERIFY(m_platform.calls.isEmpty());
    } else if (operation == QLatin1String("revealInFileManager")) {
        QCOMPARE(m_platform.operations(), QStringList{operation});
        // Revealing passes only the item's path, with no application.
        QCOMPARE(m_platform.argumentsOf(operation), QStringList{path});
    } else {
        QCOMPARE(m_platform.operations(), QStringList{operation});
        // For the deleted-editor row this is the path of the "gone" entry, which was never
        // written.
        QCOMPARE(m_platform.argumentsOf(operation), (QStringList{path, app(application)}));
    }
}

void TestOutsideApps::colourPickerChangesNothing()
{
    // The style sheet is read first so the end of the test can show it was left as it was.
    const QByteArray css = Fixtures::readFile(item(QStringLiteral("styles.CSS")));
    m_prompts.answerColor(Qt::red);

    OutsideApps(m_editorApps, m_platform, m_prompts).showColorPicker();

    QCOMPARE(m_prompts.requests().size(), 1);
    QCOMPARE(m_prompts.requests().constFirst().kind, ScriptedPrompts::Kind::Color);
    QCOMPARE(m_prompts.requests().constFirst().text, QStringLiteral("Select a Color"));
    // The picker is asked for once, with this title and starting from black.
    QCOMPARE(m_prompts.requests().constFirst().initialColor, QColor(0, 0, 0));
    QVERIFY(m_platform.calls.isEmpty());
    // Choosing red neither calls the platform nor changes the style sheet.
    QCOMPARE(Fixtures::readFile(item(QStringLiteral("styles.CSS"))), css);
}

QTEST_GUILESS_MAIN(TestOutsideApps)
#include "tst_outsideapps.moc"
