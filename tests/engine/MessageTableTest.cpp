// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "engine/MessageTable.h"

namespace trivo {
namespace {

// Language 1 is Italian and 2 English. The texts are compared in full, so a change of wording or
// punctuation in the table must be made here too.
TEST(MessageTable, PicksTheTextOfTheLanguage) {
    struct Case {
        int id;
        const char* italian;
        const char* english;
    };
    const Case cases[] = {
        {MsgLastTake, "Ultima Presa", "Last Kept"},
        {MsgFarewell, "Grazie per aver giocato!", "Thanks for playing TRIVO!"},
        {MsgPlayerLost, "Peccato! Hai perso. Vuoi tentare di nuovo?", "You lose!. Another play?"},
        {MsgTie, "Siamo in parita'. Vuoi continuare la partita?",
         "We are even. Do you want to continue the game?"},
        {MsgLastHand, "Ultima mano", "Last hand"},
        {MsgConfirmStop, "Sei sicuro di voler interrompere la partita?",
         "Are you sure you want to interrupt the game?"},
        {MsgLastDeal, "Ultima mano", "Last hand"},
        {MsgEmpty, "", ""},
        {MsgPointsEquals, "Punti=", "Points="},
        {MsgDealerIs, "Dara' le carte ", "The dealer is "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageText(c.id, 1), c.italian) << c.id;
        EXPECT_EQ(MessageText(c.id, 2), c.english) << c.id;
    }
}

// The languages tried lie on both sides of 1 and 2, and none may index outside the table. For ids,
// -1 is just below the range and kMessageCount just past its end.
TEST(MessageTable, AnyOtherLanguageReadsAsEnglishAndBadIdsAreEmpty) {
    for (int language : {0, 3, -1, 1000}) {
        EXPECT_EQ(MessageText(MsgSelectCard, language), "Select Card") << language;
        EXPECT_EQ(NamePrompt(language), "Enter player's name:");
    }
    EXPECT_EQ(MessageText(-1, 1), "");
    EXPECT_EQ(MessageText(kMessageCount, 2), "");
    EXPECT_EQ(DeckDescription(3, 1), "");
}

// These lookups take the entry first and the language second, as MessageText does; NamePrompt has
// a single entry and takes the language alone.
TEST(MessageTable, SmallTables) {
    EXPECT_EQ(DeckDescription(1, 1),
              "Carte utilizzate principalmente nell'Italia centro-meriodionale");
    EXPECT_EQ(DeckDescription(2, 2), "Cards for lazy non-Italian players");
    EXPECT_EQ(DrawText(DrawTextRedraw, 2), "We need to re-draw");
    EXPECT_EQ(DrawText(DrawTextButton, 1), "Premi per il sorteggio");
    EXPECT_EQ(NamePrompt(1), "Inserisci il nome del giocatore:");
}

// The name is joined straight onto the MsgDealerIs text, which supplies the blank between them;
// without it the result would read "isAda".
TEST(MessageTable, DealerNameFollowsTheTrailingBlank) {
    // Longer than either result, so anything left over from the old content would show. The second
    // call likewise has to replace the first call's text, not add to it.
    std::string text = "an earlier, longer message";
    ComposeDealerMessage(text, "Ada", 2);
    EXPECT_EQ(text, "The dealer is Ada");
    ComposeDealerMessage(text, "Ada", 1);
    EXPECT_EQ(text, "Dara' le carte Ada");
}

}  // namespace
}  // namespace trivo
