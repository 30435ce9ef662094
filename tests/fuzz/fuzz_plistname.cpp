// The name edit of a property list on any bytes and any names: safe, and a content in which
// no run matched comes back byte for byte.
#include "fuzzcheck.h"
#include "themes/themeplist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Two length bytes, then the old name, the new name (UTF-8) and the content.
    if (size < 2)
        return 0;
    const char *bytes = reinterpret_cast<const char *>(data);
    const size_t oldLength = qMin<size_t>(data[0], size - 2);
    const size_t newLength = qMin<size_t>(data[1], size - 2 - oldLength);
    const QString oldName = QString::fromUtf8(bytes + 2, qsizetype(oldLength));
    const QString newName = QString::fromUtf8(bytes + 2 + oldLength, qsizetype(newLength));
    const size_t contentAt = 2 + oldLength + newLength;
    const QByteArray content(bytes + contentAt, qsizetype(size - contentAt));

    int replaced = -1;
    const QByteArray edited = ThemePlist::replaceName(content, oldName, newName, &replaced);
    FUZZ_CHECK(replaced >= 0);
    if (replaced == 0)
        FUZZ_CHECK(edited == content);
    else
        FUZZ_CHECK(edited.contains("<string>"));
    return 0;
}
