/*
 * Checks what the main window shows and enables as rows are selected in its three lists (the
 * user's themes, an opened folder, the shipped themes): toolbar buttons, Edit and File menu
 * entries, the text editor, the preview canvas and its size label, the Install button and the
 * selection remembered in preferences. makeThemes lays out the same small set of entries under
 * whichever folder a test uses, and each test opens a fresh MainWindowFixture, clicks or focuses
 * rows, and compares the window's state. Several tests cover the focus rule between lists: the
 * shipped list taking the focus clears the user's selection, and the user's list taking it clears
 * the shipped one.
 */
#include "browser/toolbaritem.h"
#include "mainwindowfixture.h"
#include "ui/previewcanvas.h"
#include "ui/spellhighlighter.h"
#include "ui/texteditor.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace {

// The same small set of themes under any folder: a theme with a preview and files of every
// kind, a folder named like a theme (in capitals) without a preview, a plain folder.
void makeThemes(const QString &root)
{
    const QString ocean = Fixtures::makeTheme(root, QStringLiteral("Ocean.rwtheme"));
    // A real 200 x 150 picture, the size the labels and canvas checks expect.
    Fixtures::writeImage(ocean + QStringLiteral("/Contents/preview.png"), 200, 150, "teal");
    // A .png name over text bytes: it must be judged by its content, not its name.
    Fixtures::writeFile(ocean, QStringLiteral("Contents/fake.png"), "not a picture\n");
    // The mixed-case suffix still counts as a theme for Duplicate, but it has no preview.
    QDir(root).mkpath(QStringLiteral("Bare.RWTHEME"));
    QDir(root).mkpath(QStringLiteral("Backups"));
}

// The three buttons that act on an item's content, checked together as on or off.
const QStringList allItemEditing = {ToolItems::editText, ToolItems::editPicture, ToolItems::replacePicture};

} // namespace

class TestMainWindowSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toolbarAfterStartUp();
    void rowsOfTheEditableLists_data();
    void rowsOfTheEditableLists();
    void installNotOfferedForInstalledThemes();
    void shippedListBrowsesOnly();
    void bigPreviewDecodedForThePane();
    void focusOnShippedListClearsUserSelection();
    void toolbarReachedByKeyboardKeepsTheShippedRow();
    void clearingUserSelectionKeepsImageButtons();
    void programSelectionWhileEditingKeepsTheUserList();
    void restoredSelectionShowsItsFile();
};

void TestMainWindowSelection::toolbarAfterStartUp()
{
    MainWindowFixture h;
    makeThemes(h.userThemes());
    MainWindow *w = h.open();

    // Only these buttons are on at start-up; every other button, checked by name, must be off.
    const QStringList enabled = {ToolItems::saveAs, ToolItems::themes, ToolItems::resources, ToolItems::color,
                                 ToolItems::openRapidWeaver};
    for (const ToolbarItem &item : ToolbarItem::all()) {
        // Items that are not buttons are skipped.
        if (item.isButton())
            QVERIFY2(h.toolEnabled(item.name) == enabled.contains(item.name), qPrintable(item.name));
    }
    QVERIFY(!h.menuEnabled(QStringLiteral("FileSaveAs")));
    QVERIFY(!h.menuEnabled(QStringLiteral("EditFind")));
    QVERIFY(w->textArea()->isHidden());
}

void TestMainWindowSelection::rowsOfTheEditableLists_data()
{
    QTest::addColumn<bool>("uninstalled");
    QTest::addColumn<QString>("row"); // below the list's folder
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<QStringList>("itemEditing"); // the item-editing buttons on
    QTest::addColumn<bool>("editor");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("picture"); // preview, picture, folder, kept

    const QStringList text = {ToolItems::editText};
    const QStringList image = {ToolItems::editPicture, ToolItems::replacePicture};
    const QStringList none;
    // Each row is made twice, for the user's list and for an opened folder of uninstalled themes;
    // the tag gets the list's prefix.
    for (const bool un : {false, true}) {
        const QByteArray list = un ? "uninstalled: " : "user: ";
        const auto tag = [&list](const char *what) {
            return QByteArray(list + what);
        };
        QTest::newRow(tag("theme").constData())
            << un << "Ocean.rwtheme" << true << none << false << "Image Size: 200 x 150"
            << "preview";
        // The label and the canvas keep what the theme selected before showed.
        QTest::newRow(tag("folder named like a theme, in capitals").constData())
            << un << "Bare.RWTHEME" << true << none << false << "Image Size: 200 x 150"
            << "kept";
        // Duplicate is offered for a plain folder only in the opened folder.
        QTest::newRow(tag("plain folder").constData()) << un << "Backups" << un << none << false << ""
                                                       << "folder";
        // Pictures are labelled "Actual Image Size", theme previews "Image Size".
        QTest::newRow(tag("picture file").constData()) << un << "Ocean.rwtheme/Contents/preview.png" << un
                                                       << image << false << "Actual Image Size: 200 x 150"
                                                       << "picture";
        // A .png that is not a picture goes into the editor like any text file.
        QTest::newRow(tag(".png that is not a picture").constData())
            << un << "Ocean.rwtheme/Contents/fake.png" << un << text << true << ""
            << "kept";
        QTest::newRow(tag("style sheet").constData())
            << un << "Ocean.rwtheme/Contents/styles.css" << un << text << true << ""
            << "kept";
    }
}

