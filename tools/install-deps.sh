#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing, by use:
#   install-deps.sh            what building and running the game needs (make build, make run)
#   install-deps.sh --tests    that, and what the tests add (make test, make sanitize)
#   install-deps.sh --package  that, and what making and checking the .deb needs (make package)
#   install-deps.sh --ci       what --tests installs, and what continuous integration adds
#                              (make check-style, make fuzz)
# A second run costs a dpkg query. Through sudo when not run as root; without root and
# without sudo it names the missing packages and the command to run as root, and fails.
#
# The game's own packages are written once, in debian/control: its Build-Depends for building,
# and the binary package's Depends and Recommends (the Qt platform plugins, Qt's Wayland
# plugin, the desktop's sound plugin for libcanberra, the default bell sound, the fonts the
# windows name) for running.
set -euo pipefail

CONTROL="$(dirname "$0")/../debian/control"

# The package names of one field of debian/control, one a line: without versions, architecture
# lists, build profiles and substitution variables; debhelper-compat is left to --package.
control_field() {
  awk -v field="$(tr '[:upper:]' '[:lower:]' <<<"$1"):" '
    /^$/ { in_field = 0; next }
    /^[^ \t#]/ {
      in_field = index(tolower($0), field) == 1
      if (in_field) print substr($0, length(field) + 1)
      next
    }
    /^[ \t]/ && in_field { print }
  ' "$CONTROL" | tr ',' '\n' |
    sed -e 's/([^)]*)//g' -e 's/\[[^]]*\]//g' -e 's/<[^>]*>//g' -e 's/|.*//' \
      -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' |
    grep -v -e '^$' -e '^\$' -e '^debhelper-compat$' || true
}

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# Building: the compilers (build-essential, which Debian assumes of every build) and the
# Build-Depends. Running: Depends and Recommends. No sound server: the desktop's own is used.
mapfile -t BUILD_DEPENDS < <(control_field Build-Depends)
mapfile -t RUN_DEPENDS < <(control_field Depends)
mapfile -t RUN_RECOMMENDS < <(control_field Recommends)
[ ${#BUILD_DEPENDS[@]} -gt 0 ] || { echo "install-deps.sh: no Build-Depends in $CONTROL" >&2; exit 1; }
GAME_PACKAGES=(build-essential "${BUILD_DEPENDS[@]}" "${RUN_DEPENDS[@]}" "${RUN_RECOMMENDS[@]}")

# The tests: GoogleTest and Google Benchmark, Python for the reference model, a private sound
# server for the sound tests, an X server with input and screenshot tools for the end-to-end
# runs, the X libraries of the start-up watcher (tools/paintwatch), a private accessibility bus
# with the Python reader of its tree, and the screen reader (Orca) with the speech server that
# the reader test writes to a file; and for the installation: its validators (desktop entry,
# AppStream, man page) and strace to see which sound the installed program opens; the session
# management libraries for the attack test's small session manager; the SQLite shell for the
# tests that look into a records file.
TEST_PACKAGES=(
  python3
  libgtest-dev libbenchmark-dev
  pulseaudio pulseaudio-utils
  xvfb xdotool x11-utils imagemagick
  libx11-dev libxdamage-dev libxext-dev libxfixes-dev libsm-dev
  dbus-daemon at-spi2-core python3-pyatspi
  orca speech-dispatcher python3-speechd
  desktop-file-utils appstream man-db
  strace
  avahi-daemon iproute2
  sqlite3
)

# Continuous integration: the style checker, the shell script checker, and Clang with its
# run-time libraries for the fuzz target (libFuzzer) and the sanitizers.
CI_PACKAGES=(
  clang-format shellcheck
  clang libclang-rt-14-dev
)

# The .deb: debhelper (debhelper-compat comes with it), dpkg-buildpackage, lintian.
PACKAGE_PACKAGES=(debhelper dpkg-dev lintian)

PACKAGES=("${GAME_PACKAGES[@]}")
case "${1:-}" in
  "" | --package)
    # libcanberra-pulse depends on a sound server and would install PulseAudio on a machine
    # with none; there libcanberra plays through ALSA by itself, so it is left out. (The
    # tests bring a PulseAudio of their own and keep it.)
    if ! installed pulseaudio && ! installed pipewire-pulse; then
      PACKAGES=("${PACKAGES[@]/libcanberra-pulse/}")
      echo "No PulseAudio or PipeWire here: libcanberra-pulse left out, sounds go through ALSA"
    fi
    ;;&
  "") ;;
  --tests) PACKAGES+=("${TEST_PACKAGES[@]}") ;;
  --package) PACKAGES+=("${PACKAGE_PACKAGES[@]}") ;;
  --ci) PACKAGES+=("${TEST_PACKAGES[@]}" "${CI_PACKAGES[@]}") ;;
  *)
    echo "usage: install-deps.sh [--tests | --package | --ci]" >&2
    exit 2
    ;;
esac

missing=()
for pkg in "${PACKAGES[@]}"; do
  if [ -n "$pkg" ] && ! installed "$pkg"; then missing+=("$pkg"); fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

# sudo starts its command with a clean environment, so the variable goes after it.
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  # Nothing here can install without root: say what is missing and how to add it.
  {
    echo "install-deps.sh: these Debian packages are missing: ${missing[*]}"
    echo "Installing them needs root, and sudo is not installed. As root (su -), run:"
    echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}"
    echo "then run the same command again."
  } >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
"${SUDO[@]}" apt-get update -q
# Only what is named: a Recommends such as a sound server is not pulled in behind it.
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -q --no-install-recommends "${missing[@]}"
