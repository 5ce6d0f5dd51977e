#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's answers that need no window: --help and --version print on stdout and exit 0,
# a refused argument says why in one line on stderr and exits 2. No display is given, so a
# run that tried to open the window would fail in another way.
#
#   CommandLine.sh path/to/trivo
set -euo pipefail

TRIVO="$1"
# shellcheck source=Harness.sh
source "$(dirname "$0")/Harness.sh"

# run <expected status> <arguments...>: the program without a display; out and err kept.
run() {
    local want="$1" status=0
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$TRIVO" "$@" \
        >"$WORK/out" 2>"$WORK/err" || status=$?
    [ "$status" -eq "$want" ] || fail "trivo $* exited $status, not $want: $(cat "$WORK/err")"
}

run 0 --help
grep -q '^Usage: trivo \[--deal N\]' "$WORK/out" || fail "--help: $(cat "$WORK/out")"
grep -q -- '--opponent' "$WORK/out" || fail "--help names no --opponent"
[ ! -s "$WORK/err" ] || fail "--help wrote on stderr: $(cat "$WORK/err")"

run 0 --version
[ "$(cat "$WORK/out")" = "trivo 3.0" ] || fail "--version: $(cat "$WORK/out")"

for arguments in "--bogus" "--deal" "--deal ten" "--deal=ten" "--opponent nobody" "--deal 5 extra"; do
    # shellcheck disable=SC2086 # the words of one case
    run 2 $arguments
    [ ! -s "$WORK/out" ] || fail "trivo $arguments wrote on stdout"
    [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "trivo $arguments: not one line: $(cat "$WORK/err")"
    grep -q '^trivo: .*(try trivo --help)$' "$WORK/err" || fail "trivo $arguments: $(cat "$WORK/err")"
done
echo "command line: help, version and six refused arguments answered without a window"
