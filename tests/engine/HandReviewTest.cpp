// SPDX-License-Identifier: GPL-3.0-or-later
// The hand review: a recorded hand plays again to the flow's very positions and score; the
// review is the same every time, its losses are measured against the preferred play, and a
// cancel stops it. The master's reading of the other side's plays; the ladder's names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ExpertPlayer.h"
#include "engine/HandReview.h"
#include "engine/Ladder.h"
#include "engine/MatchRecord.h"
#include "engine/PlayerInput.h"
#include "tools/selfplay/SelfPlay.h"

using namespace trivo;

namespace {

// Whole hands of self-play, recorded, with the flow's view at each of the player's turns
// and the points each hand scored.
struct Recorded {
    std::vector<HandReplay> hands;
    std::vector<std::vector<SeatView>> views;  // per hand
    std::vector<Slots<2>> points;
};

Recorded RecordHands(std::uint64_t seed, int matches, PlayerKind player) {
    // In front of the recorder: the player's view as each of its plays is made.
    struct Watcher final : SelfPlayWatcher, PlayObserver {
        PlayObserver* InFrontOf(PlayObserver& driver) override {
            recorder.SetNext(&driver);
            return this;
        }
        void OnMatchStarted(const MatchState& s) override { recorder.OnMatchStarted(s); }
        void OnCardsDealt(const MatchState& s) override { recorder.OnCardsDealt(s); }
        void OnCapture(const MatchState& s, int side, int card, const CaptureOption& option,
                       bool sweep) override {
            if (side == SidePlayer) turns.push_back(SeeFrom(s, SidePlayer));
            recorder.OnCapture(s, side, card, option, sweep);
        }
        void OnDiscard(const MatchState& s, int side, int card) override {
            if (side == SidePlayer) turns.push_back(SeeFrom(s, SidePlayer));
            recorder.OnDiscard(s, side, card);
        }
        void OnHandScored(const MatchState& s, const HandTally& tally) override {
            recorder.OnHandScored(s, tally);
            out.hands.push_back(recorder.Hands().back());
            out.views.push_back(std::move(turns));
            turns.clear();
            out.points.push_back({0, tally.HandPoints[SideComputer], tally.HandPoints[SidePlayer]});
        }
        HandRecorder recorder;
        std::vector<SeatView> turns;
        Recorded out;
    } watcher;
    SelfPlayOptions options;
    options.Seed = seed;
    options.Matches = matches;
    options.Player = player;
    RunSelfPlay(options, nullptr, &watcher);
    return watcher.out;
}

const ReviewBudget kQuick{{800, 8}};

// A play of the view's list as the record writes it.
RecordedPlay AsRecorded(const SeatView& view, const Play& play) {
    RecordedPlay out{view.Side, view.Seen.Hands[view.Side][play.HandSlot], 0, false};
    for (int k = 1; k <= play.TakeCount; ++k)
        out.Taken |= std::uint64_t{1} << view.Seen.TableCards[play.TakeSlots[k]];
    return out;
}

bool Same(const RecordedPlay& a, const RecordedPlay& b) {
    return a.Side == b.Side && a.Card == b.Card && a.Taken == b.Taken;
}

}  // namespace

