# Sourced by the end-to-end tests: start_xvfb FIRST LAST [WxHxD] starts an X server (screen
# 1280x1024x24 unless given) on the first free display number in FIRST..LAST, exports DISPLAY,
# sets XVFB_PID and waits until it answers.
# The caller provides WORK (a scratch folder) and fail().
start_xvfb() {
    local n number=""
    for n in $(seq "$1" "$2"); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            number=$n
            break
        fi
    done
    [ -n "$number" ] || fail "no free display number"
    export DISPLAY=":$number"
    Xvfb "$DISPLAY" -screen 0 "${3:-1280x1024x24}" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
}
