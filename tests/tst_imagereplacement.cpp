/*
 * Tests ImageReplacement, which asks through prompts for a replacement picture, copies the old
 * image to a backup beside it, and puts the replacement in its place, resizing it to the old size
 * when the user agrees. ScriptedPrompts hands out queued answers (a path for the file chooser and
 * an Answer for the resize question) and records each request and message; RecordingPlatform
 * counts beeps. init rebuilds an empty tree before every test, with a 400x100 bg.png in the
 * theme's images folder and a separate Downloads folder. Each Outcome says whether the image was
 * replaced and which FollowUp the caller should run. snapshot compares folders before and after,
 * so failed flows are shown to leave no trace.
 */
#include "editing/imagereplacement.h"
#include "fixtures.h"
#include "recordingplatform.h"
#include "scriptedprompts.h"
#include "themes/filetypesets.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

using FollowUp = ImageReplacement::FollowUp;

namespace {

// One decoded picture, together with the format its content was recognised as.
struct Picture
{
    QSize size;
    QByteArray format;
    QImage image;
};

Picture readPicture(const QString &path)
{
    QImageReader reader(path);
    // The format is judged from the bytes, so a PNG named .jpg reports "png". It is read before
    // read() consumes the file.
    reader.setDecideFormatFromContent(true);
    Picture picture;
    picture.format = reader.format();
    picture.image = reader.read();
    picture.size = picture.image.size();
    return picture;
}

// Everything in a folder, names and bytes, to show that a flow changed nothing.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    // Hidden and system entries are included, so a stray backup or temporary file would also break
    // an equality check. The map is ordered by name and holds bytes only, not permissions.
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names)
        files.insert(name, Fixtures::readFile(QDir(folder).filePath(name)));
    return files;
}

// A folder nobody may add to or remove from. Root ignores the mode bits, so there the
// folder is made immutable instead; false when neither is possible here.
bool makeReadOnly(const QString &folder, bool readOnly)
{
    // Without root, owner write permission is removed (mode 0500) or restored (0700), which stops
    // entries from being added or removed.
    if (::geteuid() != 0)
        return QFile::setPermissions(folder, readOnly ? QFile::ReadOwner | QFile::ExeOwner
                                                      : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
#ifndef Q_OS_LINUX
    return false;
#else
    // As root, the directory's inode flags are read and written with FS_IOC_GETFLAGS and
    // FS_IOC_SETFLAGS. This fails on file systems without the immutable flag, or without the right
    // privilege, and then returns false.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Only the immutable bit is toggled; all other flags are written back as they were read.
        flags = readOnly ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
#endif
}

} // namespace

class TestImageReplacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void equalSizeCopiesTheBytesUnchanged();
    void resizeKeepsTheOldSizeAndFormat_data();
    void resizeKeepsTheOldSizeAndFormat();
    void transparentPngStaysTransparent();
    void answersToTheQuestion_data();
    void answersToTheQuestion();
    void secondReplacementLeavesOneBackup();
    void backupTakesThePicturesRights_data();
    void backupTakesThePicturesRights();
    void backupNames_data();
    void backupNames();
    void refusedReplacements_data();
    void refusedReplacements();
    void readOnlyFolderReportsAndChangesNothing();
    void folderInTheBackupsPlaceStopsTheReplacement();
    void stopsWithoutChanges_data();
    void stopsWithoutChanges();
    void drops_data();
    void drops();
    void updateReplacementRows();

private:
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // Created once per test object; init clears its contents before each test but keeps the same
    // path.
    QTemporaryDir m_dir;
    ScriptedPrompts m_prompts;
    RecordingPlatform m_platform;
    QString m_theme;    // the image folder
    QString m_image;    // bg.png, 400 x 100
    QString m_elsewhere; // a folder outside the theme, like a downloads folder
};

