#!/usr/bin/env bash
# Start-up of the table window beside a bare Qt window (a label and a button), side by side on
# one private X server: the time from launch to the first painted expose of each, and the
# resident memory a while after the start.
#
#   tools/startup-timing.sh [--build DIR] [--runs N] [--scale S] [--rss-after SECONDS] [--fast]
#
# DIR holds trivo and trivo_bare_window (build/ unless told; the bare window is built with
# TRIVO_BENCHMARKS). Each of the N rounds (7 unless told) starts both programs once, one after
# the other, the one to go first alternating; one untimed round warms the caches first.
#
# The time is exact, not polled: launched with TRIVO_FIRST_PAINT_LOG, each program writes the
# wall-clock time at which its window's first expose has been painted and flushed to the X
# server (platform/FirstPaintProbe.h); the script takes the launch time from $EPOCHREALTIME
# just before it starts the program, so fork and exec are inside the figure for both alike.
# The resident size is VmRSS from /proc/PID/status, read --rss-after seconds (2) after launch.
# --fast: one round, no warm-up, memory read at 0.5 s; it only shows the script works.
set -euo pipefail

BUILD="build"
RUNS=7
SCALE=""
RSS_AFTER=2
WARM=1
while [ $# -gt 0 ]; do
    case "$1" in
        --build) BUILD="$2"; shift 2 ;;
        --runs) RUNS="$2"; shift 2 ;;
        --scale) SCALE="$2"; shift 2 ;;
        --rss-after) RSS_AFTER="$2"; shift 2 ;;
        --fast) RUNS=1; RSS_AFTER=0.5; WARM=0; shift ;;
        *) echo "usage: $0 [--build DIR] [--runs N] [--scale S] [--rss-after SECONDS] [--fast]" >&2
           exit 2 ;;
    esac
done

# shellcheck source=../tests/e2e/Harness.sh
source "$(dirname "$0")/../tests/e2e/Harness.sh"

for program in trivo trivo_bare_window; do
    [ -x "$BUILD/$program" ] || fail "$BUILD/$program is missing (build with TRIVO_BENCHMARKS on)"
    # Copies in a folder of their own: the game finds no options file and writes none here.
    mkdir -p "$WORK/$program"
    cp "$BUILD/$program" "$WORK/$program/"
done

start_xvfb 2400x1800x24

export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK" HOME="$WORK" XDG_CONFIG_HOME="$WORK/config"
# A server that is not there: no sound system is started on the program's behalf.
export PULSE_SERVER="unix:$WORK/no-sound"
if [ -n "$SCALE" ]; then export QT_SCALE_FACTOR="$SCALE" QT_ENABLE_HIGHDPI_SCALING=1; fi

micros() { local now="${EPOCHREALTIME/[.,]/}"; echo "${now}"; }

# run_once PROGRAM: prints "<first paint in microseconds> <VmRSS in KiB>".
run_once() {
    local program="$1" log="$WORK/first-paint" start painted rss="" deadline
    rm -f "$log"
    start="$(micros)"
    TRIVO_FIRST_PAINT_LOG="$log" "$WORK/$program/$program" >"$WORK/$program.out" 2>&1 &
    APP_PID=$!
    track "$APP_PID"
    for _ in $(seq 1 1000); do
        [ -s "$log" ] && break
        kill -0 "$APP_PID" 2>/dev/null || fail "$program ended: $(cat "$WORK/$program.out")"
        sleep 0.01
    done
    [ -s "$log" ] || fail "$program painted nothing within 10 s"
    painted="$(cut -d' ' -f2 "$log")"
    deadline="$(awk -v s="$start" -v t="$RSS_AFTER" 'BEGIN {printf "%d", s + t * 1000000}')"
    while [ "$(micros)" -lt "$deadline" ]; do sleep 0.01; done
    rss="$(awk '/^VmRSS:/ {print $2}' "/proc/$APP_PID/status")"
    stop "$APP_PID" || fail "$program did not end"
    APP_PID=""
    echo "$((painted - start)) $rss"
}

if [ "$WARM" = 1 ]; then
    run_once trivo_bare_window >/dev/null
    run_once trivo >/dev/null
fi
: >"$WORK/trivo.times"
: >"$WORK/trivo_bare_window.times"
for round in $(seq 1 "$RUNS"); do
    if [ $((round % 2)) = 1 ]; then order="trivo_bare_window trivo"; else order="trivo trivo_bare_window"; fi
    for program in $order; do run_once "$program" >>"$WORK/$program.times"; done
done

report() {
    local program="$1" label="$2"
    awk -v label="$label" -v after="$RSS_AFTER" '
        { paint[NR] = $1; rss[NR] = $2; list = list (NR > 1 ? " " : "") sprintf("%.1f", $1 / 1000) }
        function median(v, n,   i, j, t) {
            for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) {
                t = v[j]; v[j] = v[j - 1]; v[j - 1] = t
            }
            return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        }
        END {
            printf "%-13s first paint median %6.1f ms   VmRSS at %s s median %5.1f MiB   (ms: %s)\n",
                label, median(paint, NR) / 1000, after, median(rss, NR) / 1024, list
            print median(paint, NR) > "/dev/stderr"
        }' "$WORK/$program.times" 2>"$WORK/$program.median"
}
echo "startup timing: $RUNS alternated rounds on $DISPLAY, scale ${SCALE:-1}"
report trivo_bare_window "bare window"
report trivo "table window"
awk -v t="$(cat "$WORK/trivo.median")" -v b="$(cat "$WORK/trivo_bare_window.median")" \
    'BEGIN {printf "ratio (table / bare): %.2f\n", t / b}'
