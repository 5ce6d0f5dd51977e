#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A network match cut off for good and resumed in a later run: two test peers (trivo-netpeer),
# each with a records file of its own, play through a relay (trivo-netcut) that drops the line
# halfway through the host's seventh play of the second hand and is then gone. Both end with
# Lost once the (shortened) reconnect wait is over, and both keep the match at the same score
# after the same hands. A guest that keeps nothing is asked to resume it: both refuse, and the
# host still keeps it. Then the two start again, the host resuming: the match goes on from the
# kept score and is played to its end, both sides show the same final score, which holds the
# points from before the cut, and neither keeps the match any longer. Each side's records file
# holds the match once: abandoned after the cut, then resumed and finished in its place.
#
#   NetworkResume.sh path/to/trivo-netpeer path/to/trivo-netcut
set -euo pipefail

NETPEER="$(readlink -f "$1")"
NETCUT="$(readlink -f "$2")"
# shellcheck source=Harness.sh
source "$(dirname "$0")/Harness.sh"
# shellcheck source=NetworkPeers.sh
source "$(dirname "$0")/NetworkPeers.sh"

CODE=271828
HOST_RECORDS="$WORK/host.sqlite"
GUEST_RECORDS="$WORK/guest.sqlite"
COMMON=(--code "$CODE" --timeout 90 --reconnect-ms 3000 --target 21)

# matches FILE: "MATCHES RESUMED FINISHED HANDS" of the records file: how many match rows, how
# many of them resumed and finished, and how many hands their rows hold.
matches() {
    sqlite3 -separator ' ' "$1" "SELECT count(*), coalesce(sum(resumed), 0),
        coalesce(sum(outcome <> 0), 0), (SELECT count(DISTINCT match_id || '.' || hand) FROM hands)
        FROM matches"
}

# kept NAME: "OWN OTHER HANDS" from NAME's "network match kept" line.
kept() {
    log_line "$1" '^network match kept:' | sed -E 's/^network match kept: ([0-9]+) to ([0-9]+) after ([0-9]+) hands$/\1 \2 \3/'
}

# The first run: the line drops mid-hand and stays down.
# resume_pair NAME GUEST_RECORDS: the host offers its kept match again, the guest joins with
# that records file; their logs are NAME-host and NAME-guest.
resume_pair() {
    start_logged "$1-host" "$NETPEER" --host 0 --name Host --records "$HOST_RECORDS" --resume \
        "${COMMON[@]}"
    start_logged "$1-guest" "$NETPEER" --join "127.0.0.1:$(port_of "$1-host")" --name Guest \
        --records "$2" "${COMMON[@]}"
}

start_logged cut-host "$NETPEER" --host 0 --name Host --records "$HOST_RECORDS" "${COMMON[@]}"
port="$(port_of cut-host)"
# The plays are the frames of 72 to 76 bytes; the host plays 18 a hand.
start_logged cut-relay "$NETCUT" --target "127.0.0.1:$port" --frames 25 --sizes 72-76 \
    --mid-frame --from server
relay_port="$(port_of cut-relay)"
start_logged cut-guest "$NETPEER" --join "127.0.0.1:$relay_port" --name Guest \
    --records "$GUEST_RECORDS" "${COMMON[@]}"
wait_line cut-relay ' cut after '
stop "${LOGGED[cut-relay]}"
for side in host guest; do
    exit_status "cut-$side" 60
    [[ $STATUS = 6 && $(log_line "cut-$side" '^ended:') == "ended: Lost"* ]] ||
        fail "the $side did not end with Lost: $(log_line "cut-$side" '^ended') (status $STATUS)"
    clean_log "cut-$side"
done
read -r host_own host_other hands < <(kept cut-host)
read -r guest_own guest_other guest_hands < <(kept cut-guest)
[[ -n ${hands:-} && -n ${guest_hands:-} ]] || fail "a side did not keep the match"
[ "$host_own:$host_other:$hands" = "$guest_other:$guest_own:$guest_hands" ] ||
    fail "kept apart: host $host_own-$host_other after $hands, guest $guest_own-$guest_other after $guest_hands"
[ "$hands" -ge 1 ] || fail "no hand before the cut was kept ($hands)"
echo "ok: cut in the second hand, both ended Lost and kept $host_own to $host_other after $hands hands"
for file in "$HOST_RECORDS" "$GUEST_RECORDS"; do
    read -r rows resumed finished _ < <(matches "$file")
    [ "$rows:$resumed:$finished" = "1:0:0" ] ||
        fail "$file does not hold the match once, abandoned: $(matches "$file")"
done

# A guest without the match: nothing starts, both say why, and the host keeps it.
resume_pair none "$WORK/empty.sqlite"
for side in host guest; do
    exit_status "none-$side"
    [ "$STATUS" = 7 ] ||
        fail "the $side did not refuse a match the guest does not keep: $(log_line "none-$side" '^ended') (status $STATUS)"
    clean_log "none-$side"
done
echo "ok: a guest that does not keep the match refuses it, and so the host learns"

# The second run: the host resumes, the guest holds the same match; played to the end.
resume_pair again "$GUEST_RECORDS"
for side in host guest; do
    wait_line "again-$side" '^network match resumed:'
    exit_status "again-$side" 120
    [ "$STATUS" = 0 ] ||
        fail "the resumed match did not finish on the $side: $(log_line "again-$side" '^ended') (status $STATUS)"
    clean_log "again-$side"
done
[ "$(log_line again-host '^network match resumed:')" = "network match resumed: $host_own to $host_other after $hands hands" ] ||
    fail "the host resumed elsewhere: $(log_line again-host '^network match resumed:')"
grep -q '^dealer draw' "$WORK/again-host.log" && fail "a resumed match drew for the dealer again"
read -r _ _ final_own final_other < <(log_line again-host '^match over:')
read -r _ _ final_guest_own final_guest_other < <(log_line again-guest '^match over:')
[ "$final_own:$final_other" = "$final_guest_other:$final_guest_own" ] ||
    fail "different final scores: host $final_own-$final_other, guest $final_guest_own-$final_guest_other"
[[ $final_own -ge $host_own && $final_other -ge $host_other ]] ||
    fail "the final score $final_own-$final_other lost the kept $host_own-$host_other"
[[ $final_own -ge 21 || $final_other -ge 21 ]] || fail "the match ended short of 21: $final_own-$final_other"
echo "ok: resumed at $host_own to $host_other and finished at $final_own to $final_other on both sides"
# Each side's record holds it once, resumed and finished, with the hands from before the cut.
for file in "$HOST_RECORDS" "$GUEST_RECORDS"; do
    read -r rows resumed finished recorded < <(matches "$file")
    [ "$rows:$resumed:$finished" = "1:1:1" ] ||
        fail "$file does not hold the resumed match once: $(matches "$file")"
    [ "$recorded" -gt "$hands" ] || fail "$file lost the hands from before the cut: $recorded"
done
echo "ok: each side records the resumed match as one, with its $recorded hands"

# Ended, it is kept no more: a host asked to resume finds nothing.
resume_pair after "$GUEST_RECORDS"
wait_line after-host '^nothing kept to resume$'
wait_line after-host '^dealer draw'
stop "${LOGGED[after-host]}"
stop "${LOGGED[after-guest]}"
echo "PASS: a match cut off for good is kept on both sides and resumed to its end"
