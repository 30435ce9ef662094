#pragma once

// GIO for the platform sources only. GLib names struct members "signals", which Qt
// defines as a keyword, so the macro is put aside while GLib's headers are read.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <QString>

// GLib owns the strings it hands out as UTF-8; file names come in the local encoding.
inline QString fromGlibText(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}
