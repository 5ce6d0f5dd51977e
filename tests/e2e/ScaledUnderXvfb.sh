#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Qt test program on its own X server with the window scaled by Qt, as a desktop that
# scales by 2 (or 1.5, 3) shows it: real X pixels, which QScreen::grabWindow reads back.
#
#   ScaledUnderXvfb.sh SCALE program [arguments...]
set -euo pipefail

SCALE="$1"
shift

# shellcheck source=Harness.sh
source "$(dirname "$0")/Harness.sh"
# Room for the table window at three times its size; the server picks a display of its own,
# so runs side by side never share a screen.
start_xvfb 2400x1800x24

# Under LeakSanitizer, what the xcb plugin's D-Bus library keeps is not the program's leak.
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$HARNESS_DIR/xcb-leaks.supp" \
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$SCALE" QT_ENABLE_HIGHDPI_SCALING=1 \
    XDG_RUNTIME_DIR="$WORK" "$@"
