#pragma once

#include "fileops/copyprogress.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The window a long copy shows, modal to the main window: what is copied, the files and
// bytes done so far, and Cancel. Closing it (Escape, the close box) is Cancel too; it goes
// away only when the copy has stopped.
class CopyProgressDialog : public QDialog
{
    Q_OBJECT

public:
    CopyProgressDialog(const QString &itemName, QWidget *parent);

    // Shows how far the copy got.
    void showProgress(const CopyProgress::Amount &done, const CopyProgress::Amount &total);

    QLabel *countsLabel() const { return m_counts; }
    QProgressBar *bar() const { return m_bar; }
    QPushButton *cancelButton() const { return m_cancelButton; }

Q_SIGNALS:
    void cancelRequested();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *m_title;
    QLabel *m_counts;
    QProgressBar *m_bar;
    QPushButton *m_cancelButton;
};
