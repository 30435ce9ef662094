#include "editing/imagereplacement.h"
#include "mainwindowfixture.h"
#include "treesnapshot.h"
#include "typing.h"
#include "ui/texteditor.h"

Q_DECLARE_METATYPE(Answer)

namespace {

// Themes whose symbolic links lead out of them, as a downloaded theme may have, and the
// folder outside every theme that the links point into.
//
// Linked.rwtheme:   Contents/Theme.plist, Contents/styles.css and Contents/bg.png are links
//                   into Elsewhere; Contents/index.html and Contents/own.png are its own.
// Borrowed.rwtheme: Contents is a link to the folder Elsewhere/Shared/Contents.
// Mine.rwtheme:     the bundle itself is a link to Elsewhere/Own.rwtheme, the way a user
//                   keeps a theme of their own somewhere else.
// Loose:            a plain folder whose notes.css is a link to Elsewhere/notes.css.
struct HostileThemes : MainWindowFixture
{
    QString elsewhere;
    QString downloads;
    QMap<QString, QByteArray> outsideBefore;

    HostileThemes()
    {
        elsewhere = root.filePath(QStringLiteral("Elsewhere"));
        downloads = root.filePath(QStringLiteral("Downloads"));
        Fixtures::writeFile(elsewhere, QStringLiteral("Theme.plist"), Fixtures::themePlist("Linked"));
        Fixtures::writeFile(elsewhere, QStringLiteral("styles.css"), "outside { color: red; }\n");
        Fixtures::writeFile(elsewhere, QStringLiteral("notes.css"), "notes { }\n");
        Fixtures::writeImage(elsewhere + "/bg.png", 40, 20, "red");
        Fixtures::makeTheme(elsewhere, QStringLiteral("Shared"), QStringLiteral("Borrowed"));
        Fixtures::writeImage(elsewhere + "/Shared/Contents/bg.png", 40, 20, "green");
        Fixtures::makeTheme(elsewhere, QStringLiteral("Own.rwtheme"), QStringLiteral("Mine"));
        QDir().mkpath(userThemes());
    }

    static void link(const QString &target, const QString &path)
    {
        QFile::remove(path);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!QFile::link(target, path))
            qFatal("cannot link %s", qPrintable(path));
    }

    // The hostile themes in `folder`; the outside folder's bytes are taken right after.
    void makeThemesIn(const QString &folder)
    {
        const QString linked = Fixtures::makeTheme(folder, QStringLiteral("Linked.rwtheme"));
        link(elsewhere + "/Theme.plist", linked + "/Contents/Theme.plist");
        link(elsewhere + "/styles.css", linked + "/Contents/styles.css");
        link(elsewhere + "/bg.png", linked + "/Contents/bg.png");
        Fixtures::writeImage(linked + "/Contents/own.png", 40, 20, "navy");
        link(elsewhere + "/Shared/Contents", folder + "/Borrowed.rwtheme/Contents");
        link(elsewhere + "/Own.rwtheme", folder + "/Mine.rwtheme");
        link(elsewhere + "/notes.css", folder + "/Loose/notes.css");
        outsideBefore = treeSnapshot(elsewhere);
    }

    QString outside(const QString &relative) const { return elsewhere + QLatin1Char('/') + relative; }

    void openFolderOfThemes()
    {
        prompts.answerPath(downloads);
        window->toggleOpenedFolder();
    }

    void trigger(const QString &item) { window->toolBar()->item(item)->trigger(); }
};

QString linkTarget(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : QString();
}

QString editorNotice(const QString &target)
{
    return QStringLiteral("This file is reached through a link (to %1), so it is shown read-only.")
        .arg(target);
}

QString pictureRefusal(const QString &target)
{
    return QStringLiteral("This picture is reached through a link (to %1), so it cannot be replaced.")
        .arg(target);
}

} // namespace

class TestLinkedThemes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameEditsStayOutOfLinks_data();
    void nameEditsStayOutOfLinks();
    void editorNeverWritesThroughALink_data();
    void editorNeverWritesThroughALink();
    void replaceRefusesALinkedPicture_data();
    void replaceRefusesALinkedPicture();
    void belowALinkedFolder();
    void renameAndDeleteActOnTheLinkItself();
};

void TestLinkedThemes::nameEditsStayOutOfLinks_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("result");     // the new bundle's name
    QTest::addColumn<QString>("linkInside"); // relative to the new bundle; "" for the bundle itself

    for (const char *theme : {"Linked", "Borrowed"}) {
        const QString name = QLatin1String(theme);
        const QString linkInside = name == QLatin1String("Linked") ? "Contents/Theme.plist" : "Contents";
        QTest::addRow("duplicate %s", theme) << "duplicate" << name << name + " copy.rwtheme" << linkInside;
        QTest::addRow("rename %s", theme) << "rename" << name << "Renamed.rwtheme" << linkInside;
        QTest::addRow("install %s under a free name", theme)
            << "install" << name << name + " 2.rwtheme" << linkInside;
    }
    // A copy of a bundle that is a link is a link to the same theme: its name is the original's.
    QTest::newRow("duplicate a linked bundle") << "duplicate"
                                               << "Mine"
                                               << "Mine copy.rwtheme"
                                               << "";
    QTest::newRow("install a linked bundle under a free name") << "install"
                                                               << "Mine"
                                                               << "Mine 2.rwtheme"
                                                               << "";
}

