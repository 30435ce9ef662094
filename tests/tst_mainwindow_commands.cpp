/*
 * Runs the main window's commands through the entry points the toolbar, the preview canvas and the
 * lists use: duplicate, rename, delete, replace picture, drop, double-click and open RapidWeaver.
 * Each test builds its own MainWindowFixture, makes themes on disk and opens a
 * CommitRecordingWindow with openRecording. It then selects a row and fires a tool item with
 * clickItem. Prompt answers (answerQuestion, answerPath) and platform behaviour (trashRefuses) are
 * queued on the fixture before the click, because the commands ask while they run. Results are
 * checked on disk, in the list rows, in the recorded prompts and platform calls, and in the
 * window's written list of paths.
 */
#include "browser/toolswitches.h"
#include "mainwindowfixture.h"
#include "ui/previewcanvas.h"
#include "ui/renamedialog.h"
#include "ui/textarea.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QImageReader>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>

// The main window's commands as the toolbar, the preview and the lists run them.
class TestMainWindowCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void duplicateAddsTheCopyToTheList_data();
    void duplicateAddsTheCopyToTheList();
    void renameThroughTheDialog_data();
    void renameThroughTheDialog();
    void renameWritesPendingEditsUnderTheOldName();
    void deleteRemovesTheRowAndItsChildren_data();
    void deleteRemovesTheRowAndItsChildren();
    void deleteWritesNothingIntoTheDeletedFile();
    void replaceShowsTheNewPicture_data();
    void replaceShowsTheNewPicture();
    void dropReplacesOnlyFromTheUserList_data();
    void dropReplacesOnlyFromTheUserList();
    void doubleClickOpensByKind_data();
    void doubleClickOpensByKind();
    void openRapidWeaverLaunchesTheStoredApplication();
};

void TestMainWindowCommands::duplicateAddsTheCopyToTheList_data()
{
    QTest::addColumn<bool>("shipped");
    QTest::newRow("from the shipped list") << true;
    QTest::newRow("from the user's list") << false;
}

void TestMainWindowCommands::duplicateAddsTheCopyToTheList()
{
    QFETCH(bool, shipped);
    MainWindowFixture f;
    // The source theme sits in the shipped or the user folder. The copy is expected in the user
    // folder in both cases.
    const QString source = Fixtures::makeTheme(shipped ? f.shippedThemes() : f.userThemes(), "Ocean.rwtheme");
    Fixtures::makeTheme(f.userThemes(), "Harbour.rwtheme");
    const QByteArray plist = Fixtures::readFile(source + "/Contents/Theme.plist");
    CommitRecordingWindow *window = f.openRecording();
    FileLister *list = shipped ? window->shippedList() : window->userList();
    // rowWithPath gives -1 when no row has the path, so the check guards the selection that
    // follows.
    const int row = list->rowWithPath(source);
    QVERIFY(row >= 0);
    selectRow(list, row);

    f.clickItem(ToolItems::duplicate);

    // The copy is named after the source with " copy" added before the extension. Its plist is
    // rewritten with that name while the source's plist stays byte for byte the same.
    const QString copy = f.userThemes() + "/Ocean copy.rwtheme";
    QVERIFY(rowTexts(window->userList()).contains("Ocean copy.rwtheme"));
    QCOMPARE(window->userList()->rowPath(window->userList()->rowWithPath(copy)), copy);
    QCOMPARE(Fixtures::readFile(copy + "/Contents/Theme.plist"), Fixtures::themePlist("Ocean copy"));
    QCOMPARE(Fixtures::readFile(source + "/Contents/Theme.plist"), plist);
    // After duplicating, neither list keeps a selection, and no message is shown.
    QCOMPARE(window->shippedList()->selectedRow(), -1);
    QCOMPARE(window->userList()->selectedRow(), -1);
    QVERIFY(f.prompts.messages().isEmpty());
}

void TestMainWindowCommands::renameThroughTheDialog_data()
{
    QTest::addColumn<bool>("fromOpenedFolder");
    QTest::newRow("user's list") << false;
    QTest::newRow("opened folder") << true;
}

