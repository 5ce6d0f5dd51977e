// SPDX-License-Identifier: GPL-3.0-or-later
// The hint key: during the player's turn the card and capture the expert would play from the
// player's seat are selected, exactly as a click and right clicks would select them, and the
// hint is announced ("Suggerimento: ..." / "Hint: ..."). At any other time it does nothing.
// The narrator says it; the keys then take the focus to the card selected.
#pragma once

namespace trivo {

class KeyboardPlay;
class TableNarrator;
struct GameContext;

void ShowPlayerHint(GameContext& game, TableNarrator& narrator, KeyboardPlay& keys);

}  // namespace trivo
