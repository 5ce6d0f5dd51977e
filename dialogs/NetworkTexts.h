// SPDX-License-Identifier: GPL-3.0-or-later
// Every sentence of network play the player reads or hears, in Italian (language 1) and
// English (any other value), in one place: why a match ended, why a connection failed, and
// the words of the two network dialogs and of the table during such a match. The lower
// layers report only enums and an English detail for the log; the player's words are here.
#pragma once

#include <QString>
#include <string>

#include "net/PeerLink.h"
#include "net/Referee.h"

namespace trivo {

// A port a player can forward once and keep: the host dialog's default.
inline constexpr quint16 kDefaultNetworkPort = 47311;

// What the player is told when the match ended early: what happened, or what was detected.
QString EndReasonText(net::EndReason why, int language);
// What was detected, as a noun phrase: "a stacked deck" / "un mazzo truccato". The other
// side's finding about this side is told with it.
QString EndReasonName(net::EndReason why, int language);
// The match ended because the other side detected `theirs` in this side's messages.
QString PeerDetectedText(net::EndReason theirs, int language);
// Why the session with the other program failed or could not start.
QString FailureText(net::PeerLink::Failure why, int language);
// The other player's name as this side shows it: no control characters, at most eight
// characters (as the player's own name), never cut inside one; "?" for a blank name.
std::string ShownPeerName(const std::string& name);

enum class NetText {
    HostTitle,          // the host dialog's caption
    JoinTitle,          // the join dialog's caption
    PortLabel,          // "&Port:"
    ListenButton,       // opens the port again after a change
    CodeLabel,          // the caption above the code on the host's screen
    Waiting,            // "Waiting for the other player…"
    Announced,          // the game is listed on the local network
    NotAnnounced,       // "%1": why the game is not listed
    GamesLabel,         // "&Games on the local network:"
    NoGamesYet,         // the list's line while nothing was found
    NoBrowsing,         // "%1": why the local network cannot be searched
    HostLabel,          // "&Host:"
    CodeField,          // "&Code:"
    JoinButton,         // "&Join"
    CancelButton,       // "Cancel"
    Joining,            // "Connecting to %1…"
    MissingHost,        // the host field is empty
    BadPort,            // the port field holds no port
    BadCode,            // the code is not six digits
    Connected,          // the session is up
    TargetOfMatch,      // "%1 plays to %2 points: so does this match."
    DealerDrawn,        // "%1 drew %2, %3 drew %4: %5 deals."
    Interrupted,        // "The connection is lost: waiting for %1 (up to a minute)."
    Resumed,            // "The connection is back."
    NotInNetworkMatch,  // a key or item the network match leaves out
    PortNotOpened,      // "%1": the port, "%2": why it cannot be opened
    WrongCodeTried,     // "%1": the tries a guest has left
    NoDaemon,           // why nothing is announced or found: no Avahi daemon
    MatchChoiceLabel,   // the host's choice of a new match or a kept one: "&Match:"
    NewMatchChoice,     // "A new match"
    ResumeChoice,       // "Resume the match with %1 (%2 to %3, to %4 points)", own points first
    ResumedAt,          // "The match with %1 is resumed at %2 to %3 (played to %4 points)."
    MatchKept,          // "%1": the other player, "%2 to %3": the kept score, own first
    MatchKeptByGuest,   // the same for the guest, who resumes by joining the host again
};
// The last of NetText, for a walk over all of them: a text added goes before it or moves it.
inline constexpr NetText kLastNetText = NetText::MatchKeptByGuest;
QString NetworkText(NetText id, int language);

}  // namespace trivo
