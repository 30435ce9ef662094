/*
 * Drives the resource-links window through real widget events and checks what it shows and what it
 * leaves in its list file under the application-data folder. Each test gets a fresh temporary root
 * from init, with a recording platform and scripted prompts wired into the context the window is
 * built from, so choosers, messages, beeps and opened items are observed without real dialogs.
 * Helpers read rows back as "text|value", classify row icons against the window's mail and web
 * pictures, and deliver drops and double-clicks as the platform would. The expected file joins
 * "name@@@value" entries with "###" and ends in a newline.
 */
#include "app/appcontext.h"
#include "fixtures.h"
#include "recordingplatform.h"
#include "scriptedprompts.h"
#include "ui/resourcelinklist.h"
#include "ui/resourcelinkswindow.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Path of the list file relative to the application-data folder; listPath joins the two, and its
// first component is the folder that an empty list must never create.
const char *listFile = "Lumbrook/File Lists/LMBKresources";

// Renders an icon at a fixed 32x32 size and one pixel format so two icons can be compared pixel by
// pixel; a null icon gives a null image rather than a blank pixmap.
QImage imageOf(const QIcon &icon)
{
    return icon.isNull() ? QImage() : icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A row without an icon gives an empty string, a match with the window's mail or web picture gives
// that name, and any other icon counts as the file picture, so no test needs the file picture
// itself.
QString pictureKind(const QListWidgetItem *item)
{
    const QImage image = imageOf(item->icon());
    if (image.isNull())
        return QString();
    if (image == imageOf(ResourceLinksWindow::mailPicture()))
        return QStringLiteral("mail");
    if (image == imageOf(ResourceLinksWindow::webPicture()))
        return QStringLiteral("web");
    return QStringLiteral("file");
}

// Each row becomes its shown text, a bar, and the value under ValueRole; a chosen file gives
// "Guide.pdf|" followed by its full path.
QStringList rows(const ResourceLinksWindow &window)
{
    QStringList found;
    for (int row = 0; row < window.linkList()->count(); ++row) {
        const QListWidgetItem *item = window.linkList()->item(row);
        found << item->text() + QLatin1Char('|') + item->data(ResourceLinksWindow::ValueRole).toString();
    }
    return found;
}

// Delivers a drop from outside the program, the way the platform does; Shift held
// makes the source propose moving the item.
void drop(ResourceLinksWindow &window, QMimeData *data)
{
    QWidget *viewport = window.linkList()->viewport();
    const QPoint at = viewport->rect().center();
    // Copy and move are both offered; the enter event must be accepted or the platform would send
    // no move or drop event.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::ShiftModifier);
    // Confirms that Shift really made move the proposed action, so the check after the drop shows
    // the window itself chose copy.
    QCOMPARE(dropped.proposedAction(), Qt::MoveAction);
    QCoreApplication::sendEvent(viewport, &dropped);
    QVERIFY(dropped.isAccepted());
    // Never claim to have moved the user's file: its source might then delete it.
    QCOMPARE(dropped.dropAction(), Qt::CopyAction);
}

void doubleClick(ResourceLinksWindow &window, int row)
{
    QWidget *viewport = window.linkList()->viewport();
    const QPoint at = window.linkList()->visualItemRect(window.linkList()->item(row)).center();
    // A plain click comes before the double-click, as the first click of a real double-click
    // would, so the row is current when the double-click reaches it.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

// Every member is rebuilt by init before each test function and data row, so nothing one window
// writes or records carries over to the next.
class TestResourceLinksWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensEmptyWithoutAFile();
    void addWithChooser();
    void removingTheOnlyEntryDeletesTheFile_data();
    void removingTheOnlyEntryDeletesTheFile();
    void changesAreWrittenAtClose();
    void readingGivesPictures();
    void dropRules_data();
    void dropRules();
    void renameInPlace_data();
    void renameInPlace();
    void oneWindowAtMost();
    void saveFailureIsReportedAndNothingIsReplaced();

private:
    std::unique_ptr<ResourceLinksWindow> openWindow();
    QString listPath() const { return QDir(m_context.folders.applicationData).filePath(listFile); }

    // Replacing this in init removes the previous test's whole tree along with the old temporary
    // directory.
    std::unique_ptr<QTemporaryDir> m_root;
    // Records what the window asks of the platform, such as opened documents and URLs, and counts
    // beeps.
    RecordingPlatform m_platform;
    // Answers file choosers from a queue of paths and records each request and message; with the
    // queue empty a chooser counts as cancelled.
    ScriptedPrompts m_prompts;
    AppContext m_context;
};

void TestResourceLinksWindow::init()
{
    // The new root comes first so that the folders set below point into an empty tree.
    m_root = std::make_unique<QTemporaryDir>();
    m_platform = RecordingPlatform();
    m_prompts.clear();
    // The context is reset whole, then pointed at the fresh folders and, by address, at the two
    // recorders, so the window reports into these members.
    m_context = AppContext();
    m_context.folders = SystemFolders::under(m_root->path());
    m_context.platform = &m_platform;
    m_context.prompts = &m_prompts;
}

void TestResourceLinksWindow::cleanup()
{
    // Windows made by showOrRaise belong to no test, so each ResourceLinksWindow still top-level
    // is deleted here; the ones held in a test's unique_ptr are already gone by this point.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        if (qobject_cast<ResourceLinksWindow *>(widget))
            delete widget;
    }
}

