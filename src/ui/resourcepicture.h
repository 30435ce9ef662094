#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

// A picture shipped in the resources. On a high-density screen (ratio above 1) the "@2x"
// version is taken when there is one, marked with its ratio so it paints at the same size.
QImage resourcePicture(const QString &name, qreal devicePixelRatio = 1.0);

// The resource picture at `path` (":/toolbar/new.png"), read in the format its suffix names.
// Our own pictures never need their format guessed, and guessing loads every image plugin
// there is, each with its libraries.
QImage readResourcePicture(const QString &path);

// One icon from the resource pictures at `paths`, each a size of the same picture; a picture is
// decoded only when the icon is shown at a size it fits.
QIcon resourceIcon(const QStringList &paths);
