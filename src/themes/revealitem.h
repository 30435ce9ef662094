#pragma once

#include <QString>

class PlatformServices;

// The "Reveal" command: shows the item in the file manager when it exists.
void revealItem(PlatformServices &platform, const QString &path);
