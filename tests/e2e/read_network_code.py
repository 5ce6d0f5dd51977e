#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a network match's program through the accessibility bus (AT-SPI), as a player using
a screen reader would hear it.

    read_network_code.py PID [SECONDS]
        the code and the port a hosting program shows: the code is the description of the
        host window's code label, the port the text of its port field. Prints "CODE PORT" once
        both are shown; exits 1 when they are not within SECONDS (60).
    read_network_code.py PID --numbers TITLE
        every number the labels of the program's window TITLE show, one a line, in the
        tree's order (the hand score's tally, say).
The session bus of the program is inherited.
"""
import re
import sys
import time

import pyatspi
from gi.repository import GLib

PID = int(sys.argv[1])
NUMBERS_OF = sys.argv[3] if len(sys.argv) > 3 and sys.argv[2] == "--numbers" else None
SECONDS = float(sys.argv[2]) if len(sys.argv) > 2 and NUMBERS_OF is None else 60.0


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)
    time.sleep(0.05)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == PID:
                return app
        except Exception:
            pass
    return None


def walk(node, found):
    try:
        found.append(node)
        for child in node:
            if child is not None:
                walk(child, found)
    except Exception:
        pass


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except Exception:
        return ""


def read(app):
    code = port = None
    nodes = []
    walk(app, nodes)
    for node in nodes:
        try:
            if not node.getState().contains(pyatspi.STATE_SHOWING):
                continue
            if re.fullmatch(r"[0-9]{6}", node.description or ""):
                code = node.description
            elif node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_SPIN_BUTTON):
                value = text_of(node).strip()
                if re.fullmatch(r"[0-9]{1,5}", value):
                    port = value
        except Exception:
            pass
    return code, port


def numbers(app, title):
    windows = [w for w in app if w is not None and w.name == title]
    if not windows:
        print("FAIL: no window %r" % title)
        sys.exit(1)
    nodes = []
    walk(windows[0], nodes)
    for node in nodes:
        try:
            if node.getRole() == pyatspi.ROLE_LABEL:
                for number in re.findall(r"[0-9]+", node.name or ""):
                    print(number)
        except Exception:
            pass


if NUMBERS_OF is not None:
    for _ in range(100):
        app = application()
        if app is not None:
            numbers(app, NUMBERS_OF)
            sys.exit(0)
        pump()
    print("FAIL: the program is not on the accessibility bus")
    sys.exit(1)

end = time.time() + SECONDS
while time.time() < end:
    app = application()
    if app is not None:
        code, port = read(app)
        if code and port:
            print(code, port)
            sys.exit(0)
    pump()
print("FAIL: no code and port shown by the program with PID %d in %g s" % (PID, SECONDS))
sys.exit(1)
