#include "ui/aboutwindow.h"

#include "ui/labels.h"
#include "ui/resourcepicture.h"
#include "ui/windowplacement.h"

#include <QLabel>
#include <QPixmap>

QString AboutWindow::versionText()
{
    return QStringLiteral("v2.6.9");
}

QString AboutWindow::copyrightLine()
{
    return QStringLiteral("\u00A9 2026 The Lumbrook developers");
}

AboutWindow::AboutWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("aboutWindow"));
    setWindowTitle(QStringLiteral("About Lumbrook"));
    // The labels below sit at fixed coordinates with no layout, so the window must not be resized.
    setFixedSize(322, 235);

    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("iconLabel"));
    m_iconLabel->setAlignment(Qt::AlignCenter);
    m_iconLabel->setGeometry(122, 38, 78, 86);
    // The window's device pixel ratio is passed along so the icon can be read to match the
    // screen's density.
    m_iconLabel->setPixmap(
        QPixmap::fromImage(resourcePicture(QStringLiteral("LMBKAppIcon80.png"), devicePixelRatioF())));

    m_nameLabel = Labels::centred(this, QStringLiteral("nameLabel"), QStringLiteral("Lumbrook"),
                                  QRect(62, 129, 197, 22));
    QFont bold = m_nameLabel->font();
    bold.setBold(true);
    // The new size is derived from the label's own size: a 13 pt font becomes 16.25 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    m_nameLabel->setFont(bold);
    m_versionLabel =
        Labels::centred(this, QStringLiteral("versionLabel"), versionText(), QRect(62, 152, 197, 20));
    m_copyrightLabel =
        Labels::centred(this, QStringLiteral("copyrightLabel"), copyrightLine(), QRect(32, 184, 257, 20));

    // Uses the screen the window is on while it is being built.
    WindowPlacement::centreOnScreen(this, screen());
}

AboutWindow *AboutWindow::showOrRaise(QWidget *parent)
{
    // The menu item may be chosen any number of times; while the window is open it is reused.
    return WindowPlacement::showOrRaise<AboutWindow>([parent] { return new AboutWindow(parent); });
}
