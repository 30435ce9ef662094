#pragma once

#include <QString>

class PrefsDictionary;
class Prompts;
struct SystemFolders;

// Makes sure the RapidWeaver location ("gRWLocation") names an existing item. A stored location
// that is still there stays; otherwise "RapidWeaver.app", then "RapidWeaver 5.app" in the
// applications folder; otherwise the user is asked to locate it (the item chosen is taken as
// it is). Answers the location left in the preference, possibly empty.
QString ensureRapidWeaverLocation(PrefsDictionary &prefsDict, const SystemFolders &folders, Prompts &prompts);

// The "Select RapidWeaver" chooser; answers the chosen bundle, or "" when cancelled.
QString chooseRapidWeaver(Prompts &prompts);
