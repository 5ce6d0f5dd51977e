// SPDX-License-Identifier: GPL-3.0-or-later
// The CPU cost of a network match's fair deal: one hand's deck for the two sides (the four
// steps, the cards shown as the rules show them, the check of the other side's secrets at the
// hand's end), and whole hands played between two referees in one process.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "net/DeckCipher.h"
#include "tests/net/RefereePair.h"

namespace trivo::net {
namespace {

DeckSecrets NewSecrets() {
    DeckSecrets s;
    s.order = RandomOrder();
    s.key = RandomScalar();
    for (Scalar& k : s.places) k = RandomScalar();
    return s;
}

// Both sides' work for one hand's deck, as the referees do it: the host's and the guest's
// secrets and steps, every card opened where the rules open it (the table by both, a hand card
// by its holder and, once played, by the other), then each side's check of the other's steps
// and the whole deck opened.
void BM_HandDealBothSides(benchmark::State& bench) {
    StartSodium();
    int cards = 0;
    for (auto _ : bench) {
        const DeckSecrets host = NewSecrets();
        const DeckSecrets guest = NewSecrets();
        const Deck d1 = *Shuffle(OpenDeck(), host.order, host.key);
        const Deck d2 = *Shuffle(d1, guest.order, guest.key);
        const Deck d3 = *Rekey(d2, host.key, host.places);
        const Deck d4 = *Rekey(d3, guest.key, guest.places);
        for (int j = 0; j < kDeckSize; ++j) {
            // Opened on the holder's side, and again on the other's: the table by both, a hand
            // card when it is played.
            cards += Open(d4[j], host.places[j], guest.places[j]) != 0;
            cards += Open(d4[j], guest.places[j], host.places[j]) != 0;
        }
        // The guest checks the host's steps, the host the guest's; each opens the whole deck.
        const bool ok = ShuffleMatches(OpenDeck(), d1, host) && RekeyMatches(d2, d3, host) &&
                        ShuffleMatches(d1, d2, guest) && RekeyMatches(d3, d4, guest);
        for (int j = 0; j < kDeckSize; ++j) {
            cards += Open(d4[j], host.places[j], guest.places[j]) != 0;
            cards += Open(d4[j], guest.places[j], host.places[j]) != 0;
        }
        benchmark::DoNotOptimize(ok);
    }
    benchmark::DoNotOptimize(cards);
}
BENCHMARK(BM_HandDealBothSides)->Unit(benchmark::kMillisecond);

// Whole matches between two referees over two headless games, messages passed in memory: the
// deal, every message encoded, decoded and checked, the plays and both sides' end-of-hand
// checks. per_hand is the CPU time of one hand for both sides together.
void BM_RefereeMatch(benchmark::State& bench) {
    std::uint64_t seed = 1;
    double hands = 0;
    double plays = 0;
    double playTime = 0;
    double slowestPlay = 0;
    for (auto _ : bench) {
        test::Pair pair(seed++);
        pair.Run();
        if (!pair.Finished() || pair.host.ended != EndReason::None) {
            bench.SkipWithError("the match did not finish");
            break;
        }
        hands += pair.host.state.HandCount;
        for (const double s : pair.playSeconds) {
            plays += 1;
            playTime += s;
            slowestPlay = std::max(slowestPlay, s);
        }
    }
    bench.counters["hands"] = hands;
    // A play taken in by the other side: opened, checked, carried out in its flow.
    bench.counters["play_us"] = plays > 0 ? 1e6 * playTime / plays : 0;
    bench.counters["slowest_play_us"] = 1e6 * slowestPlay;
    bench.counters["per_hand"] =
        benchmark::Counter(hands, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RefereeMatch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trivo::net

BENCHMARK_MAIN();
