#include "app/prefsdictionary.h"

#include "app/errors.h"
#include "fileops/durablewrite.h"

#include <QDir>
#include <QFile>

PrefsDictionary::PrefsDictionary()
{
    setDefaults();
}

QString PrefsDictionary::text(const QString &key) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.constEnd())
        throw KeyNotFoundError("preference key not found: " + key.toStdString());
    return found->toString();
}

bool PrefsDictionary::flag(const QString &key) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.constEnd())
        throw KeyNotFoundError("preference key not found: " + key.toStdString());
    return found->toBool();
}

void PrefsDictionary::setText(const QString &key, const QString &value)
{
    const auto found = m_values.constFind(key);
    if (found == m_values.constEnd() || found->toString() != value)
        m_fileBytes.remove(key);
    m_values.insert(key, value);
}

void PrefsDictionary::setFlag(const QString &key, bool value)
{
    m_values.insert(key, value);
}

void PrefsDictionary::setDefaults()
{
    m_values.clear();
    m_fileBytes.clear();
    for (const QString &key :
         {PrefKeys::rapidWeaverLocation, PrefKeys::imageAppPathCopy, PrefKeys::imageAppPath,
          PrefKeys::textEditorPath, PrefKeys::cssEditorPath, PrefKeys::plistEditorPath,
          PrefKeys::htmlEditorPath, PrefKeys::javaScriptEditorPath, PrefKeys::lastSelectedItem})
        m_values.insert(key, QString());
    m_values.insert(PrefKeys::allowReplaceAll, true);
    m_values.insert(PrefKeys::rapidWeaverVersion, QStringLiteral("4"));
}

// The file holds eleven fields in this order, with no header or separators: each text
// as one length byte and its bytes, `allowEdit` as one byte (any non-zero byte is true).
static const QString *const fieldOrder[] = {
    &PrefKeys::rapidWeaverLocation, &PrefKeys::imageAppPathCopy,     &PrefKeys::imageAppPath,
    &PrefKeys::textEditorPath,      &PrefKeys::cssEditorPath,        &PrefKeys::plistEditorPath,
    &PrefKeys::htmlEditorPath,      &PrefKeys::javaScriptEditorPath, &PrefKeys::allowReplaceAll,
    &PrefKeys::rapidWeaverVersion,  &PrefKeys::lastSelectedItem,
};

// A field's bytes as text: UTF-8 (less a leading byte-order mark) when they are valid UTF-8,
// else Latin-1, which gives every byte a character of its own. Invalid UTF-8 would decode to
// replacement characters, which do not encode back to the same bytes.
static QString decodedField(const QByteArray &bytes)
{
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    const QString utf8 = QString::fromUtf8(text);
    return utf8.toUtf8() == text ? utf8 : QString::fromLatin1(bytes);
}

QByteArray PrefsDictionary::fieldBytes(const QString &key) const
{
    const auto read = m_fileBytes.constFind(key);
    return read != m_fileBytes.constEnd() ? *read : text(key).toUtf8();
}

void PrefsDictionary::loadPreferences(const QString &folder)
{
    m_values.clear();
    m_fileBytes.clear();
    QFile file(QDir(folder).filePath(fileName));
    if (folder.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        setDefaults();
        return;
    }
    // A file that is too short reads its missing texts as "" and a missing boolean as false.
    const QByteArray bytes = file.readAll();
    qsizetype at = 0;
    for (const QString *key : fieldOrder) {
        if (*key == PrefKeys::allowReplaceAll) {
            m_values.insert(*key, at < bytes.size() && bytes.at(at) != 0);
            ++at;
            continue;
        }
        const int length = at < bytes.size() ? static_cast<unsigned char>(bytes.at(at)) : 0;
        ++at;
        const QByteArray field = bytes.mid(at, length);
        m_values.insert(*key, decodedField(field));
        m_fileBytes.insert(*key, field);
        at += length;
    }
}

bool PrefsDictionary::savePreferences(const QString &folder) const
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    QByteArray bytes;
    for (const QString *key : fieldOrder) {
        if (*key == PrefKeys::allowReplaceAll) {
            bytes.append(flag(*key) ? char(1) : char(0));
            continue;
        }
        QByteArray value = fieldBytes(*key);
        // The format cannot hold more than 255 bytes; a cut path could name another,
        // existing item, so an overlong text is stored as "not set" instead.
        if (value.size() > 255)
            value.clear();
        bytes.append(char(value.size()));
        bytes.append(value);
    }
    // The program's own file: a link put in its place is replaced, never written through.
    return DurableWrite::writeFile(QDir(folder).filePath(fileName), bytes, nullptr,
                                   DurableWrite::Links::ReplaceLink);
}
