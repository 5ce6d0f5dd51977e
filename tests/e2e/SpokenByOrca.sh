#!/usr/bin/env bash
# The real program heard through Debian's screen reader: its own X server, a private session
# bus with the accessibility bus on it, speech-dispatcher whose only voice writes every
# utterance to a file, Orca with settings of its own, and the game played by keys
# (orca_hears.py says what must be spoken).
#
#   SpokenByOrca.sh path/to/trivo [DEAL]
# On failure the work folder is kept and named: Orca's debug log, the speech, a screenshot.
set -euo pipefail

HERE="$(cd "$(dirname "$0")" && pwd)"
TRIVO="$(readlink -f "$1")"
DEAL="${2:-}"

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_until() {
    local tries="$1"
    shift
    for _ in $(seq 1 "$tries"); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# Inside the private session bus: the accessibility bus, speech, the program, Orca, the player.
if [ "${3:-}" = "--inside-session" ]; then
    PIDS=()
    # Orca may take its time over a TERM; what is still there after 5 s is killed.
    stop_all() {
        local pid
        for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
        for pid in "${PIDS[@]}"; do
            wait_until 50 bash -c "! kill -0 $pid" || kill -KILL "$pid" 2>/dev/null || true
        done
    }
    trap stop_all EXIT
    export XDG_RUNTIME_DIR="$WORK/runtime" XDG_CONFIG_HOME="$WORK/config"
    export XDG_DATA_HOME="$WORK/data" XDG_CACHE_HOME="$WORK/cache" HOME="$WORK"
    mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
    chmod 700 "$XDG_RUNTIME_DIR"

    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/bus.log" 2>&1 &
    PIDS+=($!)
    wait_until 100 gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress || { echo "FAIL: no accessibility bus" >&2; exit 1; }

    # speech-dispatcher's one output module appends what it is given to spoken.txt.
    mkdir -p "$WORK/speech/modules" "$WORK/speech-log"
    cat >"$WORK/speech/speechd.conf" <<CONF
AddModule "record" "sd_generic" "record.conf"
DefaultModule record
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
    cat >"$WORK/speech/modules/record.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >> $WORK/spoken.txt"
GenericMaxChunkLength 100000
GenericLanguage "en" "en" "utf-8"
GenericLanguage "it" "it" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "it" "MALE1" "it"
CONF
    : >"$WORK/spoken.txt"
    SOCKET="$XDG_RUNTIME_DIR/speechd.sock"
    speech-dispatcher -s -t 0 -c unix_socket -S "$SOCKET" -C "$WORK/speech" \
        -L "$WORK/speech-log" -P "$WORK/speechd.pid" >"$WORK/speechd.out" 2>&1 &
    PIDS+=($!)
    wait_until 100 test -S "$SOCKET" || { echo "FAIL: speech-dispatcher did not start" >&2; exit 1; }
    export SPEECHD_ADDRESS="unix_socket:$SOCKET"

    (
        cd "$WORK"
        export PULSE_SERVER="unix:$WORK/no-sound" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
        unset QT_QPA_PLATFORM
        if [ -n "$DEAL" ]; then exec ./trivo --deal "$DEAL"; else exec ./trivo; fi
    ) >"$WORK/trivo.log" 2>&1 &
    GAME_PID=$!
    PIDS+=("$GAME_PID")
    # shellcheck source=XWindows.sh
    source "$HERE/XWindows.sh"
    TABLE="$(wait_window Trivo 150)" || { echo "FAIL: the table window did not open" >&2; exit 1; }
    xdotool windowfocus --sync "$TABLE" 2>/dev/null || true

    /usr/bin/python3 "$HERE/RunOrca.py" "$WORK/orca-prefs" "$WORK/orca-debug.txt" \
        >"$WORK/orca.out" 2>&1 &
    PIDS+=($!)
    ORCA_PID=$!
    export GAME_PID ORCA_PID
    status=0
    /usr/bin/python3 "$HERE/orca_hears.py" "$WORK/spoken.txt" || status=$?
    exit "$status"
fi

WORK="$(mktemp -d -t trivo-orca.XXXXXX)"
XVFB_PID=""
cleanup() {
    local status=$?
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    if [ "$status" -eq 0 ]; then rm -rf "$WORK"; else echo "kept: $WORK" >&2; fi
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck source=StartXvfb.sh
source "$HERE/StartXvfb.sh"
start_xvfb
cp "$TRIVO" "$WORK/trivo"
export WORK
if ! dbus-run-session -- bash "$0" "$TRIVO" "$DEAL" --inside-session; then
    import -window root "$WORK/screen.png" 2>/dev/null || true
    fail "what Orca said is in $WORK/spoken.txt"
fi
