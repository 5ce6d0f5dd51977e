#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under its own X server, played from the keyboard alone (xdotool key, no
# pointer): Game > New by its access keys, the dealer draw with Return, then every play with a
# digit and Return, every computer's move, hand score and notice with Return, until the
# end-of-match question; No (Esc) to it, Return to the farewell, and the program ends.
#
#   PlayMatchByKeys.sh path/to/trivo [italian|english] [screenshot.png]
# With TRIVO_MATCH_MEMORY naming a file, the program's /proc/PID/smaps_rollup is copied there
# at the end-of-match question.
set -euo pipefail

TRIVO="$(readlink -f "$1")"
LANGUAGE="${2:-italian}"
SHOT="${3:-$(dirname "$TRIVO")/e2e-keys-$LANGUAGE.png}"
FAIL_SHOT="$SHOT"

# shellcheck source=Harness.sh
source "$(dirname "$0")/Harness.sh"
start_xvfb

cp "$TRIVO" "$WORK/trivo"
# Written out at once, so that the pages mapped from the fresh copy do not count as dirty.
sync "$WORK/trivo"
# A whole match is a few hundred keys: a shorter pause after each than the harness's.
KEYS_PAUSE=0.1
open_table ./trivo

# Option > Language > English, by the access keys.
if [ "$LANGUAGE" = english ]; then keys alt+o l e; fi
new_match_by_keys

# Each round: a digit selects the card in slot 1 when it is the player's turn (and does
# nothing otherwise); Return plays it, or presses whatever button has the focus: OK after the
# computer's move, "Punti...", the hand score's OK, the notice of the next dealer.
hands=0
question=""
for _ in $(seq 1 1500); do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended during the match"
    question="$(shown_window Information)"
    [ -n "$question" ] && break
    if [ -n "$(shown_window Score)" ]; then
        hands=$((hands + 1))
        [ "$hands" -eq 1 ] && import -window root "$WORK/score.png"
        keys Return
        continue
    fi
    keys 1 Return
done
[ -n "$question" ] || fail "no end-of-match question after $hands hands"
[ "$hands" -ge 1 ] || fail "no hand score was shown"
import -window root "$SHOT"
# The memory of the program after a whole match, for tools/startup-timing.sh --match.
if [ -n "${TRIVO_MATCH_MEMORY:-}" ]; then cp "/proc/$GAME_PID/smaps_rollup" "$TRIVO_MATCH_MEMORY"; fi

keys Escape                                    # No: no further match
wait_window Trivo >/dev/null || fail "no farewell"
sleep 0.3
keys Return
wait_game_exit 50 || fail "the program did not end after the farewell"
echo "PASS: a match of $hands hands played by keys alone; screenshot $SHOT"
