/*
 * Tests find and replace at two levels: the pure search and replace-all arithmetic of TextSearch,
 * then the find window driven against a live editor. FindFixture puts a TextArea in a window of
 * its own and wraps it in a TextEditor with scripted prompts and a recording platform. Each press
 * builds a fresh FindReplaceDialog, fills both fields and clicks one button. The search string and
 * startSearch live on the TextEditor, not the dialog, so Command-G tests depend on an earlier
 * press. Beeps are read from the recording platform's counter.
 */
#include "app/prefsdictionary.h"
#include "editing/textsearch.h"
#include "recordingplatform.h"
#include "scriptedprompts.h"
#include "typing.h"
#include "ui/findreplacedialog.h"
#include "ui/textarea.h"
#include "ui/texteditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// The editor in a window of its own; the find window opens over it.
struct FindFixture
{
    // Parent of the TextArea, which it deletes; declared first so it is destroyed last.
    QWidget window;
    TextArea *edit;
    ScriptedPrompts prompts;
    RecordingPlatform platform;
    PrefsDictionary prefs;
    // Declared last so it is destroyed first, while the prompts, platform and TextArea it was
    // built on still exist.
    std::unique_ptr<TextEditor> editor;

    explicit FindFixture(const QString &text)
    {
        edit = new TextArea(&window);
        (new QVBoxLayout(&window))->addWidget(edit);
        editor = std::make_unique<TextEditor>(edit, prompts, platform);
        // Marked unmodified after loading so the starting text does not count as an edit; tests
        // check textEdited() against this baseline.
        edit->setText(text);
        edit->setModified(false);
        window.resize(500, 300);
        window.show();
        window.activateWindow();
    }

    // Opens a find window, fills it and presses one of its buttons; answers whether
    // the window is still open afterwards.
    bool press(QPushButton *(FindReplaceDialog::*button)() const, const QString &find,
               const QString &replacement = QString())
    {
        // A new dialog on each press; anything a later press needs must be kept by the editor.
        FindReplaceDialog dialog(*editor, prefs, &window);
        dialog.show();
        // Answers "still open" when the dialog never becomes active, so callers that expect it to
        // close fail instead of clicking into a dialog that is not ready.
        if (!QTest::qWaitForWindowActive(&dialog))
            return true;
        dialog.findField()->setText(find);
        dialog.replaceField()->setText(replacement);
        // The member pointer picks the button, e.g. &FindReplaceDialog::findButton clicks Find.
        QTest::mouseClick((dialog.*button)(), Qt::LeftButton);
        // False means the button closed the window; emptyFieldsDoNothing expects true.
        return dialog.isVisible();
    }

    // The find-next shortcut is sent straight to the text area; after a dialog closes, tests
    // reactivate the main window before using it.
    void commandG() { QTest::keyClick(edit, Qt::Key_G, Qt::ControlModifier); }
    // The first element of the selection pair is its start offset.
    int selectionStart() const { return Typing::selectionOf(edit).first; }
    QString selected() const { return edit->selectedText(); }
};

void caretAt(TextArea *edit, int position)
{
    // Equal start and end place the caret without selecting anything.
    Typing::select(edit, position, position);
}

} // namespace

class TestFindReplace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void searchArithmetic_data();
    void searchArithmetic();
    void replaceAllArithmetic_data();
    void replaceAllArithmetic();

    void theWindow();
    void findInCapitalsSelectsSmallLetters();
    void twoFindsThenCommandGUntilTheLastMatch();
    void commandGBeforeAnySearchBeeps();
    void replaceActsOnTheFirstOccurrenceWhereverTheCaretIs();
    void replaceAllIsOneUndoableEdit();
    void replaceAllInTheEditorMatchesTheTextRule_data();
    void replaceAllInTheEditorMatchesTheTextRule();
    void replaceAllKeepsTheCaretAndTheView_data();
    void replaceAllKeepsTheCaretAndTheView();
    void emptyFieldsDoNothing_data();
    void emptyFieldsDoNothing();
    void allowEditGovernsReplaceAllOnly();
    void scrollPutsTheLineAboveTheMatchOnTop();
};

