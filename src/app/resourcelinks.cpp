#include "app/resourcelinks.h"

#include "fileops/durablewrite.h"
#include "platform/platformservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>

const QString ResourceLinks::folderName = QStringLiteral("Lumbrook");
const QString ResourceLinks::listsFolderName = QStringLiteral("File Lists");
const QString ResourceLinks::fileName = QStringLiteral("LMBKresources");

static const QString entrySeparator = QStringLiteral("###");
static const QString fieldSeparator = QStringLiteral("@@@");

ResourceLinks::ResourceLinks(const QString &applicationData)
    : m_applicationData(applicationData)
{}

QString ResourceLinks::filePath() const
{
    if (m_applicationData.isEmpty())
        return QString();
    return QDir(m_applicationData)
        .filePath(folderName + QLatin1Char('/') + listsFolderName + QLatin1Char('/') + fileName);
}

static bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder runs only when its result is taken as a QString.
    const QString decoded = utf8.decode(bytes);
    return !utf8.hasError();
}

ResourceLinks::ReadResult ResourceLinks::read(QList<ResourceLink> &entries)
{
    const QString path = filePath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return ReadResult::Missing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::Failed;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return ReadResult::Failed;

    if (bytes.endsWith("\r\n"))
        m_lineEnding = "\r\n";
    else if (bytes.endsWith('\n') || bytes.endsWith('\r'))
        m_lineEnding = bytes.right(1);
    else
        m_lineEnding = "\n";

    // Keep a leading BOM as a character so it is written back as it was.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    m_latin1 = utf8.hasError();
    if (m_latin1)
        text = QString::fromLatin1(bytes); // lossless, so nothing is damaged on the way back
    entries = parse(text);
    return ReadResult::Read;
}

bool ResourceLinks::write(const QList<ResourceLink> &entries)
{
    if (entries.isEmpty())
        return true;
    // Entries read from a file edited elsewhere may hold what the window refuses; written
    // in another order they could come back as other entries.
    if (parse(join(entries)) != entries)
        return false;
    const QString path = filePath();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path()))
        return false;

    const QString text = join(entries);
    QByteArray bytes;
    if (m_latin1) {
        QStringEncoder latin1(QStringEncoder::Latin1, QStringEncoder::Flag::Stateless);
        bytes = latin1(text);
        // Latin-1 bytes that happen to be valid UTF-8 (the stray byte that made the file
        // Latin-1 may have been dropped) would be read back as UTF-8, as other text.
        if (latin1.hasError() || isUtf8(bytes))
            bytes.clear();
    }
    if (bytes.isEmpty())
        bytes = text.toUtf8();
    bytes += m_lineEnding;

    // The program's own file: a link put in its place is replaced, never written through.
    return DurableWrite::writeFile(path, bytes, nullptr, DurableWrite::Links::ReplaceLink);
}

bool ResourceLinks::remove()
{
    const QString path = filePath();
    if (path.isEmpty())
        return true;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(path);
}

QList<ResourceLink> ResourceLinks::parse(QString text)
{
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    QList<ResourceLink> entries;
    if (text.isEmpty())
        return entries;
    const QStringList pieces = text.split(entrySeparator);
    for (const QString &piece : pieces) {
        const QStringList fields = piece.split(fieldSeparator);
        entries.append({fields.value(0), fields.value(1)});
    }
    return entries;
}

QString ResourceLinks::join(const QList<ResourceLink> &entries)
{
    QStringList pieces;
    for (const ResourceLink &entry : entries)
        pieces.append(entry.name + fieldSeparator + entry.value);
    return pieces.join(entrySeparator);
}

static bool holdsNoSeparator(const QString &text)
{
    return !text.contains(entrySeparator) && !text.contains(fieldSeparator) &&
           !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

// Reading finds the first separator from the left, so what a text begins with never
// matters; only its last character can make a separator begin too early.
bool ResourceLinks::canStoreName(const QString &name)
{
    return holdsNoSeparator(name) && !name.endsWith(fieldSeparator.front());
}

bool ResourceLinks::canStoreValue(const QString &value)
{
    return holdsNoSeparator(value) && !value.endsWith(entrySeparator.front());
}

static bool containsWeb(const QString &text)
{
    return text.contains(QLatin1String("www"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("http:"), Qt::CaseInsensitive);
}

bool ResourceLinks::isAddress(const QString &text)
{
    return containsWeb(text) || text.contains(QLatin1Char('@'));
}

ResourceLinks::Picture ResourceLinks::pictureFor(const QString &value)
{
    if (value.contains(QLatin1Char('@')))
        return Picture::Mail;
    if (containsWeb(value))
        return Picture::Web;
    return Picture::None;
}

bool ResourceLinks::open(const ResourceLink &entry, PlatformServices &platform)
{
    const QString &value = entry.value;
    // A row named as an e-mail address opens that address and nothing else: never a file
    // or a program, nor an address of another kind that its value may hold.
    if (entry.name.left(7).compare(QLatin1String("mailto:"), Qt::CaseInsensitive) == 0) {
        const QUrl address(value);
        return value.contains(QLatin1Char('@')) && address.isValid() &&
               address.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0 &&
               platform.openUrl(address);
    }

    // Only an absolute path names a file: "www.example.com" must never be looked up
    // relative to whatever the current folder happens to be.
    if (QDir::isAbsolutePath(value) && QFileInfo::exists(value))
        return platform.openDocument(value);

    if (value.contains(QLatin1Char('@'))) {
        const QUrl address(QStringLiteral("mailto:") + value);
        return address.isValid() && platform.openUrl(address);
    }

    if (containsWeb(value)) {
        // fromUserInput makes "www.example.com" a web address; anything it would take
        // for a local path or another kind of address is not opened.
        const QUrl address = QUrl::fromUserInput(value);
        const QString scheme = address.scheme();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            return false;
        return platform.openUrl(address);
    }
    return false;
}
