// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "net/DeckCipher.h"

namespace trivo::net {
namespace {

// One deck through the four steps, with each side's secrets kept.
struct FourSteps {
    DeckSecrets host, guest;
    Deck d1{}, d2{}, d3{}, d4{};

    // Each side first locks the whole deck with one key, the host before the guest, then swaps
    // that key for forty, one per place. In d4 the card at place j is therefore locked by
    // host.places[j] and guest.places[j] together. The secrets must be ones Shuffle and Rekey
    // accept, since their results are dereferenced at once.
    FourSteps() {
        for (DeckSecrets* s : {&host, &guest}) {
            s->order = RandomOrder();
            s->key = RandomScalar();
            for (Scalar& k : s->places) k = RandomScalar();
        }
        d1 = *Shuffle(OpenDeck(), host.order, host.key);
        d2 = *Shuffle(d1, guest.order, guest.key);
        d3 = *Rekey(d2, host.key, host.places);
        d4 = *Rekey(d3, guest.key, guest.places);
    }
};

TEST(DeckCipher, BothKeysOpenEachPlaceToADeckOfFortyDifferentCards) {
    ASSERT_TRUE(StartSodium());
    const FourSteps deal;
    std::set<int> cards;
    for (int j = 0; j < kDeckSize; ++j) {
        const int card = Open(deal.d4[j], deal.guest.places[j], deal.host.places[j]);
        EXPECT_EQ(card, Open(deal.d4[j], deal.host.places[j], deal.guest.places[j]));
        cards.insert(card);
        // One side's key alone, or the key of another place, opens nothing.
        EXPECT_EQ(Open(deal.d4[j], deal.guest.places[j], deal.guest.places[j]), 0);
        EXPECT_EQ(Open(deal.d4[j], deal.guest.places[j], deal.host.places[(j + 1) % kDeckSize]), 0);
    }
    EXPECT_EQ(cards.size(), 40u);
    // Forty different values with smallest 1 and largest 40 can only be the codes 1 to 40; a place
    // that did not open would show up here as 0.
    EXPECT_EQ(*cards.begin(), 1);
    EXPECT_EQ(*cards.rbegin(), 40);
    // The card at a place is the open card the two orders put there.
    const int first = deal.host.order[deal.guest.order[0]] + 1;
    // The guest's order is looked up first because the guest shuffled last: with guest.order[0] =
    // 4 and host.order[4] = 17, place 0 holds the open card at index 17, whose code is 18.
    EXPECT_EQ(Open(deal.d4[0], deal.guest.places[0], deal.host.places[0]), first);
}

TEST(DeckCipher, TheOpenDeckIsFortyDistinctCards) {
    // Both calls must give the same deck object, or begin and end would not bound one range.
    std::set<Point> points(OpenDeck().begin(), OpenDeck().end());
    EXPECT_EQ(points.size(), 40u);
    for (int code = 1; code <= kDeckSize; ++code)
        EXPECT_EQ(CardOfPoint(OpenDeck()[code - 1]), code);
    EXPECT_EQ(CardOfPoint(Point{}), 0);
}

TEST(DeckCipher, EachStepIsCheckedAgainstTheRevealedSecrets) {
    const FourSteps deal;
    EXPECT_TRUE(ShuffleMatches(OpenDeck(), deal.d1, deal.host));
    EXPECT_TRUE(ShuffleMatches(deal.d1, deal.d2, deal.guest));
    EXPECT_TRUE(RekeyMatches(deal.d2, deal.d3, deal.host));
    EXPECT_TRUE(RekeyMatches(deal.d3, deal.d4, deal.guest));

    struct Case {
        const char* what;
        bool matches;
    };
    // A stacked shuffle: one place holds a copy of another's card.
    Deck stacked = deal.d2;
    // The card of place 5 is lost and that of place 6 stands twice, so no reordering of d1 gives
    // this deck.
    stacked[5] = stacked[6];
    // A shuffle by an order that repeats a place, run honestly with that order.
    DeckSecrets repeating = deal.guest;
    // Shuffle still returns a deck for this order, and repeating the step would reproduce it
    // exactly; only a check of the order itself can refuse it.
    repeating.order[0] = repeating.order[1];
    const Deck byRepeatingOrder = *Shuffle(deal.d1, repeating.order, repeating.key);
    DeckSecrets otherKey = deal.guest;
    otherKey.key = RandomScalar();
    DeckSecrets otherPlace = deal.host;
    otherPlace.places[17] = RandomScalar();
    const Case cases[] = {
        {"stacked shuffle", ShuffleMatches(deal.d1, stacked, deal.guest)},
        {"order that repeats a place", ShuffleMatches(deal.d1, byRepeatingOrder, repeating)},
        {"another key", ShuffleMatches(deal.d1, deal.d2, otherKey)},
        {"another place key", RekeyMatches(deal.d2, deal.d3, otherPlace)},
        {"a step's output claimed for the wrong input", RekeyMatches(deal.d1, deal.d3, deal.host)},
    };
    for (const Case& c : cases) EXPECT_FALSE(c.matches) << c.what;
}

TEST(DeckCipher, PointsThatAreNoElementAndZeroKeysAreRefused) {
    Point invalid;
    invalid.fill(0xff);
    const Point identity{};
    EXPECT_FALSE(Lock(RandomScalar(), invalid));
    EXPECT_FALSE(Lock(RandomScalar(), identity));
    // Zero has no inverse, so a lock made with it could never be taken off.
    EXPECT_FALSE(Invert(Scalar{}));
    Deck withInvalid = OpenDeck();
    // The last place, so the refusal depends on the whole deck being looked at.
    withInvalid[39] = invalid;
    EXPECT_FALSE(Shuffle(withInvalid, RandomOrder(), RandomScalar()));
    EXPECT_FALSE(Shuffle(OpenDeck(), RandomOrder(), Scalar{}));
    PlaceKeys places{};
    for (Scalar& k : places) k = RandomScalar();
    places[3] = Scalar{};
    EXPECT_FALSE(Rekey(OpenDeck(), RandomScalar(), places));
}

TEST(DeckCipher, OrdersAreAllPermutationsAndVary) {
    std::set<Order> seen;
    for (int i = 0; i < 20; ++i) {
        Order order = RandomOrder();
        // Stored before sorting, since the sorted orders are all equal.
        seen.insert(order);
        std::sort(order.begin(), order.end());
        for (int j = 0; j < kDeckSize; ++j) EXPECT_EQ(order[j], j);
    }
    // With 40! possible orders, a repeat within twenty draws is practically impossible.
    EXPECT_EQ(seen.size(), 20u);
}

}  // namespace
}  // namespace trivo::net
