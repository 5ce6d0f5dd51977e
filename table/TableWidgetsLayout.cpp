// SPDX-License-Identifier: GPL-3.0-or-later
// Laying the card slots and their frames out for the active deck style, and the order in
// which the controls lie over each other.
#include <QLabel>
#include <QPushButton>

#include "engine/Type_Var.h"
#include "platform/PictureSets.h"
#include "table/CardSlot.h"
#include "table/HighlightFrame.h"
#include "table/SlotLayout.h"
#include "table/TableShapes.h"
#include "table/TableWidgets.h"

namespace trivo {

// Keeps the card slots' design rectangles and derives the styled layout from them. RecordSlotRects
// copies the geometries before any styling, so it has to run before the first LayoutSlots. Each
// layout starts again from those copies, so switching deck styles back and forth never compounds a
// resize. Frames are placed from the finished slots, and the stacking order is restored last.
void TableWidgets::RecordSlotRects() {
    for (int k = 1; k <= kShownTableSlots; ++k) slotRects_[k] = tableSlots_[k]->geometry();
    for (int k = 1; k <= kHandSlots; ++k) {
        slotRects_[kShownTableSlots + k] = handSlots_[SideComputer][k]->geometry();
        slotRects_[kShownTableSlots + kHandSlots + k] = handSlots_[SidePlayer][k]->geometry();
    }
}

// Each raise() puts a control above its siblings, so the calls run from back to front and the last
// one ends on top.
void TableWidgets::RaiseFrontControls() {
    // Piles over their fanned sweep rows, the panel's labels over its frame, and the two
    // buttons over everything.
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        for (int n = 1; n <= kSweepSlotsShown; ++n) sweepSlots_[side][n]->raise();
    }
    piles_[SideComputer]->raise();
    piles_[SidePlayer]->raise();
    for (QWidget* front : std::initializer_list<QWidget*>{
             BevelPresa, Label1, Label2, Label4, Label5, Label6, Ultima, BitBtn2, BConta_Punti}) {
        front->raise();
    }
}

void TableWidgets::LayoutSlots() {
    const int style = state_.DeckStyle;
    // The design height has to be back before it is measured below; otherwise a second layout
    // would judge slots already resized by the first.
    for (int k = 1; k <= kShownTableSlots; ++k) tableSlots_[k]->setGeometry(slotRects_[k]);
    resizeApplied_ = ResizeApplies(style, tableSlots_[1]->height());

    for (std::size_t k = 1; k < tableSlots_.size(); ++k) {
        // Slots made on demand have no entry in slotRects_, so their design rectangle is computed
        // from the index.
        const QRect design =
            k <= kShownTableSlots ? slotRects_[k] : ExtraTableSlotDesignRect(static_cast<int>(k));
        tableSlots_[k]->hide();
        tableSlots_[k]->setGeometry(StyledSlotRect(design, style, resizeApplied_));
    }
    for (std::size_t k = 1; k < tableMarks_.size(); ++k) {
        if (tableMarks_[k] == nullptr) continue;
        tableMarks_[k]->setGeometry(MarkRect(tableSlots_[k]->geometry()));
        tableMarks_[k]->hide();
    }
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        for (int k = 1; k <= kHandSlots; ++k) {
            // Same order as RecordSlotRects: with ten table slots and three cards a hand, the
            // player's first card is 10 + 3 + 1 = 14.
            const int entry = kShownTableSlots + (side - 1) * kHandSlots + k;
            CardSlot* slot = handSlots_[side][k];
            slot->setGeometry(StyledSlotRect(slotRects_[entry], style, resizeApplied_));
            slot->raise();
        }
    }
    // Unlike the table marks, these are only moved; a hand mark that is showing stays visible.
    for (int k = 1; k <= kHandSlots; ++k) {
        if (handMarks_[k] != nullptr) {
            handMarks_[k]->setGeometry(MarkRect(handSlots_[SidePlayer][k]->geometry()));
        }
    }
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        for (int n = 1; n <= kSweepSlotsShown; ++n) sweepSlots_[side][n]->hide();
    }
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        piles_[side]->SetPicture(pictures_.CardPicture(0));
    }
    // Has to come last, since raising the hand slots above put them over the piles, labels and
    // buttons.
    RaiseFrontControls();
}

}  // namespace trivo
