// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TableDrawing.h"

#include <bit>
#include <charconv>

#include "engine/MessageTable.h"

namespace trivo {

namespace {

// Turns the game's state into calls on the view, and keeps in ctx.display what has to be known
// afterwards: the marks shown, the selected hand card and the equation text. Cards, counts and
// ranks are read from ctx.state and never changed here, so the rules must have updated them before
// a routine is called. Marks pass through a 64-bit mask: showing one sets its bit, hiding them all
// walks the bits, and a fresh slot layout just drops them. The mask is indexed by slot number, so
// the highest slot must stay below 64 for the shift to be defined.
static_assert(kTableCapacity < 64, "one bit per table slot");

// The equation's signs.
constexpr std::string_view kEquals = "=", kSpacedEquals = " = ", kPlus = "+", kSpacedPlus = " + ";

// Appends text to the fixed equation buffer; the longest equation, 10=1+2+3+4, fits many times.
class EquationWriter {
  public:
    // Borrows the buffer, which must outlive the writer, and empties it, so the former equation is
    // gone from here on.
    explicit EquationWriter(std::array<char, 48>& buffer) : buffer_(buffer) { buffer_[0] = '\0'; }
    void Number(int value) {
        // The range ends one char early to keep room for the terminator. If the number does not
        // fit, length_ stays and the terminator below cuts off whatever was written.
        auto [end, ec] =
            std::to_chars(buffer_.data() + length_, buffer_.data() + buffer_.size() - 1, value);
        if (ec == std::errc()) length_ = static_cast<std::size_t>(end - buffer_.data());
        buffer_[length_] = '\0';
    }
    void Text(std::string_view text) {
        // copy takes at most the room left, so a text too long is truncated. length_ never exceeds
        // 47, which keeps the subtraction from wrapping.
        length_ += text.copy(buffer_.data() + length_, buffer_.size() - 1 - length_);
        buffer_[length_] = '\0';
    }
    std::string_view View() const { return {buffer_.data(), length_}; }

  private:
    std::array<char, 48>& buffer_;
    std::size_t length_ = 0;
};

}  // namespace

void SetDealCaptions(GameContext& ctx) {
    if (!ctx.view.Draws()) return;
    const int language = ctx.state.Language;
    ctx.view.SetCaption(CaptionId::Label1, MessageText(MsgLastTake, language));
    ctx.view.SetCaption(CaptionId::BConta_Punti, MessageText(MsgScoreButton, language));
    ctx.view.SetCaption(CaptionId::Ultima, MessageText(MsgLastDeal, language));
    ctx.view.SetCaption(CaptionId::Label4, MessageText(MsgSelectCard, language));
}

void ShowDealtHands(GameContext& ctx) {
    if (!ctx.view.Draws()) return;
    const MatchState& state = ctx.state;
    for (int slot = 1; slot <= kHandSlots; ++slot) {
        ctx.view.ShowCard(HandSlot(SideComputer, slot), 0);
        ctx.view.ShowCard(HandSlot(SidePlayer, slot), state.Hands[SidePlayer][slot]);
    }
    // Shown only after all six pictures are set, so no slot appears with the card of an earlier
    // deal.
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        for (int slot = 1; slot <= kHandSlots; ++slot)
            ctx.view.SetShown(HandSlot(side, slot), true);
    }
    DisablePlayerHand(ctx);
    // With 6 deals per hand the notice shows at DealNumber 5; on every other deal the same call
    // hides it.
    ctx.view.SetShown(Ultima, state.DealNumber == state.DealsPerHand - 1);
}

void ShowTableDeal(GameContext& ctx, int cards) {
    ForgetTableMarks(ctx);  // LayoutSlots hides them
    if (!ctx.view.Draws()) return;
    // Must precede the loop: it hides every table slot, so afterwards only slots 1..cards need
    // showing.
    ctx.view.LayoutSlots();
    for (int slot = 1; slot <= cards; ++slot) {
        ctx.view.ShowCard(TableSlot(slot), ctx.state.TableCards[slot]);
        ctx.view.SetShown(TableSlot(slot), true);
    }
}

