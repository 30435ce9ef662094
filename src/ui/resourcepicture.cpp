/*
 * Reads pictures from the application's resources, preferring a double-density version on sharp
 * screens, and wraps sets of sizes in an icon whose engine decodes them lazily.
 */
#include "ui/resourcepicture.h"

#include "ui/resourceiconengine.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

QImage readResourcePicture(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QImage();
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    // The format comes from the suffix alone, so a file whose suffix misnames its format reads as
    // a null image.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage resourcePicture(const QString &name, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1.0) {
        const QFileInfo info(name);
        const QString sharp = QStringLiteral(":/%1@2x.%2").arg(info.completeBaseName(), info.suffix());
        QImage picture = readResourcePicture(sharp);
        if (!picture.isNull()) {
            picture.setDevicePixelRatio(2.0);
            return picture;
        }
    }
    // Also reached when no sharp version reads.
    return readResourcePicture(QStringLiteral(":/") + name);
}

QIcon resourceIcon(const QStringList &paths)
{
    return QIcon(new ResourceIconEngine(paths));
}
