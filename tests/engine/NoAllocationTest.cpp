// SPDX-License-Identifier: GPL-3.0-or-later
// The rules allocate nothing while a hand is played: every play reuses the state's storage.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tools/selfplay/SelfPlay.h"

namespace {
std::atomic<long> allocations{0};
std::atomic<bool> counting{false};
}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace trivo {
namespace {

// Counts allocations between the first deal of a hand and its score button: the plays only.
class AllocationWatcher final : public SelfPlayWatcher {
  public:
    void AfterAction(const MatchState& state) override {
        const bool inPlay = state.DealNumber < state.DealsPerHand && !state.HandScored;
        counting.store(inPlay, std::memory_order_relaxed);
    }
    void AfterHandScored(const MatchState&, const HandTally&) override {
        counting.store(false, std::memory_order_relaxed);
    }
};

TEST(NoAllocation, PlayingHandsAllocatesNothing) {
    AllocationWatcher watcher;
    SelfPlayOptions options;
    options.Seed = 5;
    options.Matches = 200;
    allocations = 0;
    const SelfPlaySummary summary = RunSelfPlay(options, nullptr, &watcher);
    counting = false;
    EXPECT_GT(summary.Plays, 10'000);
    EXPECT_EQ(allocations.load(), 0);
}

// The expert's search too, once the thread has made its scratch at its first search.
TEST(NoAllocation, TheExpertsSearchAllocatesNothingAfterItsFirst) {
    SelfPlayOptions options;
    options.Seed = 9;
    options.Computer = PlayerKind::Expert;
    RunSelfPlay(options, nullptr, nullptr);  // this thread's first searches
    AllocationWatcher watcher;
    options.Matches = 2;
    allocations = 0;
    const SelfPlaySummary summary = RunSelfPlay(options, nullptr, &watcher);
    counting = false;
    EXPECT_GT(summary.Plays, 100);
    EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace trivo
