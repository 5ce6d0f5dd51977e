#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A cheating program on the other end of a network match, caught every time: an honest test
# peer against one that deviates once (trivo-netpeer --cheat KIND, which changes its own
# outgoing messages), for every kind of deviation. The honest side must end the match with
# the reason the table gives and tell the cheater, whose own run then ends with the other
# side's detection. First an honest match to its end, so that a checker that ends matches
# without a cause fails here too; and a guest with the wrong code is refused.
#
#   NetworkCheats.sh path/to/trivo-netpeer
set -euo pipefail

NETPEER="$(readlink -f "$1")"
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
echo "PASS: every deviation caught by the honest side"
