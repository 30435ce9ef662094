#!/usr/bin/env bash
# The include-order check: each case plants one file in a copy of the sources and expects the
# check to fail naming it, or to pass.
#
#   tests/tst_includeorder.sh CHECK SOURCE_FOLDER
set -uo pipefail
check=$1
src=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/includeorder.XXXXXX") || exit 1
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
    printf '%s\n' "$text" >"$work/src/$relative"
    output=$(bash "$check" "$work/src" 2>/dev/null)
    status=$?
    if [ "$expected" = fails ]; then
        [ $status -eq 1 ] || report "$relative should fail the check (status $status): $text"
        grep -q "^$relative:" <<<"$output" || report "$relative not named in: $output"
    else
        [ $status -eq 0 ] || report "$relative should pass the check (status $status): $output"
    fi
    rm -f "$work/src/$relative"
}

# The sources as they are.
bash "$check" "$src" || report "the real sources do not pass"

# One step up, several steps up, and the way platform/ once reached into themes/.
plant fails fileops/copy.cpp '#include "platform/prompts.h"'
plant fails platform/duplicate.cpp '#include "fileops/freename.h"
#include "themes/themelocations.h"'
plant fails app/rules.h '#include "browser/selectedrow.h"'
plant fails themes/open.cpp '#include "editing/textfileio.h"'
plant fails editing/window.cpp '#include "ui/mainwindow.h"'
plant fails browser/pane.cpp '#include "ui/previewpane.h"'
# However it is written, and however deep the file sits in its folder.
plant fails app/deep/inner/parts.cpp '  #  include <themes/itemtype.h>'
# update/ includes nothing of ours, and only ui/ and the main file include it.
plant fails update/check.cpp '#include "fileops/durablewrite.h"'
plant fails browser/offer.cpp '#include "update/versioncheck.h"'
plant fails app/offer.cpp '#include "update/versioncheck.h"'
# Down, sideways within a folder, and from the top.
plant passes ui/offer.cpp '#include "update/versioncheck.h"
#include "browser/selectedrow.h"
#include "fileops/durablewrite.h"'
plant passes themes/op.cpp '#include "app/themelist.h"
#include "platform/prompts.h"
#include "themes/itemtype.h"'
plant passes update/more.cpp '#include "update/versioncheck.h"
#include <QtCore/QString>'
plant passes start.cpp '#include "ui/mainwindow.h"
#include "update/versioncheck.h"'
# What only looks like an include.
plant passes fileops/note.cpp '// #include "ui/mainwindow.h" would make this file depend on the window.
const char *name = "ui/mainwindow.h";'

# A folder the order does not know fails until it is placed in it.
mkdir -p "$work/src/extras"
printf '%s\n' '#include "fileops/durablewrite.h"' >"$work/src/extras/thing.cpp"
output=$(bash "$check" "$work/src" 2>/dev/null)
status=$?
[ $status -eq 1 ] || report "a folder outside the order passes (status $status)"
grep -q '^extras/: ' <<<"$output" || report "the folder outside the order is not named in: $output"
rm -rf "$work/src/extras"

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
