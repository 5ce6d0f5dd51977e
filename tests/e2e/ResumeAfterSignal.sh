#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A match ended by the session and taken up again, in the real program: a fixed deal played by
# keys, the program ended by a signal, started again, Yes to the question about the stopped
# match; the table then shows what it showed before the signal, and one more play shows what
# the same play shows in a match played straight through.
#
#   SIGTERM while the computer's play is on show (its OK button waits); exit status 143.
#   SIGHUP at the player's turn, a round later; exit status 129.
#
# A third start after the resumed one (ended by SIGKILL, which stores nothing) asks nothing:
# the stored match went with its resume.
#
#   ResumeAfterSignal.sh path/to/trivo [screenshot-folder]
set -euo pipefail

TRIVO="$(readlink -f "$1")"
SHOTS="${2:-}"
# shellcheck source=Harness.sh
source "$(dirname "$0")/Harness.sh"

export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$HARNESS_DIR/xcb-leaks.supp"
DEAL=77
# The computer leads this deal: after the draw its first play waits for OK.
KEYS_PAUSE=0.15

fail_details() { [ -f "$WORK/trivo.log" ] && { echo "trivo.log:"; cat "$WORK/trivo.log"; }; }

# Waits for the game to end and sets STATUS to its exit status.
wait_status() {
    for _ in $(seq 1 100); do
        if ! running "$GAME_PID"; then
            STATUS=0
            { wait "$GAME_PID"; } 2>/dev/null || STATUS=$?
            stop "$GAME_PID"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The table window's client area (under the menu bar) into FILE, once two shots in a row
# agree: the program draws the cards a moment after a key.
table_shot() {
    local top previous="$WORK/previous.png"
    top=$(($(window_height "$TABLE") - 554))
    [ "$top" -gt 10 ] || fail "no menu bar above the client area"
    import -window "$TABLE" -crop "$(window_width "$TABLE")x554+0+$top" +repage "$previous"
    for _ in $(seq 1 30); do
        sleep 0.2
        import -window "$TABLE" -crop "$(window_width "$TABLE")x554+0+$top" +repage "$1"
        [ "$(compare -metric AE "$previous" "$1" null: 2>&1 || true)" = 0 ] && return 0
        cp "$1" "$previous"
    done
    fail "the table did not come to rest"
}

# same_table A B WHAT [MOST]: the two shots show the same table (at most MOST pixels differ,
# none unless told).
same_table() {
    local differ
    differ="$(compare -metric AE "$1" "$2" "$WORK/difference.png" 2>&1 || true)"
    [[ $differ =~ ^[0-9]+$ ]] && [ "$differ" -le "${4:-0}" ] || {
        [ -n "$SHOTS" ] && cp "$1" "$2" "$WORK/difference.png" "$SHOTS/" 2>/dev/null
        fail "$3: $differ pixels differ"
    }
}

# The keys of each stopping point, from the end of the dealer draw. The computer's first play
# is on show at once; Return takes it, then the player's card 1 and the computer's answer.
keys_to() {
    case "$1" in
        computer-shown) ;;
        player-turn) keys Return 1 Return Return ;;
    esac
}

start_xvfb

# --- Straight through: the table at each stopping point and after one more play --------------
# Each run its own copy of the program, with its options file beside it, and its own record.
GAME_DIR="$WORK/straight"
mkdir -p "$GAME_DIR"
cp "$TRIVO" "$GAME_DIR/trivo"
open_table "$GAME_DIR/trivo" --deal "$DEAL"
keys alt+o l e
new_match_by_keys
table_shot "$WORK/straight-computer-shown.png"
keys Return
table_shot "$WORK/straight-computer-shown-next.png"
keys 1 Return Return
table_shot "$WORK/straight-player-turn.png"
keys 1 Return
table_shot "$WORK/straight-player-turn-next.png"
stop "$GAME_PID"

# --- Stopped by a signal, then resumed ------------------------------------------------------
for row in "TERM computer-shown 143 Return" "HUP player-turn 129 1 Return"; do
    read -r signal point expected next <<<"$row"
    GAME_DIR="$WORK/$signal"
    mkdir -p "$GAME_DIR"
    cp "$TRIVO" "$GAME_DIR/trivo"
    open_table "$GAME_DIR/trivo" --deal "$DEAL"
    keys alt+o s                               # Save options on exit: English again next time
    keys alt+o l e
    new_match_by_keys
    keys_to "$point"
    table_shot "$WORK/$signal-before.png"
    same_table "$WORK/straight-$point.png" "$WORK/$signal-before.png" "$signal: before the signal"
    kill -"$signal" "$GAME_PID"
    wait_status || fail "$signal: the program did not end"
    [ "$STATUS" = "$expected" ] || fail "$signal: exit status $STATUS, not $expected"

    # Started without --deal: the match comes from the record, not from the number.
    open_table "$GAME_DIR/trivo"
    QUESTION="$(wait_window Information)" || fail "$signal: no question about the stopped match"
    # open_table gave the table the focus; no window manager gives it back to the question.
    xdotool windowfocus --sync "$QUESTION" 2>/dev/null || true
    keys Return                                # Yes
    for _ in $(seq 1 50); do [ -z "$(shown_window Information)" ] && break; sleep 0.1; done
    [ -z "$(shown_window Information)" ] || fail "$signal: Yes did not close the question"
    # Back to the table, as a window manager gives it back when the question closes.
    xdotool windowfocus --sync "$TABLE" 2>/dev/null || true
    table_shot "$WORK/$signal-after.png"
    # A fresh window draws the focus frame only once a key has moved the focus, which any key
    # here would do with a play: the frame's dotted line (under 1000 pixels) may differ, where
    # one card missing or moved is several thousand. The next play's table must be exact.
    same_table "$WORK/$signal-before.png" "$WORK/$signal-after.png" \
        "$signal: the resumed table" 1000
    # shellcheck disable=SC2086 # the next play's keys, one word each
    keys $next
    table_shot "$WORK/$signal-next.png"
    same_table "$WORK/straight-$point-next.png" "$WORK/$signal-next.png" \
        "$signal: the play after the resume"
    [ -n "$SHOTS" ] && cp "$WORK/$signal-after.png" "$SHOTS/resumed-$signal.png"
    # Ended with nothing kept (SIGTERM would store the resumed match anew).
    kill -KILL "$GAME_PID"
    wait_status || fail "$signal: the resumed program did not end on SIGKILL"

    # The stopped match was taken up: the next start asks nothing, and Game > New, which the
    # question would hold up, opens the dealer draw.
    open_table "$GAME_DIR/trivo"
    keys alt+g n
    wait_window "Dealer's choice" >/dev/null || fail "$signal: a question at the third start"
    [ -z "$(shown_window Information)" ] || fail "$signal: the match was offered twice"
    stop "$GAME_PID"
    echo "$signal at $point: stored, resumed, and played on as straight play does"
done
echo "PASS: a match ended by SIGTERM or SIGHUP goes on after the next start"
