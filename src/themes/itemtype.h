#pragma once

#include <QString>

// The item type codes: "theme", "folder", "image", "css", "html", "plist", "java", or "".
namespace ItemType {
inline const QString theme = QStringLiteral("theme");
inline const QString folder = QStringLiteral("folder");
inline const QString image = QStringLiteral("image");
inline const QString css = QStringLiteral("css");
inline const QString html = QStringLiteral("html");
inline const QString plist = QStringLiteral("plist");
inline const QString java = QStringLiteral("java");
} // namespace ItemType

// What the item at `path` is, by its own name and content; "" for a missing item.
QString itemType(const QString &path);

// True when the platform's picture reader really decodes the file (a truncated
// JPEG is not a picture, whatever its name).
bool opensAsPicture(const QString &path);
