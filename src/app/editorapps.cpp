#include "app/editorapps.h"

#include "app/itempath.h"
#include "app/prefsdictionary.h"
#include "platform/platformservices.h"
#include "platform/prompts.h"

namespace {

struct EditorRow
{
    const QString &key;
    QString EditorApps::*application;
    const char *notFound;       // the stored path names a missing item
    const char *defaultType;    // MIME type of the desktop default; nullptr: none
    const char *defaultMissing; // the desktop has no usable default
};

const EditorRow editorRows[] = {
    {PrefKeys::imageAppPath, &EditorApps::image, "Image Editor not found.", "image/png",
     "Preview was not found in the Applications folder."},
    {PrefKeys::textEditorPath, &EditorApps::text, "Default Text Editor not found.", "text/plain",
     "TextEdit was not found in the Applications folder."},
    {PrefKeys::cssEditorPath, &EditorApps::css, "CSS Editor not found.", nullptr, nullptr},
    {PrefKeys::plistEditorPath, &EditorApps::plist, "PLIST Editor not found.", nullptr, nullptr},
    {PrefKeys::htmlEditorPath, &EditorApps::html, "HTML Editor not found.", nullptr, nullptr},
    {PrefKeys::javaScriptEditorPath, &EditorApps::javaScript, "JAVA Editor not found.", nullptr, nullptr},
};

} // namespace

void getApps(const PrefsDictionary &prefsDict, PlatformServices &platform, Prompts &prompts,
             EditorApps &editorApps)
{
    for (const EditorRow &row : editorRows) {
        QString &application = editorApps.*row.application;
        const QString stored = prefsDict.text(row.key);
        if (!stored.isEmpty()) {
            // A text that cannot name an item leaves no application and says nothing;
            // one that names a vanished item is kept, since every reader checks again.
            if (!canNameItem(stored)) {
                application = QString();
                continue;
            }
            application = stored;
            if (!itemExists(stored))
                prompts.message(QString::fromUtf8(row.notFound));
            continue;
        }
        if (!row.defaultType)
            continue;
        const QString fallback = platform.defaultApplication(QString::fromLatin1(row.defaultType));
        if (canNameItem(fallback))
            application = fallback;
        if (!itemExists(fallback))
            prompts.message(QString::fromUtf8(row.defaultMissing));
    }
}
