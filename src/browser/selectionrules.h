#pragma once

#include "browser/focusoutcome.h"
#include "browser/selectedrow.h"
#include "browser/selectionoutcome.h"

#include <QSize>
#include <QString>

// The decisions behind the selection and focus handlers of the main window's three
// theme lists, as functions of plain values. The window reads the selected row with
// SelectedRow::probe, calls the function for the list and applies what comes back.
namespace SelectionRules {

inline const QString imageSizePrefix = QStringLiteral("Image Size: ");
inline const QString actualImageSizePrefix = QStringLiteral("Actual Image Size: ");

// "Image Size: 600 x 450".
QString sizeLabelText(const QString &prefix, const QSize &size);

// Whether a theme of an opened folder may be installed: not when it already lies in
// the user's application-data folder (where the installed themes live), by its path
// naming "Application Support" in any case or by its being inside that folder.
bool installAllowed(const QString &path, const QString &applicationDataFolder);

// The shipped themes: browse only. Never stores the last selected item, commits or loads text.
SelectionOutcome shippedSelection(const SelectedRow &row);
// The user's installed themes.
SelectionOutcome userSelection(const SelectedRow &row);
// The themes of an opened folder.
SelectionOutcome openedFolderSelection(const SelectedRow &row, const QString &applicationDataFolder);

// `list` got (`gained`) or lost the focus for `reason`; `currentList` is the current list.
FocusOutcome focusChange(ThemeList list, bool gained, Qt::FocusReason reason, ThemeList currentList);

} // namespace SelectionRules
