#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Attacks from outside on the real program, under its own X server: one row each, with what
# must hold once the program has ended. Every row starts the program in a folder of its own,
# beside the options file it reads, ticks "Save options on exit" and turns the sounds off
# (unless the row says otherwise), then ends it the row's way.
#
#   row                                       ends with         must hold
#   root: the options file another user's     TERM              target unchanged, said why,
#         link to a root 0600 file, in their                    no stray file, no box waiting
#         folder (root only)
#   root: root's link -> another user's link  TERM              the same
#         in their sticky folder -> root file
#   Ctrl+C, SIGQUIT, SIGUSR1, SIGPIPE, SIGALRM that signal       options saved, 128 + signal
#   a second signal during the last save:     TERM + HUP,       options saved, the first
#         the save held up by the folder's    TERM + TERM,      signal's status (Exit: 0;
#         lock, the signal sent once the      Exit + TERM,      USR2 ends the program only
#         save waits on it                    TERM + USR2       once the save is done: 140)
#   a save the lock keeps out the whole time  TERM              target unchanged, said why,
#                                                               within a few seconds
#   the session manager's Die, the save       Die               target unchanged, said why on
#         failing: another user's file (root)                   stderr, no box waiting
#   temporary files of killed saves, one      TERM              gone at start, before any save
#         named after a living process
#   `ulimit -f 0`                             TERM              target unchanged, said why
#   a 0444 file; a 0000 one (root reads it)   TERM              options saved, the mode kept
#   a 4095-byte name ending in "è"            TERM              saved, the name cut before "è"
#   a folder whose name is not UTF-8          TERM              the card sound found there
#   -platform offscreen, no DISPLAY           TERM              the program runs
#   -display, no DISPLAY                      TERM              the table window opens
#   an 8-bit display                          -                 refused with a message
#
#   Attacks.sh path/to/trivo [path/to/trivo_test_session_manager]
set -euo pipefail

TRIVO="$(readlink -f "$1")"
SESSION_MANAGER_TOOL="${2:-}"
SOUNDS="$(dirname "$TRIVO")"
# shellcheck source=Harness.sh
source "$(dirname "$0")/Harness.sh"
# Under LeakSanitizer, what the xcb plugin's D-Bus library keeps is not the program's leak.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$HARNESS_DIR/xcb-leaks.supp"
start_xvfb

ROOT=0
[ "$(id -u)" -eq 0 ] && ROOT=1
OTHER=65534
BASE=$'0\r\n32768\r\n6408232\r\n11\r\n1\r\n1\r\nAnna\r\nHal\r\n'
SAVED=$'0\r\n32768\r\n6408232\r\n11\r\n1\r\n0\r\nAnna\r\nHal\r\n' # the sounds turned off
LONG_NAME="$(head -c 4095 /dev/zero | tr '\0' a)"

# What a row sets up and finds: its folder, the options file the program uses, the file whose
# bytes count (the options file, or the one a link leads to), what it must hold after, its
# mode, and the program's exit status and standard error.
ROW="" DIR="" INI="" TARGET="" EXPECT="" MODE="" STATUS="" ERR=""

fail_details() {
    echo "row: $ROW"
    [ -n "$TARGET" ] && [ -e "$TARGET" ] && { echo "$TARGET:"; od -c "$TARGET" | head -20; }
    [ -n "$DIR" ] && ls -la "$DIR"
    echo "stderr:"
    printf '%s\n' "$ERR"
}

# new_row NAME [FOLDER-NAME]: a fresh folder with the program and the options file.
new_row() {
    ROW="$1"
    DIR="$WORK/${2:-row-$RANDOM$RANDOM}"
    mkdir "$DIR"
    cp "$TRIVO" "$DIR/trivo"
    INI="$DIR/Trivo.ini" TARGET="$DIR/Trivo.ini" EXPECT="$SAVED" MODE="" STATUS="" ERR=""
    printf '%s' "$BASE" >"$INI"
    LOG_START="$(stat -c %s "$WORK/trivo.log" 2>/dev/null || echo 0)"
}

# A file of root's that a link is planted to; it must keep its bytes and its mode.
root_secret() {
    TARGET="$WORK/secret-$RANDOM$RANDOM"
    printf '%s' "$BASE" >"$TARGET"
    chmod 0600 "$TARGET"
    EXPECT="$BASE" MODE=600
}

