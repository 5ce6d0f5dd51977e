// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the game puts on screen, in Italian and English. Tables hold pairs, Italian
// first; Language 1 picks the Italian text, any other value the English one.
#pragma once

#include <string>
#include <string_view>

namespace trivo {

enum MessageId : int {
    MsgLastTake = 0,
    MsgSelectCard = 1,
    MsgScoreButton = 2,
    MsgFarewell = 3,
    MsgPlayerWon = 4,
    MsgPlayerLost = 5,
    MsgTie = 6,
    MsgGameScore = 7,
    MsgTargetPoints = 8,
    MsgScoreHeading = 9,
    MsgLastHand = 10,
    MsgCards = 11,
    MsgTotal = 12,
    MsgConfirmStop = 13,
    MsgLastDeal = 14,
    MsgEmpty = 15,
    MsgPointsEquals = 16,
    MsgDealerIs = 17,
};
constexpr int kMessageCount = 18;

std::string_view MessageText(int id, int language);
// "Dara' le carte " / "The dealer is " followed by the dealer's name, written over `out`:
// a string kept from hand to hand keeps its room, so the message costs no allocation.
void ComposeDealerMessage(std::string& out, std::string_view dealer, int language);
// Description under the deck dialog's sample card, per deck style 0..2.
std::string_view DeckDescription(int deckStyle, int language);
// Dealer draw dialog: 0 the re-draw notice, 1 the draw button's caption.
enum DrawTextId : int { DrawTextRedraw = 0, DrawTextButton = 1 };
std::string_view DrawText(int id, int language);
// Prompt of the player's name dialog.
std::string_view NamePrompt(int language);

}  // namespace trivo
