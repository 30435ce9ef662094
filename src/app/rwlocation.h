#pragma once

#include <QString>

class PrefsDictionary;
class Prompts;
struct SystemFolders;

// `getRWLocation`: makes sure `gRWLocation` names an existing item. A stored location
// that is still there stays; otherwise "RapidWeaver.app", then "RapidWeaver 5.app" in
// the applications folder; otherwise the user is asked to locate it (the item chosen is
// taken as it is). Answers the location left in `gRWLocation`, possibly empty.
QString getRWLocation(PrefsDictionary &prefsDict, const SystemFolders &folders, Prompts &prompts);

// The "Select RapidWeaver" chooser; answers the chosen bundle, or "" when cancelled.
QString chooseRapidWeaver(Prompts &prompts);