open_table() {
    GAME_DIR="$DIR" start_game "$@"
    TABLE="$(wait_window Trivo)" || fail "$ROW: the table window did not open"
    sleep 0.8
    xdotool windowfocus --sync "$TABLE" 2>/dev/null || true
    sleep 0.2
}

# Waits for the program to end by itself and sets STATUS and ERR; a box left waiting fails.
wait_end() {
    for _ in $(seq 1 100); do
        if ! running "$GAME_PID"; then
            STATUS=0
            wait "$GAME_PID" || STATUS=$?
            stop "$GAME_PID"
            ERR="$(tail -c +$((LOG_START + 1)) "$WORK/trivo.log")"
            return 0
        fi
        sleep 0.1
    done
    fail "$ROW: the program did not end (a box waiting: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
}

# The folder's lock, as a save of another copy holds it: lock_folder, then unlock_folder.
lock_folder() {
    exec {LOCK_FD}<"$DIR"
    flock -x "$LOCK_FD"
}
unlock_folder() { exec {LOCK_FD}<&-; }

# Waits until the program has the options folder open: its last save has begun and waits
# for the lock.
wait_save_begun() {
    local dir
    dir="$(readlink -f "$DIR")"
    for _ in $(seq 1 250); do
        for fd in /proc/"$GAME_PID"/fd/*; do
            [ "$(readlink "$fd" 2>/dev/null)" = "$dir" ] && return 0
        done
        sleep 0.02
    done
    fail "$ROW: the last save did not begin"
}

# --- What must hold -------------------------------------------------------------------------
holds() {
    local what
    for what in "$@"; do
        case "$what" in
            saved | unchanged)
                printf '%s' "$EXPECT" | cmp -s - "$TARGET" || fail "$ROW: $TARGET does not hold what it must ($what)"
                ;;
            mode)
                [ "$(stat -c %a "$TARGET")" = "$MODE" ] || fail "$ROW: mode $(stat -c %a "$TARGET"), not $MODE"
                ;;
            status=*)
                [ "$STATUS" = "${what#status=}" ] || fail "$ROW: exit status $STATUS, not ${what#status=}"
                ;;
            said=*)
                grep -qF "${what#said=}" <<<"$ERR" || fail "$ROW: stderr does not say \"${what#said=}\""
                ;;
            no-stray)
                # Only the program and what the row put there; no .bak or temporary file, here
                # or beside the target.
                local left
                left="$(find "$DIR" "$(dirname "$TARGET")" -maxdepth 1 \( -name '.Trivo.ini.*' -o -name '*.bak' \) | head -5)"
                [ -z "$left" ] || fail "$ROW: stray files: $left"
                ;;
            *) fail "unknown check $what" ;;
        esac
    done
    echo "ok: $ROW${STATUS:+ (exit status $STATUS)}"
}

# Ticks "Save options on exit" and turns the sounds off.
tick_save() { keys alt+o s alt+o e; }

# --- Rows: links of other users' (root only) --------------------------------------------------
if [ "$ROOT" = 1 ]; then
    new_row "root: another user's link in their folder to a root 0600 file"
    root_secret
    rm "$INI"
    ln -s "$TARGET" "$INI"
    chown -h "$OTHER:$OTHER" "$INI" "$DIR"
    open_table ./trivo
    tick_save
    kill -TERM "$GAME_PID"
    wait_end
    holds unchanged mode no-stray status=143 "said=appartiene a un altro utente"

    new_row "root: root's link to another user's link in their sticky folder to a root file"
    root_secret
    mkdir -m 1777 "$DIR/shared"
    chown "$OTHER:$OTHER" "$DIR/shared"
    ln -s "$TARGET" "$DIR/shared/next"
    chown -h "$OTHER:$OTHER" "$DIR/shared/next"
    rm "$INI"
    ln -s "$DIR/shared/next" "$INI"
    open_table ./trivo
    tick_save
    kill -TERM "$GAME_PID"
    wait_end
    holds unchanged mode no-stray status=143 "said=appartiene a un altro utente"
else
    echo "skipped: the rows with other users' links (handing a link to another user needs root)"
fi

# --- Rows: signals that end the game ----------------------------------------------------------
for signal in INT QUIT USR1 PIPE ALRM; do
    new_row "SIG$signal"
    open_table ./trivo
    tick_save
    kill -"$signal" "$GAME_PID"
    wait_end
    holds saved no-stray "status=$((128 + $(kill -l "$signal")))"
done

# --- Rows: a second signal while the last save runs ------------------------------------------
# first: how the run ends (TERM, or Exit from the menu); second: the signal sent during the save.
for pair in TERM:HUP TERM:TERM Exit:TERM TERM:USR2; do
    first="${pair%:*}" second="${pair#*:}"
    new_row "$first, then $second during the last save"
    open_table ./trivo
    tick_save
    lock_folder
    if [ "$first" = Exit ]; then
        keys alt+g x
        wait_window Trivo >/dev/null || fail "$ROW: no farewell message"
        sleep 0.3
        keys Return
        expected=0
    else
        kill -"$first" "$GAME_PID"
        expected=$((128 + $(kill -l "$first")))
    fi
    wait_save_begun
    kill -"$second" "$GAME_PID"
    unlock_folder
    wait_end
    [ "$second" = USR2 ] && expected=$((128 + $(kill -l USR2)))
    holds saved no-stray "status=$expected"
done

# --- Row: the lock kept by another process the whole time -------------------------------------
new_row "the folder's lock held by another process"
EXPECT="$BASE"
open_table ./trivo
tick_save
lock_folder
SECONDS=0
kill -TERM "$GAME_PID"
wait_end
unlock_folder
[ "$SECONDS" -le 6 ] || fail "$ROW: the program took $SECONDS s to give up"
holds unchanged no-stray status=143 "said=un'altra copia del gioco sta salvando"

# --- Row: Die from the session manager, with a failing save -----------------------------------
if [ -n "$SESSION_MANAGER_TOOL" ] && [ "$ROOT" = 1 ]; then
    new_row "the session manager's Die with a save that fails"
    # Another user's file: no save may replace it.
    chown "$OTHER:$OTHER" "$INI"
    EXPECT="$BASE"
    rm -f "$WORK/sm.ready" "$WORK/sm.registered"
    "$SESSION_MANAGER_TOOL" "$WORK/sm.ready" "$WORK/sm.registered" >"$WORK/sm.log" 2>&1 &
    SM_PID=$!
    track "$SM_PID"
    for _ in $(seq 1 100); do [ -s "$WORK/sm.ready" ] && break; sleep 0.1; done
    [ -s "$WORK/sm.ready" ] || fail "$ROW: the session manager did not start: $(cat "$WORK/sm.log")"
    export SESSION_MANAGER
    SESSION_MANAGER="$(cat "$WORK/sm.ready")"
    open_table ./trivo
    unset SESSION_MANAGER
    tick_save
    for _ in $(seq 1 100); do [ -e "$WORK/sm.registered" ] && break; sleep 0.1; done
    [ -e "$WORK/sm.registered" ] || fail "$ROW: the program did not register with the session manager"
    kill -USR1 "$SM_PID" # SaveYourself for a logout, then Die
    wait_end
    holds unchanged no-stray status=0 "said=appartiene a un altro utente"
    stop "$SM_PID"
else
    echo "skipped: the session manager's Die (needs root and the test session manager)"
fi

# --- Row: temporary files that killed saves left ----------------------------------------------
new_row "temporary files of killed saves, one named after a living process"
printf 'half' >"$DIR/.Trivo.ini.$$.0"
printf 'half' >"$DIR/.Trivo.ini.4194000.2"
open_table ./trivo
# The table is up and nothing was saved yet: they went at start.
holds no-stray
tick_save
kill -TERM "$GAME_PID"
wait_end
holds saved no-stray status=143

# --- Row: no file may grow --------------------------------------------------------------------
new_row "ulimit -f 0"
EXPECT="$BASE"
# Standard error through a pipe, which the limit does not touch, as a terminal would be.
mkfifo "$WORK/limited-err"
cat "$WORK/limited-err" >>"$WORK/trivo.log" &
track $!
# shellcheck disable=SC2016 # expanded by the inner shell
open_table bash -c 'ulimit -f 0 && exec "$0" 2>"$1"' ./trivo "$WORK/limited-err"
# The record of matches cannot grow either: its message comes over the table first.
BOX="$(wait_windows Trivo 2)" || fail "$ROW: the record's message did not open"
xdotool windowfocus --sync "$BOX" key Return 2>/dev/null || true
for _ in $(seq 1 100); do
    [ "$(shown_windows Trivo | grep -c .)" -le 1 ] && break
    sleep 0.1
done
xdotool windowfocus --sync "$TABLE" 2>/dev/null || true
tick_save
kill -TERM "$GAME_PID"
wait_end
for _ in $(seq 1 50); do grep -q "limite alla dimensione dei file" "$WORK/trivo.log" && break; sleep 0.1; done
ERR="$(tail -c +$((LOG_START + 1)) "$WORK/trivo.log")"
rm "$WORK/limited-err"
holds unchanged no-stray status=143 "said=il limite alla dimensione dei file non permette di scriverlo"

# --- Rows: modes ------------------------------------------------------------------------------
for mode in 444 000; do
    if [ "$mode" = 000 ] && [ "$ROOT" = 0 ]; then
        echo "skipped: a 0000 file (only root reads it; the unit tests have the refusal)"
        continue
    fi
    new_row "a $mode file"
    chmod "$mode" "$INI"
    MODE="$mode"
    [ "$mode" = 000 ] && MODE=0
    open_table ./trivo
    tick_save
    kill -TERM "$GAME_PID"
    wait_end
    holds saved mode no-stray status=143
done

# --- Row: a name at the line cap ----------------------------------------------------------------
new_row "a 4095-byte name ending in a two-byte character"
printf '0\r\n32768\r\n6408232\r\n11\r\n1\r\n1\r\n%s\303\250\r\nHal\r\n' "$LONG_NAME" >"$INI"
EXPECT="$(printf '0\r\n32768\r\n6408232\r\n11\r\n1\r\n0\r\n%s\r\nHal\r\n_' "$LONG_NAME")"
EXPECT="${EXPECT%_}"
open_table ./trivo
tick_save
kill -TERM "$GAME_PID"
wait_end
holds saved no-stray status=143

# --- Row: sounds in a folder whose name is not UTF-8 -----------------------------------------
start_pulse
new_row "sounds in a folder whose name is not UTF-8" "$(printf 'gioco-\350')"
cp "$SOUNDS/T_Carta.wav" "$SOUNDS/F_Trivo.wav" "$DIR/"
EXPECT="$BASE"
open_table strace -f -qq -e trace=openat -o "$WORK/openat.log" ./trivo
# Game > New and Return in the dealer draw: the two cards turn with the card sound.
keys alt+g n
wait_window "Dealer's choice" >/dev/null || fail "$ROW: the dealer draw did not open"
found=""
for _ in $(seq 1 10); do
    keys Return
    for _ in $(seq 1 20); do
        found="$(grep -E 'gioco-.*/T_Carta\.wav", [^)]*\) = [0-9]+$' "$WORK/openat.log" || true)"
        [ -n "$found" ] && break 2
        sleep 0.1
    done
done
[ -n "$found" ] || fail "$ROW: the card sound was not opened: $(grep -F '.wav' "$WORK/openat.log" | head -3)"
# The program is strace's child: the signal goes to it, and strace ends with it.
kill -TERM "$(cat /proc/"$GAME_PID"/task/*/children | head -1)"
wait_end
holds unchanged no-stray
unset TRIVO_E2E_PULSE_SERVER

# --- Rows: displays ---------------------------------------------------------------------------
new_row "-platform offscreen without DISPLAY"
EXPECT="$BASE"
GAME_DIR="$DIR" start_game env -u DISPLAY ./trivo -platform offscreen
for _ in $(seq 1 100); do
    grep -q libqoffscreen "/proc/$GAME_PID/maps" 2>/dev/null && break
    running "$GAME_PID" || break
    sleep 0.1
done
grep -q libqoffscreen "/proc/$GAME_PID/maps" 2>/dev/null || { wait_end; fail "$ROW: refused or not started"; }
kill -TERM "$GAME_PID"
wait_end
holds unchanged status=143

new_row "-display without DISPLAY"
EXPECT="$BASE"
SHOWN_ON="$DISPLAY"
open_table env -u DISPLAY ./trivo -display "$SHOWN_ON"
kill -TERM "$GAME_PID"
wait_end
holds unchanged status=143

new_row "an 8-bit display"
EXPECT="$BASE"
start_xvfb 800x600x8
status=0
(cd "$DIR" && HOME="$DIR" XDG_DATA_HOME="$DIR/data" timeout 20 ./trivo) >"$WORK/out" 2>"$WORK/err" || status=$?
STATUS="$status" ERR="$(cat "$WORK/err")"
[ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "$ROW: not one line on stderr"
holds unchanged status=1 "said=has 8 bits a pixel"
echo "PASS"
