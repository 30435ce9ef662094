/*
 * Replaces a theme image with a picture the user picks in a file chooser or drops on the preview.
 * Both gestures first check for a selected, existing image that is not reached through a link.
 * Once the replacement file is known, replaceWith() refuses the image itself or its backup,
 * decodes both files, asks about a size mismatch and hands the bytes to ReplacementWriter. The
 * returned Outcome tells the window what to do next; a refusal, a cancel or a failure returns the
 * default Outcome, FollowUp::None.
 */
#include "editing/imagereplacement.h"

#include "editing/replacementwriter.h"
#include "platform/platformservices.h"
#include "platform/prompts.h"
#include "themes/filetypesets.h"
#include "themes/themelinks.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace {

const QString noSelectionText = QStringLiteral("Please select an image to replace.");
const QString chooserTitle = QStringLiteral("Select a replacement image");
const QString selfText =
    QStringLiteral("An image cannot be replaced by itself. Please choose another image.");
const QString backupAsReplacementText = QStringLiteral(
    "The selected file is the backup of the image it would replace. Please choose another image.");

struct Decoded
{
    QByteArray bytes;
    QImage image;
    QByteArray format; // as the reader names it ("png", "jpeg", ...), whatever the file's name says
};

// Reads the whole file first and decodes from memory, so the bytes written later are
// exactly the ones that were looked at.
bool decodeFile(const QString &path, Decoded &decoded)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    decoded.bytes = file.readAll();
    QBuffer buffer(&decoded.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The content decides the format, so a JPEG file named ".png" still decodes and format reports
    // "jpeg".
    reader.setDecideFormatFromContent(true);
    decoded.format = reader.format();
    decoded.image = reader.read();
    // A file that cannot be opened or decoded gives false, and replaceWith() then stops without a
    // message of its own.
    return !decoded.image.isNull();
}

bool sameFile(const QString &a, const QString &b)
{
    // canonicalFilePath is empty for a file that does not exist, so a missing path never counts as
    // the same file. Links are resolved, so two paths to one file do count as the same.
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

QString firstDroppedFile(const QList<QUrl> &urls)
{
    // Only the first dropped URL counts; a non-local one gives "", which acceptsDrop refuses.
    if (urls.isEmpty() || !urls.constFirst().isLocalFile())
        return QString();
    return urls.constFirst().toLocalFile();
}

} // namespace

ImageReplacement::ImageReplacement(Prompts &prompts, PlatformServices &platform, const QString &listRoot)
    : m_prompts(prompts)
    , m_platform(platform)
    , m_listRoot(listRoot)
{}

QString ImageReplacement::backupName(const QString &imageName)
{
    const QString stem = imageName.section(QLatin1Char('.'), 0, 0);
    const QString extension = QLatin1Char('.') + imageName.section(QLatin1Char('.'), 1, 1);
    return stem + QLatin1String("_original") + extension;
}

