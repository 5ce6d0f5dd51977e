// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/MessageTable.h"

#include <array>

namespace trivo {

namespace {

// Italian then English for each message, in identifier order; one pair a line.
// clang-format off
constexpr std::array<std::string_view, 2 * kMessageCount> kMessages = {
    "Ultima Presa", "Last Kept",
    "Seleziona Carta", "Select Card",
    "Punti...", "Score...",
    "Grazie per aver giocato!", "Thanks for playing TRIVO!",
    "Complimenti! Hai vinto. Vuoi fare una nuova partita?", "You won! Do you want to play again?",
    "Peccato! Hai perso. Vuoi tentare di nuovo?", "You lose!. Another play?",
    "Siamo in parita'. Vuoi continuare la partita?", "We are even. Do you want to continue the game?",
    "Punteggio Partita", "Game Score",
    "Punteggio da raggiungere", "Points to end the game",
    "PUNTEGGIO", "SCORE",
    "Ultima mano", "Last hand",
    "Carte", "Cards",
    "Totale", "Total",
    "Sei sicuro di voler interrompere la partita?", "Are you sure you want to interrupt the game?",
    "Ultima mano", "Last hand",
    "", "",
    "Punti=", "Points=",
    "Dara' le carte ", "The dealer is ",
};
// clang-format on

constexpr std::array<std::string_view, 6> kDeckDescriptions = {
    "Carte utilizzate principalmente nell'Italia centro-settentrionale",
    "Cards used mainly in the North-Central region of Italy",
    "Carte utilizzate principalmente nell'Italia centro-meriodionale",
    "Cards used mainly in the South-Central region of Italy",
    "Carte per giocatori pigri non italiani",
    "Cards for lazy non-Italian players",
};

// Pairs in DrawTextId order: the button's caption, id 1, has its Italian text at index 2 and its
// English text at index 3.
constexpr std::array<std::string_view, 4> kDrawTexts = {
    "Bisogna effettuare un nuovo sorteggio",
    "We need to re-draw",
    "Premi per il sorteggio",
    "Click to draw",
};

// A single pair, so it is read with entry 0.
constexpr std::array<std::string_view, 2> kNamePrompts = {
    "Inserisci il nome del giocatore:",
    "Enter player's name:",
};

// 0 for Italian, 1 for English; a language other than 1 reads as English.
int Column(int language) { return language == 1 ? 0 : 1; }

// Entry e takes places 2e and 2e + 1, and N counts single texts, not pairs. Message 4 in English
// is thus read from index 9. The result points into a table that lasts for the whole program, so
// callers may keep it without copying.
template <std::size_t N>
std::string_view Pick(const std::array<std::string_view, N>& table, int entry, int language) {
    // Testing the English place covers the Italian one before it. For the six deck texts, style 2
    // needs index 5 and passes, while style 3 would need 7 and gives an empty view, so a bad
    // number never reads past the table.
    if (entry < 0 || static_cast<std::size_t>(2 * entry + 1) >= N) return {};
    return table[2 * entry + Column(language)];
}

}  // namespace

std::string_view MessageText(int id, int language) { return Pick(kMessages, id, language); }
// The dealer's name must not be a view into `out`, since the assignment overwrites that text
// before the name is appended. The table text ends in a blank, so the name follows it directly.
void ComposeDealerMessage(std::string& out, std::string_view dealer, int language) {
    out.assign(MessageText(MsgDealerIs, language));
    out.append(dealer);
}
// A style outside 0..2 gives an empty view, not the text of some default deck.
std::string_view DeckDescription(int deckStyle, int language) {
    return Pick(kDeckDescriptions, deckStyle, language);
}
std::string_view DrawText(int id, int language) { return Pick(kDrawTexts, id, language); }
std::string_view NamePrompt(int language) { return Pick(kNamePrompts, 0, language); }

}  // namespace trivo
