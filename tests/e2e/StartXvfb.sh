# Sourced by the end-to-end tests: start_xvfb [WxH[xD]] starts an X server on a free display
# (1280x1024x24 unless told), exports DISPLAY, sets XVFB_PID and waits until it answers.
# The server picks the display itself (-displayfd) and takes it with an atomic lock, so test
# runs started side by side, in one suite or in several, never share a display.
# -noreset: without it the server resets whenever its last client leaves, and a program
# started again at that moment cannot connect.
# The caller provides WORK (a scratch folder) and fail().
start_xvfb() {
    local size="${1:-1280x1024x24}" number=""
    [[ $size == *x*x* ]] || size="${size}x24"
    rm -f "$WORK/xvfb.display"
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset \
        3>"$WORK/xvfb.display" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 100); do
        number="$(head -1 "$WORK/xvfb.display" 2>/dev/null || true)"
        [ -n "$number" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$number" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    export DISPLAY=":$number"
    for _ in $(seq 1 100); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "Xvfb did not answer on $DISPLAY"
}
