// SPDX-License-Identifier: GPL-3.0-or-later
// What the table window shows, as the rules see it. The rules change MatchState and then
// call these operations; they never touch a widget. The window implements this interface
// with real widgets; tests and the self-play driver use a recording or a null view.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace trivo {

// The element groups of the table window. The four single elements keep the design names of
// their controls, as the rules speak of them; docs/NAMES.md maps every design name.
//   TableSlot[k]     Image1..Image10 for k = 1..10; slots 11.. exist when a table outgrows the rows
//   HandSlot[s][k]   computer Image13..Image15, player Image19..Image21 (k = 1..3)
//   PileImage[s]     Image23 (computer), Image24 (player)
//   SweepSlot[s][n]  computer Image25..Image29, player Image30..Image34 (n = 1..5)
//   NameLabel[s]     Label5 (computer), Label6 (player)
//   TableMark[k]     the frame around TableSlot[k]
//   HandMark[k]      the frame around the player's HandSlot[2][k]
//   LastTakePanel    BevelPresa, Label1 and Label2, shown and hidden as one
enum class ViewGroup : std::uint8_t {
    TableSlot,
    HandSlot,
    PileImage,
    SweepSlot,
    NameLabel,
    TableMark,
    HandMark,
    LastTakePanel,
    Label4,        // the prompt "Select Card" at the start of the player's turn
    Ultima,        // the notice "Last hand" during the last deal of a hand
    BitBtn2,       // the OK button after the computer's move: pressing it passes the turn
    BConta_Punti,  // the score button at the end of a hand: pressing it scores the hand
};

// Four bytes, so an element travels in one register: the rules name elements thousands of
// times per hand.
struct ViewElement {
    ViewGroup group;
    std::int8_t side = 0;    // for the per-side groups
    std::int16_t index = 0;  // slot, mark or sweep number, 1-based
    friend bool operator==(const ViewElement&, const ViewElement&) = default;
};
static_assert(sizeof(ViewElement) == 4);

constexpr ViewElement Element(ViewGroup group, int side, int index) {
    return {group, static_cast<std::int8_t>(side), static_cast<std::int16_t>(index)};
}
constexpr ViewElement TableSlot(int k) { return Element(ViewGroup::TableSlot, 0, k); }
constexpr ViewElement HandSlot(int side, int k) { return Element(ViewGroup::HandSlot, side, k); }
constexpr ViewElement PileImage(int side) { return Element(ViewGroup::PileImage, side, 0); }
constexpr ViewElement SweepSlot(int side, int n) { return Element(ViewGroup::SweepSlot, side, n); }
constexpr ViewElement NameLabel(int side) { return Element(ViewGroup::NameLabel, side, 0); }
constexpr ViewElement TableMark(int k) { return Element(ViewGroup::TableMark, 0, k); }
constexpr ViewElement HandMark(int k) { return Element(ViewGroup::HandMark, 0, k); }
constexpr ViewElement LastTakePanel{ViewGroup::LastTakePanel};
constexpr ViewElement Label4{ViewGroup::Label4};
constexpr ViewElement Ultima{ViewGroup::Ultima};
constexpr ViewElement BitBtn2{ViewGroup::BitBtn2};
constexpr ViewElement BConta_Punti{ViewGroup::BConta_Punti};

// The texts the rules set, by the design name of the control that shows them.
enum class CaptionId : std::uint8_t {
    Label1,       // the last-take panel's title "Last Kept"
    Label2,       // the last capture as an equation, "7 = 3 + 4"
    Label4,       // the prompt "Select Card"
    Ultima,       // the notice "Last hand"
    Label5,       // the computer's name beside its pile
    Label6,       // the player's name beside its pile
    BConta_Punti  // the score button's caption "Score..."
};

constexpr int kSweepSlotsShown = 5;

class TableView {
  public:
    virtual ~TableView() = default;
    // False for a view that shows nothing at all (the headless driver's): the drawing
    // routines (TableDrawing.h) then return at once, and skip the loops that only redraw.
    bool Draws() const { return draws_; }
    // Copies the picture of card code 0..40 (0 = back) of the active set into a card slot
    // (table, hand, sweep or pile); visibility does not change.
    virtual void ShowCard(ViewElement slot, int code) = 0;
    virtual void SetShown(ViewElement element, bool shown) = 0;
    // A disabled player hand slot (1..3) ignores every mouse input and keeps its picture.
    virtual void SetHandSlotEnabled(int slot, bool enabled) = 0;
    virtual void SetCaption(CaptionId caption, std::string_view text) = 0;
    // Places and sizes the slots and frames for the deck style; hides every table slot,
    // table mark and sweep picture; puts the back into both pile pictures.
    virtual void LayoutSlots() = 0;
    virtual void Repaint() = 0;

  protected:
    explicit TableView(bool draws = true) : draws_(draws) {}

  private:
    bool draws_;
};

// What the flow remembers of what it has shown, beside the view: the rules never read it.
// Only the mouse play does: a right click or a double click counts on the card whose frame
// shows.
struct TableDisplay {
    // Table marks shown since they were last all hidden (bit k for TableMark(k)), so hiding
    // them all touches only those.
    std::uint64_t TableMarksShown = 0;
    // The player's hand slot whose HandMark frame shows, 0 for none (at most one shows).
    std::int32_t SelectedHandSlot = 0;
    // The equation of the latest capture, as Label2 of the last-take panel shows it.
    std::array<char, 48> EquationText{};
};

}  // namespace trivo
