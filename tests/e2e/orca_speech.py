# SPDX-License-Identifier: GPL-3.0-or-later
"""What the scripts that play the game while Orca listens share (SpokenByOrca.sh runs them):
what Orca has said, read from the file that speech-dispatcher's output module writes, and
waits for it; the keys, pressed as a player presses them; the program's objects on the
accessibility bus; the checks and the failure report.

    listen(SPOKEN_FILE, TIMEOUT)   first: the file to read and the seconds any wait takes
                                   unless told (a busy machine may take its time)
    on_fail(FUNCTION)              something more to do when a check fails, before the exit
"""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

_spoken = None
_timeout = 15.0
_keep_going = False
_on_fail = []
_last_key = None  # what Orca had said when the last key went down (a Speech)
_walked = (0.0, [])


def listen(spoken, timeout, keep_going=False):
    """With keep_going (for measuring) a failed check is reported and the script goes on."""
    global _spoken, _timeout, _keep_going
    _spoken, _timeout, _keep_going = spoken, timeout, keep_going


def on_fail(function):
    _on_fail.append(function)


def spoken_lines():
    try:
        with open(_spoken, encoding="utf-8", errors="replace") as f:
            return [line.strip() for line in f if line.strip()]
    except FileNotFoundError:
        return []


def spoken_text():
    return "\n".join(spoken_lines())


def fail(message):
    print("FAIL: " + message)
    print("---- spoken ----\n" + spoken_text())
    for function in _on_fail:
        function()
    sys.exit(1)


def check(ok, message):
    if not ok:
        if _keep_going:
            print("FAIL (going on): " + message)
            return
        fail(message)
    print("ok: " + message)


def flat(text):
    """Speech split into chunks and joined again, without case or spacing differences."""
    return re.sub(r"\s+", " ", text).strip().lower()


def pump(seconds):
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.pending():
            context.iteration(False)
        if time.time() >= end:
            return
        time.sleep(0.02)


def wait_for(condition, seconds=None):
    end = time.time() + (_timeout if seconds is None else seconds)
    while time.time() < end:
        try:
            if condition():
                return True
        except Exception:
            pass
        pump(0.05)
    return False


class Speech:
    """What Orca said from a mark on."""

    def __init__(self):
        self.mark = len(spoken_lines())

    def since(self):
        return flat(" ".join(spoken_lines()[self.mark:]))

    def has(self, *phrases):
        """All phrases said, in this order."""
        text, at = self.since(), 0
        for phrase in phrases:
            found = text.find(flat(phrase), at)
            if found < 0:
                return False
            at = found + len(flat(phrase))
        return True

    def wait(self, *phrases, seconds=None):
        return wait_for(lambda: self.has(*phrases), seconds)


# How long a player's finger holds a key down. xdotool's own presses last a few milliseconds,
# which no hand does: a dialog closed on the press and the next one opened on the release
# (as the game's flow does) would follow each other faster than for any player, and a reader
# running a little late on a busy machine would still be handling the first when the second
# is there.
KEY_HELD = 0.12


def key(*names):
    """Presses each key in turn, held as a player holds it. A chord ("alt+g", which opens a
    menu) is pressed as xdotool presses it: held, its modifier would come up while the menu
    it opened is showing, and Qt's menu bar takes that as a press of the modifier alone."""
    global _last_key
    _last_key = Speech()
    for name in names:
        if "+" in name:
            subprocess.run(["xdotool", "key", "--delay", "80", name], check=True)
        else:
            subprocess.run(["xdotool", "keydown", name], check=True)
            time.sleep(KEY_HELD)
            subprocess.run(["xdotool", "keyup", name], check=True)
        time.sleep(0.08)


def last_key():
    """What Orca has said since the last key went down (a Speech), None before any key."""
    return _last_key


def application(pid):
    """The program of that process on the accessibility bus (30 s for it to come)."""
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    wait_for(lambda: find() is not None, 30)
    app = find()
    check(app is not None, "the program is on the accessibility bus")
    return app


def walk(node, found):
    try:
        if not node.getState().contains(pyatspi.STATE_SHOWING):
            return
        found.append(node)
        for child in node:
            if child is not None:
                walk(child, found)
    except Exception:
        pass


def showing(app):
    """The objects on screen; one walk of the tree serves the questions of a tenth of a second."""
    global _walked
    if time.time() - _walked[0] > 0.1:
        found = []
        walk(app, found)
        _walked = (time.time(), found)
    return _walked[1]


def focused(app):
    return next((n for n in showing(app) if n.getState().contains(pyatspi.STATE_FOCUSED)), None)


def button(app, name):
    return next((n for n in showing(app) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                 (n.name or "").startswith(name)), None)


def hand_cards(app):
    """The player's playable cards, left to right as they lie on the screen."""
    cards = [n for n in showing(app) if ", nella tua mano" in (n.name or "")
             and n.getState().contains(pyatspi.STATE_SENSITIVE)
             and n.getState().contains(pyatspi.STATE_FOCUSABLE)]
    return sorted(cards, key=lambda n: n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x)


def message_box(app):
    """The message box on screen (a notice, a question, the farewell) as (its title, its
    text), or None."""
    for window in app:
        if window is None or window.getRole() not in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
            continue
        if window.name not in ("Trivo", "Information"):
            continue
        found = []
        walk(window, found)
        text = " ".join(n.name for n in found if n.getRole() == pyatspi.ROLE_LABEL and n.name)
        if text:
            return window.name, text
    return None