void TestFindReplace::searchArithmetic_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("s");
    QTest::addColumn<int>("startSearch");
    // When this is -1, the remaining columns are not checked.
    QTest::addColumn<int>("selectionStart"); // -1: not found
    // The match end plus one: "COLOR" found at 2 gives 2+5+1 = 8.
    QTest::addColumn<int>("nextStart");
    // Counts the line feeds before nextStart, minus one. "foo" at 9 in "l0\nl1\nl2\nfoo bar" has 3
    // feeds before 13, so it gives 2, whose line starts at 6.
    QTest::addColumn<int>("topLine");
    QTest::addColumn<int>("topLineStart");

    const QString twice = QStringLiteral("a color\nCOLOR");
    QTest::newRow("capitals") << twice << "COLOR" << 0 << 2 << 8 << 0 << 0;
    QTest::newRow("from startSearch on") << twice << "color" << 8 << 8 << 14 << 0 << 0;
    // startSearch 0 and 1 both start at the beginning: "a" is found at 0 and the next search
    // begins at 0+1+1 = 2.
    QTest::newRow("startSearch 1 is the beginning") << twice << "a" << 1 << 0 << 2 << 0 << 0;
    // 14 lies past the 13-character text; the search does not restart from the top.
    QTest::newRow("no wrap-around") << twice << "color" << 14 << -1 << 14 << 0 << 0;
    QTest::newRow("line above the match on top") << "l0\nl1\nl2\nfoo bar" << "foo" << 0 << 9 << 13 << 2 << 6;
    // The feed at 12 lies before nextStart 13, so four feeds are counted and the top line is 3,
    // starting at 9.
    QTest::newRow("line feed right after the match counts")
        << "l0\nl1\nl2\nfoo\nx" << "foo" << 0 << 9 << 13 << 3 << 9;
    QTest::newRow("block separators are line feeds")
        << QStringLiteral("l0\u2029l1\u2029foo") << "foo" << 0 << 6 << 10 << 1 << 3;
    QTest::newRow("blanks are part of the string") << "a color" << " color" << 0 << 1 << 8 << 0 << 0;
    // The leading blank is matched literally, so " color" does not match "-color".
    QTest::newRow("only the trimmed form occurs") << "a-color" << " color" << 0 << -1 << 0 << 0 << 0;
    QTest::newRow("empty string") << "abc" << "" << 0 << -1 << 0 << 0 << 0;
}

void TestFindReplace::searchArithmetic()
{
    QFETCH(QString, text);
    QFETCH(QString, s);
    QFETCH(int, startSearch);
    QFETCH(int, selectionStart);
    QFETCH(int, nextStart);
    QFETCH(int, topLine);
    QFETCH(int, topLineStart);

    const SearchResult result = TextSearch::searchText(text, s, startSearch);
    QCOMPARE(result.found, selectionStart >= 0);
    if (!result.found)
        return;
    QCOMPARE(result.selectionStart, selectionStart);
    // The selection is always as long as the search string.
    QCOMPARE(result.selectionLength, int(s.size()));
    QCOMPARE(result.startSearch, nextStart);
    QCOMPARE(result.topLine, topLine);
    QCOMPARE(result.topLineStart, topLineStart);
}

void TestFindReplace::replaceAllArithmetic_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");

    QTest::newRow("case ignored") << "Red red RED" << "red" << "blue" << "blue blue blue" << 3;
    QTest::newRow("replacement not searched again") << "ab" << "a" << "aa" << "aab" << 1;
    // Matches do not overlap: "aa" takes the first two of "aaa", and the last "a" is kept.
    QTest::newRow("one pass from the start") << "aaa" << "aa" << "b" << "ba" << 1;
    QTest::newRow("kept around the matches") << "x red y" << "RED" << "-" << "x - y" << 1;
    QTest::newRow("line breaks kept") << QStringLiteral("a\u2029a") << "a" << "b" << QStringLiteral("b\u2029b") << 2;
    QTest::newRow("no match") << "abc" << "x" << "y" << "abc" << 0;
}

void TestFindReplace::replaceAllArithmetic()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QFETCH(int, count);

    const ReplaceAllResult whole = TextSearch::replaceAll(text, find, replacement);
    QCOMPARE(whole.text, expected);
    QCOMPARE(whole.count, count);

    // The span form rebuilds the same text from the unchanged head and tail.
    const ReplaceAllResult span = TextSearch::replaceAll(text, find, replacement, ReplaceAllScope::ChangedSpan);
    QCOMPARE(span.count, count);
    // from and to are read only when something matched.
    if (count > 0)
        QCOMPARE(text.left(span.from) + span.text + text.mid(span.to), expected);
}

