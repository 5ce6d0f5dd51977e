// SPDX-License-Identifier: GPL-3.0-or-later
// Where the table window's controls lie in the 766 x 554 client area of the design, before any
// deck style reshapes the card slots (SlotLayout.h).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "engine/Position.h"
#include "engine/TableView.h"

namespace trivo {

constexpr int kClientWidth = 766;
constexpr int kClientHeight = 554;
constexpr int kSlotRectCount = 16;  // table slots 1..10, computer hand 11..13, player 14..16

constexpr QRect kFeltRect{8, 140, 749, 269};
constexpr QPoint kTableSlotPlaces[kShownTableSlots + 1] = {
    {0, 0},     {387, 150}, {311, 270}, {227, 150}, {467, 270}, {547, 150},
    {146, 270}, {611, 270}, {82, 150},  {674, 150}, {18, 270},
};
// The computer's hand slot 1 is the leftmost, the player's the rightmost.
constexpr int kComputerHandLeft[kHandSlots + 1] = {0, 256, 346, 436};
constexpr int kPlayerHandLeft[kHandSlots + 1] = {0, 436, 346, 256};
constexpr int kComputerHandTop = 5;
constexpr int kPlayerHandTop = 414;
constexpr QSize kCardSize{70, 130};
// The sweep rows fan out from the left edge, above (computer) and below (player) the felt.
constexpr int kSweepLeft[kSweepSlotsShown + 1] = {0, 20, 34, 47, 61, 74};
constexpr int kComputerSweepTop = 60;
constexpr int kPlayerSweepTop = 445;
constexpr QSize kComputerSweepSize{32, 44};
constexpr QSize kPlayerSweepSize{32, 43};
constexpr QRect kComputerPileRect{20, 35, 61, 38};
constexpr QRect kPlayerPileRect{20, 475, 61, 37};
constexpr QRect kLastTakeRect{560, 12, 137, 71};
// The side's name labels (left 20) end short of the hand slots (left 256).
constexpr int kNameLabelRoom = 256 - 20 - 6;
constexpr QRect kOkButtonRect{530, 443, 86, 62};
constexpr QRect kScoreButtonRect{530, 464, 121, 49};

}  // namespace trivo
