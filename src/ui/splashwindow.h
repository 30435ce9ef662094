#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

struct AppContext;
class ProgressWheel;
class QLabel;
class QTimer;
class Window1;

// The start-up window: the product's icon and name while the version check begins; after a
// few seconds it shows the main window and closes itself, whatever the check is doing.
class SplashWindow : public QWidget
{
    Q_OBJECT

public:
    using MainWindowFactory = std::function<Window1 *()>;

    explicit SplashWindow(AppContext &context, QWidget *parent = nullptr);

    // Makes the main window; by default a Window1 on the same context that deletes itself when
    // closed.
    void setMainWindowFactory(MainWindowFactory factory) { m_factory = std::move(factory); }
    // How long the splash stays up, in milliseconds (3000). Tests and benchmarks shorten it.
    void setDelay(int milliseconds);
    Window1 *mainWindow() const { return m_mainWindow; }

    QLabel *Canvas1 = nullptr;
    QLabel *AppNameLabel = nullptr;
    QLabel *StaticText1 = nullptr;  // copyright
    QLabel *StaticText11 = nullptr; // "Checking for newer version..."
    ProgressWheel *ProgressWheel1 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Open();
    void Timer1_Action();

    AppContext &m_context;
    MainWindowFactory m_factory;
    QPointer<Window1> m_mainWindow;
    bool m_opened = false;
};