void TestFindReplace::theWindow()
{
    FindFixture f(QStringLiteral("text"));
    FindReplaceDialog dialog(*f.editor, f.prefs, &f.window);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Find"));
    // The dialog's fixed size.
    QCOMPARE(dialog.size(), QSize(414, 152));
    QCOMPARE(dialog.findLabel()->text(), QStringLiteral("Find"));
    QCOMPARE(dialog.replaceLabel()->text(), QStringLiteral("Replace With"));
    const QList<QPair<QPushButton *, QString>> buttons = {
        {dialog.findButton(), QStringLiteral("Find")},
        {dialog.replaceButton(), QStringLiteral("Replace")},
        {dialog.replaceAllButton(), QStringLiteral("Replace All")},
        {dialog.cancelButton(), QStringLiteral("Cancel")}};
    for (const auto &[button, caption] : buttons) {
        QCOMPARE(button->text(), caption);
        // No button is default or auto-default, so pressing Return in a field presses none of
        // them.
        QVERIFY(!button->isDefault() && !button->autoDefault());
    }
    QVERIFY(dialog.findField()->text().isEmpty() && dialog.replaceField()->text().isEmpty());

    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // Cancel closes the window without touching the text.
    QCOMPARE(f.edit->text(), QStringLiteral("text"));
}

void TestFindReplace::findInCapitalsSelectsSmallLetters()
{
    FindFixture f(QStringLiteral("a color and another color"));
    // Find closes the window and selects the lower-case match at 2; startSearch becomes 2+5+1 = 8,
    // and the search string is kept in capitals as typed.
    QVERIFY(!f.press(&FindReplaceDialog::findButton, QStringLiteral("COLOR")));
    QCOMPARE(f.selectionStart(), 2);
    QCOMPARE(f.selected(), QStringLiteral("color"));
    QCOMPARE(f.editor->startSearch(), 8);
    QCOMPARE(f.editor->searchString(), QStringLiteral("COLOR"));
    // Focus returns to the text area.
    QCOMPARE(f.window.focusWidget(), f.edit);
    QCOMPARE(f.platform.beeps, 0);
}

void TestFindReplace::twoFindsThenCommandGUntilTheLastMatch()
{
    FindFixture f(QStringLiteral("one color\ntwo color\n"));
    QVERIFY(!f.press(&FindReplaceDialog::findButton, QStringLiteral("color")));
    QCOMPARE(f.selectionStart(), 4);
    // A second Find from the window starts from the top again, not after the current selection, so
    // it lands on 4 again.
    QVERIFY(!f.press(&FindReplaceDialog::findButton, QStringLiteral("color")));
    QCOMPARE(f.selectionStart(), 4);

    // The dialog has closed; the main window is made active again before the shortcut.
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.commandG();
    // Command-G continues from startSearch 10 (4+5+1) and finds the second "color" at 14.
    QCOMPARE(f.selectionStart(), 14);
    QCOMPARE(f.platform.beeps, 0);

    // No wrap-around: the selection stays on the last match.
    f.commandG();
    QCOMPARE(f.platform.beeps, 1);
    QCOMPARE(f.selectionStart(), 14);
    QCOMPARE(f.selected(), QStringLiteral("color"));
    QCOMPARE(f.edit->text(), QStringLiteral("one color\ntwo color\n"));
    // Finding, even when it beeps, never counts as an edit.
    QVERIFY(!f.editor->textEdited());
}

void TestFindReplace::commandGBeforeAnySearchBeeps()
{
    FindFixture f(QStringLiteral("anything"));
    f.edit->setFocus();
    caretAt(f.edit, 3);
    f.commandG();
    // With no search string yet, Command-G only beeps: no selection, no change.
    QCOMPARE(f.platform.beeps, 1);
    QVERIFY(!f.edit->hasSelectedText());
    QCOMPARE(f.edit->text(), QStringLiteral("anything"));
}

void TestFindReplace::replaceActsOnTheFirstOccurrenceWhereverTheCaretIs()
{
    const QString original = QStringLiteral("red then red");
    FindFixture f(original);
    // Caret at offset 12, the end of the text, past both occurrences.
    caretAt(f.edit, 12);
    QVERIFY(!f.press(&FindReplaceDialog::replaceButton, QStringLiteral("RED"), QStringLiteral("blue")));
    QCOMPARE(f.edit->text(), QStringLiteral("blue then red"));
    // Then the replacement is searched for and remembered for Command-G.
    QCOMPARE(f.selectionStart(), 0);
    QCOMPARE(f.selected(), QStringLiteral("blue"));
    QCOMPARE(f.editor->searchString(), QStringLiteral("blue"));
    QVERIFY(f.editor->textEdited());
    // One undo reverts the replacement, so Replace is a single undo step.
    f.edit->undo();
    QCOMPARE(f.edit->text(), original);
}