// count may not exceed kHandSlots, as it is not checked here.
void EnablePlayerHand(GameContext& ctx, int count) {
    if (!ctx.view.Draws()) return;
    for (int k = 1; k <= count; ++k) ctx.view.SetHandSlotEnabled(k, true);
}

void DisablePlayerHand(GameContext& ctx) {
    if (!ctx.view.Draws()) return;
    for (int k = 1; k <= kHandSlots; ++k) ctx.view.SetHandSlotEnabled(k, false);
}

void RedrawAfterPlay(GameContext& ctx, int side, int packed) {
    if (!ctx.view.Draws()) return;
    const MatchState& state = ctx.state;
    // The side's cards face up for the player, backs for the computer; slots beyond the
    // cards left are hidden.
    for (int k = 1; k <= kHandSlots; ++k) {
        // Relies on the hand being packed: with 2 cards left, slots 1 and 2 are drawn and slot 3
        // is hidden.
        if (k > state.CardsInHand) {
            ctx.view.SetShown(HandSlot(side, k), false);
        } else {
            ctx.view.ShowCard(HandSlot(side, k), side == SidePlayer ? state.Hands[side][k] : 0);
        }
    }
    // The packed table: its cards in slots 1..packed, every other slot up to the extent hidden.
    for (int i = 1; i <= state.TableExtent; ++i) {
        // TableExtent must still cover the slots used before packing. With extent 5 and packed 3,
        // slots 1 to 3 are redrawn and 4 and 5 hidden; a smaller extent would leave old pictures
        // showing.
        if (i <= packed) {
            ctx.view.ShowCard(TableSlot(i), state.TableCards[i]);
            ctx.view.SetShown(TableSlot(i), true);
        } else {
            ctx.view.SetShown(TableSlot(i), false);
        }
    }
}

void ShowTableMark(GameContext& ctx, int slot) {
    if (!ctx.view.Draws()) return;
    ctx.view.SetShown(TableMark(slot), true);
    // Recorded only when the view draws, so for a headless game the mask gains no bits and
    // HideAllTableMarks has nothing to loop over.
    ctx.display.TableMarksShown |= std::uint64_t{1} << slot;
}

void HideAllTableMarks(GameContext& ctx) {
    // Each step handles the lowest set bit and then clears it. For slots 2 and 5 the mask is 36:
    // slot 2 is hidden, 36 & 35 leaves 32, slot 5 is hidden, 32 & 31 ends the loop.
    for (std::uint64_t shown = ctx.display.TableMarksShown; shown != 0; shown &= shown - 1) {
        ctx.view.SetShown(TableMark(std::countr_zero(shown)), false);
    }
    ctx.display.TableMarksShown = 0;
}

void ForgetTableMarks(GameContext& ctx) { ctx.display.TableMarksShown = 0; }

void SelectHandCard(GameContext& ctx, int k) {
    if (ctx.view.Draws()) {
        for (int m = 1; m <= kHandSlots; ++m) ctx.view.SetShown(HandMark(m), false);
        if (k != 0) ctx.view.SetShown(HandMark(k), true);
    }
    // Kept outside the drawing check, so the selection is also right for a view that draws
    // nothing.
    ctx.display.SelectedHandSlot = k;
}

void ShowComputerCapture(GameContext& ctx, int slot, int card, const CaptureOption& taken) {
    if (!ctx.view.Draws()) return;
    ctx.view.ShowCard(HandSlot(SideComputer, slot), card);
    // Marks of an earlier capture go first, or they would stay framed beside the new ones.
    HideAllTableMarks(ctx);
    for (int k = 1; k <= taken.TakeCount; ++k) ShowTableMark(ctx, taken.TakeSlots[k]);
}

