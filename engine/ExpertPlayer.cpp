// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ExpertPlayer.h"

#include <algorithm>
#include <cmath>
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

// The other side's model, for the master: how likely a side holding `hand` was to make the
// play it made on a table of `table` (card codes, in any order). Every legal play is scored
// as the quick policy scores it (a capture by what it takes, a lay by minus what laying the
// card costs) and the side is taken to choose by a softmax of the scores, or (a share Floor
// of the time) any play at random, so a model that misjudges a play leaves the world possible.
double PlayLikelihood(const std::array<int, kHandSlots>& hand, int handCount,
                      const Slots<kTableCapacity>& table, int count, int card, std::uint64_t taken,
                      const OpponentModel& model) {
    Slots<kTableCapacity> ranks{};
    RankSlots at;
    SumsBySize sums{};
    int tableSum = 0;
    for (int i = 1; i <= count; ++i) {
        ranks[i] = kRankOf[table[i]];
        tableSum += ranks[i];
        AddToIndex(at, sums, i, ranks[i]);
    }
    std::array<int, 64> scores{};
    int scored = 0;
    int playedScore = 0;
    bool found = false;
    for (int h = 0; h < handCount; ++h) {
        const int c = hand[h];
        const int before = scored;
        ForEachCapture(kRankOf[c], count, ranks, at, sums, [&](int n, int i, int j, int k, int l) {
            int value = (n == count ? kSweepValue : 0) + kCardValue * (n + 1) + CardWorth(c);
            std::uint64_t mask = 0;
            for (int t : {i, j, k, l}) {
                if (t == 0) continue;
                value += CardWorth(table[t]);
                mask |= std::uint64_t{1} << table[t];
            }
            if (c == card && mask == taken && !found) {
                playedScore = value;
                found = true;
            }
            if (scored < static_cast<int>(scores.size())) scores[scored++] = value;
        });
        if (scored == before) {
            const int value = -(CardWorth(c) + (tableSum + kRankOf[c] <= 10 ? kOpenSweepCost : 0));
            if (c == card && taken == 0 && !found) {
                playedScore = value;
                found = true;
            }
            if (scored < static_cast<int>(scores.size())) scores[scored++] = value;
        }
    }
    // A play the hand could not make (a lay of a card that had a capture) rules the hand out.
    if (!found) return 0.0;
    int top = playedScore;
    for (int i = 0; i < scored; ++i) top = scores[i] > top ? scores[i] : top;
    double sum = 0.0;
    for (int i = 0; i < scored; ++i) sum += std::exp((scores[i] - top) / model.Temperature);
    const double softmax = std::exp((playedScore - top) / model.Temperature) / sum;
    return model.Floor / scored + (1.0 - model.Floor) * softmax;
}

struct SearchScratch;
int Search(const SeatView& view, std::uint64_t seed, const ExpertBudget& budget,
           const OpponentModel* model, SearchScratch& scratch);
SearchScratch& ModelScratch();
const PlayList& ScratchCandidates(const SearchScratch& scratch);
long ScratchWorth(const SearchScratch& scratch, int candidate);

std::uint64_t CardBit(int card) { return std::uint64_t{1} << card; }

// The public position as it stood before play k (0-based) of the deal being played, every
// hand empty: the later plays of the deal taken back, the table's cards in order of code.
Position PositionBefore(const SeatView& view, int k) {
    Position p = view.Seen;
    std::uint64_t table = 0;
    for (int i = 1; i <= p.TableExtent; ++i) {
        if (p.TableCards[i] != 0) table |= CardBit(p.TableCards[i]);
    }
    for (int j = p.DealPlayCount - 1; j >= k; --j) {
        const DealPlay play = p.DealPlays[j];
        const int side = play.Side(), card = play.Card();
        --p.SeenByRank[CardRank(card)];
        --p.SeenTotal;
        if (play.Taken() == 0) {
            table &= ~CardBit(card);
            continue;
        }
        // Taking the whole table mid-deal was a sweep.
        if (table == 0) --p.SweepCount[side];
        table |= play.Taken();
        const std::uint64_t pile = play.Taken() | CardBit(card);
        for (int code = 1; code <= kCardCount; ++code) {
            if (!(pile >> code & 1)) continue;
            p.CapturedFlags[side][code] = false;
            --p.PileCards[side];
            p.PileCoins[side] -= IsCoin(code) ? 1 : 0;
        }
    }
    p.TableCards.fill(0);
    int n = 0;
    for (int code = 1; code <= kCardCount; ++code) {
        if (table >> code & 1) p.TableCards[++n] = code;
    }
    p.TableCount = n;
    if (n > p.TableExtent) p.TableExtent = n;
    p.DealPlayCount = k;
    p.TurnIndex = k % 2 + 1;
    p.DealTurn = k / 2 + 1;
    p.CardsInHand = kHandSlots - k / 2;
    p.Hands[SideComputer].fill(0);
    p.Hands[SidePlayer].fill(0);
    return p;
}