void TestImageReplacement::init()
{
    QVERIFY(m_dir.isValid());
    m_prompts.clear();
    m_platform.calls.clear();
    m_platform.beeps = 0;
    // The previous test's files are removed and the folder is made again, so every test starts
    // from an empty tree at the same location.
    QDir(m_dir.path()).removeRecursively();
    QVERIFY(QDir().mkpath(m_dir.path()));
    m_theme = path(QStringLiteral("Ocean.rwtheme/Contents/images"));
    m_elsewhere = path(QStringLiteral("Downloads"));
    QVERIFY(QDir().mkpath(m_elsewhere));
    m_image = Fixtures::writeImage(QDir(m_theme).filePath(QStringLiteral("bg.png")), 400, 100, "steelblue");
}

// Covers the same-size path: one chooser request, a byte-for-byte copy, and a backup named
// bg_original.png.
void TestImageReplacement::equalSizeCopiesTheBytesUnchanged()
{
    // A JPEG in place of a PNG of the same size: copied as it is, never re-encoded.
    const QString replacement = Fixtures::writeImage(QDir(m_elsewhere).filePath(QStringLiteral("new.jpg")), 400, 100, "orange");
    const QByteArray oldBytes = Fixtures::readFile(m_image);
    const QByteArray newBytes = Fixtures::readFile(replacement);
    m_prompts.answerPath(replacement);

    ImageReplacement replacing(m_prompts, m_platform);
    const ImageReplacement::Outcome outcome = replacing.replaceImage(m_image);

    QCOMPARE(m_prompts.requests().size(), 1); // the chooser, and no question
    const ScriptedPrompts::Request &chooser = m_prompts.requests().constFirst();
    QCOMPARE(chooser.kind, ScriptedPrompts::Kind::OpenFile);
    QCOMPARE(chooser.text, QStringLiteral("Select a replacement image"));
    QCOMPARE(chooser.file.nameFilters, QStringList{FileTypeSets::image().nameFilter()});

    QVERIFY(outcome.replaced);
    // A plain copy only asks the caller to reselect the row.
    QCOMPARE(outcome.followUp, FollowUp::ReselectRow);
    QCOMPARE(outcome.imagePath, m_image);
    QCOMPARE(Fixtures::readFile(m_image), newBytes);
    QCOMPARE(Fixtures::readFile(QDir(m_theme).filePath(QStringLiteral("bg_original.png"))), oldBytes);
    QCOMPARE(Fixtures::readFile(replacement), newBytes);
    // The chosen file stays where it was; it is copied, not moved.
    QCOMPARE(QDir(m_elsewhere).entryList(QDir::Files), QStringList{QStringLiteral("new.jpg")});
    QCOMPARE(QDir(m_theme).entryList(QDir::Files), (QStringList{QStringLiteral("bg.png"), QStringLiteral("bg_original.png")}));
}

void TestImageReplacement::resizeKeepsTheOldSizeAndFormat_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QByteArray>("expectedFormat");
    // The second column is the format name QImageReader reports for the written file, read from
    // its content.
    QTest::newRow("png") << "bg.png" << QByteArray("png");
    QTest::newRow("jpeg") << "bg.jpg" << QByteArray("jpeg");
    QTest::newRow("bmp") << "bg.bmp" << QByteArray("bmp");
    QTest::newRow("tiff") << "bg.tif" << QByteArray("tiff");
    // Qt reads GIF but cannot write it.
    QTest::newRow("gif falls back to jpeg") << "bg.gif" << QByteArray("jpeg");
    // The content decides, not the name.
    QTest::newRow("png content named .jpg") << "named.jpg" << QByteArray("png");
}

