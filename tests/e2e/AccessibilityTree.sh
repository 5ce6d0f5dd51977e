#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under its own X server and its own session bus with the accessibility bus
# (at-spi2-core) on it, read through AT-SPI as a screen reader reads it while keys play
# (read_accessibility.py says what is checked).
#
#   AccessibilityTree.sh path/to/trivo
set -euo pipefail

HERE="$(cd "$(dirname "$0")" && pwd)"
TRIVO="$(readlink -f "$1")"

# shellcheck source=Harness.sh
source "$HERE/Harness.sh"
start_xvfb
start_accessibility_bus

cp "$TRIVO" "$WORK/trivo"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 open_table ./trivo
/usr/bin/python3 "$HERE/read_accessibility.py" "$GAME_PID" || fail "read over AT-SPI: see above"
