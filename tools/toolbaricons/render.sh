#!/bin/sh
# Rebuilds resources/toolbar/*.png from tools/toolbaricons/svg/*.svg.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(mktemp -d "${TMPDIR:-/tmp}/rendericons.XXXXXX")
trap 'rm -rf "$build"' EXIT INT TERM
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" >/dev/null
mkdir -p "$root/resources/toolbar"
QT_QPA_PLATFORM=offscreen "$build/rendericons" "$here/svg" "$root/resources/toolbar"
