#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class PlatformServices;

// One entry of the resource links list: what the list shows and what it opens.
struct ResourceLink
{
    QString name;
    QString value; // a file's absolute path, or a web or e-mail address
    bool operator==(const ResourceLink &other) const { return name == other.name && value == other.value; }
};

// The user's list of resource links as kept in "LMBKresources": every entry is
// name "@@@" value, entries joined by "###", the whole one line with one line ending.
class ResourceLinks
{
public:
    static const QString folderName;      // "Lumbrook", in the application-data folder
    static const QString listsFolderName; // "File Lists", in that
    static const QString fileName;        // "LMBKresources", in that

    enum class ReadResult { Read, Missing, Failed };
    enum class Picture { None, Web, Mail };

    explicit ResourceLinks(const QString &applicationData);

    // "" when there is no application-data folder.
    QString filePath() const;

    // Missing and Failed leave `entries` as they were. Remembers the file's encoding
    // and line ending so that writing it back changes nothing the user did not change.
    ReadResult read(QList<ResourceLink> &entries);
    // Replaces the file atomically; an empty list is not written (no file stands for it).
    // False, with the file left alone, for a list that would not read back as it is.
    bool write(const QList<ResourceLink> &entries);
    // Deletes the file; true when it is gone.
    bool remove();

    static QList<ResourceLink> parse(QString text);
    static QString join(const QList<ResourceLink> &entries);
    // Whether a name or a value comes back from the file as it was, wherever its entry
    // stands in the list: a separator or a line break inside it would split the entry, and
    // a name ending in "@" or a value ending in "#" would run into the separator after it.
    static bool canStoreName(const QString &name);
    static bool canStoreValue(const QString &value);
    // Whether dropped text is an address worth keeping: it holds "www", "@" or "http:".
    static bool isAddress(const QString &text);
    static Picture pictureFor(const QString &value);
    // Opens the entry the way a double-click does; false when there is nothing to open.
    static bool open(const ResourceLink &entry, PlatformServices &platform);

private:
    QString m_applicationData;
    bool m_latin1 = false; // the file read was not UTF-8: its bytes were Latin-1
    QByteArray m_lineEnding = "\n";
};
