#pragma once

#include <QString>
#include <QStringList>

class CopyProgress;

// Copies `source` into `folder` under `name` all or nothing: the copy is made in a
// hidden temporary folder beside its target and only renamed into place once every
// entry was copied, so a failure leaves no half item behind. Never replaces or merges
// into an item that bears the name. Answers the new item's path, or "" with the
// reasons in `failures`.
//
// With `progress`, the copy reports to it, and a cancel up to the moment the copy is renamed
// into place gives "" with no failures and nothing left behind.
QString copyIntoPlace(const QString &source, const QString &folder, const QString &name,
                      QStringList *failures, CopyProgress *progress = nullptr);
