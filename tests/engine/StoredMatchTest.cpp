// SPDX-License-Identifier: GPL-3.0-or-later
// A match stopped and resumed goes on exactly as the same match played straight through; a
// stored match that fails its check is refused whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Dealing.h"
#include "engine/ExpertPlayer.h"
#include "engine/MatchEnd.h"
#include "engine/NullTableView.h"
#include "engine/PlayerInput.h"
#include "engine/StoredMatch.h"

namespace trivo {
namespace {}  // namespace

// For failure messages: a record by its settings and each hand's points.
void PrintTo(const MatchRecord& r, std::ostream* os) {
    *os << r.Level << " deal " << r.DealNumber << " to " << r.Target << ", " << r.Score[1] << ":"
        << r.Score[2] << ", result " << static_cast<int>(r.Result) << ", hands";
    for (const HandRecord& h : r.Hands) *os << ' ' << h.Side[1].Points << ':' << h.Side[2].Points;
}

namespace {

// Every event of the flow as a line, from which two runs are compared.
class EventLog final : public PlayObserver {
  public:
    std::vector<std::string> lines;
    void OnMatchStarted(const MatchState& s) override { Add("match", s.Dealer); }
    void OnTableDealt(const MatchState& s) override {
        Add("table", s.TableCards[1], s.TableCards[2], s.TableCards[3], s.TableCards[4]);
    }
    void OnCardsDealt(const MatchState& s) override {
        Add("deal", s.Hands[1][1], s.Hands[1][2], s.Hands[1][3], s.Hands[2][1], s.Hands[2][2],
            s.Hands[2][3]);
    }
    void OnCapture(const MatchState&, int side, int card, const CaptureOption& o,
                   bool sweep) override {
        Add("capture", side, card, o.TakeCount, sweep);
    }
    void OnDiscard(const MatchState&, int side, int card) override { Add("lay", side, card); }
    void OnHandScored(const MatchState&, const HandTally& t) override {
        Add("score", t.HandPoints[1], t.HandPoints[2], t.MatchTotal[1], t.MatchTotal[2]);
    }

  private:
    template <typename... N>
    void Add(const char* name, N... n) {
        std::string line = name;
        ((line += ' ' + std::to_string(n)), ...);
        lines.push_back(line);
    }
};

// Plays the match; at the chosen moment (a number of waits of the flow, counted) the match is
// stored as the window's closing would store it.
class Host final : public GameHost {
  public:
    std::function<void()> onWait;  // at a modal wait: the hand score, the outcome question
    int matchesLeft = 2;
    bool closed = false;
    void ShowMessage(std::string_view) override {}
    Answer AskQuestion(std::string_view) override {
        if (onWait) onWait();
        return Answer::Yes;
    }
    void RunDealerDraw() override {
        if (--matchesLeft < 0) closed = true;
    }
    void ShowHandScore(const HandTally&) override {
        if (onWait) onWait();
    }
    void HideHandScore() override {}
    void SetMatchMenus(bool) override {}
    void PlaySoundFile(std::string_view) override {}
    void CloseTableWindow() override { closed = true; }
};

// A player without a state of its own: which play follows from the position alone.
SeatPlay PlayerChoice(const MatchState& s) {
    const int slot = 1 + (s.SeenTotal + s.TableCount) % s.CardsInHand;
    for (int n = 1; n <= s.OptionCount; ++n)
        if (s.Option(n).HandSlot == slot) return {slot, n};
    return {slot, 0};
}

enum class StopAt { PlayerTurn, ComputerShown, ScoreButton, HandScore, Question };

struct Table {
    MatchState state;
    SplitMix64 cards{0};
    NullTableView view;
    Host host;
    EventLog log;
    MatchRecorder recorder{&log};
    std::unique_ptr<ExpertSeat> expert;
    GameContext ctx{state, view, host, cards, &recorder, nullptr};

