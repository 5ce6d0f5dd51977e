// SPDX-License-Identifier: GPL-3.0-or-later
// What a card is called aloud, in Italian and English, and the sentences a screen reader says
// about the table: where a card lies, what a hand card would take, each play and each deal.
//
// Names follow the deck style on screen. The two Italian decks have coins, cups, swords and
// clubs (denari, coppe, spade, bastoni) with the jack, knight and king (fante, cavallo, re) as
// ranks 8, 9 and 10; the French deck has hearts, clubs, diamonds and spades (cuori, fiori,
// quadri, picche) in code order, and its ranks 8, 9 and 10 are the pip cards eight, nine, ten.
// Language 1 picks the Italian text, any other value the English one. Italian accents are
// written as apostrophes, like the program's other Italian texts.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace trivo {

// "sette di denari" / "seven of coins"; code 0 (the back) is "carta coperta" / "card face down".
std::string CardName(int code, int deckStyle, int language);

// The cards with their articles, grouped by suit in the order they come:
// "il sei e l'asso di bastoni" / "the six and the ace of clubs".
std::string CardList(std::span<const int> codes, int deckStyle, int language);

enum class CardPlace {
    PlayerHand,
    ComputerHand,
    Table,
    PlayerSweep,
    ComputerSweep,
    PlayerPile,
    ComputerPile,
};
// "nella tua mano" / "in your hand", and so on for each place.
std::string_view PlaceText(CardPlace place, int language);

// What a hand card takes with the capture now chosen, "prende il sei e l'asso di bastoni" /
// "takes the six and the ace of clubs", followed by ", scelta 2 di 3" / ", choice 2 of 3"
// when it has more than one; "non prende nulla" / "takes nothing" without a capture.
std::string TakesText(std::span<const int> taken, int choice, int choices, int deckStyle,
                      int language);

// A play: side 1 is the computer, 2 the player. An empty `taken` lays the card on the table.
// With `otherName` the other side is a person, said by name where the computer would be.
std::string PlayText(int side, int card, std::span<const int> taken, bool sweep, int deckStyle,
                     int language, std::string_view otherName = {});

// "Sul tavolo: ..." / "On the table: ...", or that the table is empty. Here and in HandText
// the suits are set apart by semicolons: "On the table: the two and the three of cups; the
// ace of clubs."
std::string TableText(std::span<const int> codes, int deckStyle, int language);
// "Le tue carte: ..." / "Your cards: ...".
std::string HandText(std::span<const int> codes, int deckStyle, int language);

// The keys of a hand card, said once when the first card gets the focus.
std::string_view HandKeysText(int language);

}  // namespace trivo
