// SPDX-License-Identifier: GPL-3.0-or-later
// Two referees in one process, each over its own headless game, their messages carried from
// one side's Send to the other's Receive through queues (so neither is entered from the
// other). Each side's player is the computer player; its moves go through the same calls the
// window makes. A side's outgoing messages can be changed on their way, as a cheating
// program would change them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameContext.h"
#include "engine/NullTableView.h"
#include "engine/RandomSource.h"
#include "net/Messages.h"
#include "net/Referee.h"
#include "tests/support/RecordingHost.h"

namespace trivo::net::test {

using Bytes = std::vector<std::uint8_t>;

struct Side final : RefereeEvents {
    Side(Role role, std::string name, int target, std::uint64_t seed);

    // RefereeEvents
    void Send(Bytes message) override;
    void MatchAgreed(const std::string& otherName, int pointsToWin) override;
    void DealerDrawn(int ownCard, int otherCard) override;
    void HandVerified(int hand) override { verified.push_back(hand); }
    bool HoldsMatch(const MatchResume& resume, int pointsToWin) override;
    void MatchResumed(const MatchResume& resume, bool ownLeads) override;
    void MatchEnded(EndReason why, const std::string& detail) override;

    // One step of this side's player, if one is due: a play, OK after the other's play, the
    // score button, or the start of the match after the draw. False when nothing was due.
    bool Act();

    Role role;
    std::string name;
    int target;
    MatchState state;
    NullTableView view;
    trivo::test::RecordingHost host;
    SplitMix64 random;
    GameContext ctx{state, view, host, random, nullptr};
    Referee referee;
    std::deque<Bytes>* outbox = nullptr;
    // Changes an outgoing message: returns the messages to send in its place (none drops it).
    std::function<std::vector<Bytes>(Bytes&, Side&)> tamper;

    // Acts only when nothing else can happen: a slow player, whom the other side gets ahead of.
    bool lazy = false;
    // An owner that gets the dealer wrong.
    bool wrongDealer = false;
    // The kept match: the host offers it at Start, the guest holds it (to this target).
    std::optional<MatchResume> kept;
    int keptTarget = 0;
    bool resumed = false;

    std::vector<Bytes> sentLog;  // as sent, after any change
    std::vector<int> verified;
    bool drawn = false;
    bool matchStarted = false;
    EndReason ended = EndReason::None;
    std::string endDetail;
    std::string otherName;
};

struct Pair {
    explicit Pair(std::uint64_t seed = 1, int target = 11);
    // Runs until both sides have finished or ended (or `steps` run out): delivers messages and
    // lets the players act, in an order drawn from `seed` so messages cross in varied ways.
    // Calls `check` after every step. Returns the steps taken.
    int Run(int steps = 2000000, const std::function<void()>& check = {});
    bool Finished() const;
    void Deliver(Side& to, const Bytes& message);
    bool messagesFirst = false;
    bool started = false;
    // The time each side took to take in one of the other's plays, in seconds.
    std::vector<double> playSeconds;

    Side host;
    Side guest;
    std::deque<Bytes> toGuest;
    std::deque<Bytes> toHost;
    SplitMix64 order;
};

// The number a message carries, 0 when it has none.
std::uint32_t NumberOf(const Bytes& message);
// The message with a new number, its body as it was.
Bytes Renumbered(const Bytes& message, std::uint32_t number);

}  // namespace trivo::net::test
