/*
 * Launches the stored RapidWeaver location, telling the user when it is missing or fails to start,
 * and stays silent when there is no usable location.
 */
#include "themes/openrw.h"

#include "platform/platformservices.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFileInfo>

void openRW(Prompts &prompts, PlatformServices &platform, const QString &location)
{
    // An empty or relative text names no item at all.
    if (location.isEmpty() || !QDir::isAbsolutePath(location))
        return;
    if (!QFileInfo::exists(location)) {
        prompts.message(QStringLiteral("RapidWeaver was not found in the Applications folder."));
        return;
    }
    // The failure message gives the location in native separators as its detail.
    if (!platform.launchApplication(location))
        prompts.message(QStringLiteral("RapidWeaver could not be started."),
                        QDir::toNativeSeparators(location));
}
