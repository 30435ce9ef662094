#pragma once

#include <QString>

// The editor shows every tab of a file as six spaces; the file keeps its tabs until
// the text is edited and written back.
namespace TabRule {

inline constexpr int spacesPerTab = 6;

QString doTabs(QString text);

} // namespace TabRule