void TestLinkedThemes::nameEditsStayOutOfLinks()
{
    QFETCH(QString, operation);
    QFETCH(QString, theme);
    QFETCH(QString, result);
    QFETCH(QString, linkInside);

    HostileThemes h;
    const bool install = operation == QLatin1String("install");
    // Installed from an opened folder beside a namesake, so the copy takes a new name.
    h.makeThemesIn(install ? h.downloads : h.userThemes());
    if (install)
        Fixtures::makeTheme(h.userThemes(), theme + ".rwtheme");
    const QString source = (install ? h.downloads : h.userThemes()) + "/" + theme + ".rwtheme";
    const QString expectedTarget = linkTarget(linkInside.isEmpty() ? source : source + "/" + linkInside);
    QVERIFY(!expectedTarget.isEmpty());
    h.open();

    if (operation == QLatin1String("duplicate")) {
        QVERIFY(MainWindowFixture::clickRow(h.window->userList(), source));
        QVERIFY(h.toolEnabled(ToolItems::duplicate));
        h.trigger(ToolItems::duplicate);
    } else if (operation == QLatin1String("rename")) {
        QVERIFY(MainWindowFixture::clickRow(h.window->userList(), source));
        QVERIFY(h.renameSelectedTo("Renamed"));
    } else {
        h.openFolderOfThemes();
        QVERIFY(MainWindowFixture::clickRow(h.window->openedFolderList(), source));
        h.prompts.answerQuestion(Answer::Action);
        QTest::mouseClick(h.window->installButton(), Qt::LeftButton);
    }

    const QString made = h.user(result);
    QVERIFY2(QFileInfo::exists(made), qPrintable(made));
    QCOMPARE(linkTarget(linkInside.isEmpty() ? made : made + "/" + linkInside), expectedTarget);
    QCOMPARE(treeSnapshot(h.elsewhere), h.outsideBefore);
    QCOMPARE(h.prompts.messages(), install ? QStringList{"Theme installed"} : QStringList());
}

void TestLinkedThemes::editorNeverWritesThroughALink_data()
{
    QTest::addColumn<bool>("openedFolder");
    QTest::addColumn<QString>("file"); // relative to the folder of themes
    // Where the link on the way points, relative to Elsewhere; "" for none.
    QTest::addColumn<QString>("target");

    QTest::newRow("linked file") << false << "Linked.rwtheme/Contents/styles.css"
                                 << "styles.css";
    QTest::newRow("opened folder: linked file") << true << "Linked.rwtheme/Contents/styles.css"
                                                << "styles.css";
    QTest::newRow("opened folder: loose linked file") << true << "Loose/notes.css"
                                                      << "notes.css";
    // The links of a theme do not stop the editing of its own files.
    QTest::newRow("own file of a theme with links") << false << "Linked.rwtheme/Contents/index.html"
                                                    << "";
}

void TestLinkedThemes::editorNeverWritesThroughALink()
{
    QFETCH(bool, openedFolder);
    QFETCH(QString, file);
    QFETCH(QString, target);

    HostileThemes h;
    const QString folder = openedFolder ? h.downloads : h.userThemes();
    h.makeThemesIn(folder);
    h.open();
    if (openedFolder)
        h.openFolderOfThemes();
    FileLister *list = openedFolder ? h.window->openedFolderList() : h.window->userList();
    const QString path = folder + "/" + file;
    const QByteArray before = Fixtures::readFile(path);

    QVERIFY(MainWindowFixture::clickRow(list, path));
    QVERIFY(h.window->textArea()->isVisible());
    QCOMPARE(h.editorText(), QString::fromUtf8(before));
    const bool throughLink = !target.isEmpty();
    QCOMPARE(h.window->textEditor()->notice(), throughLink ? editorNotice(h.outside(target)) : QString());
    QCOMPARE(h.window->textArea()->isReadOnly(), throughLink);

    QVERIFY(h.clickIntoEditor());
    Typing::moveToEnd(h.window->textArea());
    QTest::keyClicks(h.window->textArea(), "/* typed */");
    QVERIFY(MainWindowFixture::clickRow(list, folder + "/Linked.rwtheme"));

    QCOMPARE(Fixtures::readFile(path), throughLink ? before : before + "/* typed */");
    QCOMPARE(treeSnapshot(h.elsewhere), h.outsideBefore);
    QVERIFY(h.prompts.messages().isEmpty());
}

