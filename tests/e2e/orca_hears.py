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
import subprocess
import sys

import pyatspi

from orca_speech import (Speech, application, button, check, fail, flat, focused, hand_cards,
                         key, last_key, listen, message_box, spoken_lines, wait_for)

SPOKEN = sys.argv[1]
GAME_PID = int(os.environ["GAME_PID"])
FAST = bool(os.environ.get("FAST"))
listen(SPOKEN, 15.0, keep_going=bool(os.environ.get("KEEP_GOING")))

announced = []  # the table's announcements, as the program sent them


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
app = application(GAME_PID)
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
        if FAST and last_key() is not None:
            wait_for(lambda: last_key().since() != "", 5)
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
    speech = last_key()  # from the key that opened it: the reading may start before it is seen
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
    speech = last_key()  # from the key that opened it: Orca may speak before it is seen open
    check(wait_for(lambda: message_box(app) is not None, 20), "%s opens" % what)
    shown_title, text = message_box(app)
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