void TestMainWindowSelection::rowsOfTheEditableLists()
{
    QFETCH(bool, uninstalled);
    QFETCH(QString, row);
    QFETCH(bool, duplicate);
    QFETCH(QStringList, itemEditing);
    QFETCH(bool, editor);
    QFETCH(QString, label);
    QFETCH(QString, picture);

    MainWindowFixture h;
    // Uninstalled themes live in a Downloads folder under the fixture root.
    const QString root = uninstalled ? h.root.filePath(QStringLiteral("Downloads")) : h.userThemes();
    makeThemes(root);
    MainWindow *w = h.open();
    FileLister *list = w->userList();
    if (uninstalled) {
        // What opening a folder of themes does to the list.
        list = w->openedFolderList();
        list->listfiles(root, -1);
        MainWindow::keepThemesAndFolders(list);
        list->show();
        w->installButton()->show();
    }
    QVERIFY(MainWindowFixture::focusOn(list));
    QCOMPARE(w->currentList(), uninstalled ? ThemeList::OpenedFolder : ThemeList::User);

    // A theme first, so there is a picture and a label that a row may keep.
    QVERIFY(MainWindowFixture::clickRow(list, root + "/Ocean.rwtheme"));
    // Remembered so that the "kept" rows can prove the canvas did not change.
    const qint64 oceanPreview = h.window->preview()->canvas()->picture().cacheKey();
    const QString path = root + "/" + row;
    QVERIFY(MainWindowFixture::clickRow(list, path));

    // These four are on for any selected row in either editable list.
    for (const QString &item : {ToolItems::reveal, ToolItems::rename, ToolItems::remove, ToolItems::saveAs})
        QVERIFY2(h.toolEnabled(item), qPrintable(item));
    QCOMPARE(h.toolEnabled(ToolItems::duplicate), duplicate);
    for (const QString &item : allItemEditing)
        QVERIFY2(h.toolEnabled(item) == itemEditing.contains(item), qPrintable(item));

    QCOMPARE(w->textArea()->isVisible(), editor);
    QCOMPARE(h.menuEnabled(QStringLiteral("EditFind")), editor);
    QCOMPARE(h.menuEnabled(QStringLiteral("EditSelectAll")), editor);
    QVERIFY(h.menuEnabled(QStringLiteral("FileSaveAs")));
    if (editor) {
        QCOMPARE(h.editorText(), QString::fromUtf8(Fixtures::readFile(path)));
        QVERIFY(!w->textArea()->isReadOnly());
        QCOMPARE(w->lastItemWithoutPicture(), path);
    } else {
        QVERIFY(w->preview()->canvas()->isVisible());
        QCOMPARE(w->preview()->sizeLabel()->text(), label);
    }
    // The picture column picks the canvas check; in editor rows "kept" is not checked, since the
    // canvas is out of sight.
    if (picture == "preview" || picture == "picture")
        QCOMPARE(h.window->preview()->canvas()->picture().size(), QSize(200, 150));
    else if (picture == "folder")
        QCOMPARE(h.window->preview()->canvas()->picture().cacheKey(),
                 w->preview()->folderPicture().cacheKey());
    else if (!editor)
        QCOMPARE(h.window->preview()->canvas()->picture().cacheKey(), oceanPreview);

    // Only the user's list is remembered for the next start; only an opened folder installs.
    QCOMPARE(h.prefs.text(PrefKeys::lastSelectedItem), uninstalled ? QString() : path);
    // Install is on only for the opened folder of uninstalled themes.
    QCOMPARE(w->installButton()->isEnabled(), uninstalled);
}