void TestMainWindowCommands::renameThroughTheDialog()
{
    QFETCH(bool, fromOpenedFolder);
    MainWindowFixture f;
    const QString folder = fromOpenedFolder ? f.folder("Downloads") : f.userThemes();
    const QString ocean = Fixtures::makeTheme(folder, "Ocean.rwtheme");
    Fixtures::makeTheme(f.userThemes(), "Harbour.rwtheme");
    CommitRecordingWindow *window = f.openRecording();
    if (fromOpenedFolder)
        f.clickThemes(folder);
    FileLister *list = fromOpenedFolder ? window->openedFolderList() : window->userList();
    const QStringList userRows = rowTexts(window->userList());
    const int row = list->rowWithPath(ocean);
    // Expanding the theme and its Contents gives the rename child rows whose paths must change
    // too.
    list->setRowExpanded(row, true);
    list->setRowExpanded(row + 1, true); // Contents
    selectRow(list, row);

    f.clickItem(ToolItems::rename);
    auto *dialog = window->findChild<RenameDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // The dialog shows the name without its .rwtheme extension; typing "Sea" gives Sea.rwtheme.
    QCOMPARE(dialog->nameField()->text(), QString("Ocean"));
    QCOMPARE(dialog->target(), ocean);
    dialog->nameField()->setText("Sea");
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    // QTRY because the dialog goes away through the event loop rather than at once.
    QTRY_VERIFY(!window->findChild<RenameDialog *>());

    const QString sea = folder + "/Sea.rwtheme";
    QVERIFY(!QFileInfo::exists(ocean));
    QCOMPARE(Fixtures::readFile(sea + "/Contents/Theme.plist"), Fixtures::themePlist("Sea"));
    // The selection stays on the same row, which now shows the new name and path.
    QCOMPARE(list->selectedRow(), row);
    QCOMPARE(list->rowText(row), QString("Sea.rwtheme"));
    QCOMPARE(list->rowPath(row), sea);
    // No row keeps a path into the old name.
    for (int i = 0; i < list->rowCount(); ++i)
        QVERIFY2(!list->rowPath(i).startsWith(ocean), qPrintable(list->rowPath(i)));
    // Expanding again lists the children under the new path.
    list->setRowExpanded(row, true);
    QCOMPARE(list->rowPath(row + 1), sea + "/Contents");
    // Renaming in an opened folder leaves the user list's rows as they were.
    if (fromOpenedFolder)
        QCOMPARE(rowTexts(window->userList()), userRows);
}

void TestMainWindowCommands::renameWritesPendingEditsUnderTheOldName()
{
    MainWindowFixture f;
    const QString ocean = Fixtures::makeTheme(f.userThemes(), "Ocean.rwtheme");
    CommitRecordingWindow *window = f.openRecording();
    window->userList()->setRowExpanded(0, true);
    window->userList()->setRowExpanded(1, true);
    const QString styles = ocean + "/Contents/styles.css";
    const int row = window->userList()->rowWithPath(styles);
    selectRow(window->userList(), row);
    // Leaves unsaved text for styles.css in the editor before the rename.
    window->attach(styles, "body { color: red; }\n");

    f.clickItem(ToolItems::rename);
    auto *dialog = window->findChild<RenameDialog *>();
    QVERIFY(dialog);
    // The field drops the .css extension; the typed main.css already has one, and the file ends up
    // as main.css.
    QCOMPARE(dialog->nameField()->text(), QString("styles"));
    dialog->nameField()->setText("main.css");
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    QTRY_VERIFY(!window->findChild<RenameDialog *>());

    const QString main = ocean + "/Contents/main.css";
    // The pending text reached the file before the move, so the renamed file holds it.
    QCOMPARE(Fixtures::readFile(main), QByteArray("body { color: red; }\n"));
    QCOMPARE(window->userList()->rowPath(row), main);
    // Later commits have nothing to write back under the old name.
    window->textArea()->insert("more");
    window->commit();
    QVERIFY(!QFileInfo::exists(styles));
    // The renamed row is read again, so later edits belong to the new name.
    QCOMPARE(window->written.count(styles), 1);
}

void TestMainWindowCommands::deleteRemovesTheRowAndItsChildren_data()
{
    // Answer to the trash question; whether trashing fails; whether the row should go; whether the
    // file should be gone; messages expected afterwards.
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("trashRefuses");
    QTest::addColumn<bool>("rowRemoved");
    QTest::addColumn<bool>("itemTrashed");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    QTest::newRow("trashed") << Answer::Action << false << true << true << none;
    // When trashing fails the row is still removed while the file stays, and one message asks the
    // user to empty the trash.
    QTest::newRow("trash refuses") << Answer::Action << true << true << false
                                   << QStringList{
                                          "Unable to trash the theme. Please empty the trash and try again."};
    QTest::newRow("cancelled") << Answer::Cancel << false << false << false << none;
}

