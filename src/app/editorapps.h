#pragma once

#include <QString>

class PlatformServices;
class PrefsDictionary;
class Prompts;

// The outside applications the program hands files to, one for each kind of file, as the
// preferences and the desktop name them. An application is a path; an empty text is none.
struct EditorApps
{
    QString image;
    QString text;
    QString css;
    QString plist;
    QString html;
    QString javaScript;
};

// `getApps`: resolves the six applications of `editorApps` from their preference keys, in
// the order image, text, css, plist, html, JavaScript. A stored path is taken even when its
// application is gone (after telling the user); an empty picture or text editor setting
// falls back to the desktop's default application for "image/png" or "text/plain"; the other
// four stay as they are. Each message waits for the user.
void getApps(const PrefsDictionary &prefsDict, PlatformServices &platform, Prompts &prompts,
             EditorApps &editorApps);