void TestMainWindowSelection::installNotOfferedForInstalledThemes()
{
    MainWindowFixture h;
    // A path ending like an installed themes folder, in mixed case; a theme there gets no Install,
    // though Duplicate is still on.
    const QString elsewhere = h.root.filePath(QStringLiteral("Backup/application SUPPORT/Themes"));
    makeThemes(elsewhere);
    MainWindow *w = h.open();
    FileLister *list = w->openedFolderList();
    list->listfiles(elsewhere, -1);
    list->show();
    QVERIFY(MainWindowFixture::focusOn(list));

    QVERIFY(MainWindowFixture::clickRow(list, elsewhere + "/Ocean.rwtheme"));
    QVERIFY(!w->installButton()->isEnabled());
    QVERIFY(h.toolEnabled(ToolItems::duplicate));

    // Nothing selected: nothing to install, copy or show.
    list->setSelectedRow(-1);
    QVERIFY(!w->installButton()->isEnabled());
    for (const QString &item :
         {ToolItems::duplicate, ToolItems::reveal, ToolItems::rename, ToolItems::remove, ToolItems::saveAs})
        QVERIFY2(!h.toolEnabled(item), qPrintable(item));
}

void TestMainWindowSelection::bigPreviewDecodedForThePane()
{
    MainWindowFixture h;
    const QString theme = Fixtures::makeTheme(h.userThemes(), QStringLiteral("Photo.rwtheme"));
    Fixtures::writeImage(theme + "/Contents/preview_large.jpg", 2400, 1800, "steelblue");
    MainWindow *w = h.open();

    QVERIFY(MainWindowFixture::clickRow(w->userList(), theme));
    QCOMPARE(w->preview()->sizeLabel()->text(), QString("Image Size: 2400 x 1800"));
    // The pane in device pixels, the size the preview should be decoded for.
    const QSize pane = w->preview()->canvas()->size() * w->preview()->canvas()->devicePixelRatioF();
    const QSize fit = QSize(2400, 1800).scaled(pane, Qt::KeepAspectRatio);
    const QSize decoded = h.window->preview()->canvas()->picture().size();
    // Decoded smaller than the 2400-wide source, yet at least the fitted size in both directions.
    QVERIFY2(decoded.width() < 2400 && decoded.width() >= fit.width() && decoded.height() >= fit.height(),
             qPrintable(QString("%1x%2 for %3x%4")
                            .arg(decoded.width())
                            .arg(decoded.height())
                            .arg(fit.width())
                            .arg(fit.height())));
    // The middle pixel of a grab must be the fill colour, so the picture really drew.
    const QImage shot = w->preview()->canvas()->grab().toImage();
    QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor("steelblue"));

    // The pane grows with the window, and the preview is decoded again for it.
    w->resize(1500, 1000);
    // QTRY waits until the decode for the larger pane arrives.
    QTRY_VERIFY(h.window->preview()->canvas()->picture().width() > decoded.width());
    QCOMPARE(w->preview()->sizeLabel()->text(), QString("Image Size: 2400 x 1800"));
}

void TestMainWindowSelection::shippedListBrowsesOnly()
{
    MainWindowFixture h;
    // Listed from the install folder, the shipped themes can be opened down to their files.
    const QString shipped = ThemeLocations::installFolder(h.rapidWeaver());
    const QString alpha = Fixtures::makeTheme(shipped, QStringLiteral("Alpha.rwtheme"));
    Fixtures::writeImage(alpha + "/Contents/preview_large.jpg", 600, 450, "gold");
    Fixtures::makeTheme(shipped, QStringLiteral("Plain.rwtheme"));
    makeThemes(h.userThemes());
    MainWindow *w = h.open();
    FileLister *list = w->shippedList();
    QVERIFY(MainWindowFixture::focusOn(list));

    QVERIFY(MainWindowFixture::clickRow(list, alpha));
    QVERIFY(h.toolEnabled(ToolItems::saveAs));
    QVERIFY(h.toolEnabled(ToolItems::duplicate));
    // Saving a shipped theme is the toolbar's business; the menu's Save As is not offered.
    QVERIFY(!h.menuEnabled(QStringLiteral("FileSaveAs")));
    QCOMPARE(w->preview()->sizeLabel()->text(), QString("Image Size: 600 x 450"));
    QVERIFY(w->preview()->sizeLabel()->isVisible());
    QCOMPARE(h.window->preview()->canvas()->picture().size(), QSize(600, 450));

    // No preview: blank, the label as it was.
    QVERIFY(MainWindowFixture::clickRow(list, shipped + "/Plain.rwtheme"));
    // A null picture leaves the canvas blank.
    QVERIFY(h.window->preview()->canvas()->picture().isNull());
    QCOMPARE(w->preview()->sizeLabel()->text(), QString("Image Size: 600 x 450"));

    // A shipped text file is never put into the editor, nor remembered.
    QVERIFY(MainWindowFixture::clickRow(list, alpha + "/Contents/styles.css"));
    QVERIFY(w->textArea()->isHidden());
    QVERIFY(h.window->preview()->canvas()->picture().isNull());
    QVERIFY(w->lastItemWithoutPicture().isEmpty());
    QCOMPARE(h.prefs.text(PrefKeys::lastSelectedItem), QString());
    for (const QString &item : allItemEditing)
        QVERIFY2(!h.toolEnabled(item), qPrintable(item));
}