void TestImageReplacement::resizeKeepsTheOldSizeAndFormat()
{
    QFETCH(QString, oldName);
    QFETCH(QByteArray, expectedFormat);
    QString old = QDir(m_theme).filePath(oldName);
    if (oldName == QLatin1String("named.jpg")) {
        QImage(400, 100, QImage::Format_ARGB32).save(old, "PNG");
    } else if (oldName.endsWith(QLatin1String(".gif"))) {
        // Qt cannot write GIF, so the fixture is a small one made elsewhere.
        static const QByteArray gif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=");
        // Whatever size this file has is read back below rather than assumed.
        Fixtures::writeFile(m_theme, oldName, gif);
    } else {
        Fixtures::writeImage(old, 400, 100, "steelblue");
    }
    const QSize oldSize = readPicture(old).size;
    QVERIFY(oldSize.isValid());
    const QByteArray oldBytes = Fixtures::readFile(old);
    // 800x300 differs from every old size, so the resize question always comes and is answered
    // with Resize (Action).
    const QString replacement = Fixtures::writeImage(QDir(m_elsewhere).filePath(QStringLiteral("wide.png")), 800, 300, "orange");
    const QByteArray replacementBytes = Fixtures::readFile(replacement);
    m_prompts.answerPath(replacement);
    m_prompts.answerQuestion(Answer::Action);

    const ImageReplacement::Outcome outcome = ImageReplacement(m_prompts, m_platform).replaceImage(old);

    QVERIFY(outcome.replaced);
    // A resized, re-encoded image asks the caller to refresh the folder, and folder and name
    // identify the row.
    QCOMPARE(outcome.followUp, FollowUp::RefreshFolder);
    QCOMPARE(outcome.folder, m_theme);
    QCOMPARE(outcome.name, oldName);
    const Picture written = readPicture(old);
    QCOMPARE(written.size, oldSize);
    QCOMPARE(written.format, expectedFormat);
    // Only the green channel is compared, within 8, so that lossy JPEG encoding still passes.
    QVERIFY(qAbs(written.image.pixelColor(0, 0).green() - QColor("orange").green()) <= 8);
    // The backup name is derived from the old name, so this checks backupName against the file
    // actually written.
    QCOMPARE(Fixtures::readFile(QDir(m_theme).filePath(ImageReplacement::backupName(oldName))), oldBytes);
    QCOMPARE(Fixtures::readFile(replacement), replacementBytes);
}

void TestImageReplacement::transparentPngStaysTransparent()
{
    // Left half fully transparent, right half red at alpha 128. Shrinking 800x300 to 400x100
    // halves the width, so the border moves to x = 200.
    QImage picture(800, 300, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int x = 400; x < 800; ++x) {
        for (int y = 0; y < 300; ++y)
            picture.setPixelColor(x, y, QColor(200, 30, 30, 128));
    }
    const QString replacement = QDir(m_elsewhere).filePath(QStringLiteral("logo.png"));
    QVERIFY(picture.save(replacement));
    m_prompts.answerPath(replacement);
    m_prompts.answerQuestion(Answer::Action);

    QVERIFY(ImageReplacement(m_prompts, m_platform).replaceImage(m_image).replaced);

    const Picture written = readPicture(m_image);
    QCOMPARE(written.format, QByteArray("png"));
    QCOMPARE(written.size, QSize(400, 100));
    QVERIFY(written.image.hasAlphaChannel());
    // Pixel x 10 comes from about source x 20, which is transparent, and x 390 comes from about
    // source x 780, which has alpha 128. The 2-step tolerance allows for rounding during scaling.
    QCOMPARE(written.image.pixelColor(10, 50).alpha(), 0);
    QVERIFY(qAbs(written.image.pixelColor(390, 50).alpha() - 128) <= 2);
}

void TestImageReplacement::answersToTheQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<QSize>("resultSize");
    // Resize gives the old 400x100, Don't Resize keeps the replacement's 800x300, and Cancel
    // leaves the old image in place.
    QTest::newRow("Resize") << int(Answer::Action) << true << QSize(400, 100);
    QTest::newRow("Don't Resize") << int(Answer::Alternate) << true << QSize(800, 300);
    QTest::newRow("Cancel") << int(Answer::Cancel) << false << QSize(400, 100);
}

