#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

struct AppContext;
class ProgressWheel;
class QLabel;
class QTimer;
class MainWindow;

// The start-up window: the product's icon and name while the version check begins; after a
// few seconds it shows the main window and closes itself, whatever the check is doing. The main
// window, and the check it starts, are made as soon as the splash has been painted.
class SplashWindow : public QWidget
{
    Q_OBJECT

public:
    using MainWindowFactory = std::function<MainWindow *()>;

    explicit SplashWindow(AppContext &context, QWidget *parent = nullptr);

    // Makes the main window; by default a MainWindow on the same context that deletes itself when
    // closed.
    void setMainWindowFactory(MainWindowFactory factory) { m_factory = std::move(factory); }
    // How long the splash stays up, in milliseconds (3000). Tests and benchmarks shorten it.
    void setDelay(int milliseconds);
    MainWindow *mainWindow() const { return m_mainWindow; }

    QLabel *iconLabel() const { return m_iconLabel; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *copyrightLabel() const { return m_copyrightLabel; }
    QLabel *checkingLabel() const { return m_checkingLabel; } // "Checking for newer version..."
    ProgressWheel *progressWheel() const { return m_progressWheel; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void createMainWindow();
    void showMainWindowAndClose();

    AppContext &m_context;
    MainWindowFactory m_factory;
    QPointer<MainWindow> m_mainWindow;
    bool m_shown = false;
    bool m_paintedOnce = false;
    bool m_opened = false; // the main window has been made

    QLabel *m_iconLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_copyrightLabel = nullptr;
    QLabel *m_checkingLabel = nullptr;
    ProgressWheel *m_progressWheel = nullptr;
    QTimer *m_closeTimer = nullptr;
};
