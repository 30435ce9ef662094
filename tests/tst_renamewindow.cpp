/*
 * Tests renameWindow against real theme folders, Ocean.rwtheme and Sea.rwtheme, in a temporary
 * directory, with a shown main window as parent. Controls are found by object name: StaticText1 is
 * the prompt, EditField1 the name field, PushButton1 OK and PushButton2 Cancel. Each test opens
 * the window without blocking, types or clicks, and checks the renamed signal, the files on disk
 * and the recorded prompt messages. A QPointer shows when the window has destroyed itself after
 * finishing.
 */
#include "fixtures.h"
#include "scriptedprompts.h"
#include "themes/themeplist.h"
#include "ui/renamewindow.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestRenameWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void offersTheNameSelected();
    void refusedNameKeepsTheDialogOpen();
    void returnRenamesAndCloses();
    void returnOnTheOfferKeepsTheFile();
    void cancelChangesNothing();

private:
    renameWindow *openDialog(const QString &item, const QString &offered);

    // Owned by the test: created in init, deleted in cleanup along with the theme folders inside
    // it.
    QTemporaryDir *m_dir = nullptr;
    // Parent of every window opened; deleting it in cleanup also removes any window a test did not
    // close.
    QWidget *m_mainWindow = nullptr;
    ScriptedPrompts m_prompts;
    QString m_ocean;
};

void TestRenameWindow::init()
{
    m_dir = new QTemporaryDir;
    m_ocean = Fixtures::makeTheme(m_dir->path(), QStringLiteral("Ocean.rwtheme"));
    // A second theme so that Sea is a name already taken in the same folder.
    Fixtures::makeTheme(m_dir->path(), QStringLiteral("Sea.rwtheme"));
    m_prompts.clear();
    m_mainWindow = new QWidget;
    m_mainWindow->resize(600, 400);
    m_mainWindow->show();
    QVERIFY(QTest::qWaitForWindowActive(m_mainWindow));
}

void TestRenameWindow::cleanup()
{
    delete m_mainWindow;
    delete m_dir;
}

renameWindow *TestRenameWindow::openDialog(const QString &item, const QString &offered)
{
    // Opens window-modal and returns at once so the test can keep driving it; item is the path to
    // rename and offered is the text shown in EditField1.
    auto *dialog = new renameWindow(m_prompts, item, offered, m_mainWindow);
    dialog->open();
    return dialog;
}

void TestRenameWindow::offersTheNameSelected()
{
    renameWindow *dialog = openDialog(m_ocean, QStringLiteral("Ocean"));
    QVERIFY(QTest::qWaitForWindowActive(dialog));

    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->parentWidget(), m_mainWindow);
    QCOMPARE(dialog->size(), QSize(300, 124));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("StaticText1"))->text(), QStringLiteral("Enter new item name:"));
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("EditField1"));
    QCOMPARE(field->text(), QStringLiteral("Ocean"));
    // The full offer is selected, so any typed text replaces it rather than being appended.
    QCOMPARE(field->selectedText(), QStringLiteral("Ocean"));
    QCOMPARE(dialog->focusWidget(), field);
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("PushButton1"));
    auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("PushButton2"));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    dialog->close();
}

void TestRenameWindow::refusedNameKeepsTheDialogOpen()
{
    QPointer<renameWindow> dialog = openDialog(m_ocean, QStringLiteral("Ocean"));
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QSignalSpy renamed(dialog.data(), &renameWindow::renamed);
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("EditField1"));
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("PushButton1"));

    // A slash is refused first, then the existing name Sea. Each refusal adds one message in
    // order, and the window stays open with the refused text still in the field.
    field->setText(QStringLiteral("a/b"));
    QTest::mouseClick(ok, Qt::LeftButton);
    field->setText(QStringLiteral("Sea"));
    QTest::mouseClick(ok, Qt::LeftButton);

    QCOMPARE(m_prompts.messages(),
             QStringList({QStringLiteral("A name cannot be \".\" or \"..\" and cannot contain \"/\"."),
                          QStringLiteral("A file with that name already exists in that location.")}));
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(field->text(), QStringLiteral("Sea"));
    QCOMPARE(renamed.count(), 0);
    QVERIFY(QFileInfo::exists(m_ocean));
    dialog->close();
}

void TestRenameWindow::returnRenamesAndCloses()
{
    QPointer<renameWindow> dialog = openDialog(m_ocean, QStringLiteral("Ocean"));
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QSignalSpy renamed(dialog.data(), &renameWindow::renamed);
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("EditField1"));

    // Typing replaces the selected "Ocean", leaving Deep.
    QTest::keyClicks(field, QStringLiteral("Deep"));
    QTest::keyClick(field, Qt::Key_Return);

    const QString newPath = QDir(m_dir->path()).filePath(QStringLiteral("Deep.rwtheme"));
    QCOMPARE(renamed.count(), 1);
    // The arguments are old path, new path and new file name; the extension is added back from the
    // item, since the field never showed it.
    QCOMPARE(renamed.first(), QVariantList({m_ocean, newPath, QStringLiteral("Deep.rwtheme")}));
    // The new theme's property list is expected to name it Deep.
    QCOMPARE(Fixtures::readFile(ThemePlist::propertyListPath(newPath)), Fixtures::themePlist(QStringLiteral("Deep")));
    // Polls until the window has destroyed itself, which happens after the Return key event is
    // handled.
    QTRY_VERIFY(!dialog);
}

void TestRenameWindow::returnOnTheOfferKeepsTheFile()
{
    const QString page = QDir(m_ocean).filePath(QStringLiteral("Contents/index.html"));
    QPointer<renameWindow> dialog = openDialog(page, QStringLiteral("index"));
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QSignalSpy renamed(dialog.data(), &renameWindow::renamed);

    // Return without a change closes the window and leaves the file, the signal and the prompts
    // untouched.
    QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("EditField1")), Qt::Key_Return);

    QTRY_VERIFY(!dialog);
    QCOMPARE(renamed.count(), 0);
    QVERIFY(QFileInfo::exists(page));
    QVERIFY(m_prompts.requests().isEmpty());

    // A new name typed over the offer keeps the extension the field did not show.
    dialog = openDialog(page, QStringLiteral("index"));
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QSignalSpy renamedAgain(dialog.data(), &renameWindow::renamed);
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("EditField1")), QStringLiteral("home"));
    QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("EditField1")), Qt::Key_Return);

    QTRY_VERIFY(!dialog);
    const QString home = QDir(m_ocean).filePath(QStringLiteral("Contents/home.html"));
    QCOMPARE(renamedAgain.count(), 1);
    QCOMPARE(renamedAgain.first(), QVariantList({page, home, QStringLiteral("home.html")}));
    QVERIFY(QFileInfo::exists(home));
}

void TestRenameWindow::cancelChangesNothing()
{
    QPointer<renameWindow> dialog = openDialog(m_ocean, QStringLiteral("Ocean"));
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QSignalSpy renamed(dialog.data(), &renameWindow::renamed);
    // The name is changed before Cancel to show that Cancel discards it.
    dialog->findChild<QLineEdit *>(QStringLiteral("EditField1"))->setText(QStringLiteral("Other"));

    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("PushButton2")), Qt::LeftButton);

    QTRY_VERIFY(!dialog);
    QCOMPARE(renamed.count(), 0);
    QVERIFY(QFileInfo::exists(m_ocean));
    QVERIFY(m_prompts.requests().isEmpty());
}

QTEST_MAIN(TestRenameWindow)
#include "tst_renamewindow.moc"
