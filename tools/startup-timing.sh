#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the table window beside a bare Qt window (a label and a button), as the X server
# sees it: the programs on one pinned core of a private X server, in turn round by round, each
# watched from outside by trivo_paintwatch (tools/paintwatch/), which dates the first paint by
# the server's stamp on the damage after which the window's pixels are no longer all one
# colour, and reads the memory (/proc/PID/smaps_rollup) at the time given after launch. A third
# program, the bare window made as large as the table window, tells what a window of that many
# pixels costs anyway from what the table adds; both ratios are printed. Beside each first paint
# stands the CPU time the program had used by then (its own work, without the waits on the
# server), which moves less with the machine's load than the time itself.
#
#   tools/startup-timing.sh [--build DIR] [--watcher FILE] [--runs N] [--scale S]
#                           [--rss-after SECONDS] [--cpu N] [--match] [--fast]
#
# DIR holds trivo and trivo_bare_window (build/ unless told; the bare window and the watcher
# are built with TRIVO_BENCHMARKS); --watcher names another trivo_paintwatch (to time an older
# build with this one). Each of the N rounds (11 unless told) starts the three programs once,
# in an order that turns round by round; one untimed run of each warms the caches first (and
# the table window's gives its size). The programs run on
# core N (the last one unless told), the watcher and the X server on the two cores below it.
# --match also plays one whole match by keys (tests/e2e/PlayMatchByKeys.sh) and reads the
# game's memory at its end-of-match question. --fast: one round, no warm-up, memory at 0.5 s;
# it only shows the script works (the table window's sizing run stays).
#
# The load average is printed before and after: other work on the machine slows both
# programs, which is why the rounds alternate and the medians are compared.
set -euo pipefail

HERE="$(cd "$(dirname "$0")" && pwd)"
BUILD="build"
WATCHER=""
RUNS=11
SCALE=""
RSS_AFTER=2
CPU=""
MATCH=0
WARM=1
usage() {
    echo "usage: $0 [--build DIR] [--watcher FILE] [--runs N] [--scale S]" \
        "[--rss-after SECONDS] [--cpu N] [--match] [--fast]" >&2
    exit 2
}
while [ $# -gt 0 ]; do
    case "$1" in
        --build) BUILD="$2"; shift 2 ;;
        --watcher) WATCHER="$2"; shift 2 ;;
        --runs) RUNS="$2"; shift 2 ;;
        --scale) SCALE="$2"; shift 2 ;;
        --rss-after) RSS_AFTER="$2"; shift 2 ;;
        --cpu) CPU="$2"; shift 2 ;;
        --match) MATCH=1; shift ;;
        --fast) RUNS=1; RSS_AFTER=0.5; WARM=0; shift ;;
        *) usage ;;
    esac
done
[[ $RUNS =~ ^[1-9][0-9]*$ ]] || usage
WATCHER="${WATCHER:-$BUILD/trivo_paintwatch}"

# shellcheck source=../tests/e2e/Harness.sh
source "$HERE/../tests/e2e/Harness.sh"

[ -x "$WATCHER" ] || fail "$WATCHER is missing (build with TRIVO_BENCHMARKS on)"
WATCHER="$(readlink -f "$WATCHER")"
for program in trivo trivo_bare_window; do
    [ -x "$BUILD/$program" ] || fail "$BUILD/$program is missing (build with TRIVO_BENCHMARKS on)"
    # Copies in a folder of their own: the game finds no options file and writes none here.
    mkdir -p "$WORK/$program"
    cp "$BUILD/$program" "$WORK/$program/"
    # Written out at once: until the kernel writes a new file back (up to minutes later), the
    # pages a program maps from it count as its private dirty memory.
    sync "$WORK/$program/$program"
done

CORES="$(nproc)"
[ -n "$CPU" ] || CPU=$((CORES - 1))
WATCH_CPU=$(((CPU + CORES - 1) % CORES))
SERVER_CPU=$(((CPU + CORES - 2) % CORES))

start_xvfb 2400x1800x24
taskset -pc "$SERVER_CPU" "$XVFB_PID" >/dev/null

mkdir -m 700 "$WORK/runtime"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/runtime" HOME="$WORK"
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data"
# A server that is not there: no sound system is started on the program's behalf.
export PULSE_SERVER="unix:$WORK/no-sound"
if [ -n "$SCALE" ]; then export QT_SCALE_FACTOR="$SCALE" QT_ENABLE_HIGHDPI_SCALING=1; fi