void TestImageReplacement::answersToTheQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    QFETCH(QSize, resultSize);
    const QString replacement = Fixtures::writeImage(QDir(m_elsewhere).filePath(QStringLiteral("wide.png")), 800, 300, "orange");
    const QByteArray replacementBytes = Fixtures::readFile(replacement);
    const QMap<QString, QByteArray> before = snapshot(m_theme);
    m_prompts.answerPath(replacement);
    m_prompts.answerQuestion(Answer(answer));

    const ImageReplacement::Outcome outcome = ImageReplacement(m_prompts, m_platform).replaceImage(m_image);

    // Two requests: the chooser first, then the resize question.
    QCOMPARE(m_prompts.requests().size(), 2);
    const Question question = m_prompts.requests().at(1).question;
    QCOMPARE(question.message,
             QStringLiteral("The dimensions of the image you have selected do not match those of the image you are "
                            "replacing.  Do you wish to resize the replacement image to match the dimensions of image "
                            "it is replacing?"));
    // The old image's size comes first, then the replacement's, each written as width x height.
    QCOMPARE(question.explanation,
             QStringLiteral("Image being replaced = 400 x 100.\nSelected replacement image = 800 x 300."));
    QCOMPARE(question.actionButton, QStringLiteral("Resize"));
    QCOMPARE(question.alternateButton, QStringLiteral("Don't Resize"));
    QCOMPARE(question.cancelButton, QStringLiteral("Cancel"));

    QCOMPARE(outcome.replaced, replaced);
    QCOMPARE(readPicture(m_image).size, resultSize);
    QCOMPARE(Fixtures::readFile(replacement), replacementBytes);
    QCOMPARE(QDir(m_elsewhere).entryList(QDir::Files), QStringList{QStringLiteral("wide.png")});
    // After Cancel no backup is made either, so the folder matches its earlier snapshot exactly.
    if (!replaced) {
        QCOMPARE(outcome.followUp, FollowUp::None);
        QCOMPARE(snapshot(m_theme), before);
    } else if (Answer(answer) == Answer::Alternate) {
        QCOMPARE(outcome.followUp, FollowUp::ReselectRow);
        // Don't Resize copies the replacement's bytes unchanged, like the same-size path.
        QCOMPARE(Fixtures::readFile(m_image), replacementBytes);
    }
    // No answer to the question produces an extra message.
    QVERIFY(m_prompts.messages().isEmpty());
}

void TestImageReplacement::secondReplacementLeavesOneBackup()
{
    const QString first = Fixtures::writeImage(QDir(m_elsewhere).filePath(QStringLiteral("first.png")), 400, 100, "orange");
    const QString second = Fixtures::writeImage(QDir(m_elsewhere).filePath(QStringLiteral("second.png")), 400, 100, "green");
    ImageReplacement replacing(m_prompts, m_platform);
    m_prompts.answerPath(first);
    QVERIFY(replacing.replaceImage(m_image).replaced);
    m_prompts.answerPath(second);
    QVERIFY(replacing.replaceImage(m_image).replaced);

    QCOMPARE(QDir(m_theme).entryList(QDir::Files), (QStringList{QStringLiteral("bg.png"), QStringLiteral("bg_original.png")}));
    // There is still one backup, and it now holds the first replacement. Each replacement backs up
    // the image as it was just before that replacement, not the earliest version.
    QCOMPARE(Fixtures::readFile(QDir(m_theme).filePath(QStringLiteral("bg_original.png"))), Fixtures::readFile(first));
    QCOMPARE(Fixtures::readFile(m_image), Fixtures::readFile(second));
}

void TestImageReplacement::backupTakesThePicturesRights_data()
{
    QTest::addColumn<QString>("olderBackup");
    QTest::newRow("first backup") << "none";
    QTest::newRow("older backup with other rights") << "file";
    QTest::newRow("older backup linked outside the theme") << "link";
}

