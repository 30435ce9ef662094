#pragma once

#include <QPair>
#include <QString>

class QsciScintilla;
class QWidget;

// Keyboard and selection helpers for editor tests.
namespace Typing {

// QTest::keyClicks only knows ASCII; this types any character as a keyboard would.
void typeText(QWidget *widget, const QString &text);
// Selects from `anchor` to `position`, counted in characters of the editor's text.
void select(QsciScintilla *edit, int anchor, int position);
// Puts the caret after the last character, as Control-End does.
void moveToEnd(QsciScintilla *edit);
// The selection as (start, end), counted in characters of the editor's text.
QPair<int, int> selectionOf(const QsciScintilla *edit);

} // namespace Typing
