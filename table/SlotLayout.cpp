// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/SlotLayout.h"

#include <array>

namespace trivo {

namespace {

// Computes the size and place of card slots from the deck style, the slot number and a design
// rectangle, keeping nothing between calls. A caller asks ResizeApplies once, passes the answer to
// StyledSlotRect for each slot, and lays MarkRect round the result.
constexpr int kPiacentine = 0;
constexpr int kNapoletane = 1;
constexpr int kFrancesi = 2;

constexpr int kWiden = 1;              // pixels added left and right when resizing
// Tied to CardHeight: 130 - 2 * 5 = 120 here and 130 - 2 * 17 = 96 for the next constant, so they
// change together.
constexpr int kShortenNapoletane = 5;  // pixels taken off top and bottom, style 1
constexpr int kShortenFrancesi = 17;   // the same, style 2
constexpr int kMarkMargin = 4;

constexpr int kDesignWidth = 70;
constexpr int kDesignHeight = 130;

// Free places between the cards of the two rows: top row first, then bottom row.
constexpr std::array<QPoint, 8> kGapSlots{{
    {10, 150},
    {154, 150},
    {307, 150},
    {467, 150},
    {228, 270},
    {389, 270},
    {539, 270},
    {684, 270},
}};
constexpr int kTopRowGaps = 4;
constexpr int kFirstExtraSlot = 11;
constexpr int kFanLeft = 12;
constexpr int kFanTop = 210;
constexpr int kFanStep = 31;

}  // namespace

int CardHeight(int deckStyle) {
    switch (deckStyle) {
        case kPiacentine:
            return 130;
        case kNapoletane:
            return 120;
        default:
            return 96;
    }
}

// A slot that already stands at 120 in style 1 gives false, so the answer depends on the height
// before any shortening.
bool ResizeApplies(int deckStyle, int currentSlotHeight) {
    return (deckStyle == kNapoletane || deckStyle == kFrancesi) &&
           currentSlotHeight != CardHeight(deckStyle);
}

QRect StyledSlotRect(const QRect& design, int deckStyle, bool resize) {
    if (!resize) return design;
    const int shorten = deckStyle == kNapoletane ? kShortenNapoletane : kShortenFrancesi;
    return design.adjusted(-kWiden, shorten, kWiden, -shorten);
}

QRect MarkRect(const QRect& slot) {
    return slot.adjusted(-kMarkMargin, -kMarkMargin, kMarkMargin, kMarkMargin);
}

QRect ExtraTableSlotDesignRect(int k) {
    const int extra = k - kFirstExtraSlot;
    QPoint topLeft;
    if (extra < static_cast<int>(kGapSlots.size())) {
        // A k below 11 is clamped to the first gap instead of indexing before the array.
        topLeft = kGapSlots[extra < 0 ? 0 : extra];
    } else {
        const int fan = extra - static_cast<int>(kGapSlots.size());
        // Slots 11 to 18 use up the gaps, so slot 19 starts the fan at x 12 and slot 21 lies at 12
        // + 2 * 31 = 74.
        topLeft = QPoint(kFanLeft + fan * kFanStep, kFanTop);
    }
    return QRect(topLeft, QSize(kDesignWidth, kDesignHeight));
}

bool ExtraTableSlotLiesBeneath(int k) {
    return k >= kFirstExtraSlot && k < kFirstExtraSlot + kTopRowGaps;
}

}  // namespace trivo
