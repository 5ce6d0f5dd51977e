#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The ways a desktop session ends the real program, each with "Save options on exit" ticked:
# the change made in the run reaches Trivo.ini beside the program. The program lies in a folder
# whose name is not UTF-8 (Latin-1 "gioco-è"): the file there is read and saved there.
#
#   SIGTERM (logging out): the sounds turned off, then `kill -TERM`; exit status 143.
#   SIGHUP (the terminal closed) while the name dialog is open: 16 points, then `kill -HUP`;
#          exit status 129.
#   The X server goes away: English chosen, then the server is ended.
#
#   SessionEnds.sh path/to/trivo
set -euo pipefail

TRIVO="$(readlink -f "$1")"
# shellcheck source=Harness.sh
source "$(dirname "$0")/Harness.sh"

# The exit status is checked: under LeakSanitizer, what the xcb plugin's D-Bus library keeps
# is not the program's leak.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$HARNESS_DIR/xcb-leaks.supp"

GAME_DIR="$WORK/$(printf 'gioco-\350')"
mkdir "$GAME_DIR"
cp "$TRIVO" "$GAME_DIR/trivo"
INI="$GAME_DIR/Trivo.ini"
printf '0\r\n32768\r\n6408232\r\n11\r\n1\r\n1\r\nAnna\r\nHal\r\n' >"$INI"

fail_details() {
    [ -f "$INI" ] && { echo "Trivo.ini:"; od -c "$INI"; }
    find "$WORK" -name Trivo.ini
    [ -f "$WORK/trivo.log" ] && { echo "trivo.log:"; cat "$WORK/trivo.log"; }
}

# Waits for the game to end and sets STATUS to its exit status.
wait_status() {
    for _ in $(seq 1 100); do
        if ! running "$GAME_PID"; then
            STATUS=0
            wait "$GAME_PID" || STATUS=$?
            stop "$GAME_PID"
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
open_table "$GAME_DIR/trivo"
keys alt+o s                                   # Save options on exit
keys alt+o e                                   # Sound effects: off
kill -TERM "$GAME_PID"
wait_status || fail "SIGTERM: the program did not end"
[ "$STATUS" = 143 ] || fail "SIGTERM: exit status $STATUS, not 143"
expect_file '0\r\n32768\r\n6408232\r\n11\r\n1\r\n0\r\nAnna\r\nHal\r\n' "SIGTERM"
echo "SIGTERM: saved, exit status $STATUS"

# --- SIGHUP, with a dialog open -------------------------------------------------------------
open_table "$GAME_DIR/trivo"
keys alt+o s
keys alt+o p 6                                 # 16 points
keys alt+o n                                   # the name dialog stays open
wait_window 'Name Dialog' >/dev/null || fail "SIGHUP: the name dialog did not open"
kill -HUP "$GAME_PID"
wait_status || fail "SIGHUP: the program did not end with the dialog open"
[ "$STATUS" = 129 ] || fail "SIGHUP: exit status $STATUS, not 129"
expect_file '0\r\n32768\r\n6408232\r\n16\r\n1\r\n0\r\nAnna\r\nHal\r\n' "SIGHUP"
echo "SIGHUP: saved, exit status $STATUS"

# --- The X server goes away -----------------------------------------------------------------
open_table "$GAME_DIR/trivo"
keys alt+o s
keys alt+o l e                                 # English
stop "$XVFB_PID"
wait_status || fail "lost display: the program did not end"
expect_file '0\r\n32768\r\n6408232\r\n16\r\n2\r\n0\r\nAnna\r\nHal\r\n' "lost display"
echo "lost display: saved, exit status $STATUS"
