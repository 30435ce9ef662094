#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

// The names of the eleven preference keys.
namespace PrefKeys {
inline const QString gRWLocation = QStringLiteral("gRWLocation");
inline const QString gPreviewLocation = QStringLiteral("gPreviewLocation");
inline const QString gDefaultImageAppPath = QStringLiteral("gDefaultImageAppPath");
inline const QString gTextEditorPath = QStringLiteral("gTextEditorPath");
inline const QString gCssEditorPath = QStringLiteral("gCssEditorPath");
inline const QString gPlistEditorPath = QStringLiteral("gPlistEditorPath");
inline const QString gHtmlEditorPath = QStringLiteral("gHtmlEditorPath");
inline const QString gJavaEditorPath = QStringLiteral("gJavaEditorPath");
inline const QString allowEdit = QStringLiteral("allowEdit");
inline const QString gRWVersion = QStringLiteral("gRWVersion");
inline const QString gCurrentFile = QStringLiteral("gCurrentFile");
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
    // `getPreferences`: fills every key from the file in `folder`, or the defaults.
    void getPreferences(const QString &folder);
    // `savePreferences`: writes all eleven fields atomically; false when nothing could be written.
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
