// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CardNames.h"

#include <array>
#include <vector>

#include "engine/Type_Var.h"

namespace trivo {

namespace {

// The one style value that selects the French names; every other value falls through to the
// Italian deck's names, so an unknown style still yields a usable name.
constexpr int kFrenchStyle = 2;

bool Italian(int language) { return language == 1; }

// Index 0 unused; ranks 1..10. The Italian decks' 8, 9, 10 are face cards, the French its pips.
constexpr std::array<std::string_view, 11> kItalianDeckRanksIt = {
    "", "asso", "due", "tre", "quattro", "cinque", "sei", "sette", "fante", "cavallo", "re"};
// The four rank tables share one index, the rank itself, so an entry must stay at the same
// position in each. They differ by deck only from index 8 on: rank 8 is "jack" here and "eight" in
// the French table.
constexpr std::array<std::string_view, 11> kItalianDeckRanksEn = {
    "", "ace", "two", "three", "four", "five", "six", "seven", "jack", "knight", "king"};
constexpr std::array<std::string_view, 11> kFrenchDeckRanksIt = {
    "", "asso", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove", "dieci"};
constexpr std::array<std::string_view, 11> kFrenchDeckRanksEn = {
    "", "ace", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};

// Suits 1..4 in code order.
constexpr std::array<std::string_view, 5> kItalianSuitsIt = {"", "denari", "coppe", "spade",
                                                             "bastoni"};
constexpr std::array<std::string_view, 5> kItalianSuitsEn = {"", "coins", "cups", "swords",
                                                             "clubs"};
// Indexed by the same suit number as the Italian tables, so one card code changes its suit word
// with the deck: suit 1 is coins there and hearts here. The English word "clubs" stands for suit 4
// in the Italian decks but for suit 2 here.
constexpr std::array<std::string_view, 5> kFrenchSuitsIt = {"", "cuori", "fiori", "quadri",
                                                            "picche"};
constexpr std::array<std::string_view, 5> kFrenchSuitsEn = {"", "hearts", "clubs", "diamonds",
                                                            "spades"};

// The name lookups below index their tables without a bounds check, so callers that may meet an
// empty slot (0) or a stray code test it here first.
bool ValidCard(int code) { return code >= 1 && code <= kCardCount; }

// Needs a code that passes ValidCard. The view returned points at a string literal, so it stays
// valid after the call.
std::string_view RankName(int code, int style, int language) {
    const bool french = style == kFrenchStyle;
    const auto& names = Italian(language) ? (french ? kFrenchDeckRanksIt : kItalianDeckRanksIt)
                                          : (french ? kFrenchDeckRanksEn : kItalianDeckRanksEn);
    return names[CardRank(code)];
}

std::string_view SuitName(int code, int style, int language) {
    const bool french = style == kFrenchStyle;
    const auto& names = Italian(language) ? (french ? kFrenchSuitsIt : kItalianSuitsIt)
                                          : (french ? kFrenchSuitsEn : kItalianSuitsEn);
    return names[CardSuit(code)];
}

// "il sei", "l'asso", "l'otto" / "the six".
std::string RankWithArticle(int code, int style, int language) {
    const std::string_view rank = RankName(code, style, language);
    if (!Italian(language)) return "the " + std::string(rank);
    // Italian shortens the article before a vowel. Among the rank words only "asso" and "otto"
    // start with one, so testing for 'a' and 'o' is enough; a new word starting with another vowel
    // would need adding here.
    const bool vowel = !rank.empty() && (rank.front() == 'a' || rank.front() == 'o');
    return (vowel ? "l'" : "il ") + std::string(rank);
}

// "a", "a and b", "a, b and c".
std::string JoinWithAnd(const std::vector<std::string>& parts, int language) {
    const std::string_view conjunction = Italian(language) ? " e " : " and ";
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The conjunction goes only before the last part. With three parts, i = 1 gets a comma and
        // i = 2 the conjunction; with two, i = 1 is already the last, so no comma appears. No
        // parts give an empty string.
        if (i > 0) joined += i + 1 == parts.size() ? conjunction : std::string_view(", ");
        joined += parts[i];
    }
    return joined;
}

std::string Sentence(std::string text) { return text + "."; }

}  // namespace

std::string CardName(int code, int deckStyle, int language) {
    // Covers every code outside 1..40, not just 0, and returns before any table is indexed.
    if (!ValidCard(code)) return Italian(language) ? "carta coperta" : "card face down";
    const std::string_view of = Italian(language) ? " di " : " of ";
    return std::string(RankName(code, deckStyle, language)) + std::string(of) +
           std::string(SuitName(code, deckStyle, language));
}

namespace {

// "il sei e l'asso di bastoni", one entry a suit, in the order the suits first come.
std::vector<std::string> SuitGroups(std::span<const int> codes, int deckStyle, int language) {
    // Two passes: the first notes each suit at its first appearance, the second gathers that
    // suit's cards from the whole list. Six of clubs, two of cups, ace of clubs thus becomes "the
    // six and the ace of clubs", then "the two of cups".
    std::vector<int> suits;  // in the order they first come
    for (int code : codes) {
        if (!ValidCard(code)) continue;
        bool seen = false;
        for (int suit : suits) seen = seen || suit == CardSuit(code);
        if (!seen) suits.push_back(CardSuit(code));
    }
    const std::string_view of = Italian(language) ? " di " : " of ";
    std::vector<std::string> groups;
    for (int suit : suits) {
        std::vector<std::string> ranks;
        // Some card of the suit, kept because SuitName takes a card code and not a suit number. It
        // is a valid code by the time it is used, since each listed suit came from at least one
        // valid card.
        int any = 0;
        for (int code : codes) {
            // The same validity test as in the first pass; without it a face-down code would reach
            // the unchecked rank lookup.
            if (!ValidCard(code) || CardSuit(code) != suit) continue;
            ranks.push_back(RankWithArticle(code, deckStyle, language));
            any = code;
        }
        groups.push_back(JoinWithAnd(ranks, language) + std::string(of) +
                         std::string(SuitName(any, deckStyle, language)));
    }
    return groups;
}

// A whole table or hand can hold several suits of several cards; joined by "and" alone they
// run together ("the two and the three of cups and the ace of clubs"), so the suits are set
// apart as a reader pauses between them.
std::string SuitBySuit(std::span<const int> codes, int deckStyle, int language) {
    std::string text;
    for (const std::string& group : SuitGroups(codes, deckStyle, language)) {
        if (!text.empty()) text += "; ";
        text += group;
    }
    return text;
}

}  // namespace

std::string CardList(std::span<const int> codes, int deckStyle, int language) {
    // Joins at two levels: ranks within a suit, then the suits, both by the same rule. No valid
    // card gives an empty string.
    return JoinWithAnd(SuitGroups(codes, deckStyle, language), language);
}

std::string_view PlaceText(CardPlace place, int language) {
    const bool it = Italian(language);
    switch (place) {
        case CardPlace::PlayerHand:
            return it ? "nella tua mano" : "in your hand";
        case CardPlace::ComputerHand:
            return it ? "nella mano del computer" : "in the computer's hand";
        case CardPlace::Table:
            return it ? "sul tavolo" : "on the table";
        case CardPlace::PlayerSweep:
            return it ? "con cui hai preso tutto il tavolo" : "with which you swept the table";
        case CardPlace::ComputerSweep:
            return it ? "con cui il computer ha preso tutto il tavolo"
                      : "with which the computer swept the table";
        case CardPlace::PlayerPile:
            return it ? "le tue prese" : "your captured cards";
        case CardPlace::ComputerPile:
            return it ? "le prese del computer" : "the computer's captured cards";
    }
    // Reached only by a value that is none of the enumerators; the switch has no default, which
    // lets a compiler warn when a new place lacks its text.
    return {};
}

std::string TakesText(std::span<const int> taken, int choice, int choices, int deckStyle,
                      int language) {
    const bool it = Italian(language);
    // Without a capture the choice numbers are ignored.
    if (taken.empty()) return it ? "non prende nulla" : "takes nothing";
    std::string text = (it ? "prende " : "takes ") + CardList(taken, deckStyle, language);
    // The position is spoken only when there is something to choose between; `choice` is printed
    // as given, so the caller counts from 1.
    if (choices > 1) {
        text += it ? ", scelta " : ", choice ";
        text += std::to_string(choice) + (it ? " di " : " of ") + std::to_string(choices);
    }
    return text;
}

// Builds the sentence in one of three voices: the named person, the computer, or the player
// addressed directly. `card` must be a valid code, as it goes to the name lookups unchecked.
std::string PlayText(int side, int card, std::span<const int> taken, bool sweep, int deckStyle,
                     int language, std::string_view otherName) {
    const bool it = Italian(language);
    const bool computer = side == SideComputer;
    // A name counts only for the computer's side; for the player's own plays it is ignored.
    const bool named = computer && !otherName.empty();
    // Copied into a string because the sentences are built with +, which needs a std::string
    // operand.
    const std::string who(otherName);
    const std::string played = RankWithArticle(card, deckStyle, language) + (it ? " di " : " of ") +
                               std::string(SuitName(card, deckStyle, language));
    // A lay returns from this block, so `sweep` has no effect when nothing is taken.
    if (taken.empty()) {
        if (named) {
            return Sentence(who + (it ? " posa " : " lays ") + played +
                            (it ? " sul tavolo" : " on the table"));
        }
        if (computer) {
            return Sentence((it ? "Il computer posa " : "The computer lays ") + played +
                            (it ? " sul tavolo" : " on the table"));
        }
        return Sentence((it ? "Posi " : "You lay ") + played +
                        (it ? " sul tavolo" : " on the table"));
    }
    const std::string cards = CardList(taken, deckStyle, language);
    std::string text;
    if (named) {
        text = Sentence(who + (it ? " gioca " : " plays ") + played +
                        (it ? " e prende " : " and takes ") + cards);
    } else if (computer) {
        text = Sentence((it ? "Il computer gioca " : "The computer plays ") + played +
                        (it ? " e prende " : " and takes ") + cards);
    } else {
        // The two languages order the parts differently, so each has its own whole sentence:
        // Italian names the played card first, English the captured ones.
        text = it ? Sentence("Con " + played + " prendi " + cards)
                  : Sentence("You take " + cards + " with " + played);
    }
    // Added after the finished first sentence, hence the leading space and the sentence's own
    // exclamation mark in place of Sentence's full stop.
    if (sweep) {
        if (named) {
            text += " " + who + (it ? " ha preso tutto il tavolo!" : " sweeps the table!");
        } else if (computer) {
            text +=
                it ? " Il computer ha preso tutto il tavolo!" : " The computer sweeps the table!";
        } else {
            text += it ? " Hai preso tutto il tavolo!" : " You sweep the table!";
        }
    }
    return text;
}

std::string TableText(std::span<const int> codes, int deckStyle, int language) {
    const bool it = Italian(language);
    const std::string cards = SuitBySuit(codes, deckStyle, language);
    // Tests the text and not the span: zero codes are skipped on the way, so a span holding only
    // empty slots also reads as an empty table. The escape keeps the accented letter out of the
    // source's own encoding.
    if (cards.empty()) return it ? "Il tavolo \u00e8 vuoto." : "The table is empty.";
    return Sentence((it ? "Sul tavolo: " : "On the table: ") + cards);
}

// Expects at least one valid card, as there is no separate wording for an empty hand.
std::string HandText(std::span<const int> codes, int deckStyle, int language) {
    return Sentence((Italian(language) ? "Le tue carte: " : "Your cards: ") +
                    SuitBySuit(codes, deckStyle, language));
}

// The keys are spelled out in the text itself, so a change to the key handling has to be repeated
// here in both languages.
std::string_view HandKeysText(int language) {
    return Italian(language)
               ? "1, 2, 3 o Tab sceglie la carta, Spazio un'altra presa, Invio la gioca"
               : "1, 2, 3 or Tab chooses the card, Space another capture, Return plays it";
}

}  // namespace trivo
