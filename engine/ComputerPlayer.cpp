// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ComputerPlayer.h"

#include <cstdint>

#include "engine/Play.h"

namespace trivo {

namespace {

constexpr int kShortListSize = 5;
constexpr int kCoinsDecidingCoins = 6;   // 6 of the 10 coins win the category
constexpr int kCardsDecidingCards = 21;  // 21 of the 40 cards win the category

struct ShortListEntry {
    std::int32_t Option = 0;
    double Score = 0.0;
};

// The weights one captured card adds, in their fixed order: the order of the additions
// decides the last bits of a score, and so the ties between captures.
double AddCardValue(const EvaluationWeights& w, double score, int card, int rank) {
    if (card <= kLastCoin) score += w.CoinWeight;
    if (rank == 7) score += w.SevenWeight;
    if (rank == 6) score += w.SixWeight;
    if (rank == 5) score += w.FiveWeight;
    if (card == kSevenOfCoins) score += kSevenOfCoinsBonus;
    return score;
}

// Taking the whole table earns the sweep bonus even on the hand's last play, where it is no
// sweep: the move prefers it there as well.
double ScoreOption(const MatchState& state, int side, const CaptureOption& option) {
    double score = 0.0;
    if (state.TakesWholeTable(option)) score += kSweepBonus;
    score += static_cast<double>(option.TakeCount + 1) * state.Weights.CardCountWeight;
    for (int k = 1; k <= option.TakeCount; ++k) {
        const int t = option.TakeSlots[k];
        score = AddCardValue(state.Weights, score, state.TableCards[t], state.TableRanks[t]);
    }
    const int h = option.HandSlot;
    return AddCardValue(state.Weights, score, state.Hands[side][h], state.HandRanks[h]);
}

// Keeps the five best, best first; an equal score enters ahead of the earlier option. The
// entries that score more form a prefix, so the new place is one past their count; the list
// is then rebuilt in one pass of fixed length, as the place is as good as random. Entry 0,
// otherwise unused, holds the new entry meanwhile.
void Shortlist(std::array<ShortListEntry, kShortListSize + 1>& list, int option, double score) {
    if (score < list[kShortListSize].Score) return;
    int place = 1;
    for (int q = 1; q < kShortListSize; ++q) place += score < list[q].Score;
    list[0] = {option, score};
    for (int q = kShortListSize; q >= 1; --q) {
        const int from = q < place ? q : (q == place ? 0 : q - 1);
        list[q] = list[from];
    }
}

// The ranks left on the table: all of them less the ones the option takes. All four
// TakeSlots are read: those past TakeCount are 0, and TableRanks[0] is 0, so they take
// nothing, and a loop of fixed length does not mispredict on the count.
int RemainingSum(const MatchState& state, int tableSum, const CaptureOption& option) {
    int sum = tableSum;
    for (int k = 1; k <= 4; ++k) sum -= state.TableRanks[option.TakeSlots[k]];
    return sum;
}

// Over the whole extent: the search leaves TableRanks 0 past the table's cards, and a loop
// of fixed length does not mispredict on the table's count.
int TableRankSum(const MatchState& state) {
    int sum = 0;
    for (int i = 1; i <= state.TableExtent; ++i) sum += state.TableRanks[i];
    return sum;
}

int OwnRank(const MatchState& state, int slot) {
    return slot <= state.CardsInHand ? state.HandRanks[slot] : 0;
}

SeatPlay CaptureWith(const MatchState& state, int option) {
    return {state.Option(option).HandSlot, option};
}

// The slot of the card to lay down among the unkept slots 1..cardsInHand.
int DiscardSlot(const MatchState& state, int side, int cardsInHand, const Flags<kHandSlots>& keep) {
    int candidateSlots[kHandSlots] = {};
    int candidateCards[kHandSlots] = {};
    int count = 0;
    for (int s = 1; s <= cardsInHand; ++s) {
        if (keep[s]) continue;
        candidateSlots[count] = s;
        candidateCards[count] = state.Hands[side][s];
        ++count;
    }
    return count == 1 ? candidateSlots[0]
                      : candidateSlots[ChooseDiscard(state, candidateCards, count, side) - 1];
}

// The computer's lay: the last-take panel goes, the card shows face up in its hand slot.
void LayFaceUp(GameContext& ctx, int side, int slot) {
    ctx.view.SetShown(LastTakePanel, false);
    if (side != SidePlayer) ctx.view.ShowCard(HandSlot(side, slot), ctx.state.Hands[side][slot]);
    DiscardToTable(ctx, side, slot);
}

}  // namespace

SeatPlay ChooseComputerPlay(MatchState& state, int side) {
    if (state.OptionCount == 0) {
        return {DiscardSlot(state, side, state.CardsInHand, state.KeepSlots), 0};
    }

    std::array<ShortListEntry, kShortListSize + 1> list{};
    for (int o = 1; o <= state.OptionCount; ++o) {
        Shortlist(list, o, ScoreOption(state, side, state.Option(o)));
    }

    // Each shortlisted capture must be worth more than the sweep it may leave the opponent.
    const int examined = state.OptionCount < kShortListSize ? state.OptionCount : kShortListSize;
    const int tableSum = TableRankSum(state);
    for (int p = 1; p <= examined; ++p) {
        const int o = list[p].Option;
        const int remaining = RemainingSum(state, tableSum, state.Option(o));
        if (remaining == 0 || remaining > 10) return CaptureWith(state, o);
        const double risk = SweepRisk(state, side, remaining, OwnRank(state, 1), OwnRank(state, 2),
                                      OwnRank(state, 3));
        if (risk <= list[p].Score) return CaptureWith(state, o);
        list[p].Score -= risk;
    }

    double best = -kSweepBonus;
    int fallback = 0;
    for (int p = 1; p <= examined; ++p) {
        if (list[p].Score > best) {
            best = list[p].Score;
            fallback = list[p].Option;
        }
    }

    if (state.CardsInHand == 1) return CaptureWith(state, fallback);
    // Lay down a card that cannot capture anyway, never the seven of coins.
    bool allKept = true;
    for (int s = 1; s <= state.CardsInHand; ++s) {
        bool keep = state.Hands[side][s] == kSevenOfCoins;
        for (int o = 1; o <= state.OptionCount && !keep; ++o) {
            keep = state.Option(o).HandSlot == s;
        }
        state.KeepSlots[s] = keep;
        allKept = allKept && keep;
    }
    if (allKept) return CaptureWith(state, fallback);
    return {DiscardSlot(state, side, state.CardsInHand, state.KeepSlots), 0};
}

void ComputerMove(GameContext& ctx, int side) {
    CarryOutComputerPlay(ctx, side, ChooseComputerPlay(ctx.state, side));
}

void CarryOutComputerPlay(GameContext& ctx, int side, SeatPlay play) {
    if (play.Option == 0) {
        LayFaceUp(ctx, side, play.Slot);
    } else {
        CaptureBySweepRule(ctx, side, play.Option, play.Slot);
    }
}

namespace {

// The discard heuristic's candidates: which are still free, and the final settling rule.
class DiscardChoice {
  public:
    DiscardChoice(const int* cards, int count) : count_(count) {
        for (int k = 1; k <= count; ++k) {
            card_[k] = cards[k - 1];
            rank_[k] = CardRank(card_[k]);
            free_[k] = true;
        }
    }
    int Count() const { return count_; }
    int Card(int k) const { return card_[k]; }
    int Rank(int k) const { return rank_[k]; }
    bool Free(int k) const { return free_[k]; }
    void Exclude(int k) { free_[k] = false; }