TEST(HandReviewTest, ARecordedHandPlaysAgainToTheFlowsViewsAndScore) {
    const Recorded recorded = RecordHands(21, 2, PlayerKind::Random);
    ASSERT_GE(recorded.hands.size(), 4u);
    int weighed = 0, lossy = 0;
    for (std::size_t h = 0; h < recorded.hands.size(); ++h) {
        const HandReplay& record = recorded.hands[h];
        EXPECT_EQ(record.Plays.size(), 36u);
        EXPECT_EQ(record.LaterDeals.size(), 5u);
        const HandReview review = ReviewHand(record, SidePlayer, kQuick);
        ASSERT_EQ(review.Plays.size(), record.Plays.size()) << "hand " << h;
        EXPECT_EQ(review.Points, recorded.points[h]) << "hand " << h;
        // Each of the player's turns is weighed from the very view the flow gave the player.
        std::size_t turn = 0;
        double total = 0.0;
        for (const ReviewedPlay& row : review.Plays) {
            if (row.Made.Side != SidePlayer) continue;
            ASSERT_LT(turn, recorded.views[h].size());
            const SeatView& view = recorded.views[h][turn++];
            PlayList plays;
            view.Seen.LegalPlays(plays);
            EXPECT_EQ(row.Choices, plays.Count);
            if (!row.Weighed) continue;
            const TurnWeights flow = WeighTurn(view, kQuick.Search);
            int made = -1;
            for (int i = 0; i < plays.Count; ++i)
                if (Same(AsRecorded(view, plays[i]), row.Made)) made = i;
            ASSERT_GE(made, 0);
            EXPECT_TRUE(Same(row.Preferred, AsRecorded(view, plays[flow.Preferred])));
            EXPECT_DOUBLE_EQ(row.Loss, flow.Worth[flow.Preferred] - flow.Worth[made]);
            EXPECT_GE(row.Loss, 0.0);
            EXPECT_LE(row.Loss, row.Spread);
            EXPECT_EQ(row.Mark, MarkFor(row.Loss));
            if (made == flow.Preferred) {
                EXPECT_EQ(row.Loss, 0.0);
            }
            ++weighed;
            lossy += row.Loss > 0.0;
            total += row.Loss;
        }
        EXPECT_EQ(turn, recorded.views[h].size());
        EXPECT_DOUBLE_EQ(review.TotalLoss, total);
    }
    EXPECT_GT(weighed, 20);
    EXPECT_GT(lossy, 5);  // the random player does lose points the review sees
}

// The window's chain, the hand recorder before the match recorder before the narrator: every
// event of the flow reaches the last link, and the hint marks the match's record.
TEST(HandReviewTest, TheRecordersPassEveryEventOnAndTheHintReachesTheMatchRecord) {
    struct Tail final : PlayObserver {
        std::vector<std::string> heard;
        void OnDealerDraw(int, int) override { heard.push_back("draw"); }
        void OnMatchStarted(const MatchState&) override { heard.push_back("match"); }
        void OnTableDealt(const MatchState&) override { heard.push_back("table"); }
        void OnCardsDealt(const MatchState&) override { heard.push_back("deal"); }
        void OnCapture(const MatchState&, int, int, const CaptureOption&, bool) override {
            heard.push_back("capture");
        }
        void OnDiscard(const MatchState&, int, int) override { heard.push_back("discard"); }
        void OnSweepUp(const MatchState&) override { heard.push_back("sweepup"); }
        void OnHandScored(const MatchState&, const HandTally&) override {
            heard.push_back("score");
        }
        void OnMatchDecided(const MatchState&) override { heard.push_back("decided"); }
        void OnHint(const MatchState&) override { heard.push_back("hint"); }
    } tail;
    MatchRecorder matches(&tail);
    HandRecorder hands(&matches);
    PlayObserver& first = hands;
    MatchState state;
    state.MatchOutcome = SidePlayer;
    first.OnDealerDraw(3, 5);
    first.OnMatchStarted(state);
    first.OnTableDealt(state);
    first.OnCardsDealt(state);
    first.OnCapture(state, SidePlayer, 4, CaptureOption{}, false);
    first.OnDiscard(state, SideComputer, 9);
    first.OnHint(state);
    first.OnSweepUp(state);
    first.OnHandScored(state, HandTally{});
    first.OnMatchDecided(state);
    EXPECT_EQ(tail.heard,
              (std::vector<std::string>{"draw", "match", "table", "deal", "capture", "discard",
                                        "hint", "sweepup", "score", "decided"}));
    EXPECT_TRUE(matches.Record().Hinted);
}

