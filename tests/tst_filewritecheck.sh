#!/usr/bin/env bash
# The check that all file writes go through the durable write: each case plants one file in
# a copy of the sources and expects the check to fail naming it, or to pass.
#
#   tests/tst_filewritecheck.sh CHECK SOURCE_FOLDER
set -uo pipefail
check=$1
src=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/filewritecheck.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT INT TERM
cp -R "$src" "$work/src" || exit 1

failures=0
report() {
    echo "FAIL: $1" >&2
    failures=$((failures + 1))
}

# expect fails|passes, the planted file (relative to the sources), its text.
plant() {
    local expected=$1 relative=$2 text=$3 output status
    mkdir -p "$(dirname "$work/src/$relative")"
    local before=
    [ -f "$work/src/$relative" ] && before=$(cat "$work/src/$relative")
    printf '%s\n' "$text" >>"$work/src/$relative"
    output=$(bash "$check" "$work/src" 2>/dev/null)
    status=$?
    if [ "$expected" = fails ]; then
        [ $status -eq 1 ] || report "$relative should fail the check (status $status): $text"
        grep -q "^$relative:" <<<"$output" || report "$relative not named in: $output"
    else
        [ $status -eq 0 ] || report "$relative should pass the check (status $status): $output"
    fi
    if [ -n "$before" ]; then
        printf '%s\n' "$before" >"$work/src/$relative"
    else
        rm -f "$work/src/$relative"
    fi
}

# The sources as they are.
bash "$check" "$src" || report "the real sources do not pass"

plant fails editing/saver.cpp '#include <QSaveFile>
void save(const QString &p) { QSaveFile f(p); }'
plant fails editing/saver.cpp 'void save(const QString &p) { QFile f(p); f.open(QIODevice::WriteOnly); }'
plant fails app/log.cpp 'void log(QFile *f) { f->open(QFile::ReadWrite | QFile::Truncate); }'
plant fails app/log.cpp 'const auto mode = QIODevice::Append;'
plant fails app/log.cpp 'void log() { FILE *f = fopen("/tmp/x", "w"); }'
plant fails app/log.cpp 'void log(const char *mode) { FILE *f = fopen("/tmp/x", mode); }'
plant fails app/log.cpp 'void log() { std::ofstream out("/tmp/x"); }'
plant fails themes/picture.cpp 'void keep(const QImage &image, const QString &path) { image.save(path, "PNG"); }'
plant fails themes/picture.cpp 'void keep(const QImage &image) { QImageWriter writer(QStringLiteral("/tmp/x.png")); writer.write(image); }'
plant fails themes/picture.cpp 'void keep(const QImage &image) { QImageWriter writer; writer.setFileName(QStringLiteral("x")); }'
plant fails themes/copy.cpp 'bool copy(const QString &a, const QString &b) { return QFile::copy(a, b); }'
plant fails themes/copy.cpp 'bool copy(const QString &a, const QString &b) { QFile file(a); return file.copy(b); }'
plant fails platform/raw.cpp 'int make(const char *p) { return ::open(p, O_WRONLY | O_CREAT, 0644); }'
plant fails ui/settings.cpp 'void keep() { QSettings settings; settings.setValue("a", 1); }'
# The allowance is by name: the durable write's own code elsewhere is refused.
plant fails fileops/otherwrite.cpp "$(cat "$src/fileops/durablewrite.cpp")"
# Under their own names the durable write and the copier may write.
plant passes fileops/durablewrite.cpp 'int again(const char *p) { return ::open(p, O_WRONLY | O_CREAT, 0600); }'
plant passes fileops/copyfileorfolder.cpp 'int again(const char *p) { return ::open(p, O_WRONLY | O_CREAT, 0600); }'
# Buffers in memory, reads, and what only looks like a write.
plant passes editing/encode.cpp 'QByteArray encode(const QImage &image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    image.save(&buffer, "PNG");
    return bytes;
}'
plant passes editing/read.cpp 'void read(const QString &p) { QFile f(p); f.open(QIODevice::ReadOnly); FILE *c = fopen("/x", "rb"); }'
plant passes ui/paint.cpp 'void paint(QPainter &painter, const QImage &image) { painter.save(); QImage part = image.copy(QRect()); painter.restore(); }'
plant passes ui/formats.cpp 'bool writable(const QByteArray &f) { return QImageWriter::supportedImageFormats().contains(f); }'
plant passes app/note.cpp '// Never QSaveFile here, nor file.open(QIODevice::WriteOnly).'

# A folder without sources is an error, never a pass.
mkdir -p "$work/empty"
bash "$check" "$work/empty" >/dev/null 2>&1
[ $? -eq 2 ] || report "an empty folder does not make the check fail"
bash "$check" "$work/missing" >/dev/null 2>&1
[ $? -eq 2 ] || report "a missing folder does not make the check fail"

if [ $failures -ne 0 ]; then
    echo "$failures case(s) failed" >&2
    exit 1
fi
echo "all cases passed"
