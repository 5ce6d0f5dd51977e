// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/DeckCipher.h"

#include <sodium.h>

#include <cstring>
#include <string>

namespace trivo::net {

namespace {

// Locks the cards of a two-party deal by multiplying group points with secret scalars. Shuffle
// picks points in a secret order and locks them under one key, Rekey trades that key for one key
// per place, and Open takes both sides' keys off one point and looks the result up in the open
// deck. ShuffleMatches and RekeyMatches run a step again from revealed secrets and compare bytes,
// which works because the steps draw no randomness of their own.
static_assert(sizeof(Point) == crypto_core_ristretto255_BYTES);
static_assert(sizeof(Scalar) == crypto_core_ristretto255_SCALARBYTES);

Deck MakeOpenDeck() {
    StartSodium();
    Deck deck{};
    for (int code = 1; code <= kDeckSize; ++code) {
        // A point hashed from text has no known logarithm to any other card's, so no key can
        // turn one card into another.
        const std::string text = "trivo open deck, card " + std::to_string(code);
        unsigned char digest[crypto_hash_sha512_BYTES];
        crypto_hash_sha512(digest, reinterpret_cast<const unsigned char*>(text.data()),
                           text.size());
        crypto_core_ristretto255_from_hash(deck[code - 1].data(), digest);
    }
    return deck;
}

bool IsZero(const Scalar& s) { return sodium_is_zero(s.data(), s.size()) == 1; }

}  // namespace

bool StartSodium() {
    static const bool started = sodium_init() >= 0;
    return started;
}

const Deck& OpenDeck() {
    // Built on the first call and kept, so later lookups do not hash the 40 points again.
    static const Deck deck = MakeOpenDeck();
    return deck;
}

int CardOfPoint(const Point& point) {
    const Deck& deck = OpenDeck();
    for (int i = 0; i < kDeckSize; ++i) {
        // A ristretto255 element has exactly one valid encoding, so equal bytes mean equal points.
        if (std::memcmp(deck[i].data(), point.data(), point.size()) == 0) return i + 1;
    }
    return 0;
}

Scalar RandomScalar() {
    StartSodium();
    Scalar s{};
    crypto_core_ristretto255_scalar_random(s.data());
    return s;
}

Order RandomOrder() {
    StartSodium();
    Order order{};
    for (int i = 0; i < kDeckSize; ++i) order[i] = static_cast<std::uint8_t>(i);
    // Fisher-Yates with libsodium's unbiased bounded draw.
    for (int i = kDeckSize - 1; i > 0; --i) {
        // The draw covers 0..i, including i itself: for i = 39, j is 0..39, and j == i leaves the
        // entry where it is.
        const auto j = static_cast<int>(randombytes_uniform(static_cast<std::uint32_t>(i + 1)));
        std::swap(order[i], order[j]);
    }
    return order;
}

std::optional<Scalar> Invert(const Scalar& s) {
    Scalar inverse{};
    if (crypto_core_ristretto255_scalar_invert(inverse.data(), s.data()) != 0) return {};
    return inverse;
}

Scalar Multiply(const Scalar& x, const Scalar& y) {
    Scalar z{};
    crypto_core_ristretto255_scalar_mul(z.data(), x.data(), y.data());
    return z;
}

std::optional<Point> Lock(const Scalar& k, const Point& p) {
    Point q{};
    // Fails for an encoding that is no element of the group and for the identity.
    if (crypto_scalarmult_ristretto255(q.data(), k.data(), p.data()) != 0) return {};
    return q;
}

std::optional<Deck> Shuffle(const Deck& in, const Order& order, const Scalar& key) {
    // Zero times a point is the identity, which would make all cards alike.
    if (IsZero(key)) return {};
    Deck out{};
    for (int j = 0; j < kDeckSize; ++j) {
        // The entry is used as an index into a deck of 40, so 40 and above end the step.
        if (order[j] >= kDeckSize) return {};
        const auto locked = Lock(key, in[order[j]]);
        if (!locked) return {};
        out[j] = *locked;
    }
    return out;
}

std::optional<Deck> Rekey(const Deck& in, const Scalar& key, const PlaceKeys& places) {
    const auto inverse = Invert(key);
    if (!inverse) return {};
    Deck out{};
    for (int j = 0; j < kDeckSize; ++j) {
        if (IsZero(places[j])) return {};
        // One multiplication by the product: the same point as taking the key off and then
        // putting the place's key on.
        const auto locked = Lock(Multiply(places[j], *inverse), in[j]);
        if (!locked) return {};
        out[j] = *locked;
    }
    return out;
}

int Open(const Point& locked, const Scalar& ownKey, const Scalar& otherKey) {
    // The place holds own * other * P, so multiplying by the inverse of the product leaves P. A
    // zero key on either side makes the product 0, which has no inverse.
    const auto inverse = Invert(Multiply(ownKey, otherKey));
    if (!inverse) return 0;
    const auto open = Lock(*inverse, locked);
    return open ? CardOfPoint(*open) : 0;
}

namespace {

bool IsPermutation(const Order& order) {
    bool seen[kDeckSize] = {};
    for (const std::uint8_t i : order) {
        // The range test comes first because i indexes seen. Forty entries below 40 without a
        // repeat must cover all of 0..39.
        if (i >= kDeckSize || seen[i]) return false;
        seen[i] = true;
    }
    return true;
}

bool SameDeck(const Deck& a, const Deck& b) {
    return sodium_memcmp(a.data(), b.data(), sizeof(Deck)) == 0;
}

}  // namespace

bool ShuffleMatches(const Deck& in, const Deck& out, const DeckSecrets& secrets) {
    // Shuffle checks only the range of the order: one beginning 0, 0 would deal the first card
    // twice and still match its own output.
    if (!IsPermutation(secrets.order)) return false;
    const auto made = Shuffle(in, secrets.order, secrets.key);
    return made && SameDeck(*made, out);
}

bool RekeyMatches(const Deck& in, const Deck& out, const DeckSecrets& secrets) {
    const auto made = Rekey(in, secrets.key, secrets.places);
    return made && SameDeck(*made, out);
}

}  // namespace trivo::net
