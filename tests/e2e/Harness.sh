# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What every end-to-end script (and tools/startup-timing.sh) sets up the same way, sourced
# once at the top:
#
#   WORK            a scratch folder, removed at exit (unless the caller named one before
#                   sourcing: then it is kept, for the caller to look into)
#   track PID       a process to end at exit; the clean-up ends only the processes it was given,
#                   newest first, and fails the script when one of them (or anything it started)
#                   has not ended 5 s after SIGTERM
#   on_exit CMD     a command run at exit, after the processes have ended
#   fail MESSAGE    prints "FAIL: MESSAGE", saves a screenshot of the script's X screen to
#                   FAIL_SHOT (e2e-<script>-fail.png in the working folder unless set) and
#                   exits 1; a function fail_details, when defined, adds what it knows
#   start_xvfb [WxH[xD]]       an X server on a free display, DISPLAY exported
#   start_pulse                a private sound server with a sink that plays into nothing;
#                              TRIVO_E2E_PULSE_SERVER names it
#   start_accessibility_bus    a private session bus with the AT-SPI bus on it
#   start_game PROGRAM [ARG...]   the program from GAME_DIR (WORK unless set) in the background,
#                   its home and configuration there, output appended to $WORK/trivo.log, no
#                   sound server unless TRIVO_E2E_PULSE_SERVER names one; sets GAME_PID
#   wait_game_exit [TRIES]     waits (TRIES times 0.1 s, 100 unless told) for the game to end
#   stop PID...     ends these tracked processes now and waits for them
#
# and what the scripts do to the program the same way:
#
#   open_table PROGRAM [ARG...]   start_game, then waits for the table window, sets TABLE to
#                   it and gives it the focus
#   keys K...       each key to the focused window, then KEYS_PAUSE seconds (0.25 unless set)
#                   for the program to take it
#   click_at X Y    a click of the left button at that point of the screen
#   new_match_by_keys          Game > New by its access keys, then Return until the dealer
#                   draw is over
#   open_dealer_draw_by_mouse  Game > New clicked in the menu bar of TABLE; sets DRAW to the
#                   dealer draw's window and DX DY to its corner
#   exit_game       Exit from the menu, the farewell closed, the program's end awaited
#
# XWindows.sh (finding the program's windows) comes with it.

HARNESS_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=XWindows.sh
source "$HARNESS_DIR/XWindows.sh"

HARNESS_PIDS=()
HARNESS_AT_EXIT=()
GAME_PID=""
XVFB_PID=""
if [ -z "${WORK:-}" ]; then
    WORK="$(mktemp -d)"
    HARNESS_OWNS_WORK=1
else
    mkdir -p "$WORK"
    HARNESS_OWNS_WORK=0
fi
FAIL_SHOT="${FAIL_SHOT:-$PWD/e2e-$(basename "$0" .sh)-fail.png}"

track() { HARNESS_PIDS+=("$@"); }
on_exit() { HARNESS_AT_EXIT+=("$1"); }

# A process that has not ended: its /proc entry is there and it is not a zombie.
running() {
    local state
    state="$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1)" || return 1
    [ -n "$state" ] && [ "$state" != Z ]
}

# The process and everything it started that still runs, one id a line.
process_tree() {
    local child
    echo "$1"
    for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do process_tree "$child"; done
}

