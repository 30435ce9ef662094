#pragma once

#include <QString>

// Why `typed` cannot name an item (empty, ".", "..", holding "/" or NUL), as the message
// to show, or "" when it can. A name typed by the user is a name, never a path.
QString nameRefusal(const QString &typed);