// How likely the expert, searching softly from `before` with `hand`, makes `play`.
double SearchedLikelihood(const SeatView& view, const Position& before,
                          const std::array<int, kHandSlots>& hand, int held, const DealPlay& play,
                          const OpponentModel& model, std::uint64_t seed) {
    const int other = OtherSide(view.Side);
    Position p = before;
    for (int h = 0; h < held; ++h) p.Hands[other][h + 1] = hand[h];
    const SeatView theirs = SeeFrom(p, other, view.MatchScore, view.PointsToWin);
    SearchScratch& scratch = ModelScratch();
    const int worlds = Search(theirs, seed, model.ModelBudget, nullptr, scratch);
    const PlayList& plays = ScratchCandidates(scratch);
    int made = -1;
    double top = -1e300;
    for (int c = 0; c < plays.Count; ++c) {
        const Play& candidate = plays[c];
        top = std::max(top, static_cast<double>(ScratchWorth(scratch, c)) / worlds);
        if (p.Hands[other][candidate.HandSlot] != play.Card()) continue;
        std::uint64_t taken = 0;
        for (int t = 1; t <= candidate.TakeCount; ++t)
            taken |= CardBit(p.TableCards[candidate.TakeSlots[t]]);
        if (taken == play.Taken()) made = c;
    }
    // A play the hand could not make (a lay of a card that had a capture) rules the hand out.
    if (made < 0) return 0.0;
    double sum = 0.0;
    for (int c = 0; c < plays.Count; ++c) {
        sum += std::exp((static_cast<double>(ScratchWorth(scratch, c)) / worlds - top) /
                        model.SearchTemperature);
    }
    const double softmax =
        std::exp((static_cast<double>(ScratchWorth(scratch, made)) / worlds - top) /
                 model.SearchTemperature) /
        sum;
    return model.Floor / plays.Count + (1.0 - model.Floor) * softmax;
}

// The other side's possible hands and how likely each is after its plays this deal. Only
// the plays of the deal being played tell anything: the hands of earlier deals were played
// out in full, in the open.
struct HandPosterior {
    static constexpr int kMost = kCardCount * kCardCount / 2;
    std::array<std::array<std::int32_t, 2>, kMost> Hands{};
    std::array<double, kMost> Cumulative{};
    int Count = 0;
    int Size = 0;  // cards in each hand: 1 or 2
};

// False when the plays say nothing (no play of the other side this deal, or it holds all
// three of its cards or none).
bool WeighOtherHands(const SeatView& view, const std::array<std::int32_t, kCardCount>& unseen,
                     int unseenCount, const OpponentModel& model, std::uint64_t seed,
                     HandPosterior& posterior) {
    const Position& p = view.Seen;
    const int other = OtherSide(view.Side);
    const int size = view.OtherHandCards;
    if (size < 1 || size > 2 || p.DealPlayCount == 0) return false;

    // The table before each play of the deal, worked back from the table now.
    std::uint64_t table = 0;
    for (int i = 1; i <= p.TableExtent; ++i) {
        if (p.TableCards[i] != 0) table |= std::uint64_t{1} << p.TableCards[i];
    }
    std::array<std::uint64_t, kDealSize> before{};
    for (int k = p.DealPlayCount - 1; k >= 0; --k) {
        const DealPlay play = p.DealPlays[k];
        if (play.Taken() == 0) {
            table &= ~(std::uint64_t{1} << play.Card());
        } else {
            table |= play.Taken();
        }
        before[k] = table;
    }
    // The other side's plays, and for each the cards it still held then beyond the unseen.
    std::array<int, kHandSlots> played{};
    std::array<int, kHandSlots> playIndex{};
    int plays = 0;
    for (int k = 0; k < p.DealPlayCount && plays < kHandSlots; ++k) {
        if (p.DealPlays[k].Side() != other) continue;
        played[plays] = p.DealPlays[k].Card();
        playIndex[plays++] = k;
    }
    if (plays == 0) return false;

    std::array<Slots<kTableCapacity>, kHandSlots> tables{};
    std::array<int, kHandSlots> tableCounts{};
    for (int q = 0; q < plays; ++q) {
        int n = 0;
        for (int code = 1; code <= kCardCount; ++code) {
            if (before[playIndex[q]] >> code & 1) tables[q][++n] = code;
        }
        tableCounts[q] = n;
    }

    posterior.Size = size;
    posterior.Count = 0;
    for (int i = 0; i < unseenCount; ++i) {
        if (size == 1) {
            posterior.Hands[posterior.Count++] = {unseen[i], 0};
        } else {
            for (int j = i + 1; j < unseenCount; ++j)
                posterior.Hands[posterior.Count++] = {unseen[i], unseen[j]};
        }
    }
    SplitMix64 random(seed ^ 0x6d6f64656cULL);
    if (model.Searched && posterior.Count > model.Hypotheses) {
        // The searched model weighs a sample of the hands, drawn from the public cards alone.
        for (int i = 0; i < model.Hypotheses; ++i) {
            const int j = i + static_cast<int>(random.Next() %
                                               static_cast<std::uint64_t>(posterior.Count - i));
            std::swap(posterior.Hands[i], posterior.Hands[j]);
        }
        posterior.Count = model.Hypotheses;
    }
    std::array<Position, kHandSlots> positions{};
    if (model.Searched) {
        for (int q = 0; q < plays; ++q) positions[q] = PositionBefore(view, playIndex[q]);
    }
    double total = 0.0;
    for (int n = 0; n < posterior.Count; ++n) {
        const int a = posterior.Hands[n][0], b = posterior.Hands[n][1];
        double weight = 1.0;
        for (int q = 0; q < plays && weight > 0.0; ++q) {
            // The hand at play q: that card, the side's later plays of the deal, the unseen.
            std::array<int, kHandSlots> hand{};
            int held = 0;
            for (int r = q; r < plays; ++r) hand[held++] = played[r];
            hand[held++] = a;
            if (b != 0 && held < kHandSlots) hand[held++] = b;
            const DealPlay play = p.DealPlays[playIndex[q]];
            weight *= model.Searched ? SearchedLikelihood(view, positions[q], hand, held, play,
                                                          model, random.Next())
                                     : PlayLikelihood(hand, held, tables[q], tableCounts[q],
                                                      play.Card(), play.Taken(), model);
        }
        total += weight;
        posterior.Cumulative[n] = total;
    }
    return total > 0.0;
}

