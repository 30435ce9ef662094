#pragma once

#include <QString>

class QLabel;
class QRect;
class QWidget;

// The few ways our windows dress their captions, kept in one place so the same kind
// of line looks the same in every window.
namespace Labels {

// A label named `name` that shows `text` as it stands, never as markup.
QLabel *plain(QWidget *parent, const QString &name, const QString &text);

// A plain label centred in `geometry`.
QLabel *centred(QWidget *parent, const QString &name, const QString &text, const QRect &geometry);

void setBold(QLabel *label);

// The dark grey of secondary lines on our own light grounds (see lightgrounds.h); it does not
// follow the desktop's colours, so it belongs only where the ground does not either.
void setGrey(QLabel *label);

// The small dark grey type of list titles and status lines, on the same light grounds.
void setSmallGrey(QLabel *label);

} // namespace Labels
