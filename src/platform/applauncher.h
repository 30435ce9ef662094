#pragma once

#include <QString>

// Starts applications: a desktop entry (".desktop") through GIO, which expands its
// Exec line by the Desktop Entry rules without a shell, or an executable file
// directly. A document is always handed over as one argument, whatever its name holds.
namespace AppLauncher {

bool isDesktopEntry(const QString &application);

// False when the application is missing, cannot be loaded or could not be started.
bool openWith(const QString &document, const QString &application);
bool launch(const QString &application);

} // namespace AppLauncher