std::unique_ptr<ResourceLinksWindow> TestResourceLinksWindow::openWindow()
{
    auto window = std::make_unique<ResourceLinksWindow>(m_context);
    window->show();
    // Returns null when the window never gets exposed; every caller turns that into a failure
    // through QVERIFY.
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

void TestResourceLinksWindow::opensEmptyWithoutAFile()
{
    auto window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Files"));
    QCOMPARE(window->size(), QSize(520, 314));
    QCOMPARE(window->titleLabel()->text(), QStringLiteral("Resource Links:"));
    QVERIFY(window->linkList());
    QCOMPARE(window->addButton()->text(), QStringLiteral("+"));
    // With no row selected, Remove starts disabled.
    QVERIFY(!window->removeButton()->isEnabled());
    QCOMPARE(window->closeButton()->text(), QStringLiteral("Close"));
    QCOMPARE(window->linkList()->count(), 0);

    QTest::mouseClick(window->closeButton(), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    // An empty list is never written: no file (and no folder) stands for it.
    QVERIFY(!QFileInfo::exists(QDir(m_context.folders.applicationData).filePath("Lumbrook")));
}

void TestResourceLinksWindow::addWithChooser()
{
    const QString guide = Fixtures::writeFile(m_root->path(), "docs/Guide.pdf", "%PDF");
    // Two answers are queued for three clicks; the third chooser finds none and is treated as
    // cancelled.
    m_prompts.answerPath(guide);
    m_prompts.answerPath(guide);
    auto window = openWindow();
    QVERIFY(window);

    QTest::mouseClick(window->addButton(), Qt::LeftButton);
    QTest::mouseClick(window->addButton(), Qt::LeftButton);
    QTest::mouseClick(window->addButton(), Qt::LeftButton); // cancelled: nothing more

    // Each of the three clicks opened a chooser, the cancelled one included.
    QCOMPARE(m_prompts.requests().size(), 3);
    const ScriptedPrompts::Request &request = m_prompts.requests().first();
    QCOMPARE(request.kind, ScriptedPrompts::Kind::OpenFile);
    QCOMPARE(request.text, QStringLiteral("Select a file"));
    QVERIFY(request.file.nameFilters.isEmpty()); // files of any kind

    // The same file twice gives two rows, and each "+" writes at once.
    const QString row = "Guide.pdf|" + guide;
    QCOMPARE(rows(*window), (QStringList{row, row}));
    QCOMPARE(Fixtures::readFile(listPath()),
             ("Guide.pdf@@@" + guide + "###Guide.pdf@@@" + guide + "\n").toUtf8());
    QCOMPARE(pictureKind(window->linkList()->item(0)), QStringLiteral("file"));

    // Remove stays off until a row is clicked, here the second one.
    QVERIFY(!window->removeButton()->isEnabled());
    QTest::mouseClick(window->linkList()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      window->linkList()->visualItemRect(window->linkList()->item(1)).center());
    QVERIFY(window->removeButton()->isEnabled());

    doubleClick(*window, 1);
    // Double-clicking an existing file hands its path to the platform's openDocument, exactly
    // once.
    QCOMPARE(m_platform.argumentsOf("openDocument"), QStringList{guide});
}

void TestResourceLinksWindow::removingTheOnlyEntryDeletesTheFile_data()
{
    // Covers both ways the only entry can come about: read from a file written before opening, or
    // added with "+" in this window, which writes the file at once.
    QTest::addColumn<bool>("writtenInThisOpening");
    QTest::newRow("file read at opening") << false;
    QTest::newRow("file first written in this opening") << true;
}

void TestResourceLinksWindow::removingTheOnlyEntryDeletesTheFile()
{
    QFETCH(bool, writtenInThisOpening);
    const QString guide = Fixtures::writeFile(m_root->path(), "Guide.pdf", "%PDF");
    if (writtenInThisOpening)
        m_prompts.answerPath(guide);
    else
        Fixtures::writeFile(m_context.folders.applicationData, listFile,
                            ("Guide.pdf@@@" + guide + "\n").toUtf8());

    auto window = openWindow();
    QVERIFY(window);
    if (writtenInThisOpening)
        QTest::mouseClick(window->addButton(), Qt::LeftButton);
    // The list file exists before the removal in both rows, so its absence afterwards is the
    // window's doing.
    QVERIFY(QFileInfo::exists(listPath()));
    QCOMPARE(window->linkList()->count(), 1);

    window->linkList()->setCurrentRow(0);
    QTest::mouseClick(window->removeButton(), Qt::LeftButton);
    QCOMPARE(window->linkList()->count(), 0);
    QVERIFY(!window->removeButton()->isEnabled());
    QVERIFY(!QFileInfo::exists(listPath()));

    // Closing with an empty list must not write the file back.
    window->close();
    QVERIFY(!QFileInfo::exists(listPath()));
    auto reopened = openWindow();
    QVERIFY(reopened);
    QCOMPARE(reopened->linkList()->count(), 0);
    QVERIFY(QFileInfo::exists(guide)); // the entry goes, never the file it names
}

void TestResourceLinksWindow::changesAreWrittenAtClose()
{
    Fixtures::writeFile(m_context.folders.applicationData, listFile, "A@@@a###B@@@b###C@@@c\n");
    // Three days back, so a rewrite at close would show as a newer modification time.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile file(listPath());
        // setFileTime needs an open file, and ReadWrite opens it without truncating the three
        // entries.
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(old, QFileDevice::FileModificationTime));
    }

    // Only looked at: the file is not written.
    auto window = openWindow();
    QVERIFY(window);
    QCOMPARE(rows(*window), (QStringList{"A|a", "B|b", "C|c"}));
    window->close();
    QCOMPARE(QFileInfo(listPath()).lastModified(), old);

    auto changed = openWindow();
    QVERIFY(changed);
    // Removing A leaves rows B, C; moving row 1 to row 0 gives C, B, the order expected in the
    // file after close.
    changed->linkList()->setCurrentRow(0);
    QTest::mouseClick(changed->removeButton(), Qt::LeftButton);
    QVERIFY(changed->linkList()->model()->moveRow(QModelIndex(), 1, QModelIndex(), 0)); // as a drag does
    // Unlike "+", a removal that leaves rows and a reordering are both held until close.
    QCOMPARE(Fixtures::readFile(listPath()), QByteArray("A@@@a###B@@@b###C@@@c\n"));
    changed->close();
    QCOMPARE(Fixtures::readFile(listPath()), QByteArray("C@@@c###B@@@b\n"));
}

