/*
 * Builds the fixed-size window that offers a newer version, and starts the version check that
 * shows it. The constructor places an optional program icon, a plain-text message and two buttons,
 * then grows the window downwards when the message needs more lines. It then centres the window on
 * the primary screen. PushButton1 opens a download address built from the configured server and
 * accepts; PushButton2 rejects. startVersionCheck creates the check, shows one self-deleting
 * window per newerVersionAvailable signal, and schedules the check's deletion when it reports
 * finished.
 */
#include "ui/newversionwindow.h"

#include "app/appcontext.h"
#include "platform/platformservices.h"
#include "update/versioncheck.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

newVersionWindow::newVersionWindow(AppContext &context, const QString &productName, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint)
    , m_context(context)
{
    setObjectName(QStringLiteral("newVersionWindow"));
    setWindowTitle(QString());
    setModal(true);
    setFixedSize(457, 147);

    QFont font = this->font();
    // The named face is preferred, and the widget's current family is used where that face is
    // missing.
    font.setFamilies({QStringLiteral("Verdana"), font.family()});

    // The space left of the message carries the program's icon, when it has one.
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) {
        auto *picture = new QLabel(this);
        picture->setGeometry(40, 26, 64, 64);
        picture->setPixmap(icon.pixmap(64, 64));
    }

    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(150, 33, 286, 47);
    StaticText1->setFont(font);
    // The product name comes from the server: never let it be read as markup.
    StaticText1->setTextFormat(Qt::PlainText);
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setText(message(productName));

    PushButton1 = new QPushButton(tr("Download Now"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(292, 105, 140, 20);
    PushButton1->setFont(font);
    // Return presses this button, since it is the default.
    PushButton1->setDefault(true);

    PushButton2 = new QPushButton(tr("Download Later"), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setGeometry(146, 105, 140, 20);
    PushButton2->setFont(font);

    // A long product name must not be cut off: grow downwards by what the message needs.
    const int extra = qMax(0, StaticText1->heightForWidth(286) - 47);
    // Word wrap makes heightForWidth report the wrapped height at 286 pixels. A message needing 88
    // pixels gives extra 41: the buttons drop from y 105 to 146 and the window becomes 457 x 188.
    if (extra > 0) {
        StaticText1->resize(286, 47 + extra);
        PushButton1->move(PushButton1->x(), PushButton1->y() + extra);
        PushButton2->move(PushButton2->x(), PushButton2->y() + extra);
        setFixedSize(457, 147 + extra);
    }

    connect(PushButton1, &QPushButton::clicked, this, &newVersionWindow::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &newVersionWindow::PushButton2_Action);

    // Without a primary screen the window keeps its default position. Otherwise a rectangle of the
    // final size is centred on the screen's available area, which leaves out panels and docks, and
    // the window moves to that rectangle's top-left.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

QString newVersionWindow::message(const QString &productName)
{
    return QStringLiteral("There is a newer version of ") + productName +
           QStringLiteral(" available. Would you like to download it now?");
}

void newVersionWindow::PushButton1_Action()
{
    // Always our own address: nothing the server sent decides what is opened.
    if (m_context.platform)
        m_context.platform->openUrl(
            VersionCheck::addressOn(m_context.versionServer, VersionCheck::downloadPath));
    // The window is accepted whether or not platform services existed to open the address.
    accept();
}

void newVersionWindow::PushButton2_Action()
{
    // Closes the window with the Rejected result; nothing else is stored.
    reject();
}

VersionCheck *startVersionCheck(AppContext &context, QObject *owner, std::chrono::milliseconds deadline)
{
    auto *check = new VersionCheck(owner);
    check->setDeadline(deadline);
    // The context is captured by reference and must outlive the check. With the check as receiver,
    // the connection ends when the check is deleted.
    QObject::connect(check, &VersionCheck::newerVersionAvailable, check, [&context](const QString &name) {
        // The window has no parent, so it is a top-level window, and WA_DeleteOnClose frees it
        // when closed.
        auto *window = new newVersionWindow(context, name);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
    });
    // Deletion is deferred to the event loop, so other receivers of finished still see a live
    // check.
    QObject::connect(check, &VersionCheck::finished, check, &QObject::deleteLater);
    check->doVersionCheck(context.versionServer);
    return check;
}
