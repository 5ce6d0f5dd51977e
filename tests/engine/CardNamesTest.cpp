// SPDX-License-Identifier: GPL-3.0-or-later
// Card names and the sentences said about them, in both languages and for both kinds of deck.
#include <gtest/gtest.h>

#include <vector>

#include "engine/CardNames.h"
#include "engine/Type_Var.h"

using namespace trivo;

namespace {

// Compares whole texts built from card codes, a deck style and a language, so articles, elisions,
// punctuation and the order of the cards all count. A code from 1 to 40 holds the suit in its tens
// and the rank in its units: 17 is the 7 of the second suit and 20 its 10. The style changes the
// words for the suits and for ranks 8 to 10, not the code. The tests share no state, and the lists
// checked first come back inside the sentences of the later ones.
constexpr int kItalian = 1;
constexpr int kEnglish = 2;
// The first two styles are expected to use the same words for suits and court cards; kFrench has
// its own.
constexpr int kPiacentine = 0;
constexpr int kNapoletane = 1;
constexpr int kFrench = 2;

// Code 0 is no card of the deck but one lying face down, whose name doesn't depend on the style.
struct NameCase {
    int code;
    int style;
    int language;
    const char* name;
};

}  // namespace

// "Clubs" is a trap here: it is the fourth suit of the Italian decks, codes 31 to 40, but the
// second of the French one, codes 11 to 20. So 40 is the king of clubs in one and the ten of
// spades in the other.
TEST(CardNames, EveryKindOfCardInBothLanguages) {
    const NameCase cases[] = {
        {7, kPiacentine, kItalian, "sette di denari"},
        {7, kPiacentine, kEnglish, "seven of coins"},
        {11, kNapoletane, kItalian, "asso di coppe"},
        {28, kPiacentine, kItalian, "fante di spade"},
        {29, kNapoletane, kEnglish, "knight of swords"},
        {40, kPiacentine, kItalian, "re di bastoni"},
        {40, kPiacentine, kEnglish, "king of clubs"},
        // The French deck: hearts, clubs, diamonds, spades; 8, 9, 10 are pip cards.
        {7, kFrench, kItalian, "sette di cuori"},
        {7, kFrench, kEnglish, "seven of hearts"},
        {18, kFrench, kItalian, "otto di fiori"},
        {19, kFrench, kEnglish, "nine of clubs"},
        {30, kFrench, kItalian, "dieci di quadri"},
        {31, kFrench, kEnglish, "ace of spades"},
        {0, kFrench, kItalian, "carta coperta"},
        {0, kPiacentine, kEnglish, "card face down"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(CardName(c.code, c.style, c.language), c.name)
            << c.code << " style " << c.style << " language " << c.language;
    }
}

// Neither 0 nor 9 is a language constant; both have to fall back to English, not fail or return
// nothing.
TEST(CardNames, AnyLanguageButItalianIsEnglish) {
    EXPECT_EQ(CardName(7, kPiacentine, 0), "seven of coins");
    EXPECT_EQ(CardName(7, kPiacentine, 9), "seven of coins");
}

TEST(CardNames, ListsGroupTheCardsOfOneSuit) {
    const std::vector<int> sixAndAceOfClubs{36, 31};
    // Within a suit the cards keep the order given: 36 comes before 31, so the six is named before
    // the ace.
    EXPECT_EQ(CardList(sixAndAceOfClubs, kPiacentine, kEnglish), "the six and the ace of clubs");
    EXPECT_EQ(CardList(sixAndAceOfClubs, kPiacentine, kItalian), "il sei e l'asso di bastoni");
    // Two suits, the first of them twice, kept in the order they come.
    const std::vector<int> mixed{12, 31, 13};
    // A suit takes its place from its first card. 13 moves up to join 12, and 31, which stood
    // between them, follows with its own suit.
    EXPECT_EQ(CardList(mixed, kNapoletane, kEnglish),
              "the two and the three of cups and the ace of clubs");
    EXPECT_EQ(CardList(mixed, kNapoletane, kItalian),
              "il due e il tre di coppe e l'asso di bastoni");
    const std::vector<int> four{1, 12, 23, 34};
    // With four suits there are four groups: commas part them, and "and" stands only before the
    // last.
    EXPECT_EQ(CardList(four, kPiacentine, kEnglish),
              "the ace of coins, the two of cups, the three of swords and the four of clubs");
    // "otto" takes the elided article like "asso".
    const std::vector<int> eight{8};
    EXPECT_EQ(CardList(eight, kFrench, kItalian), "l'otto di cuori");
    EXPECT_EQ(CardList({}, kFrench, kItalian), "");
}

TEST(CardNames, WhatAHandCardTakes) {
    const std::vector<int> taken{36, 31};
    // The two numbers are the option shown and how many there are. A single option is not
    // announced; 2 of 3 adds the choice at the end.
    EXPECT_EQ(TakesText(taken, 1, 1, kPiacentine, kEnglish), "takes the six and the ace of clubs");
    EXPECT_EQ(TakesText(taken, 2, 3, kPiacentine, kItalian),
              "prende il sei e l'asso di bastoni, scelta 2 di 3");
    // No option at all, 0 of 0 with no cards, has its own sentence.
    EXPECT_EQ(TakesText({}, 0, 0, kPiacentine, kEnglish), "takes nothing");
    EXPECT_EQ(TakesText({}, 0, 0, kPiacentine, kItalian), "non prende nulla");
}

TEST(CardNames, PlaysOfBothSides) {
    const std::vector<int> taken{36, 31};
    // The flag after the cards adds a second sentence for a sweep. An empty list of taken cards
    // switches to the sentence for laying the card down.
    EXPECT_EQ(PlayText(SideComputer, 17, taken, false, kPiacentine, kEnglish),
              "The computer plays the seven of cups and takes the six and the ace of clubs.");
    EXPECT_EQ(PlayText(SideComputer, 17, taken, true, kPiacentine, kItalian),
              "Il computer gioca il sette di coppe e prende il sei e l'asso di bastoni. "
              "Il computer ha preso tutto il tavolo!");
    // The player's sentence is built the other way round from the computer's: the cards taken come
    // first and the card played last. In Italian the card played opens the sentence instead.
    EXPECT_EQ(PlayText(SidePlayer, 17, taken, true, kPiacentine, kEnglish),
              "You take the six and the ace of clubs with the seven of cups. You sweep the table!");
    EXPECT_EQ(PlayText(SidePlayer, 11, {}, false, kPiacentine, kItalian),
              "Posi l'asso di coppe sul tavolo.");
    // Both articles are elided here, the one after "Con" as well as the one after "prendi".
    EXPECT_EQ(PlayText(SidePlayer, 11, std::vector<int>{1}, false, kFrench, kItalian),
              "Con l'asso di fiori prendi l'asso di cuori.");
    EXPECT_EQ(PlayText(SideComputer, 40, {}, false, kFrench, kEnglish),
              "The computer lays the ten of spades on the table.");
}

TEST(CardNames, PlaysOfAPersonOnTheOtherSideSayTheirName) {
    const std::vector<int> taken{36, 31};
    // The name replaces "The computer" in both sentences, also in the one about the sweep.
    EXPECT_EQ(PlayText(SideComputer, 17, taken, true, kPiacentine, kEnglish, "Anna"),
              "Anna plays the seven of cups and takes the six and the ace of clubs. "
              "Anna sweeps the table!");
    EXPECT_EQ(PlayText(SideComputer, 17, taken, false, kPiacentine, kItalian, "Anna"),
              "Anna gioca il sette di coppe e prende il sei e l'asso di bastoni.");
    EXPECT_EQ(PlayText(SideComputer, 40, {}, false, kFrench, kItalian, "Anna"),
              "Anna posa il dieci di picche sul tavolo.");
    // The player's own play is the same whoever plays the other side.
    EXPECT_EQ(PlayText(SidePlayer, 11, {}, false, kPiacentine, kItalian, "Anna"),
              "Posi l'asso di coppe sul tavolo.");
}

TEST(CardNames, TableAndDeal) {
    // Each suit apart, so that a suit's "and" never seems to join two suits.
    const std::vector<int> table{4, 20};
    // Unlike CardList, the groups are parted by semicolons; "and" is left to join cards of the
    // same suit.
    EXPECT_EQ(TableText(table, kPiacentine, kEnglish),
              "On the table: the four of coins; the king of cups.");
    const std::vector<int> mixed{12, 31, 13, 36};
    // Both suits come up twice, alternating: 12 and 13 are gathered first, then 31 and 36.
    EXPECT_EQ(TableText(mixed, kNapoletane, kItalian),
              "Sul tavolo: il due e il tre di coppe; l'asso e il sei di bastoni.");
    EXPECT_EQ(TableText({}, kPiacentine, kItalian), "Il tavolo \u00e8 vuoto.");
    // The same two codes as above in the French deck, where 20 is a plain ten and no longer a
    // king.
    EXPECT_EQ(HandText(table, kFrench, kItalian),
              "Le tue carte: il quattro di cuori; il dieci di fiori.");
    EXPECT_EQ(HandText(std::vector<int>{36, 31}, kPiacentine, kEnglish),
              "Your cards: the six and the ace of clubs.");
    // Takes no deck style, since a place is named without naming a card.
    EXPECT_EQ(PlaceText(CardPlace::ComputerHand, kEnglish), "in the computer's hand");
    EXPECT_EQ(PlaceText(CardPlace::PlayerHand, kItalian), "nella tua mano");
}
