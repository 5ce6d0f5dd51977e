#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built as an archive builds it: `dpkg-buildpackage -us -uc -b` in a clean
# copy of the checkout (the files git tracks, as they stand in the working tree; without git,
# every file but the build folders), then lintian on the result, which fails on any error or
# warning. The .deb is kept in BUILD_DIR; the copy, the build log and lintian's report stay in
# BUILD_DIR/package/.
#
#   make-package.sh [BUILD_DIR [JOBS]]
set -euo pipefail

SOURCE="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-build}"
JOBS="${2:-$(nproc)}"
mkdir -p "$BUILD"
BUILD="$(readlink -f "$BUILD")"

VERSION="$(dpkg-parsechangelog -l "$SOURCE/debian/changelog" -S Version)"
WORK="$BUILD/package"
COPY="$WORK/trivo-$VERSION"
rm -rf "$WORK"
mkdir -p "$COPY"

echo "Copying the checkout to $COPY"
if git -C "$SOURCE" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Tracked files deleted in the working tree are left out, as a commit would leave them.
    (cd "$SOURCE" && git ls-files -z | while IFS= read -r -d '' file; do
        [ -e "$file" ] && printf '%s\0' "$file"
    done | tar --null -T - -cf -) | tar -xf - -C "$COPY"
else
    tar -C "$SOURCE" --exclude=./build --exclude='./build-*' --exclude=./debian/.debhelper \
        -cf - . | tar -xf - -C "$COPY"
fi

echo "Building the package: dpkg-buildpackage -us -uc -b (log: $WORK/build.log)"
if ! (cd "$COPY" && DEB_BUILD_OPTIONS="parallel=$JOBS" dpkg-buildpackage -us -uc -b) \
    >"$WORK/build.log" 2>&1; then
    tail -n 40 "$WORK/build.log" >&2
    echo "make-package.sh: dpkg-buildpackage failed; the whole log is $WORK/build.log" >&2
    exit 1
fi

ARCH="$(dpkg-architecture -q DEB_HOST_ARCH)"
CHANGES="$WORK/trivo_${VERSION}_${ARCH}.changes"
DEB="$WORK/trivo_${VERSION}_${ARCH}.deb"
[ -f "$CHANGES" ] && [ -f "$DEB" ] || { echo "make-package.sh: no $DEB" >&2; exit 1; }

# Every package the build made (the game and its debug symbols), by lintian's default profile.
echo "Checking it: lintian --fail-on error,warning"
if ! lintian --fail-on error,warning --color never "$CHANGES" >"$WORK/lintian.txt" 2>&1; then
    cat "$WORK/lintian.txt" >&2
    echo "make-package.sh: lintian found errors or warnings" >&2
    exit 1
fi
[ -s "$WORK/lintian.txt" ] && cat "$WORK/lintian.txt"
cp "$DEB" "$BUILD/"
echo "$BUILD/$(basename "$DEB")"
