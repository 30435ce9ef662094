#pragma once

#include <QString>

class PlatformServices;
class Prompts;

enum class DeleteOutcome {
    Kept,        // the user said no, or there was no item: nothing changes
    Trashed,
    TrashFailed, // the trash refused; the message was shown and the item is where it was
};

// The "Delete" command: asks first, then moves the item `path` to the trash.
DeleteOutcome deleteItem(Prompts &prompts, PlatformServices &platform, const QString &path);
