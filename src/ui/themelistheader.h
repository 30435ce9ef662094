#pragma once

#include "ui/backdropcanvas.h"

class FileLister;
class QLabel;

// A theme list's title on its header strip. It lies over the list's heading, so it moves with
// the split bar, and a screen reader announces the list by the same title.
class ThemeListHeader : public BackdropCanvas
{
    Q_OBJECT

public:
    ThemeListHeader(const QString &title, FileLister *list);

    QLabel *titleLabel() const { return m_title; }

private:
    QLabel *m_title = nullptr;
};
