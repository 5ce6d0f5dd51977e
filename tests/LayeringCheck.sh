#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file includes from a layer above its own. The layers, lowest first:
#   engine/    plain C++: the standard library and engine/ only, no Qt, no system headers
#   platform/  may include engine/, and no Qt Widgets header
#   dialogs/   may include engine/ and platform/
#   table/     may include all of the above
# Usage: LayeringCheck.sh <source root>
set -euo pipefail
cd "${1:?usage: LayeringCheck.sh <source root>}"

failures=0
report() {
  echo "$1: $2" >&2
  failures=$((failures + 1))
}

# The project folders a layer may include from, by quoted path.
allowed_folders() {
  case "$1" in
    engine) echo "engine" ;;
    platform) echo "engine platform" ;;
    dialogs) echo "engine platform dialogs" ;;
    table) echo "engine platform dialogs table" ;;
  esac
}

for layer in engine platform dialogs table; do
  allowed=" $(allowed_folders "$layer") "
  while IFS= read -r -d '' file; do
    while IFS= read -r line; do
      number=${line%%:*}
      directive=${line#*:}
      if [[ $directive =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        target=${BASH_REMATCH[1]}
        folder=${target%%/*}
        if [[ $target != */* ]]; then
          # A bare name is a file of the same folder.
          continue
        elif [[ $allowed != *" $folder "* ]]; then
          report "$file:$number" "$layer/ includes \"$target\" from a layer above or beside it"
        fi
      elif [[ $layer == platform &&
              $directive =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(QtWidgets/[^\>]+)\> ]]; then
        report "$file:$number" "platform/ includes <${BASH_REMATCH[1]}>, a widget header"
      elif [[ $layer == engine &&
              $directive =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
        target=${BASH_REMATCH[1]}
        # The standard library's headers carry no extension and no folder.
        if [[ $target == *.* || $target == */* || $target == Q* ]]; then
          report "$file:$number" "engine/ includes <$target>, which is not the standard library"
        fi
      fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
  done < <(find "$layer" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done

if ((failures > 0)); then
  echo "layering check: $failures include(s) against the layers" >&2
  exit 1
fi
echo "layering check: every include follows engine < platform < dialogs < table"