void TestMainWindowCommands::deleteRemovesTheRowAndItsChildren()
{
    QFETCH(Answer, answer);
    QFETCH(bool, trashRefuses);
    QFETCH(bool, rowRemoved);
    QFETCH(bool, itemTrashed);
    QFETCH(QStringList, messages);

    MainWindowFixture f;
    Fixtures::makeTheme(f.userThemes(), "Harbour.rwtheme");
    const QString ocean = Fixtures::makeTheme(f.userThemes(), "Ocean.rwtheme");
    CommitRecordingWindow *window = f.openRecording();
    FileLister *list = window->userList();
    const int row = list->rowWithPath(ocean);
    list->setRowExpanded(row, true);
    list->setRowExpanded(row + 1, true);
    const QStringList rowsBefore = rowTexts(list);
    selectRow(list, row);
    // Switches on every tool first, so the later check can see the delete turn them off.
    window->toolBar()->apply(ToolSwitches().set(
        {"duplicate", "reveal", "rename", "delete", "editText", "editPicture", "replacePicture"}, true));
    // A 4x4 picture replaces the start picture, so going back to it after the delete can be
    // observed.
    window->preview()->canvas()->setPicture(QImage(4, 4, QImage::Format_RGB32));
    f.platform.trashRefuses = trashRefuses;
    f.prompts.answerQuestion(answer);

    f.clickItem(ToolItems::remove);

    QCOMPARE(f.prompts.requests().first().question.message,
             QString("Are you sure you want to trash the selected item?"));
    QCOMPARE(f.prompts.messages(), messages);
    QCOMPARE(QFileInfo::exists(ocean), !itemTrashed);
    // Cancelled: rows, selection and the rename tool are all left as they were.
    if (!rowRemoved) {
        QCOMPARE(rowTexts(list), rowsBefore);
        QCOMPARE(list->selectedRow(), row);
        QVERIFY(f.toolEnabled(ToolItems::rename));
        return;
    }
    // Ocean's expanded children go with it, leaving only Harbour.
    QCOMPARE(rowTexts(list), QStringList({"Harbour.rwtheme"}));
    QCOMPARE(list->selectedRow(), -1);
    QCOMPARE(window->preview()->canvas()->picture().cacheKey(), window->preview()->startPicture().cacheKey());
    QVERIFY(window->preview()->canvas()->isVisible());
    // Only these tools are checked as disabled afterwards; delete itself is not in the list.
    for (const char *item : {"duplicate", "reveal", "rename", "editText", "editPicture", "replacePicture"})
        QVERIFY2(!f.toolEnabled(item), item);
}

void TestMainWindowCommands::deleteWritesNothingIntoTheDeletedFile()
{
    MainWindowFixture f;
    const QString ocean = Fixtures::makeTheme(f.userThemes(), "Ocean.rwtheme");
    CommitRecordingWindow *window = f.openRecording();
    window->userList()->setRowExpanded(0, true);
    window->userList()->setRowExpanded(1, true);
    const QString styles = ocean + "/Contents/styles.css";
    selectRow(window->userList(), window->userList()->rowWithPath(styles));
    // Unsaved text is waiting for styles.css when the delete is confirmed.
    window->attach(styles, "typed before the delete");
    f.prompts.answerQuestion(Answer::Action);

    f.clickItem(ToolItems::remove);

    QVERIFY(!QFileInfo::exists(styles));
    QCOMPARE(window->userList()->rowWithPath(styles), -1);
    // After the delete the editor is emptied and hidden, no item is remembered as lacking a
    // picture, and nothing counts as edited.
    QVERIFY(window->textArea()->text().isEmpty());
    QVERIFY(window->textArea()->isHidden());
    QVERIFY(window->lastItemWithoutPicture().isEmpty());
    QVERIFY(!window->textEdited());
    // Typing into the emptied editor and any later commit leave the deleted file gone.
    window->textArea()->setText("typed after the delete");
    window->commit();
    QVERIFY(!QFileInfo::exists(styles));
    // The only write was the one before the item went to the trash.
    QCOMPARE(window->written, QStringList({styles}));
}

void TestMainWindowCommands::replaceShowsTheNewPicture_data()
{
    QTest::addColumn<QSize>("replacementSize");
    // Same size: the file is replaced in place with no question. Other size: the question is
    // answered with Action, the replacement is resized to 400x100, and the folder's rows are
    // listed again.
    QTest::addColumn<bool>("refreshed"); // the image folder's rows were listed again
    QTest::newRow("same size, no question") << QSize(400, 100) << false;
    QTest::newRow("other size, resized") << QSize(800, 300) << true;
}

