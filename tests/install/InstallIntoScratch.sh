#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install into a scratch DESTDIR with the prefix /usr, as a package build does; the
# files installed must be exactly the expected ones. The tests of the installed desktop entry,
# AppStream data and man page read what this leaves in WORK_DIR.
#   InstallIntoScratch.sh BUILD_DIR WORK_DIR SOURCE_DIR APP_ID BINDIR DATADIR MANDIR
set -euo pipefail
BUILD=$1 WORK=$2
shift 2
rm -rf "$WORK"
mkdir -p "$WORK"
DESTDIR="$WORK/root" cmake --install "$BUILD" --prefix /usr >"$WORK/install.log" 2>&1 ||
    { cat "$WORK/install.log" >&2; echo "FAIL: cmake --install failed" >&2; exit 1; }

"$(dirname "$0")/InstalledFiles.sh" "$@" | sed 's|^|usr/|' >"$WORK/expected.txt"
(cd "$WORK/root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$WORK/installed.txt"
if ! diff -u "$WORK/expected.txt" "$WORK/installed.txt"; then
    echo "FAIL: the installed files differ from the expected ones (- expected, + installed)" >&2
    exit 1
fi
# Every icon has the size its folder names.
while read -r icon; do
    size=$(identify -format '%wx%h' "$WORK/root/$icon")
    [[ $icon == */"$size"/apps/* ]] || { echo "FAIL: $icon is $size" >&2; exit 1; }
done < <(grep '/icons/hicolor/' "$WORK/expected.txt")
echo "PASS: $(wc -l <"$WORK/installed.txt") files installed under $WORK/root/usr"
