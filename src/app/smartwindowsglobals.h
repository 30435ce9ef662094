#pragma once

#include <QList>
#include <QRect>
#include <QString>

// Where one window's content area stood and how large it was, keyed by its title.
struct windowSpecsClass
{
    QString theName;
    qint32 theLeft = 0;
    qint32 theTop = 0;
    qint32 theWidth = 0;
    qint32 theHeight = 0;

    QRect rect() const { return QRect(theLeft, theTop, theWidth, theHeight); }
};

// The window records of the run (`smartWindowsGlobals`) and their file
// "Lumbrook_WindowData" in the preferences folder: one "name;left;top;width;height"
// line per record, in the order the records were added.
class smartWindowsGlobals
{
public:
    static inline const QString fileName = QStringLiteral("Lumbrook_WindowData");

    explicit smartWindowsGlobals(const QString &preferencesFolder = QString());

    // Replaces `windowSpecs` by the records of the file; a missing file gives none.
    // Lines without five ";"-fields or with a number that is not a decimal integer are
    // skipped rather than applied as a wild geometry; a number farther out than any screen
    // reaches is brought within that reach.
    void loadWindowSpecs();
    // Writes every named record atomically; false when the file could not be written.
    bool saveWindowSpecs() const;

    // The first record whose name equals `title`, ignoring letter case; nullptr if none.
    windowSpecsClass *findSpecs(const QString &title);

    QString filePath() const;

    QList<windowSpecsClass> windowSpecs;

private:
    QString m_folder;
};
