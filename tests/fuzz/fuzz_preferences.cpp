// Any preferences file: reading it must be safe, and what the program writes must be read back
// as the same settings, written again as the same bytes.
#include "app/prefsdictionary.h"
#include "fuzzcheck.h"

#include <QDir>
#include <QTemporaryDir>

static const QString *const keys[] = {
    &PrefKeys::rapidWeaverLocation, &PrefKeys::imageAppPathCopy,     &PrefKeys::imageAppPath,
    &PrefKeys::textEditorPath,      &PrefKeys::cssEditorPath,        &PrefKeys::plistEditorPath,
    &PrefKeys::htmlEditorPath,      &PrefKeys::javaScriptEditorPath, &PrefKeys::rapidWeaverVersion,
    &PrefKeys::lastSelectedItem,
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(PrefsDictionary::fileName);
    putBytes(path, reinterpret_cast<const char *>(data), size);

    PrefsDictionary first;
    first.loadPreferences(folder.path());
    FUZZ_CHECK(first.savePreferences(folder.path()));
    const QByteArray written = bytesOf(path);

    PrefsDictionary second;
    second.loadPreferences(folder.path());
    FUZZ_CHECK(second.flag(PrefKeys::allowReplaceAll) == first.flag(PrefKeys::allowReplaceAll));
    for (const QString *key : keys) {
        // A text longer than the format holds is saved as not set.
        const QString text = first.text(*key);
        FUZZ_CHECK(second.text(*key) == (text.toUtf8().size() > 255 ? QString() : text));
    }
    FUZZ_CHECK(second.savePreferences(folder.path()));
    FUZZ_CHECK(bytesOf(path) == written);
    return 0;
}
