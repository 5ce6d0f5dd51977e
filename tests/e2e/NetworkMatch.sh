#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two copies of the game play one whole match over loopback, each on an X server of its own
# and each from the keyboard alone: one hosts (--host-network), its code read from its window
# over the accessibility bus as a screen reader would read it; the other joins
# (--join-network=127.0.0.1:PORT) and types the code. Then every play with a digit and
# Return, every notice and hand score with Return, on both screens in turn, until both ask
# the end-of-match question. Screenshots of both screens at one moment of the first hand;
# both sides must have scored the same number of hands and show the same last hand's tally
# (the same numbers, each side's own first): the side that finishes first closes the session,
# and the other still scores its last hand and ends without a word of it.
#
#   NetworkMatch.sh path/to/trivo [screenshot-prefix]
set -euo pipefail

HERE="$(cd "$(dirname "$0")" && pwd)"
TRIVO="$(readlink -f "$1")"
SHOTS="${2:-$(dirname "$TRIVO")/e2e-network-match}"

# shellcheck source=Harness.sh
source "$HERE/Harness.sh"
MAIN_WORK="$WORK"
cp "$TRIVO" "$MAIN_WORK/trivo"
# One session bus for both programs; the readers tell them apart by their process.
start_accessibility_bus
KEYS_PAUSE=0.1

declare -A DISPLAY_OF TABLE_OF HANDS FINISHED
fail_details() {
    local side
    for side in host guest; do
        echo "--- the $side's log"
        tail -n 15 "$MAIN_WORK/$side/trivo.log" 2>/dev/null || true
        [ -n "${DISPLAY_OF[$side]:-}" ] &&
            DISPLAY="${DISPLAY_OF[$side]}" import -window root "$MAIN_WORK/$side-fail.png" 2>/dev/null &&
            echo "screenshot: $MAIN_WORK/$side-fail.png"
    done
}

# on SIDE: that side's display and program for the harness's X helpers.
on() {
    export DISPLAY="${DISPLAY_OF[$1]}"
    GAME_PID="${PID_OF[$1]}"
}

# on_own_screen SIDE ARG...: the side's game on an X server of its own.
on_own_screen() {
    start_xvfb
    DISPLAY_OF[$1]="$DISPLAY"
    launch "$1" "$MAIN_WORK/trivo" "${@:2}"
}

on_own_screen host "--host-network=$(free_port)"
read -r code port < <(/usr/bin/python3 "$HERE/read_network_code.py" "${PID_OF[host]}" 60) ||
    fail "the host's code and port could not be read"
echo "ok: the host shows its code and listens on port $port"

on_own_screen guest "--join-network=127.0.0.1:$port"
on guest
join_by_code "$code"
echo "ok: the guest typed the code and both are connected"

for side in host guest; do
    on "$side"
    TABLE_OF[$side]="$(wait_window Trivo 200)" || fail "no table window on the $side's screen"
    xdotool windowfocus --sync "${TABLE_OF[$side]}" 2>/dev/null || true
    HANDS[$side]=0
    FINISHED[$side]=""
done

# One step on a side: the end-of-match question ends its part; a hand score is read (the
# last one read is the match's last hand) and closed; otherwise a card and Return.
step() {
    local side="$1"
    on "$side"
    running "$GAME_PID" || fail "the $side's game ended during the match"
    ! grep -h '^network match ended: ' "$MAIN_WORK/$side/trivo.log" ||
        fail "the $side's game ended the match early"
    if [ -n "$(shown_window Information)" ]; then
        xdotool windowfocus "$(shown_window Information)" 2>/dev/null || true
        FINISHED[$side]=1
        return
    fi
    if [ -n "$(shown_window Score)" ]; then
        HANDS[$side]=$((HANDS[$side] + 1))
        /usr/bin/python3 "$HERE/read_network_code.py" "$GAME_PID" --numbers Score \
            >"$MAIN_WORK/$side-tally" || fail "the $side's hand score could not be read"
        xdotool windowfocus "$(shown_window Score)" 2>/dev/null || true
        keys Return
        return
    fi
    # Without a window manager the focus goes to the newest window by hand: a notice or
    # the table.
    top="$(shown_windows Trivo | tail -1)"
    [ -z "$top" ] || xdotool windowfocus "$top" 2>/dev/null || true
    keys 1 Return
}

rounds=0
while [ -z "${FINISHED[host]}" ] || [ -z "${FINISHED[guest]}" ]; do
    rounds=$((rounds + 1))
    [ "$rounds" -le 2000 ] || fail "no end of the match after $rounds rounds"
    [ -n "${FINISHED[host]}" ] || step host
    [ -n "${FINISHED[guest]}" ] || step guest
    if [ "$rounds" = 40 ]; then
        # Both screens at one moment: each side sees its own hand, the other's face down.
        for side in host guest; do
            DISPLAY="${DISPLAY_OF[$side]}" import -window root "$SHOTS-$side.png"
        done
        echo "ok: screenshots $SHOTS-host.png and $SHOTS-guest.png"
    fi
done
[ "${HANDS[host]}" -ge 1 ] || fail "no hand was scored"
[ "${HANDS[host]}" = "${HANDS[guest]}" ] ||
    fail "the host scored ${HANDS[host]} hands, the guest ${HANDS[guest]}"
[ -s "$MAIN_WORK/host-tally" ] || fail "the last hand's tally could not be read"
cmp -s <(sort -n "$MAIN_WORK/host-tally") <(sort -n "$MAIN_WORK/guest-tally") ||
    fail "the last hand's tallies differ: host $(tr '\n' ' ' <"$MAIN_WORK/host-tally"), guest $(tr '\n' ' ' <"$MAIN_WORK/guest-tally")"
echo "ok: both sides finished the match after ${HANDS[host]} hands with the same tally"

# No to another match, then the farewell, on both.
for side in host guest; do
    on "$side"
    keys Escape
    wait_window Trivo >/dev/null || fail "no farewell on the $side's screen"
    sleep 0.3
    keys Return
    wait_game_exit 100 || fail "the $side's game did not end after the farewell"
done
if grep -q '^network match ended: ' "$MAIN_WORK/host/trivo.log" "$MAIN_WORK/guest/trivo.log"; then
    fail "a side ended the match early: $(grep -h '^network match ended: ' "$MAIN_WORK"/*/trivo.log)"
fi
echo "PASS: a whole network match played by keys on two screens"
