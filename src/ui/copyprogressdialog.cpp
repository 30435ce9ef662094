/*
 * A window-modal progress dialog for a copy. It starts with a busy bar and a counting message;
 * showProgress switches the bar to a scale of 0 to 1000 once a total that is not all zero arrives.
 * Cancel, Escape and the close box all go through reject, which emits cancelRequested once and
 * never closes the dialog, so whoever runs the copy must close it when the copy has stopped. The
 * disabled Cancel button is the only record that the copy was cancelled.
 */
#include "ui/copyprogressdialog.h"

#include "ui/labels.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

CopyProgressDialog::CopyProgressDialog(const QString &itemName, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("copyProgress"));
    setWindowTitle(QStringLiteral("Copying"));
    setWindowModality(Qt::WindowModal);

    m_title = Labels::plain(this, QStringLiteral("copyTitle"),
                            QStringLiteral("Copying \u201c%1\u201d").arg(itemName));
    Labels::setBold(m_title);
    m_counts = Labels::plain(this, QStringLiteral("copyCounts"), QStringLiteral("Counting the files\u2026"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("copyBar"));
    m_bar->setTextVisible(false);
    // Busy until the files are counted.
    m_bar->setRange(0, 0);
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("copyCancel"));
    // Keeps Enter from pressing Cancel.
    m_cancelButton->setAutoDefault(false);
    connect(m_cancelButton, &QPushButton::clicked, this, &CopyProgressDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_bar);
    layout->addWidget(m_counts);
    layout->addLayout(buttons);
    setMinimumWidth(380);
}

// Nothing changes while the total is all zero (the files are still being counted) or once Cancel
// has been pressed, so the "Cancelling" text is not overwritten.
void CopyProgressDialog::showProgress(const CopyProgress::Amount &done, const CopyProgress::Amount &total)
{
    // Once cancelled, the window says so until it goes.
    if ((total.files == 0 && total.bytes == 0) || !m_cancelButton->isEnabled())
        return;
    const QLocale locale;
    m_counts->setText(QStringLiteral("%1 of %2 files, %3 of %4")
                          .arg(locale.toString(done.files), locale.toString(total.files),
                               locale.formattedDataSize(done.bytes), locale.formattedDataSize(total.bytes)));
    // Bytes tell the time left best; a folder of empty files has only its count.
    constexpr int steps = 1000;
    // Bytes 250 of 1000 give 0.25 and a bar value of 250; with no bytes, 3 of 4 files give 750.
    // The file count is never zero when bytes are, since an all-zero total returned above.
    const double share =
        total.bytes > 0 ? double(done.bytes) / double(total.bytes) : double(done.files) / double(total.files);
    m_bar->setRange(0, steps);
    // Clamped, so a done amount above the total stops the bar at full.
    m_bar->setValue(qBound(0, int(share * steps), steps));
}

void CopyProgressDialog::reject()
{
    // The window stays up, keeping the main window blocked, until the copy has cleared away
    // what it made.
    if (!m_cancelButton->isEnabled())
        return;
    // Disabling blocks a second cancelRequested and also tells showProgress to stop updating.
    m_cancelButton->setEnabled(false);
    m_counts->setText(QStringLiteral("Cancelling\u2026"));
    Q_EMIT cancelRequested();
}

void CopyProgressDialog::closeEvent(QCloseEvent *event)
{
    // Ignored so the window stays; reject does not hide it either, unlike the base
    // QDialog::reject.
    event->ignore();
    reject();
}
