#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test as an ordinary user: a folder without write permission is writable for root,
# so the read-only cases need a user the permissions apply to.
set -euo pipefail
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  export HOME=/tmp XDG_RUNTIME_DIR=
  exec setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"
fi
exec "$@"