void TestMainWindowCommands::replaceShowsTheNewPicture()
{
    QFETCH(QSize, replacementSize);
    QFETCH(bool, refreshed);
    MainWindowFixture f;
    const QString ocean = Fixtures::makeTheme(f.userThemes(), "Ocean.rwtheme");
    const QString bg = Fixtures::writeImage(ocean + "/Contents/images/bg.png", 400, 100, "navy");
    const QString replacement = Fixtures::writeImage(
        f.folder("Pictures") + "/new.png", replacementSize.width(), replacementSize.height(), "gold");
    const QByteArray replacementBytes = Fixtures::readFile(replacement);
    CommitRecordingWindow *window = f.openRecording();
    FileLister *list = window->userList();
    list->setRowExpanded(0, true);
    list->setRowExpanded(1, true);
    const int images = list->rowWithPath(ocean + "/Contents/images");
    list->setRowExpanded(images, true);
    const int row = list->rowWithPath(bg);
    selectRow(list, row);
    // The file prompt returns the replacement path; the answer to the question is queued as well,
    // in case it is asked.
    f.prompts.answerPath(replacement);
    f.prompts.answerQuestion(Answer::Action); // "Resize", when asked

    f.clickItem(ToolItems::replacePicture);

    QCOMPARE(f.prompts.requests().first().text, QString("Select a replacement image"));
    // In both cases bg.png stays 400x100. Its bytes match the replacement's only when no resize
    // took place.
    QCOMPARE(QImageReader(bg).size(), QSize(400, 100));
    QCOMPARE(Fixtures::readFile(bg) == replacementBytes, !refreshed);
    // The old picture is kept beside it as bg_original.png, and the replacement's source file is
    // not touched.
    QVERIFY(QFileInfo::exists(ocean + "/Contents/images/bg_original.png"));
    QCOMPARE(Fixtures::readFile(replacement), replacementBytes);
    // The selection stays on bg.png after the replacement.
    QCOMPARE(FileLister::pathOf(list->selectedRowItem()), bg);
    // Listed afresh from the disk, the folder shows the backup too.
    QCOMPARE(list->rowWithPath(ocean + "/Contents/images/bg_original.png") >= 0, refreshed);
}

void TestMainWindowCommands::dropReplacesOnlyFromTheUserList_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("replaced");
    // Object names of the lists; findChild finds the current list by this name.
    QTest::newRow("user's list") << "userList" << true;
    QTest::newRow("shipped list") << "shippedList" << false;
    QTest::newRow("opened folder") << "openedFolderList" << false;
}

void TestMainWindowCommands::dropReplacesOnlyFromTheUserList()
{
    QFETCH(QString, current);
    QFETCH(bool, replaced);
    MainWindowFixture f;
    // The same theme in all three places, each with its picture selected.
    const QString downloads = f.folder("Downloads");
    for (const QString &root : {f.shippedThemes(), f.userThemes(), downloads}) {
        Fixtures::makeTheme(root, "Ocean.rwtheme");
        Fixtures::writeImage(root + "/Ocean.rwtheme/Contents/bg.png", 40, 30, "navy");
    }
    const QString dropped = Fixtures::writeImage(f.folder("Pictures") + "/new.png", 40, 30, "gold");
    CommitRecordingWindow *window = f.openRecording();
    if (current == "openedFolderList")
        f.clickThemes(downloads);
    FileLister *list = window->findChild<FileLister *>(current);
    list->setRowExpanded(0, true);
    list->setRowExpanded(1, true);
    // Each list has its own root, so the picture path is built from row 0's theme path.
    const QString bg = FileLister::pathOf(list->itemAtRow(0)) + "/Contents/bg.png";
    const QByteArray before = Fixtures::readFile(bg);
    selectRow(list, list->rowWithPath(bg));

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped)});
    const QPoint at = window->preview()->canvas()->rect().center();
    // The canvas accepts a drag only while the user list is current; shipped and opened-folder
    // rows turn it away.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->preview()->canvas(), &enter);
    QCOMPARE(enter.isAccepted(), replaced);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->preview()->canvas(), &drop);
    QCOMPARE(drop.isAccepted(), replaced);
    if (replaced) {
        // Only read: the source is never asked to move the file away.
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        // QTRY because the replacement may finish after the drop event returns.
        QTRY_COMPARE(Fixtures::readFile(bg), Fixtures::readFile(dropped));
        return;
    }
    // The drop handler itself turns it away too.
    window->replacePictureFromDrop({QUrl::fromLocalFile(dropped)});
    // Lets any queued work run before checking that the file and the messages are unchanged.
    QCoreApplication::processEvents();
    QCOMPARE(Fixtures::readFile(bg), before);
    QVERIFY(f.prompts.messages().isEmpty());
}

