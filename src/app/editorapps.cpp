#include "app/editorapps.h"

#include "app/globals.h"
#include "app/itempath.h"
#include "app/prefsdictionary.h"
#include "platform/platformservices.h"
#include "platform/prompts.h"

namespace {

struct EditorRow
{
    const QString &key;
    QString Globals::*global;
    const char *notFound;       // the stored path names a missing item
    const char *defaultType;    // MIME type of the desktop default; nullptr: none
    const char *defaultMissing; // the desktop has no usable default
};

const EditorRow editorRows[] = {
    {PrefKeys::imageAppPath, &Globals::gImageEditor, "Image Editor not found.", "image/png",
     "Preview was not found in the Applications folder."},
    {PrefKeys::textEditorPath, &Globals::gTextEditor, "Default Text Editor not found.", "text/plain",
     "TextEdit was not found in the Applications folder."},
    {PrefKeys::cssEditorPath, &Globals::gCssEditor, "CSS Editor not found.", nullptr, nullptr},
    {PrefKeys::plistEditorPath, &Globals::gPlistEditor, "PLIST Editor not found.", nullptr, nullptr},
    {PrefKeys::htmlEditorPath, &Globals::gHtmlEditor, "HTML Editor not found.", nullptr, nullptr},
    {PrefKeys::javaScriptEditorPath, &Globals::gJavaEditor, "JAVA Editor not found.", nullptr, nullptr},
};

} // namespace

void getApps(const PrefsDictionary &prefsDict, PlatformServices &platform, Prompts &prompts, Globals &globals)
{
    for (const EditorRow &row : editorRows) {
        QString &global = globals.*row.global;
        const QString stored = prefsDict.text(row.key);
        if (!stored.isEmpty()) {
            // A text that cannot name an item leaves no application and says nothing;
            // one that names a vanished item is kept, since every reader checks again.
            if (!canNameItem(stored)) {
                global = QString();
                continue;
            }
            global = stored;
            if (!itemExists(stored))
                prompts.message(QString::fromUtf8(row.notFound));
            continue;
        }
        if (!row.defaultType)
            continue;
        const QString fallback = platform.defaultApplication(QString::fromLatin1(row.defaultType));
        if (canNameItem(fallback))
            global = fallback;
        if (!itemExists(fallback))
            prompts.message(QString::fromUtf8(row.defaultMissing));
    }
}
