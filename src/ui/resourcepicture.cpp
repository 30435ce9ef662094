#include "ui/resourcepicture.h"

#include <QFileInfo>

QImage resourcePicture(const QString &name, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1.0) {
        const QFileInfo info(name);
        const QString sharp = QStringLiteral(":/%1@2x.%2").arg(info.completeBaseName(), info.suffix());
        QImage picture(sharp);
        if (!picture.isNull()) {
            picture.setDevicePixelRatio(2.0);
            return picture;
        }
    }
    return QImage(QStringLiteral(":/") + name);
}