// In every case the backup must end up as a regular file with the image's mode and old bytes. An
// older backup that has other rights, or is a link, is replaced rather than written through.
void TestImageReplacement::backupTakesThePicturesRights()
{
    QFETCH(QString, olderBackup);
    const QString backup = QDir(m_theme).filePath(QStringLiteral("bg_original.png"));
    const QString outside = Fixtures::writeFile(m_elsewhere, QStringLiteral("keep.png"), "outside bytes");
    if (olderBackup == QLatin1String("file")) {
        Fixtures::writeImage(backup, 400, 100, "green");
        // 0600 differs from the image's 0640 set below, so a kept mode would show.
        QVERIFY(::chmod(QFile::encodeName(backup).constData(), 0600) == 0);
    } else if (olderBackup == QLatin1String("link")) {
        QVERIFY(QFile::link(outside, backup));
    }
    QVERIFY(::chmod(QFile::encodeName(m_image).constData(), 0640) == 0);
    const QByteArray oldBytes = Fixtures::readFile(m_image);
    m_prompts.answerPath(
        Fixtures::writeImage(QDir(m_elsewhere).filePath(QStringLiteral("new.png")), 400, 100, "orange"));

    QVERIFY(ImageReplacement(m_prompts, m_platform).replaceImage(m_image).replaced);

    struct stat info;
    // lstat does not follow links, so a symlink left in the backup's place would fail S_ISREG.
    QCOMPARE(::lstat(QFile::encodeName(backup).constData(), &info), 0);
    QVERIFY(S_ISREG(info.st_mode));
    // The mask keeps every permission bit, including set-id and sticky, so only exactly 0640
    // passes.
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
    QCOMPARE(Fixtures::readFile(backup), oldBytes);
    // Writing through the old link would have changed this file outside the theme.
    QCOMPARE(Fixtures::readFile(outside), QByteArray("outside bytes"));
}

void TestImageReplacement::backupNames_data()
{
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<QString>("backup");
    // The expected names follow one pattern: the part before the first dot, then _original, a dot,
    // and the part up to any next dot. Case is kept, and a name without a dot ends in a bare dot.
    QTest::newRow("plain") << "back.png" << "back_original.png";
    QTest::newRow("two dots") << "header.main.jpg" << "header_original.main";
    QTest::newRow("no dot") << "banner" << "banner_original.";
    QTest::newRow("capitals kept") << "Logo.PNG" << "Logo_original.PNG";
}

void TestImageReplacement::backupNames()
{
    QFETCH(QString, imageName);
    QFETCH(QString, backup);
    // The content is written as a real PNG first, then given the name under test, which may have
    // no suffix or another one.
    const QString old = Fixtures::writeImage(QDir(m_theme).filePath(imageName + QLatin1String(".tmp.png")), 40, 10);
    QVERIFY(QFile::rename(old, QDir(m_theme).filePath(imageName)));
    const QByteArray oldBytes = Fixtures::readFile(QDir(m_theme).filePath(imageName));
    const QString replacement = Fixtures::writeImage(QDir(m_elsewhere).filePath(QStringLiteral("r.png")), 40, 10, "orange");
    m_prompts.answerPath(replacement);

    QVERIFY(ImageReplacement(m_prompts, m_platform).replaceImage(QDir(m_theme).filePath(imageName)).replaced);

    QCOMPARE(ImageReplacement::backupName(imageName), backup);
    QCOMPARE(Fixtures::readFile(QDir(m_theme).filePath(backup)), oldBytes);
}

void TestImageReplacement::refusedReplacements_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("the image itself") << "self";
    QTest::newRow("a link to the image") << "link";
    QTest::newRow("the image's own backup") << "backup";
}

// Each choice resolves to the image itself or to its own backup, and each must be refused with one
// message before any question or change.
void TestImageReplacement::refusedReplacements()
{
    QFETCH(QString, which);
    const QString backup = QDir(m_theme).filePath(QStringLiteral("bg_original.png"));
    // The backup is 800x300, so a refusal that came too late would show up as a resize question.
    Fixtures::writeImage(backup, 800, 300, "orange");
    QString replacement = m_image;
    if (which == QLatin1String("link")) {
        replacement = QDir(m_elsewhere).filePath(QStringLiteral("bg.png"));
        QVERIFY(QFile::link(m_image, replacement));
    } else if (which == QLatin1String("backup")) {
        replacement = backup;
    }
    const QMap<QString, QByteArray> before = snapshot(m_theme);
    m_prompts.answerPath(replacement);
    m_prompts.answerQuestion(Answer::Action);

    const ImageReplacement::Outcome outcome = ImageReplacement(m_prompts, m_platform).replaceImage(m_image);

    QVERIFY(!outcome.replaced);
    QCOMPARE(outcome.followUp, FollowUp::None);
    QCOMPARE(m_prompts.messages().size(), 1);
    // The queued Resize answer is still pending, which proves the question was never asked.
    QCOMPARE(m_prompts.pendingAnswers(), 1); // never asked about resizing
    QCOMPARE(snapshot(m_theme), before);
}

