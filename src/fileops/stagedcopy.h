#pragma once

#include <QString>
#include <QStringList>

// Copies `source` into `folder` under `name` all or nothing: the copy is made in a
// hidden temporary folder beside its target and only renamed into place once every
// entry was copied, so a failure leaves no half item behind. Never replaces or merges
// into an item that bears the name. Answers the new item's path, or "" with the
// reasons in `failures`.
QString copyIntoPlace(const QString &source, const QString &folder, const QString &name, QStringList *failures);
