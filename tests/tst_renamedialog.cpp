/*
 * Tests the rename dialog against real theme folders, Ocean.rwtheme and Sea.rwtheme, in a
 * temporary directory, with a shown main window as parent. Each test opens the dialog window-modal
 * without blocking and drives it with key presses and clicks through its accessors. It then checks
 * the renamed signal, the files on disk and the messages ScriptedPrompts recorded. A QPointer to
 * the dialog shows when it has destroyed itself after an accepted or cancelled edit.
 */
#include "fixtures.h"
#include "scriptedprompts.h"
#include "themes/themeplist.h"
#include "ui/renamedialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestRenameDialog : public QObject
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
    RenameDialog *openDialog(const QString &item, const QString &offered);

    // Created in init and deleted in cleanup, which removes the theme folders with it.
    QTemporaryDir *m_dir = nullptr;
    // Parent of each dialog; deleting it in cleanup also deletes any dialog a test left open.
    QWidget *m_mainWindow = nullptr;
    ScriptedPrompts m_prompts;
    QString m_ocean;
};

void TestRenameDialog::init()
{
    m_dir = new QTemporaryDir;
    m_ocean = Fixtures::makeTheme(m_dir->path(), QStringLiteral("Ocean.rwtheme"));
    // Sea exists so that renaming Ocean to Sea collides with an existing name.
    Fixtures::makeTheme(m_dir->path(), QStringLiteral("Sea.rwtheme"));
    m_prompts.clear();
    m_mainWindow = new QWidget;
    m_mainWindow->resize(600, 400);
    m_mainWindow->show();
    QVERIFY(QTest::qWaitForWindowActive(m_mainWindow));
}

void TestRenameDialog::cleanup()
{
    delete m_mainWindow;
    delete m_dir;
}

// Opens the dialog without waiting for it to finish, so the test keeps control. item is the full
// path and offered is the text put in the field.
RenameDialog *TestRenameDialog::openDialog(const QString &item, const QString &offered)
{
    auto *dialog = new RenameDialog(m_prompts, item, offered, m_mainWindow);
    dialog->open();
    return dialog;
}

void TestRenameDialog::offersTheNameSelected()
{
    RenameDialog *dialog = openDialog(m_ocean, QStringLiteral("Ocean"));
    QVERIFY(QTest::qWaitForWindowActive(dialog));

    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->parentWidget(), m_mainWindow);
    QCOMPARE(dialog->size(), QSize(300, 124));
    QCOMPARE(dialog->promptLabel()->text(), QStringLiteral("Enter new item name:"));
    auto *field = dialog->nameField();
    QCOMPARE(field->text(), QStringLiteral("Ocean"));
    // The whole offer is selected, so typed text replaces it; the tests that type a new name rely
    // on this.
    QCOMPARE(field->selectedText(), QStringLiteral("Ocean"));
    QCOMPARE(dialog->focusWidget(), field);
    auto *ok = dialog->okButton();
    auto *cancel = dialog->cancelButton();
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    dialog->close();
}

void TestRenameDialog::refusedNameKeepsTheDialogOpen()
{
    QPointer<RenameDialog> dialog = openDialog(m_ocean, QStringLiteral("Ocean"));
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QSignalSpy renamed(dialog.data(), &RenameDialog::renamed);
    auto *field = dialog->nameField();
    auto *ok = dialog->okButton();

    // Two refused names in turn, one containing a slash and one matching the existing Sea theme.
    // Each records a message and leaves the dialog open with the text as typed.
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

void TestRenameDialog::returnRenamesAndCloses()
{
    QPointer<RenameDialog> dialog = openDialog(m_ocean, QStringLiteral("Ocean"));
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QSignalSpy renamed(dialog.data(), &RenameDialog::renamed);
    auto *field = dialog->nameField();

    // The typed text replaces the selected offer, so the field reads Deep.
    QTest::keyClicks(field, QStringLiteral("Deep"));
    QTest::keyClick(field, Qt::Key_Return);

    const QString newPath = QDir(m_dir->path()).filePath(QStringLiteral("Deep.rwtheme"));
    QCOMPARE(renamed.count(), 1);
    // The signal carries the old path, the new path and the new file name; the .rwtheme extension
    // comes from the item, since the field showed only Ocean.
    QCOMPARE(renamed.first(), QVariantList({m_ocean, newPath, QStringLiteral("Deep.rwtheme")}));
    // The renamed theme's property list is expected to carry the new name as well.
    QCOMPARE(Fixtures::readFile(ThemePlist::propertyListPath(newPath)),
             Fixtures::themePlist(QStringLiteral("Deep")));
    // The dialog destroys itself after emitting, so the QPointer clears only once events are
    // processed.
    QTRY_VERIFY(!dialog);
}

void TestRenameDialog::returnOnTheOfferKeepsTheFile()
{
    const QString page = QDir(m_ocean).filePath(QStringLiteral("Contents/index.html"));
    QPointer<RenameDialog> dialog = openDialog(page, QStringLiteral("index"));
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QSignalSpy renamed(dialog.data(), &RenameDialog::renamed);

    // Return on the untouched offer closes the dialog without renaming, emitting or prompting.
    QTest::keyClick(dialog->nameField(), Qt::Key_Return);

    QTRY_VERIFY(!dialog);
    QCOMPARE(renamed.count(), 0);
    QVERIFY(QFileInfo::exists(page));
    QVERIFY(m_prompts.requests().isEmpty());

    // A new name typed over the offer keeps the extension the field did not show.
    dialog = openDialog(page, QStringLiteral("index"));
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QSignalSpy renamedAgain(dialog.data(), &RenameDialog::renamed);
    QTest::keyClicks(dialog->nameField(), QStringLiteral("home"));
    QTest::keyClick(dialog->nameField(), Qt::Key_Return);

    QTRY_VERIFY(!dialog);
    const QString home = QDir(m_ocean).filePath(QStringLiteral("Contents/home.html"));
    QCOMPARE(renamedAgain.count(), 1);
    QCOMPARE(renamedAgain.first(), QVariantList({page, home, QStringLiteral("home.html")}));
    QVERIFY(QFileInfo::exists(home));
}

void TestRenameDialog::cancelChangesNothing()
{
    QPointer<RenameDialog> dialog = openDialog(m_ocean, QStringLiteral("Ocean"));
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QSignalSpy renamed(dialog.data(), &RenameDialog::renamed);
    // The edited name is discarded by Cancel.
    dialog->nameField()->setText(QStringLiteral("Other"));

    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);

    QTRY_VERIFY(!dialog);
    QCOMPARE(renamed.count(), 0);
    QVERIFY(QFileInfo::exists(m_ocean));
    QVERIFY(m_prompts.requests().isEmpty());
}

QTEST_MAIN(TestRenameDialog)
#include "tst_renamedialog.moc"