// Both answers must fail before anything changes, because the backup cannot be made in a folder
// that refuses new entries.
void TestImageReplacement::readOnlyFolderReportsAndChangesNothing()
{
    const QString replacement = Fixtures::writeImage(QDir(m_elsewhere).filePath(QStringLiteral("wide.png")), 800, 300, "orange");
    const QByteArray replacementBytes = Fixtures::readFile(replacement);
    // An older backup that the failed attempt must not lose either.
    Fixtures::writeImage(QDir(m_theme).filePath(QStringLiteral("bg_original.png")), 400, 100, "green");
    const QMap<QString, QByteArray> before = snapshot(m_theme);
    if (!makeReadOnly(m_theme, true))
        QSKIP("this file system cannot make a folder read-only");
    // Write access is restored on every exit, so the next init can delete the tree.
    const auto restore = qScopeGuard([this] { makeReadOnly(m_theme, false); });
    {
        // If a file can still be created, the folder is not really read-only here (for example as
        // root), so the test cannot prove anything and skips.
        QFile probe(QDir(m_theme).filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly))
            QSKIP("the folder is still writable here");
    }

    // The prompts are cleared on each pass, so the messages checked belong only to that attempt.
    for (const Answer answer : {Answer::Action, Answer::Alternate}) {
        m_prompts.clear();
        m_prompts.answerPath(replacement);
        m_prompts.answerQuestion(answer);
        const ImageReplacement::Outcome outcome = ImageReplacement(m_prompts, m_platform).replaceImage(m_image);
        QVERIFY(!outcome.replaced);
        QCOMPARE(outcome.followUp, FollowUp::None);
        QCOMPARE(m_prompts.messages(), QStringList{QStringLiteral("The image could not be backed up, so it was not replaced.")});
        // The older backup written above is still in the snapshot, so the failed attempt kept it
        // byte for byte.
        QCOMPARE(snapshot(m_theme), before);
        QCOMPARE(Fixtures::readFile(replacement), replacementBytes);
    }
}

void TestImageReplacement::folderInTheBackupsPlaceStopsTheReplacement()
{
    // The image itself could be written here; only the backup cannot.
    Fixtures::writeFile(m_theme, QStringLiteral("bg_original.png/keep.txt"), "kept");
    // The replacement has the same size, so no question is asked and the backup is the only
    // obstacle.
    const QString replacement = Fixtures::writeImage(QDir(m_elsewhere).filePath(QStringLiteral("same.png")), 400, 100, "orange");
    const QByteArray oldBytes = Fixtures::readFile(m_image);
    m_prompts.answerPath(replacement);

    QVERIFY(!ImageReplacement(m_prompts, m_platform).replaceImage(m_image).replaced);

    QCOMPARE(m_prompts.messages(), QStringList{QStringLiteral("The image could not be backed up, so it was not replaced.")});
    QCOMPARE(Fixtures::readFile(m_image), oldBytes);
    // The folder in the backup's place and its contents are left untouched.
    QCOMPARE(Fixtures::readFile(QDir(m_theme).filePath(QStringLiteral("bg_original.png/keep.txt"))), QByteArray("kept"));
}

