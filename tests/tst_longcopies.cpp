/*
 * Tests theme copies that run long enough to be watched: their progress counts, Cancel, and
 * quitting while a copy runs. makeBigTheme builds an 11-file theme, and a pause after each file,
 * set on a CopyProgress or on the window's copy runner, stretches the copy. The lower-level tests
 * call copyIntoPlace directly, on a std::thread when they need to cancel. The window tests start a
 * command and use watchCopy, a 20 ms timer, to inspect the CopyProgressDialog and then cancel or
 * close. Each cancelled copy is judged by comparing treeSnapshot of the target folder before and
 * after.
 */
#include "mainwindowfixture.h"
#include "treesnapshot.h"

#include "fileops/copyprogress.h"
#include "fileops/stagedcopy.h"
#include "ui/copyprogressdialog.h"
#include "ui/progresscopyrunner.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QTimer>

#include <thread>

using namespace std::chrono_literals;

// Copies that take a while: their progress, their Cancel, and quitting under them.
class TestLongCopies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void progressCountsEveryFileAndByte();
    void cancelLeavesNothing_data();
    void cancelLeavesNothing();
    void longCopyShowsProgressAndCancels_data();
    void longCopyShowsProgressAndCancels();
    void quittingDuringACopyLeavesNothing();
};

namespace {

// A theme of eleven files: slow enough to watch when each file is followed by a pause.
QString makeBigTheme(const QString &root, const QString &name)
{
    // makeTheme's files plus the eight parts make the 11 files the tests count.
    const QString theme = Fixtures::makeTheme(root, name);
    for (int i = 1; i <= 8; ++i)
        Fixtures::writeFile(theme, QStringLiteral("Contents/css/part%1.css").arg(i),
                            QByteArray(4096, 'a' + i));
    return theme;
}

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets every paint reach the widget; the filter only counts.
        return false;
    }
};

// What a test saw of the window while a copy ran under a command that had not returned yet.
struct CopyWatch
{
    bool dialogShown = false;
    bool windowModal = false;
    bool blocksTheWindow = false;
    QString counts;
    // -1 until the second stage of the watch runs, so a check for more than zero also fails when
    // act never ran.
    int paintsWhileShown = -1;
    // Also stops later ticks, so act runs at most once.
    bool cancelClicked = false;
};

// Watches the window from a timer while a command copies: once the progress window shows
// what there is to copy, the main window is asked to repaint and `act` runs (a click on Cancel,
// a close).
void watchCopy(QTimer &timer, MainWindow *window, PaintCounter &paints, CopyWatch &seen,
               const std::function<void(CopyProgressDialog *)> &act)
{
    // paints and seen are captured by reference, so the caller must keep them alive until the
    // timer stops.
    QObject::connect(&timer, &QTimer::timeout, window, [=, &paints, &seen] {
        auto *dialog = window->findChild<CopyProgressDialog *>();
        if (!dialog || !dialog->isVisible() || seen.cancelClicked)
            return;
        // The first tick only records the modality, resets the paint count and asks the canvas to
        // repaint. A later count above zero shows the window painted while the dialog was up.
        if (!seen.dialogShown) {
            seen.dialogShown = true;
            seen.windowModal =
                dialog->windowModality() == Qt::WindowModal && dialog->parentWidget() == window;
            seen.blocksTheWindow = QApplication::activeModalWidget() == dialog;
            paints.paints = 0;
            window->preview()->canvas()->update();
            return;
        }
        // Waits until the label reports a total, for example "3 of 11 files", so act runs only
        // after the copy has counted what it has to copy.
        if (!dialog->countsLabel()->text().contains(" of 11 files"))
            return;
        seen.counts = dialog->countsLabel()->text();
        seen.paintsWhileShown = paints.paints;
        seen.cancelClicked = true;
        act(dialog);
    });
    // Ticks during a command that has not returned yet can only come from events that are
    // processed while it copies.
    timer.start(20);
}

} // namespace

