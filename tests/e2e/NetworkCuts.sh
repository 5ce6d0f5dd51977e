#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A network match whose line drops: two test peers (trivo-netpeer) through a relay
# (trivo-netcut) that cuts both sockets at a chosen point: in the handshake, halfway through a
# deck of the deal, and halfway through the secrets a side reveals at a hand's end. At each
# point twice: once the guest's redial passes (both sides must resume and finish the match
# with the same score), once the relay is gone after the cut (both must end cleanly, with
# Lost, after the reconnect wait, shortened here). Never a hang (every wait is bounded), never
# a crash (the exit status, and no sanitizer report in the logs).
#
#   NetworkCuts.sh path/to/trivo-netpeer path/to/trivo-netcut
set -euo pipefail

NETPEER="$(readlink -f "$1")"
NETCUT="$(readlink -f "$2")"
# shellcheck source=Harness.sh
source "$(dirname "$0")/Harness.sh"
# shellcheck source=NetworkPeers.sh
source "$(dirname "$0")/NetworkPeers.sh"

CODE=161803
# A lost line is waited for this long (a minute in the game): long where the line comes back,
# so that a busy machine's slow redial still makes it; short where it must not.
BACK_MS=30000
LOST_MS=3000

# through NAME RECONNECT-MS RELAY-ARGS...: a host, a relay to it with these arguments, a guest
# through the relay; both wait RECONNECT-MS for a lost line.
through() {
    local name="$1" port relay_port
    PEER_ARGS=(--code "$CODE" --timeout 90 --reconnect-ms "$2")
    shift 2
    start_logged "$name-host" "$NETPEER" --host 0 --name Host "${PEER_ARGS[@]}"
    port="$(port_of "$name-host")"
    start_logged "$name-relay" "$NETCUT" --target "127.0.0.1:$port" "$@"
    relay_port="$(port_of "$name-relay")"
    start_logged "$name-guest" "$NETPEER" --join "127.0.0.1:$relay_port" --name Guest \
        "${PEER_ARGS[@]}"
}

# finished NAME: both sides played the match to its end, with the same score.
finished() {
    local host_own host_other guest_own guest_other
    exit_status "$1-host"
    [ "$STATUS" = 0 ] || fail "$1: the host did not finish: $(log_line "$1-host" '^ended') (status $STATUS)"
    exit_status "$1-guest"
    [ "$STATUS" = 0 ] || fail "$1: the guest did not finish: $(log_line "$1-guest" '^ended') (status $STATUS)"
    read -r _ _ host_own host_other < <(log_line "$1-host" '^match over:')
    read -r _ _ guest_own guest_other < <(log_line "$1-guest" '^match over:')
    [ "$host_own:$host_other" = "$guest_other:$guest_own" ] ||
        fail "$1: different scores: host $host_own-$host_other, guest $guest_own-$guest_other"
    clean_log "$1-host"
    clean_log "$1-guest"
}

# The frames' sizes, from a match through a relay that cuts nothing: a deck step is the
# commonest long frame, the secrets a side reveals at a hand's end the other long one the
# guest sends.
through sizes "$BACK_MS" --log-frames
finished sizes
read -r DECK SECRETS < <(awk '
    / frame [0-9]+ from the / && $NF == "bytes" { size = $(NF - 1); if (size >= 1000) count[size]++ }
    / frame [0-9]+ from the client: / && $(NF - 1) >= 1000 { order[++n] = $(NF - 1) }
    END {
        for (s in count) if (count[s] > best) { best = count[s]; deck = s }
        for (i = 1; i <= n; i++) if (order[i] != deck) { secrets = order[i]; break }
        print deck, secrets
    }' "$WORK/sizes-relay.log")
[[ -n $DECK && -n $SECRETS ]] ||
    fail "no deck or secrets frames among the relayed frames (deck '$DECK', secrets '$SECRETS')"
echo "ok: a deck step is $DECK bytes a frame, a hand's secrets $SECRETS"

# point   relay arguments: the handshake's first frame; halfway through the host's third deck
# step (the first hand's shuffle, after the dealer draw's two; a second draw's, when the first
# drew level); halfway through the guest's second deck secrets (the first hand's end, after the
# dealer draw's; or a second draw's)
POINTS="
handshake --frames 1 --from client
deal      --frames 3 --sizes $DECK-$DECK --mid-frame --from server
reveal    --frames 2 --sizes $SECRETS-$SECRETS --mid-frame --from client
"
while read -r point relay_args; do
    [ -n "$point" ] || continue
    # shellcheck disable=SC2086 # the arguments, word by word
    set -- $relay_args

    # The redial passes: the match resumes and finishes.
    through "$point-resumed" "$BACK_MS" "$@"
    wait_line "$point-resumed-relay" ' cut after '
    finished "$point-resumed"
    stop "${LOGGED[$point-resumed-relay]}"
    echo "ok: cut at the $point, resumed and finished"

    # The line stays down: both sides end with Lost once the wait is over, or, cut in the
    # handshake before there is a match to resume, the guest fails to join and the host is
    # free for the next guest.
    through "$point-lost" "$LOST_MS" "$@"
    wait_line "$point-lost-relay" ' cut after '
    stop "${LOGGED[$point-lost-relay]}"
    exit_status "$point-lost-guest" 60
    guest_status=$STATUS
    clean_log "$point-lost-guest"
    if [ "$point" = handshake ]; then
        [ "$guest_status" = 6 ] ||
            fail "$point: the guest did not end with a session failure: $(log_line "$point-lost-guest" '^ended') (status $guest_status)"
        start_logged "$point-next-guest" "$NETPEER" --join \
            "127.0.0.1:$(port_of "$point-lost-host")" --name Next "${PEER_ARGS[@]}"
        exit_status "$point-next-guest"
        [ "$STATUS" = 0 ] ||
            fail "$point: a guest after the broken handshake could not play: $(log_line "$point-next-guest" '^ended')"
        exit_status "$point-lost-host"
        [ "$STATUS" = 0 ] || fail "$point: the host did not finish with the next guest"
        echo "ok: cut at the $point and not redialled: the guest fails, the host takes the next"
        continue
    fi
    exit_status "$point-lost-host" 60
    host_status=$STATUS
    clean_log "$point-lost-host"
    for side in host:"$host_status" guest:"$guest_status"; do
        [[ ${side#*:} = 6 && $(log_line "$point-lost-${side%:*}" '^ended:') == "ended: Lost"* ]] ||
            fail "$point: the ${side%:*} did not end with Lost: $(log_line "$point-lost-${side%:*}" '^ended') (status ${side#*:})"
    done
    grep -q '^interrupted' "$WORK/$point-lost-host.log" ||
        fail "$point: the host never said the line was interrupted"
    echo "ok: cut at the $point and not back: both sides ended with Lost"
done <<<"$POINTS"
echo "PASS: every cut resumed or ended cleanly"