void TestMainWindowSelection::focusOnShippedListClearsUserSelection()
{
    MainWindowFixture h;
    const QString alpha = Fixtures::makeTheme(h.shippedThemes(), QStringLiteral("Alpha.rwtheme"));
    makeThemes(h.userThemes());
    MainWindow *w = h.open();
    QVERIFY(MainWindowFixture::focusOn(w->userList()));
    QVERIFY(MainWindowFixture::clickRow(w->userList(), h.user("Ocean.rwtheme/Contents/styles.css")));
    QVERIFY(w->textArea()->isVisible());

    QVERIFY(MainWindowFixture::focusOn(w->shippedList()));
    QCOMPARE(w->currentList(), ThemeList::Shipped);
    // -1 means no row selected.
    QCOMPARE(w->userList()->selectedRow(), -1);
    QCOMPARE(h.window->preview()->canvas()->picture().cacheKey(), w->preview()->startPicture().cacheKey());
    QVERIFY(w->textArea()->isHidden());
    // The editor is read-only while the shipped list is current.
    QVERIFY(w->textArea()->isReadOnly());
    for (const QString &item :
         {ToolItems::reveal, ToolItems::rename, ToolItems::remove, ToolItems::editText,
          ToolItems::editPicture, ToolItems::replacePicture, ToolItems::duplicate, ToolItems::saveAs})
        QVERIFY2(!h.toolEnabled(item), qPrintable(item));

    QVERIFY(MainWindowFixture::clickRow(w->shippedList(), alpha));
    QVERIFY(h.toolEnabled(ToolItems::duplicate));
    QVERIFY(h.toolEnabled(ToolItems::saveAs));

    // A window coming in front takes the focus for a while: the row stays selected.
    {
        // Scoped so that the dialog is destroyed before the main window is activated again.
        QDialog dialog(w);
        auto *button = new QPushButton(QStringLiteral("OK"), &dialog);
        dialog.setModal(true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTRY_VERIFY(button->hasFocus());
        QVERIFY(!w->shippedList()->hasFocus());
        QCOMPARE(w->shippedList()->selectedRowItem(), MainWindowFixture::rowFor(w->shippedList(), alpha));
    }
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTRY_VERIFY(w->shippedList()->hasFocus());
    QCOMPARE(w->shippedList()->selectedRowItem(), MainWindowFixture::rowFor(w->shippedList(), alpha));

    // The user's list taking the focus clears the shipped list, and the editor may edit again.
    QVERIFY(MainWindowFixture::focusOn(w->userList()));
    QCOMPARE(w->shippedList()->selectedRow(), -1);
    QVERIFY(!h.toolEnabled(ToolItems::duplicate));
    QVERIFY(!h.toolEnabled(ToolItems::saveAs));
    QVERIFY(!w->textArea()->isReadOnly());
    QCOMPARE(w->currentList(), ThemeList::User);
}

void TestMainWindowSelection::toolbarReachedByKeyboardKeepsTheShippedRow()
{
    MainWindowFixture h;
    const QString alpha = Fixtures::makeTheme(h.shippedThemes(), QStringLiteral("Alpha.rwtheme"));
    makeThemes(h.userThemes());
    MainWindow *w = h.open();
    QVERIFY(MainWindowFixture::focusOn(w->shippedList()));
    QVERIFY(MainWindowFixture::clickRow(w->shippedList(), alpha));

    // Reached by Tab, as keyboard navigation would; the shipped row must survive the focus leaving
    // the list.
    QWidget *duplicate = w->toolBar()->widgetForAction(w->toolBar()->item(ToolItems::duplicate));
    QVERIFY(MainWindowFixture::focusOn(duplicate, Qt::TabFocusReason));
    QVERIFY(MainWindowFixture::focusOn(w->toolBar()->widgetForAction(w->toolBar()->item(ToolItems::saveAs)),
                                       Qt::TabFocusReason));
    QCOMPARE(w->shippedList()->selectedRowItem(), MainWindowFixture::rowFor(w->shippedList(), alpha));
    QVERIFY(h.toolEnabled(ToolItems::duplicate));
    QVERIFY(h.toolEnabled(ToolItems::saveAs));

    // Moving on to the user's list lets the shipped row go, as leaving it directly does.
    QVERIFY(MainWindowFixture::focusOn(w->userList(), Qt::TabFocusReason));
    QCOMPARE(w->shippedList()->selectedRow(), -1);
    QVERIFY(!h.toolEnabled(ToolItems::duplicate));
    QCOMPARE(w->currentList(), ThemeList::User);
}

void TestMainWindowSelection::clearingUserSelectionKeepsImageButtons()
{
    MainWindowFixture h;
    makeThemes(h.userThemes());
    MainWindow *w = h.open();
    QVERIFY(MainWindowFixture::focusOn(w->userList()));
    QVERIFY(MainWindowFixture::clickRow(w->userList(), h.user("Ocean.rwtheme/Contents/styles.css")));
    QVERIFY(h.toolEnabled(ToolItems::editText));

    // Cleared by program, with the focus still in the list.
    w->userList()->setSelectedRow(-1);
    QVERIFY(w->userList()->hasFocus());
    QCOMPARE(h.window->preview()->canvas()->picture().cacheKey(), w->preview()->startPicture().cacheKey());
    QVERIFY(w->textArea()->isHidden());
    QVERIFY(w->preview()->canvas()->isVisible());
    for (const QString &item : {ToolItems::reveal, ToolItems::rename, ToolItems::remove, ToolItems::duplicate,
                                ToolItems::saveAs, ToolItems::editText})
        QVERIFY2(!h.toolEnabled(item), qPrintable(item));
    // Unlike at start-up, the picture buttons stay on with nothing selected.
    QVERIFY(h.toolEnabled(ToolItems::editPicture));
    QVERIFY(h.toolEnabled(ToolItems::replacePicture));
    QVERIFY(!h.menuEnabled(QStringLiteral("FileSaveAs")));
    QVERIFY(!h.menuEnabled(QStringLiteral("EditFind")));
}

void TestMainWindowSelection::programSelectionWhileEditingKeepsTheUserList()
{
    // Hiding the editor while it has the focus: the focus must neither stay in the hidden
    // text, where typing would go unseen, nor pass to the shipped list, whose focus rule
    // would clear the row just selected.
    MainWindowFixture h;
    Fixtures::makeTheme(h.shippedThemes(), QStringLiteral("Alpha.rwtheme"));
    makeThemes(h.userThemes());
    MainWindow *w = h.open();
    QVERIFY(MainWindowFixture::focusOn(w->userList()));
    QVERIFY(MainWindowFixture::clickRow(w->userList(), h.user("Ocean.rwtheme/Contents/styles.css")));
    QVERIFY(h.clickIntoEditor());

    const QString picture = h.user("Ocean.rwtheme/Contents/preview.png");
    // Selects the picture row by program while the editor has the focus.
    w->userList()->setSelectedRow(w->userList()->rowOf(MainWindowFixture::rowFor(w->userList(), picture)));
    QVERIFY(w->textArea()->isHidden());
    QCOMPARE(FileLister::pathOf(w->userList()->selectedRowItem()), picture);
    QCOMPARE(w->currentList(), ThemeList::User);
    // Waits until the focus settles in the user's list.
    QTRY_COMPARE(QApplication::focusWidget(), w->userList());
    QCOMPARE(w->preview()->sizeLabel()->text(), QString("Actual Image Size: 200 x 150"));
}

void TestMainWindowSelection::restoredSelectionShowsItsFile()
{
    MainWindowFixture h;
    makeThemes(h.userThemes());
    const QString styles = h.user("Ocean.rwtheme/Contents/styles.css");
    // Stored before open, so that start-up restores this selection.
    h.prefs.setText(PrefKeys::lastSelectedItem, styles);
    MainWindow *w = h.open();

    QCOMPARE(FileLister::pathOf(w->userList()->selectedRowItem()), styles);
    QVERIFY(w->textArea()->isVisible());
    QCOMPARE(h.editorText(), QString("body { color: #333; }\n"));
    QCOMPARE(w->textEditor()->currentTextFile(), styles);
    QVERIFY(h.toolEnabled(ToolItems::editText));
    QVERIFY(h.menuEnabled(QStringLiteral("EditFind")));
    // The spell marks work on the text on view.
    QCOMPARE(w->textEditor()->spellHighlighter()->area(), w->textArea());
}

// Generates main(), which runs the private slots in declaration order.
QTEST_MAIN(TestMainWindowSelection)
#include "tst_mainwindow_selection.moc"
