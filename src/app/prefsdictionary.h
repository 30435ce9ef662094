#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

// The eleven preference keys. The texts are the names the keys bear in the file and in
// memory; they stay as they were when the program was young.
namespace PrefKeys {
inline const QString rapidWeaverLocation = QStringLiteral("gRWLocation");
// Holds the picture application's path too, written with `imageAppPath`; nothing reads it.
inline const QString imageAppPathCopy = QStringLiteral("gPreviewLocation");
inline const QString imageAppPath = QStringLiteral("gDefaultImageAppPath");
inline const QString textEditorPath = QStringLiteral("gTextEditorPath");
inline const QString cssEditorPath = QStringLiteral("gCssEditorPath");
inline const QString plistEditorPath = QStringLiteral("gPlistEditorPath");
inline const QString htmlEditorPath = QStringLiteral("gHtmlEditorPath");
inline const QString javaScriptEditorPath = QStringLiteral("gJavaEditorPath");
// Whether the find window's "Replace All" is offered.
inline const QString allowReplaceAll = QStringLiteral("allowEdit");
inline const QString rapidWeaverVersion = QStringLiteral("gRWVersion");
// The item last selected in the user's themes, as a path; the next start selects it again.
inline const QString lastSelectedItem = QStringLiteral("gCurrentFile");
} // namespace PrefKeys

// The user's settings for the whole run (`prefsDict`), loaded from and saved to the
// file "Lumbrook Preferences" in the preferences folder.
class PrefsDictionary
{
public:
    static inline const QString fileName = QStringLiteral("Lumbrook Preferences");

    // Starts with every key at its default.
    PrefsDictionary();

    // Text and boolean lookups; a key that was never set throws KeyNotFoundError.
    QString text(const QString &key) const;
    bool flag(const QString &key) const;
    void setText(const QString &key, const QString &value);
    void setFlag(const QString &key, bool value);
    bool hasKey(const QString &key) const { return m_values.contains(key); }

    void setDefaults();
    // Fills every key from the file in `folder`, or the defaults.
    void loadPreferences(const QString &folder);
    // Writes all eleven fields atomically; false when nothing could be written.
    bool savePreferences(const QString &folder) const;

private:
    // What a text field is written as: the bytes it was read as while its value is unchanged,
    // else the value in UTF-8.
    QByteArray fieldBytes(const QString &key) const;

    QHash<QString, QVariant> m_values;
    // The bytes each text field was read as. They go back to the file as they came, since a
    // value is held as bytes there and decoding them may not give them back (a path in another
    // encoding, a byte-order mark).
    QHash<QString, QByteArray> m_fileBytes;
};
