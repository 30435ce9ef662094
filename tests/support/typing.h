#pragma once

#include <QString>

class QPlainTextEdit;
class QWidget;

// Keyboard and selection helpers for editor tests.
namespace Typing {

// QTest::keyClicks only knows ASCII; this types any character as a keyboard would.
void typeText(QWidget *widget, const QString &text);
// Selects from `anchor` to `position` in the editor's text.
void select(QPlainTextEdit *edit, int anchor, int position);

} // namespace Typing
