#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Bad options files and a full disk, in the real program under its own X server.
#
#   A FIFO named Trivo.ini: start-up does not wait on it; " Errore " is shown and the table
#          window opens after it.
#   A name an older program wrote as 8-bit text ("Nicol" and byte F2) shows as "Nicolò" in the
#          name dialog, and saving writes the same bytes back.
#   A first name 100 KB long does not cost the second name: the save keeps "Hal".
#   A full disk (root only: a small tmpfs filled to the brim, reached through a link named
#          Trivo.ini): saving on exit fails, the player is told in Italian where and why, and
#          the file keeps its old bytes.
#
#   OptionsFaults.sh path/to/trivo [screenshot-prefix]
set -euo pipefail

TRIVO="$(readlink -f "$1")"
SHOTS="${2:-$(dirname "$TRIVO")/e2e-options-faults}"
FAIL_SHOT="$SHOTS-fail.png"

# shellcheck source=Harness.sh
source "$(dirname "$0")/Harness.sh"
start_xvfb

cp "$TRIVO" "$WORK/trivo"

# --- A FIFO named Trivo.ini ------------------------------------------------------------
mkfifo "$WORK/Trivo.ini"
start_game ./trivo
wait_windows Trivo 1 >/dev/null || fail "FIFO: no window at start (start-up waits on the FIFO?)"
sleep 0.5
import -window root "$SHOTS-fifo.png"
keys Return                                   # " Errore "
sleep 0.8
TABLE="$(wait_windows Trivo 1)" || fail "FIFO: the table window did not open after the message"
xdotool windowfocus --sync "$TABLE" 2>/dev/null || true
sleep 0.2
[ -p "$WORK/Trivo.ini" ] || fail "FIFO: the FIFO was replaced"
keys alt+g x
sleep 0.5
keys Return
wait_game_exit || fail "FIFO: the program did not end"
rm -f "$WORK/Trivo.ini"
echo "FIFO: start-up went on with \" Errore \""

# Ticks "Save options on exit" in the open table and leaves through Exit.
save_and_exit() {
    keys alt+o s
    keys alt+g x
    sleep 0.5
    keys Return
    wait_game_exit || fail "$1: the program did not end"
}

# --- Names -----------------------------------------------------------------------------
printf '0\r\n32768\r\n6408232\r\n11\r\n1\r\n1\r\nNicol\362\r\nHal\r\n' >"$WORK/Trivo.ini"
cp "$WORK/Trivo.ini" "$WORK/before.ini"
open_table ./trivo
keys alt+o n
wait_windows 'Name Dialog' 1 >/dev/null || fail "8-bit name: the name dialog did not open"
sleep 0.4
import -window root "$SHOTS-name.png"
keys Escape
save_and_exit "8-bit name"
cmp -s "$WORK/before.ini" "$WORK/Trivo.ini" || fail "8-bit name: the saved bytes differ"
echo "8-bit name: shown in the name dialog (screenshot $SHOTS-name.png), written back as it came"

{ printf '0\r\n32768\r\n6408232\r\n11\r\n1\r\n1\r\n'; head -c 102400 /dev/zero | tr '\0' n
  printf '\r\nHal\r\n'; } >"$WORK/Trivo.ini"
open_table ./trivo
save_and_exit "long name"
[ "$(sed -n 8p "$WORK/Trivo.ini")" = $'Hal\r' ] || fail "long name: the second name was lost"
rm -f "$WORK/Trivo.ini"
echo "long first name: the second name kept"

# --- A full disk ------------------------------------------------------------------------
if [ "$(id -u)" -ne 0 ]; then
    echo "full disk: skipped (mounting a small tmpfs needs root)"
    exit 0
fi
mkdir "$WORK/small"
mount -t tmpfs -o size=64k tmpfs "$WORK/small" || { echo "full disk: skipped (no tmpfs here)"; exit 0; }
on_exit "umount -l '$WORK/small' 2>/dev/null"
printf '1\r\n255\r\n0\r\n16\r\n1\r\n0\r\nAnna\r\nHal\r\n' >"$WORK/small/Trivo.ini"
cp "$WORK/small/Trivo.ini" "$WORK/before.ini"
ln -s "$WORK/small/Trivo.ini" "$WORK/Trivo.ini"
dd if=/dev/zero of="$WORK/small/filler" bs=4k 2>/dev/null || true
open_table ./trivo
keys alt+o s                                  # Save options on exit
keys alt+g x                                  # Exit: the farewell message
sleep 0.5
keys Return
wait_windows Trivo 1 >/dev/null || fail "full disk: no message after the farewell"
sleep 0.8
kill -0 "$GAME_PID" 2>/dev/null || fail "full disk: the program ended without a word"
import -window root "$SHOTS-full-disk.png"
cmp -s "$WORK/before.ini" "$WORK/small/Trivo.ini" || fail "full disk: Trivo.ini changed"
keys Return
wait_game_exit || fail "full disk: the program did not end after the message"
cmp -s "$WORK/before.ini" "$WORK/small/Trivo.ini" || fail "full disk: Trivo.ini changed"
[ "$(ls -A "$WORK/small")" = "$(printf 'Trivo.ini\nfiller')" ] || fail "full disk: left-overs: $(ls -A "$WORK/small")"
echo "full disk: the save failed with a message and Trivo.ini kept its bytes"
