# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# shellcheck disable=SC2034 # STATUS and LOGGED_PID are for the caller
# What the network tests share, sourced after Harness.sh: test peers (trivo-netpeer) and relays
# (trivo-netcut) started in the background with their stderr in a log of their own, and the
# waits on them. Every wait is for an event (a line in a log, a process's end), bounded: a
# peer or relay that hangs fails the script instead of hanging it.
#
#   start_logged NAME PROGRAM [ARG...]   runs it tracked, stderr and stdout to $WORK/NAME.log;
#                                  sets LOGGED_PID
#   wait_line NAME REGEX [SECONDS]  until a line of NAME's log matches (60 s unless told);
#                                  fails at once when NAME's process has ended without it
#   port_of NAME                   the port of NAME's "listening on PORT" line, once it is there
#   exit_status NAME [SECONDS]     waits for NAME's process to end (90 s unless told) and sets
#                                  STATUS to its exit status; fails on a hang
#   clean_log NAME                 fails when the log shows a crash or a sanitizer report
#   log_line NAME REGEX            the last line of NAME's log matching REGEX

declare -A LOGGED=()

start_logged() {
    local name="$1"
    shift
    "$@" >"$WORK/$name.log" 2>&1 &
    LOGGED_PID=$!
    LOGGED[$name]=$LOGGED_PID
    track "$LOGGED_PID"
}

fail_details() {
    local name
    for name in "${!LOGGED[@]}"; do
        echo "--- $name.log (last lines)"
        tail -n 15 "$WORK/$name.log" 2>/dev/null || true
    done
}

wait_line() { wait_logged "$WORK/$1.log" "${LOGGED[$1]}" "$2" "${3:-60}" "$1"; }

port_of() {
    wait_line "$1" '^(relay )?listening on [0-9]+$'
    sed -nE 's/^(relay )?listening on ([0-9]+)$/\2/p' "$WORK/$1.log" | head -1
}

exit_status() {
    local name="$1" seconds="${2:-90}" pid="${LOGGED[$1]}" deadline
    deadline=$((SECONDS + seconds))
    while running "$pid"; do
        [ "$SECONDS" -le "$deadline" ] || fail "$name still runs after $seconds s: a hang"
        sleep 0.05
    done
    STATUS=0
    wait "$pid" || STATUS=$?
    stop "$pid" 2>/dev/null || true
}

clean_log() {
    if grep -Eq 'AddressSanitizer|LeakSanitizer|runtime error:|Segmentation fault|terminate called|Aborted' \
        "$WORK/$1.log"; then
        fail "$1 crashed or the sanitizer reported: $(grep -Em3 'Sanitizer|runtime error:|fault|terminate|Aborted' "$WORK/$1.log")"
    fi
}

log_line() { grep -E -- "$2" "$WORK/$1.log" | tail -1; }