TEST(HandReviewTest, TheSameHandGivesTheSameReviewAndACancelStopsIt) {
    const Recorded recorded = RecordHands(8, 1, PlayerKind::Beginner);
    const HandReplay& record = recorded.hands.front();
    const HandReview first = ReviewHand(record, SidePlayer, kQuick);
    const HandReview second = ReviewHand(record, SidePlayer, kQuick);
    ASSERT_EQ(first.Plays.size(), second.Plays.size());
    for (std::size_t i = 0; i < first.Plays.size(); ++i) {
        EXPECT_EQ(first.Plays[i].Loss, second.Plays[i].Loss);
        EXPECT_TRUE(Same(first.Plays[i].Preferred, second.Plays[i].Preferred));
    }
    EXPECT_EQ(first.ExpertPoints, second.ExpertPoints);
    EXPECT_FALSE(first.Cancelled);

    int calls = 0, lastTotal = 0;
    const HandReview stopped = ReviewHand(record, SidePlayer, kQuick, [&](int done, int total) {
        ++calls;
        lastTotal = total;
        return done < 3;
    });
    EXPECT_TRUE(stopped.Cancelled);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(lastTotal, 19);  // the player's eighteen plays and the luck line
}

TEST(HandReviewTest, MarksAndAccuracyFollowTheLosses) {
    const struct {
        double loss;
        ReviewMark mark;
    } cases[] = {{0.0, ReviewMark::None},
                 {kInaccuracyLoss - 0.01, ReviewMark::None},
                 {kInaccuracyLoss, ReviewMark::Inaccuracy},
                 {kMistakeLoss, ReviewMark::Mistake},
                 {kBlunderLoss - 0.01, ReviewMark::Mistake},
                 {kBlunderLoss, ReviewMark::Blunder},
                 {30.0, ReviewMark::Blunder}};
    for (const auto& c : cases) EXPECT_EQ(MarkFor(c.loss), c.mark) << c.loss;
    HandReview good, poor;
    good.TotalSpread = 10.0;
    poor.TotalLoss = 3.0;
    poor.TotalSpread = 5.0;
    EXPECT_DOUBLE_EQ(Accuracy({good}), 100.0);
    EXPECT_DOUBLE_EQ(Accuracy({good, poor}), 80.0);
    EXPECT_DOUBLE_EQ(Accuracy({}), 100.0);
}

// The other side laid a two with a seven and a three open on the table, which a seven or a
// three of its own would have taken: the master reads that it holds neither.
TEST(MasterTest, ALayPastAnOpenCaptureMakesHandsThatCouldCaptureUnlikely) {
    Position p;
    p.ClearHand();
    p.TurnOrder = {0, SideComputer, SidePlayer};
    p.TableCards[1] = 17;  // seven of the second suit
    p.TableCards[2] = 23;  // three of the third
    // The computer: two of the fourth, four and five of the second; the player's hand.
    p.ReceiveDeal({32, 14, 15, 1, 9, 38});
    PlayList plays;
    p.LegalPlays(plays);
    ASSERT_EQ(plays.Count, 3);  // nothing to take: three lays
    p.Apply(plays[0]);          // the two laid
    const SeatView view = SeeFrom(p, SidePlayer, {0, 0, 0}, 11);
    ASSERT_EQ(view.OtherHandCards, 2);
    OpponentModel quick;
    quick.Searched = false;
    const double asDealt = OtherHandLikelihood(view, {14, 15}, quick);
    const double withSeven = OtherHandLikelihood(view, {27, 15}, quick);
    const double withThree = OtherHandLikelihood(view, {24, 33}, quick);  // a three takes the three
    EXPECT_GT(asDealt, 0.0);
    // The more a capture passed up was worth, the less likely the hand that had it.
    EXPECT_LT(withSeven, asDealt / 5);
    EXPECT_LT(withThree, asDealt / 2);
    EXPECT_LT(withSeven, withThree);
    // The expert's own search, softened, reads the same way.
    EXPECT_LT(OtherHandLikelihood(view, {27, 15}), OtherHandLikelihood(view, {14, 15}));
    // Before the other side has played this deal, its plays say nothing.
    Position fresh = p;
    fresh.ReceiveDeal({32, 14, 15, 1, 9, 38});
    fresh.TurnOrder = {0, SidePlayer, SideComputer};
    EXPECT_EQ(OtherHandLikelihood(SeeFrom(fresh, SidePlayer, {0, 0, 0}, 11), {27, 15}), 1.0);
    EXPECT_EQ(OtherHandLikelihood(SeeFrom(fresh, SidePlayer, {0, 0, 0}, 11), {27, 15}, quick), 1.0);
}