void TestLongCopies::progressCountsEveryFileAndByte()
{
    QTemporaryDir dir;
    const QString theme = makeBigTheme(dir.filePath("Downloads"), "Ocean.rwtheme");
    Fixtures::writeFile(theme, "Contents/empty.txt");
    // A relative target, so the link points at the styles.css beside it, in the source and in the
    // copy alike.
    QVERIFY(QFile::link("styles.css", theme + "/Contents/link.css"));
    qint64 bytes = 0;
    int files = 0;
    QDirIterator it(theme, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        ++files;
        // A link adds one file but no bytes of its target, matching a copy that recreates the
        // link. 11 theme files, the empty file and the link give 13.
        bytes += file.isSymLink() ? 0 : file.size();
    }
    QCOMPARE(files, 13);

    CopyProgress progress;
    QStringList failures;
    const QString copy = copyIntoPlace(theme, dir.path(), "Sea.rwtheme", &failures, &progress);

    QCOMPARE(failures, QStringList());
    QVERIFY(QFileInfo(copy + "/Contents/link.css").isSymLink());
    QCOMPARE(progress.total().files, files);
    QCOMPARE(progress.total().bytes, bytes);
    QCOMPARE(progress.done().files, files);
    QCOMPARE(progress.done().bytes, bytes);
}

void TestLongCopies::cancelLeavesNothing_data()
{
    QTest::addColumn<int>("filesDone");
    // 1 cancels early; 11 cancels after the last file is done, which must still leave nothing
    // behind.
    QTest::newRow("after the first file") << 1;
    QTest::newRow("at the last file") << 11;
}

void TestLongCopies::cancelLeavesNothing()
{
    QFETCH(int, filesDone);
    QTemporaryDir dir;
    const QString theme = makeBigTheme(dir.filePath("Downloads"), "Ocean.rwtheme");
    const QString themes = dir.filePath("Themes");
    Fixtures::writeFile(themes, "Harbour.rwtheme/Contents/styles.css", "mine");
    const auto before = treeSnapshot(themes);

    CopyProgress progress;
    progress.setPauseAfterEachFile(300ms);
    QStringList failures;
    // Starts non-empty, so the empty result checked later proves copyIntoPlace actually returned.
    QString copy = "not returned";
    // Runs on a separate thread so this thread can watch done() and cancel partway through.
    std::thread copier([&] { copy = copyIntoPlace(theme, themes, "Ocean.rwtheme", &failures, &progress); });
    const QDeadlineTimer deadline(20s);
    // Polls every millisecond; the 300 ms pause after each file lets the cancel land before the
    // next file starts, and the 20 s deadline prevents a hang.
    while (progress.done().files < filesDone && !deadline.hasExpired())
        std::this_thread::sleep_for(1ms);
    progress.cancel();
    copier.join();

    // The count is exact because the cancel came during the pause that follows file number
    // filesDone.
    QCOMPARE(progress.done().files, filesDone);
    QCOMPARE(progress.total().files, 11);
    QCOMPARE(copy, QString());
    // Cancelling is not a failure: the copy returns an empty path and reports no failures.
    QCOMPARE(failures, QStringList());
    // Neither the copy nor its hidden staging folder is left.
    QCOMPARE(treeSnapshot(themes), before);
}

void TestLongCopies::longCopyShowsProgressAndCancels_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Install") << "install";
    QTest::newRow("a drop on the user's list") << "drop";
    QTest::newRow("Duplicate in the user's list") << "duplicate user";
    QTest::newRow("Duplicate from the shipped list") << "duplicate shipped";
    QTest::newRow("Duplicate in an opened folder") << "duplicate opened";
    QTest::newRow("Save As") << "save as";
}

