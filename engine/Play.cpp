#include "engine/Play.h"

#include <charconv>

#include "engine/ComputerPlayer.h"
#include "engine/Dealing.h"
#include "engine/TableMarks.h"

namespace trivo {

namespace {

void SeeCard(MatchState& state, int card) {
    ++state.SeenByRank[CardRank(card)];
    ++state.SeenTotal;
}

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

void ShowSweep(GameContext& ctx, int side, int card) {
    MatchState& state = ctx.state;
    ctx.host.PlaySoundFile(kSweepSound);
    ctx.view.SetShown(PileImage(side), true);
    ctx.view.SetShown(NameLabel(side), true);
    const int n = ++state.SweepCount[side];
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

    SeeCard(state, card);
    state.LastCapturer = side;

    if (side == SideComputer) {
        ctx.view.ShowCard(HandSlot(side, slot), card);
        HideAllTableMarks(ctx);
        for (int k = 1; k <= taken.TakeCount; ++k) ShowTableMark(ctx, taken.TakeSlots[k]);
    }

    if (state.SweepPending) ShowSweep(ctx, side, card);

    AddToPile(state, side, card);
    state.Hands[side][slot] = 0;

    // Four-card equations are written without blanks so that they fit the panel.
    const bool compact = taken.TakeCount == 4;
    EquationWriter equation(state.EquationText);
    equation.Number(r);
    equation.Text(compact ? kEquals : kSpacedEquals);
    for (int k = 1; k <= taken.TakeCount; ++k) {
        if (k > 1) equation.Text(compact ? kPlus : kSpacedPlus);
        equation.Number(state.TableRanks[taken.TakeSlots[k]]);
    }

    // The taken cards go to the pile in table order, which is TakeSlots order: the search
    // lists every set in ascending slot order.
    for (int k = 1; k <= taken.TakeCount; ++k) {
        const int p = taken.TakeSlots[k];
        AddToPile(state, side, state.TableCards[p]);
        state.TableCards[p] = 0;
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
    SeeCard(state, card);
    ++state.TableCount;
    state.TableCards[state.TableCount] = card;
    if (state.TableCount > state.TableExtent) state.TableExtent = state.TableCount;
    state.Hands[side][slot] = 0;
}

void FinishPlay(GameContext& ctx, int side) {
    MatchState& state = ctx.state;
    auto& hand = state.Hands[side];

    // One pass closes the one gap the play left; written as selects, as the gap is anywhere.
    --state.CardsInHand;
    for (int k = 1; k <= state.CardsInHand; ++k) {
        const bool gap = hand[k] == 0;
        const int next = hand[k + 1];
        hand[k] = gap ? next : hand[k];
        hand[k + 1] = gap ? 0 : next;
    }
    if (ctx.view.Draws()) RedrawHand(ctx, side);

    // Held in locals: the table's cards are 32-bit like the extent, so the compiler would
    // otherwise read the extent again after every store.
    const int extent = state.TableExtent;
    auto& table = state.TableCards;
    // Each card moves down into the first free slot, which is empty (or its own): one pass
    // of fixed length without a branch on where the gaps are, as the processor cannot guess
    // them.
    int packed = 0;
    for (int i = 1; i <= extent; ++i) {
        const int card = table[i];
        table[i] = 0;
        table[packed + 1] = card;
        packed += card != 0;
    }

    if (ctx.view.Draws()) RedrawTable(ctx, packed, extent);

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
        if (state.TableCards[i] == 0) continue;
        AddToPile(state, state.LastCapturer, state.TableCards[i]);
        ctx.view.SetShown(TableSlot(i), false);
    }
}

}  // namespace trivo