void TestMainWindowCommands::doubleClickOpensByKind_data()
{
    QTest::addColumn<QString>("listName");
    QTest::addColumn<QString>("item"); // below the theme
    // Platform call the double-click should make; empty means no platform call at all.
    QTest::addColumn<QString>("operation");
    // RapidWeaver has no themes folder: its shipped list holds the install folder's items as
    // rows that fold open.
    QTest::addColumn<bool>("shippedFallback");

    QTest::newRow("theme in the user's list") << "userList"
                                              << ""
                                              << "revealInFileManager" << false;
    QTest::newRow("style sheet in the user's list") << "userList"
                                                    << "Contents/styles.css"
                                                    << "openFileWith" << false;
    QTest::newRow("style sheet in the opened folder") << "openedFolderList"
                                                      << "Contents/styles.css"
                                                      << "openFileWith" << false;
    QTest::newRow("theme in the shipped list") << "shippedList"
                                               << ""
                                               << "" << false;
    QTest::newRow("theme in the shipped list's install folder") << "shippedList"
                                                                << ""
                                                                << "" << true;
}

void TestMainWindowCommands::doubleClickOpensByKind()
{
    QFETCH(QString, listName);
    QFETCH(QString, item);
    QFETCH(QString, operation);
    QFETCH(bool, shippedFallback);
    MainWindowFixture f;
    const QString downloads = f.folder("Downloads");
    // With the fallback, the shipped theme goes into the install folder of the stored RapidWeaver
    // location, not into a version folder.
    const QString shipped = shippedFallback
                                ? ThemeLocations::installFolder(f.prefs.text(PrefKeys::rapidWeaverLocation))
                                : f.shippedThemes();
    for (const QString &root : {shipped, f.userThemes(), downloads})
        Fixtures::makeTheme(root, "Ocean.rwtheme");
    // Any file registered as the css editor will do; openFileWith is expected to receive its path.
    const QString cssEditor = Fixtures::writeFile(f.folder("apps"), "css.desktop", "[Desktop Entry]\n");
    f.editorApps.css = cssEditor;
    CommitRecordingWindow *window = f.openRecording();
    if (listName == "openedFolderList")
        f.clickThemes(downloads);
    FileLister *list = window->findChild<FileLister *>(listName);
    const QString theme = list->rowPath(0);
    const QString path = item.isEmpty() ? theme : theme + "/" + item;
    if (!item.isEmpty()) {
        list->setRowExpanded(0, true);
        list->setRowExpanded(1, true);
    }
    // Clears calls made while the window opened, so only the double-click's calls remain.
    f.platform.calls.clear();

    QTreeWidgetItem *row = list->itemAtRow(list->rowWithPath(path));
    QSignalSpy doubleClicks(list, &QTreeWidget::itemDoubleClicked);
    doubleClickRow(list, list->rowOf(row));
    QCOMPARE(doubleClicks.count(), 1);
    // Folder rows are user and opened-folder themes, and install-folder fallback themes;
    // version-folder shipped themes are not. For example, shippedList with an empty item and no
    // fallback gives false.
    QCOMPARE(FileLister::isFolderRow(row), (item.isEmpty() && listName != "shippedList") || shippedFallback);

    // The double-click only opens or reveals: a theme's row stays folded.
    QCOMPARE(row->isExpanded(), false);
    if (operation.isEmpty()) {
        QVERIFY(f.platform.calls.isEmpty());
        return;
    }
    QCOMPARE(f.platform.operations(), QStringList({operation}));
    // openFileWith gets the file and the editor; revealInFileManager gets only the path.
    const QStringList expected =
        operation == "openFileWith" ? QStringList({path, cssEditor}) : QStringList({path});
    QCOMPARE(f.platform.argumentsOf(operation), expected);
}

void TestMainWindowCommands::openRapidWeaverLaunchesTheStoredApplication()
{
    MainWindowFixture f;
    // The stored location must exist on disk for the launch to happen.
    QVERIFY(QDir().mkpath(f.rapidWeaver()));
    f.openRecording();
    // Clears calls made while the window opened, so only the toolbar click's launch is counted.
    f.platform.calls.clear();

    f.clickItem(ToolItems::openRapidWeaver);

    QCOMPARE(f.platform.argumentsOf("launchApplication"), QStringList({f.rapidWeaver()}));
    QVERIFY(f.prompts.messages().isEmpty());
}

QTEST_MAIN(TestMainWindowCommands)
#include "tst_mainwindow_commands.moc"
