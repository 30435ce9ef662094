#pragma once

#include <QString>

class PlatformServices;
class Prompts;

// The "Open RW" command: launches the RapidWeaver application at `location` (the one stored
// under "gRWLocation"), or says that it is gone. The location is not searched again.
void openRW(Prompts &prompts, PlatformServices &platform, const QString &location);
