// SPDX-License-Identifier: GPL-3.0-or-later
// One side of a match between two programs over the network: it deals with the other side by
// the two-party protocol of DeckCipher.h (no side reads a card before the rules show it),
// checks every message and every play of the other side with the same rules the flow uses,
// and drives this side's flow through its seams: it is the flow's card source, the seat of
// the other player (who sits in the computer's seat) and an observer of this side's plays.
// No Qt and no sockets: messages come in and go out as bytes, which the session carries.
//
// On each screen the local player is SidePlayer and the other side SideComputer. The host
// starts every shuffle; its target holds for the match.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/CardSource.h"
#include "engine/GameContext.h"
#include "engine/Seat.h"

namespace trivo::net {

enum class Role { Host, Guest };

// Why a match ended before its end. Each has a sentence for the player in each language
// (the window's texts); the detected ones are also sent to the other side.
enum class EndReason : std::uint8_t {
    None = 0,
    Malformed,          // a message that does not decode, or is out of bounds
    ReplayedMessage,    // a message number seen before
    ReorderedMessage,   // a message number ahead of the next one (one skipped or reordered)
    UnexpectedMessage,  // a message the protocol does not allow at this point
    OutOfTurnPlay,      // a play while it is not the other side's turn
    IllegalPlay,        // a play the rules forbid: not a card of theirs, no such capture,
                        // or a card laid that could capture
    WrongReveal,        // a key that opens no card
    RepeatedCard,       // a card shown twice in one deal of the deck
    StackedDeck,        // a shuffle or re-key the revealed secrets do not reproduce
    WrongKeys,          // keys revealed at the hand's end that differ from those used in play
    VersionMismatch,    // the other program speaks another version of the protocol
    Timeout,            // the other program did not send what it must send by itself
    PeerStopped,        // the other player left or stopped the match
    PeerDetected,       // the other side detected a deviation of ours; its reason is carried
    UnknownMatch,       // the host resumes a match this side does not keep in that state
};

// Where a match cut off goes on (engine/KeptMatch.h holds it on each side): the match's id,
// both sides' points and the hands scored after the last hand both checked, and who deals
// the next hand. The host offers it; the guest goes on only when it keeps the same.
inline constexpr int kMostResumePoints = 999;
inline constexpr int kMostResumeHands = 999;
struct MatchResume {
    std::array<std::uint8_t, 16> id{};
    std::uint16_t hostPoints = 0;
    std::uint16_t guestPoints = 0;
    std::uint16_t hands = 0;
    bool hostDeals = false;
    bool operator==(const MatchResume&) const = default;
};

// What the referee tells its owner (the window's network match).
class RefereeEvents {
  public:
    virtual ~RefereeEvents() = default;
    // One encoded message for the other side, in the order given.
    virtual void Send(std::vector<std::uint8_t> message) = 0;
    // The other side's name and the match's target (the host's), before the dealer draw.
    virtual void MatchAgreed(const std::string& otherName, int pointsToWin) = 0;
    // The dealer draw is settled (the ranks differ): this side's card and the other's. The
    // owner shows it, sets the state's Dealer as the engine's dealer draw does, and starts
    // the match (StartMatch), whose deal then waits on the referee.
    virtual void DealerDrawn(int ownCard, int otherCard) = 0;
    // Guest: whether this side keeps the match the host resumes, in that state and to that
    // target. False ends the match (UnknownMatch) and nothing is dealt.
    virtual bool HoldsMatch(const MatchResume& /*resume*/, int /*pointsToWin*/) { return false; }
    // Both sides agreed to go on with a kept match: no dealer draw. The owner sets the score
    // and the leader of the next hand (`ownLeads`) and starts the match, as after DealerDrawn.
    virtual void MatchResumed(const MatchResume& /*resume*/, bool /*ownLeads*/) {}
    // A hand's whole deal and every play checked against the keys both sides revealed.
    virtual void HandVerified(int /*hand*/) {}
    // The match is over before its end. The other side has been told, unless it is the one
    // that ended it. `detail` is a line in English for the log.
    virtual void MatchEnded(EndReason why, const std::string& detail) = 0;
};

class Referee final : public CardSource, public Seat, public ChainedObserver {
  public:
    // `ctx` is this side's game: the referee reads the position from its state, puts shown
    // cards in the place of their stand-ins, and calls ContinueDeal and PlayDeferredSeat.
    Referee(Role role, GameContext& ctx, RefereeEvents& events);
    ~Referee() override;

    // Sends this side's name (and, from the host, the target and any kept match it resumes;
    // the guest answers the host's); the host then starts the dealer draw, or on a resume the
    // next hand once the guest agreed.
    void Start(const std::string& ownName, int pointsToWin,
               const std::optional<MatchResume>& resume = std::nullopt);
    // One message from the other side, as the session delivered it. Never throws: a message
    // that breaks the protocol or the rules ends the match (MatchEnded).
    void Receive(std::span<const std::uint8_t> message);
    // This side leaves the match: the other side is told.
    void Stop();
    bool Ended() const;
    // True while the referee waits for a message the other program sends without its
    // player (a shuffle, keys): the owner times that wait and calls ReplyTimedOut.
    bool WaitingForMachine() const;
    void ReplyTimedOut();
    // After MatchEnded(PeerDetected): what the other side said it detected.
    EndReason OtherSideReason() const;
    // Whether the host's side leads hand `hand` (1, 2, ...), once the first leader is known
    // (the dealer draw settled, or the resume agreed).
    bool HostLeadsHand(int hand) const;
    // The shuffles this side makes for its next decks, in turn, then random ones again: for a
    // test that needs a given deal (a dealer draw of equal ranks, a table dealt again).
    void PresetShuffles(const std::vector<std::array<std::uint8_t, 40>>& orders);

    // CardSource: a step is ready once its cards' keys have come.
    bool Ready(DealStep step) override;
    int Draw(int to) override;
    // Seat: the other side's play comes later, through Receive; or now, when it came while
    // this side's flow was still behind (a hand's first play).
    SeatPlay ChoosePlay(MatchState&, int side) override;
    // This side's plays go to the other side.
    void OnCapture(const MatchState& state, int side, int card, const CaptureOption& option,
                   bool sweep) override;
    void OnDiscard(const MatchState& state, int side, int card) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace trivo::net
