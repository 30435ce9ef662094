#pragma once

#include <QString>

// The folders the program reads and writes, filled once at start-up and passed to
// whoever needs them; tests point every member into a temporary folder.
struct SystemFolders
{
    QString preferences;   // where "Lumbrook Preferences" and the window data live
    QString applicationData; // the user's application-data folder ("Application Support")
    QString userThemes;    // applicationData + "/RapidWeaver": the user's installed themes
    QString applications;  // where RapidWeaver and the default editors are looked for
    QString temporary;     // empty when the platform has no usable temporary folder

    static SystemFolders fromStandardPaths();
    // All folders below one root, laid out as on a Linux desktop (tests, the sample setup).
    static SystemFolders under(const QString &root);
    static QString userThemesIn(const QString &applicationData);
};
