// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ExpertPlayer.h"

#include <memory>

#include "engine/CaptureEnumeration.h"
#include "engine/HandScore.h"
#include "engine/RandomSource.h"

namespace trivo {

namespace {

// Reaching the target ahead of the other side, or seeing it reach the target ahead: worth
// this many points of the hand beside the points themselves.
constexpr int kMatchBonus = 8;

// The quick policy's weights for a capture (whole points, the larger the better) and for
// keeping a card in hand rather than laying it down.
constexpr int kSweepValue = 100;
constexpr int kCardValue = 10;
constexpr int kCoinValue = 15;
constexpr int kSevenOfCoinsValue = 60;
constexpr int kSevenValue = 15;
constexpr int kSixValue = 5;
// Laying a card that leaves the table at a sum of 10 or less offers the other side a sweep.
constexpr int kOpenSweepCost = 30;

int CardWorth(int card) {
    const int rank = CardRank(card);
    return (card == kSevenOfCoins ? kSevenOfCoinsValue : 0) + (IsCoin(card) ? kCoinValue : 0) +
           (rank == 7 ? kSevenValue : 0) + (rank == 6 ? kSixValue : 0);
}

// The playout policy, for either side: the capture worth most (a sweep above all), else the
// card least worth keeping that opens no sweep. The first of equals, so it is deterministic.
// Runs after a play, which leaves TableCount fresh.
Play QuickPlay(const Position& p) {
    const int side = p.SideToMove();
    Slots<kTableCapacity> ranks{};
    RankSlots at;
    SumsBySize sums{};
    const int count = IndexTable(p.TableCards, p.TableExtent, ranks, at, sums);
    int tableSum = 0;
    for (int i = 1; i <= count; ++i) tableSum += ranks[i];
    Play best{};
    int bestValue = -1;
    for (int h = 1; h <= p.CardsInHand; ++h) {
        const int card = p.Hands[side][h];
        const int r = kRankOf[card];
        ForEachCapture(r, count, ranks, at, sums, [&](int n, int i, int j, int k, int l) {
            const Play play{r, n, {0, i, j, k, l}, h};
            int value =
                (p.IsSweep(play) ? kSweepValue : 0) + kCardValue * (n + 1) + CardWorth(card);
            for (int t : {i, j, k, l}) value += t ? CardWorth(p.TableCards[t]) : 0;
            if (value > bestValue) {
                bestValue = value;
                best = play;
            }
        });
    }
    if (bestValue >= 0) return best;
    int leastCost = 1 << 30;
    for (int h = 1; h <= p.CardsInHand; ++h) {
        const int card = p.Hands[side][h];
        const int cost = CardWorth(card) + (tableSum + CardRank(card) <= 10 ? kOpenSweepCost : 0);
        if (cost < leastCost) {
            leastCost = cost;
            best = {CardRank(card), 0, {}, h};
        }
    }
    return best;
}

// One way the unseen cards may lie: the other hand, then the deck in dealing order.
struct World {
    Position position;
    std::array<std::int32_t, kCardCount> stock{};
    int stockCount = 0;
};

// The cards the side has not seen: not in its hand, not on the table, in neither pile.
int UnseenCards(const SeatView& view, std::array<std::int32_t, kCardCount>& unseen) {
    const Position& p = view.Seen;
    Flags<kCardCount> known{};
    for (int k = 1; k <= kHandSlots; ++k) known[p.Hands[view.Side][k]] = true;
    for (int i = 1; i <= p.TableExtent; ++i) known[p.TableCards[i]] = true;
    int count = 0;
    for (int code = 1; code <= kCardCount; ++code) {
        if (!known[code] && !p.CapturedFlags[SideComputer][code] &&
            !p.CapturedFlags[SidePlayer][code]) {
            unseen[count++] = code;
        }
    }
    return count;
}

void Deal(const SeatView& view, const std::array<std::int32_t, kCardCount>& unseen, int count,
          SplitMix64& random, World& world) {
    world.position = view.Seen;
    std::array<std::int32_t, kCardCount> cards = unseen;
    for (int i = count - 1; i > 0; --i) {
        const int j = static_cast<int>(random.Next() % static_cast<std::uint64_t>(i + 1));
        std::swap(cards[i], cards[j]);
    }
    const int other = OtherSide(view.Side);
    int next = 0;
    for (int k = 1; k <= view.OtherHandCards && next < count; ++k) {
        world.position.Hands[other][k] = cards[next++];
    }
    world.stockCount = 0;
    while (next < count) world.stock[world.stockCount++] = cards[next++];
}

// The hand played out from a world after `first`; its worth to `side`.
int PlayOut(World world, const Play& first, const SeatView& view) {
    Position& p = world.position;
    int dealt = 0;
    Play play = first;
    for (;;) {
        const TurnStep step = p.Apply(play);
        if (step == TurnStep::HandOver) break;
        if (step == TurnStep::NewDeal) {
            std::array<std::int32_t, kDealSize> cards{};
            for (auto& card : cards) card = dealt < world.stockCount ? world.stock[dealt++] : 0;
            p.ReceiveDeal(cards);
        }
        play = QuickPlay(p);
    }
    p.GiveTableToLastCapturer();
    const HandTally tally = TallyHand(p);
    const int side = view.Side, other = OtherSide(view.Side);
    const int mine = tally.HandPoints[side], theirs = tally.HandPoints[other];
    int worth = mine - theirs;
    const int total = view.MatchScore[side] + mine;
    const int otherTotal = view.MatchScore[other] + theirs;
    if (total >= view.PointsToWin || otherTotal >= view.PointsToWin) {
        if (total > otherTotal) worth += kMatchBonus;
        if (otherTotal > total) worth -= kMatchBonus;
    }
    return worth;
}

// The candidate plays of a search and what each is worth, about 127 KiB, made once per thread
// at its first search and reused by every later one. As thread_local arrays they were part
// of the static TLS block that glibc zeroes at the start of every thread of the program, so
// Qt's event reader, its D-Bus thread and its image pools each carried (and touched) them.
struct SearchScratch {
    PlayList Candidates;
    std::array<long, kMostPlays> Worth;
};

SearchScratch& ThreadScratch() {
    thread_local std::unique_ptr<SearchScratch> scratch;
    if (!scratch) scratch = std::make_unique<SearchScratch>();
    return *scratch;
}

}  // namespace

SeatView SeeFrom(const MatchState& state, int side) {
    SeatView view;
    view.Seen = state;
    view.Seen.Hands[OtherSide(side)].fill(0);
    view.Seen.DealtFlags.fill(false);
    view.Side = side;
    // In the second play of a round the other side has played its card of the round.
    view.OtherHandCards = state.CardsInHand - (state.TurnIndex == 2 ? 1 : 0);
    view.MatchScore = state.MatchScore;
    view.PointsToWin = state.PointsToWin;
    return view;
}

Play ChooseExpertPlay(const SeatView& view, std::uint64_t seed, const ExpertBudget& budget) {
    SearchScratch& scratch = ThreadScratch();
    PlayList& candidates = scratch.Candidates;
    view.Seen.LegalPlays(candidates);
    if (candidates.Count == 1) return candidates[0];

    std::array<std::int32_t, kCardCount> unseen{};
    const int unseenCount = UnseenCards(view, unseen);
    const int worlds = budget.Playouts / candidates.Count > budget.MinWorlds
                           ? budget.Playouts / candidates.Count
                           : budget.MinWorlds;
    std::array<long, kMostPlays>& worth = scratch.Worth;
    for (int c = 0; c < candidates.Count; ++c) worth[c] = 0;
    SplitMix64 random(seed);
    World world;
    for (int w = 0; w < worlds; ++w) {
        Deal(view, unseen, unseenCount, random, world);
        for (int c = 0; c < candidates.Count; ++c) worth[c] += PlayOut(world, candidates[c], view);
    }
    int best = 0;
    for (int c = 1; c < candidates.Count; ++c) {
        if (worth[c] > worth[best]) best = c;
    }
    return candidates[best];
}

SeatPlay ToSeatPlay(const MatchState& state, const Play& play) {
    if (play.TakeCount == 0) return {play.HandSlot, 0};
    for (int n = 1; n <= state.OptionCount; ++n) {
        const CaptureOption& option = state.Option(n);
        if (option.HandSlot == play.HandSlot && option.TakeCount == play.TakeCount &&
            option.TakeSlots == play.TakeSlots) {
            return {play.HandSlot, n};
        }
    }
    return {play.HandSlot, 0};
}

SeatPlay ExpertHint(const MatchState& state) {
    // Seeded from what the player sees, so asking twice gives the same hint.
    const std::uint64_t seed = static_cast<std::uint64_t>(state.HandCount) * 1000 +
                               static_cast<std::uint64_t>(state.SeenTotal);
    return ToSeatPlay(state, ChooseExpertPlay(SeeFrom(state, SidePlayer), seed));
}

SeatPlay ExpertSeat::ChoosePlay(MatchState& state, int side) {
    SplitMix64 sequence(seed_ + moves_++);
    return ToSeatPlay(state, ChooseExpertPlay(SeeFrom(state, side), sequence.Next(), budget_));
}

}  // namespace trivo
