#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's main job: the table window when it is built, else a self-play run.
set -euo pipefail
BUILD_DIR="${1:-build}"
if [ -x "$BUILD_DIR/trivo" ]; then
  cd "$BUILD_DIR" && exec ./trivo
fi
exec "$BUILD_DIR/trivo-selfplay" --matches 10
