#include "ui/aboutwindow.h"

#include "ui/resourcepicture.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

namespace {

QLabel *centredLine(const QString &name, const QString &text, const QRect &where, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(where);
    return label;
}

} // namespace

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

    StaticText1 =
        centredLine(QStringLiteral("StaticText1"), QStringLiteral("Lumbrook"), QRect(62, 129, 197, 22), this);
    QFont bold = StaticText1->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    StaticText1->setFont(bold);
    StaticText2 = centredLine(QStringLiteral("StaticText2"), versionText(), QRect(62, 152, 197, 20), this);
    StaticText3 = centredLine(QStringLiteral("StaticText3"), copyrightLine(), QRect(32, 184, 257, 20), this);
    QPalette grey = StaticText3->palette();
    grey.setColor(QPalette::WindowText, QColor(0x4C, 0x4C, 0x4C));
    StaticText2->setPalette(grey);
    StaticText3->setPalette(grey);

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
