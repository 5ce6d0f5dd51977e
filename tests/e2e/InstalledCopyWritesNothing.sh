#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An installed copy run by a user for whom its prefix is writable (root for /usr, anyone for a
# prefix of their own) writes nothing under the prefix. The program is installed into a scratch
# prefix as a package build stages it, then started under an X server and a sound server of its
# own from a working folder that holds a sound of the same name:
#
#   Run 1: New and the dealer draw's button play the card sound, which has to come from the
#          prefix's share/trivo, not from the working folder.
#   Run 2: a Trivo.ini planted beside the program is neither read nor written: with "Save
#          options on exit" ticked, the defaults go to $XDG_CONFIG_HOME/Trivo/Trivo.ini.
#   Run 3: the user's file is the one read: its values are saved back unchanged.
#
# After every run the prefix holds exactly what it held after installing, byte for byte.
#
#   InstalledCopyWritesNothing.sh BUILD_DIR WORK_DIR BINDIR DATADIR
set -euo pipefail

BUILD="$(readlink -f "$1")"
WORK="$2"
BINDIR="$3" DATADIR="$4"
rm -rf "$WORK"
mkdir -p "$WORK"
WORK="$(readlink -f "$WORK")"
# The work folder is the caller's and stays, for a look after a failure.
# shellcheck source=Harness.sh
source "$(dirname "$0")/Harness.sh"
fail_details() { [ -f "$WORK/trivo.log" ] && { echo "the program's output:"; cat "$WORK/trivo.log"; }; }

PREFIX="$WORK/root/usr"
DESTDIR="$WORK/root" cmake --install "$BUILD" --prefix /usr >"$WORK/install.log" 2>&1 ||
    { cat "$WORK/install.log" >&2; fail "cmake --install failed"; }
PROGRAM="$PREFIX/$BINDIR/trivo"
SOUNDS="$PREFIX/$DATADIR/trivo"
[ -x "$PROGRAM" ] || fail "no program at $PROGRAM"
[ -w "$PREFIX/$BINDIR" ] || fail "the program's folder is not writable: nothing would be shown"

# A file beside the program as an earlier version may have left it, with values unlike the
# defaults (sounds on), so that reading it would show in what is saved.
PLANTED=$'2\r\n255\r\n0\r\n16\r\n2\r\n1\r\nPlanted\r\nHal\r\n'
printf '%s' "$PLANTED" >"$PREFIX/$BINDIR/Trivo.ini"

# Every file and folder under the prefix with its type, size, mode and content.
snapshot() {
    (cd "$WORK/root" && find . -printf '%y %m %s %p\n' | LC_ALL=C sort &&
        find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
}
snapshot >"$WORK/installed.txt"
expect_prefix_unchanged() {
    snapshot >"$WORK/now.txt"
    diff -u "$WORK/installed.txt" "$WORK/now.txt" >&2 ||
        fail "$1: the prefix changed (- installed, + after the run)"
}

start_xvfb
# A sound server of its own, so that the sound is really opened and played.
start_pulse

# The user's folder, which is also the working folder and holds sounds of the game's names;
# the harness points HOME and XDG_CONFIG_HOME there.
export GAME_DIR="$WORK/home"
USER_FILE="$GAME_DIR/config/Trivo/Trivo.ini"
mkdir -p "$GAME_DIR"
cp "$SOUNDS/T_Carta.wav" "$SOUNDS/F_Trivo.wav" "$GAME_DIR/"

# --- Run 1: the card sound ------------------------------------------------------------------
# The card sound's successful opens so far.
card_sound_opens() { grep -E 'openat\(.*T_Carta\.wav", [^)]*\) = [0-9]+$' "$WORK/openat.log" || true; }
open_table strace -f -qq -e trace=openat -o "$WORK/openat.log" "$PROGRAM"
open_dealer_draw_by_mouse
# Its button turns the two cards, which plays the card sound.
OPENED=""
for _ in 1 2 3 4 5; do
    click_at $((DX + 183)) $((DY + 295))
    for _ in $(seq 1 30); do
        OPENED="$(card_sound_opens)"
        [ -n "$OPENED" ] && break 2
        sleep 0.1
    done
done
[ -n "$OPENED" ] || fail "the card sound was not opened: $(grep -E '\.wav' "$WORK/openat.log" || echo 'no .wav at all')"
OTHERS="$(grep -v -F "\"$SOUNDS/T_Carta.wav\"" <<<"$OPENED" || true)"
[ -z "$OTHERS" ] || fail "a card sound was opened elsewhere: $OTHERS"
stop "$GAME_PID" || fail "run 1: the program did not end"
expect_prefix_unchanged "run 1"
# Run 1 ended during a match, which the game keeps to be resumed; the later runs start without.
rm -rf "$GAME_DIR/data"

# --- Run 2: the planted file is not read, the save goes to the user's file ---------------------
open_table "$PROGRAM"
keys alt+o s # Save options on exit
exit_game
expect_prefix_unchanged "run 2"
[ -f "$USER_FILE" ] || fail "run 2: no $USER_FILE"
printf '0\r\n32768\r\n6408232\r\n11\r\n1\r\n1\r\nPlayer\r\nComputer\r\n' | cmp -s - "$USER_FILE" ||
    fail "run 2: the user's file does not hold the defaults: $(od -c "$USER_FILE")"

# --- Run 3: the user's file is read -----------------------------------------------------------
USER_VALUES=$'1\r\n32768\r\n6408232\r\n16\r\n2\r\n0\r\nZed\r\nComputer\r\n'
printf '%s' "$USER_VALUES" >"$USER_FILE"
open_table "$PROGRAM"
keys alt+o s
exit_game
expect_prefix_unchanged "run 3"
printf '%s' "$USER_VALUES" | cmp -s - "$USER_FILE" ||
    fail "run 3: the user's values did not come back: $(od -c "$USER_FILE")"

echo "PASS: run as $(id -un) from $PREFIX: nothing written under the prefix, the sounds from" \
    "$SOUNDS, the options in $USER_FILE"