void TestFindReplace::replaceAllIsOneUndoableEdit()
{
    const QString original = QStringLiteral("Red red\nx RED y\nred");
    FindFixture f(original);
    // A prior Find sets the search state, so the test can check that Replace All leaves it alone.
    QVERIFY(!f.press(&FindReplaceDialog::findButton, QStringLiteral("x")));
    const int startSearch = f.editor->startSearch();

    QVERIFY(!f.press(&FindReplaceDialog::replaceAllButton, QStringLiteral("red"), QStringLiteral("green")));
    QCOMPARE(f.edit->text(), QStringLiteral("green green\nx green y\ngreen"));
    QVERIFY(f.editor->textEdited());
    QCOMPARE(f.editor->startSearch(), startSearch);
    QCOMPARE(f.editor->searchString(), QStringLiteral("x"));

    // One undo reverts all four replacements and clears textEdited.
    f.edit->undo();
    QCOMPARE(f.edit->text(), original);
    QVERIFY(!f.editor->textEdited());
}

void TestFindReplace::replaceAllInTheEditorMatchesTheTextRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");

    // Plain ASCII searches are answered on the buffer's bytes, the others on the text: both
    // must give what the rule on the text gives.
    QTest::newRow("ascii, case ignored") << "Red red RED"
                                         << "rEd"
                                         << "blue";
    QTest::newRow("one pass from the start") << "aaaa aaa"
                                             << "aa"
                                             << "b";
    QTest::newRow("replacement not searched again") << "ab ab"
                                                    << "a"
                                                    << "aa";
    QTest::newRow("after characters beyond ascii")
        << QStringLiteral("\u00e9t\u00e9 Red \u4e2d red") << "red" << QStringLiteral("r\u00f6t");
    // The row names state the expected folding, but the test only requires the editor to agree
    // with TextSearch::replaceAll, whatever that produces.
    QTest::newRow("kelvin sign folds onto k") << QStringLiteral("K k \u212a") << "k"
                                              << "x";
    QTest::newRow("long s folds onto s") << QStringLiteral("s S \u017f") << "s"
                                         << "z";
    QTest::newRow("search beyond ascii")
        << QStringLiteral("\u00c9t\u00e9 \u00e9T\u00c9") << QStringLiteral("\u00e9t\u00e9") << "summer";
    QTest::newRow("no match") << "abc"
                              << "x"
                              << "y";
}

void TestFindReplace::replaceAllInTheEditorMatchesTheTextRule()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);

    FindFixture f(text);
    const ReplaceAllResult expected = TextSearch::replaceAll(text, find, replacement);
    // The editor's count and resulting text must equal the pure rule's.
    QCOMPARE(f.editor->replaceAllText(find, replacement), expected.count);
    QCOMPARE(f.edit->text(), expected.text);
}

void TestFindReplace::replaceAllKeepsTheCaretAndTheView_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<int>("caretLine");
    QTest::addColumn<int>("expectedLine");
    QTest::addColumn<int>("expectedIndex");

    // The matches are on lines 10 and 30 at index 5; a caret between them falls to the first.
    // "red" is answered on the buffer's bytes, "r\u00f8d" on the text.
    for (const QString &find : {QStringLiteral("red"), QStringLiteral("r\u00f8d")}) {
        // Prefixing the find string keeps the six row names unique across both passes.
        const QByteArray search = find.toUtf8() + ": ";
        QTest::newRow(search + "caret before the matches") << find << 5 << 5 << 2;
        QTest::newRow(search + "caret between the matches") << find << 20 << 10 << 5;
        QTest::newRow(search + "caret after the matches") << find << 35 << 35 << 2;
    }
}

