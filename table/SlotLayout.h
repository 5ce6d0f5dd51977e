// SPDX-License-Identifier: GPL-3.0-or-later
// Geometry of the card slots: the slot size of each deck style, the resize rule applied to
// the design rectangles, the frame around a slot, and where table cards beyond the two rows go.
#pragma once

#include <QRect>

namespace trivo {

// Slot height belonging to a deck style: 130 Piacentine, 120 Napoletane, 96 otherwise.
int CardHeight(int deckStyle);

// Styles 1 and 2 shrink the 70 x 130 design slots when the slot height differs from the
// style's card height; style 0 (and any other value) never resizes.
bool ResizeApplies(int deckStyle, int currentSlotHeight);

// The design rectangle as the style shows it: widened by 1 pixel on each side and shortened
// by 5 (style 1) or 17 (style 2) pixels at top and bottom, so it stays centred.
QRect StyledSlotRect(const QRect& design, int deckStyle, bool resize);

// A highlight frame's rectangle: the slot grown by 4 pixels on every side.
QRect MarkRect(const QRect& slot);

// Design rectangle of table slot k > 10. The first eight sit in the gaps of the two rows on
// the felt; later ones fan out across the middle of the felt, each above the one before.
QRect ExtraTableSlotDesignRect(int k);
// Whether table slot k > 10 lies beneath the design's ten slots. The gaps of the top row sit
// over the cards of the bottom row, so the cards there keep their top edge in sight; every
// other extra slot lies above them, its own top edge in sight.
bool ExtraTableSlotLiesBeneath(int k);

}  // namespace trivo
