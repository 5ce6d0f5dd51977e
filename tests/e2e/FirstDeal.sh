#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under its own X server: the first deal of a match, as the screen shows it.
# The card pictures are decoded only when the first cards are drawn; every card the deal puts
# on the screen must be there at once: each of the four table cards and the six hand cards
# fills its slot with a picture (many colours), none shows the felt or the background.
#
#   FirstDeal.sh path/to/trivo [screenshot.png]
set -euo pipefail

TRIVO="$(readlink -f "$1")"
SHOT="${2:-$(dirname "$TRIVO")/e2e-first-deal.png}"
FAIL_SHOT="$SHOT"

# shellcheck source=Harness.sh
source "$(dirname "$0")/Harness.sh"
start_xvfb

cp "$TRIVO" "$WORK/trivo"
open_table ./trivo
new_match_by_keys
sleep 0.3
import -window "$TABLE" "$WORK/shot.png"
HEIGHT="$(window_height "$TABLE")"
TOP=$((HEIGHT - 554)) # the client area lies under the menu bar
[ "$TOP" -gt 10 ] || fail "no menu bar above the client area (height $HEIGHT)"

# The number of colours in a slot's rectangle of the window: one for an empty slot on the felt
# or the background, dozens for a card picture.
colours() {
    convert "$WORK/shot.png" -crop "70x130+$1+$((TOP + $2))" +repage -format '%k' info:
}
# The deal's ten cards: four on the table, the computer's three backs, the player's three.
for slot in "Image1 387 150" "Image2 311 270" "Image3 227 150" "Image4 467 270" \
            "Image13 256 5" "Image14 346 5" "Image15 436 5" \
            "Image19 436 414" "Image20 346 414" "Image21 256 414"; do
    read -r name x y <<<"$slot"
    count="$(colours "$x" "$y")"
    [ "$count" -ge 16 ] || fail "$name shows no card ($count colours)"
done
kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended"
cp "$WORK/shot.png" "$SHOT"
echo "PASS: the first deal shows its ten cards; screenshot $SHOT"
