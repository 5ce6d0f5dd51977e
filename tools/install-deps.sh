#!/usr/bin/env bash
# Installs the Debian packages that are missing, by use:
#   install-deps.sh          what building and running the game needs (make build, make run)
#   install-deps.sh --tests  that, and what the tests add (make test, make sanitize, make package)
#   install-deps.sh --ci     that, and what continuous integration adds (make ci-checks)
# A second run costs a dpkg query. Through sudo when not run as root.
set -euo pipefail

# Building: compiler, CMake, Qt 6 Widgets with its moc and rcc, libjpeg-turbo, libcanberra.
# Running: the desktop's sound plugin for libcanberra, the default bell sound, the fonts the
# windows name. No sound server: the desktop's own is used.
GAME_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libjpeg62-turbo-dev
  libcanberra-dev libcanberra-pulse sound-theme-freedesktop
  fonts-liberation fonts-dejavu-core
)

# The tests: GoogleTest and Google Benchmark, Python for the reference model, a private sound
# server for the sound tests, an X server with input and screenshot tools for the end-to-end
# runs, and a private accessibility bus with the Python reader of its tree; and for the
# installation and the .deb: their validators (desktop entry, AppStream, man page),
# dpkg-shlibdeps and file for the package's Depends, strace to see which sound the unpacked
# program opens.
TEST_PACKAGES=(
  python3
  libgtest-dev libbenchmark-dev
  pulseaudio pulseaudio-utils
  xvfb xdotool x11-utils imagemagick
  dbus-daemon at-spi2-core python3-pyatspi
  desktop-file-utils appstream man-db
  dpkg-dev file strace
)

# Continuous integration: the style checker, the shell script checker, and Clang with its
# run-time libraries for the fuzz target (libFuzzer) and the sanitizers.
CI_PACKAGES=(
  clang-format shellcheck
  clang libclang-rt-14-dev
)

PACKAGES=("${GAME_PACKAGES[@]}")
case "${1:-}" in
  "") ;;
  --tests) PACKAGES+=("${TEST_PACKAGES[@]}") ;;
  --ci) PACKAGES+=("${TEST_PACKAGES[@]}" "${CI_PACKAGES[@]}") ;;
  *)
    echo "usage: install-deps.sh [--tests|--ci]" >&2
    exit 2
    ;;
esac

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi

echo "Installing: ${missing[*]}"
"${SUDO[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
