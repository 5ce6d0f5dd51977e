// SPDX-License-Identifier: GPL-3.0-or-later
// Cards by suit and rank for the table tests (coins 1..10, cups 11..20, swords 21..30, clubs
// 31..40), and one table rich in captures with a hand that has several each.
#pragma once

#include <vector>

namespace trivo::test {

constexpr int Cups(int rank) { return 10 + rank; }
constexpr int Swords(int rank) { return 20 + rank; }
constexpr int Clubs(int rank) { return 30 + rank; }

// Ranks 1, 2, 3, 4, 6: a seven takes 1+6, 3+4 or 1+2+4; a five 1+4 or 2+3; the nine 2+3+4
// or 3+6.
inline const std::vector<int> kRichTable{Clubs(1), Cups(2), Swords(3), Clubs(4), Cups(6)};
inline const std::vector<int> kRichHand{Cups(7), Clubs(5), Swords(9)};

}  // namespace trivo::test
