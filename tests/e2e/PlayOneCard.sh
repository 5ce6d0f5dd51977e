#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under its own X server, driven by X input: the menu's New, the dealer
# draw, the computer's move acknowledged, a card double-clicked, OK. A screenshot of the screen
# then has to show the cards in their slots and the prompt for the player's next card.
#
#   PlayOneCard.sh path/to/trivo [screenshot.png]
set -euo pipefail

TRIVO="$(readlink -f "$1")"
SHOT="${2:-$(dirname "$TRIVO")/e2e-table.png}"
FAIL_SHOT="$SHOT"

# shellcheck source=Harness.sh
source "$(dirname "$0")/Harness.sh"
start_xvfb

# A copy of the program in a folder of its own: no options file from an earlier run, and
# nothing written beside the build. No sound server unless the caller names one
# (TRIVO_E2E_PULSE_SERVER).
cp "$TRIVO" "$WORK/trivo"
open_table ./trivo

# As click_at (Harness.sh), twice.
double_click_at() { xdotool mousemove "$1" "$2" sleep 0.1 click --repeat 2 --delay 80 1; sleep 0.5; }

read -r WX WY < <(window_origin "$TABLE")
WH="$(window_height "$TABLE")"
# The client area lies below the menu bar; controls are placed in its coordinates.
CX=$WX
CY=$((WY + WH - 554))

open_dealer_draw_by_mouse
# The draw button and, once a side has won the draw, its OK button lie under this point.
for _ in $(seq 1 10); do
    click_at $((DX + 183)) $((DY + 295))
    [ -n "$(shown_window "Dealer's choice")" ] || break
done
[ -z "$(shown_window "Dealer's choice")" ] || fail "dealer draw still open"
sleep 0.5

OK_X=$((CX + 530 + 43)); OK_Y=$((CY + 443 + 31))
# When the computer leads, its first move waits for OK; otherwise nothing lies there yet.
click_at $OK_X $OK_Y
double_click_at $((CX + 436 + 35)) $((CY + 414 + 65))   # Image19, the player's first card
click_at $OK_X $OK_Y
sleep 0.5

import -window root "$WORK/shot.png"

pixel() { convert "$WORK/shot.png" -format "%[pixel:p{$1,$2}]" info:; }
BACKGROUND="$(convert xc:'rgb(0,128,0)' -format '%[pixel:p{0,0}]' info:)"

# A card shows in the slot: its middle and the four points 6 pixels inside its corners are
# not the window's background.
expect_card() {
    local name=$1 x=$((CX + $2)) y=$((CY + $3)) w=$4 h=$5
    for p in "$((x + w / 2)) $((y + h / 2))" "$((x + 6)) $((y + 6))" "$((x + w - 7)) $((y + 6))" \
             "$((x + 6)) $((y + h - 7))" "$((x + w - 7)) $((y + h - 7))"; do
        # shellcheck disable=SC2086
        [ "$(pixel $p)" != "$BACKGROUND" ] || fail "$name shows no card at $p"
    done
}
expect_empty() {
    local name=$1 x=$((CX + $2 + $4 / 2)) y=$((CY + $3 + $5 / 2))
    [ "$(pixel $x $y)" = "$BACKGROUND" ] || fail "$name should be empty, shows $(pixel $x $y)"
}

# The player has played one card of three: two are left, closed up into slots 1 and 2. The
# computer has played once or, when it leads, twice; its last slot is empty either way.
expect_card Image19 436 414 70 130
expect_card Image20 346 414 70 130
expect_empty Image21 256 414 70 130
expect_card Image13 256 5 70 130
expect_empty Image15 436 5 70 130
# The felt lies around the table slots.
[ "$(pixel $((CX + 12)) $((CY + 145)))" = "$(convert xc:'rgb(40,200,97)' -format '%[pixel:p{0,0}]' info:)" ] \
    || fail "no felt at its place"
# The player is asked for the next card: yellow text in Label4.
YELLOW="$(convert "$WORK/shot.png" -crop 86x41+$((CX + 157))+$((CY + 460)) +repage \
    -fuzz 20% -fill white -opaque yellow -fill black +opaque white -format '%[fx:int(mean*w*h)]' info:)"
[ "$YELLOW" -gt 20 ] || fail "no prompt in Label4 ($YELLOW yellow pixels)"
kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended"

cp "$WORK/shot.png" "$SHOT"
echo "PASS: screenshot $SHOT"