    Table(std::uint64_t seed, bool withExpert) : cards(seed) {
        state.Dealer = SidePlayer;
        recorder.Record().DealNumber = seed;
        if (withExpert) SeatExpert(seed, 0);
    }
    void SeatExpert(std::uint64_t deal, std::uint64_t moves) {
        expert = std::make_unique<ExpertSeat>(deal + kComputerSeatSeed, ExpertBudget{60, 4});
        expert->SetMoves(moves);
        ctx.computerSeat = expert.get();
    }
    MatchSuspension Extra() const {
        return {0,
                cards.State(),
                expert ? expert->Moves() : 0,
                recorder.Record(),
                recorder.Sweeps(),
                ctx.display.EquationText,
                ResumePointOf(state) == ResumePoint::ComputerShown ? recorder.ComputerPlay()
                                                                   : ShownPlay{}};
    }
    // One step of the flow at a resting point; the counted waits drive `stop`.
    void Step() {
        if (state.DealNumber == state.DealsPerHand) {
            BConta_PuntiClick(ctx);
        } else if (state.TurnOrder[state.TurnIndex] == SideComputer) {
            BitBtn2Click(ctx);
        } else {
            PlayerPlays(ctx, PlayerChoice(state));
        }
    }
};

StopAt Kind(const MatchState& s, bool modalWait) {
    if (modalWait) return s.MatchOutcome != 0 ? StopAt::Question : StopAt::HandScore;
    switch (ResumePointOf(s)) {
        case ResumePoint::PlayerTurn:
            return StopAt::PlayerTurn;
        case ResumePoint::ComputerShown:
            return StopAt::ComputerShown;
        default:
            return StopAt::ScoreButton;
    }
}

struct Case {
    const char* name;
    StopAt at;
    int nth;  // the nth such point of the run
    bool expert;
};

class Resume : public testing::TestWithParam<Case> {};

TEST_P(Resume, GoesOnAsTheStraightMatch) {
    const Case c = GetParam();
    constexpr std::uint64_t kSeed = 2027;
    Table straight(kSeed, c.expert);
    std::string stored;
    std::size_t storedAt = 0;
    int matchesLeft = 0;
    int seen = 0;
    auto store = [&](bool modal) {
        if (!stored.empty() || Kind(straight.state, modal) != c.at || ++seen < c.nth) return;
        stored = EncodeMatch(straight.state, straight.Extra());
        storedAt = straight.log.lines.size();
        matchesLeft = straight.host.matchesLeft;
    };
    straight.host.onWait = [&] { store(true); };
    StartMatch(straight.ctx);
    while (!straight.host.closed) {
        store(false);
        straight.Step();
    }
    ASSERT_FALSE(stored.empty()) << "the run never reached the point";

    Table resumed(0, c.expert);
    MatchSuspension extra;
    std::string why;
    ASSERT_TRUE(DecodeMatch(stored, resumed.state, extra, why)) << why;
    resumed.cards = SplitMix64(extra.RandomState);
    if (c.expert) resumed.SeatExpert(extra.Record.DealNumber, extra.ComputerMoves);
    resumed.recorder.Begin(extra.Record);
    resumed.recorder.SetSweeps(extra.Sweeps);
    // As many matches still to come as the straight run had at that moment.
    resumed.host.matchesLeft = matchesLeft;
    ResumeMatch(resumed.ctx, extra);
    while (!resumed.host.closed) resumed.Step();

    const std::vector<std::string> rest(straight.log.lines.begin() + storedAt,
                                        straight.log.lines.end());
    EXPECT_GT(rest.size(), 10u);
    EXPECT_EQ(resumed.log.lines, rest);
    EXPECT_EQ(resumed.state.MatchScore, straight.state.MatchScore);
    EXPECT_EQ(resumed.cards.State(), straight.cards.State());
    // The record of the match goes on too: the hands before the stop are in it.
    if (c.at != StopAt::Question) {
        EXPECT_EQ(resumed.recorder.Record(), straight.recorder.Record());
    }
}

INSTANTIATE_TEST_SUITE_P(
    StoppedAt, Resume,
    testing::Values(Case{"FirstPlayerTurn", StopAt::PlayerTurn, 1, false},
                    Case{"MidDeal", StopAt::PlayerTurn, 23, false},
                    Case{"ComputerPlayOnShow", StopAt::ComputerShown, 40, false},
                    Case{"ScoreButton", StopAt::ScoreButton, 2, false},
                    Case{"HandScoreShown", StopAt::HandScore, 3, false},
                    Case{"OutcomeQuestion", StopAt::Question, 1, false},
                    Case{"MidDealAgainstTheExpert", StopAt::PlayerTurn, 30, true}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A match to tamper with: stopped at the second hand's first `point`.
std::string SampleMatch(MatchState& state, ResumePoint point = ResumePoint::PlayerTurn,
                        MatchSuspension* extra = nullptr) {
    Table run(99, false);
    StartMatch(run.ctx);
    while (!(run.state.HandCount == 1 && ResumePointOf(run.state) == point)) run.Step();
    state = run.state;
    if (extra != nullptr) *extra = run.Extra();
    return EncodeMatch(run.state, run.Extra());
}

// Rewrites the text's line `name` by `edit` and puts a fresh checksum on it, so that only the
// check of what the match says can refuse it.
std::string Tampered(std::string text, const std::string& name,
                     const std::function<void(std::vector<long long>&)>& edit) {
    const std::size_t check = text.rfind("check ");
    std::string body = text.substr(0, check), out;
    std::size_t at = 0;
    while (at < body.size()) {
        const std::size_t end = body.find('\n', at);
        std::string line = body.substr(at, end - at);
        at = end + 1;
        if (line.rfind(name + ' ', 0) == 0) {
            std::vector<long long> n;
            for (std::size_t p = name.size(); p < line.size();) {
                std::size_t used = 0;
                n.push_back(std::stoll(line.substr(p), &used));
                p += used;
            }
            edit(n);
            line = name;
            for (long long v : n) line += ' ' + std::to_string(v);
        }
        out += line + '\n';
    }
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char ch : out) hash = (hash ^ static_cast<unsigned char>(ch)) * 0x100000001b3ULL;
    return out + "check " + std::to_string(hash) + '\n';
}

TEST(StoredMatchCheck, RefusesABrokenMatchWholeAndChangesNothing) {
    MatchState original;
    const std::string good = SampleMatch(original);
    std::string flipped = good;
    flipped[flipped.find("table ") + 6] ^= 1;
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"a flipped digit", flipped},
        {"cut short", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"a card in two places",
         Tampered(good, "hand", [](auto& n) { n[0] = n[1] != 0 ? n[1] : 1; })},
        {"a card dealt twice over",
         Tampered(good, "table", [&](auto& n) { n[9] = original.Hands[SidePlayer][1]; })},
        {"a pile miscounted", Tampered(good, "pile", [](auto& n) { ++n[0]; })},
        {"a score without its hands", Tampered(good, "match", [](auto& n) { n[1] += 3; })},
        {"no such target", Tampered(good, "settings", [](auto& n) { n[0] = 12; })},
        {"the turn out of range", Tampered(good, "turn", [](auto& n) { n[6] = 7; })},
    };
    for (const auto& [name, text] : bad) {
        MatchState state;
        state.PlayerName = "Kept";
        MatchSuspension extra;
        extra.NextDeal = 5;
        std::string why;
        EXPECT_FALSE(DecodeMatch(text, state, extra, why)) << name;
        EXPECT_FALSE(why.empty()) << name;
        EXPECT_EQ(state.HandCount, 0) << name;
        EXPECT_EQ(state.PlayerName, "Kept") << name;
        EXPECT_EQ(extra.NextDeal, 5u) << name;
    }
    MatchState state;
    MatchSuspension extra;
    std::string why;
    ASSERT_TRUE(DecodeMatch(good, state, extra, why)) << why;
    EXPECT_EQ(static_cast<const Position&>(state), static_cast<const Position&>(original));
    EXPECT_EQ(state.HandHistory[SidePlayer][1], original.HandHistory[SidePlayer][1]);
}

// The computer's play on show comes back as it was stored (the table shows it again), and one
// that the match does not hold where the rules put it is refused.
TEST(StoredMatchCheck, TheComputersPlayOnShow) {
    MatchState original;
    MatchSuspension stored;
    const std::string good = SampleMatch(original, ResumePoint::ComputerShown, &stored);
    ASSERT_NE(stored.Shown.Card, 0);
    MatchState state;
    MatchSuspension extra;
    std::string why;
    ASSERT_TRUE(DecodeMatch(good, state, extra, why)) << why;
    EXPECT_EQ(extra.Shown, stored.Shown);

    // The line: the taken cards by table slot, then the card and whether it was laid.
    const std::size_t cardAt = kTableCapacity, laidAt = kTableCapacity + 1;
    const int inHand = original.Hands[SidePlayer][1];
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"a card from the player's hand",
         Tampered(good, "shown", [&](auto& n) { n[cardAt] = inHand; })},
        {"laid and taking at once",
         Tampered(good, "shown", [&](auto& n) { n[laidAt] = 1 - n[laidAt]; })},
        {"taken from a slot that still holds a card",
         Tampered(good, "shown",
                  [&](auto& n) {
                      for (int slot = 1; slot <= kTableCapacity; ++slot)
                          if (original.TableCards[slot] != 0) n[slot - 1] = inHand;
                  })},
    };
    for (const auto& [name, text] : bad) {
        MatchState refused;
        EXPECT_FALSE(DecodeMatch(text, refused, extra, why)) << name;
        EXPECT_EQ(refused.HandCount, 0) << name;
    }
}

}  // namespace
}  // namespace trivo