void TestResourceLinksWindow::readingGivesPictures()
{
    const QString guide = Fixtures::writeFile(m_root->path(), "Guide.pdf", "%PDF");
    // Never created under the root, so its entry reads as a file that has gone.
    const QString gone = m_root->path() + "/gone/www/index.html";
    Fixtures::writeFile(m_context.folders.applicationData, listFile,
                        ("Guide@@@" + guide +
                         "###Site@@@www.example.com###Bob@@@bob@example.com###Notes@@@notes###"
                         "Old page@@@" +
                         gone + "\n")
                            .toUtf8());
    auto window = openWindow();
    QVERIFY(window);
    QStringList kinds;
    for (int row = 0; row < window->linkList()->count(); ++row)
        kinds << pictureKind(window->linkList()->item(row));
    // A file that has gone is only text: here its path holds "www", so it shows the web picture.
    QCOMPARE(kinds, (QStringList{"file", "web", "mail", "", "web"}));
    QCOMPARE(window->linkList()->visualItemRect(window->linkList()->item(0)).height(), 24);

    // Row 4 is the gone file; double-clicking it must record no platform call.
    doubleClick(*window, 4);
    QVERIFY(m_platform.calls.isEmpty());
}

void TestResourceLinksWindow::dropRules_data()
{
    QTest::addColumn<QString>("kind");        // "text", "files" or "other"
    QTest::addColumn<QStringList>("payload"); // the text, or file names made under the root
    QTest::addColumn<QStringList>("expectedRows");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("opens"); // what a double-click on the row hands to the platform

    // The dropped text is stored unchanged as both name and value; only opening puts the mailto:
    // scheme in front.
    QTest::newRow("e-mail address") << "text" << QStringList{"bob@example.com"}
                                    << QStringList{"bob@example.com|bob@example.com"} << 0 << "mail"
                                    << "openUrl mailto:bob@example.com";
    QTest::newRow("mailto: address opens unchanged")
        << "text" << QStringList{"mailto:bob@example.com"}
        << QStringList{"mailto:bob@example.com|mailto:bob@example.com"} << 0 << "mail"
        << "openUrl mailto:bob@example.com";
    QTest::newRow("web address") << "text" << QStringList{"www.example.com/themes"}
                                 << QStringList{"www.example.com/themes|www.example.com/themes"} << 0 << "web"
                                 << "openUrl http://www.example.com/themes";
    // Text that is neither kind of address is ignored silently, with no row and no beep, unlike
    // data that is neither text nor files.
    QTest::newRow("plain text") << "text" << QStringList{"just some words"} << QStringList() << 0 << ""
                                << "";
    // Data of another type is refused with one beep.
    QTest::newRow("neither file nor text") << "other" << QStringList() << QStringList() << 1 << ""
                                           << "";
    // Of several dropped files only the first becomes a row; %1 stands for the temporary root and
    // is filled in by dropRules.
    QTest::newRow("first of two files")
        << "files" << QStringList{"one.css", "two.css"} << QStringList{"one.css|%1/one.css"} << 0 << "file"
        << "openDocument %1/one.css";
    // Text containing a separator would break the entry format, so it is refused with a beep and
    // nothing is written.
    QTest::newRow("text holding a separator")
        << "text" << QStringList{"a###bob@example.com"} << QStringList() << 1 << ""
        << "";
    // Text spanning two lines is refused like a separator.
    QTest::newRow("text over two lines")
        << "text" << QStringList{"bob@example.com\nann@example.com"} << QStringList() << 1 << ""
        << "";
    QTest::newRow("file named with a separator")
        << "files" << QStringList{"a@@@b.css"} << QStringList() << 1 << ""
        << "";
    // Its last "#" would run into the separator after it.
    QTest::newRow("address ending in #")
        << "text" << QStringList{"www.example.com/page#"} << QStringList() << 1 << ""
        << "";
    // A file path ending in "#" is refused for the same reason as the address above.
    QTest::newRow("file named C#") << "files" << QStringList{"C#"} << QStringList() << 1 << ""
                                   << "";
}

