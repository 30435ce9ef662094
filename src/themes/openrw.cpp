#include "themes/openrw.h"

#include "app/appcontext.h"
#include "app/prefsdictionary.h"
#include "platform/platformservices.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFileInfo>

void openRW(AppContext &context)
{
    const QString location = context.prefsDict->text(PrefKeys::rapidWeaverLocation);
    // An empty or relative text names no item at all.
    if (location.isEmpty() || !QDir::isAbsolutePath(location))
        return;
    if (!QFileInfo::exists(location)) {
        context.prompts->message(QStringLiteral("RapidWeaver was not found in the Applications folder."));
        return;
    }
    if (!context.platform->launchApplication(location))
        context.prompts->message(QStringLiteral("RapidWeaver could not be started."),
                                 QDir::toNativeSeparators(location));
}
