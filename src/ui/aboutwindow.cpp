#include "ui/aboutwindow.h"

#include "ui/labels.h"
#include "ui/resourcepicture.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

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
    setObjectName(QStringLiteral("AboutWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Lumbrook"));
    setFixedSize(322, 235);

    Canvas1 = new QLabel(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setAlignment(Qt::AlignCenter);
    Canvas1->setGeometry(122, 38, 78, 86);
    Canvas1->setPixmap(
        QPixmap::fromImage(resourcePicture(QStringLiteral("LMBKAppIcon80.png"), devicePixelRatioF())));

    StaticText1 = Labels::centred(this, QStringLiteral("StaticText1"), QStringLiteral("Lumbrook"),
                                  QRect(62, 129, 197, 22));
    QFont bold = StaticText1->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    StaticText1->setFont(bold);
    StaticText2 =
        Labels::centred(this, QStringLiteral("StaticText2"), versionText(), QRect(62, 152, 197, 20));
    StaticText3 =
        Labels::centred(this, QStringLiteral("StaticText3"), copyrightLine(), QRect(32, 184, 257, 20));

    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

AboutWindow *AboutWindow::showAbout(QWidget *parent)
{
    // The menu item may be chosen any number of times; while the window is open it is reused.
    static QPointer<AboutWindow> window;
    if (!window)
        window = new AboutWindow(parent);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