int ImageReplacement::folderRow(const QStringList &rowPaths, const QString &folder)
{
    for (int row = 0; row < rowPaths.size(); ++row) {
        if (rowPaths.at(row).compare(folder, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

int ImageReplacement::nameRow(const QStringList &rowTexts, int start, const QString &name)
{
    for (int row = qMax(start, 0); row < rowTexts.size(); ++row) {
        if (rowTexts.at(row).compare(name, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

bool ImageReplacement::acceptsDrop(ThemeList list, const QList<QUrl> &urls)
{
    if (list != ThemeList::User)
        return false;
    const QString file = firstDroppedFile(urls);
    // Only the file name is checked against the image set here; the contents are tested when
    // replaceWith() decodes the file.
    return !file.isEmpty() && !QFileInfo(file).isDir() &&
           FileTypeSets::image().admits(QFileInfo(file).fileName());
}

bool ImageReplacement::isUsableImage(const QString &oldImage) const
{
    const QFileInfo info(oldImage);
    return info.exists() && !info.isDir();
}

bool ImageReplacement::refuseLinked(const QString &oldImage)
{
    const LinkOnPath link = ThemeLinks::linkTo(m_listRoot, oldImage);
    if (!link.found())
        return false;
    m_prompts.message(
        QStringLiteral("This picture is reached through a link (to %1), so it cannot be replaced.")
            .arg(QDir::toNativeSeparators(link.target)));
    return true;
}

ImageReplacement::Outcome ImageReplacement::nothingSelected()
{
    // Both gestures end here when no row is selected: a beep, a message, then a repaint of the
    // preview.
    m_platform.beep();
    m_prompts.message(noSelectionText);
    Outcome outcome;
    outcome.followUp = FollowUp::RepaintPreview;
    return outcome;
}

ImageReplacement::Outcome ImageReplacement::replaceImage(const QString &oldImage)
{
    if (oldImage.isEmpty())
        return nothingSelected();
    // These checks run before the chooser opens, so the user is not asked for a file that would
    // then be refused.
    if (!isUsableImage(oldImage) || refuseLinked(oldImage))
        return {};
    FileRequest request;
    request.title = chooserTitle;
    request.nameFilters = QStringList{FileTypeSets::image().nameFilter()};
    const QString replacement = m_prompts.chooseOpenFile(request);
    if (replacement.isEmpty())
        return {};
    return replaceWith(oldImage, replacement);
}

ImageReplacement::Outcome ImageReplacement::dropObject(ThemeList list, const QString &oldImage,
                                                       const QList<QUrl> &urls)
{
    // The drop filter runs before the selection check, so a drop on another list, or a drop of a
    // non-image, neither beeps nor shows a message.
    if (!acceptsDrop(list, urls))
        return {};
    if (oldImage.isEmpty())
        return nothingSelected();
    if (!isUsableImage(oldImage) || refuseLinked(oldImage))
        return {};
    return replaceWith(oldImage, firstDroppedFile(urls));
}

ImageReplacement::Outcome ImageReplacement::replaceWith(const QString &oldImage, const QString &replacement)
{
    const QFileInfo oldInfo(oldImage);
    const QString folder = oldInfo.absolutePath();
    const QString name = oldInfo.fileName();
    // The backup sits beside the image: "/t/img/bg.png" gives "/t/img/bg_original.png".
    const QString backupPath = QDir(folder).filePath(backupName(name));

    // Writing would destroy the very picture being put in place.
    if (sameFile(oldImage, replacement)) {
        m_prompts.message(selfText);
        return {};
    }
    // When the backup does not exist yet, its canonical path is empty and this check is false.
    if (sameFile(backupPath, replacement)) {
        m_prompts.message(backupAsReplacementText);
        return {};
    }

    Decoded old;
    Decoded incoming;
    if (!decodeFile(oldImage, old) || !decodeFile(replacement, incoming))
        return {};

    const QSize oldSize = old.image.size();
    const QSize newSize = incoming.image.size();
    bool resize = false;
    // Equal sizes write the incoming bytes without asking. For an old 100 x 50 picture and a new
    // 200 x 100 one, the user chooses.
    if (oldSize != newSize) {
        Question question;
        question.message = QStringLiteral(
            "The dimensions of the image you have selected do not match those of the image you are "
            "replacing.  Do you wish to resize the replacement image to match the dimensions of image it is replacing?");
        // Two lines; a lone carriage return is not a line break in Qt's labels (it shows as a blank).
        question.explanation =
            QStringLiteral("Image being replaced = %1 x %2.\nSelected replacement image = %3 x %4.")
                .arg(oldSize.width())
                .arg(oldSize.height())
                .arg(newSize.width())
                .arg(newSize.height());
        question.actionButton = QStringLiteral("Resize");
        // "Cancel" takes the cancel role so that Escape or closing the box changes nothing;
        // "Don't Resize" still writes the file, so it must be a deliberate click.
        question.cancelButton = QStringLiteral("Cancel");
        question.alternateButton = QStringLiteral("Don't Resize");
        const Answer answer = m_prompts.ask(question);
        if (answer == Answer::Cancel)
            return {};
        // Only Answer::Action scales; any other answer that is not Cancel writes the picked file
        // as it is.
        resize = answer == Answer::Action;
    }

    ReplacementWriter writer(m_prompts);
    const QByteArray newBytes =
        resize ? writer.scaledPicture(incoming.image, oldSize, old.format) : incoming.bytes;
    // The old bytes as read are passed for the backup. An empty encoding or a failed write returns
    // FollowUp::None.
    if (newBytes.isEmpty() || !writer.write(oldImage, backupPath, old.bytes, newBytes))
        return {};

    Outcome outcome;
    outcome.replaced = true;
    // A scaled picture needs the folder refreshed and the picture found again by folder and name;
    // an unscaled one only reloads and reselects its row.
    outcome.followUp = resize ? FollowUp::RefreshFolder : FollowUp::ReselectRow;
    outcome.imagePath = oldImage;
    outcome.folder = folder;
    outcome.name = name;
    return outcome;
}
