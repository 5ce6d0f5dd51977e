# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the end-to-end tests: finding the program's windows on the X display.
# The caller sets GAME_PID to the program's process.

# The ids of the visible windows with exactly this title, one a line; the first of them, or
# nothing.
shown_windows() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }
shown_window() { shown_windows "$1" | head -1; }

# wait_window TITLE [TRIES]: waits (TRIES times 0.1 s, 100 unless told) until a window with
# exactly this title is mapped and prints its id; fails at once when the program has ended.
wait_window() {
    local id=""
    for _ in $(seq 1 "${2:-100}"); do
        id="$(shown_window "$1")"
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$GAME_PID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# wait_windows TITLE COUNT: waits until COUNT windows with this title are mapped and prints
# the newest id; fails at once when the program has ended.
wait_windows() {
    local ids
    for _ in $(seq 1 100); do
        ids="$(shown_windows "$1")"
        [ "$(printf '%s\n' "$ids" | grep -c .)" -ge "$2" ] && { printf '%s\n' "$ids" | tail -1; return 0; }
        kill -0 "$GAME_PID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# The screen position of a window's top left corner: "x y".
window_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'
}
window_width() { xwininfo -id "$1" | awk '/Width:/ {print $2}'; }
window_height() { xwininfo -id "$1" | awk '/Height:/ {print $2}'; }