// A world with the other hand drawn at `u` (0..1) of the posterior, the rest of the unseen
// cards shuffled into the deck.
void DealFromPosterior(const SeatView& view, const std::array<std::int32_t, kCardCount>& unseen,
                       int count, const HandPosterior& posterior, double u, SplitMix64& random,
                       World& world) {
    const double target = u * posterior.Cumulative[posterior.Count - 1];
    int lo = 0, hi = posterior.Count - 1;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (posterior.Cumulative[mid] > target) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    const auto& hand = posterior.Hands[lo];
    world.position = view.Seen;
    const int other = OtherSide(view.Side);
    world.position.Hands[other][1] = hand[0];
    world.position.Hands[other][2] = posterior.Size == 2 ? hand[1] : 0;
    std::array<std::int32_t, kCardCount> rest{};
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (unseen[i] != hand[0] && (posterior.Size == 1 || unseen[i] != hand[1])) {
            rest[n++] = unseen[i];
        }
    }
    for (int i = n - 1; i > 0; --i) {
        const int j = static_cast<int>(random.Next() % static_cast<std::uint64_t>(i + 1));
        std::swap(rest[i], rest[j]);
    }
    world.stockCount = n;
    for (int i = 0; i < n; ++i) world.stock[i] = rest[i];
}

// The candidate plays of a search and what each is worth, about 127 KiB, made once per thread
// at its first search and reused by every later one. As thread_local arrays they were part
// of the static TLS block that glibc zeroes at the start of every thread of the program, so
// Qt's event reader, its D-Bus thread and its image pools each carried (and touched) them.
struct SearchScratch {
    PlayList Candidates;
    std::array<long, kMostPlays> Worth;
    HandPosterior Posterior;
};

SearchScratch& ThreadScratch() {
    thread_local std::unique_ptr<SearchScratch> scratch;
    if (!scratch) scratch = std::make_unique<SearchScratch>();
    return *scratch;
}

// The master's model searches inside the master's own search: a scratch of its own.
SearchScratch& ModelScratch() {
    thread_local std::unique_ptr<SearchScratch> scratch;
    if (!scratch) scratch = std::make_unique<SearchScratch>();
    return *scratch;
}

const PlayList& ScratchCandidates(const SearchScratch& scratch) { return scratch.Candidates; }
long ScratchWorth(const SearchScratch& scratch, int candidate) { return scratch.Worth[candidate]; }

}  // namespace

SeatView SeeFrom(const Position& position, int side, const Slots<2>& matchScore, int pointsToWin) {
    SeatView view;
    view.Seen = position;
    view.Seen.Hands[OtherSide(side)].fill(0);
    view.Seen.DealtFlags.fill(false);
    view.Side = side;
    // In the second play of a round the other side has played its card of the round.
    view.OtherHandCards = position.CardsInHand - (position.TurnIndex == 2 ? 1 : 0);
    view.MatchScore = matchScore;
    view.PointsToWin = pointsToWin;
    return view;
}

