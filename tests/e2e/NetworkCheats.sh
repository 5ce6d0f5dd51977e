#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A cheating program on the other end of a network match, caught every time: an honest test
# peer against one that deviates once (trivo-netpeer --cheat KIND, which changes its own
# outgoing messages), for every kind of deviation. The honest side must end the match with
# the reason the table gives and tell the cheater, whose own run then ends with the other
# side's detection. First an honest match to its end, so that a checker that ends matches
# without a cause fails here too; and a guest with the wrong code is refused.
#
# Then, with the game given, the same table against the real program: the game hosts under
# its own X server, the code read from its window over the accessibility bus, the cheating
# peer joins, and the game's keys play on (as PlayMatchByKeys.sh does) until the match ends;
# the game must log "network match ended: <detail>" with the detail the honest peer gave for
# the same cheat, and show the player its message.
#
#   NetworkCheats.sh path/to/trivo-netpeer [path/to/trivo]
set -euo pipefail

NETPEER="$(readlink -f "$1")"
TRIVO="${2:+$(readlink -f "$2")}"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=Harness.sh
source "$(dirname "$0")/Harness.sh"
# shellcheck source=NetworkPeers.sh
source "$(dirname "$0")/NetworkPeers.sh"

CODE=271828

# pair NAME HOST-ARGS -- GUEST-ARGS: a host and a guest peer; waits for both to end and sets
# HOST_STATUS and GUEST_STATUS.
pair() {
    local name="$1" host_args=() guest_args=() port
    shift
    while [ "$1" != -- ]; do host_args+=("$1"); shift; done
    shift
    guest_args=("$@")
    start_logged "$name-host" "$NETPEER" --host 0 --code "$CODE" --name Host --timeout 60 \
        "${host_args[@]}"
    port="$(port_of "$name-host")"
    start_logged "$name-guest" "$NETPEER" --join "127.0.0.1:$port" --name Guest --timeout 60 \
        "${guest_args[@]}"
    exit_status "$name-host"
    HOST_STATUS=$STATUS
    exit_status "$name-guest"
    GUEST_STATUS=$STATUS
    clean_log "$name-host"
    clean_log "$name-guest"
}

# An honest match, to its end, the same score on both sides (each says its own first).
pair honest -- --code "$CODE"
[ "$HOST_STATUS:$GUEST_STATUS" = 0:0 ] ||
    fail "an honest match did not finish: host $HOST_STATUS ($(log_line honest-host '^ended')), guest $GUEST_STATUS ($(log_line honest-guest '^ended'))"
read -r _ _ host_own host_other < <(log_line honest-host '^match over:')
read -r _ _ guest_own guest_other < <(log_line honest-guest '^match over:')
[ "$host_own:$host_other" = "$guest_other:$guest_own" ] ||
    fail "the two sides ended with different scores: host $host_own-$host_other, guest $guest_own-$guest_other"
[ "$(grep -c ' verified$' "$WORK/honest-host.log")" -ge 1 ] || fail "no hand was verified"
echo "ok: an honest match finished $host_own to $host_other on both sides"

# The wrong code: the guest is refused and told so. (The host may go on waiting for a guest
# who knows the code; it is stopped here.)
start_logged wrong-code-host "$NETPEER" --host 0 --code "$CODE" --timeout 60
port="$(port_of wrong-code-host)"
start_logged wrong-code-guest "$NETPEER" --join "127.0.0.1:$port" --code 999999 --timeout 60
exit_status wrong-code-guest
[[ $STATUS = 6 && $(log_line wrong-code-guest '^ended:') == "ended: WrongCode"* ]] ||
    fail "a wrong code was not refused: $(log_line wrong-code-guest '^ended') (status $STATUS)"
! grep -q '^connected' "$WORK/wrong-code-host.log" || fail "the host took a guest with a wrong code"
stop "${LOGGED[wrong-code-host]}"
clean_log wrong-code-host
clean_log wrong-code-guest
echo "ok: a wrong code is refused"

