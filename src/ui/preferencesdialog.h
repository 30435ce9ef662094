#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>

struct AppContext;
struct EditorApps;
class QLabel;
class QLineEdit;
class QPushButton;

// The kinds of file the preferences choose an outside application for, one row each.
enum class EditorKind { Image, Text, Css, Plist, Html, JavaScript };

// The preferences: the six outside applications and the RapidWeaver location. Every
// choice goes into the editor applications and `prefsDict` the moment it is made; "OK" only closes.
class PreferencesDialog : public QDialog
{
    Q_OBJECT

public:
    // `FilePreferences`: shows the one preferences window, making it when none is open. It is
    // discarded when closed.
    static PreferencesDialog *showOrRaise(AppContext &context, QWidget *parent = nullptr);

    explicit PreferencesDialog(AppContext &context, QWidget *parent = nullptr);

    // One application row. Its icon is a label that shows the application's icon at its
    // top-left corner.
    QLabel *titleLabel(EditorKind kind) const { return row(kind).title; }
    QLabel *iconLabel(EditorKind kind) const { return row(kind).icon; }
    QLineEdit *applicationField(EditorKind kind) const { return row(kind).field; }
    QPushButton *selectButton(EditorKind kind) const { return row(kind).selectButton; }

    QLabel *rapidWeaverLocationLabel() const { return m_rapidWeaverLocationLabel; }
    QPushButton *locateRapidWeaverButton() const { return m_locateRapidWeaverButton; }
    QPushButton *okButton() const { return m_okButton; }

private:
    // One application row: its controls and where its choice is kept.
    struct EditorRow
    {
        QLabel *title = nullptr;
        QLabel *icon = nullptr;
        QLineEdit *field = nullptr;
        QPushButton *selectButton = nullptr;
        QString EditorApps::*application = nullptr;
        QStringList keys;
        QString chooserTitle;
    };

    const EditorRow &row(EditorKind kind) const { return m_rows.at(static_cast<std::size_t>(kind)); }
    void makeEditorRow(EditorKind kind);
    void makeRapidWeaverLocation();
    void showChosenApplications();
    void showRapidWeaverLocation();
    void chooseApplication(const EditorRow &row);
    void showRow(const EditorRow &row);
    void showApplication(const EditorRow &row, const QString &application);
    void locateRapidWeaver();

    AppContext &m_context;
    std::array<EditorRow, 6> m_rows; // by EditorKind
    QLabel *m_rapidWeaverLocationLabel = nullptr;
    QPushButton *m_locateRapidWeaverButton = nullptr;
    QPushButton *m_okButton = nullptr;
};
