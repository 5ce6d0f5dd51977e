#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One card played (PlayOneCard.sh) while the sound server takes every connection and never
# answers: the game must go on as if there were no sounds at all.
#
#   HungSoundServer.sh path/to/trivo [screenshot.png]
set -euo pipefail
command -v python3 >/dev/null || { echo "python3 not found: skipped"; exit 77; }
# shellcheck source=Harness.sh
source "$(dirname "$0")/Harness.sh"

python3 - "$WORK/hung" <<'PY' &
import socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(16)
held = []
while True:
    connection, _ = server.accept()
    held.append(connection)  # kept open, never read, never answered
PY
track $!
for _ in $(seq 1 50); do [ -S "$WORK/hung" ] && break; sleep 0.1; done
[ -S "$WORK/hung" ] || fail "the hung server did not start"

# Its own screenshot, beside the one of the test on no sound server.
TRIVO_E2E_PULSE_SERVER="unix:$WORK/hung" "$(dirname "$0")/PlayOneCard.sh" "$1" \
    "${2:-$(dirname "$(readlink -f "$1")")/e2e-hung-sound.png}"