# run_once LABEL PROGRAM [ARGS...]: appends "<first paint µs> <Rss KiB> <private KiB> <private
# dirty KiB> <CPU µs at the first paint>" to LABEL.runs and leaves the window's size in $WINDOW.
run_once() {
    local label="$1" program="$2" out="$WORK/watch.out" paint="" rss="" private="" dirty="" cpu=""
    local key value
    shift 2
    (cd "$WORK/$program" && taskset -c "$WATCH_CPU" "$WATCHER" -c "$CPU" -m "$RSS_AFTER" \
        -- "./$program" "$@") >"$out" 2>"$WORK/watch.err" ||
        fail "$label under the watcher: $(cat "$WORK/watch.err")"
    while IFS='=' read -r key value; do
        case "$key" in
            paint_us) paint="$value" ;;
            paint_cpu_us) cpu="$value" ;;
            window) WINDOW="$value" ;;
            rss_kb) rss="$value" ;;
            private_kb) private="$value" ;;
            private_dirty_kb) dirty="$value" ;;
        esac
    done <"$out"
    [ -n "$paint" ] && [ -n "$rss" ] && [ "$rss" -ge 0 ] || fail "$label: $(cat "$out")"
    echo "$paint $rss $private $dirty ${cpu:--1}" >>"$WORK/$label.runs"
}

# median FILE COLUMN: the median of that column, an integer (the lower middle for an even
# count; the default counts are odd).
median() {
    local values
    mapfile -t values < <(cut -d' ' -f"$2" "$1" | sort -n)
    echo "${values[$(((${#values[@]} - 1) / 2))]}"
}
# Integers in one decimal place: 123456 µs -> "123.5", with the unit's divisor.
decimal() { local tenths=$((($1 * 10 + $2 / 2) / $2)); echo "$((tenths / 10)).$((tenths % 10))"; }

load() { cut -d' ' -f1-3 /proc/loadavg; }

echo "startup timing: $RUNS alternated rounds on $DISPLAY, scale ${SCALE:-1}, programs on core" \
    "$CPU (watcher $WATCH_CPU, X server $SERVER_CPU), memory at $RSS_AFTER s"
echo "load average before: $(load)"
# The table window once first, untimed: it warms the caches and gives the window's size for
# the third program, the bare window at that size (what a window of that many pixels costs:
# a backing store filled and sent to the server).
WINDOW=""
run_once warm-up trivo
[[ $WINDOW =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || fail "the table window's size is not known"
TABLE_PIXELS="$WINDOW"
[ "$WARM" = 1 ] && run_once warm-up trivo_bare_window
rm -f "$WORK"/*.runs
# Each of the three goes first, second and third in turn.
bare() { run_once bare trivo_bare_window; }
sized() { run_once sized trivo_bare_window --pixels "$TABLE_PIXELS"; }
table() { run_once table trivo; }
for round in $(seq 1 "$RUNS"); do
    case $((round % 3)) in
        1) bare; sized; table ;;
        2) table; bare; sized ;;
        0) sized; table; bare ;;
    esac
done
echo "load average after:  $(load)"

report() {
    local label="$1" caption="$2" list
    list="$(cut -d' ' -f1 "$WORK/$label.runs" | while read -r us; do decimal "$us" 1000; done |
        tr '\n' ' ')"
    printf '%-13s first paint median %6s ms (CPU %5s ms)   at %s s: Rss %5s MiB, private %5s MiB (dirty %5s MiB)\n' \
        "$caption" "$(decimal "$(median "$WORK/$label.runs" 1)" 1000)" \
        "$(decimal "$(median "$WORK/$label.runs" 5)" 1000)" "$RSS_AFTER" \
        "$(decimal "$(median "$WORK/$label.runs" 2)" 1024)" \
        "$(decimal "$(median "$WORK/$label.runs" 3)" 1024)" \
        "$(decimal "$(median "$WORK/$label.runs" 4)" 1024)"
    echo "              first paints (ms): $list"
}
report bare "bare window"
report sized "bare, $TABLE_PIXELS"
report table "table window"
# ratio NAME LABEL: the table's median over that program's, in hundredths.
ratio() {
    local table over hundredths
    table="$(median "$WORK/table.runs" 1)"
    over="$(median "$WORK/$2.runs" 1)"
    hundredths=$(((table * 100 + over / 2) / over))
    printf 'ratio (table / %s): %d.%02d\n' "$1" $((hundredths / 100)) $((hundredths % 100))
}
ratio bare bare
ratio "bare of the table's size" sized

if [ "$MATCH" = 1 ]; then
    # One whole match by keys on this server; the memory is read at the end-of-match question.
    TRIVO_MATCH_MEMORY="$WORK/match.rollup" bash "$HERE/../tests/e2e/PlayMatchByKeys.sh" \
        "$WORK/trivo/trivo" english "$WORK/match.png" >"$WORK/match.log" 2>&1 ||
        fail "the match by keys: $(cat "$WORK/match.log")"
    rss=0 private=0 dirty=0
    while read -r key value _; do
        case "$key" in
            Rss:) rss="$value" ;;
            Private_Clean:) private=$((private + value)) ;;
            Private_Dirty:) private=$((private + value)) dirty="$value" ;;
        esac
    done <"$WORK/match.rollup"
    printf 'after one match: Rss %s MiB, private %s MiB (dirty %s MiB)\n' "$(decimal "$rss" 1024)" \
        "$(decimal "$private" 1024)" "$(decimal "$dirty" 1024)"
fi
