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

import pyatspi

from orca_speech import (Speech, application, button, check, fail, focused, hand_cards, key,
                         listen, message_box, on_fail, showing, spoken_lines, wait_for)

SPOKEN = sys.argv[1]
GAME_PID = int(os.environ["GAME_PID"])
NETPEER = os.environ["NETPEER"]
PEER_LOG = os.path.join(os.path.dirname(os.path.abspath(SPOKEN)), "netpeer.log")
listen(SPOKEN, 20.0)
CODE = "407215"
PEER = "Netpeer"  # the peer's name, which stands where the texts say "Computer"

peer = None


def peer_details():
    """On a failure: the end of the peer's log, and the peer ended."""
    try:
        with open(PEER_LOG, encoding="utf-8", errors="replace") as f:
            print("---- the peer's log (last lines) ----\n" + "".join(f.readlines()[-15:]))
    except FileNotFoundError:
        pass
    if peer is not None and peer.poll() is None:
        peer.kill()


on_fail(peer_details)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "120", text], check=True)


def window(title):
    return next((w for w in app if w is not None and w.name == title and
                 w.getState().contains(pyatspi.STATE_SHOWING)), None)


def peer_said(pattern):
    try:
        with open(PEER_LOG, encoding="utf-8", errors="replace") as f:
            return re.search(pattern, f.read(), re.M)
    except FileNotFoundError:
        return None


start = Speech()
check(wait_for(lambda: start.has("screen reader on"), 40), "Orca speaks")
app = application(GAME_PID)
check(start.wait("Trivo"), "the table window is spoken")

# ---- Hosting: the window says the code digit by digit, as the host reads it out.
speech = Speech()
key("alt+g", "h")
check(speech.wait("Ospita una partita in rete"), "Game > Host opens the host window, spoken")
check(speech.wait("Il codice da dare all'altro giocatore:"), "the code's caption is spoken")
check(wait_for(lambda: re.search(r"giocatore: ((\d ){5}\d)", speech.since())),
      "the code is spoken digit by digit")
said_code = re.search(r"giocatore: ((\d ){5}\d)", speech.since()).group(1).replace(" ", "")
shown_code = next((n.description for n in showing(app)
                   if re.fullmatch(r"\d{6}", n.description or "")), "")
check(said_code == shown_code, "the code spoken (%s) is the code shown (%s)" % (said_code, shown_code))
check(speech.wait("non è annunciata sulla rete locale",
                  "non è attivo il servizio avahi"),
      "the host hears that the game is not announced: no Avahi daemon")
said = speech.since()
check(said.count("giocatore:") == 1 and said.count(" ".join(said_code)) == 1,
      "the caption and the code are each said once: " + said)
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
check(wait_for(lambda: message_box(app) is not None), "the target is shown in a box")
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
    ok, cards = button(app, "OK"), hand_cards(app)
    if ok is not None:
        # After the other side's play, as after the computer's: OK goes on.
        key("Return")
        wait_for(lambda: button(app, "OK") is None, 5)
        continue
    if not cards:
        # The other side's turn: its play comes over the network.
        wait_for(lambda: button(app, "OK") is not None or hand_cards(app), 10)
        continue
    if not heard["hint"]:
        speech = Speech()
        key("h")
        check(speech.wait("Non disponibile in una partita in rete"),
              "H says the hint is not available in a network match")
        heard["hint"] = True
    card = cards[0].name.split(",")[0]
    key("1")
    check(wait_for(lambda: focused(app) is not None and focused(app).name.startswith(card)),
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