    // One free candidate: chosen. None: the last non-coin, else the lowest-ranked coin.
    // Two or more: no decision (0).
    int Settle() const {
        int freeCount = 0;
        int lastFree = 0;
        for (int k = 1; k <= count_; ++k) {
            if (free_[k]) {
                ++freeCount;
                lastFree = k;
            }
        }
        if (freeCount == 1) return lastFree;
        if (freeCount >= 2) return 0;
        for (int k = count_; k >= 1; --k) {
            if (card_[k] > kLastCoin) return k;
        }
        return LowestRank(false);
    }
    // First candidate of the lowest rank, among the free ones or among all.
    int LowestRank(bool freeOnly) const {
        int best = 0;
        int bestRank = 99;
        for (int k = 1; k <= count_; ++k) {
            if (freeOnly && !free_[k]) continue;
            if (rank_[k] < bestRank) {
                bestRank = rank_[k];
                best = k;
            }
        }
        return best;
    }

  private:
    int count_;
    std::array<int, kHandSlots + 1> card_{};
    std::array<int, kHandSlots + 1> rank_{};  // 0 beyond count_
    std::array<bool, kHandSlots + 1> free_{};
};

}  // namespace

int ChooseDiscard(const MatchState& state, const int* candidates, int count, int side) {
    DiscardChoice c(candidates, count);
    const int r1 = c.Rank(1), r2 = c.Rank(2), r3 = c.Rank(3);

    bool sameRank = true;
    for (int k = 2; k <= count; ++k) sameRank = sameRank && c.Rank(k) == c.Rank(1);
    if (sameRank) {
        for (int k = 1; k <= count; ++k) {
            if (c.Card(k) > kLastCoin) return k;
        }
        return 1;
    }

    const int tableSum = TableRankSum(state);

    // Laying a card that brings the table to a sum the player may hold gives him a sweep.
    std::array<double, kHandSlots + 1> risk{};
    int risky = 0;
    for (int k = 1; k <= count; ++k) {
        if (c.Rank(k) + tableSum > 10) continue;
        risk[k] = SweepRisk(state, side, c.Rank(k) + tableSum, r1, r2, r3);
        if (risk[k] > 0) {
            c.Exclude(k);
            ++risky;
        }
    }
    if (risky == count) {
        int best = 0;
        double smallest = 9999.0;
        for (int k = 1; k <= count; ++k) {
            if (risk[k] < smallest) {
                smallest = risk[k];
                best = k;
            }
        }
        return best;
    }
    if (int k = c.Settle()) return k;

    auto excludeWhere = [&c](auto predicate) {
        for (int k = 1; k <= c.Count(); ++k) {
            if (c.Free(k) && predicate(k)) c.Exclude(k);
        }
        return c.Settle();
    };
    if (int k = excludeWhere([&c](int k) { return c.Rank(k) == 7; })) return k;
    if (int k = excludeWhere([&c](int k) { return c.Card(k) <= kLastCoin; })) return k;
    if (int k = excludeWhere([&c](int k) { return c.Rank(k) == 6; })) return k;

    if (SweepRisk(state, side, 7, r1, r2, r3) > 0) {
        const auto& ranks = state.TableRanks;
        const int n = state.TableCount;
        auto makesSevenWithOne = [&](int k) {
            for (int j = 1; j <= n; ++j) {
                if (ranks[j] + c.Rank(k) == 7) return true;
            }
            return false;
        };
        auto makesSevenWithTwo = [&](int k) {
            for (int i = 1; i <= n; ++i) {
                for (int j = i + 1; j <= n; ++j) {
                    if (ranks[i] + ranks[j] + c.Rank(k) == 7) return true;
                }
            }
            return false;
        };
        if (int k = excludeWhere(makesSevenWithOne)) return k;
        if (int k = excludeWhere(makesSevenWithTwo)) return k;
    }
    return c.LowestRank(true);
}

double SweepRisk(const MatchState& state, int rank, int own1, int own2, int own3) {
    return SweepRisk(state, SideComputer, rank, own1, own2, own3);
}

double SweepRisk(const MatchState& state, int side, int rank, int own1, int own2, int own3) {
    const int own[3] = {own1, own2, own3};
    int known = state.SeenByRank[rank];
    int held = 0;
    for (int r : own) {
        if (r == rank) ++known;
        if (r > 0) ++held;
    }
    const int unseen = kCardCount - state.SeenTotal - held;
    const double base =
        unseen > 0 ? static_cast<double>(4 - known) / static_cast<double>(unseen) : 1.0;
    int m = state.CardsInHand;
    // An opponent who leads the rounds has played this round already.
    if (state.TurnOrder[1] == OtherSide(side)) {
        m = state.CardsInHand == 1 ? 3 : state.CardsInHand - 1;
    }
    return static_cast<double>(m) * base;
}

void UpdateWeights(MatchState& state) {
    const auto& coins = state.PileCoins;
    const auto& cards = state.PileCards;
    const bool coinsDecided =
        coins[SideComputer] >= kCoinsDecidingCoins || coins[SidePlayer] >= kCoinsDecidingCoins;
    const bool cardsDecided =
        cards[SideComputer] >= kCardsDecidingCards || cards[SidePlayer] >= kCardsDecidingCards;
    if (coinsDecided) state.Weights.CoinWeight = 0.0;
    if (cardsDecided) state.Weights.CardCountWeight = 0.0;
}

void ResetWeights(MatchState& state) {
    state.Weights = {kInitialCoinWeight, kInitialCardCountWeight, kInitialSevenWeight,
                     kInitialSixWeight, kInitialFiveWeight};
}

}  // namespace trivo
