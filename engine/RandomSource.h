// SPDX-License-Identifier: GPL-3.0-or-later
// The one source of randomness: card draws and the dealer draw take from it.
#pragma once

#include <cstdint>

namespace trivo {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A uniform integer in 0..bound-1.
    virtual std::uint32_t Below(std::uint32_t bound) = 0;
    // Draws as Below does until a number not marked in rejected[0..bound-1] comes, and
    // returns it: the same numbers, taken in one call. Some number must be unmarked.
    virtual std::uint32_t BelowUnless(std::uint32_t bound, const bool* rejected) {
        for (;;) {
            const std::uint32_t r = Below(bound);
            if (!rejected[r]) return r;
        }
    }
};

// SplitMix64: small, fast and the same on every machine, so a seed replays a whole match.
class SplitMix64 final : public RandomSource {
  public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    // The whole state: SplitMix64(State()) goes on with the same numbers.
    std::uint64_t State() const { return state_; }
    // Inline: a hand draws its cards by rejection, about 190 numbers a hand.
    std::uint64_t Next() { return Mix(state_ += kGamma); }
    std::uint32_t Below(std::uint32_t bound) override {
        return static_cast<std::uint32_t>(Next() % bound);
    }
    // The card draw's loop with the state in a register: most of a hand's numbers are
    // drawn here, several for each card late in the hand.
    std::uint32_t BelowUnless(std::uint32_t bound, const bool* rejected) override {
        return DrawUnless(bound, rejected);
    }

  private:
    static constexpr std::uint64_t kGamma = 0x9E3779B97F4A7C15ULL;
    static std::uint64_t Mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::uint32_t DrawUnless(std::uint32_t bound, const bool* rejected) {
        std::uint64_t state = state_;
        for (;;) {
            state += kGamma;
            const auto r = static_cast<std::uint32_t>(Mix(state) % bound);
            if (!rejected[r]) {
                state_ = state;
                return r;
            }
        }
    }

    std::uint64_t state_;
};

// Seed for a program run: the time of day.
std::uint64_t ClockSeed();

}  // namespace trivo
