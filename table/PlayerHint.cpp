// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/PlayerHint.h"

#include <vector>

#include "engine/CardNames.h"
#include "engine/ExpertPlayer.h"
#include "engine/PlayerInput.h"
#include "table/KeyboardPlay.h"
#include "table/TableNarrator.h"

namespace trivo {

namespace {

// "Hint: seven of swords, takes the six and the ace of clubs" in the game's language.
QString HintText(const MatchState& state, SeatPlay hint) {
    // Option 0 is a play without a capture: no option is looked up and TakesText gets an empty
    // list.
    std::vector<int> taken;
    if (hint.Option != 0) {
        const CaptureOption& option = state.Option(hint.Option);
        // TakeSlots is filled from index 1 and holds table slot numbers, which TableCards turns
        // into cards.
        for (int t = 1; t <= option.TakeCount; ++t) {
            taken.push_back(state.TableCards[option.TakeSlots[t]]);
        }
    }
    const int card = state.Hands[SidePlayer][hint.Slot];
    // ShowPlayerHint calls this after SelectPlay, so the cursor read here is the one that
    // selection left for the slot.
    const std::string text =
        (state.Language == 1 ? "Suggerimento: " : "Hint: ") +
        CardName(card, state.DeckStyle, state.Language) + ", " +
        TakesText(taken, state.OptionCursor[hint.Slot], state.OptionsPerCard[hint.Slot],
                  state.DeckStyle, state.Language);
    return QString::fromStdString(text);
}

}  // namespace

void ShowPlayerHint(GameContext& game, TableNarrator& narrator, KeyboardPlay& keys) {
    if (!IsPlayerTurn(game.state)) return;
    const SeatPlay hint = ExpertHint(game.state);
    // An assisted match is kept apart in the player's record.
    if (game.observer) game.observer->OnHint(game.state);
    SelectPlay(game, hint);
    narrator.HandChanged();
    narrator.Say(HintText(game.state, hint));
    narrator.Flush();
    keys.SettleFocus();
}

}  // namespace trivo
