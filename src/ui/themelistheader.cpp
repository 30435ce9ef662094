/*
 * Builds a theme list's title bar. It is a backdrop canvas parented to the list's header with the
 * title right-aligned in small grey type, and the list and its header both get the title as their
 * accessible name.
 */
#include "ui/themelistheader.h"

#include "ui/filelister.h"
#include "ui/labels.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>

namespace {

const QString headerStrip = QStringLiteral("listboxHeadercopy2.tif");
constexpr int headingHeight = 18;

} // namespace

ThemeListHeader::ThemeListHeader(const QString &title, FileLister *list)
    : BackdropCanvas(headerStrip, list->header())
{
    list->header()->setFixedHeight(headingHeight);
    coverParent();

    m_title = Labels::plain(this, QStringLiteral("title"), title);
    m_title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Labels::setSmallGrey(m_title);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 17, 0);
    layout->addStretch(1);
    layout->addWidget(m_title);

    list->setAccessibleName(title);
    list->header()->setAccessibleName(title);
}
