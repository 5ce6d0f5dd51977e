#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The table window on screens too small for it, in the real program under its own X server:
# a 640x480 screen, and a 1280x1024 screen at QT_SCALE_FACTOR=2. The window must start with
# its top-left corner on the screen, so that the menu bar can be reached; the Game menu then
# opens from the keyboard and lies on the screen too.
#
#   SmallScreen.sh path/to/trivo [screenshot-prefix]
set -euo pipefail

TRIVO="$(readlink -f "$1")"
SHOTS="${2:-$(dirname "$TRIVO")/e2e-small-screen}"
FAIL_SHOT="$SHOTS-fail.png"

# shellcheck source=Harness.sh
source "$(dirname "$0")/Harness.sh"

# One screen: size, scale factor, name for the screenshot.
check_screen() {
    local size="$1" scale="$2" name="$3" x y
    start_xvfb "$size"
    QT_SCALE_FACTOR="$scale" open_table "$TRIVO"
    read -r x y < <(window_origin "$TABLE")
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] || fail "$name: the window starts at $x,$y, off the screen"
    xdotool key --delay 60 alt+g
    sleep 0.6
    # The open Game menu: a popup window whose corner lies on the screen.
    local popup="" px py
    for id in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
        [ "$id" = "$TABLE" ] && continue
        read -r px py < <(window_origin "$id")
        [ "$px" -ge 0 ] && [ "$py" -ge 0 ] && popup="$id"
    done
    import -window root "$SHOTS-$name.png"
    [ -n "$popup" ] || fail "$name: the Game menu did not open on the screen"
    echo "$name: window at $x,$y, Game menu open (screenshot $SHOTS-$name.png)"
    stop "$GAME_PID" "$XVFB_PID" || fail "$name: the program did not end"
}

check_screen 640x480x24 1 640x480
check_screen 1280x1024x24 2 scale2
