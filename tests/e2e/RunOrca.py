#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts Debian's screen reader (Orca) for one test session.

    RunOrca.py PREFS_DIR DEBUG_FILE

Orca's own launcher refuses to start while any other Orca of this user runs, and its
--replace kills every one of them; tests run beside other sessions on one machine, so this
starts the same program with its own settings folder and leaves every other reader alone.
The session bus, the display and SPEECHD_ADDRESS come from the environment.
"""
import sys

sys.path.insert(1, "/usr/lib/python3/dist-packages")

from orca import debug  # noqa: E402


def main(prefs_dir, debug_file):
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(debug_file, "w")
    from orca import orca

    manager = orca.getSettingsManager()
    if not manager:
        print("FAIL: Orca's settings manager did not start", file=sys.stderr)
        return 1
    # The keys pressed are not echoed: the speech holds what the program says.
    manager.activate(prefs_dir, {"enableKeyEcho": False})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
