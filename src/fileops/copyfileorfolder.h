#pragma once

#include <QString>
#include <QStringList>

class CopyProgress;

// Copies the file, folder or symbolic link `source` into the existing folder
// `destinationFolder`, under `newName` (the source's own name when empty).
//
// - A symbolic link is copied as a link with its target text unchanged (a relative
//   link stays relative); it is never followed, so a link loop is harmless.
// - FIFOs, sockets and devices are left out without being opened; that is not a
//   failure.
// - File data, permission bits and modification times are kept.
// - An item that already bears the target name is never replaced nor merged into,
//   and copying a folder into itself or into its own subtree is refused before
//   anything is created.
// - A failed entry is skipped and the walk goes on; a file whose copy failed half
//   way is removed again.
//
// - With `progress`, the files and bytes to copy are counted first and each one is
//   reported as it is done; a cancel stops the walk at the next file or the next few
//   megabytes, leaving what was copied so far (the file in hand is removed again).
//
// Answers one readable line per failure; an empty list means everything was copied, unless
// the copy was cancelled.
QStringList copyFileOrFolder(const QString &source, const QString &destinationFolder,
                             const QString &newName = QString(), CopyProgress *progress = nullptr);
