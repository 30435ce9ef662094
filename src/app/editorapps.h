#pragma once

class PlatformServices;
class PrefsDictionary;
class Prompts;
struct Globals;

// `getApps`: resolves the six editor applications of `globals` from their preference
// keys, in the order image, text, css, plist, html, java. A stored path is taken even
// when its application is gone (after telling the user); an empty picture or text
// editor setting falls back to the desktop's default application for "image/png" or
// "text/plain"; the other four stay as they are. Each message waits for the user.
void getApps(const PrefsDictionary &prefsDict, PlatformServices &platform, Prompts &prompts,
             Globals &globals);
