// SPDX-License-Identifier: GPL-3.0-or-later
// A random source that plays back a script, so a test decides what the rules draw.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>

#include "engine/RandomSource.h"

namespace trivo::test {

// Lenient (the default): each value is taken modulo the bound, and once the script is spent a
// seeded generator goes on, so a deal that needs more draws than the script still finishes.
// Strict: a spent script or a value not below its bound is a fault of the test and throws,
// for tests that script every draw and check the script was used up.
class ScriptedRandom final : public RandomSource {
  public:
    enum class Kind { Lenient, Strict };
    explicit ScriptedRandom(Kind kind = Kind::Lenient) : kind_(kind) {}

    void Push(std::uint32_t value) { values_.push_back(value); }
    // Card codes 1..40 for draws of Below(40).
    void PushCards(std::initializer_list<int> codes) {
        for (int code : codes) Push(static_cast<std::uint32_t>(code - 1));
    }
    bool Spent() const { return values_.empty(); }

    std::uint32_t Below(std::uint32_t bound) override {
        if (values_.empty()) {
            if (kind_ == Kind::Strict) throw std::logic_error("random script ran out");
            return after_.Below(bound);
        }
        const std::uint32_t value = values_.front();
        values_.pop_front();
        if (value < bound) return value;
        if (kind_ == Kind::Strict) throw std::logic_error("scripted value out of range");
        return value % bound;
    }

  private:
    Kind kind_;
    std::deque<std::uint32_t> values_;
    SplitMix64 after_{12345};
};

}  // namespace trivo::test