void TestLongCopies::longCopyShowsProgressAndCancels()
{
    QFETCH(QString, command);
    MainWindowFixture f;
    const QString downloads = f.folder("Downloads");
    const QString saved = f.folder("Saved");
    QString source;
    QString landing; // the folder the copy goes to
    // Install and drop copy from Downloads into the user's themes. Duplicate from the shipped list
    // also lands there, and Duplicate in an opened folder stays in Downloads. Duplicate in the
    // user's list and Save As copy from the user's themes, to the same folder or to Saved.
    if (command == "install" || command == "drop") {
        source = makeBigTheme(downloads, "Ocean.rwtheme");
        landing = f.userThemes();
    } else if (command == "duplicate shipped") {
        source = makeBigTheme(f.shippedThemes(), "Ocean.rwtheme");
        landing = f.userThemes();
    } else if (command == "duplicate opened") {
        source = makeBigTheme(downloads, "Ocean.rwtheme");
        landing = downloads;
    } else {
        source = makeBigTheme(f.userThemes(), "Ocean.rwtheme");
        landing = command == "save as" ? saved : f.userThemes();
    }
    // An existing theme is in the snapshot, so anything the cancel overwrote or removed there
    // would show up.
    Fixtures::writeFile(f.userThemes(), "Harbour.rwtheme/Contents/styles.css", "mine");
    const auto before = treeSnapshot(landing);
    MainWindow *window = f.open();
    // 11 files at 150 ms each is about 1.65 s, many 20 ms ticks.
    window->copyRunner().setPauseAfterEachFile(150ms);
    PaintCounter paints(window->preview()->canvas());
    CopyWatch seen;
    QTimer timer;
    watchCopy(timer, window, paints, seen,
              [](CopyProgressDialog *dialog) { QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton); });

    // Each command returns only once its copy has stopped.
    if (command == "install") {
        f.clickThemes(downloads);
        selectRow(window->openedFolderList(), window->openedFolderList()->rowWithPath(source));
        QTest::mouseClick(window->installButton(), Qt::LeftButton);
    } else if (command == "drop") {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(source)});
        // An enter goes before the drop, as in a real drag.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window->userList()->viewport(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window->userList()->viewport(), &drop);
        QVERIFY(drop.isAccepted());
        // The drop's copy does not finish inside sendEvent, so the test waits here until the watch
        // has clicked Cancel.
        QTRY_VERIFY(seen.cancelClicked);
    } else if (command == "save as") {
        selectRow(window->userList(), window->userList()->rowWithPath(source));
        // Save As asks for a path, so the answer is queued before the click.
        f.prompts.answerPath(saved + "/Sea");
        f.clickItem(ToolItems::saveAs);
    } else {
        if (command == "duplicate opened")
            f.clickThemes(downloads);
        FileLister *list = command == "duplicate shipped"  ? window->shippedList()
                           : command == "duplicate opened" ? window->openedFolderList()
                                                           : window->userList();
        selectRow(list, list->rowWithPath(source));
        f.clickItem(ToolItems::duplicate);
    }
    timer.stop();

    QVERIFY(seen.dialogShown);
    QVERIFY(seen.windowModal);
    QVERIFY(seen.blocksTheWindow);
    QVERIFY2(seen.paintsWhileShown > 0, "the main window did not paint during the copy");
    // Cancelled half way, by what the window said.
    QVERIFY2(!seen.counts.startsWith("11 of"), qPrintable(seen.counts));
    // The progress dialog is gone once its copy has stopped.
    QVERIFY(!window->findChild<CopyProgressDialog *>());
    QCOMPARE(treeSnapshot(landing), before);
    // The source theme is left untouched.
    QVERIFY(treeSnapshot(source).contains("Contents/css/part8.css"));
    QCOMPARE(f.prompts.messages(), QStringList());
}

void TestLongCopies::quittingDuringACopyLeavesNothing()
{
    MainWindowFixture f;
    const QString source = makeBigTheme(f.folder("Downloads"), "Ocean.rwtheme");
    Fixtures::writeFile(f.userThemes(), "Harbour.rwtheme/Contents/styles.css", "mine");
    const auto before = treeSnapshot(f.userThemes());
    MainWindow *window = f.open();
    window->copyRunner().setPauseAfterEachFile(150ms);
    PaintCounter paints(window->preview()->canvas());
    CopyWatch seen;
    QTimer timer;
    // Closing the main window is how the program quits.
    watchCopy(timer, window, paints, seen, [window](CopyProgressDialog *) { window->close(); });
    // Started from a zero-delay single shot, so the copy begins inside QCoreApplication::exec
    // below and closing the window can end that loop.
    QTimer::singleShot(0, window, [window, source] { window->installDroppedThemes({source}); });
    // Should the quit not end the run, the test fails instead of hanging.
    bool timedOut = false;
    QTimer failsafe;
    failsafe.setSingleShot(true);
    // exit(1) ends exec with a non-zero code, so the QCOMPARE below fails instead of waiting
    // forever.
    connect(&failsafe, &QTimer::timeout, qApp, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    failsafe.start(20s);

    // 0 means the loop ended through the close, not through the failsafe.
    QCOMPARE(QCoreApplication::exec(), 0);

    QVERIFY(!timedOut);
    QVERIFY(seen.cancelClicked);
    QVERIFY(!window->isVisible());
    QCOMPARE(treeSnapshot(f.userThemes()), before);
    QCOMPARE(f.prompts.messages(), QStringList());
}

QTEST_MAIN(TestLongCopies)
#include "tst_longcopies.moc"
