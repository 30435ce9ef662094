#pragma once

#include "editing/filestamp.h"

#include <QString>

class Prompts;

// The editor's text whose file another program moved or deleted: it is never written back
// under the old name unasked, since that would bring back a file someone chose to remove.
namespace VanishedFile {

// The file was on disk when its text was shown or last saved, and is gone now.
bool hasVanished(const FileStamp &shown, const FileStamp &onDisk);

enum class Choice {
    SaveAgain, // write the text under the old name again
    Drop,      // let the text go with the file
    NotNow,    // the question was closed: the text stays, unsaved, and is asked about again later
};

// Asks what to do with the text of the vanished file at `path`. Saving again is the default
// button, so pressing Return loses nothing.
Choice ask(Prompts &prompts, const QString &path);

} // namespace VanishedFile
