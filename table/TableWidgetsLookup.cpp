// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the control a view element or a caption names.
#include "table/CardSlot.h"
#include "table/HighlightFrame.h"
#include "table/TableWidgets.h"

namespace trivo {

// Turns a view element or caption into its control, answering null for a group or index that has
// none. Slot and Mark check the index before touching an array, and both send table indices past
// the design's ten through ExtraTableSlot, so a lookup may create controls.
CardSlot* TableWidgets::Slot(const ViewElement& element) {
    const int side = element.side;
    const int index = element.index;
    // Sides index the arrays directly, so they are checked first; table slots belong to neither
    // side and ignore this.
    const bool sideOk = side == SideComputer || side == SidePlayer;
    switch (element.group) {
        case ViewGroup::TableSlot:
            if (index < 1 || index > kTableCapacity) return nullptr;
            return index <= kShownTableSlots ? tableSlots_[index] : ExtraTableSlot(index);
        case ViewGroup::HandSlot:
            return sideOk && index >= 1 && index <= kHandSlots ? handSlots_[side][index] : nullptr;
        case ViewGroup::PileImage:
            return sideOk ? piles_[side] : nullptr;
        case ViewGroup::SweepSlot:
            return sideOk && index >= 1 && index <= kSweepSlotsShown ? sweepSlots_[side][index]
                                                                     : nullptr;
        default:
            return nullptr;
    }
}

// Hand marks are looked up without a side, as only the player's hand has frames.
HighlightFrame* TableWidgets::Mark(const ViewElement& element) {
    const int index = element.index;
    if (element.group == ViewGroup::HandMark) {
        return index >= 1 && index <= kHandSlots ? handMarks_[index] : nullptr;
    }
    if (element.group != ViewGroup::TableMark || index < 1 || index > kTableCapacity) {
        return nullptr;
    }
    if (index > kShownTableSlots) ExtraTableSlot(index);  // a mark comes with its slot
    // The list is still empty before CreateHighlightFrames, so the size is checked as well as the
    // range.
    return index < static_cast<int>(tableMarks_.size()) ? tableMarks_[index] : nullptr;
}

QLabel* TableWidgets::Label(CaptionId caption) const {
    switch (caption) {
        case CaptionId::Label1:
            return Label1;
        case CaptionId::Label2:
            return Label2;
        case CaptionId::Label4:
            return Label4;
        case CaptionId::Ultima:
            return Ultima;
        case CaptionId::Label5:
            return Label5;
        case CaptionId::Label6:
            return Label6;
        // This caption sits on a push button, not a QLabel; ScoreButton() gives that control.
        case CaptionId::BConta_Punti:
            return nullptr;
    }
    return nullptr;
}

}  // namespace trivo