void TestLinkedThemes::replaceRefusesALinkedPicture_data()
{
    QTest::addColumn<QString>("picture"); // in the user's themes
    QTest::addColumn<QString>("target");  // relative to Elsewhere; "" when the picture is the theme's own
    QTest::addColumn<bool>("dropped");

    for (const bool dropped : {false, true}) {
        const char *gesture = dropped ? "dropped on the preview" : "Replace";
        QTest::addRow("linked picture, %s", gesture) << "Linked.rwtheme/Contents/bg.png"
                                                     << "bg.png" << dropped;
    }
    QTest::newRow("own picture of a theme with links") << "Linked.rwtheme/Contents/own.png"
                                                       << "" << false;
}

void TestLinkedThemes::replaceRefusesALinkedPicture()
{
    QFETCH(QString, picture);
    QFETCH(QString, target);
    QFETCH(bool, dropped);

    HostileThemes h;
    h.makeThemesIn(h.userThemes());
    const QString replacement = Fixtures::writeImage(h.root.filePath("Pictures/new.png"), 40, 20, "yellow");
    const QString path = h.user(picture);
    const QByteArray before = Fixtures::readFile(path);
    h.open();
    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), path));
    QVERIFY(h.toolEnabled(ToolItems::replacePicture));

    if (dropped) {
        h.window->replacePictureFromDrop({QUrl::fromLocalFile(replacement)});
    } else {
        h.prompts.answerPath(replacement);
        h.trigger(ToolItems::replacePicture);
    }

    QCOMPARE(treeSnapshot(h.elsewhere), h.outsideBefore);
    if (target.isEmpty()) {
        QCOMPARE(Fixtures::readFile(path), Fixtures::readFile(replacement));
        QVERIFY(h.prompts.messages().isEmpty());
        return;
    }
    QCOMPARE(Fixtures::readFile(path), before);
    QCOMPARE(h.prompts.messages(), QStringList{pictureRefusal(h.outside(target))});
    // Refused before anything is asked: no chooser, no question.
    QCOMPARE(h.prompts.requests().size(), 1);
    QVERIFY(!QFileInfo::exists(QFileInfo(path).absolutePath() + "/bg_original.png"));
}

void TestLinkedThemes::belowALinkedFolder()
{
    // The lists do not open a linked folder, so these files are not reached by a click; the
    // window's editor and the picture replacement hold to the rule all the same.
    HostileThemes h;
    h.makeThemesIn(h.userThemes());
    h.open();
    QVERIFY(MainWindowFixture::focusOn(h.window->userList()));

    const QString borrowedStyles = h.user("Borrowed.rwtheme/Contents/styles.css");
    QVERIFY(h.window->loadText(borrowedStyles));
    QCOMPARE(h.window->textEditor()->notice(), editorNotice(h.outside("Shared/Contents")));
    QVERIFY(h.window->textArea()->isReadOnly());
    QVERIFY(h.window->textEditor()->commitText());

    ImageReplacement replacing(h.prompts, h.platform, h.userThemes());
    QVERIFY(!replacing.replaceImage(h.user("Borrowed.rwtheme/Contents/bg.png")).replaced);
    QCOMPARE(h.prompts.messages(), QStringList{pictureRefusal(h.outside("Shared/Contents"))});
    QCOMPARE(treeSnapshot(h.elsewhere), h.outsideBefore);

    // A bundle that is itself a link is the user's own arrangement: its files are edited.
    const QString mineStyles = h.user("Mine.rwtheme/Contents/styles.css");
    QVERIFY(h.window->loadText(mineStyles));
    QVERIFY(h.window->textEditor()->notice().isEmpty());
    QVERIFY(h.clickIntoEditor());
    Typing::moveToEnd(h.window->textArea());
    QTest::keyClicks(h.window->textArea(), "/* typed */");
    QVERIFY(MainWindowFixture::focusOn(h.window->userList()));
    QCOMPARE(Fixtures::readFile(h.outside("Own.rwtheme/Contents/styles.css")),
             QByteArray("body { color: #333; }\n/* typed */"));
}

void TestLinkedThemes::renameAndDeleteActOnTheLinkItself()
{
    HostileThemes h;
    h.makeThemesIn(h.userThemes());
    h.open();
    FileLister *list = h.window->userList();
    const QString styles = h.user("Linked.rwtheme/Contents/styles.css");

    QVERIFY(MainWindowFixture::clickRow(list, styles));
    QVERIFY(h.renameSelectedTo("main.css"));
    const QString renamed = h.user("Linked.rwtheme/Contents/main.css");
    QCOMPARE(linkTarget(renamed), h.outside("styles.css"));
    QVERIFY(!QFileInfo(styles).isSymLink());
    // Still reached through the link under its new name.
    QCOMPARE(h.window->textEditor()->notice(), editorNotice(h.outside("styles.css")));

    QVERIFY(MainWindowFixture::clickRow(list, h.user("Borrowed.rwtheme/Contents")));
    h.prompts.answerQuestion(Answer::Action);
    h.trigger(ToolItems::remove);
    QVERIFY(!QFileInfo(h.user("Borrowed.rwtheme/Contents")).isSymLink());

    QCOMPARE(treeSnapshot(h.elsewhere), h.outsideBefore);
    QCOMPARE(h.prompts.messages(), QStringList());
}

QTEST_MAIN(TestLinkedThemes)
#include "tst_linkedthemes.moc"
