// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/CaptureSearch.h"
#include "engine/RandomSource.h"
#include "tests/support/RulesFixture.h"

namespace trivo {
namespace {

// Checks the captures FindCaptures lists for the player's hand, both which sets it finds and the
// order they come in. Search lays the cards in a MatchState, runs the search and copies its
// options into Opt values, which are compared whole. Short positions pin down the single rules,
// long ones the number of options, and random ones are compared with BruteForce, which works the
// list out independently. Cards are codes from 1 to 40, ten to a suit, so 14 is the 4 of the
// second suit.
struct Opt {
    int sum, count;
    std::vector<int> slots;
    int hand;
    friend bool operator==(const Opt&, const Opt&) = default;
};

// Lets a failed comparison print readable options: sum 6 from table slots 1 and 3 with hand slot 2
// shows as {6, 2, (1 3 ), 2}.
std::ostream& operator<<(std::ostream& os, const Opt& o) {
    os << "{" << o.sum << ", " << o.count << ", (";
    for (int s : o.slots) os << s << " ";
    return os << "), " << o.hand << "}";
}

// Vector index 0 goes to slot 1, as slot 0 is not used for cards. The state stays with the caller,
// so a test can also check what the search left in it.
std::vector<Opt> Search(MatchState& state, const std::vector<int>& table,
                        const std::vector<int>& hand) {
    state.TableCards.fill(0);
    for (std::size_t i = 0; i < table.size(); ++i) state.TableCards[i + 1] = table[i];
    // At least kShownTableSlots however few cards there are; a longer table raises it to its own
    // size.
    state.TableExtent = std::max<int>(kShownTableSlots, static_cast<int>(table.size()));
    for (std::size_t i = 0; i < hand.size(); ++i) state.Hands[SidePlayer][i + 1] = hand[i];
    state.CardsInHand = static_cast<int>(hand.size());
    FindCaptures(state, SidePlayer);
    std::vector<Opt> out;
    // Options and TakeSlots both count from 1. Only the container changes in the copy: the slot
    // numbers in Opt::slots still count from 1.
    for (int n = 1; n <= state.OptionCount; ++n) {
        const CaptureOption& o = state.Option(n);
        Opt opt{o.RankSum, o.TakeCount, {}, o.HandSlot};
        for (int k = 1; k <= o.TakeCount; ++k) opt.slots.push_back(o.TakeSlots[k]);
        out.push_back(opt);
    }
    return out;
}

// Holds ranks, not card codes; the test picks the suits. The slots in expected are positions in
// tableRanks and handRanks, counted from 1.
struct SearchCase {
    const char* name;
    std::vector<int> handRanks, tableRanks;
    std::vector<Opt> expected;
};

// In "rule per hand card" the 4 finds a 4 in slot 3 and may take nothing else, while the 6 finds
// no 6 and gets 2 + 4 twice, from slots 1, 3 and 2, 3. In "no five-card sets" only all five cards
// add up to 7, so the list stays empty.
TEST(CaptureSearch, RulesAndOrder) {
    const SearchCase cases[] = {
        {"empty table", {5, 3}, {}, {}},
        {"single blocks the sum", {5}, {5, 2, 3}, {{5, 1, {1}, 1}}},
        {"each equal card its own single", {5}, {5, 5}, {{5, 1, {1}, 1}, {5, 1, {2}, 1}}},
        {"rule per hand card",
         {4, 6},
         {2, 2, 4},
         {{4, 1, {3}, 1}, {6, 2, {1, 3}, 2}, {6, 2, {2, 3}, 2}}},
        {"four-card set only", {6}, {1, 1, 2, 2}, {{6, 4, {1, 2, 3, 4}, 1}}},
        {"no five-card sets", {7}, {1, 1, 1, 1, 3}, {}},
        {"a ten takes four", {10}, {1, 2, 3, 4}, {{10, 4, {1, 2, 3, 4}, 1}}},
        {"pairs, then triples, lexicographic",
         {6},
         {1, 5, 2, 3, 4},
         {{6, 2, {1, 2}, 1}, {6, 2, {3, 5}, 1}, {6, 3, {1, 3, 4}, 1}}},
        {"equal hand cards repeat the sets",
         {3, 3},
         {1, 2},
         {{3, 2, {1, 2}, 1}, {3, 2, {1, 2}, 2}}},
        {"a face card by sum", {10}, {4, 6}, {{10, 2, {1, 2}, 1}}},
    };
    for (const SearchCase& c : cases) {
        MatchState state;
        std::vector<int> handCards, tableCards;
        // Table cards from suits 2..4 first, hand cards from the remaining suits of each rank.
        std::vector<int> used(11, 0);
        // Gives the next unused suit of a rank, so no card appears twice between table and hand.
        // The first 5 is (2 - 1) * 10 + 5 = 15, the second 25. A case may hold at most four cards
        // of one rank, or kSuitOrder is overrun.
        auto card = [&used](int rank) {
            static constexpr int kSuitOrder[4] = {2, 3, 4, 1};
            return (kSuitOrder[used[rank]++] - 1) * 10 + rank;
        };
        for (int r : c.tableRanks) tableCards.push_back(card(r));
        for (int r : c.handRanks) handCards.push_back(card(r));
        EXPECT_EQ(Search(state, tableCards, handCards), c.expected) << c.name;
        // Search sets TableExtent but not TableCount, so this shows that FindCaptures counted the
        // cards itself.
        EXPECT_EQ(state.TableCount, static_cast<int>(c.tableRanks.size())) << c.name;
    }
}

TEST(CaptureSearch, ClearsTheTurnFlagsAndRanks) {
    MatchState state;
    // Leftovers of an earlier turn, planted for the search to clear. Slot 7 holds no card, so its
    // rank 9 has to become 0.
    state.SweepPending = true;
    state.KeepSlots = {false, true, true, true};
    state.TableRanks[7] = 9;
    Search(state, {3, 14}, {23});
    EXPECT_FALSE(state.SweepPending);
    EXPECT_FALSE(state.KeepSlots[1] || state.KeepSlots[2] || state.KeepSlots[3]);
    EXPECT_EQ(state.TableRanks[1], 3);
    EXPECT_EQ(state.TableRanks[2], 4);
    EXPECT_EQ(state.TableRanks[7], 0);
    EXPECT_EQ(state.HandRanks[1], 3);
}

TEST(CaptureSearch, KeepsEveryOptionBeyondTwenty) {
    struct Case {
        std::vector<int> table, hand;
        int expected;
    };
    // The first row has four pairs 3 + 6 and four triples of 3s, 8 sets for each 9 and 24 in all.
    // The second has 1 pair, 12 triples and 1 set of four, 14 * 3 = 42. The third has 1 + 36 + 44
    // = 81 sets, times 3.
    const Case cases[] = {
        {{3, 13, 23, 33, 6}, {9, 19, 29}, 24},      // four 3s and a 6 against three 9s
        {{2, 12, 22, 32, 4, 14}, {8, 18, 28}, 42},  // four 2s and two 4s against three 8s
        {{1, 11, 21, 31, 2, 12, 22, 32, 3, 13}, {6, 16, 26}, 243},
    };
    for (const Case& c : cases) {
        MatchState state;
        const auto options = Search(state, c.table, c.hand);
        EXPECT_EQ(state.OptionCount, c.expected);
        // Stops the test on a wrong length, as the loop below indexes options up to c.expected.
        ASSERT_EQ(static_cast<int>(options.size()), c.expected);
        // Grouped by hand slot; the same sets for each equal hand card.
        const int perCard = c.expected / 3;
        // With 8 sets per card, index 8 is the first option of hand slot 2 and must take the same
        // slots as index 0.
        for (int n = 0; n < c.expected; ++n) {
            EXPECT_EQ(options[n].hand, n / perCard + 1);
            EXPECT_EQ(options[n].slots, options[n % perCard].slots);
        }
    }
}

// The whole list, computed the slow way: every subset of table positions by size, then
// lexicographic, filtered by the rules.
std::vector<Opt> BruteForce(const std::vector<int>& table, const std::vector<int>& hand) {
    std::vector<Opt> out;
    const int n = static_cast<int>(table.size());
    for (int h = 0; h < static_cast<int>(hand.size()); ++h) {
        const int r = CardRank(hand[h]);
        bool single = false;
        for (int i = 0; i < n; ++i) {
            if (CardRank(table[i]) == r) {
                out.push_back({r, 1, {i + 1}, h + 1});
                single = true;
            }
        }
        // An equal card rules out sums for this hand card only; the next one starts afresh.
        if (single) continue;
        for (int size = 2; size <= 4; ++size) {
            std::vector<std::vector<int>> sets;
            // Each bit stands for one table position, so ten cards make 1024 subsets for each
            // size.
            for (unsigned mask = 0; mask < (1u << n); ++mask) {
                if (__builtin_popcount(mask) != size) continue;
                std::vector<int> slots;
                int sum = 0;
                for (int i = 0; i < n; ++i) {
                    if (mask & (1u << i)) {
                        slots.push_back(i + 1);
                        sum += CardRank(table[i]);
                    }
                }
                if (sum == r) sets.push_back(slots);
            }
            // Masks don't count up in lexicographic order: slots 2, 3 are mask 6 and come before
            // slots 1, 4, which are mask 9. Sorting within one size keeps smaller sets ahead of
            // larger ones.
            std::sort(sets.begin(), sets.end());
            for (auto& s : sets) out.push_back({r, size, s, h + 1});
        }
    }
    return out;
}

// The fixed seed gives the same 3000 positions on every run, so a trial number is enough to find a
// failure again. Table and hand are cut from one shuffled deck and never share a card. Sizes run
// from 0 to 10 and from 0 to 3, empty ones included.
TEST(CaptureSearch, AgreesWithBruteForceOnRandomPositions) {
    SplitMix64 random(42);
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<int> deck(40);
        for (int i = 0; i < 40; ++i) deck[i] = i + 1;
        for (int i = 39; i > 0; --i) std::swap(deck[i], deck[random.Below(i + 1)]);
        const int tableSize = static_cast<int>(random.Below(11));
        const int handSize = static_cast<int>(random.Below(4));
        std::vector<int> table(deck.begin(), deck.begin() + tableSize);
        std::vector<int> hand(deck.begin() + tableSize, deck.begin() + tableSize + handSize);
        MatchState state;
        ASSERT_EQ(Search(state, table, hand), BruteForce(table, hand)) << "trial " << trial;
    }
}

// The only 6 on the table lies in slot 11. A search that stopped at ten slots would miss it and
// offer sums instead, beginning with 1 + 5 from slots 1 and 5.
TEST(CaptureSearch, TableBeyondTenSlots) {
    MatchState state;
    std::vector<int> table = {1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 26};  // eleven cards
    const auto options = Search(state, table, {16});
    EXPECT_EQ(state.TableCount, 11);
    ASSERT_FALSE(options.empty());
    EXPECT_EQ(options[0], (Opt{6, 1, {11}, 1}));
}

}  // namespace
}  // namespace trivo
