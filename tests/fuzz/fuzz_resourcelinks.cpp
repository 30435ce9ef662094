// Any resource links file: reading it must be safe, and a list the program writes must read
// back as that list and be written again as the same bytes.
#include "app/resourcelinks.h"
#include "fuzzcheck.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = ResourceLinks(folder.path()).filePath();
    QDir().mkpath(QFileInfo(path).path());
    putBytes(path, reinterpret_cast<const char *>(data), size);

    ResourceLinks first(folder.path());
    QList<ResourceLink> entries;
    if (first.read(entries) != ResourceLinks::ReadResult::Read || !first.write(entries))
        return 0;
    const QByteArray written = bytesOf(path);

    ResourceLinks second(folder.path());
    QList<ResourceLink> reread;
    FUZZ_CHECK(second.read(reread) == ResourceLinks::ReadResult::Read);
    FUZZ_CHECK(reread == entries);
    FUZZ_CHECK(second.write(reread));
    FUZZ_CHECK(bytesOf(path) == written);
    return 0;
}
