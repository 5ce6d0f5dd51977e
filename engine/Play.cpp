// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Play.h"

#include <charconv>

#include "engine/ComputerPlayer.h"
#include "engine/Dealing.h"
#include "engine/TableMarks.h"

namespace trivo {

namespace {

// The equation's signs, as views so that choosing one measures nothing at run time.
constexpr std::string_view kEquals = "=", kSpacedEquals = " = ", kPlus = "+", kSpacedPlus = " + ";

// Appends text to the fixed equation buffer; the longest equation, 10=1+2+3+4, fits many times.
class EquationWriter {
  public:
    explicit EquationWriter(std::array<char, 48>& buffer) : buffer_(buffer) { buffer_[0] = '\0'; }
    void Number(int value) {
        auto [end, ec] =
            std::to_chars(buffer_.data() + length_, buffer_.data() + buffer_.size() - 1, value);
        if (ec == std::errc()) length_ = static_cast<std::size_t>(end - buffer_.data());
        buffer_[length_] = '\0';
    }
    // Character by character: the signs are one or three long, where a memcpy of a size
    // known only at run time would be a library call.
    void Text(std::string_view text) {
        for (const char c : text) {
            if (length_ + 1 >= buffer_.size()) break;
            buffer_[length_++] = c;
        }
        buffer_[length_] = '\0';
    }
    std::string_view View() const { return {buffer_.data(), length_}; }

  private:
    std::array<char, 48>& buffer_;
    std::size_t length_ = 0;
};

// The sweep just counted: its sound, the side's pile and name, its sweep picture.
void ShowSweep(GameContext& ctx, int side, int card) {
    ctx.host.PlaySoundFile(kSweepSound);
    ctx.view.SetShown(PileImage(side), true);
    ctx.view.SetShown(NameLabel(side), true);
    const int n = ctx.state.SweepCount[side];
    // From the sixth sweep on the fifth picture shows the latest sweeping card.
    const int shownSlot = n <= kSweepSlotsShown ? n : kSweepSlotsShown;
    ctx.view.ShowCard(SweepSlot(side, shownSlot), card);
    ctx.view.SetShown(SweepSlot(side, shownSlot), true);
}

// The side's cards face up for the player, backs for the computer; slots beyond the
// cards left are hidden.
void RedrawHand(GameContext& ctx, int side) {
    const MatchState& state = ctx.state;
    for (int k = 1; k <= kHandSlots; ++k) {
        if (k > state.CardsInHand) {
            ctx.view.SetShown(HandSlot(side, k), false);
        } else {
            ctx.view.ShowCard(HandSlot(side, k), side == SidePlayer ? state.Hands[side][k] : 0);
        }
    }
}

// The packed table: its cards in slots 1..packed, every other slot up to the extent hidden.
void RedrawTable(GameContext& ctx, int packed, int extent) {
    const auto& table = ctx.state.TableCards;
    for (int i = 1; i <= extent; ++i) {
        if (i <= packed) {
            ctx.view.ShowCard(TableSlot(i), table[i]);
            ctx.view.SetShown(TableSlot(i), true);
        } else {
            ctx.view.SetShown(TableSlot(i), false);
        }
    }
}

}  // namespace

void ExecuteCapture(GameContext& ctx, int side, int option, int slot) {
    MatchState& state = ctx.state;
    const CaptureOption taken = state.Option(option);
    const int card = state.Hands[side][slot];
    const int r = CardRank(card);

    if (ctx.observer) ctx.observer->OnCapture(state, side, card, taken, state.SweepPending);

    if (side == SideComputer) {
        ctx.view.ShowCard(HandSlot(side, slot), card);
        HideAllTableMarks(ctx);
        for (int k = 1; k <= taken.TakeCount; ++k) ShowTableMark(ctx, taken.TakeSlots[k]);
    }

    const bool sweep = state.SweepPending;
    state.TakeCards(side, slot, taken, sweep);
    if (sweep) ShowSweep(ctx, side, card);

    // The equation reads the table's ranks as the search left them. Four-card equations are
    // written without blanks so that they fit the panel.
    const bool compact = taken.TakeCount == 4;
    EquationWriter equation(state.EquationText);
    equation.Number(r);
    equation.Text(compact ? kEquals : kSpacedEquals);
    for (int k = 1; k <= taken.TakeCount; ++k) {
        if (k > 1) equation.Text(compact ? kPlus : kSpacedPlus);
        equation.Number(state.TableRanks[taken.TakeSlots[k]]);
    }

    // Once for the played card and all it took: a weight is switched off when a pile grows
    // past a threshold, piles only grow, and nothing reads the weights during the capture,
    // so this leaves them as a check after every card would.
    UpdateWeights(state);

    ctx.view.SetShown(LastTakePanel, true);
    ctx.view.SetCaption(CaptionId::Label2, equation.View());
}

void DiscardToTable(GameContext& ctx, int side, int slot) {
    MatchState& state = ctx.state;
    const int card = state.Hands[side][slot];
    if (ctx.observer) ctx.observer->OnDiscard(state, side, card);
    state.LayCard(side, slot);
}

void FinishPlay(GameContext& ctx, int side) {
    MatchState& state = ctx.state;
    const int packed = state.CloseUp(side);
    if (ctx.view.Draws()) {
        RedrawHand(ctx, side);
        RedrawTable(ctx, packed, state.TableExtent);
    }

    HideAllTableMarks(ctx);
    if (ctx.view.Draws()) {
        for (int k = 1; k <= kHandSlots; ++k) ctx.view.SetShown(HandMark(k), false);
    }
    state.SelectedHandSlot = 0;

    AdvanceTurn(ctx);
}

void SweepUpTable(GameContext& ctx) {
    MatchState& state = ctx.state;
    if (ctx.observer) ctx.observer->OnSweepUp(state);
    for (int i = 1; i <= state.TableExtent; ++i) {
        if (state.TableCards[i] != 0) ctx.view.SetShown(TableSlot(i), false);
    }
    state.GiveTableToLastCapturer();
}

}  // namespace trivo
