/*
 * Reveals an existing item in the file manager; an empty or missing path does nothing.
 */
#include "themes/revealitem.h"

#include "platform/platformservices.h"

#include <QFileInfo>

void revealItem(PlatformServices &platform, const QString &path)
{
    if (!path.isEmpty() && QFileInfo::exists(path))
        platform.revealInFileManager(path);
}
