// SPDX-License-Identifier: GPL-3.0-or-later
// What the player's record keeps of one match: its settings, its hands with each side's
// figures, what each side was dealt (for the shuffle check), the outcome and the flags that
// keep replays, hinted and resumed matches apart in the figures. A recorder fills it from the
// flow's events; the storage keeps it (platform/MatchRecords.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameContext.h"

namespace trivo {

// One side's share of one hand, as the hand score shows it.
struct HandFigures {
    std::int32_t Points = 0;
    std::int32_t Cards = 0;
    std::int32_t Coins = 0;
    bool Seven = false;  // took the seven of coins
    bool Prime = false;  // won the prime point
    std::int32_t Sweeps = 0;
    // Dealt to this side over the hand's six deals (the table's cards count for neither).
    bool SevenDealt = false;
    std::int32_t AcesDealt = 0;
    bool operator==(const HandFigures&) const = default;
};

struct HandRecord {
    std::array<HandFigures, 3> Side{};  // [SideComputer], [SidePlayer]; entry 0 unused
    bool operator==(const HandRecord&) const = default;
};

enum class MatchResult : std::int32_t {
    Abandoned = 0,
    ComputerWon = 1,
    PlayerWon = 2,
    Tie = 3,
};

// The level of a match against another person's program, kept apart from the computer's.
inline constexpr char kNetworkLevel[] = "network";

struct MatchRecord {
    std::int64_t EndedAt = 0;  // seconds since 1970, when it was finished or abandoned
    std::string Level = "standard";
    std::int32_t Target = 11;
    std::int32_t DeckStyle = 0;
    std::uint64_t DealNumber = 0;
    std::vector<HandRecord> Hands;
    std::array<std::int32_t, 3> Score{};
    MatchResult Result = MatchResult::Abandoned;
    bool Replayed = false;  // dealt from a number the player gave
    bool Hinted = false;    // the player asked for a hint
    bool Resumed = false;   // stopped with the window, or cut off on the network, and carried on
    // A network match: its id (the same on both sides) and whether this side hosted it. A
    // later record of the same match and side (resumed after a lost connection) takes the
    // place of the earlier one, so the match counts once.
    std::string NetworkId;
    bool Hosted = false;
    bool operator==(const MatchRecord&) const = default;
};

// The cards a deal gave each side, added to the hand being recorded; and the hand's score.
void RecordDeal(MatchRecord& record, const MatchState& state);
void RecordHandScore(MatchRecord& record, const HandTally& tally);

// Fills a MatchRecord from the flow's events; hands every event on to `next` too, so it sits
// in front of the observer the table already has.
// A play as the table shows it before its OK: the card, and either laid on the table (it shows
// in its hand slot only) or the table cards it took, by their table slots (they show, marked,
// until the OK).
struct ShownPlay {
    std::int32_t Card = 0;
    bool Laid = false;
    Slots<kTableCapacity> Taken{};  // [slot]: the card taken from it, 0 for none
    bool operator==(const ShownPlay&) const = default;
};

class MatchRecorder final : public ChainedObserver {
  public:
    explicit MatchRecorder(PlayObserver* next = nullptr) : ChainedObserver(next) {}
    MatchRecord& Record() { return record_; }
    const MatchRecord& Record() const { return record_; }
    // The match whose events come now; its hands so far, for a resumed one.
    void Begin(MatchRecord record) { record_ = std::move(record); }

    void OnMatchStarted(const MatchState& state) override;
    void OnTableDealt(const MatchState& state) override;
    void OnCardsDealt(const MatchState& state) override;
    void OnCapture(const MatchState& state, int side, int card, const CaptureOption& option,
                   bool sweep) override;
    void OnDiscard(const MatchState& state, int side, int card) override;
    void OnHandScored(const MatchState& state, const HandTally& tally) override;
    void OnMatchDecided(const MatchState& state) override;
    void OnHint(const MatchState& state) override;
    // Called once a match is decided, with its record complete.
    void SetOnDecided(std::function<void(const MatchRecord&)> decided) {
        decided_ = std::move(decided);
    }

    // The cards each side's sweep pictures show in the hand in play (the fifth the latest).
    using SweepPictures = std::array<Slots<kSweepSlotsShown>, 3>;
    const SweepPictures& Sweeps() const { return sweeps_; }
    void SetSweeps(const SweepPictures& sweeps) { sweeps_ = sweeps; }

    // The computer's latest play: what the table shows of it while its OK button waits.
    const ShownPlay& ComputerPlay() const { return computerPlay_; }
    void SetComputerPlay(const ShownPlay& play) { computerPlay_ = play; }

  private:
    MatchRecord record_;
    SweepPictures sweeps_{};
    ShownPlay computerPlay_{};
    std::function<void(const MatchRecord&)> decided_;
};

}  // namespace trivo
