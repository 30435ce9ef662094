/*
 * Tests installing theme folders by dropping them on the user's theme list, and by calling
 * ThemeDrop::installThemes directly. The drag tests send a drag-enter event and then a drop event
 * to the list's viewport through dropOnUserList. They check whether each event was accepted, that
 * the source is left untouched, and that the theme lands in the user folder and in the list. The
 * data-driven test runs installThemes with scripted prompt answers and a CancellingRunner, which
 * numbers the copies it runs and can cancel one of them. It then checks the single summary
 * message, its explanation, the refresh result and the user folder's contents.
 */
#include "mainwindowfixture.h"
#include "treesnapshot.h"
#include "withoutaccessoverride.h"

#include "fileops/copyprogress.h"
#include "themes/themedrop.h"

#include <QDragEnterEvent>
#include <QMimeData>

// ".rwtheme" folders dropped from a file manager onto the list of the user's themes.
class TestThemeDrop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void droppedThemeIsInstalledAndListed();
    void otherDropsAreRefused_data();
    void otherDropsAreRefused();
    void oneMessageSaysWhatWasInstalled_data();
    void oneMessageSaysWhatWasInstalled();
};

namespace {

// What the user list answered to one drag: whether it accepted the enter and the drop events, and
// which action the drop reported. The defaults read as a refusal.
struct DropAnswer
{
    bool enterAccepted = false;
    bool dropAccepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// Drags the items over the user's list and drops them there, as a file manager does.
DropAnswer dropOnUserList(MainWindow *window, const QList<QUrl> &urls)
{
    QWidget *viewport = window->userList()->viewport();
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = viewport->rect().center();
    // Both events offer copy and move, so the action read back at the end is the one the list
    // chose, not one forced by the test.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    // The drop is sent even when the enter event was refused, so a list that takes a drop it never
    // agreed to is caught too.
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    // Acceptance is read after sendEvent returns, so it reflects what the viewport's handlers did
    // with each event.
    return {enter.isAccepted(), drop.isAccepted(), drop.dropAction()};
}

// Runs each copy in place; the one numbered `cancelled` (from 1) is cancelled as it starts, as
// the progress window's Cancel would.
class CancellingRunner : public CopyRunner
{
public:
    explicit CancellingRunner(int cancelled)
        : m_cancelled(cancelled)
    {}
    // The first argument is ignored, and the copy runs at once on a fresh CopyProgress. With
    // cancelled = 2, the first call raises m_runs to 1 and finishes. The second call reaches 2 and
    // cancels before copy runs, so it returns Cancelled. With 0, the counter starts matching at 1,
    // so it never matches and nothing is cancelled.
    End run(const QString &, const std::function<void(CopyProgress &)> &copy) override
    {
        CopyProgress progress;
        if (++m_runs == m_cancelled)
            progress.cancel();
        copy(progress);
        // The result is read from the progress after the copy, so a copy that cancels itself also
        // ends as Cancelled.
        return progress.isCancelled() ? End::Cancelled : End::Finished;
    }

private:
    int m_cancelled;
    // Counts calls over the runner's whole life, so the numbering spans every theme of one
    // installThemes call.
    int m_runs = 0;
};

QStringList entries(const QString &folder)
{
    // Hidden entries are included so that stray hidden files in the user folder also break the
    // comparisons. Sorting by name keeps the order fixed for the expected lists.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

void TestThemeDrop::droppedThemeIsInstalledAndListed()
{
    MainWindowFixture f;
    const QString ocean = Fixtures::makeTheme(f.folder("Downloads"), "Ocean.rwtheme");
    // Taken before the window opens. It is later compared with both the installed copy and the
    // source, to show the copy is exact and the source unchanged.
    const auto before = treeSnapshot(ocean);
    MainWindow *window = f.open();
    // The user theme folder does not exist yet, so the install must create it.
    QVERIFY(!QFileInfo::exists(f.userThemes()));

    const DropAnswer answer = dropOnUserList(window, {QUrl::fromLocalFile(ocean)});

    QVERIFY(answer.enterAccepted);
    QVERIFY(answer.dropAccepted);
    // Only read: the file manager is never told to move the theme away.
    QCOMPARE(answer.action, Qt::CopyAction);
    // QTRY_COMPARE keeps processing events until the message appears, so the install may finish
    // after the drop has returned.
    QTRY_COMPARE(f.prompts.messages(), QStringList{"Theme installed"});
    QCOMPARE(entries(f.userThemes()), QStringList{"Ocean.rwtheme"});
    QCOMPARE(treeSnapshot(f.user("Ocean.rwtheme")), before);
    QCOMPARE(treeSnapshot(ocean), before);
    // A row index of 0 or more shows the list was refreshed to include the new theme.
    QVERIFY(window->userList()->rowWithPath(f.user("Ocean.rwtheme")) >= 0);
}

void TestThemeDrop::otherDropsAreRefused_data()
{
    QTest::addColumn<QStringList>("dropped"); // paths below the test's home, or whole URLs
    QTest::newRow("a file") << QStringList{"Downloads/readme.txt"};
    QTest::newRow("a file named like a theme") << QStringList{"Downloads/Fake.rwtheme"};
    QTest::newRow("a folder that is no theme") << QStringList{"Downloads/Pictures"};
    // A theme mixed with anything else must make the whole drop be refused.
    QTest::newRow("a theme with a file") << QStringList{"Downloads/Sea.rwtheme", "Downloads/readme.txt"};
    QTest::newRow("an installed theme onto its own list")
        << QStringList{".local/share/RapidWeaver/Ocean.rwtheme"};
    // Contains "://", so the test body passes it as a URL as it stands rather than as a path below
    // the root.
    QTest::newRow("a theme elsewhere than on disk") << QStringList{"https://example.com/Sea.rwtheme"};
}

void TestThemeDrop::otherDropsAreRefused()
{
    QFETCH(QStringList, dropped);
    MainWindowFixture f;
    Fixtures::writeFile(f.folder("Downloads"), "readme.txt", "x");
    // A plain file carrying the theme suffix, for the row about a file named like a theme.
    Fixtures::writeFile(f.folder("Downloads"), "Fake.rwtheme", "not a folder");
    // Called only to create an empty folder without the theme suffix.
    f.folder("Downloads/Pictures");
    Fixtures::makeTheme(f.folder("Downloads"), "Sea.rwtheme");
    Fixtures::makeTheme(f.userThemes(), "Ocean.rwtheme");
    // Any refused drop that still copies or changes something in the user folder shows up against
    // this snapshot.
    const auto before = treeSnapshot(f.userThemes());
    MainWindow *window = f.open();

    QList<QUrl> urls;
    for (const QString &item : dropped)
        urls.append(item.contains("://") ? QUrl(item) : QUrl::fromLocalFile(f.root.filePath(item)));
    const DropAnswer answer = dropOnUserList(window, urls);

    QVERIFY(!answer.enterAccepted);
    QVERIFY(!answer.dropAccepted);
    // Lets any queued prompt come up before the test checks that none was requested.
    QCoreApplication::processEvents();
    QCOMPARE(f.prompts.requests().size(), 0);
    QCOMPARE(treeSnapshot(f.userThemes()), before);
}

void TestThemeDrop::oneMessageSaysWhatWasInstalled_data()
{
    // In Downloads: Sea and Lake install cleanly, Ocean is installed already (the question on
    // its name gets `answer`), Broken holds a file nobody may read.
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("cancelAt");    // the copy cancelled, from 1; 0 for none
    QTest::addColumn<QString>("message"); // "" for none
    QTest::addColumn<QStringList>("explained");
    QTest::addColumn<QStringList>("installed"); // the user theme folder afterwards

    // The theme already installed before every row, so it appears in each expected listing.
    const QString allThere = "Ocean.rwtheme";
    QTest::newRow("one") << QStringList{"Sea"} << int(Answer::Cancel) << 0 << "Theme installed"
                         << QStringList() << QStringList{allThere, "Sea.rwtheme"};
    QTest::newRow("two") << QStringList{"Sea", "Lake"} << int(Answer::Cancel) << 0 << "2 themes installed"
                         << QStringList{"\"Sea.rwtheme\" was installed.", "\"Lake.rwtheme\" was installed."}
                         << QStringList{"Lake.rwtheme", allThere, "Sea.rwtheme"};
    // Answering the taken-name question with Action installs the copy under a numbered name beside
    // the existing one.
    QTest::newRow("taken name installed beside")
        << QStringList{"Ocean", "Sea"} << int(Answer::Action) << 0 << "2 themes installed"
        << QStringList{"\"Ocean.rwtheme\" was installed as \"Ocean 2.rwtheme\"."}
        << QStringList{"Ocean 2.rwtheme", allThere, "Sea.rwtheme"};
    // Declining the only theme leaves nothing new, and no message is shown at all.
    QTest::newRow("taken name declined, alone") << QStringList{"Ocean"} << int(Answer::Cancel) << 0
                                                << QString() << QStringList() << QStringList{allThere};
    // Installed, declined and failed outcomes all go into the one message. The failure names the
    // unreadable file.
    QTest::newRow("one of three")
        << QStringList{"Sea", "Ocean", "Broken"} << int(Answer::Cancel) << 0 << "1 of 3 themes installed"
        << QStringList{"\"Sea.rwtheme\" was installed.",
                       "\"Ocean.rwtheme\" was not installed: a theme of that name is "
                       "installed already.",
                       "\"Broken.rwtheme\" was not installed. Could not copy", "secret.css"}
        << QStringList{allThere, "Sea.rwtheme"};
    // cancelAt 2 cancels the Lake copy. Broken, third, is reported as cancelled rather than as a
    // copy failure, and Sea, copied first, stays installed.
    QTest::newRow("cancelled at the second of three")
        << QStringList{"Sea", "Lake", "Broken"} << int(Answer::Cancel) << 2 << "1 of 3 themes installed"
        << QStringList{"\"Sea.rwtheme\" was installed.",
                       "\"Lake.rwtheme\" was not installed: the install was cancelled.",
                       "\"Broken.rwtheme\" was not installed: the install was cancelled."}
        << QStringList{allThere, "Sea.rwtheme"};
    // A lone failure gets a plain failure message, with the unreadable file named in the
    // explanation.
    QTest::newRow("a failure alone, as Install says it")
        << QStringList{"Broken"} << int(Answer::Cancel) << 0 << "The theme could not be installed."
        << QStringList{"secret.css"} << QStringList{allThere};
}

void TestThemeDrop::oneMessageSaysWhatWasInstalled()
{
    QFETCH(QStringList, dropped);
    QFETCH(int, answer);
    QFETCH(int, cancelAt);
    QFETCH(QString, message);
    QFETCH(QStringList, explained);
    QFETCH(QStringList, installed);
    // No window here: installThemes is called directly with this context's prompts and folders.
    TestContext env;
    const QString downloads = env.folder("Downloads");
    for (const QString &name : QStringList{"Sea", "Lake", "Ocean", "Broken"})
        Fixtures::makeTheme(downloads, name + ".rwtheme");
    const QString secret = Fixtures::writeFile(downloads, "Broken.rwtheme/Contents/secret.css", "x");
    // Clearing every permission bit makes this file unreadable, so copying Broken fails on it.
    QVERIFY(QFile::setPermissions(secret, QFileDevice::Permissions()));
    const QString ocean = Fixtures::makeTheme(env.userThemes(), "Ocean.rwtheme", "Mine");
    // The existing Ocean must come through unchanged whatever the question's answer is.
    const auto oceanBefore = treeSnapshot(ocean);
    // Every question asked during this row gets this same answer.
    env.prompts.answerQuestion(Answer(answer));

    QStringList themes;
    for (const QString &name : dropped)
        themes.append(downloads + "/" + name + ".rwtheme");
    {
        // Scoped to the install block. If the permission bits cannot be made to hold, the
        // unreadable file could be copied, so the row is skipped instead.
        WithoutAccessOverride permissionsHold;
        if (!permissionsHold.holds())
            QSKIP("permission bits cannot be made to hold for this user");
        // installed always lists allThere, so more than one entry means something new arrived. For
        // "taken name declined, alone" the size is 1, so Nothing is expected.
        const bool anyInstalled = installed.size() > 1;
        CancellingRunner copies(cancelAt);
        QCOMPARE(ThemeDrop::installThemes(env.prompts, copies, env.userThemes(), themes),
                 anyInstalled ? ThemeRefresh::UserThemes : ThemeRefresh::Nothing);
    }

    // At most one message is shown per call.
    QCOMPARE(env.prompts.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        const QString explanation = env.prompts.requests().last().explanation;
        // Parts are matched with contains, so their order and any other text in the explanation
        // are not checked.
        for (const QString &part : explained)
            QVERIFY2(explanation.contains(part), qPrintable(explanation));
    }
    QCOMPARE(entries(env.userThemes()), installed);
    QCOMPARE(treeSnapshot(ocean), oceanBefore);
    // Gives the owner read and write back so the file is readable again after the test.
    QVERIFY(QFile::setPermissions(secret, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

QTEST_MAIN(TestThemeDrop)
#include "tst_themedrop.moc"
