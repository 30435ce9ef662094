#pragma once

#include <QWidget>

class QLabel;

// The product's name, version and copyright. There is one About window at a time.
class AboutWindow : public QWidget
{
    Q_OBJECT

public:
    static QString versionText();
    static QString copyrightLine();

    // Shows the About window, making it only when none is open, and brings it to the front.
    static AboutWindow *showOrRaise(QWidget *parent = nullptr);

    QLabel *iconLabel() const { return m_iconLabel; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *versionLabel() const { return m_versionLabel; }
    QLabel *copyrightLabel() const { return m_copyrightLabel; }

protected:
    explicit AboutWindow(QWidget *parent = nullptr);

private:
    QLabel *m_iconLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_versionLabel = nullptr;
    QLabel *m_copyrightLabel = nullptr;
};
