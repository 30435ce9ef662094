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
    static AboutWindow *showAbout(QWidget *parent = nullptr);

    QLabel *Canvas1 = nullptr;
    QLabel *StaticText1 = nullptr; // name
    QLabel *StaticText2 = nullptr; // version
    QLabel *StaticText3 = nullptr; // copyright

protected:
    explicit AboutWindow(QWidget *parent = nullptr);
};