void TestImageReplacement::stopsWithoutChanges_data()
{
    QTest::addColumn<QString>("oldImage");    // "" for no selected row
    QTest::addColumn<QString>("replacement"); // "" for a cancelled chooser
    QTest::addColumn<bool>("chooserShown");
    QTest::addColumn<bool>("complains");      // beep and "Please select an image to replace."
    // Only a missing row complains, with a beep, a message and a preview repaint. A missing or
    // folder old image stops silently before the chooser. The last three rows stop after the
    // chooser.
    QTest::newRow("no selected row") << "" << "wide.png" << false << true;
    QTest::newRow("old image gone") << "gone.png" << "wide.png" << false << false;
    QTest::newRow("old image is a folder") << "sub" << "wide.png" << false << false;
    QTest::newRow("chooser cancelled") << "bg.png" << "" << true << false;
    QTest::newRow("replacement not a picture") << "bg.png" << "broken.png" << true << false;
    QTest::newRow("old image not a picture") << "notes.png" << "wide.png" << true << false;
}

void TestImageReplacement::stopsWithoutChanges()
{
    QFETCH(QString, oldImage);
    QFETCH(QString, replacement);
    QFETCH(bool, chooserShown);
    QFETCH(bool, complains);
    QVERIFY(QDir().mkpath(QDir(m_theme).filePath(QStringLiteral("sub"))));
    Fixtures::writeFile(m_theme, QStringLiteral("notes.png"), "not a picture");
    Fixtures::writeImage(QDir(m_elsewhere).filePath(QStringLiteral("wide.png")), 800, 300);
    // The PNG signature followed by junk, so the file looks like a PNG but does not decode.
    Fixtures::writeFile(m_elsewhere, QStringLiteral("broken.png"), "\x89PNG\r\n\x1a\n truncated");
    const QMap<QString, QByteArray> before = snapshot(m_theme);
    const QMap<QString, QByteArray> elsewhere = snapshot(m_elsewhere);
    if (!replacement.isEmpty())
        m_prompts.answerPath(QDir(m_elsewhere).filePath(replacement));
    // The same answer is queued in every row, yet the loop below shows that no question is ever
    // asked.
    m_prompts.answerQuestion(Answer::Alternate);

    // An empty name becomes a null path, standing for no selected row.
    const QString old = oldImage.isEmpty() ? QString() : QDir(m_theme).filePath(oldImage);
    const ImageReplacement::Outcome outcome = ImageReplacement(m_prompts, m_platform).replaceImage(old);

    QVERIFY(!outcome.replaced);
    QCOMPARE(outcome.followUp, complains ? FollowUp::RepaintPreview : FollowUp::None);
    QCOMPARE(m_platform.beeps, complains ? 1 : 0);
    QCOMPARE(m_prompts.messages(), complains ? QStringList{QStringLiteral("Please select an image to replace.")} : QStringList());
    bool chooser = false;
    for (const ScriptedPrompts::Request &request : m_prompts.requests()) {
        chooser = chooser || request.kind == ScriptedPrompts::Kind::OpenFile;
        QVERIFY(request.kind != ScriptedPrompts::Kind::Question);
    }
    QCOMPARE(chooser, chooserShown);
    QCOMPARE(snapshot(m_theme), before);
    QCOMPARE(snapshot(m_elsewhere), elsewhere);
}

void TestImageReplacement::drops_data()
{
    QTest::addColumn<ThemeList>("currentList");
    QTest::addColumn<QString>("dropped"); // relative to the downloads folder; "" for a drag without a file
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("replaced");
    // Only a drop on the user themes list, with a file of the image set and a selected row,
    // replaces the image.
    QTest::newRow("user themes") << ThemeList::User << "same.png" << true << true;
    QTest::newRow("shipped themes") << ThemeList::Shipped << "same.png" << true << false;
    QTest::newRow("opened folder") << ThemeList::OpenedFolder << "same.png" << true << false;
    QTest::newRow("no list yet") << ThemeList::None << "same.png" << true << false;
    QTest::newRow("not of the image set") << ThemeList::User << "same.webp" << true << false;
    QTest::newRow("no file") << ThemeList::User << "" << true << false;
    QTest::newRow("no selected row") << ThemeList::User << "same.png" << false << false;
}

