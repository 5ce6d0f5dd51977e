#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The dependency script run by a user who is not root on a machine without sudo: it must not
# stop at "sudo: command not found" but name what is missing and the command to run as root.
# A folder of its own stands in for PATH: a dpkg-query that knows no package, an id that says
# user 1000, no sudo and no apt-get, and the few ordinary tools the script reads its lists with.
#
#   InstallDepsWithoutRoot.sh path/to/tools/install-deps.sh
set -euo pipefail

SCRIPT="$1"
BIN="$(mktemp -d)"
trap 'rm -rf "$BIN"' EXIT
for tool in bash awk tr sed grep dirname cat; do ln -s "$(command -v "$tool")" "$BIN/$tool"; done
printf '#!/bin/sh\nexit 1\n' >"$BIN/dpkg-query"
printf '#!/bin/sh\necho 1000\n' >"$BIN/id"
printf '#!/bin/sh\necho "apt-get ran: $*" >&2\nexit 0\n' >"$BIN/apt-get"
chmod +x "$BIN/dpkg-query" "$BIN/id" "$BIN/apt-get"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

status=0
PATH="$BIN" bash "$SCRIPT" >"$BIN/out" 2>"$BIN/err" || status=$?
[ "$status" -eq 1 ] || fail "exit status $status, not 1: $(cat "$BIN/err")"
! grep -q "apt-get ran" "$BIN/err" || fail "apt-get ran without root"
! grep -q "command not found" "$BIN/err" || fail "$(cat "$BIN/err")"
grep -q "sudo is not installed" "$BIN/err" || fail "no word on sudo: $(cat "$BIN/err")"
# The command to run names the game's packages, from debian/control as the script reads them.
grep -q "^  apt-get update && apt-get install --no-install-recommends .*cmake.*qt6-base-dev" \
  "$BIN/err" || fail "no command to run as root: $(cat "$BIN/err")"
echo "install-deps.sh without root or sudo: the missing packages and the command to run"
