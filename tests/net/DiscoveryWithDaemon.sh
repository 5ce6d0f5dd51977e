#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Finding a game on the network with a real Avahi daemon: a private system bus and a private
# avahi-daemon, started in a mount namespace of their own (a fresh /run, so the daemon's pid
# file meets no other copy's), then the discovery test that needs a daemon.
#
#   DiscoveryWithDaemon.sh path/to/trivo_net_session_tests
#
# Starting the daemon needs root and an interface that can multicast; without them the test
# is skipped (exit 77).
set -euo pipefail

TESTS="$(readlink -f "$1")"

skip() {
    echo "SKIP: $1"
    exit 77
}

[ "$(id -u)" = 0 ] || skip "starting avahi-daemon needs root"
for tool in avahi-daemon dbus-daemon dbus-send unshare mount ip; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

if [ -z "${TRIVO_DISCOVERY_NAMESPACE:-}" ]; then
    TRIVO_DISCOVERY_NAMESPACE=1 exec unshare --mount --propagation private "$0" "$@"
fi

# The first interface that is up and multicasts, loopback aside (mDNS does not use it).
IFACE="$(ip -o link show up | awk -F': ' '$3 ~ /MULTICAST/ && $2 != "lo" { sub(/@.*/, "", $2); print $2; exit }')"
[ -n "$IFACE" ] || skip "no interface up that can multicast"

mount -t tmpfs tmpfs /run
mkdir -p /run/avahi-daemon
WORK="$(mktemp -d)"
PIDS=()
cleanup() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap cleanup EXIT

cat >"$WORK/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$WORK/bus</listen>
  <auth>EXTERNAL</auth>
  <!-- Open to all: only root can reach the socket, in a folder of mode 0700. -->
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
EOF
cat >"$WORK/avahi.conf" <<EOF
[server]
use-ipv4=yes
use-ipv6=no
allow-interfaces=$IFACE
enable-dbus=yes
[publish]
publish-workstation=no
[wide-area]
enable-wide-area=no
EOF

export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$WORK/bus"

# Waits up to 20 s for a condition (a command that succeeds), checking every tenth of a second.
await() {
    local what="$1"
    shift
    for _ in $(seq 200); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "FAIL: $what did not happen within 20 s" >&2
    exit 1
}

dbus-daemon --config-file="$WORK/bus.conf" --nofork --nopidfile 2>"$WORK/bus.log" &
PIDS+=("$!")
await "the private bus" test -S "$WORK/bus"

avahi-daemon -f "$WORK/avahi.conf" --no-drop-root --no-chroot --no-rlimits --no-proc-title \
    >"$WORK/avahi.log" 2>&1 &
PIDS+=("$!")
avahi_on_bus() {
    dbus-send --bus="$DBUS_SYSTEM_BUS_ADDRESS" --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.ListNames | grep -q '"org.freedesktop.Avahi"'
}
if ! (await "avahi-daemon on the bus" avahi_on_bus); then
    cat "$WORK/avahi.log" >&2
    exit 1
fi

# With a daemon here, the test must run: a skip would be a failure.
TRIVO_EXPECT_AVAHI=1 "$TESTS" --gtest_filter='Discovery.*'