# What the cheater hears: "told", the honest side's Stop; "ends", the Stop or its own
# referee's verdict, which comes first when the honest side's secrets (sent at the hand's
# end, before the Stop) show steps built on the deck the cheater changed.
#
# kind             who cheats  the honest side's reason  the cheater
CASES="
stacked            host        StackedDeck               ends
repeated           guest       RepeatedCard              told
wrong-reveal       guest       WrongReveal               told
wrong-secret       host        WrongKeys                 told
illegal-capture    guest       IllegalPlay               told
illegal-lay        host        IllegalPlay               told
not-in-hand        guest       IllegalPlay               told
out-of-turn        host        OutOfTurnPlay             told
replay             guest       ReplayedMessage           told
reorder            host        ReorderedMessage          told
malformed          guest       Malformed                 told
bad-version        guest       VersionMismatch           told
"
failures=()
while read -r kind cheater reason hears; do
    [ -n "$kind" ] || continue
    if [ "$cheater" = host ]; then
        pair "$kind" --cheat "$kind" -- --code "$CODE"
        honest="$kind-guest" cheat="$kind-host" honest_status=$GUEST_STATUS cheat_status=$HOST_STATUS
    else
        pair "$kind" -- --code "$CODE" --cheat "$kind"
        honest="$kind-host" cheat="$kind-guest" honest_status=$HOST_STATUS cheat_status=$GUEST_STATUS
    fi
    made="$(log_line "$cheat" '^cheat:')"
    ended="$(log_line "$honest" '^ended:')"
    if [ -z "$made" ]; then
        failures+=("$kind: the cheat was never made ($(log_line "$cheat" '^ended:'))")
    elif [ "$honest_status" != 5 ] || [[ $ended != "ended: $reason "* ]]; then
        failures+=("$kind: the honest side ended '$ended' (status $honest_status), not $reason")
    elif [ "$cheat_status" != 3 ] && [[ $hears != ends || $cheat_status != 1 ]]; then
        failures+=("$kind: the cheater was not told ($(log_line "$cheat" '^ended:'), status $cheat_status)")
    else
        echo "ok: $kind caught: $ended"
    fi
done <<<"$CASES"
[ ${#failures[@]} -eq 0 ] || fail "$(printf '\n  %s' "${failures[@]}")"
echo "ok: every deviation caught by an honest test peer"
if [ -z "$TRIVO" ]; then
    echo "PASS: every deviation caught by the honest side"
    exit 0
fi

# The same detail with the numbers in it (a message's, a place's, a card's) left out.
detail_of() { sed -nE 's/^(ended|network match ended): ([A-Za-z]+ \()?//p' "$1" | tail -1 |
    sed -E 's/\)$//; s/[0-9]+/N/g'; }

start_xvfb
start_accessibility_bus
cp "$TRIVO" "$WORK/trivo"
KEYS_PAUSE=0.1
while read -r kind _ reason hears; do
    [ -n "$kind" ] || continue
    # What an honest peer says of this cheat from a guest.
    pair "ref-$kind" -- --code "$CODE" --cheat "$kind"
    expected="$(detail_of "$WORK/ref-$kind-host.log")"
    [ "$HOST_STATUS" = 5 ] || fail "$kind: the honest peer did not catch a cheating guest"

    : >"$WORK/trivo.log"
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_game ./trivo "--host-network=$(free_port)"
    read -r code port < <(/usr/bin/python3 "$HERE/read_network_code.py" "$GAME_PID" 60) ||
        fail "$kind: the game's code and port could not be read"
    start_logged "game-$kind" "$NETPEER" --join "127.0.0.1:$port" --name Cheat --code "$code" \
        --cheat "$kind" --timeout 90
    TABLE="$(wait_window Trivo)" || fail "$kind: no table window"
    xdotool windowfocus --sync "$TABLE" 2>/dev/null || true
    # The player plays on (a card, OK, the scores, the notices) until the match ends. The
    # log's line comes before the game's message, so no Return goes after the line: the
    # message must stay for the check below.
    ended_yet() { grep -q '^network match ended: ' "$WORK/trivo.log"; }
    for _ in $(seq 1 1500); do
        running "$GAME_PID" || fail "$kind: the game ended during the match"
        ended_yet && break
        # Without a window manager the focus goes to the newest window by hand: a hand score,
        # a notice, or the table.
        top="$(shown_window Score)"
        [ -n "$top" ] || top="$(shown_windows Trivo | tail -1)"
        [ -z "$top" ] || xdotool windowfocus "$top" 2>/dev/null || true
        keys 1
        ended_yet && break
        keys Return
    done
    ended="$(grep -m1 '^network match ended: ' "$WORK/trivo.log")" ||
        fail "$kind: the game never ended the match ($(log_line "game-$kind" '^ended:'))"
    [ "$(detail_of "$WORK/trivo.log")" = "$expected" ] ||
        fail "$kind: the game logged '$ended', the honest peer '$expected'"
    wait_windows Trivo 2 >/dev/null || fail "$kind: the game did not tell the player"
    exit_status "game-$kind"
    [ "$STATUS" = 3 ] || [[ $hears = ends && $STATUS = 1 ]] ||
        fail "$kind: the cheater was not told ($(log_line "game-$kind" '^ended:'), status $STATUS)"
    clean_log "game-$kind"
    stop "$GAME_PID"
    echo "ok: $kind caught by the game: $ended"
done <<<"$CASES"
echo "PASS: every deviation caught by the honest side, the game's too"
