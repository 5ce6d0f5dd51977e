#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The delay from a player's key to the other player's screen in a network match, as the X
# server sees it: both copies of the game on one X server (side by side), the host played as
# NetworkMatch.sh plays it, and every Return of the guest timed by trivo_keytoscreen until the
# host's table window changes. A Return that only closes the guest's own notice changes nothing
# there and is not counted. Prints each figure and their median and largest.
#
#   NetworkKeyToScreen.sh path/to/trivo path/to/trivo_keytoscreen [PLAYS]
set -euo pipefail

HERE="$(cd "$(dirname "$0")" && pwd)"
TRIVO="$(readlink -f "$1")"
WATCH="$(readlink -f "$2")"
PLAYS="${3:-12}"

# shellcheck source=Harness.sh
source "$HERE/Harness.sh"
start_xvfb 2200x900x24
start_accessibility_bus
KEYS_PAUSE=0.05

# The newest shown window of a side's program.
top_of() { xdotool search --all --onlyvisible --pid "${PID_OF[$1]}" --name '.' 2>/dev/null | tail -1; }

launch host "$TRIVO" "--host-network=$(free_port)"
read -r code port < <(/usr/bin/python3 "$HERE/read_network_code.py" "${PID_OF[host]}" 60) ||
    fail "the host's code and port could not be read"
launch guest "$TRIVO" "--join-network=127.0.0.1:$port"
join_by_code "$code"

host_table=""
for _ in $(seq 1 200); do
    host_table="$(xdotool search --all --onlyvisible --pid "${PID_OF[host]}" --name '^Trivo$' | head -1)"
    [ -n "$host_table" ] && break
    sleep 0.1
done
[ -n "$host_table" ] || fail "no host table window"
guest_table="$(xdotool search --all --onlyvisible --pid "${PID_OF[guest]}" --name '^Trivo$' | head -1)"
xdotool windowmove "$guest_table" 1100 0

delays=()
for _ in $(seq 1 400); do
    [ "${#delays[@]}" -lt "$PLAYS" ] || break
    running "${PID_OF[host]}" && running "${PID_OF[guest]}" || fail "a game ended"
    # The host: its notices closed, the other's play acknowledged, its own card played.
    xdotool windowfocus "$(top_of host)" 2>/dev/null || true
    keys 1 Return
    # The guest: a card chosen, then the Return that plays it, timed on the host's screen.
    xdotool windowfocus --sync "$(top_of guest)" 2>/dev/null || true
    keys 1
    if out="$("$WATCH" "$host_table" -t 1500 -- xdotool key Return 2>/dev/null)"; then
        delays+=("${out#delay_ms=}")
        echo "key to the other screen: ${out#delay_ms=} ms"
    fi
done
[ "${#delays[@]}" -gt 0 ] || fail "no play of the guest was seen on the host's screen"
mapfile -t sorted < <(printf '%s\n' "${delays[@]}" | sort -n)
echo "plays timed: ${#sorted[@]}, median ${sorted[$((${#sorted[@]} / 2))]} ms, largest ${sorted[-1]} ms"
