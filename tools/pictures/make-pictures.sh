#!/bin/sh
# Rebuilds the pictures of the theme browser in resources/ from drawpictures.cpp.
# Needs Qt 6 development files, the TIFF image plugin (qt6-image-formats-plugins) and the
# fonts named in drawpictures.cpp (fonts-urw-base35, fonts-dejavu-core).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$here/../../resources" && pwd)
build=$(mktemp -d "${TMPDIR:-/tmp}/drawpictures.XXXXXX")
trap 'rm -rf "$build"' EXIT INT TERM
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/drawpictures" "$out"
