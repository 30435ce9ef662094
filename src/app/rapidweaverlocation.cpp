/*
 * Finds RapidWeaver for the preferences. A stored location that still exists is kept; otherwise
 * two bundle names are tried in the applications folder, and failing that the user is asked.
 * Whatever results, even nothing, is stored under the location key.
 */
#include "app/rapidweaverlocation.h"

#include "app/itempath.h"
#include "app/prefsdictionary.h"
#include "platform/prompts.h"
#include "platform/systemfolders.h"

#include <QDir>

static QString searchApplications(const QString &applications)
{
    // With no applications folder known there is nowhere to search, so the caller falls through to
    // asking the user.
    if (applications.isEmpty())
        return QString();
    const QDir folder(applications);
    for (const QString &name : {QStringLiteral("RapidWeaver.app"), QStringLiteral("RapidWeaver 5.app")}) {
        const QString candidate = folder.filePath(name);
        if (itemExists(candidate))
            return candidate;
    }
    return QString();
}

static QString askUserToLocate(Prompts &prompts)
{
    Question question;
    question.message = QStringLiteral("RapidWeaver was not found in the expected location.");
    question.explanation = QStringLiteral("Do you want to locate RapidWeaver?");
    question.actionButton = QStringLiteral("Locate RapidWeaver");
    question.cancelButton = QStringLiteral("Cancel");
    // Any answer but the action button, cancel included, leaves the location empty.
    if (prompts.ask(question) != Answer::Action)
        return QString();

    return chooseRapidWeaver(prompts);
}

QString chooseRapidWeaver(Prompts &prompts)
{
    FileRequest request;
    request.title = QStringLiteral("Select RapidWeaver");
    // RapidWeaver is a bundle, and a bundle is a folder here: a file chooser could not pick it.
    return prompts.chooseFolder(request);
}

QString ensureRapidWeaverLocation(PrefsDictionary &prefsDict, const SystemFolders &folders, Prompts &prompts)
{
    const QString stored = prefsDict.text(PrefKeys::rapidWeaverLocation);
    if (!stored.isEmpty()) {
        if (itemExists(stored))
            return stored;
        // The application was moved or deleted since: forget it and search afresh.
        prefsDict.setText(PrefKeys::rapidWeaverLocation, QString());
    }

    QString location = searchApplications(folders.applications);
    if (location.isEmpty())
        location = askUserToLocate(prompts);
    // The result is stored even when empty, so a vanished location is not kept. A folder the user
    // chose is stored without checking what it holds.
    prefsDict.setText(PrefKeys::rapidWeaverLocation, location);
    return location;
}
