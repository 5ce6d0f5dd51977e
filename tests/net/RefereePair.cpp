// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/net/RefereePair.h"

#include <chrono>

#include "engine/CaptureSearch.h"
#include "engine/ComputerPlayer.h"
#include "engine/Dealing.h"
#include "engine/MatchEnd.h"
#include "engine/PlayerInput.h"

namespace trivo::net::test {

// The context is built with no card source, so the pointers to the referee are filled in here,
// once both objects exist. The same referee then serves as card source, as the other seat's player
// and as observer.
Side::Side(Role r, std::string n, int t, std::uint64_t seed)
    : role(r), name(std::move(n)), target(t), random(seed), referee(r, ctx, *this) {
    state.PlayerName = name;
    ctx.cards = &referee;
    ctx.computerSeat = &referee;
    ctx.observer = &referee;
    // One match: at its end the player declines another.
    host.answers.assign(64, Answer::No);
}

void Side::Send(Bytes message) {
    std::vector<Bytes> out;
    // The hook may return none, one or several messages, so a drop, a change and a repeat all go
    // through the loop below.
    if (tamper) {
        out = tamper(message, *this);
    } else {
        out.push_back(std::move(message));
    }
    for (Bytes& m : out) {
        // Logged as a copy first, because the next line moves the bytes into the queue.
        sentLog.push_back(m);
        outbox->push_back(std::move(m));
    }
}

void Side::MatchAgreed(const std::string& other, int pointsToWin) {
    otherName = other;
    state.ComputerName = other;
    state.PointsToWin = pointsToWin;
}

// The comparison is flipped by wrongDealer: with ranks 1 and 2 the own side leads, or the other
// side when the flag is set.
void Side::DealerDrawn(int ownCard, int otherCard) {
    // As the engine's draw: Dealer names the side that leads, the lower card.
    state.Dealer =
        (CardRank(ownCard) < CardRank(otherCard)) != wrongDealer ? SidePlayer : SideComputer;
    // Only marks the match as due; Act starts it later, outside the referee's call.
    drawn = true;
}

bool Side::HoldsMatch(const MatchResume& resume, int pointsToWin) {
    return kept && *kept == resume && keptTarget == pointsToWin;
}

void Side::MatchResumed(const MatchResume& resume, bool ownLeads) {
    // As the window's owner: the kept score is set once the match has started.
    state.Dealer = ownLeads != wrongDealer ? SidePlayer : SideComputer;
    // Act reads the points from here, so the agreed state replaces whatever was kept before.
    kept = resume;
    resumed = true;
    drawn = true;
}

void Side::MatchEnded(EndReason why, const std::string& detail) {
    ended = why;
    endDetail = detail;
}

bool Side::Act() {
    if (referee.Ended() || state.QuitRequested) return false;
    if (drawn && !matchStarted) {
        matchStarted = true;
        StartMatch(ctx);
        if (resumed) {
            const bool host = role == Role::Host;
            // Kept points are stored by role, the score by seat. A kept 9 to 14 gives the host 9
            // for itself and 14 for the other; the guest's screen has them the other way round.
            state.MatchScore[SidePlayer] = host ? kept->hostPoints : kept->guestPoints;
            state.MatchScore[SideComputer] = host ? kept->guestPoints : kept->hostPoints;
        }
        return true;
    }
    if (!matchStarted) return false;
    if (state.IsTurnOf(SidePlayer)) {
        FindCaptures(state, SidePlayer);
        PlayerPlays(ctx, ChooseComputerPlay(state, SidePlayer));
        return true;
    }
    // While the seat is awaited the next play has to come as a message, so the player has nothing
    // to do.
    if (state.IsTurnOf(SideComputer) && !ctx.awaitingSeat) {
        BitBtn2Click(ctx);
        return true;
    }
    if (state.DealNumber == state.DealsPerHand && !state.HandScored) {
        BConta_PuntiClick(ctx);
        return true;
    }
    return false;
}

// Each side and the step order get their own seed: 5 gives 5, 6 and 39598. The outboxes point into
// this object, so a Pair must stay where it was built.
Pair::Pair(std::uint64_t seed, int target)
    : host(Role::Host, "Ada", target, seed),
      guest(Role::Guest, "Bruno", 21, seed + 1),
      order(seed * 7919 + 3) {
    host.outbox = &toGuest;
    guest.outbox = &toHost;
}

bool Pair::Finished() const {
    auto done = [](const Side& s) { return s.referee.Ended() || s.state.QuitRequested; };
    // The last hand's secrets still cross after both players have left the table.
    return done(host) && done(guest) && toHost.empty() && toGuest.empty();
}

void Pair::Deliver(Side& to, const Bytes& message) {
    // The first byte is the message type; an empty message is still delivered, but never timed.
    const bool play =
        !message.empty() && message[0] == static_cast<std::uint8_t>(MessageType::Play);
    const auto start = std::chrono::steady_clock::now();
    to.referee.Receive(message);
    if (play) {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        playSeconds.push_back(took.count());
    }
}

int Pair::Run(int steps, const std::function<void()>& check) {
    int taken = 0;
    // Started here, so a side's change of its messages is in place for its first one.
    if (!started) {
        started = true;
        host.referee.Start(host.name, host.target, host.kept);
        // The guest is given no kept match here; its own copy is compared in HoldsMatch.
        guest.referee.Start(guest.name, guest.target);
    }
    while (taken < steps && !Finished()) {
        ++taken;
        // A message or a player's action, drawn at random among those that can happen.
        const std::uint32_t pick = messagesFirst ? 0 : order.Below(4);
        bool did = false;
        for (std::uint32_t k = 0; k < 4 && !did; ++k) {
            // Starts at the pick and goes round until something happens: 3 tries the guest's
            // player, the host's queue, the guest's queue, then the host's player. A pick of 0
            // tries both queues before either player.
            switch ((pick + k) % 4) {
                case 0:
                    if (!toHost.empty()) {
                        const Bytes m = std::move(toHost.front());
                        toHost.pop_front();
                        Deliver(host, m);
                        did = true;
                    }
                    break;
                case 1:
                    if (!toGuest.empty()) {
                        const Bytes m = std::move(toGuest.front());
                        toGuest.pop_front();
                        Deliver(guest, m);
                        did = true;
                    }
                    break;
                case 2:
                    did = !host.lazy && host.Act();
                    break;
                default:
                    did = !guest.lazy && guest.Act();
                    break;
            }
        }
        // A lazy side gets its turn only here, after both queues and the other player had nothing
        // to do.
        if (!did) did = host.Act() || guest.Act();
        if (check) check();
        if (!did) break;  // neither side can go on: stuck
    }
    return taken;
}

std::uint32_t NumberOf(const Bytes& message) {
    if (message.size() < 5) return 0;
    // Big-endian after the type byte: 0, 0, 1, 2 reads as 258. Widening comes before the shift,
    // since a byte of 128 or more shifted by 24 would overflow a signed int.
    return (std::uint32_t{message[1]} << 24) | (std::uint32_t{message[2]} << 16) |
           (std::uint32_t{message[3]} << 8) | message[4];
}

Bytes Renumbered(const Bytes& message, std::uint32_t number) {
    Bytes out = message;
    // Too short to hold a number, so it goes back unchanged.
    if (out.size() < 5) return out;
    out[1] = static_cast<std::uint8_t>(number >> 24);
    out[2] = static_cast<std::uint8_t>(number >> 16);
    out[3] = static_cast<std::uint8_t>(number >> 8);
    out[4] = static_cast<std::uint8_t>(number);
    return out;
}

}  // namespace trivo::net::test
