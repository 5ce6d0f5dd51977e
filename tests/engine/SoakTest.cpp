// SPDX-License-Identifier: GPL-3.0-or-later
// Many seeded self-play hands, with the invariants of the rules checked after every action.
#include <gtest/gtest.h>

#include "engine/PlayerInput.h"
#include "tools/selfplay/SelfPlay.h"

namespace trivo {
namespace {

// Plays seeded self-play matches until at least 100,000 hands are done, checking the match state
// along the way. RunSelfPlay reports to the watcher: AfterAction checks where the cards lie while
// a hand is in progress, and AfterHandScored works the score out again from the captured cards and
// compares it with the engine's tally. A failed ASSERT_ leaves only the function it stands in, so
// the test looks for fatal failures between seeds. A second test compares the logs of two runs
// with one seed.
constexpr int kPrime[11] = {0, 16, 12, 13, 14, 15, 18, 21, 10, 10, 10};

class InvariantWatcher final : public SelfPlayWatcher {
  public:
    void AfterAction(const MatchState& state) override {
        ++actions;
        // A scored hand is checked in AfterHandScored instead; the action has already been
        // counted.
        if (state.HandScored) return;
        CheckCardsEachInOnePlace(state);
        CheckTablePacked(state);
        CheckHands(state);
        if (IsPlayerTurn(state)) CheckOptions(state, SidePlayer);
    }

    void AfterHandScored(const MatchState& state, const HandTally& tally) override {
        ++hands;
        for (int code = 1; code <= kCardCount; ++code) {
            // No card may be left over or taken twice. The counts below rely on this, as they look
            // at side 1 only and give side 2 the rest.
            ASSERT_EQ(state.CapturedFlags[1][code] + state.CapturedFlags[2][code], 1) << code;
        }
        int points[3] = {0, 0, 0};
        int cards = 0, coins = 0;
        for (int code = 1; code <= kCardCount; ++code) cards += state.CapturedFlags[1][code];
        for (int code = 1; code <= 10; ++code) coins += state.CapturedFlags[1][code];
        // The comparison picks the side and the added 0 or 1 settles a tie: 21 cards give side 1
        // the point, 19 give it to side 2, and 20 add 0.
        points[cards > 20 ? 1 : 2] += cards != 20;
        points[coins > 5 ? 1 : 2] += coins != 5;
        points[state.CapturedFlags[1][7] ? 1 : 2] += 1;
        int prime[3] = {0, 0, 0};
        for (int side = 1; side <= 2; ++side) {
            points[side] += state.SweepCount[side];
            for (int suit = 0; suit < 4; ++suit) {
                // The best card of each suit counts, and a suit with no capture adds 0. Sevens in
                // two suits, a six and an ace give 21 + 21 + 18 + 16 = 76.
                int best = 0;
                for (int rank = 1; rank <= 10; ++rank) {
                    if (state.CapturedFlags[side][suit * 10 + rank])
                        best = std::max(best, kPrime[rank]);
                }
                prime[side] += best;
            }
        }
        if (prime[1] != prime[2]) ++points[prime[1] > prime[2] ? 1 : 2];
        ASSERT_EQ(tally.HandPoints[1], points[1]);
        ASSERT_EQ(tally.HandPoints[2], points[2]);
        ASSERT_EQ(tally.PrimeTotal[1], prime[1]);
        ASSERT_EQ(tally.PrimeTotal[2], prime[2]);
        int history[3] = {0, 0, 0};
        for (int hand = 1; hand <= state.HandCount; ++hand) {
            for (int side = 1; side <= 2; ++side) history[side] += state.HandHistory[side][hand];
        }
        // The match score must equal the sum of the recorded hands, so a hand missing from the
        // history or entered twice shows here.
        ASSERT_EQ(history[1], state.MatchScore[1]);
        ASSERT_EQ(history[2], state.MatchScore[2]);
        maxTable = std::max(maxTable, state.TableExtent);
    }

    long actions = 0;
    long hands = 0;
    int maxTable = 0;
    long optionsChecked = 0;

  private:
    static void CheckCardsEachInOnePlace(const MatchState& state) {
        int places[kCardCount + 1] = {};
        for (int code = 1; code <= kCardCount; ++code) {
            // An undealt card counts as being in one place; once dealt it must be found in one
            // capture pile, table slot or hand slot. A total of 0 means a lost card, 2 a
            // duplicated one.
            places[code] += !state.DealtFlags[code];
            places[code] += state.CapturedFlags[1][code] + state.CapturedFlags[2][code];
        }
        for (int slot = 1; slot <= kTableCapacity; ++slot) {
            const int code = state.TableCards[slot];
            ASSERT_GE(code, 0);
            ASSERT_LE(code, kCardCount);
            if (code) ++places[code];
        }
        for (int side = 1; side <= 2; ++side) {
            for (int slot = 1; slot <= kHandSlots; ++slot) {
                if (state.Hands[side][slot]) ++places[state.Hands[side][slot]];
            }
        }
        for (int code = 1; code <= kCardCount; ++code)
            ASSERT_EQ(places[code], 1) << "card " << code;
    }

