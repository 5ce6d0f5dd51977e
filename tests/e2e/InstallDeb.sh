#!/usr/bin/env bash
# The .deb as a user gets it: made by cpack from the build folder, its control fields and file
# list checked, unpacked into a scratch root and started from there under an X server and a
# sound server of its own, from a working folder without sounds. The table window has to open,
# and the dealer draw's card sound has to be read from the package's data folder.
#
#   InstallDeb.sh BUILD_DIR WORK_DIR SOURCE_DIR APP_ID BINDIR DATADIR MANDIR
set -euo pipefail

BUILD="$(readlink -f "$1")"
WORK="$2"
shift 2
rm -rf "$WORK"
mkdir -p "$WORK"
WORK="$(readlink -f "$WORK")"
# The work folder is the caller's and stays: `make package` takes the .deb from it.
# shellcheck source=Harness.sh
source "$(dirname "$0")/Harness.sh"

# ---- the package and its control fields ----
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/package" >"$WORK/cpack.log" 2>&1 ||
    { cat "$WORK/cpack.log" >&2; fail "cpack failed"; }
DEBS=("$WORK"/package/*.deb)
[ ${#DEBS[@]} -eq 1 ] && [ -f "${DEBS[0]}" ] || fail "cpack made no single .deb: ${DEBS[*]}"
DEB="${DEBS[0]}"
dpkg-deb -I "$DEB" >"$WORK/info.txt" || fail "dpkg-deb -I cannot read $DEB"

field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = trivo ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ "$(field Description | wc -l)" -ge 2 ] || fail "no long description"
DEPENDS="$(field Depends)"
# The libraries the program links, found by dpkg-shlibdeps, and the Qt platform plugins.
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo \
    libcanberra0 qt6-qpa-plugins; do
    [[ ", $DEPENDS," == *", $package "* || ", $DEPENDS," == *", $package,"* ]] ||
        fail "Depends lacks $package: $DEPENDS"
done

# ---- its files: exactly those an installation into /usr holds ----
"$(dirname "$0")/../install/InstalledFiles.sh" "$@" | sed 's|^|usr/|' >"$WORK/expected.txt"
dpkg-deb -c "$DEB" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | LC_ALL=C sort >"$WORK/files.txt"
diff -u "$WORK/expected.txt" "$WORK/files.txt" || fail "the package's files differ (- expected, + packaged)"
dpkg -x "$DEB" "$WORK/root" || fail "dpkg -x failed"
PROGRAM="$WORK/root/usr/$3/trivo"
SOUNDS="$WORK/root/usr/$4/trivo"
[ -x "$PROGRAM" ] || fail "no program at $PROGRAM"

# ---- started from elsewhere ----
start_xvfb
# A sound server of its own, so that the sound is really opened and played.
start_pulse

mkdir -p "$WORK/elsewhere"
GAME_DIR="$WORK/elsewhere" start_game strace -f -qq -e trace=openat -o "$WORK/openat.log" "$PROGRAM"

click_at() { xdotool mousemove "$1" "$2" sleep 0.1 click 1; sleep 0.3; }
# The card sound's successful opens so far.
card_sound_opens() { grep -E 'openat\(.*T_Carta\.wav", [^)]*\) = [0-9]+$' "$WORK/openat.log" || true; }

TABLE="$(wait_window Trivo 200)" || { cat "$WORK/trivo.log" >&2; fail "the table window did not open"; }
sleep 0.5
read -r WX WY < <(window_origin "$TABLE")
# Game > New opens the dealer draw; on a busy machine the menu may open late, so a few tries.
DRAW=""
for _ in 1 2 3; do
    click_at $((WX + 22)) $((WY + 11))
    sleep 0.3
    xdotool key --delay 150 Down Return
    DRAW="$(wait_window "Dealer's choice" 50)" && break
    xdotool key Escape
    sleep 0.5
done
[ -n "$DRAW" ] || fail "the dealer draw did not open"
sleep 0.3
read -r DX DY < <(window_origin "$DRAW")
# Its button turns the two cards, which plays the card sound.
OPENED=""
for _ in 1 2 3 4 5; do
    click_at $((DX + 183)) $((DY + 295))
    for _ in $(seq 1 30); do
        OPENED="$(card_sound_opens)"
        [ -n "$OPENED" ] && break 2
        sleep 0.1
    done
done
[ -n "$OPENED" ] || fail "the card sound was not opened: $(grep -E '\.wav' "$WORK/openat.log" || echo 'no .wav at all')"
OTHERS="$(grep -v -F "\"$SOUNDS/T_Carta.wav\"" <<<"$OPENED" || true)"
[ -z "$OTHERS" ] || fail "a card sound was opened elsewhere: $OTHERS"
kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended"

echo "PASS: $(basename "$DEB"), Depends: $DEPENDS; the card sound came from $SOUNDS"