// The master's model searches the other side's earlier positions of the deal: taken back
// from the view, each is the public position the flow had at that play.
TEST(MasterTest, TheDealsEarlierPositionsAreTakenBackExactly) {
    struct Watcher final : SelfPlayWatcher, PlayObserver {
        PlayObserver* InFrontOf(PlayObserver& driver) override {
            next = &driver;
            return this;
        }
        void Before(const MatchState& s) {
            if (s.DealPlayCount == 0) before.clear();
            before.push_back(s);
            // At the player's turn, every earlier play of the deal.
            if (s.SideToMove() != SidePlayer) return;
            const SeatView view = SeeFrom(s, SidePlayer);
            for (int k = 0; k < s.DealPlayCount; ++k) {
                const Position back = PublicPositionBefore(view, k);
                const Position& was = before[static_cast<std::size_t>(k)];
                ++compared;
                sweepsUndone += was.SweepCount != s.SweepCount;
                std::vector<int> table, wasTable;
                for (int i = 1; i <= kTableCapacity; ++i) {
                    if (back.TableCards[i]) table.push_back(back.TableCards[i]);
                    if (was.TableCards[i]) wasTable.push_back(was.TableCards[i]);
                }
                std::sort(wasTable.begin(), wasTable.end());
                EXPECT_EQ(table, wasTable);
                EXPECT_EQ(back.CapturedFlags, was.CapturedFlags);
                EXPECT_EQ(back.PileCards, was.PileCards);
                EXPECT_EQ(back.PileCoins, was.PileCoins);
                EXPECT_EQ(back.SweepCount, was.SweepCount);
                EXPECT_EQ(back.SeenByRank, was.SeenByRank);
                EXPECT_EQ(back.TurnIndex, was.TurnIndex);
                EXPECT_EQ(back.CardsInHand, was.CardsInHand);
                EXPECT_EQ(back.DealPlayCount, k);
                EXPECT_EQ(back.SideToMove(), was.SideToMove());
            }
        }
        void OnCapture(const MatchState& s, int side, int card, const CaptureOption& option,
                       bool sweep) override {
            Before(s);
            next->OnCapture(s, side, card, option, sweep);
        }
        void OnDiscard(const MatchState& s, int side, int card) override {
            Before(s);
            next->OnDiscard(s, side, card);
        }
        PlayObserver* next = nullptr;
        std::vector<Position> before;
        int compared = 0, sweepsUndone = 0;
    } watcher;
    SelfPlayOptions options;
    options.Seed = 17;
    options.Matches = 3;
    RunSelfPlay(options, nullptr, &watcher);
    EXPECT_GT(watcher.compared, 200);
    EXPECT_GT(watcher.sweepsUndone, 0);  // some of them took a sweep back
}

TEST(LadderTest, EveryLevelHasOneNameAndTheBeginnerLosesToTheStandardPlayer) {
    for (Level level : kLevels) {
        Level read{};
        ASSERT_TRUE(LevelFromName(LevelName(level), read));
        EXPECT_EQ(read, level);
        EXPECT_NE(MakeLevelSeat(level, 1), nullptr);
    }
    Level untouched = Level::Expert;
    for (const char* name : {"", "Master", "random", "expert "})
        EXPECT_FALSE(LevelFromName(name, untouched)) << name;
    EXPECT_EQ(untouched, Level::Expert);

    SelfPlayOptions options;
    options.Seed = 40;
    options.Matches = 30;
    options.Computer = PlayerKind::Beginner;
    options.Player = PlayerKind::Standard;
    options.Duplicate = true;
    const SelfPlaySummary summary = RunSelfPlay(options, nullptr);
    EXPECT_LT(summary.KindWins[0] * 2, summary.Matches);
}
