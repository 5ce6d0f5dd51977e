#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays a whole match by keys while Orca listens, and checks what Orca said (the file that
speech-dispatcher's output module writes), not what the accessibility bus carried:

- every announcement the table makes (its notification's text) is spoken, in order;
- the events a player must hear: the deal, a capture by each side, a sweep when one happens,
  Space stepping a card with two captures, each hand score read once in its visual order;
- Tab and the digits select the card they reach, 1 being the leftmost, and Orca says it;
- the dialogs that open are spoken when they open: the dealer draw, the hand score, the next
  dealer's notice, the end-of-match question and the farewell;
- after the first hand, Ctrl+R opens the review, whose list is read row by row.

    orca_hears.py SPOKEN_FILE   (GAME_PID, DISPLAY and the session bus are inherited)
With FAST=1 the player does not wait for silence: each key goes down as soon as Orca has
started saying what the last one brought (the news must still all be heard, in order).
Prints what it checks, the speech of the first hand and the count of announcements spoken;
exits 1 on a failure.
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

SPOKEN = sys.argv[1]
GAME_PID = int(os.environ["GAME_PID"])
TIMEOUT = 15.0  # seconds for anything to be said; a busy machine may take its time
FAST = bool(os.environ.get("FAST"))

announced = []  # the table's announcements, as the program sent them
failures = []


def fail(message):
    print("FAIL: " + message)
    print("---- spoken ----\n" + spoken_text())
    sys.exit(1)


def check(ok, message):
    if not ok:
        if os.environ.get("KEEP_GOING"):  # measuring: note it and go on
            failures.append(message)
            print("FAIL (going on): " + message)
            return
        fail(message)
    print("ok: " + message)


def spoken_lines():
    try:
        with open(SPOKEN, encoding="utf-8", errors="replace") as f:
            return [line.strip() for line in f if line.strip()]
    except FileNotFoundError:
        return []


def spoken_text():
    return "\n".join(spoken_lines())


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


def wait_for(condition, seconds=TIMEOUT):
    end = time.time() + seconds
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

    def wait(self, *phrases, seconds=TIMEOUT):
        return wait_for(lambda: self.has(*phrases), seconds)


# How long a player's finger holds a key down. xdotool's own presses last a few milliseconds,
# which no hand does: a dialog closed on the press and the next one opened on the release
# (as the game's flow does) would follow each other faster than for any player, and a reader
# running a little late on a busy machine would still be handling the first when the second
# is there.
KEY_HELD = 0.12


last_key = None  # what Orca had said when the last key went down (a Speech)


def key(*names):
    """Presses each key in turn, held as a player holds it. A chord ("alt+g", which opens a
    menu) is pressed as xdotool presses it: held, its modifier would come up while the menu
    it opened is showing, and Qt's menu bar takes that as a press of the modifier alone."""
    global last_key
    last_key = Speech()
    for name in names:
        if "+" in name:
            subprocess.run(["xdotool", "key", "--delay", "80", name], check=True)
        else:
            subprocess.run(["xdotool", "keydown", name], check=True)
            time.sleep(KEY_HELD)
            subprocess.run(["xdotool", "keyup", name], check=True)
        time.sleep(0.08)


def shown_window(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def on_event(event):
    try:
        source = event.source
        if source is None or source.getRole() != pyatspi.ROLE_NOTIFICATION:
            return
        if event.type.startswith("object:property-change:accessible-name"):
            text = event.any_data if isinstance(event.any_data, str) else source.name
            if text:
                announced.append(text)
    except Exception:
        pass


def application():
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == GAME_PID:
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


_walked = (0.0, [])


def showing(app):
    """The objects on screen; one walk of the tree serves the questions of a tenth of a second."""
    global _walked
    if time.time() - _walked[0] > 0.1:
        found = []
        walk(app, found)
        _walked = (time.time(), found)
    return _walked[1]


def hand_cards(app):
    """The player's playable cards, left to right as they lie on the screen."""
    cards = [n for n in showing(app) if ", nella tua mano" in (n.name or "")
             and n.getState().contains(pyatspi.STATE_SENSITIVE)
             and n.getState().contains(pyatspi.STATE_FOCUSABLE)]
    return sorted(cards, key=lambda n: n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x)


def button(app, name):
    for node in showing(app):
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and (node.name or "").startswith(name):
            return node
    return None


def focused(app):
    for node in showing(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def pid_running(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (FileNotFoundError, IndexError):
        return False


def all_announcements_spoken(speech):
    return speech.has(*announced)


pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name")
start = Speech()
check(wait_for(lambda: start.has("screen reader on"), 40), "Orca speaks")
app = application()
check(start.wait("Trivo"), "the table window is spoken")

# Game > New opens the dealer draw, spoken when it opens; Return runs its flow to the end.
# The first hand's speech is heard from this mark on: the deal follows the draw's last key at
# once, and Orca may say it before this script has seen the draw close.
speech = Speech()
deal_speech = speech
key("alt+g", "n")
check(wait_for(lambda: shown_window("Dealer's choice"), 20), "Game > New opens the dealer draw")
check(speech.wait("Dealer's choice"), "the dealer draw is spoken when it opens")
for _ in range(20):
    if not shown_window("Dealer's choice"):
        break
    key("Return")
    wait_for(lambda: not shown_window("Dealer's choice"), 1.0)
check(not shown_window("Dealer's choice"), "the dealer draw is over")

def table_state():
    ok, score = button(app, "OK"), button(app, "Punti")
    return (ok is not None, score is not None, tuple(c.name for c in hand_cards(app)),
            bool(shown_window("Score")))


def unspoken():
    """The announcements of this hand not yet said, once Orca has had the time to say them."""
    wait_for(lambda: all_announcements_spoken(hand_speech), 5)
    said, missing, at = hand_speech.since(), [], 0
    for text in announced:
        found = said.find(flat(text), at)
        if found < 0:
            missing.append(text)
        else:
            at = found + len(flat(text))
    return missing


def message_box():
    """The message box on screen (the next-dealer notice, the end-of-match question, the
    farewell) as (its title, its text), or None."""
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


events = {"computer capture": False, "player capture": False, "space": False, "tab": False}
totals = {"announced": 0, "spoken": 0, "hands": 0}


def play_hand():
    """Plays the hand dealt by keys until the hand score opens, checking each play's news."""
    steps = 0
    while not shown_window("Score"):
        steps += 1
        if steps > 80:
            fail("the hand did not end")
        before = table_state()
        ok = button(app, "OK")
        score = button(app, "Punti")
        cards = hand_cards(app)
        if ok is None and score is None and not cards:
            wait_for(lambda: table_state() != before, 5)
            continue
        # As a player who listens before the next key: a key that moves the focus would cut
        # what Orca is still saying. A fast player presses on as soon as speech starts.
        if FAST and last_key is not None:
            wait_for(lambda: last_key.since() != "", 5)
        else:
            wait_for(lambda: all_announcements_spoken(hand_speech), 5)
        if ok is not None or score is not None:
            shown = ok or score
            check(wait_for(lambda: focused(app) is not None and focused(app).name == shown.name,
                           5), "the button showing (%s) has the focus" % shown.name)
            key("Return")
            wait_for(lambda: table_state() != before, 5)
            continue

        names = [c.name for c in cards]
        # Tab in the hand: the card reached is selected and spoken.
        if not events["tab"] and len(cards) >= 2:
            key("1")
            check(wait_for(lambda: focused(app).name.startswith(names[0].split(",")[0])),
                  "1 puts the focus on the leftmost card")
            speech = Speech()
            key("Tab")
            second = names[1].split(",")[0]
            check(wait_for(lambda: focused(app).name.startswith(second) and
                           focused(app).getState().contains(pyatspi.STATE_SELECTED)),
                  "Tab reaches the next card to the right and selects it")
            check(speech.wait(second), "Orca says the card Tab reached: " + second)
            events["tab"] = True
            names = [c.name for c in hand_cards(app)]

        # The card to play: one with two captures first, then any capture, else the leftmost.
        pick = next((i for i, n in enumerate(names) if "scelta 1 di 2" in n), None)
        if pick is None or events["space"]:
            pick = next((i for i, n in enumerate(names) if ", prende " in n), 0)
        card = names[pick].split(",")[0]
        already = focused(app) is not None and focused(app).name.startswith(card)
        speech = Speech()
        key(str(pick + 1))
        check(wait_for(lambda: focused(app).name.startswith(card) and
                       focused(app).getState().contains(pyatspi.STATE_SELECTED)),
              "%d selects %s" % (pick + 1, card))
        if "scelta 1 di 2" in names[pick] and not events["space"]:
            check(already or speech.wait(card), "Orca says the card chosen")
            speech = Speech()
            key("space")
            check(speech.wait("scelta 2 di 2"),
                  "Space steps the capture and Orca says the new choice")
            events["space"] = True
        speech = Speech()
        count = len(announced)
        key("Return")
        check(wait_for(lambda: len(announced) > count, 5), "the play of %s is announced" % card)
        if ", prende " in names[pick] and speech.wait("prendi"):
            events["player capture"] = True
        missing = unspoken()
        check(not missing, "every announcement so far is spoken (missing %r)" % missing)
        said = hand_speech.since()
        events["computer capture"] |= "il computer gioca" in said and " e prende " in said


def hear_hand_score():
    """The hand score, spoken when it opens: one reading, every figure in the order it is laid
    out, all ten coins."""
    speech = last_key  # from the key that opened it: the reading may start before it is seen
    check(speech.wait("Score dialog", "Primiera Computer:", "Punti=", "Primiera Player:",
                      "Punti=", "Carte Computer:", "Trive Computer:",
                      "PUNTEGGIO Computer: Ultima mano", "Totale", "Player: Ultima mano",
                      "Totale", "Denari Computer:", "Denari Player:", "OK push button"),
          "the hand score is read in its visual order")
    coins = speech.since().split("denari computer:")[-1]
    check(coins.count(" di denari") == 10, "all ten coins are read: %s" % coins)
    # Read once: the figures are not said again before or after the ordered reading.
    said = speech.since()
    check(said.count("carte computer:") == 1 and said.count("primiera computer:") == 1,
          "the hand score is read once: %s" % said)


def hear_box(title, what):
    """A message box opens after the hand score: Orca says its text before anything is
    pressed. Returns its title."""
    speech = last_key  # from the key that opened it: Orca may speak before it is seen open
    check(wait_for(lambda: message_box() is not None, 20), "%s opens" % what)
    shown_title, text = message_box()
    check(shown_title in title, "%s is titled %s (%s)" % (what, title, shown_title))
    check(speech.wait(text), "%s is spoken when it opens: %s" % (what, text))
    return shown_title


# One match to its end: each hand played by keys, its score heard, then the next dealer's
# notice or, at the end, the question whether to play again, both spoken when they open.
hand_speech = deal_speech
check(hand_speech.wait("Sul tavolo:", "Le tue carte:"), "the deal is spoken: the table, then the cards")
while True:
    totals["hands"] += 1
    if totals["hands"] > 8:
        fail("the match did not end")
    play_hand()
    hear_hand_score()
    spoken_count = sum(1 for text in announced if flat(text) in hand_speech.since())
    print("hand %d: announcements spoken: %d of %d" % (totals["hands"], spoken_count,
                                                      len(announced)))
    check(all_announcements_spoken(hand_speech), "the announcements are spoken in their order")
    totals["announced"] += len(announced)
    totals["spoken"] += spoken_count
    sweeps = hand_speech.since().count("tutto il tavolo!")
    events.setdefault("sweep", False)
    events["sweep"] |= sweeps >= 1
    if totals["hands"] == 1:
        print("---- what Orca said during the first hand ----")
        print("\n".join(spoken_lines()[hand_speech.mark:]))
    key("Return")  # closes the hand score
    if hear_box(("Trivo", "Information"), "the box after the hand score") == "Information":
        break
    hand_speech = Speech()
    announced.clear()
    key("Return")  # the next dealer deals
    check(hand_speech.wait("Sul tavolo:", "Le tue carte:"),
          "the next hand's deal is spoken: the table, then the cards")
    if totals["hands"] == 1:
        # The review of the hand just scored: its window, then its list row by row.
        review = Speech()
        key("ctrl+r")
        check(review.wait("Revisione della mano", "list with 36 items"),
              "the review window is spoken, then its list: " + review.since()[-300:])
        for number in (2, 3):
            row = Speech()
            key("Down")
            check(row.wait("%d. " % number), "the review's row %d is read: %s" % (
                number, row.since()[-300:]))
        key("Escape")
        check(wait_for(lambda: not shown_window("Revisione della mano"), 15),
              "Escape closes the review")

print("match: %d hands, announcements spoken: %d of %d" % (
    totals["hands"], totals["spoken"], totals["announced"]))
check(totals["spoken"] == totals["announced"], "every announcement of the match is spoken")
for name, seen in events.items():
    check(seen, "heard: " + name)
# No: no new match; the farewell is spoken, and its OK closes the program.
key("Escape")
hear_box(("Trivo",), "the farewell")
key("Return")
check(wait_for(lambda: not pid_running(GAME_PID), 15), "the program ends after the farewell")
print("PASS")