SeatView SeeFrom(const MatchState& state, int side) {
    return SeeFrom(state, side, state.MatchScore, state.PointsToWin);
}

namespace {

// The search both the expert and the master make: every candidate played out in the same
// worlds; the worlds uniform over the unseen cards, or (with a model) drawn from how likely
// the other side's plays this deal make each of its hands. Returns the number of worlds.
int Search(const SeatView& view, std::uint64_t seed, const ExpertBudget& budget,
           const OpponentModel* model, SearchScratch& scratch) {
    PlayList& candidates = scratch.Candidates;
    view.Seen.LegalPlays(candidates);
    std::array<std::int32_t, kCardCount> unseen{};
    const int unseenCount = UnseenCards(view, unseen);
    const int worlds = budget.Playouts / candidates.Count > budget.MinWorlds
                           ? budget.Playouts / candidates.Count
                           : budget.MinWorlds;
    std::array<long, kMostPlays>& worth = scratch.Worth;
    for (int c = 0; c < candidates.Count; ++c) worth[c] = 0;
    const bool weighed = model != nullptr && WeighOtherHands(view, unseen, unseenCount, *model,
                                                             seed, scratch.Posterior);
    SplitMix64 random(seed);
    // Stratified draws from the posterior: world w takes the w-th of equal shares, offset.
    const double offset = weighed ? static_cast<double>(random.Next() >> 11) * 0x1.0p-53 : 0.0;
    World world;
    for (int w = 0; w < worlds; ++w) {
        if (weighed) {
            DealFromPosterior(view, unseen, unseenCount, scratch.Posterior, (w + offset) / worlds,
                              random, world);
        } else {
            Deal(view, unseen, unseenCount, random, world);
        }
        for (int c = 0; c < candidates.Count; ++c) worth[c] += PlayOut(world, candidates[c], view);
    }
    return worlds;
}

Play BestOf(const SearchScratch& scratch) {
    int best = 0;
    for (int c = 1; c < scratch.Candidates.Count; ++c) {
        if (scratch.Worth[c] > scratch.Worth[best]) best = c;
    }
    return scratch.Candidates[best];
}

}  // namespace

Play ChooseExpertPlay(const SeatView& view, std::uint64_t seed, const ExpertBudget& budget) {
    SearchScratch& scratch = ThreadScratch();
    view.Seen.LegalPlays(scratch.Candidates);
    if (scratch.Candidates.Count == 1) return scratch.Candidates[0];
    Search(view, seed, budget, nullptr, scratch);
    return BestOf(scratch);
}

Play ChooseMasterPlay(const SeatView& view, std::uint64_t seed, const ExpertBudget& budget,
                      const OpponentModel& model) {
    SearchScratch& scratch = ThreadScratch();
    view.Seen.LegalPlays(scratch.Candidates);
    if (scratch.Candidates.Count == 1) return scratch.Candidates[0];
    Search(view, seed, budget, &model, scratch);
    return BestOf(scratch);
}

Position PublicPositionBefore(const SeatView& view, int k) { return PositionBefore(view, k); }

double OtherHandLikelihood(const SeatView& view, const std::array<int, 2>& hand,
                           const OpponentModel& model, std::uint64_t seed) {
    const std::array<std::int32_t, kCardCount> unseen{hand[0], hand[1]};
    HandPosterior& posterior = ThreadScratch().Posterior;
    posterior.Count = 0;
    if (WeighOtherHands(view, unseen, view.OtherHandCards, model, seed, posterior)) {
        return posterior.Cumulative[0];
    }
    return posterior.Count > 0 ? 0.0 : 1.0;
}

int WeighPlays(const SeatView& view, std::uint64_t seed, const ExpertBudget& budget,
               PlayList& plays, std::array<double, kMostPlays>& meanWorth) {
    SearchScratch& scratch = ThreadScratch();
    const int worlds = Search(view, seed, budget, nullptr, scratch);
    plays.Count = scratch.Candidates.Count;
    for (int c = 0; c < plays.Count; ++c) {
        plays.Plays[c] = scratch.Candidates[c];
        meanWorth[c] = static_cast<double>(scratch.Worth[c]) / worlds;
    }
    return worlds;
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

SeatPlay MasterSeat::ChoosePlay(MatchState& state, int side) {
    SplitMix64 sequence = NextMove();
    return ToSeatPlay(state,
                      ChooseMasterPlay(SeeFrom(state, side), sequence.Next(), budget_, model_));
}

SeatPlay ExpertSeat::ChoosePlay(MatchState& state, int side) {
    SplitMix64 sequence = NextMove();
    return ToSeatPlay(state, ChooseExpertPlay(SeeFrom(state, side), sequence.Next(), budget_));
}

}  // namespace trivo
