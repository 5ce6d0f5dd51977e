// SPDX-License-Identifier: GPL-3.0-or-later
// The capture search: every capture the cards of one side's hand can make on the table.
//
// A hand card of rank r takes one table card of rank r; only when the table holds no card of
// rank r may it take a set of two, three or four cards whose ranks add up to r. The list is
// ordered by hand slot; within a slot singles in table order, then pairs, triples and
// quadruples, each in lexicographic order of their table slots.
#pragma once

#include "engine/Type_Var.h"

namespace trivo {

// Rewrites CaptureOptions, OptionCount, TableRanks, HandRanks and TableCount for the side's
// hand; clears SweepPending and KeepSlots.
void FindCaptures(MatchState& state, int side);

}  // namespace trivo