void TestFindReplace::replaceAllKeepsTheCaretAndTheView()
{
    QFETCH(QString, find);
    QFETCH(int, caretLine);
    QFETCH(int, expectedLine);
    QFETCH(int, expectedIndex);

    QString text;
    for (int line = 0; line < 60; ++line)
        text += line == 10 || line == 30 ? QStringLiteral("line %1\n").arg(find)
                                         : QStringLiteral("line %1\n").arg(line);
    FindFixture f(text);
    f.edit->setCursorPosition(caretLine, 2);
    f.edit->SendScintilla(QsciScintilla::SCI_SETFIRSTVISIBLELINE, 8UL);
    QCoreApplication::processEvents();

    QCOMPARE(f.editor->replaceAllText(find, QStringLiteral("green")), 2);
    QCOMPARE(f.edit->text(30), QStringLiteral("line green\n"));
    int line = -1;
    int index = -1;
    f.edit->getCursorPosition(&line, &index);
    QCOMPARE(line, expectedLine);
    QCOMPARE(index, expectedIndex);
    QVERIFY(!f.edit->hasSelectedText());
    QCOMPARE(f.edit->firstVisibleLine(), 8);
}

void TestFindReplace::emptyFieldsDoNothing_data()
{
    // 1 stands for Find, 4 for Replace, and any other value for Replace All, following the choice
    // made below.
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");

    QTest::newRow("Find without a string") << 1 << "" << "x";
    QTest::newRow("Replace without a replacement") << 4 << "red" << "";
    QTest::newRow("Replace without a string") << 4 << "" << "x";
    QTest::newRow("Replace All without a replacement") << 2 << "red" << "";
}

void TestFindReplace::emptyFieldsDoNothing()
{
    QFETCH(int, button);
    QFETCH(QString, find);
    QFETCH(QString, replacement);

    QPushButton *(FindReplaceDialog::*member)() const = button == 1   ? &FindReplaceDialog::findButton
                                                        : button == 4 ? &FindReplaceDialog::replaceButton
                                                                      : &FindReplaceDialog::replaceAllButton;
    FindFixture f(QStringLiteral("red and red"));
    // With a needed field empty, the button leaves the window open and changes no text, search
    // string or beep count.
    QVERIFY(f.press(member, find, replacement)); // the window stays open
    QCOMPARE(f.edit->text(), QStringLiteral("red and red"));
    QVERIFY(!f.editor->textEdited());
    QCOMPARE(f.editor->searchString(), QString());
    QCOMPARE(f.platform.beeps, 0);
}

void TestFindReplace::allowEditGovernsReplaceAllOnly()
{
    FindFixture f(QStringLiteral("red and red"));
    // The flag disables only Replace All; the inner block destroys that dialog before press opens
    // another.
    f.prefs.setFlag(PrefKeys::allowReplaceAll, false);
    {
        FindReplaceDialog dialog(*f.editor, f.prefs, &f.window);
        dialog.show();
        QVERIFY(!dialog.replaceAllButton()->isEnabled());
        QVERIFY(dialog.findButton()->isEnabled() && dialog.replaceButton()->isEnabled());
    }
    QVERIFY(!f.press(&FindReplaceDialog::replaceButton, QStringLiteral("red"), QStringLiteral("blue")));
    QCOMPARE(f.edit->text(), QStringLiteral("blue and red"));

    f.prefs.setFlag(PrefKeys::allowReplaceAll, true);
    // The flag is checked again on a dialog built after it was set back to true.
    FindReplaceDialog dialog(*f.editor, f.prefs, &f.window);
    dialog.show();
    QVERIFY(dialog.replaceAllButton()->isEnabled());
}

void TestFindReplace::scrollPutsTheLineAboveTheMatchOnTop()
{
    QString text = QStringLiteral("needle on the first line\n");
    for (int i = 1; i < 300; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    text += QStringLiteral("needle far below\n");
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("tail %1\n").arg(i);
    FindFixture f(text);
    QScrollBar *bar = f.edit->verticalScrollBar();

    QVERIFY(!f.press(&FindReplaceDialog::findButton, QStringLiteral("FAR")));
    // Scintilla's line of the caret position confirms the match line.
    QCOMPARE(f.edit->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION,
                                   f.edit->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS)),
             300L);
    // The scroll bar counts lines here: 299 on top is the line above the match.
    QCOMPARE(bar->value(), 299);

    // Command-G finds nothing more: scroll and selection stay.
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.commandG();
    QCOMPARE(bar->value(), 299);

    QVERIFY(!f.press(&FindReplaceDialog::findButton, QStringLiteral("NEEDLE")));
    QCOMPARE(f.selectionStart(), 0);
    QCOMPARE(bar->value(), 0);
}

QTEST_MAIN(TestFindReplace)
#include "tst_findreplace.moc"
