#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How long a play takes to show on the other side over loopback: two test peers play a whole
# match, each noting on the monotonic clock when it makes a play and when its flow has carried
# out the other's (the card opened, the capture checked, the play on the table). Prints the
# median, the 95th percentile and the longest; fails when the median passes 50 ms.
#
#   NetworkLatency.sh path/to/trivo-netpeer
set -euo pipefail

NETPEER="$(readlink -f "$1")"
# shellcheck source=Harness.sh
source "$(dirname "$0")/Harness.sh"
# shellcheck source=NetworkPeers.sh
source "$(dirname "$0")/NetworkPeers.sh"

CODE=141421
start_logged host "$NETPEER" --host 0 --code "$CODE" --timeout 60 --times
port="$(port_of host)"
start_logged guest "$NETPEER" --join "127.0.0.1:$port" --code "$CODE" --timeout 60 --times
exit_status host
[ "$STATUS" = 0 ] || fail "the host did not finish: $(log_line host '^ended')"
exit_status guest
[ "$STATUS" = 0 ] || fail "the guest did not finish: $(log_line guest '^ended')"

# The k-th play made on one side is the k-th shown on the other (the messages keep their
# order): the card must agree, the difference is the delay.
delays() {
    paste <(grep -E '^played [0-9]+ at [0-9]+$' "$WORK/$1.log") \
        <(grep -E '^shown [0-9]+ at [0-9]+$' "$WORK/$2.log") |
        awk -v from="$1" '$2 != $6 { print "card " $2 " played by the " from " shown as " $6 > "/dev/stderr"; exit 1 }
                          NF == 8 { print $8 - $4 }'
}
{ delays host guest && delays guest host; } >"$WORK/delays" || fail "a play shown as another card"
plays="$(wc -l <"$WORK/delays")"
[ "$plays" -ge 36 ] || fail "only $plays plays measured; a hand alone has 36"
read -r median p95 longest < <(sort -n "$WORK/delays" | awk '{ d[NR] = $1 }
    END { print d[int((NR + 1) / 2)] / 1000, d[int(NR * 0.95 + 0.5)] / 1000, d[NR] / 1000 }')
echo "a play shown on the other side over loopback: median $median ms, 95th percentile $p95 ms," \
    "longest $longest ms, over $plays plays"
awk -v m="$median" 'BEGIN { exit !(m <= 50) }' || fail "the median delay $median ms passes 50 ms"
echo "PASS"
