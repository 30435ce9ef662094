#pragma once

#include <QDialog>
#include <QList>
#include <QString>

struct AppContext;
struct Globals;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The preferences: the six outside applications and the RapidWeaver location. Every
// choice goes into the globals and `prefsDict` the moment it is made; "OK" only closes.
class prefsWindow : public QDialog
{
    Q_OBJECT

public:
    // `FilePreferences`: shows the one preferences window, making it on first use. It is
    // discarded when closed.
    static prefsWindow *showPreferences(AppContext &context, QWidget *parent = nullptr);

    explicit prefsWindow(AppContext &context, QWidget *parent = nullptr);

    // The controls, named as their object names. Canvases are labels that show the row's
    // icon picture at their top-left corner.
    QLabel *StaticText1, *StaticText2, *StaticText3, *StaticText4, *StaticText5, *StaticText6;
    QLabel *Canvas1, *Canvas2, *Canvas3, *Canvas4, *Canvas5, *Canvas6;
    QLineEdit *EditField1, *EditField2, *EditField3, *EditField4, *EditField5, *EditField6;
    QPushButton *PushButton1, *PushButton3, *PushButton4, *PushButton5, *PushButton6, *PushButton7;
    QFrame *Separator2;
    QLabel *StaticText7, *StaticText8;
    QPushButton *PushButton8, *PushButton2;

private:
    // One application row: its controls and where its choice is kept.
    struct Row
    {
        QLabel *canvas;
        QLineEdit *field;
        QString Globals::*global;
        QStringList keys;
        QString chooserTitle;
    };

    void Event_Open();
    void StaticText7_Open();
    void PushButton1_Action();
    void PushButton7_Action();
    void PushButton3_Action();
    void PushButton5_Action();
    void PushButton4_Action();
    void PushButton6_Action();
    void chooseApplication(const Row &row);
    void showRow(const Row &row);
    void showApplication(const Row &row, const QString &application);
    void PushButton8_Action();
    void PushButton2_Action();

    AppContext &m_context;
    QList<Row> m_rows; // picture application, text editor, CSS, PLIST, HTML, JAVA
};
