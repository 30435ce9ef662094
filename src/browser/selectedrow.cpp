#include "browser/selectedrow.h"

#include "themes/caselesspath.h"
#include "themes/previewgeometry.h"
#include "themes/themelocations.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

struct Decoded
{
    QImage picture;
    QSize size;
    QString file;
};

// Qt refuses pictures above 128 MB by default; a theme's photograph can be larger than
// that and is still a picture, not text. The bound stays, just higher.
class AllocationLimit
{
public:
    explicit AllocationLimit(int megabytes)
        : m_previous(QImageReader::allocationLimit())
    {
        if (m_previous != 0 && m_previous < megabytes)
            QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(m_previous); }

private:
    int m_previous;
};

Decoded decode(const QString &path, const QSize &shownIn)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    // A name says nothing: a ".png" holding text is not a picture, a picture with a
    // wrong suffix still is.
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid() && reader.format() == "jpeg") {
        // The JPEG decoder shrinks by n/8 while decoding, which is far cheaper than
        // decoding whole and scaling; asking for an exact n/8 size avoids a second pass.
        const int longest = qMax(size.width(), size.height());
        const auto eighth = [&size](int n) {
            return QSize((size.width() * n + 7) / 8, (size.height() * n + 7) / 8);
        };
        int eighths = 8;
        if (longest > SelectedRow::largestDecodedSide)
            eighths = qMax(1, 8 * SelectedRow::largestDecodedSide / longest);
        if (!shownIn.isEmpty()) {
            const QSize fit = previewRect(shownIn, size).size();
            int filling = 1;
            while (filling < 8 &&
                   (eighth(filling).width() < fit.width() || eighth(filling).height() < fit.height()))
                ++filling;
            eighths = qMin(eighths, filling);
        }
        if (eighths < 8)
            reader.setScaledSize(eighth(eighths));
    }
    const AllocationLimit limit(512);
    Decoded decoded;
    decoded.picture = reader.read();
    if (!decoded.picture.isNull()) {
        decoded.size = size.isValid() ? size : decoded.picture.size();
        decoded.file = path;
    }
    return decoded;
}

} // namespace

bool SelectedRow::isTheme() const
{
    return ThemeLocations::isThemeName(name);
}

QString SelectedRow::previewFile(const QString &themePath)
{
    const QString contents = CaselessPath::child(themePath, QStringLiteral("Contents"));
    // A large preview that exists but is unreadable is not replaced by the small one.
    for (const char *name : {"preview_large.jpg", "preview.png"}) {
        const QString candidate = CaselessPath::child(contents, QLatin1String(name));
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}

SelectedRow SelectedRow::probe(ThemeList list, const QString &name, const QString &path, const QSize &shownIn)
{
    SelectedRow row;
    row.selected = true;
    row.name = name;
    row.path = path;
    const QFileInfo info(path);
    row.exists = !path.isEmpty() && info.exists();
    row.isFolder = row.exists && info.isDir();
    if (!row.exists)
        return row;
    Decoded decoded;
    if (row.isTheme())
        decoded = decode(previewFile(path), shownIn);
    else if (list != ThemeList::Shipped && !row.isFolder)
        decoded = decode(path, shownIn);
    row.picture = decoded.picture;
    row.pictureSize = decoded.size;
    row.pictureFile = decoded.file;
    return row;
}
