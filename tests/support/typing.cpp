/*
 * Drives a QsciScintilla the way a test needs: it types text as key events, and sets or reads the
 * selection in characters. Scintilla works in byte positions, so the two helpers convert between
 * characters and bytes.
 */
#include "typing.h"

#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>
#include <QKeyEvent>

namespace Typing {

namespace {

// Scintilla counts bytes; the tests count characters.
long bytePosition(const QsciScintilla *edit, int character)
{
    // Moves `character` characters forward from byte 0. In a UTF-8 document holding "é", character
    // 1 is byte 2.
    return edit->SendScintilla(QsciScintilla::SCI_POSITIONRELATIVE, 0UL, long(character));
}

int characterPosition(const QsciScintilla *edit, long byte)
{
    // Counts the characters between byte 0 and `byte`, the inverse of bytePosition.
    return int(edit->SendScintilla(QsciScintilla::SCI_COUNTCHARACTERS, 0UL, byte));
}

} // namespace

void typeText(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        // Key_unknown carries only the text, so the widget inserts that character. Each QChar is
        // sent alone.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent delivers the event at once, so the text is in place when typeText returns.
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
}

void select(QsciScintilla *edit, int anchor, int position)
{
    // The anchor stays where it was put and the caret goes to `position`, both turned into bytes
    // first.
    edit->SendScintilla(QsciScintilla::SCI_SETSEL, bytePosition(edit, anchor), bytePosition(edit, position));
}

void moveToEnd(QsciScintilla *edit)
{
    // Puts the caret at the end of the document, with no selection left.
    edit->SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
}

QPair<int, int> selectionOf(const QsciScintilla *edit)
{
    // Start is never after end, whichever way the selection was made.
    return {characterPosition(edit, edit->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART)),
            characterPosition(edit, edit->SendScintilla(QsciScintilla::SCI_GETSELECTIONEND))};
}

} // namespace Typing
