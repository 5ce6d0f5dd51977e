// SPDX-License-Identifier: GPL-3.0-or-later
// The referee's inside, shared by its parts: Referee.cpp (the messages in and out, the
// flow's seams), RefereePlay.cpp (the plays of both sides) and RefereeDeck.cpp (the decks,
// the reveals and the checks at their end).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Position.h"
#include "net/DeckCipher.h"
#include "net/Messages.h"
#include "net/Referee.h"

namespace trivo::net {

constexpr int kTablePlaces = 4;
constexpr int kDealsPerHand = 6;
constexpr int kPlaysPerDeal = 6;
constexpr int kPlaysPerHand = kDealsPerHand * kPlaysPerDeal;
constexpr int kDrawPlaces = 2;  // the dealer draw: place 0 the host's card, 1 the guest's

// Deal d's three places of a role: 4 + 6d + 0..2 the guest's, 4 + 6d + 3..5 the host's.
constexpr int HandPlace(Role role, int deal, int i) {
    return kTablePlaces + kPlaysPerDeal * deal + (role == Role::Host ? 3 : 0) + i;
}

// One deck as this side sees it: every step's result, its own secrets, the other side's keys
// it was given and the cards they opened.
struct DeckRun {
    DeckId id;
    std::array<Deck, 4> after{};  // after[k] is the deck after step k + 1
    int steps = 0;
    DeckSecrets own;
    PlaceKeys theirs{};
    std::array<bool, kDeckSize> haveTheirs{};
    std::array<std::uint8_t, kDeckSize> card{};  // opened card per place, 0 not yet
    std::array<bool, kDeckSize + 1> shown{};     // card codes opened so far
    bool checked = false;                        // the other side's secrets passed
    const Deck& Final() const { return after[3]; }
};

// The other side's play, opened and checked against the protocol, waiting for the flow to
// reach the other side's turn.
struct PendingPlay {
    int place = 0;
    int card = 0;
    std::array<std::uint8_t, kMostTaken> taken{};
    int count = 0;
};

struct PlayRecord {
    int side = 0;  // this side's numbering
    int card = 0;
    std::uint64_t taken = 0;  // a bit per card code
};

struct Referee::Impl {
    Impl(Referee& self, Role role, GameContext& ctx, RefereeEvents& events);

    Referee& self;
    Role role;
    GameContext& ctx;
    RefereeEvents& events;

    // The match.
    bool ended = false;
    bool started = false;
    bool gotInfo = false;
    int target = 0;
    std::string otherName;
    std::string ownName;
    bool infoSent = false;
    // The kept match the host offers (its own from Start, the guest's from the host's info).
    std::optional<MatchResume> resume;
    std::uint32_t sent = 0;    // numbers of this side's messages so far
    std::uint32_t nextIn = 1;  // the number the other side's next message must carry
    EndReason peerReason = EndReason::None;

    // The deck that is due next (none while one runs or nothing is due).
    std::optional<DeckId> nextDeck;
    // The decks of the draw's try, or of the hand: the last is the one under way.
    std::vector<DeckRun> decks;
    std::uint16_t drawTries = 0;
    bool drawSettled = false;
    int firstLeader = 0;

    // The hand as the protocol has it; the flow may be behind it (a hand's first play may
    // come while this side's player still looks at the last hand's score).
    int hand = 0;
    int leader = 0;
    bool tableOk = false;
    std::array<bool, kDealsPerHand> ownDealOpen{};  // the other side's keys of our deal came
    int playsDone = 0;
    std::array<PlayRecord, kPlaysPerHand> plays{};
    bool ownSecretsSent = false;
    int theirSecrets = 0;  // decks of the hand whose secrets passed
    bool handChecked = false;
    std::optional<PendingPlay> pending;

    // The flow.
    bool flowWaitsHand = false;
    bool flowWaitsCards = false;
    bool hostWantsHand = false;  // the host's flow asked for the next hand before it was due
    int flowHand = 0;            // hands the flow has dealt
    int flowDeal = 0;            // the flow's deal within its hand
    int tableDrawn = 0;
    int ownDrawn = 0;
    int otherDrawn = 0;
    std::array<int, kDeckSize> standIn{};               // place -> the card the flow holds for it
    std::array<std::int8_t, kDeckSize + 1> ownPlace{};  // card -> place, this side's cards

    std::deque<Order> presetOrders;
    std::unique_ptr<PlayList> replay;  // the end-of-hand check's list, made once

    // Referee.cpp
    void Send(MessageBody body);
    void End(EndReason why, const std::string& detail);
    void OnMessage(const msg::MatchInfo& m);
    void SendInfo();
    // Both infos are in: the match's start, by the dealer draw or from the kept match.
    void Agreed(int pointsToWin);
    void BeginResumed();
    void OnMessage(const msg::Stop& m);
    bool IsTurnOf(int side) const;
    int Deal() const { return playsDone / kPlaysPerDeal; }
    bool FlowDeals(DealStep step);
    int StandIn() const;
    bool Waiting() const;

    // RefereePlay.cpp
    void OnMessage(const msg::Play& m);
    void OwnPlay(int card, const int* takenSlots, int count);
    void AfterPlay();
    std::optional<SeatPlay> DeliverPending();

    // RefereeDeck.cpp
    void OnMessage(const msg::DeckStep& m);
    void OnMessage(const msg::PlaceKeys& m);
    void OnMessage(const msg::Secrets& m);
    void BeginDeck(const DeckId& id);
    void TryBeginDeck();
    void StartHandState();
    void OnFinalDeck();
    void SendKeys(const int* places, int count);
    void SendTheirDealKeys(int deal);
    bool OpenPlaces(const msg::PlaceKeys& m);
    void AfterKeys(int deal);
    void SettleDraw();
    bool CheckSecrets(DeckRun& run, const DeckSecrets& s);
    void SendSecrets();
    bool ReplayHand();
    void HandDone();
};

// A name for the log.
const char* ReasonName(EndReason why);

}  // namespace trivo::net
