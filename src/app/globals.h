#pragma once

#include <QString>

class FileLister;

// The state several parts of the program share for the whole run; none of it is saved.
// An application reference is a path; a null text means no application.
struct Globals
{
    FileLister *theBox = nullptr; // the list that last got the keyboard focus

    QString gImageEditor;
    QString gTextEditor;
    QString gCssEditor;
    QString gPlistEditor;
    QString gHtmlEditor;
    QString gJavaEditor;
};
