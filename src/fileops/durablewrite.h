#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <initializer_list>

// The one way the program writes a whole file. The new bytes go into a temporary file
// beside the target; every write, the flush to the disk (fsync) and the close are checked;
// only then is the temporary renamed over the target, and the folder synced so the rename
// lasts. A failure at any step leaves the target with its old bytes and removes the
// temporary file; the caller gets the system's reason as text.
//
// No fallback ever writes into the target in place: a folder that cannot take the
// temporary file makes the write fail with its reason.
namespace DurableWrite {

// What to do when the target is a symbolic link. A link inside a theme may point anywhere,
// so by default it is refused, and nothing is ever written through it.
enum class Links {
    Refuse,      // fail with a reason, writing nothing
    ReplaceLink, // the new file takes the link's place; what it pointed to is untouched
};

// A file written whole beside its target and not yet put in its place. Lets a caller
// prepare several files before it changes any of them (a picture and its backup).
// Dropped without commit(), it removes its temporary file.
class StagedFile
{
public:
    StagedFile() = default;
    ~StagedFile();
    StagedFile(StagedFile &&other) noexcept;
    StagedFile &operator=(StagedFile &&other) noexcept;
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    // Writes `bytes` into a new temporary file in the target's folder and syncs it. The
    // temporary file takes the permission bits (and, where allowed, the owner and group) of
    // the file it replaces, or of `rightsFrom` when that names a file: a backup stands for
    // the file it keeps, not for the older backup it replaces. A file this process may not
    // write is refused, as a file made read-only is one its owner wants left alone. False,
    // with nothing left behind, on failure.
    bool stage(const QString &target, QByteArrayView bytes, QString *error = nullptr,
               Links links = Links::Refuse, const QString &rightsFrom = QString());
    // The same, with the file's bytes given in consecutive pieces.
    bool stage(const QString &target, std::initializer_list<QByteArrayView> pieces, QString *error = nullptr,
               Links links = Links::Refuse, const QString &rightsFrom = QString());

    // Renames the temporary file over the target and syncs the folder. On failure the
    // temporary file is removed; the target is as it was unless only the folder sync failed.
    bool commit(QString *error = nullptr);

    // Removes the temporary file, leaving the target as it was.
    void discard();

    bool isStaged() const { return !m_temporary.isEmpty(); }

private:
    QByteArray m_target;    // encoded file names, ready for the system calls
    QByteArray m_temporary; // empty when nothing is staged
};

// stage() and commit() in one.
bool writeFile(const QString &target, QByteArrayView bytes, QString *error = nullptr,
               Links links = Links::Refuse);
// The same, with the file's bytes given in consecutive pieces (the two sides of an editor's
// gap, say), so they need not be put together first.
bool writeFile(const QString &target, std::initializer_list<QByteArrayView> pieces, QString *error = nullptr,
               Links links = Links::Refuse);

} // namespace DurableWrite
