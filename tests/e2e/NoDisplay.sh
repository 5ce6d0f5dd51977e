#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where there is no display, the program says so on one line of standard error and
# ends with status 1, without making a window system connection it cannot have: DISPLAY
# unset, a DISPLAY no X server answers on, and Wayland asked for where no compositor runs.
# Nothing is written beside the program.
#
#   NoDisplay.sh path/to/trivo
set -euo pipefail

TRIVO="$(readlink -f "$1")"
# shellcheck source=Harness.sh
source "$(dirname "$0")/Harness.sh"
cp "$TRIVO" "$WORK/trivo"
failures=0

# try NAME ENV...: runs the program with only these variables besides PATH and HOME.
try() {
    local name="$1" status=0
    shift
    env -i PATH="$PATH" HOME="$WORK" XDG_RUNTIME_DIR="$WORK" "$@" \
        timeout 20 "$WORK/trivo" >"$WORK/out" 2>"$WORK/err" || status=$?
    local lines
    lines="$(wc -l <"$WORK/err")"
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q "no display to open" "$WORK/err" ||
        [ -s "$WORK/out" ] || [ -e "$WORK/Trivo.ini" ]; then
        echo "FAIL: $name: exit status $status, $lines line(s) on stderr:" >&2
        cat "$WORK/err" >&2
        failures=$((failures + 1))
    else
        echo "$name: $(cat "$WORK/err")"
    fi
}

try "DISPLAY unset"
try "DISPLAY without a server" DISPLAY=:4095
try "Wayland without a compositor" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=no-compositor
try "a Wayland session without a compositor or X" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=none
[ "$failures" -eq 0 ]
