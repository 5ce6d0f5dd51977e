// SPDX-License-Identifier: GPL-3.0-or-later
// The cards of a two-party deal as points of the ristretto255 group (libsodium), locked by
// scalar multiplication: locks by the two sides commute, so a card locked by both is read only
// when both sides' keys are taken off, in either order. No Qt.
//
// A deck goes through four steps, host and guest in turn (net/Referee.cpp runs them):
//   1 host:  D1[j] = a * P[pa(j)]            a shuffle of the open deck, under one key a
//   2 guest: D2[j] = b * D1[pb(j)]           a shuffle of D1, under one key b
//   3 host:  D3[j] = a[j] * a^-1 * D2[j]     the host's one key traded for a key per place
//   4 guest: D4[j] = b[j] * b^-1 * D3[j]     the same for the guest
// D4[j] = a[j] * b[j] * P[card], and place j is read by whoever holds a[j] and b[j].
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace trivo::net {

constexpr int kDeckSize = 40;

using Point = std::array<std::uint8_t, 32>;   // a ristretto255 element, encoded
using Scalar = std::array<std::uint8_t, 32>;  // a scalar mod the group order, little-endian
using Deck = std::array<Point, kDeckSize>;
using PlaceKeys = std::array<Scalar, kDeckSize>;
using Order = std::array<std::uint8_t, kDeckSize>;  // a permutation of 0..39

// Calls sodium_init once; false when libsodium cannot start (the network is then unavailable).
bool StartSodium();

// The open deck: P[i] is card code i + 1, a point hashed from a fixed text, the same on every
// machine.
const Deck& OpenDeck();
// The card code (1..40) of an open point, 0 for a point that is no card.
int CardOfPoint(const Point& point);

Scalar RandomScalar();                          // never 0
Order RandomOrder();                            // uniform, from libsodium's generator
std::optional<Scalar> Invert(const Scalar& s);  // none for 0
Scalar Multiply(const Scalar& x, const Scalar& y);
// k * p; none when p is not a valid element or the result is the identity.
std::optional<Point> Lock(const Scalar& k, const Point& p);

// The steps. Each returns none when an input point is not a valid element.
std::optional<Deck> Shuffle(const Deck& in, const Order& order, const Scalar& key);     // 1, 2
std::optional<Deck> Rekey(const Deck& in, const Scalar& key, const PlaceKeys& places);  // 3, 4

// Reads place j of a final deck with both sides' keys for it: the card code, 0 for no card.
int Open(const Point& locked, const Scalar& ownKey, const Scalar& otherKey);

// A side's secrets for one deck, revealed at the end so the other side can check its steps.
struct DeckSecrets {
    Order order{};
    Scalar key{};
    PlaceKeys places{};
};

// Whether `out` is what the step with these secrets makes of `in`: a shuffle (with the
// revealed order and key) and a re-key. A step that does not match is a stacked deck.
bool ShuffleMatches(const Deck& in, const Deck& out, const DeckSecrets& secrets);
bool RekeyMatches(const Deck& in, const Deck& out, const DeckSecrets& secrets);

}  // namespace trivo::net