# end_processes PID...: SIGTERM to each and to all it started (a program run under strace
# ends only when the program does), then up to 5 s for all of them to end; what is left gets
# SIGKILL and makes this return 1.
end_processes() {
    local pid tree=() left=()
    for pid in "$@"; do
        running "$pid" && mapfile -t -O "${#tree[@]}" tree < <(process_tree "$pid")
    done
    [ ${#tree[@]} -eq 0 ] || kill "${tree[@]}" 2>/dev/null || true
    for _ in $(seq 1 50); do
        left=()
        for pid in "${tree[@]}"; do running "$pid" && left+=("$pid"); done
        [ ${#left[@]} -eq 0 ] && break
        sleep 0.1
    done
    if [ ${#left[@]} -gt 0 ]; then
        echo "FAIL: still running 5 s after SIGTERM:" \
            "$(ps -o pid=,args= -p "$(IFS=,; echo "${left[*]}")" || true)" >&2
        kill -KILL "${left[@]}" 2>/dev/null || true
    fi
    for pid in "$@"; do wait "$pid" 2>/dev/null || true; done
    [ ${#left[@]} -eq 0 ]
}

stop() {
    local pid kept=() status=0
    end_processes "$@" || status=1
    for pid in "${HARNESS_PIDS[@]}"; do [[ " $* " == *" $pid "* ]] || kept+=("$pid"); done
    HARNESS_PIDS=("${kept[@]}")
    [[ " $* " == *" $GAME_PID "* ]] && GAME_PID=""
    [[ " $* " == *" $XVFB_PID "* ]] && XVFB_PID=""
    return "$status"
}

harness_cleanup() {
    local status=$? i pid
    # Newest first: the game before the servers it talks to.
    for ((i = ${#HARNESS_PIDS[@]} - 1; i >= 0; i--)); do
        pid="${HARNESS_PIDS[i]}"
        end_processes "$pid" || status=1
    done
    for i in "${HARNESS_AT_EXIT[@]}"; do eval "$i" || true; done
    [ "$HARNESS_OWNS_WORK" = 1 ] && rm -rf "$WORK"
    exit "$status"
}
trap harness_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$XVFB_PID" ] && import -window root "$FAIL_SHOT" 2>/dev/null; then
        echo "screenshot: $FAIL_SHOT" >&2
    fi
    if declare -F fail_details >/dev/null; then fail_details >&2 || true; fi
    exit 1
}

# The server picks the display itself (-displayfd) and takes it with an atomic lock, so test
# runs started side by side, in one suite or in several, never share a display.
# -noreset: without it the server resets whenever its last client leaves, and a program
# started again at that moment cannot connect.
start_xvfb() {
    local size="${1:-1280x1024x24}" number=""
    [[ $size == *x*x* ]] || size="${size}x24"
    rm -f "$WORK/xvfb.display"
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset \
        3>"$WORK/xvfb.display" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    track "$XVFB_PID"
    for _ in $(seq 1 100); do
        number="$(head -1 "$WORK/xvfb.display" 2>/dev/null || true)"
        [ -n "$number" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$number" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    export DISPLAY=":$number"
    for _ in $(seq 1 100); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "Xvfb did not answer on $DISPLAY"
}

# A sink that plays into nothing, so that a sound is really opened and played.
start_pulse() {
    local dir="$WORK/pulse"
    mkdir -p "$dir"
    XDG_RUNTIME_DIR="$dir" PULSE_RUNTIME_PATH="$dir/run" PULSE_STATE_PATH="$dir/state" \
        HOME="$dir" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --disallow-exit --log-target=stderr \
        "--load=module-native-protocol-unix auth-anonymous=1 socket=$dir/native" \
        "--load=module-null-sink sink_name=trivo_test rate=44100" >"$WORK/pulse.log" 2>&1 &
    track $!
    for _ in $(seq 1 100); do
        [ -S "$dir/native" ] && break
        sleep 0.1
    done
    [ -S "$dir/native" ] || { cat "$WORK/pulse.log" >&2; fail "the sound server did not start"; }
    export TRIVO_E2E_PULSE_SERVER="unix:$dir/native"
}

# A session bus of its own (not the desktop's) and the accessibility bus launched on it, as a
# desktop session does for a screen reader.
start_accessibility_bus() {
    local address=""
    # The launcher puts the bus's socket in the runtime folder, or without one in ~/.cache,
    # where the buses of tests running side by side would take each other's place.
    export XDG_RUNTIME_DIR="$WORK/runtime"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    dbus-daemon --session --nofork --nopidfile --print-address=3 \
        3>"$WORK/session-bus.address" >"$WORK/session-bus.log" 2>&1 &
    track $!
    for _ in $(seq 1 100); do
        address="$(head -1 "$WORK/session-bus.address" 2>/dev/null || true)"
        [ -n "$address" ] && break
        sleep 0.1
    done
    [ -n "$address" ] || fail "the session bus did not start: $(cat "$WORK/session-bus.log")"
    export DBUS_SESSION_BUS_ADDRESS="$address"
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/bus.log" 2>&1 &
    track $!
    for _ in $(seq 1 100); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "the accessibility bus did not start: $(cat "$WORK/bus.log")"
}

start_game() {
    local dir="${GAME_DIR:-$WORK}"
    (
        cd "$dir" || exit 1
        export XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" HOME="$dir"
        export PULSE_SERVER="${TRIVO_E2E_PULSE_SERVER:-unix:$WORK/no-sound}"
        unset QT_QPA_PLATFORM
        exec "$@" >>"$WORK/trivo.log" 2>&1
    ) &
    GAME_PID=$!
    track "$GAME_PID"
}

wait_game_exit() {
    for _ in $(seq 1 "${1:-100}"); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            stop "$GAME_PID"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

open_table() {
    start_game "$@"
    TABLE="$(wait_window Trivo 200)" || fail "the table window did not open"
    sleep 0.8
    # No window manager hands out the first activation; later the program takes it back itself.
    xdotool windowfocus --sync "$TABLE" 2>/dev/null || true
    sleep 0.2
}

keys() {
    for k in "$@"; do
        xdotool key --delay 60 "$k"
        sleep "${KEYS_PAUSE:-0.25}"
    done
}

# No --sync on the move: it waits for a motion, and there is none when the pointer already lies
# at the place.
# A TCP port free now, for a game to host on: tests run side by side, so none takes the
# game's default port.
free_port() {
    /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("", 0)); print(s.getsockname()[1])'
}

click_at() { xdotool mousemove "$1" "$2" sleep 0.1 click 1; sleep 0.3; }

new_match_by_keys() {
    keys alt+g n
    wait_window "Dealer's choice" >/dev/null || fail "Game > New did not open the dealer draw"
    for _ in $(seq 1 20); do
        [ -n "$(shown_window "Dealer's choice")" ] || break
        keys Return
    done
    [ -z "$(shown_window "Dealer's choice")" ] || fail "Return did not finish the dealer draw"
}

# New is the first item of the first menu, which lies at the left of the menu bar; on a busy
# machine the menu may open late, so a few tries.
open_dealer_draw_by_mouse() {
    local x y bar
    read -r x y < <(window_origin "$TABLE")
    bar=$(($(window_height "$TABLE") - 554)) # the client area lies below the menu bar
    [ "$bar" -gt 10 ] || fail "no menu bar above the client area"
    DRAW=""
    for _ in 1 2 3; do
        click_at $((x + 22)) $((y + bar / 2))
        sleep 0.3
        xdotool key --delay 150 Down Return
        DRAW="$(wait_window "Dealer's choice" 50)" && break
        xdotool key Escape
        sleep 0.5
    done
    [ -n "$DRAW" ] || fail "the dealer draw did not open"
    sleep 0.3
    # shellcheck disable=SC2034 # for the caller, to click in the draw
    read -r DX DY < <(window_origin "$DRAW")
}

# Exit from the menu; the farewell message is closed with Enter.
exit_game() {
    keys alt+g x
    wait_window Trivo >/dev/null || fail "no farewell message"
    sleep 0.3
    keys Return
    wait_game_exit 100 || fail "the program did not end after Exit"
}
