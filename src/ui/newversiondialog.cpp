/*
 * Builds the fixed-size window that offers a newer version, and starts the version check that
 * shows it. The constructor places an optional program icon, a plain-text message and two buttons,
 * then grows the window downwards when the message needs more room. "Download Now" opens a
 * download address built from the configured server and closes the window as accepted. "Download
 * Later" rejects it. startVersionCheck creates the check, shows a self-deleting window for each
 * newerVersionAvailable signal, and deletes the check once it reports finished.
 */
#include "ui/newversiondialog.h"

#include "app/appcontext.h"
#include "platform/platformservices.h"
#include "ui/windowplacement.h"
#include "update/versioncheck.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

NewVersionDialog::NewVersionDialog(AppContext &context, const QString &productName, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint)
    , m_context(context)
{
    setObjectName(QStringLiteral("newVersionDialog"));
    setWindowTitle(QString());
    setModal(true);
    setFixedSize(457, 147);

    QFont font = this->font();
    // The family list tries the named face first and falls back to the widget's current family
    // where that face is missing.
    font.setFamilies({QStringLiteral("Verdana"), font.family()});

    // The space left of the message carries the program's icon, when it has one.
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) {
        auto *picture = new QLabel(this);
        picture->setGeometry(40, 26, 64, 64);
        picture->setPixmap(icon.pixmap(64, 64));
    }

    m_messageLabel = new QLabel(this);
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    m_messageLabel->setGeometry(150, 33, 286, 47);
    m_messageLabel->setFont(font);
    // The product name comes from the server: never let it be read as markup.
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_messageLabel->setText(message(productName));

    m_downloadNowButton = new QPushButton(tr("Download Now"), this);
    m_downloadNowButton->setObjectName(QStringLiteral("downloadNowButton"));
    m_downloadNowButton->setGeometry(292, 105, 140, 20);
    m_downloadNowButton->setFont(font);
    // As the default button, it is the one Return presses.
    m_downloadNowButton->setDefault(true);

    m_downloadLaterButton = new QPushButton(tr("Download Later"), this);
    m_downloadLaterButton->setObjectName(QStringLiteral("downloadLaterButton"));
    m_downloadLaterButton->setGeometry(146, 105, 140, 20);
    m_downloadLaterButton->setFont(font);

    // A long product name must not be cut off: grow downwards by what the message needs.
    const int extra = qMax(0, m_messageLabel->heightForWidth(286) - 47);
    // heightForWidth measures the wrapped message at the label's width. If the message needs 75
    // pixels, extra is 28: the label becomes 75 high, both buttons move from y 105 to 133, and the
    // window becomes 457 x 175.
    if (extra > 0) {
        m_messageLabel->resize(286, 47 + extra);
        m_downloadNowButton->move(m_downloadNowButton->x(), m_downloadNowButton->y() + extra);
        m_downloadLaterButton->move(m_downloadLaterButton->x(), m_downloadLaterButton->y() + extra);
        setFixedSize(457, 147 + extra);
    }

    connect(m_downloadNowButton, &QPushButton::clicked, this, &NewVersionDialog::openDownloadPage);
    connect(m_downloadLaterButton, &QPushButton::clicked, this, &QDialog::reject);

    // Centring comes after any growth, so it uses the final size.
    WindowPlacement::centreOnScreen(this, QGuiApplication::primaryScreen());
}

QString NewVersionDialog::message(const QString &productName)
{
    return QStringLiteral("There is a newer version of ") + productName +
           QStringLiteral(" available. Would you like to download it now?");
}

void NewVersionDialog::openDownloadPage()
{
    // Always our own address: nothing the server sent decides what is opened.
    if (m_context.platform)
        m_context.platform->openUrl(
            VersionCheck::addressOn(m_context.versionServer, VersionCheck::downloadPath));
    // The window closes as accepted even when there are no platform services and nothing was
    // opened.
    accept();
}

VersionCheck *startVersionCheck(AppContext &context, QObject *owner, std::chrono::milliseconds deadline)
{
    auto *check = new VersionCheck(owner);
    check->setDeadline(deadline);
    // The lambda holds the context by reference, so the context must outlive the check. Making the
    // check the receiver drops this connection when the check is deleted.
    QObject::connect(check, &VersionCheck::newerVersionAvailable, check, [&context](const QString &name) {
        // With no parent the window is top-level, and WA_DeleteOnClose frees it once it is closed.
        auto *window = new NewVersionDialog(context, name);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
    });
    // deleteLater waits until control returns to the event loop, so any other receivers of
    // finished still run against a live check.
    QObject::connect(check, &VersionCheck::finished, check, &QObject::deleteLater);
    check->doVersionCheck(context.versionServer);
    return check;
}
