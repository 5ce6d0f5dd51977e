#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the same runs through trivo-selfplay --log and the Python model and
# diffs the two logs. Prints the first differing line of every run that differs.
#
# usage: compare_with_model.sh SELFPLAY [--range FIRST LAST] [--seeds "N ..."]
#                              [--matches M] [--targets "11 16 21"]
#   defaults: --range 1 500, --matches 3, --targets "11 16 21"
#   PYTHON names the interpreter (default python3).
# Exit status: 0 when every run agrees, 1 when any differs, 2 on a usage error,
# 77 when no Python interpreter is found.
set -euo pipefail

usage() {
  echo "usage: $0 SELFPLAY [--range FIRST LAST] [--seeds \"N ...\"] [--matches M] [--targets \"T ...\"]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
selfplay=$1
shift
seeds=""
first=1
last=500
matches=3
targets="11 16 21"
while [ $# -gt 0 ]; do
  case $1 in
    --range) [ $# -ge 3 ] || usage; first=$2; last=$3; shift 3 ;;
    --seeds) [ $# -ge 2 ] || usage; seeds=$2; shift 2 ;;
    --matches) [ $# -ge 2 ] || usage; matches=$2; shift 2 ;;
    --targets) [ $# -ge 2 ] || usage; targets=$2; shift 2 ;;
    *) usage ;;
  esac
done
[ -n "$seeds" ] || seeds=$(seq "$first" "$last")

PYTHON=${PYTHON:-python3}
if ! command -v "$PYTHON" >/dev/null 2>&1; then
  echo "$PYTHON not found: reference model comparison skipped" >&2
  exit 77
fi
[ -x "$selfplay" ] || { echo "$selfplay is not an executable" >&2; exit 2; }

model="$(cd "$(dirname "$0")" && pwd)/reference_model.py"
jobs=$(nproc 2>/dev/null || echo 2)

# One run: prints "OK lines" or "DIFF seed target line expected actual".
compare_one() {
  local seed=$1 target=$2 tmp
  tmp=$(mktemp -d)
  "$selfplay" --seed "$seed" --matches "$matches" --target "$target" --log \
    >"$tmp/cpp" 2>/dev/null || echo "selfplay exit status $? for seed $seed target $target" >>"$tmp/cpp"
  "$PYTHON" "$model" --seed "$seed" --matches "$matches" --target "$target" >"$tmp/py"
  if cmp -s "$tmp/py" "$tmp/cpp"; then
    echo "OK $(wc -l <"$tmp/py")"
  else
    # First differing line, numbered from 1; a missing line reads as <end>.
    awk -v seed="$seed" -v target="$target" '
      FILENAME == ARGV[1] { model[FNR] = $0; nm = FNR; next }
      { cpp[FNR] = $0; nc = FNR }
      END {
        n = nm > nc ? nm : nc
        for (i = 1; i <= n; i++) {
          a = (i <= nm) ? model[i] : "<end>"
          b = (i <= nc) ? cpp[i] : "<end>"
          if (a != b) {
            printf "DIFF seed %s target %s line %d\n  model:    %s\n  selfplay: %s\n", seed, target, i, a, b
            exit
          }
        }
      }' "$tmp/py" "$tmp/cpp"
  fi
  rm -rf "$tmp"
}
export -f compare_one
export selfplay model matches PYTHON

results=$(
  for target in $targets; do
    for seed in $seeds; do
      echo "$seed $target"
    done
  done | xargs -P "$jobs" -n 2 bash -c 'compare_one "$0" "$1"'
)

runs=$(grep -c '^OK' <<<"$results" || true)
lines=$(awk '/^OK/ { s += $2 } END { print s + 0 }' <<<"$results")
diffs=$(grep -c '^DIFF' <<<"$results" || true)
grep -A2 '^DIFF' <<<"$results" | grep -v '^--$' || true
echo "$(wc -w <<<"$seeds") seeds, $matches matches, targets $targets: $runs runs agree ($lines lines), $diffs differ"
[ "$diffs" -eq 0 ]
