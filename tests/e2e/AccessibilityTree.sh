#!/usr/bin/env bash
# The real program under its own X server and its own session bus with the accessibility bus
# (at-spi2-core) on it, read through AT-SPI as a screen reader reads it while keys play
# (read_accessibility.py says what is checked).
#
#   AccessibilityTree.sh path/to/trivo
set -euo pipefail

HERE="$(cd "$(dirname "$0")" && pwd)"
TRIVO="$(readlink -f "$1")"

# Inside the private session bus: the accessibility bus, the program, the reader.
if [ "${2:-}" = "--inside-session" ]; then
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/bus.log" 2>&1 &
    BUS_PID=$!
    sleep 0.5
    (
        cd "$WORK"
        export XDG_CONFIG_HOME="$WORK/config" HOME="$WORK" PULSE_SERVER="unix:$WORK/no-sound"
        export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
        unset QT_QPA_PLATFORM
        exec ./trivo >"$WORK/trivo.log" 2>&1
    ) &
    GAME_PID=$!
    status=0
    for _ in $(seq 1 100); do
        TABLE="$(xdotool search --onlyvisible --name '^Trivo$' 2>/dev/null | head -1 || true)"
        [ -n "$TABLE" ] && break
        sleep 0.1
    done
    if [ -z "$TABLE" ]; then
        echo "FAIL: the table window did not open" >&2
        status=1
    else
        sleep 0.5
        xdotool windowfocus --sync "$TABLE" 2>/dev/null || true
        /usr/bin/python3 "$HERE/read_accessibility.py" "$GAME_PID" || status=1
    fi
    kill "$GAME_PID" "$BUS_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    exit "$status"
fi

WORK="$(mktemp -d)"
XVFB_PID=""
cleanup() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$WORK"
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
dbus-run-session -- bash "$HERE/AccessibilityTree.sh" "$TRIVO" --inside-session
