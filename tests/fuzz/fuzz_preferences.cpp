// Any preferences file: reading it must be safe, and what the program writes must be read back
// as the same settings, written again as the same bytes.
#include "app/prefsdictionary.h"
#include "fuzzcheck.h"

#include <QDir>
#include <QTemporaryDir>

static const QString *const keys[] = {
    &PrefKeys::gRWLocation,     &PrefKeys::gPreviewLocation, &PrefKeys::gDefaultImageAppPath,
    &PrefKeys::gTextEditorPath, &PrefKeys::gCssEditorPath,   &PrefKeys::gPlistEditorPath,
    &PrefKeys::gHtmlEditorPath, &PrefKeys::gJavaEditorPath,  &PrefKeys::gRWVersion,
    &PrefKeys::gCurrentFile,
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(PrefsDictionary::fileName);
    putBytes(path, reinterpret_cast<const char *>(data), size);

    PrefsDictionary first;
    first.getPreferences(folder.path());
    FUZZ_CHECK(first.savePreferences(folder.path()));
    const QByteArray written = bytesOf(path);

    PrefsDictionary second;
    second.getPreferences(folder.path());
    FUZZ_CHECK(second.flag(PrefKeys::allowEdit) == first.flag(PrefKeys::allowEdit));
    for (const QString *key : keys) {
        // A text longer than the format holds is saved as not set.
        const QString text = first.text(*key);
        FUZZ_CHECK(second.text(*key) == (text.toUtf8().size() > 255 ? QString() : text));
    }
    FUZZ_CHECK(second.savePreferences(folder.path()));
    FUZZ_CHECK(bytesOf(path) == written);
    return 0;
}