void TestResourceLinksWindow::dropRules()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, payload);
    QFETCH(QStringList, expectedRows);
    QFETCH(int, beeps);
    QFETCH(QString, picture);
    QFETCH(QString, opens);
    const QString root = m_root->path();

    auto window = openWindow();
    QVERIFY(window);
    // Lives on the stack; drop only borrows it for its three events.
    QMimeData data;
    if (kind == QLatin1String("text")) {
        data.setText(payload.first());
    } else if (kind == QLatin1String("files")) {
        QList<QUrl> urls;
        // Each named file is written under the root first, so the drop carries URLs of real files.
        for (const QString &name : std::as_const(payload))
            urls << QUrl::fromLocalFile(Fixtures::writeFile(root, name, "body {}"));
        data.setUrls(urls);
    } else {
        // Eight bytes of a type that is neither text nor URLs; their content does not matter.
        data.setData("application/x-color", QByteArray(8, '\xff'));
    }
    drop(*window, &data);

    QStringList wanted;
    for (const QString &row : std::as_const(expectedRows))
        wanted << QString(row).replace("%1", root);
    QCOMPARE(rows(*window), wanted);
    QCOMPARE(m_platform.beeps, beeps);
    // A refused or ignored drop must not create the list file.
    if (wanted.isEmpty()) {
        QVERIFY(!QFileInfo::exists(listPath()));
        return;
    }
    const QStringList entry = wanted.first().split('|');
    // An accepted drop is written at once, as a single entry.
    QCOMPARE(Fixtures::readFile(listPath()), (entry.at(0) + "@@@" + entry.at(1) + "\n").toUtf8());
    QCOMPARE(pictureKind(window->linkList()->item(0)), picture);

    doubleClick(*window, 0);
    // The expected call splits at its space into the operation name and its one argument, such as
    // "openDocument" and the root-based file path.
    const QStringList call = QString(opens).replace("%1", root).split(' ');
    // Exactly one kind of operation is recorded, with exactly one argument.
    QCOMPARE(m_platform.operations(), QStringList{call.at(0)});
    QCOMPARE(m_platform.argumentsOf(call.at(0)), QStringList{call.at(1)});
}

