#include "ui/splashwindow.h"

#include "ui/aboutwindow.h"
#include "ui/labels.h"
#include "ui/lightgrounds.h"
#include "ui/mainwindow.h"
#include "ui/progresswheel.h"
#include "ui/resourcepicture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

namespace {

constexpr int unpaintedWait = 500; // milliseconds

QLabel *line(const QString &name, const QString &text, const QRect &where, QWidget *parent)
{
    QLabel *label = Labels::centred(parent, name, text, where);
    Labels::setSmallGrey(label);
    return label;
}

} // namespace

SplashWindow::SplashWindow(AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_context(context)
{
    setObjectName(QStringLiteral("splashWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(428, 168);
    // The card stays light whatever the desktop's colours (see paintEvent), so the ink on it is
    // fixed with it; the name and the spinner draw with it.
    QPalette card = palette();
    card.setColor(QPalette::WindowText, LightGrounds::ink);
    setPalette(card);

    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("iconLabel"));
    m_iconLabel->setGeometry(27, 17, 132, 132);
    m_iconLabel->setAlignment(Qt::AlignCenter);
    m_iconLabel->setPixmap(
        QPixmap::fromImage(resourcePicture(QStringLiteral("lmbkIcon128.png"), devicePixelRatioF())));

    m_nameLabel = new QLabel(QStringLiteral("App Name"), this);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setAlignment(Qt::AlignCenter);
    m_nameLabel->setGeometry(147, 35, 245, 56);
    QFont nameFont = m_nameLabel->font();
    nameFont.setPixelSize(30);
    nameFont.setWeight(QFont::DemiBold);
    m_nameLabel->setFont(nameFont);

    m_copyrightLabel =
        line(QStringLiteral("copyrightLabel"), AboutWindow::copyrightLine(), QRect(171, 90, 200, 20), this);
    m_checkingLabel = line(QStringLiteral("checkingLabel"), QStringLiteral("Checking for newer version..."),
                           QRect(171, 128, 180, 20), this);
    m_progressWheel = new ProgressWheel(this);
    m_progressWheel->setObjectName(QStringLiteral("progressWheel"));
    m_progressWheel->setGeometry(355, 130, 16, 16);

    m_closeTimer = new QTimer(this);
    m_closeTimer->setObjectName(QStringLiteral("closeTimer"));
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setTimerType(Qt::PreciseTimer);
    m_closeTimer->setInterval(3000);
    connect(m_closeTimer, &QTimer::timeout, this, &SplashWindow::showMainWindowAndClose);
}

void SplashWindow::setDelay(int milliseconds)
{
    m_closeTimer->setInterval(milliseconds);
}

void SplashWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    m_nameLabel->setText(QStringLiteral("Lumbrook"));
    // The main window is made once the splash is on screen (see paintEvent); a window system that
    // never asks for the splash to be painted only delays it by this much.
    QTimer::singleShot(unpaintedWait, this, &SplashWindow::createMainWindow);
}

void SplashWindow::createMainWindow()
{
    if (m_opened)
        return;
    m_opened = true;
    // The splash's time runs from its first paint. The main window is made in it, hidden: its
    // version check (which loads the network's TLS libraries) runs while the splash is up and
    // its lists are filled then, so when it opens it has nothing left to do but show. None of
    // this adds to the time the splash is shown.
    m_closeTimer->start();
    if (m_factory) {
        m_mainWindow = m_factory();
    } else {
        auto *window = new MainWindow(m_context);
        window->setAttribute(Qt::WA_DeleteOnClose);
        m_mainWindow = window;
    }
    if (m_mainWindow) {
        m_mainWindow->checkForNewVersionOnce();
        m_mainWindow->fillListsBeforeOpening();
    }
}

void SplashWindow::showMainWindowAndClose()
{
    if (m_mainWindow) {
        m_mainWindow->show();
        m_mainWindow->raise();
        m_mainWindow->activateWindow();
    }
    close();
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    // Making the main window takes longer than everything before it, so it waits until the
    // splash has been painted once.
    if (!m_opened && !m_paintedOnce)
        QMetaObject::invokeMethod(this, &SplashWindow::createMainWindow, Qt::QueuedConnection);
    m_paintedOnce = true;
    // Without a frame the window draws its own card: a soft light gradient with a hairline edge.
    QPainter painter(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    fill.setColorAt(1, QColor(0xE8, 0xEE, 0xF3));
    painter.fillRect(rect(), fill);
    painter.setPen(QColor(0xA5, 0xAF, 0xBB));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SplashWindow::mousePressEvent(QMouseEvent *event)
{
    // Frameless, so the window is moved by dragging anywhere on it.
    if (event->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}
