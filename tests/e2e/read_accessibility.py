#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running program through the real accessibility bus (AT-SPI, python3-pyatspi),
as a screen reader would, while xdotool keys play: the menu bar, the names of the hand and
table cards, and the announcements after the computer's move.

    read_accessibility.py PID   (DISPLAY and the session bus of the program are inherited)
Prints one line per check; exits 1 on the first failure.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PID = int(sys.argv[1])
announced = []  # (event type, text) from the program's notification


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def check(ok, message):
    if not ok:
        fail(message)
    print("ok: " + message)


def pump(seconds):
    """Lets events arrive for a while."""
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)
    pump(0.3)


def wait_for(condition, seconds=10.0):
    """Pumps events until condition() holds; a busy machine may take its time."""
    end = time.time() + seconds
    while time.time() < end:
        try:
            if condition():
                return True
        except Exception:
            pass
        pump(0.1)
    return False


def application():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == PID:
                    return app
            except Exception:
                pass
        pump(0.1)
    fail("the program is not on the accessibility bus")


def walk(node, found, showing_only=True):
    try:
        states = node.getState()
        if showing_only and not states.contains(pyatspi.STATE_SHOWING):
            return
        found.append(node)
        for child in node:
            if child is not None:
                walk(child, found, showing_only)
    except Exception:
        pass


def nodes(app, showing_only=True):
    found = []
    walk(app, found, showing_only)
    return found


def named(app, role, part):
    return [n.name for n in nodes(app) if n.getRole() == role and part in n.name]


def window(app, title):
    return [n for n in app if n is not None and n.name == title and
            n.getState().contains(pyatspi.STATE_SHOWING)]


def on_event(event):
    try:
        source = event.source
        if source is not None and source.getRole() == pyatspi.ROLE_NOTIFICATION:
            text = event.any_data if isinstance(event.any_data, str) else source.name
            if event.type.startswith("object:state-changed:showing") and not event.detail1:
                return
            announced.append((event.type, text))
    except Exception:
        pass


pyatspi.Registry.registerEventListener(
    on_event, "object:property-change:accessible-name", "object:state-changed:showing")

app = application()
check(True, "the program is on the bus as %r" % app.name)
frame = [n for n in app if n is not None and n.name == "Trivo"]
check(len(frame) == 1, "one table window")

# The menu bar: three menus, no blank item, the flag named by its language.
bar = [n for n in nodes(app) if n.getRole() == pyatspi.ROLE_MENU_BAR]
check(len(bar) == 1, "a menu bar")
items = [c.name for c in bar[0] if c is not None and c.getState().contains(pyatspi.STATE_SHOWING)
         and c.getRole() in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU)]
check(items == ["Game", "Option", "Help"], "menu bar items %r" % items)
flags = [c.name for c in bar[0] if c is not None and c.getRole() == pyatspi.ROLE_IMAGE]
check(flags == ["Italiano"], "the flag in the menu bar says %r" % flags)
# The items that open a dialog are named without their trailing dots.
option = [c for c in bar[0] if c is not None and c.name == "Option"]
check(len(option) == 1, "an Option menu")
# A menu bar item holds its menu, which holds the items.
popup = [m for m in option[0]
         if m is not None and m.getRole() in (pyatspi.ROLE_MENU, pyatspi.ROLE_POPUP_MENU)]
option_items = [c.name for m in popup for c in m if c is not None]
check(option_items[:2] == ["Player's name", "Deck's choice"],
      "Option menu items %r" % option_items)
empty = named(app, pyatspi.ROLE_IMAGE, ", sul tavolo")
check(not empty, "no table card before the first deal")

# Game > New and the dealer draw, by keys.
key("alt+g", "n")
check(wait_for(lambda: window(app, "Dealer's choice")), "Game > New opens the dealer draw")
for _ in range(20):
    if not window(app, "Dealer's choice"):
        break
    key("Return")
    wait_for(lambda: not window(app, "Dealer's choice"), 0.7)
check(not window(app, "Dealer's choice"), "the dealer draw is over")


def hand_cards():
    return named(app, pyatspi.ROLE_PUSH_BUTTON, ", nella tua mano, ")


def ok_showing():
    return bool(named(app, pyatspi.ROLE_PUSH_BUTTON, "OK"))


def computer_announced():
    return (any("Il computer " in text for _, text in announced) or
            any("Il computer " in n.name for n in nodes(app)
                if n.getRole() == pyatspi.ROLE_NOTIFICATION))


check(wait_for(lambda: ok_showing() or len(hand_cards()) == 3), "the first deal is on the table")
# When the computer leads, its first move waits for OK and has been announced.
if ok_showing():
    check(wait_for(computer_announced), "the computer's lead is announced")
    key("Return")
    check(wait_for(lambda: not ok_showing()), "Return presses OK")

check(wait_for(lambda: len(hand_cards()) == 3 and all(" prende" in n for n in hand_cards())),
      "the player's turn")
hand = named(app, pyatspi.ROLE_PUSH_BUTTON, ", nella tua mano, ")
check(len(hand) == 3, "three hand cards named: %r" % hand)
check(all(" prende " in name or "non prende nulla" in name for name in hand),
      "each hand card says what it takes")
table = named(app, pyatspi.ROLE_IMAGE, ", sul tavolo")
# Four were dealt; the computer's lead may have taken some of them.
swept = any("ha preso tutto il tavolo" in text for _, text in announced)
check((len(table) >= 1 or swept) and not any(n.startswith("carta coperta") for n in table),
      "the table cards named: %r" % table)
computer = named(app, pyatspi.ROLE_IMAGE, "carta coperta, nella mano del computer")
check(len(computer) >= 2, "the computer's cards face down: %d" % len(computer))

# The player plays slot 1; the computer answers at once: both are announced.
announced.clear()
key("1")
key("Return")
wait_for(lambda: any("Il computer " in text for _, text in announced))
pump(0.3)
texts = [text for _, text in announced]
print("announced: %r" % texts)
check(any("Il computer " in text for text in texts), "an announcement after the computer's move")
# What Orca presents: a notification that starts showing with the news.
check(any(kind.startswith("object:state-changed:showing") for kind, _ in announced),
      "sent as a notification that starts showing")
live = [n for n in nodes(app) if n.getRole() == pyatspi.ROLE_NOTIFICATION]
check(len(live) == 2 and any("Il computer " in n.name for n in live),
      "the two notifications, by turns, hold the news")
ok = named(app, pyatspi.ROLE_PUSH_BUTTON, "OK")
check(len(ok) == 1, "the OK button shows")
print("PASS")