void ShowSweep(GameContext& ctx, int side, int card) {
    // Comes before the drawing check, so the host gets the sound request even from a headless
    // game.
    ctx.host.PlaySoundFile(kSweepSound);
    if (!ctx.view.Draws()) return;
    ctx.view.SetShown(PileImage(side), true);
    ctx.view.SetShown(NameLabel(side), true);
    // The count must already include this sweep: the first gives n = 1 and so picture 1, while 0
    // would name no valid slot.
    const int n = ctx.state.SweepCount[side];
    // From the sixth sweep on the fifth picture shows the latest sweeping card.
    const int shownSlot = n <= kSweepSlotsShown ? n : kSweepSlotsShown;
    ctx.view.ShowCard(SweepSlot(side, shownSlot), card);
    ctx.view.SetShown(SweepSlot(side, shownSlot), true);
}

// Rank 7 taking a 3 and a 4 gives "7 = 3 + 4". TableRanks must still hold the taken cards' ranks
// when this runs.
void ShowEquation(GameContext& ctx, int rank, const CaptureOption& taken) {
    if (!ctx.view.Draws()) return;
    // The equation reads the table's ranks as the search left them. Four-card equations are
    // written without blanks so that they fit the panel.
    const bool compact = taken.TakeCount == 4;
    EquationWriter equation(ctx.display.EquationText);
    equation.Number(rank);
    equation.Text(compact ? kEquals : kSpacedEquals);
    for (int k = 1; k <= taken.TakeCount; ++k) {
        if (k > 1) equation.Text(compact ? kPlus : kSpacedPlus);
        equation.Number(ctx.state.TableRanks[taken.TakeSlots[k]]);
    }
    ctx.view.SetShown(LastTakePanel, true);
    ctx.view.SetCaption(CaptionId::Label2, equation.View());
}

void HideTableCards(GameContext& ctx) {
    if (!ctx.view.Draws()) return;
    for (int i = 1; i <= ctx.state.TableExtent; ++i) {
        // Empty slots are skipped; the cards themselves stay in the state.
        if (ctx.state.TableCards[i] != 0) ctx.view.SetShown(TableSlot(i), false);
    }
}

void ClearHandDisplay(GameContext& ctx) {
    if (!ctx.view.Draws()) return;
    ctx.view.SetShown(LastTakePanel, false);
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        ctx.view.SetShown(NameLabel(side), false);
        ctx.view.SetShown(PileImage(side), false);
        // Hidden one by one because no LayoutSlots call follows here to do it.
        for (int n = 1; n <= kSweepSlotsShown; ++n) ctx.view.SetShown(SweepSlot(side, n), false);
    }
}

void ClearTableDisplay(GameContext& ctx) {
    ForgetTableMarks(ctx);  // LayoutSlots hides them
    // Reset before the drawing check, so a headless game drops its selection too.
    ctx.display.SelectedHandSlot = 0;
    if (!ctx.view.Draws()) return;
    ctx.view.SetShown(BConta_Punti, false);
    ctx.view.SetShown(BitBtn2, false);
    ctx.view.SetShown(Ultima, false);
    ctx.view.SetShown(LastTakePanel, false);
    ctx.view.SetShown(Label4, false);
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        ctx.view.SetShown(NameLabel(side), false);
        ctx.view.SetShown(PileImage(side), false);
    }
    // Also hides the table slots, marks and sweep pictures, which is why only the hand slots are
    // hidden by loop below.
    ctx.view.LayoutSlots();
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        for (int slot = 1; slot <= kHandSlots; ++slot) {
            ctx.view.SetShown(HandSlot(side, slot), false);
        }
    }
    // The selection is already 0; this call is needed to hide the frames around the hand cards.
    SelectHandCard(ctx, 0);
    ctx.view.Repaint();
}

}  // namespace trivo