void TestImageReplacement::drops()
{
    QFETCH(ThemeList, currentList);
    QFETCH(QString, dropped);
    QFETCH(bool, selected);
    QFETCH(bool, replaced);
    const QString png = Fixtures::writeImage(QDir(m_elsewhere).filePath(QStringLiteral("same.png")), 400, 100, "orange");
    Fixtures::writeImage(QDir(m_elsewhere).filePath(QStringLiteral("same.webp")), 400, 100, "orange");
    const QMap<QString, QByteArray> before = snapshot(m_theme);
    const QMap<QString, QByteArray> elsewhere = snapshot(m_elsewhere);
    // The "no file" row drops a non-local URL, so there is no local file to use.
    const QList<QUrl> urls = dropped.isEmpty() ? QList<QUrl>{QUrl(QStringLiteral("https://example.org/same.png"))}
                                               : QList<QUrl>{QUrl::fromLocalFile(QDir(m_elsewhere).filePath(dropped))};

    const ImageReplacement::Outcome outcome =
        ImageReplacement(m_prompts, m_platform).dropObject(currentList, selected ? m_image : QString(), urls);

    // Acceptance does not depend on the selection: a drop with no selected row is accepted, then
    // complains instead of replacing.
    QCOMPARE(ImageReplacement::acceptsDrop(currentList, urls), replaced || !selected);
    QCOMPARE(outcome.replaced, replaced);
    // The dropped file is never moved or changed.
    QCOMPARE(snapshot(m_elsewhere), elsewhere);
    if (replaced) {
        QCOMPARE(Fixtures::readFile(m_image), Fixtures::readFile(png));
        QCOMPARE(outcome.followUp, FollowUp::ReselectRow);
    } else {
        QCOMPARE(snapshot(m_theme), before);
        // A refused drop with a row selected stays silent; with no row selected there is one beep
        // and one request.
        QCOMPARE(m_platform.beeps, selected ? 0 : 1);
        QCOMPARE(m_prompts.requests().size(), selected ? 0 : 1);
    }
}

void TestImageReplacement::updateReplacementRows()
{
    // Row 1 differs from the searched folder only in the case of "Images", and row 3 holds a
    // lowercase bg.png under the real folder.
    const QStringList paths{QStringLiteral("/t/Ocean.rwtheme"), QStringLiteral("/t/Ocean.rwtheme/Contents/Images"),
                            QStringLiteral("/t/Ocean.rwtheme/Contents/bg.png"),
                            QStringLiteral("/t/Ocean.rwtheme/Contents/images/bg.png")};
    const QStringList texts{QStringLiteral("Ocean"), QStringLiteral("Images"), QStringLiteral("bg.png"), QStringLiteral("BG.png")};
    // The folder is found without regard to case, and the name is looked for only from there on.
    const int folder = ImageReplacement::folderRow(paths, QStringLiteral("/t/Ocean.rwtheme/Contents/images"));
    QCOMPARE(folder, 1);
    // From row 1 the search reaches row 2's "bg.png" before the bg.png row under the folder.
    QCOMPARE(ImageReplacement::nameRow(texts, folder, QStringLiteral("bg.png")), 2);
    // Starting at row 3 skips the exact "bg.png" and matches "BG.png", so names are also compared
    // without regard to case.
    QCOMPARE(ImageReplacement::nameRow(texts, 3, QStringLiteral("bg.png")), 3);
    QCOMPARE(ImageReplacement::folderRow(paths, QStringLiteral("/elsewhere")), -1);
    // A start of -1, which is what a missing folder gives, still searches from the first row.
    QCOMPARE(ImageReplacement::nameRow(texts, -1, QStringLiteral("Ocean")), 0);
    QCOMPARE(ImageReplacement::nameRow(texts, 0, QStringLiteral("missing.png")), -1);
}

QTEST_GUILESS_MAIN(TestImageReplacement)
#include "tst_imagereplacement.moc"
