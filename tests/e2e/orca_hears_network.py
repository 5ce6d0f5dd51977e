#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A blind player's network match, heard through Orca: the host window and its code, then
the join window filled by keys to join a test peer (trivo-netpeer) that hosts, a few plays
of the match, the hint asked for, and the peer killed. Checks what Orca said (the file that
speech-dispatcher's output module writes), not what the accessibility bus carried.

    orca_hears_network.py SPOKEN_FILE
GAME_PID, DISPLAY and the session bus are inherited; NETPEER names the test peer. The peer's
output goes to netpeer.log beside SPOKEN_FILE. Every wait is for an utterance or a line of the
peer's log. Prints what it checks and what Orca said from the join on; exits 1 on a failure.
"""
import os
import re
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

SPOKEN = sys.argv[1]
GAME_PID = int(os.environ["GAME_PID"])
NETPEER = os.environ["NETPEER"]
PEER_LOG = os.path.join(os.path.dirname(os.path.abspath(SPOKEN)), "netpeer.log")
TIMEOUT = 20.0  # seconds for anything to be said; a busy machine may take its time
CODE = "407215"
PEER = "Netpeer"  # the peer's name, which stands where the texts say "Computer"

peer = None


def spoken_lines():
    try:
        with open(SPOKEN, encoding="utf-8", errors="replace") as f:
            return [line.strip() for line in f if line.strip()]
    except FileNotFoundError:
        return []


def flat(text):
    """Speech split into chunks and joined again, without case or spacing differences."""
    return re.sub(r"\s+", " ", text).strip().lower()


def fail(message):
    print("FAIL: " + message)
    print("---- spoken ----\n" + "\n".join(spoken_lines()))
    try:
        with open(PEER_LOG, encoding="utf-8", errors="replace") as f:
            print("---- the peer's log (last lines) ----\n" + "".join(f.readlines()[-15:]))
    except FileNotFoundError:
        pass
    if peer is not None and peer.poll() is None:
        peer.kill()
    sys.exit(1)


def check(ok, message):
    if not ok:
        fail(message)
    print("ok: " + message)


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


def key(*names):
    """Each key in turn, held as a player holds it (see orca_hears.py); a chord as xdotool
    presses it."""
    for name in names:
        if "+" in name:
            subprocess.run(["xdotool", "key", "--delay", "80", name], check=True)
        else:
            subprocess.run(["xdotool", "keydown", name], check=True)
            time.sleep(0.12)
            subprocess.run(["xdotool", "keyup", name], check=True)
        time.sleep(0.08)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "120", text], check=True)


def application():
    def find():
        for candidate in pyatspi.Registry.getDesktop(0):
            if candidate is not None and candidate.get_process_id() == GAME_PID:
                return candidate
        return None

    wait_for(find, 30)
    found = find()
    check(found is not None, "the program is on the accessibility bus")
    return found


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


def showing():
    found = []
    walk(app, found)
    return found


def focused():
    return next((n for n in showing() if n.getState().contains(pyatspi.STATE_FOCUSED)), None)


def window(title):
    return next((w for w in app if w is not None and w.name == title and
                 w.getState().contains(pyatspi.STATE_SHOWING)), None)


def button(name):
    return next((n for n in showing() if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                 (n.name or "").startswith(name)), None)


def hand_cards():
    """The player's playable cards, left to right."""
    cards = [n for n in showing() if ", nella tua mano" in (n.name or "")
             and n.getState().contains(pyatspi.STATE_SENSITIVE)
             and n.getState().contains(pyatspi.STATE_FOCUSABLE)]
    return sorted(cards, key=lambda n: n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x)


def message_box():
    """The text of the message box on screen, or None."""
    for shown in app:
        if shown is None or shown.getRole() not in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
            continue
        if shown.name not in ("Trivo", "Information"):
            continue
        found = []
        walk(shown, found)
        text = " ".join(n.name for n in found if n.getRole() == pyatspi.ROLE_LABEL and n.name)
        if text:
            return text
    return None


def peer_said(pattern):
    try:
        with open(PEER_LOG, encoding="utf-8", errors="replace") as f:
            return re.search(pattern, f.read(), re.M)
    except FileNotFoundError:
        return None


start = Speech()
check(wait_for(lambda: start.has("screen reader on"), 40), "Orca speaks")
app = application()
check(start.wait("Trivo"), "the table window is spoken")

# ---- Hosting: the window says the code digit by digit, as the host reads it out.
speech = Speech()
key("alt+g", "h")
check(speech.wait("Ospita una partita in rete"), "Game > Host opens the host window, spoken")
check(speech.wait("Il codice da dare all'altro giocatore:"), "the code's caption is spoken")
check(wait_for(lambda: re.search(r"giocatore: ((\d ){5}\d)", speech.since())),
      "the code is spoken digit by digit")
said_code = re.search(r"giocatore: ((\d ){5}\d)", speech.since()).group(1).replace(" ", "")
shown_code = next((n.description for n in showing() if re.fullmatch(r"\d{6}", n.description or "")), "")
check(said_code == shown_code, "the code spoken (%s) is the code shown (%s)" % (said_code, shown_code))
check(speech.wait("non è annunciata sulla rete locale",
                  "non è attivo il servizio avahi"),
      "the host hears that the game is not announced: no Avahi daemon")
key("Escape")
check(wait_for(lambda: window("Ospita una partita in rete") is None), "Escape closes the host window")

# ---- Joining the peer, by keys alone.
log = open(PEER_LOG, "w")
peer = subprocess.Popen([NETPEER, "--host", "0", "--code", CODE, "--name", PEER,
                         "--timeout", "300"], stdout=log, stderr=subprocess.STDOUT)
check(wait_for(lambda: peer_said(r"^listening on \d+$"), 30), "the peer listens")
port = peer_said(r"^listening on (\d+)$").group(1)

speech = Speech()
key("alt+g", "j")
check(speech.wait("Unisciti a una partita in rete"), "Game > Join opens the join window, spoken")
check(speech.wait("Partite sulla rete locale", "non si può cercare",
                  "non è attivo il servizio Avahi", "scrivi l'indirizzo e la porta"),
      "the games list says the local network cannot be searched without Avahi")
for label, text in (("Indirizzo", "127.0.0.1"), ("Porta", port), ("Codice", CODE)):
    speech = Speech()
    key("Tab")
    check(speech.wait(label), "Tab reaches the field %s, its label spoken" % label)
    key("ctrl+a")
    speech = Speech()
    type_text(text)
# The keys typed are not echoed (RunOrca.py's settings): the player goes back a field and
# forth again to hear the code as it stands.
key("shift+Tab")
speech = Speech()
key("Tab")
check(speech.wait("Codice:") and speech.wait(CODE + " selected"),
      "the code typed is read back in its field")
speech = Speech()
join_speech = speech
key("Return")
check(wait_for(lambda: peer_said(r"^connected$"), 30), "the game joined the peer")

# ---- The match: the target, the dealer draw, the deal.
check(speech.wait("%s gioca a 11 punti: la partita si gioca a 11 punti" % PEER),
      "the host's target is spoken before the match")
check(wait_for(lambda: message_box() is not None), "the target is shown in a box")
speech = Speech()
key("Return")
check(speech.wait("Player ha pescato", PEER + " ha pescato", "distribuisce"),
      "the dealer draw is spoken: who drew which card, who deals")
check(re.search(r"player ha pescato (il|lo|la|l'|i|gli|le) ?\S+ di \S+, netpeer ha pescato "
                r"(il|lo|la|l'|i|gli|le) ?\S+ di \S+: distribuisce (player|netpeer)",
                speech.since()),
      "the cards drawn are named: " + speech.since()[-200:])
speech = Speech()
key("Return")
check(speech.wait("Sul tavolo:", "Le tue carte:"), "the deal is spoken: the table, then the cards")

# ---- A few plays: the peer's said with its name, the player's own; H is refused.
match_speech = Speech()
heard = {"peer": False, "own": False, "hint": False}
steps = 0
while not all(heard.values()):
    steps += 1
    if steps > 60:
        fail("within the first hand, not all was heard: %r" % heard)
    heard["peer"] = match_speech.has(PEER + " gioca") or match_speech.has(PEER + " posa")
    ok, cards = button("OK"), hand_cards()
    if ok is not None:
        # After the other side's play, as after the computer's: OK goes on.
        key("Return")
        wait_for(lambda: button("OK") is None, 5)
        continue
    if not cards:
        # The other side's turn: its play comes over the network.
        wait_for(lambda: button("OK") is not None or hand_cards(), 10)
        continue
    if not heard["hint"]:
        speech = Speech()
        key("h")
        check(speech.wait("Non disponibile in una partita in rete"),
              "H says the hint is not available in a network match")
        heard["hint"] = True
    card = cards[0].name.split(",")[0]
    key("1")
    check(wait_for(lambda: focused() is not None and focused().name.startswith(card)),
          "1 puts the focus on the leftmost card, " + card)
    speech = Speech()
    key("Return")
    check(speech.wait(card.split(" ")[0]) and
          (speech.wait("posi") or speech.wait("prendi")),
          "the player's own play is spoken: " + speech.since()[-200:])
    heard["own"] = True
check(not match_speech.has("il computer"),
      "the other's plays are said with the other player's name, never as the computer's")

print("---- what Orca said from the join on ----")
print("\n".join(spoken_lines()[join_speech.mark:]))

# ---- The other side's program is killed: the player hears that the connection is lost.
speech = Speech()
peer.send_signal(signal.SIGKILL)
peer.wait()
check(speech.wait("Il collegamento si è perso: si aspetta %s" % PEER),
      "the lost connection is spoken, with the other player's name")
print("PASS")
