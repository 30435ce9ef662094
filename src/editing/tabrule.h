#pragma once

#include <QByteArray>
#include <QString>

// The editor shows every tab of a file as six spaces; the file keeps its tabs until
// the text is edited and written back.
namespace TabRule {

inline constexpr int spacesPerTab = 6;

QString doTabs(QString text);
// The same on a file's bytes (a tab is one byte in UTF-8 and Latin-1 alike), in one pass.
QByteArray doTabs(QByteArray bytes);

} // namespace TabRule
