// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/NetworkTexts.h"

#include <algorithm>

namespace trivo {

namespace {

// Turns the reasons a match or a connection ended, and the ids of the network windows' texts, into
// Italian or English. Each switch maps a value to a Pair, and Pick makes a QString of the half the
// language asks for. Texts with markers such as %1 are handed out unfilled and their callers put
// the values in; PeerDetectedText is the exception, as it fills its own. ShownPeerName stands
// apart and makes a short, printable name out of the bytes it is given. Nothing here keeps state,
// so the functions can be called in any order.
struct Pair {
    // Both point at string literals, which last as long as the program, so a Pair can be copied
    // and returned freely and owns nothing.
    const char* italian;
    const char* english;
};

QString Pick(const Pair& pair, int language) {
    // Language 1 is Italian and every other value gives English. The literals hold accents and "…"
    // beyond ASCII, hence fromUtf8; a Latin-1 conversion would garble them.
    return QString::fromUtf8(language == 1 ? pair.italian : pair.english);
}

// Every switch below lists each value without a default, so a reason added to an enum
// without its sentence is a compiler warning here, and the texts test finds it empty.
Pair EndReasonPair(net::EndReason why) {
    using net::EndReason;
    switch (why) {
        // Blames nobody, since no fault is known.
        case EndReason::None:
            return {"La partita in rete è finita.", "The network match has ended."};
        case EndReason::Malformed:
            return {"Il programma dell'altro giocatore ha mandato un messaggio non valido.",
                    "The other player's program sent a message that is not valid."};
        // A message sent twice; one that was skipped or moved is ReorderedMessage below. The word
        // in brackets is the short name that EndReasonNamePair uses, so the two should be changed
        // together.
        case EndReason::ReplayedMessage:
            return {
                "Il programma dell'altro giocatore ha mandato di nuovo un messaggio già "
                "mandato (un messaggio ripetuto).",
                "The other player's program sent a message it had sent before (a replayed "
                "message)."};
        case EndReason::ReorderedMessage:
            return {
                "Il programma dell'altro giocatore ha mandato i messaggi fuori ordine (uno "
                "è stato saltato o spostato).",
                "The other player's program sent its messages out of order (one was "
                "skipped or moved)."};
        case EndReason::UnexpectedMessage:
            return {
                "Il programma dell'altro giocatore ha mandato un messaggio che a questo "
                "punto della partita non è ammesso.",
                "The other player's program sent a message that has no place at this point "
                "of the match."};
        case EndReason::OutOfTurnPlay:
            return {"L'altro giocatore ha giocato fuori turno.",
                    "The other player played out of turn."};
        case EndReason::IllegalPlay:
            return {
                "L'altro giocatore ha fatto una giocata che le regole vietano (una carta "
                "non sua, una presa che non c'è o una carta posata che poteva prendere).",
                "The other player made a play the rules forbid (a card that is not theirs, "
                "a capture that does not exist, or a card laid that could capture)."};
        case EndReason::WrongReveal:
            return {
                "Il programma dell'altro giocatore ha rivelato una chiave che non apre "
                "nessuna carta (una rivelazione sbagliata).",
                "The other player's program revealed a key that opens no card (a wrong "
                "reveal)."};
        case EndReason::RepeatedCard:
            return {
                "Una carta è uscita due volte nello stesso mazzo (una carta ripetuta): la "
                "distribuzione non era onesta.",
                "A card came up twice in the same deck (a repeated card): the deal was not "
                "fair."};
        case EndReason::StackedDeck:
            return {
                "Il mescolamento dell'altro giocatore non corrisponde ai segreti che ha "
                "rivelato: il mazzo era truccato.",
                "The other player's shuffle does not match the secrets it revealed: the "
                "deck was stacked."};
        case EndReason::WrongKeys:
            return {"Le chiavi rivelate alla fine della mano non sono quelle usate nel gioco.",
                    "The keys revealed at the end of the hand are not those used in play."};
        case EndReason::VersionMismatch:
            return {
                "Il programma dell'altro giocatore è di un'altra versione: serve la stessa "
                "versione a entrambi.",
                "The other player's program is another version: both players need the "
                "same version."};
        case EndReason::Timeout:
            return {"Il programma dell'altro giocatore non ha risposto in tempo.",
                    "The other player's program did not answer in time."};
        case EndReason::PeerStopped:
            return {"L'altro giocatore ha lasciato la partita.",
                    "The other player left the match."};
        // Here the fault was found in this program's messages, not in the other's.
        // PeerDetectedText falls back on this sentence when the other side's reason names no fault
        // of its own.
        case EndReason::PeerDetected:
            return {
                "Il programma dell'altro giocatore ha trovato un errore nei messaggi di "
                "questo programma e ha chiuso la partita.",
                "The other player's program found a fault in this program's messages and "
                "ended the match."};
        // Worded for the side that does not keep the match. The side that asked to resume it gets
        // the mirrored sentence in PeerDetectedText.
        case EndReason::UnknownMatch:
            return {
                "L'altro giocatore vuole riprendere una partita che qui non è conservata "
                "(o lo è con un altro punteggio): la partita non comincia. Nulla di "
                "conservato è andato perso.",
                "The other player wants to resume a match that is not kept here (or is kept "
                "at another score): the match does not start. Nothing kept is lost."};
    }
    // Reached only by a value outside the enumerators, such as a number cast to the enum. The
    // empty pair gives an empty text; without a return here the behaviour would be undefined.
    return {"", ""};
}

// Short names of the same reasons, to be set inside a sentence: they start in lower case, have no
// full stop and must read well after "it found" and "ha trovato".
Pair EndReasonNamePair(net::EndReason why) {
    using net::EndReason;
    switch (why) {
        // PeerDetectedText does not get as far as this name, since it handles None beforehand, but
        // EndReasonName can still be asked for it.
        case EndReason::None:
            return {"nessun errore", "no fault"};
        case EndReason::Malformed:
            return {"un messaggio non valido", "a message that is not valid"};
        case EndReason::ReplayedMessage:
            return {"un messaggio ripetuto", "a replayed message"};
        case EndReason::ReorderedMessage:
            return {"messaggi fuori ordine", "messages out of order"};
        case EndReason::UnexpectedMessage:
            return {"un messaggio fuori posto", "a message out of place"};
        case EndReason::OutOfTurnPlay:
            return {"una giocata fuori turno", "a play out of turn"};
        case EndReason::IllegalPlay:
            return {"una giocata che le regole vietano", "a play the rules forbid"};
        case EndReason::WrongReveal:
            return {"una rivelazione sbagliata", "a wrong reveal"};
        case EndReason::RepeatedCard:
            return {"una carta ripetuta", "a repeated card"};
        case EndReason::StackedDeck:
            return {"un mazzo truccato", "a stacked deck"};
        case EndReason::WrongKeys:
            return {"chiavi diverse da quelle usate nel gioco",
                    "keys other than those used in play"};
        case EndReason::VersionMismatch:
            return {"un'altra versione", "another version"};
        case EndReason::Timeout:
            return {"una risposta mancata", "an answer that did not come"};
        case EndReason::PeerStopped:
            return {"l'uscita dalla partita", "leaving the match"};
        // Like None and UnknownMatch, sorted out by PeerDetectedText before it asks for a name.
        case EndReason::PeerDetected:
            return {"un errore trovato dall'altra parte", "a fault the other side found"};
        case EndReason::UnknownMatch:
            return {"una partita che non conserva", "a match it does not keep"};
    }
    return {"", ""};
}

// Failures of the connection, not of play. VersionMismatch, Timeout and Malformed also exist in
// net::EndReason, but the enums are separate and so are the sentences: changing one leaves the
// other as it was.
Pair FailurePair(net::PeerLink::Failure why) {
    using Failure = net::PeerLink::Failure;
    switch (why) {
        // Speaks to the guest, who typed the code; the host's window only shows it.
        case Failure::WrongCode:
            return {
                "Il codice non corrisponde: il collegamento è stato rifiutato. Controlla il "
                "codice sullo schermo di chi ospita e riprova.",
                "The code does not match: the connection was refused. Check the code on "
                "the host's screen and try again."};
        case Failure::VersionMismatch:
            return {
                "L'altro programma è di un'altra versione: serve la stessa versione a "
                "entrambi.",
                "The other program is another version: both players need the same "
                "version."};
        case Failure::Timeout:
            return {"L'altro programma ha smesso di rispondere.",
                    "The other program stopped answering."};
        // The minute is part of the wording, here and in NetText::Interrupted; no value is filled
        // in, so a change to the waiting time means editing both texts in both languages.
        case Failure::Lost:
            return {"Il collegamento si è perso e non è tornato entro un minuto.",
                    "The connection was lost and did not come back within a minute."};
        case Failure::Unreachable:
            return {
                "Non è stato possibile raggiungere chi ospita: controlla l'indirizzo e la "
                "porta, e che la porta sia aperta.",
                "The host could not be reached: check the address and the port, and that "
                "the host's port is open."};
        case Failure::Busy:
            return {"Chi ospita sta già giocando con un altro giocatore.",
                    "The host is already playing with another player."};
        case Failure::Malformed:
            return {
                "L'altro programma ha mandato dati che non sono messaggi di questo gioco: "
                "il collegamento è stato chiuso.",
                "The other program sent data that is no message of this game: the "
                "connection was closed."};
        case Failure::Closed:
            return {"L'altro giocatore ha chiuso il collegamento.",
                    "The other player closed the connection."};
    }
    return {"", ""};
}

// Markers must be the same in both languages, because callers fill them without knowing which one
// was picked. An '&' marks the access key of a label or button; code that uses such a text as an
// accessible name removes it first.
Pair TextPair(NetText id) {
    switch (id) {
        case NetText::HostTitle:
            return {"Ospita una partita in rete", "Host a network game"};
        case NetText::JoinTitle:
            return {"Unisciti a una partita in rete", "Join a network game"};
        case NetText::PortLabel:
            return {"&Porta:", "&Port:"};
        case NetText::ListenButton:
            return {"&Apri la porta", "&Open the port"};
        case NetText::CodeLabel:
            return {"Il codice da dare all'altro giocatore:", "The code to give the other player:"};
        case NetText::Waiting:
            return {"In attesa dell'altro giocatore…", "Waiting for the other player…"};
        case NetText::Announced:
            return {"La partita è annunciata sulla rete locale.",
                    "The game is announced on the local network."};
        // %1 is the reason, put in brackets in the middle of the sentence, so it should be a
        // phrase without a full stop.
        case NetText::NotAnnounced:
            return {
                "La partita non è annunciata sulla rete locale (%1): l'altro giocatore "
                "scrive l'indirizzo e la porta.",
                "The game is not announced on the local network (%1): the other player "
                "types the address and the port."};
        // The access keys of the join window have to differ from one another. They are R, I, P, C
        // and U in Italian, and L, H, P, C and J in English, counting the list, host, port, code
        // and Join.
        case NetText::GamesLabel:
            return {"Partite sulla &rete locale:", "Games on the &local network:"};
        case NetText::NoGamesYet:
            return {"Nessuna partita trovata finora.", "No game found so far."};
        // TNetworkJoin::ShowBrowsingError fills %1 and shows the result as the list's single line.
        case NetText::NoBrowsing:
            return {"La rete locale non si può cercare (%1): scrivi l'indirizzo e la porta.",
                    "The local network cannot be searched (%1): type the address and the "
                    "port."};
        case NetText::HostLabel:
            return {"&Indirizzo:", "&Host:"};
        case NetText::CodeField:
            return {"&Codice:", "&Code:"};
        case NetText::JoinButton:
            return {"&Unisciti", "&Join"};
        case NetText::CancelButton:
            return {"Annulla", "Cancel"};
        // %1 is the host as the guest typed or chose it, filled in by TNetworkJoin::ShowJoining.
        case NetText::Joining:
            return {"Collegamento a %1…", "Connecting to %1…"};
        case NetText::MissingHost:
            return {"Scrivi l'indirizzo di chi ospita, o scegli una partita dalla lista.",
                    "Type the host's address, or choose a game from the list."};
        // Shown by both windows when PortFromText gives 0; the range in the words is the one that
        // function accepts.
        case NetText::BadPort:
            return {"La porta è un numero da 1 a 65535.", "The port is a number from 1 to 65535."};
        // Six is also the length TNetworkJoin::Join tests for, so the words and the test must
        // change together.
        case NetText::BadCode:
            return {"Il codice è di sei cifre: lo mostra lo schermo di chi ospita.",
                    "The code has six digits: the host's screen shows it."};
        case NetText::Connected:
            return {"Collegato.", "Connected."};
        // %2 stands twice and one value fills both places: with "Anna" and 21 it reads "Anna plays
        // to 21 points: the match is played to 21 points."
        case NetText::TargetOfMatch:
            return {"%1 gioca a %2 punti: la partita si gioca a %2 punti.",
                    "%1 plays to %2 points: the match is played to %2 points."};
        // Five values: a player and the card drawn, the other player and card, then the dealer.
        // They are best given in a single arg call, because in a chain of calls a '%' and digit
        // inside a name would be taken for a marker by the next one.
        case NetText::DealerDrawn:
            return {"%1 ha pescato %2, %3 ha pescato %4: distribuisce %5.",
                    "%1 drew %2, %3 drew %4: %5 deals."};
        case NetText::Interrupted:
            return {"Il collegamento si è perso: si aspetta %1 (fino a un minuto).",
                    "The connection is lost: waiting for %1 (up to a minute)."};
        case NetText::Resumed:
            return {"Il collegamento è tornato.", "The connection is back."};
        case NetText::NotInNetworkMatch:
            return {"Non disponibile in una partita in rete.", "Not available in a network match."};
        // %1 is the port and %2 the reason it could not be opened.
        case NetText::PortNotOpened:
            return {"La porta %1 non si può aprire (%2): scegline un'altra.",
                    "Port %1 cannot be opened (%2): choose another."};
        // %1 is the number of tries left before the code changes, not the number already made.
        case NetText::WrongCodeTried:
            return {
                "Qualcuno ha scritto un codice sbagliato (tentativi rimasti: %1; poi il "
                "codice cambia).",
                "Someone typed a wrong code (tries left: %1; then the code changes)."};
        // A phrase, not a sentence: it has no capital and no full stop, so it fits the brackets of
        // NotAnnounced and NoBrowsing.
        case NetText::NoDaemon:
            return {"su questo computer non è attivo il servizio Avahi",
                    "no Avahi daemon runs on this computer"};
        case NetText::MatchChoiceLabel:
            return {"&Partita:", "&Match:"};
        // The first item of the host's choice, ahead of the kept matches;
        // TNetworkHost::ChosenMatch returns -1 for it.
        case NetText::NewMatchChoice:
            return {"Una partita nuova", "A new match"};
        // %1 is the other player, %2 and %3 the score and %4 the points played to: "Resume the
        // match with Anna (11 to 7, to 21 points)". ResumedAt takes the same values in the same
        // order.
        case NetText::ResumeChoice:
            return {"Riprendere la partita con %1 (%2 a %3, a %4 punti)",
                    "Resume the match with %1 (%2 to %3, to %4 points)"};
        case NetText::ResumedAt:
            return {"La partita con %1 riprende da %2 a %3 (si gioca a %4 punti).",
                    "The match with %1 is resumed at %2 to %3 (played to %4 points)."};
        // Markers are filled by number, not by place: the name is still %1 although the score
        // comes first in the sentence. There is no %4 here, so three values are enough.
        case NetText::MatchKept:
            return {
                "La partita è conservata da %2 a %3: per riprenderla, ospita di nuovo una "
                "partita in rete con %1 e scegli di riprenderla.",
                "The match is kept at %2 to %3: to resume it, host a network game with %1 "
                "again and choose to resume it."};
        // The guest's window offers no choice of match, so this text tells the guest to wait for
        // the host to resume it, where MatchKept tells the host to choose it. The markers mean the
        // same in both.
        case NetText::MatchKeptByGuest:
            return {
                "La partita è conservata da %2 a %3: per riprenderla, unisciti di nuovo a %1 "
                "quando ospita una partita in rete e sceglie di riprenderla.",
                "The match is kept at %2 to %3: to resume it, join %1 again once they host a "
                "network game and choose to resume it."};
    }
    return {"", ""};
}

}  // namespace

QString EndReasonText(net::EndReason why, int language) {
    return Pick(EndReasonPair(why), language);
}

QString EndReasonName(net::EndReason why, int language) {
    return Pick(EndReasonNamePair(why), language);
}

// `theirs` is the reason the other side gave for ending the match, so the sentence is about what
// it found in this program's messages.
QString PeerDetectedText(net::EndReason theirs, int language) {
    // No fault of this side's: the other side does not keep the match being resumed.
    if (theirs == net::EndReason::UnknownMatch) {
        // Settled first because the general sentence below would speak of a fault found in this
        // program's messages, and there is none to speak of.
        return QString::fromUtf8(language == 1
                                     ? "L'altro giocatore non ha traccia di questa partita (o "
                                       "la conserva con un altro punteggio): la partita non "
                                       "comincia. Nulla di conservato è andato perso."
                                     : "The other player has no record of this match (or keeps "
                                       "it at another score): the match does not start. "
                                       "Nothing kept is lost.");
    }
    // Neither value says what was found: "it found no fault in this program's messages" would
    // contradict the ending it explains. The general sentence is used instead.
    if (theirs == net::EndReason::None || theirs == net::EndReason::PeerDetected)
        return EndReasonText(net::EndReason::PeerDetected, language);
    // The name is asked for in the same language as the sentence around it. With ReplayedMessage
    // in English it reads "it found a replayed message in this program's messages."
    return QString::fromUtf8(language == 1
                                 ? "Il programma dell'altro giocatore ha chiuso la partita: ha "
                                   "trovato %1 nei messaggi di questo programma."
                                 : "The other player's program ended the match: it found %1 in "
                                   "this program's messages.")
        .arg(EndReasonName(theirs, language));
}

QString FailureText(net::PeerLink::Failure why, int language) {
    return Pick(FailurePair(why), language);
}

// Markers and '&' come back as they stand in the table; filling the one and removing the other is
// up to the caller.
QString NetworkText(NetText id, int language) { return Pick(TextPair(id), language); }

std::string ShownPeerName(const std::string& name) {
    // The size is passed on, so a zero byte inside the name does not end it early. Bytes that are
    // not valid UTF-8 become replacement characters and do not make the call fail.
    QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    // Line breaks, tabs and other control characters are dropped without a space in their place,
    // so a name split by a line break is joined up. This comes before trimming: a control
    // character in front of a space would otherwise shield that space from it.
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    text = text.trimmed();
    // Eight characters, as the player's own name; never half of a character written as two
    // UTF-16 units (an emoji), which would show as a broken glyph.
    qsizetype cut = std::min<qsizetype>(text.size(), 8);
    // Seven letters and an emoji make nine units: the cut at 8 would fall on the emoji's second
    // half, so it moves to 7 and the emoji goes whole. The size test comes first because at() must
    // not be asked for the position just past the end, which is where the cut lies in a name of
    // eight units or fewer.
    if (cut < text.size() && text.at(cut).isLowSurrogate()) --cut;
    text.truncate(cut);
    // A name made only of spaces and control characters has nothing left by now; the "?" keeps the
    // sentences that name the player readable.
    if (text.isEmpty()) text = QStringLiteral("?");
    // Back to UTF-8, where eight units can take up to 24 bytes: the limit above counts UTF-16
    // units, not bytes.
    return text.toStdString();
}

}  // namespace trivo
