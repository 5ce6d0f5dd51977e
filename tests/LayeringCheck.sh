#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file includes from a layer above its own, or when the parts of table/
# include each other in a circle. The layers, lowest first:
#   engine/    plain C++: the standard library and engine/ only, no Qt, no system headers
#   platform/  may include engine/, and no Qt Widgets header
#   net/       may include engine/ and platform/, and no Qt Widgets header
#   dialogs/   may include engine/, platform/ and net/
#   table/     may include all of the above
# A part is a header and the sources that implement it: X.h with X.cpp and XMore.cpp (a source
# named after the longest header name its own begins with). Parts in a circle can only be
# built, read and tested all together.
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
    net) echo "engine platform net" ;;
    dialogs) echo "engine platform net dialogs" ;;
    table) echo "engine platform net dialogs table" ;;
  esac
}

for layer in engine platform net dialogs table; do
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
      elif [[ ($layer == platform || $layer == net) &&
              $directive =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(QtWidgets/[^\>]+)\> ]]; then
        report "$file:$number" "$layer/ includes <${BASH_REMATCH[1]}>, a widget header"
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

# The part a file of `layer` belongs to: its own name, or for a source file the longest header
# name of its folder that its name begins with (TableWidgetsLayout.cpp is TableWidgets's).
part_of() {
  local layer=$1 file=$2 name header best=""
  name=${file##*/}
  name=${name%.*}
  if [[ $file == *.cpp ]]; then
    for header in "$layer"/*.h; do
      header=${header##*/}
      header=${header%.h}
      if [[ $name == "$header"* && ${#header} -gt ${#best} ]]; then best=$header; fi
    done
  fi
  echo "${best:-$name}"
}

# The parts of one folder each include: "part included" pairs, one a line.
part_edges() {
  local layer=$1 file part target
  while IFS= read -r -d '' file; do
    part=$(part_of "$layer" "$file")
    while IFS= read -r target; do
      target=${target#"$layer/"}
      target=${target%.h}
      [[ $target != "$part" ]] && echo "$part $target"
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\.h\)".*/\1/p' "$file" |
      grep -E "^($layer/)?[^/]+$" || true)
  done < <(find "$layer" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
}

# The folders held to it: engine/ and dialogs/ still have a few.
circle_folders=(table)
circles=0
for layer in "${circle_folders[@]}"; do
  [[ -d $layer ]] || continue
  declare -A includes=()
  while read -r from to; do
    includes[$from]+=" $to"
  done < <(part_edges "$layer" | sort -u)
  # Depth first from every part; a part met again on the path closes a circle.
  declare -A state=()  # 1 on the path, 2 done
  path=()
  visit() {
    local part=$1 next k
    state[$part]=1
    path+=("$part")
    for next in ${includes[$part]:-}; do
      if [[ ${state[$next]:-0} == 1 ]]; then
        local ring=""
        for ((k = ${#path[@]} - 1; k >= 0; k--)); do
          ring="${path[k]} -> $ring"
          [[ ${path[k]} == "$next" ]] && break
        done
        echo "$layer/: include circle: $ring$next" >&2
        circles=$((circles + 1))
      elif [[ ${state[$next]:-0} == 0 ]]; then
        visit "$next"
      fi
    done
    unset 'path[${#path[@]}-1]'
    state[$part]=2
  }
  for part in "${!includes[@]}"; do
    [[ ${state[$part]:-0} == 0 ]] && visit "$part"
  done
  unset includes state
done

if ((failures > 0)); then
  echo "layering check: $failures include(s) against the layers" >&2
fi
if ((circles > 0)); then
  echo "layering check: $circles include circle(s) inside a folder" >&2
fi
((failures == 0 && circles == 0)) || exit 1
echo "layering check: every include follows engine < platform < net < dialogs < table, without circles"
