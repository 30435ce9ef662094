#pragma once

#include <QString>

// The kind of text a file holds, for the editor's colours and for where spelling is
// checked. Chosen by the file's suffix alone: a theme's files are named for what they are.
enum class TextSyntax { Plain, Css, Html, JavaScript, Xml };

TextSyntax textSyntaxFor(const QString &path);
