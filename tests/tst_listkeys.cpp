#include "browser/toolbaritem.h"
#include "mainwindowfixture.h"
#include "ui/renamedialog.h"

#include <QDirIterator>

// The keys of the toolbar's commands, pressed while a theme list or the editor has the focus.
namespace {

// Every file and folder below the test's folder.
QStringList itemsBelow(const QString &root)
{
    QStringList items;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        items.append(it.next());
    items.sort();
    return items;
}

// What a command leaves behind that a user would see.
struct Effects
{
    int questions = 0;         // Delete asks before trashing
    bool renameDialog = false; // Rename opens its dialog
    bool copyMade = false;     // Duplicate makes a copy beside the item
    int reveals = 0;           // Reveal asks the desktop to show the item

    bool operator==(const Effects &o) const
    {
        return questions == o.questions && renameDialog == o.renameDialog && copyMade == o.copyMade &&
               reveals == o.reveals;
    }
};

// The effects since `itemsBefore` was taken and the prompts were last cleared.
Effects effectsOn(const MainWindowFixture &h, const QStringList &itemsBefore)
{
    Effects seen;
    for (const ScriptedPrompts::Request &request : h.prompts.requests())
        seen.questions += request.kind == ScriptedPrompts::Kind::Question;
    const auto *dialog = h.window->findChild<RenameDialog *>();
    seen.renameDialog = dialog && dialog->isVisible();
    const QStringList items = itemsBelow(h.root.path());
    for (const QString &item : items)
        seen.copyMade =
            seen.copyMade || (!itemsBefore.contains(item) && item.contains(QStringLiteral(" copy")));
    seen.reveals = int(h.platform.operations().count(QStringLiteral("revealInFileManager")));
    return seen;
}

QString describe(const Effects &e)
{
    return QStringLiteral("questions %1, rename dialog %2, copy %3, reveals %4")
        .arg(e.questions)
        .arg(e.renameDialog)
        .arg(e.copyMade)
        .arg(e.reveals);
}

// Opens `folder` with the Themes toggle; its themes are then listed in the window's third list.
FileLister *openThemeFolder(MainWindowFixture &h, const QString &folder)
{
    h.prompts.answerPath(folder);
    h.window->toolBar()->item(ToolItems::themes)->trigger();
    const bool shown = QTest::qWaitFor([&h] { return h.window->openedFolderList()->isVisible(); });
    return shown ? h.window->openedFolderList() : nullptr;
}

enum class Place { UserList, ShippedList, OpenedFolder };

} // namespace

Q_DECLARE_METATYPE(Place)

class TestListKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyOnTheFocusedList_data();
    void keyOnTheFocusedList();
    void sameKeysInTheEditorStayTheEditors();
};

void TestListKeys::keyOnTheFocusedList_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("item"); // the toolbar item the key stands for
    QTest::addColumn<bool>("runs");

    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const struct
    {
        const char *name;
        int key;
        int modifiers;
        QString item;
    } keys[] = {
        {"Delete", Qt::Key_Delete, none, ToolItems::remove},
        {"F2", Qt::Key_F2, none, ToolItems::rename},
        {"Ctrl+D", Qt::Key_D, ctrl, ToolItems::duplicate},
        {"Ctrl+Shift+R", Qt::Key_R, ctrlShift, ToolItems::reveal},
    };
    for (const auto &k : keys) {
        QTest::addRow("%s on a user theme", k.name)
            << Place::UserList << k.key << k.modifiers << k.item << true;
        // The shipped themes are only browsed: of these, only Duplicate is offered there.
        QTest::addRow("%s on a shipped theme", k.name)
            << Place::ShippedList << k.key << k.modifiers << k.item << (k.item == ToolItems::duplicate);
    }
    QTest::newRow("Delete in an opened folder of themes")
        << Place::OpenedFolder << int(Qt::Key_Delete) << none << ToolItems::remove << true;
    QTest::newRow("F2 in an opened folder of themes")
        << Place::OpenedFolder << int(Qt::Key_F2) << none << ToolItems::rename << true;
}

void TestListKeys::keyOnTheFocusedList()
{
    QFETCH(Place, place);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, item);
    QFETCH(bool, runs);

    MainWindowFixture h;
    const QString folder = place == Place::UserList      ? h.userThemes()
                           : place == Place::ShippedList ? h.shippedThemes()
                                                         : h.root.filePath(QStringLiteral("Downloads"));
    const QString ocean = Fixtures::makeTheme(folder, QStringLiteral("Ocean.rwtheme"));
    Fixtures::makeTheme(h.userThemes(), QStringLiteral("Harbour.rwtheme"));
    MainWindow *w = h.open();
    FileLister *list = place == Place::UserList      ? w->userList()
                       : place == Place::ShippedList ? w->shippedList()
                                                     : openThemeFolder(h, folder);
    QVERIFY(list);
    QVERIFY(MainWindowFixture::clickRow(list, ocean));
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(h.toolEnabled(item), runs);
    const QStringList before = itemsBelow(h.root.path());
    h.prompts.clear();

    QTest::keyClick(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    Effects expected;
    if (runs) {
        expected.questions = item == ToolItems::remove;
        expected.renameDialog = item == ToolItems::rename;
        expected.copyMade = item == ToolItems::duplicate;
        expected.reveals = item == ToolItems::reveal;
    }
    const Effects seen = effectsOn(h, before);
    QVERIFY2(seen == expected, qPrintable(describe(seen)));
    QVERIFY(QFileInfo::exists(ocean)); // the question to trash it was answered Cancel
    if (auto *dialog = w->findChild<RenameDialog *>())
        dialog->reject();
}

void TestListKeys::sameKeysInTheEditorStayTheEditors()
{
    MainWindowFixture h;
    const QString folder = h.root.filePath(QStringLiteral("Downloads"));
    const QString ocean = Fixtures::makeTheme(folder, QStringLiteral("Ocean.rwtheme"));
    h.open();
    MainWindow *w = h.window.get();
    // A style sheet of an opened folder in the editor: all four commands are enabled for it.
    FileLister *list = openThemeFolder(h, folder);
    QVERIFY(list);
    QVERIFY(MainWindowFixture::clickRow(list, ocean + QStringLiteral("/Contents/styles.css")));
    QTRY_VERIFY(w->textArea()->isVisible());
    for (const QString &item :
         {ToolItems::remove, ToolItems::rename, ToolItems::duplicate, ToolItems::reveal})
        QVERIFY2(h.toolEnabled(item), qPrintable(item));
    QVERIFY(h.clickIntoEditor());
    w->textArea()->setCursorPosition(0, 0);
    const QString text = h.editorText();
    const QStringList before = itemsBelow(h.root.path());
    h.prompts.clear();

    const QKeyCombination keys[] = {Qt::Key_Delete, Qt::Key_F2, Qt::CTRL | Qt::Key_D,
                                    Qt::CTRL | Qt::SHIFT | Qt::Key_R};
    for (const QKeyCombination combination : keys)
        QTest::keyClick(w->textArea(), combination.key(), combination.keyboardModifiers());

    const Effects seen = effectsOn(h, before);
    QVERIFY2(seen == Effects(), qPrintable(describe(seen)));
    QVERIFY(w->textArea()->hasFocus());
    // Delete was the editor's: it took the first character.
    QCOMPARE(h.editorText(), text.mid(1));
}

QTEST_MAIN(TestListKeys)
#include "tst_listkeys.moc"
