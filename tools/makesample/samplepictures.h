#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// The pictures of a sample theme, drawn from its palette: a page mock-up for the
// preview and a few small pictures for the theme's images folder.
struct ThemePalette
{
    QColor background;
    QColor accent;
    QColor text;
};

QImage drawPreview(const QString &themeName, const ThemePalette &palette, const QSize &size);
QImage drawHeader(const QString &themeName, const ThemePalette &palette, const QSize &size);
QImage drawPattern(const ThemePalette &palette, const QSize &size);
QImage drawLogo(const QString &themeName, const ThemePalette &palette, int side);
