#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program heard through Debian's screen reader: its own X server, a private session
# bus with the accessibility bus on it, speech-dispatcher whose only voice writes every
# utterance to a file, Orca with settings of its own, and a whole match of a fixed deal played
# by keys (orca_hears.py says what must be spoken).
#
#   SpokenByOrca.sh path/to/trivo [DEAL]
# ORCA_DRIVER names another script to play instead of orca_hears.py (same arguments and
# environment), for measuring or looking into one dialog.
# On failure what Orca said and its debug log are copied beside the screenshot; with
# ORCA_LOGS_TO naming a folder they are copied there in any case (for measuring runs, with
# KEEP_GOING=1 to have the checks reported rather than fatal).
set -euo pipefail

HERE="$(cd "$(dirname "$0")" && pwd)"
TRIVO="$(readlink -f "$1")"
DEAL="${2:-2}"  # its first turn has a card with two captures

# shellcheck source=Harness.sh
source "$HERE/Harness.sh"
fail_details() {
    local base="${FAIL_SHOT%.png}"
    cp "$WORK/spoken.txt" "$base-spoken.txt" 2>/dev/null && echo "spoken: $base-spoken.txt"
    cp "$WORK/orca-debug.txt" "$base-orca.txt" 2>/dev/null && echo "Orca's log: $base-orca.txt"
}
if [ -n "${ORCA_LOGS_TO:-}" ]; then
    mkdir -p "$ORCA_LOGS_TO"
    on_exit "cp $(printf '%q ' "$WORK/spoken.txt" "$WORK/orca-debug.txt" "$ORCA_LOGS_TO/")"
fi

# wait_until TENTHS COMMAND...: up to TENTHS tenths of a second for the command to succeed.
wait_until() {
    local tries="$1"
    shift
    for _ in $(seq 1 "$tries"); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

start_xvfb
start_accessibility_bus
export XDG_RUNTIME_DIR="$WORK/runtime" XDG_DATA_HOME="$WORK/data" XDG_CACHE_HOME="$WORK/cache"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# speech-dispatcher's one output module appends what it is given to spoken.txt; the audio
# goes to ALSA's null device.
mkdir -p "$WORK/speech/modules" "$WORK/speech-log"
cat >"$WORK/speech/speechd.conf" <<CONF
AddModule "record" "sd_generic" "record.conf"
DefaultModule record
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
# With SPEECH_PACE (milliseconds a character) an utterance is written once it would have been
# said at that pace: one that the reader stops before (a key, a focus change) is not heard, as
# with a real synthesizer.
cat >"$WORK/speech/say.sh" <<SAY
#!/bin/sh
[ -z "${SPEECH_PACE:-}" ] || sleep "\$(awk -v n="\${#1}" 'BEGIN { printf "%.2f", n * ${SPEECH_PACE:-0} / 1000 }')"
printf '%s\\n' "\$1" >>"$WORK/spoken.txt"
SAY
chmod +x "$WORK/speech/say.sh"
cat >"$WORK/speech/modules/record.conf" <<CONF
GenericExecuteSynth "$WORK/speech/say.sh \'\$DATA\'"
GenericMaxChunkLength 100000
GenericLanguage "en" "en" "utf-8"
GenericLanguage "it" "it" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "it" "MALE1" "it"
CONF
: >"$WORK/spoken.txt"
SOCKET="$XDG_RUNTIME_DIR/speechd.sock"
speech-dispatcher -s -t 0 -c unix_socket -S "$SOCKET" -C "$WORK/speech" -L "$WORK/speech-log" \
    -P "$WORK/speechd.pid" >"$WORK/speechd.out" 2>&1 &
track $!
wait_until 100 test -S "$SOCKET" || fail "speech-dispatcher did not start: $(cat "$WORK/speechd.out")"
export SPEECHD_ADDRESS="unix_socket:$SOCKET"

cp "$TRIVO" "$WORK/trivo"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_game ./trivo --deal "$DEAL"
TABLE="$(wait_window Trivo 150)" || fail "the table window did not open"
# No window manager hands out the first activation.
xdotool windowfocus --sync "$TABLE" 2>/dev/null || true

HOME="$WORK" /usr/bin/python3 "$HERE/RunOrca.py" "$WORK/orca-prefs" "$WORK/orca-debug.txt" \
    >"$WORK/orca.out" 2>&1 &
ORCA_PID=$!
track "$ORCA_PID"
status=0
# The drivers import orca_speech.py from beside them; no compiled copy is left in the source tree.
GAME_PID="$GAME_PID" PYTHONDONTWRITEBYTECODE=1 \
    /usr/bin/python3 "${ORCA_DRIVER:-$HERE/orca_hears.py}" "$WORK/spoken.txt" || status=$?
# Orca answers TERM only when its main loop next wakes; the test's reader has nothing to save.
kill -KILL "$ORCA_PID" 2>/dev/null || true
wait "$ORCA_PID" 2>/dev/null || true
[ "$status" -eq 0 ] || fail "Orca did not say what a player must hear (see above)"