void TestResourceLinksWindow::renameInPlace_data()
{
    // A refused name leaves the old one and beeps once; a trailing "@" is refused because it would
    // run into the "@@@" that follows the name in the file.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("beeps");
    QTest::newRow("new name") << "Theme Manual"
                              << "Theme Manual" << 0;
    QTest::newRow("separator refused") << "Man###ual"
                                       << "Guide" << 1;
    QTest::newRow("field separator refused") << "Man@@@ual"
                                             << "Guide" << 1;
    QTest::newRow("name ending in @ refused") << "Guide@"
                                              << "Guide" << 1;
}

void TestResourceLinksWindow::renameInPlace()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(int, beeps);
    // The path never exists; renaming touches only the shown name.
    Fixtures::writeFile(m_context.folders.applicationData, listFile, "Guide@@@/nowhere/Guide.pdf\n");
    auto window = openWindow();
    QVERIFY(window);
    QWidget *viewport = window->linkList()->viewport();
    const QPoint at = window->linkList()->visualItemRect(window->linkList()->item(0)).center();

    // A plain click only selects.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(!viewport->findChild<QLineEdit *>());

    // Ctrl+click opens an in-place line editor on the row, and the row stays selected.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, at);
    auto *editor = viewport->findChild<QLineEdit *>();
    QVERIFY(editor);
    QVERIFY(window->linkList()->item(0)->isSelected());
    // Selecting all first makes the typed text replace the old name rather than add to it.
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // Polls until the editor has closed, whether it was deleted or only hidden.
    QTRY_VERIFY(!viewport->findChild<QLineEdit *>() || !viewport->findChild<QLineEdit *>()->isVisible());

    QListWidgetItem *item = window->linkList()->item(0);
    QCOMPARE(item->text(), kept);
    QCOMPARE(m_platform.beeps, beeps);
    // The row is editable only while that editor is open.
    QVERIFY(!(item->flags() & Qt::ItemIsEditable));

    // Close writes the list, so the file shows which name was kept, with the path unchanged.
    window->close();
    QCOMPARE(Fixtures::readFile(listPath()), (kept + "@@@/nowhere/Guide.pdf\n").toUtf8());
}

void TestResourceLinksWindow::oneWindowAtMost()
{
    Fixtures::writeFile(m_context.folders.applicationData, listFile, "A@@@a\n");
    // Held in a QPointer because the window is not owned here and is expected to delete itself
    // once closed.
    QPointer<ResourceLinksWindow> first = ResourceLinksWindow::showOrRaise(m_context);
    // A second call returns the same window instead of making another.
    QCOMPARE(ResourceLinksWindow::showOrRaise(m_context), first.data());
    int count = 0;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows)
        count += qobject_cast<ResourceLinksWindow *>(widget) ? 1 : 0;
    QCOMPARE(count, 1);

    first->close();
    // The deletion may happen later in the event loop, so the check polls until the pointer
    // clears.
    QTRY_VERIFY(first.isNull());
    // With the first window gone a new one is made, which reads the list file again; cleanup
    // deletes it.
    ResourceLinksWindow *second = ResourceLinksWindow::showOrRaise(m_context);
    QCOMPARE(rows(*second), QStringList{"A|a"});
}

void TestResourceLinksWindow::saveFailureIsReportedAndNothingIsReplaced()
{
    // The list file's place is taken by a folder: it can be neither read nor replaced.
    QVERIFY(QDir().mkpath(listPath()));
    // A file inside that folder shows at the end whether the folder was removed or replaced.
    Fixtures::writeFile(listPath(), "inside.txt", "keep");
    const QString guide = Fixtures::writeFile(m_root->path(), "Guide.pdf", "%PDF");
    // One chooser answer, so "+" has an entry to save.
    m_prompts.answerPath(guide);
    auto window = openWindow();
    QVERIFY(window);

    QTest::mouseClick(window->addButton(), Qt::LeftButton);
    // The failed save is reported through the prompts with this exact text.
    QCOMPARE(m_prompts.messages(), QStringList{"The list of resource links could not be saved."});
    window->linkList()->setCurrentRow(0);
    // Removal and close try to update the list again; the folder and its file must survive both.
    QTest::mouseClick(window->removeButton(), Qt::LeftButton);
    window->close();
    QCOMPARE(Fixtures::readFile(listPath() + "/inside.txt"), QByteArray("keep"));
}

// Runs the tests under a full QApplication, which the widgets and drag events need.
QTEST_MAIN(TestResourceLinksWindow)
#include "tst_resourcelinkswindow.moc"
