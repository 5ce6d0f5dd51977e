#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Options kept between runs of the real program, under its own X server and driven by X input.
#
#   Run 1: tick "Save options on exit", choose the French deck, English, 16 points and the
#          name "Zed", exit. The file beside the program holds the eight values.
#   Run 2: the menu bar shows the British flag; turn the sounds off, tick saving again (it
#          starts cleared), exit. The file keeps every restored value, now with sounds off.
#   Run 3: change the points without ticking, exit. The file is left as it was.
#
#   OptionsRoundTrip.sh path/to/trivo [screenshot.png]
set -euo pipefail

TRIVO="$(readlink -f "$1")"
SHOT="${2:-$(dirname "$TRIVO")/e2e-options.png}"
FAIL_SHOT="$SHOT"

# shellcheck source=Harness.sh
source "$(dirname "$0")/Harness.sh"
fail_details() { [ -f "$WORK/Trivo.ini" ] && { echo "Trivo.ini:"; od -c "$WORK/Trivo.ini"; }; }
start_xvfb

# The program in a writable folder of its own, so the options file lives beside it. Keys go to
# the window that has the focus; menus open through their access keys.
cp "$TRIVO" "$WORK/trivo"

# Pixels of the flag's colours in the right end of the menu bar: "british italian".
flag_colours() {
    local x y w
    read -r x y < <(window_origin "$TABLE")
    w="$(window_width "$TABLE")"
    # Rows 2..17 of the bar: inside it at any font size, clear of the green table below.
    import -window root -crop "48x16+$((x + w - 48))+$((y + 2))" +repage "$WORK/flag.png"
    convert "$WORK/flag.png" -depth 8 txt:- | awk -F'[(),]' 'NR > 1 {
        r = $3 + 0; g = $4 + 0; b = $5 + 0
        if (b > 80 && b > r + 40 && b > g + 40) british++
        if (g > 110 && r < 60 && b < 110) italian++
    } END { print british + 0, italian + 0 }'
}

expect_file() {
    local want="$1" what="$2"
    [ -f "$WORK/Trivo.ini" ] || fail "$what: no Trivo.ini beside the program"
    printf '%b' "$want" | cmp -s - "$WORK/Trivo.ini" || fail "$what: Trivo.ini differs"
}

# --- Run 1 -------------------------------------------------------------------------------
open_table ./trivo
read -r british italian < <(flag_colours)
[ "$italian" -gt 20 ] && [ "$british" -lt 5 ] || fail "run 1: no Italian flag ($british/$italian)"

keys alt+o s                                   # Save options on exit
keys alt+o d                                   # Deck's choice ...
DECK="$(wait_window 'Deck Dialog')" || fail "the deck dialog did not open"
sleep 0.3
read -r DX DY < <(window_origin "$DECK")
click_at $((DX + 62)) $((DY + 256))            # "Francesi", third item of the radio group
click_at $((DX + 137)) $((DY + 372))           # OK
keys alt+o l e                                 # Language, English
keys alt+o p 6                                 # Points to win, 16
keys alt+o n                                   # Player's name ...
wait_window 'Name Dialog' >/dev/null || fail "the name dialog did not open"
sleep 0.3
xdotool type --delay 80 "Zed"
keys Return
read -r british italian < <(flag_colours)
[ "$british" -gt 20 ] && [ "$italian" -lt 5 ] || fail "run 1: English shows no British flag"
exit_game
expect_file '2\r\n32768\r\n6408232\r\n16\r\n2\r\n1\r\nZed\r\nComputer\r\n' "run 1"

# --- Run 2 -------------------------------------------------------------------------------
open_table ./trivo
read -r british italian < <(flag_colours)
[ "$british" -gt 20 ] && [ "$italian" -lt 5 ] || fail "run 2: the stored language shows no British flag"
keys alt+o e                                   # Sound effects: was on, now off
keys alt+o s                                   # starts cleared: this ticks it
import -window root "$SHOT"
exit_game
expect_file '2\r\n32768\r\n6408232\r\n16\r\n2\r\n0\r\nZed\r\nComputer\r\n' "run 2"

# --- Run 3 -------------------------------------------------------------------------------
cp "$WORK/Trivo.ini" "$WORK/before.ini"
open_table ./trivo
keys alt+o p 2                                 # 21 points, not saved
exit_game
cmp -s "$WORK/before.ini" "$WORK/Trivo.ini" || fail "run 3: a run without saving changed the file"

echo "options kept between runs"
