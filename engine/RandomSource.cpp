// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/RandomSource.h"

#include <chrono>

namespace trivo {

// Counts the system clock's ticks since its epoch; tick length depends on the library.
std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace trivo
