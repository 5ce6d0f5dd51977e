#!/usr/bin/env bash
# The ways a desktop session ends the real program, each with "Save options on exit" ticked:
# the change made in the run reaches Trivo.ini beside the program. The program lies in a folder
# whose name is not UTF-8 (Latin-1 "gioco-è"): the file there is read and saved there.
#
#   SIGTERM (logging out): the sounds turned off, then `kill -TERM`; exit status 143.
#   SIGHUP (the terminal closed) while the name dialog is open: 16 points, then `kill -HUP`.
#   The X server goes away: English chosen, then the server is killed.
#
#   SessionEnds.sh path/to/trivo [screenshot-prefix]
set -euo pipefail

TRIVO="$(readlink -f "$1")"
SHOTS="${2:-$(dirname "$TRIVO")/e2e-session-ends}"
WORK="$(mktemp -d)"
XVFB_PID=""
GAME_PID=""

cleanup() {
    if [ -n "$GAME_PID" ]; then kill "$GAME_PID" 2>/dev/null || true; fi
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    import -window root "$SHOTS-fail.png" 2>/dev/null && echo "screenshot: $SHOTS-fail.png" >&2
    [ -f "$INI" ] && { echo "Trivo.ini:" >&2; od -c "$INI" >&2; }
    find "$WORK" -name Trivo.ini >&2
    [ -f "$WORK/trivo.log" ] && { echo "trivo.log:" >&2; cat "$WORK/trivo.log" >&2; }
    exit 1
}

# shellcheck source=StartXvfb.sh
source "$(dirname "$0")/StartXvfb.sh"
# shellcheck source=XWindows.sh
source "$(dirname "$0")/XWindows.sh"

GAME_DIR="$WORK/$(printf 'gioco-\350')"
mkdir "$GAME_DIR"
cp "$TRIVO" "$GAME_DIR/trivo"
INI="$GAME_DIR/Trivo.ini"
printf '0\r\n32768\r\n6408232\r\n11\r\n1\r\n1\r\nAnna\r\nHal\r\n' >"$INI"

start_game() {
    (
        cd "$WORK"
        export XDG_CONFIG_HOME="$WORK/config" HOME="$WORK" PULSE_SERVER="unix:$WORK/no-sound"
        unset QT_QPA_PLATFORM
        exec "$GAME_DIR/trivo" >>"$WORK/trivo.log" 2>&1
    ) &
    GAME_PID=$!
    TABLE="$(wait_window Trivo)" || fail "the table window did not open"
    sleep 0.8
    xdotool windowfocus --sync "$TABLE" 2>/dev/null || true
    sleep 0.2
}

keys() {
    for k in "$@"; do
        xdotool key --delay 60 "$k"
        sleep 0.25
    done
}

# Waits for the program to end (a zombie has ended) and sets STATUS to its exit status.
wait_status() {
    local state
    for _ in $(seq 1 100); do
        state="$(awk '{print $3}' "/proc/$GAME_PID/stat" 2>/dev/null || echo gone)"
        if [ "$state" = Z ] || [ "$state" = gone ]; then
            STATUS=0
            wait "$GAME_PID" || STATUS=$?
            GAME_PID=""
            return 0
        fi
        sleep 0.1
    done
    return 1
}

expect_file() {
    printf '%b' "$1" | cmp -s - "$INI" || fail "$2: Trivo.ini does not hold the change"
    [ "$(find "$WORK" -name Trivo.ini | wc -l)" -eq 1 ] || fail "$2: a Trivo.ini elsewhere"
}

# --- SIGTERM -------------------------------------------------------------------------------
start_xvfb
start_game
keys alt+o s                                   # Save options on exit
keys alt+o e                                   # Sound effects: off
kill -TERM "$GAME_PID"
wait_status || fail "SIGTERM: the program did not end"
[ "$STATUS" = 143 ] || fail "SIGTERM: exit status $STATUS, not 143"
expect_file '0\r\n32768\r\n6408232\r\n11\r\n1\r\n0\r\nAnna\r\nHal\r\n' "SIGTERM"
echo "SIGTERM: saved, exit status $STATUS"

# --- SIGHUP, with a dialog open -------------------------------------------------------------
start_game
keys alt+o s
keys alt+o p 6                                 # 16 points
keys alt+o n                                   # the name dialog stays open
wait_window 'Name Dialog' >/dev/null || fail "SIGHUP: the name dialog did not open"
import -window root "$SHOTS-sighup.png"
kill -HUP "$GAME_PID"
wait_status || fail "SIGHUP: the program did not end with the dialog open"
[ "$STATUS" = 129 ] || fail "SIGHUP: exit status $STATUS, not 129"
expect_file '0\r\n32768\r\n6408232\r\n16\r\n1\r\n0\r\nAnna\r\nHal\r\n' "SIGHUP"
echo "SIGHUP: saved, exit status $STATUS"

# --- The X server goes away -----------------------------------------------------------------
start_game
keys alt+o s
keys alt+o l e                                 # English
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""
wait_status || fail "lost display: the program did not end"
expect_file '0\r\n32768\r\n6408232\r\n16\r\n2\r\n0\r\nAnna\r\nHal\r\n' "lost display"
echo "lost display: saved, exit status $STATUS"