    static void CheckTablePacked(const MatchState& state) {
        bool gap = false;
        for (int slot = 1; slot <= kTableCapacity; ++slot) {
            // Cards in slots 1, 2 and 4 leave a hole at 3, which is noticed at slot 4; empty slots
            // after the last card are no hole.
            if (state.TableCards[slot] == 0) {
                gap = true;
            } else {
                // The computer's shown capture leaves holes until the OK button packs the table.
                const bool computerWaiting = state.TurnOrder[state.TurnIndex] == SideComputer &&
                                             state.DealNumber < state.DealsPerHand;
                if (!computerWaiting) {
                    ASSERT_FALSE(gap) << "table has a hole before " << slot;
                }
                ASSERT_LE(slot, state.TableExtent);
            }
        }
    }

    static void CheckHands(const MatchState& state) {
        if (state.DealNumber >= state.DealsPerHand) return;
        const int mover = state.TurnOrder[state.TurnIndex];
        for (int side = 1; side <= 2; ++side) {
            int held = 0;
            for (int slot = 1; slot <= kHandSlots; ++slot) held += state.Hands[side][slot] != 0;
            if (side == SideComputer && mover == SideComputer) {
                // Played and on display: one slot of the held ones is empty until OK.
                ASSERT_EQ(held, state.CardsInHand - 1);
                continue;
            }
            for (int slot = 1; slot <= kHandSlots; ++slot) {
                // With two cards held, slots 1 and 2 must be full and the later ones empty.
                ASSERT_EQ(state.Hands[side][slot] != 0, slot <= held) << "hand not closed up";
            }
        }
    }

    void CheckOptions(const MatchState& state, int side) {
        ASSERT_EQ(state.OptionCount, static_cast<int>(state.CaptureOptions.size()));
        int lastHand = 0;
        for (int n = 1; n <= state.OptionCount; ++n) {
            const CaptureOption& o = state.Option(n);
            ++optionsChecked;
            // Options come in rising order of hand slot; a slot may repeat, as one card can have
            // several captures.
            ASSERT_GE(o.HandSlot, lastHand);
            lastHand = o.HandSlot;
            ASSERT_LE(o.HandSlot, state.CardsInHand);
            const int r = CardRank(state.Hands[side][o.HandSlot]);
            ASSERT_EQ(o.RankSum, r);
            ASSERT_GE(o.TakeCount, 1);
            ASSERT_LE(o.TakeCount, 4);
            int sum = 0;
            for (int k = 1; k <= o.TakeCount; ++k) {
                ASSERT_GE(o.TakeSlots[k], 1);
                ASSERT_LE(o.TakeSlots[k], state.TableCount);
                if (k > 1) {
                    // Strictly rising slots keep one table card from being counted twice in a sum.
                    ASSERT_GT(o.TakeSlots[k], o.TakeSlots[k - 1]);
                }
                sum += CardRank(state.TableCards[o.TakeSlots[k]]);
            }
            ASSERT_EQ(sum, r);
            bool single = false;
            for (int i = 1; i <= state.TableCount; ++i)
                single |= CardRank(state.TableCards[i]) == r;
            // A table card of equal rank rules out sums: with 7, 3 and 4 on the table, a 7 may
            // take the 7 but not 3 + 4.
            ASSERT_EQ(o.TakeCount == 1, single) << "sums offered beside a single";
        }
    }
};

TEST(Soak, HundredThousandHandsKeepTheRules) {
    InvariantWatcher watcher;
    long hands = 0;
    for (std::uint64_t seed = 1; hands < 100'000 && !testing::Test::HasFatalFailure(); ++seed) {
        SelfPlayOptions options;
        options.Seed = seed;
        options.Matches = 50;
        // Seeds 1, 2 and 3 give targets 16, 21 and 11, and then the cycle repeats.
        options.Target = static_cast<int>(11 + 5 * (seed % 3));
        const SelfPlaySummary summary = RunSelfPlay(options, nullptr, &watcher);
        ASSERT_EQ(summary.Matches, 50);
        ASSERT_EQ(summary.MatchesWon[1] + summary.MatchesWon[2], 50);
        ASSERT_EQ(summary.Plays, summary.Hands * 36);
        hands += summary.Hands;
    }
    EXPECT_GE(watcher.hands, 100'000);
    // Without this the option checks could pass by never having run.
    EXPECT_GT(watcher.optionsChecked, 0);
    std::printf("hands %ld, actions %ld, options checked %ld, largest table %d\n", watcher.hands,
                watcher.actions, watcher.optionsChecked, watcher.maxTable);
}

TEST(Soak, TheSameSeedPlaysTheSameLog) {
    std::FILE* first = std::tmpfile();
    std::FILE* second = std::tmpfile();
    SelfPlayOptions options;
    options.Seed = 99;
    options.Matches = 5;
    options.Log = true;
    RunSelfPlay(options, first);
    RunSelfPlay(options, second);
    std::rewind(first);
    std::rewind(second);
    std::string a, b;
    for (int c; (c = std::fgetc(first)) != EOF;) a += static_cast<char>(c);
    for (int c; (c = std::fgetc(second)) != EOF;) b += static_cast<char>(c);
    std::fclose(first);
    std::fclose(second);
    // Two empty logs would be equal too, so the log must hold something.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace trivo
