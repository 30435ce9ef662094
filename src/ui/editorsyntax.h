#pragma once

#include "editing/textsyntax.h"

class QObject;
class QPalette;
class QsciLexer;
class QsciScintilla;

// The editor's colours: a lexer for each kind of text, its colours fitted to the desktop
// palette (light or dark), and which of its styles hold prose worth a spelling check.
namespace EditorSyntax {

// A lexer for `syntax` in the system's fixed-width font, coloured for `palette`; null
// for plain text.
QsciLexer *makeLexer(TextSyntax syntax, const QPalette &palette, QObject *parent);
void colourLexer(QsciLexer *lexer, const QPalette &palette);
// The area's own colours (margin, current line, selection, caret, and the text itself
// when there is no lexer) from `palette`.
void colourArea(QsciScintilla *area, const QPalette &palette);

// Comments and strings of style sheets and scripts, comments and element text of HTML and
// XML (XML's element text only inside <string>, which the caller checks), all plain text.
bool isProseStyle(TextSyntax syntax, int style);

} // namespace EditorSyntax
