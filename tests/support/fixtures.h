#pragma once

#include <QByteArray>
#include <QString>

// Small helpers that make real files for tests.
namespace Fixtures {

// Writes `bytes` to root/relativePath, making the folders on the way; returns the full path.
QString writeFile(const QString &root, const QString &relativePath, const QByteArray &bytes = QByteArray());

// A theme bundle: root/name/Contents/Theme.plist naming `themeName`, plus styles.css and
// index.html; returns the bundle's path.
QString makeTheme(const QString &root, const QString &name, const QString &themeName = QString());

// The XML property list of a theme called `themeName`.
QByteArray themePlist(const QString &themeName);

QByteArray readFile(const QString &path);

// A small PNG (or any format Qt writes, by suffix) of the given size and colour.
QString writeImage(const QString &path, int width, int height, const char *colorName = "steelblue");

} // namespace Fixtures
