// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/Handshake.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace trivo::net {

namespace {

// Agrees on session keys between host and guest from a shared secret, without sending the secret
// or doing any I/O itself. The constructor queues a hello, and Receive takes the other side's
// hello, share and confirmation in that order, the first two each answered with this side's next
// message; the caller sends what TakeOutgoing returns. The nonces and the secret give a common
// generator, the shares made from it a common point, and that point with both hellos and shares
// the keys. Only a confirmation that checks leads to Done. A failure is final, as Receive ignores
// messages afterwards.
enum Type : std::uint8_t { kHello = 1, kShare = 2, kConfirm = 3, kRefuse = 4 };

constexpr std::size_t kNameBytes = 16;
// The hello is 36 bytes: type at 0, name at 1, version at 17, flags at 19, nonce at 20.
constexpr std::size_t kNonceBytes = 16;
// type, name, version, flags, nonce
constexpr std::size_t kHelloBytes = 1 + kNameBytes + 2 + 1 + kNonceBytes;
// Where the version sits: the same in every version, so a newer hello is still read that far.
constexpr std::size_t kVersionAt = 1 + kNameBytes;
constexpr std::uint8_t kFlagResume = 1;

constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES + 1] = "trivoses";
// Each number gives an independent key from the same master. Both programs must use the same
// numbers, or their keys differ.
enum Subkey : std::uint64_t { kHostToGuest = 1, kGuestToHost = 2, kConfirmKey = 3, kResume = 4 };

// The labels differ so that a side's own confirmation, sent back to it, does not check.
constexpr char kHostLabel[] = "trivo host confirms";
constexpr char kGuestLabel[] = "trivo guest confirms";

static_assert(crypto_core_ristretto255_BYTES == 32);
static_assert(crypto_core_ristretto255_SCALARBYTES == 32);
static_assert(crypto_auth_hmacsha256_BYTES == 32);

void Append(Bytes& out, const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}

}  // namespace

Handshake::Handshake(Role role, std::span<const std::uint8_t> secret, bool resume)
    : role_(role), resume_(resume), secret_(secret.begin(), secret.end()) {
    if (sodium_init() < 0) {
        // No hello is queued in this case, so the object starts out failed with nothing to send.
        Fail(Error::Malformed, "libsodium did not start");
        return;
    }
    randombytes_buf(ownNonce_.data(), ownNonce_.size());
    ownHello_.reserve(kHelloBytes);
    ownHello_.push_back(kHello);
    // Zero-padded to the full 16 bytes, since OnHello compares the padding too.
    char name[kNameBytes] = {};
    std::memcpy(name, kProtocol, sizeof kProtocol - 1);
    Append(ownHello_, name, kNameBytes);
    ownHello_.push_back(static_cast<std::uint8_t>(kVersion >> 8));
    ownHello_.push_back(static_cast<std::uint8_t>(kVersion & 0xff));
    ownHello_.push_back(resume ? kFlagResume : 0);
    Append(ownHello_, ownNonce_.data(), ownNonce_.size());
    // The queue gets a copy; ownHello_ is kept because OnShare hashes it into the master key.
    outgoing_.push_back(ownHello_);
}

Handshake::~Handshake() {
    // A finished handshake has wiped most of this already; one that failed or was dropped midway
    // has not.
    sodium_memzero(y_.data(), y_.size());
    sodium_memzero(confirmKey_.data(), confirmKey_.size());
    sodium_memzero(secret_.data(), secret_.size());
    sodium_memzero(&keys_, sizeof keys_);
}

std::vector<Bytes> Handshake::TakeOutgoing() {
    std::vector<Bytes> out;
    // The swap empties the queue, so each message is handed out once.
    out.swap(outgoing_);
    return out;
}

Bytes Handshake::RefuseMessage(Refusal why) { return {kRefuse, static_cast<std::uint8_t>(why)}; }

Handshake::State Handshake::Fail(Error error, std::string detail) {
    state_ = State::Failed;
    error_ = error;
    detail_ = std::move(detail);
    // What is already queued still goes: after a wrong code the other side needs this side's
    // confirmation to see the wrong code too.
    return state_;
}

Handshake::State Handshake::Receive(std::span<const std::uint8_t> message) {
    // Done and Failed both end the exchange: late messages change nothing.
    if (state_ != State::Running) return state_;
    if (message.empty()) return Fail(Error::Malformed, "an empty handshake message");
    // A refusal is taken at any step, so it is looked at before the order of types.
    if (message[0] == kRefuse) {
        if (message.size() != 2) return Fail(Error::Malformed, "a refusal of the wrong size");
        refusal_ = static_cast<Refusal>(message[1]);
        return Fail(Error::Refused, "the other side refused the session");
    }
    const std::uint8_t expected[] = {kHello, kShare, kConfirm};
    // step_ runs from 0 to 2 and moves only when a handler succeeds. After the third message the
    // state is Done, so the index stays inside the array.
    if (message[0] != expected[step_]) {
        return Fail(Error::Malformed, "a handshake message out of its place (type " +
                                          std::to_string(message[0]) + ")");
    }
    switch (step_) {
        case 0:
            OnHello(message);
            break;
        case 1:
            OnShare(message);
            break;
        default:
            OnConfirm(message);
            break;
    }
    return state_;
}

void Handshake::OnHello(std::span<const std::uint8_t> message) {
    char name[kNameBytes] = {};
    std::memcpy(name, kProtocol, sizeof kProtocol - 1);
    // The size test covers the bytes up to the version, 19 in all, and comes first so that the
    // comparison and the version read stay inside the message.
    if (message.size() < kVersionAt + 2 || std::memcmp(message.data() + 1, name, kNameBytes) != 0) {
        Fail(Error::Malformed, "the other side does not speak this protocol");
        return;
    }
    // High byte first: bytes 1 and 2 read as 258.
    const unsigned version = (unsigned{message[kVersionAt]} << 8) | message[kVersionAt + 1];
    if (version != kVersion) {
        Fail(Error::VersionMismatch, "the other side speaks version " + std::to_string(version) +
                                         ", this program version " + std::to_string(kVersion));
        return;
    }
    // Checked only after the version, so that a longer hello of another version is reported as a
    // version mismatch and not as malformed.
    if (message.size() != kHelloBytes) {
        Fail(Error::Malformed, "a hello of the wrong size");
        return;
    }
    const std::uint8_t flags = message[kVersionAt + 2];
    if ((flags & ~kFlagResume) != 0) {
        Fail(Error::Malformed, "a hello with unknown flags");
        return;
    }
    otherResume_ = (flags & kFlagResume) != 0;
    // Both sides must mean the same kind of session, since a resumed one and a new one start from
    // different secrets.
    if (otherResume_ != resume_) {
        Fail(Error::ResumeMismatch, otherResume_ ? "the other side resumes a session"
                                                 : "the other side starts a new session");
        return;
    }
    otherHello_.assign(message.begin(), message.end());

    // sid: the host's 16 random bytes, then the guest's.
    const std::uint8_t* otherNonce = message.data() + kVersionAt + 3;
    // Ordered by role, not by own and other, so that both sides hash the same bytes.
    const std::uint8_t* hostNonce = role_ == Role::Host ? ownNonce_.data() : otherNonce;
    const std::uint8_t* guestNonce = role_ == Role::Host ? otherNonce : ownNonce_.data();
    std::copy(hostNonce, hostNonce + kNonceBytes, sid_.begin());
    std::copy(guestNonce, guestNonce + kNonceBytes, sid_.begin() + kNonceBytes);

    crypto_hash_sha512_state h;
    crypto_hash_sha512_init(&h);
    static constexpr char kDomain[] = "trivo-cpace-1";
    crypto_hash_sha512_update(&h, reinterpret_cast<const unsigned char*>(kDomain),
                              sizeof kDomain - 1);
    crypto_hash_sha512_update(&h, hostNonce, kNonceBytes);
    crypto_hash_sha512_update(&h, guestNonce, kNonceBytes);
    // The secret's length before it, so no secret is the tail of another's input.
    const std::uint8_t length[2] = {static_cast<std::uint8_t>(secret_.size() >> 8),
                                    static_cast<std::uint8_t>(secret_.size() & 0xff)};
    crypto_hash_sha512_update(&h, length, 2);
    crypto_hash_sha512_update(&h, secret_.data(), secret_.size());
    unsigned char digest[crypto_hash_sha512_BYTES];
    crypto_hash_sha512_final(&h, digest);
    unsigned char generator[crypto_core_ristretto255_BYTES];
    // Equal secrets give both sides the same generator; different ones give unrelated points, and
    // the two shares then lead to different keys.
    crypto_core_ristretto255_from_hash(generator, digest);
    sodium_memzero(digest, sizeof digest);
    // The generator was the secret's only use, so it does not stay in memory for the rest of the
    // exchange.
    sodium_memzero(secret_.data(), secret_.size());

    crypto_core_ristretto255_scalar_random(y_.data());
    // The share is y * generator. The other side multiplies it by its own scalar, and both arrive
    // at the same point whatever the order.
    if (crypto_scalarmult_ristretto255(ownShare_.data(), y_.data(), generator) != 0) {
        Fail(Error::Malformed, "no share could be made");
        return;
    }
    Bytes share{kShare};
    Append(share, ownShare_.data(), ownShare_.size());
    outgoing_.push_back(std::move(share));
    step_ = 1;
}

void Handshake::OnShare(std::span<const std::uint8_t> message) {
    if (message.size() != 1 + otherShare_.size()) {
        Fail(Error::Malformed, "a share of the wrong size");
        return;
    }
    std::copy(message.begin() + 1, message.end(), otherShare_.begin());
    unsigned char k[crypto_core_ristretto255_BYTES];
    // An invalid encoding, or a point that makes K the identity (a share chosen to force a
    // known K), is refused here.
    if (crypto_core_ristretto255_is_valid_point(otherShare_.data()) != 1 ||
        crypto_scalarmult_ristretto255(k, y_.data(), otherShare_.data()) != 0) {
        Fail(Error::Malformed, "the other side's share is no valid point");
        return;
    }
    // The scalar has served for the share and for K and is not needed again.
    sodium_memzero(y_.data(), y_.size());

    const auto& hostShare = role_ == Role::Host ? ownShare_ : otherShare_;
    const auto& guestShare = role_ == Role::Host ? otherShare_ : ownShare_;
    const Bytes& hostHello = role_ == Role::Host ? ownHello_ : otherHello_;
    const Bytes& guestHello = role_ == Role::Host ? otherHello_ : ownHello_;
    // The parts have fixed sizes, 32 + 36 + 36 + 32 + 32 = 168 bytes, so they need no lengths
    // between them. With the hellos included, a version, flag or nonce changed on the way gives
    // the sides different masters, and the confirmations fail.
    crypto_generichash_state g;
    unsigned char master[crypto_kdf_KEYBYTES];
    crypto_generichash_init(&g, nullptr, 0, sizeof master);
    crypto_generichash_update(&g, k, sizeof k);
    crypto_generichash_update(&g, hostHello.data(), hostHello.size());
    crypto_generichash_update(&g, guestHello.data(), guestHello.size());
    crypto_generichash_update(&g, hostShare.data(), hostShare.size());
    crypto_generichash_update(&g, guestShare.data(), guestShare.size());
    crypto_generichash_final(&g, master, sizeof master);
    sodium_memzero(k, sizeof k);

    crypto_kdf_derive_from_key(keys_.hostToGuest.data(), 32, kHostToGuest, kKdfContext, master);
    crypto_kdf_derive_from_key(keys_.guestToHost.data(), 32, kGuestToHost, kKdfContext, master);
    crypto_kdf_derive_from_key(keys_.resume.data(), 32, kResume, kKdfContext, master);
    // A key of its own for the confirmation keeps the session keys out of what is sent.
    crypto_kdf_derive_from_key(confirmKey_.data(), 32, kConfirmKey, kKdfContext, master);
    sodium_memzero(master, sizeof master);

    const char* label = role_ == Role::Host ? kHostLabel : kGuestLabel;
    Bytes confirm(1 + crypto_auth_hmacsha256_BYTES);
    confirm[0] = kConfirm;
    crypto_auth_hmacsha256(confirm.data() + 1, reinterpret_cast<const unsigned char*>(label),
                           std::strlen(label), confirmKey_.data());
    outgoing_.push_back(std::move(confirm));
    // The keys are filled in by now, but the state stays Running until the other side has shown
    // that it holds the same ones.
    step_ = 2;
}

void Handshake::OnConfirm(std::span<const std::uint8_t> message) {
    if (message.size() != 1 + crypto_auth_hmacsha256_BYTES) {
        Fail(Error::Malformed, "a confirmation of the wrong size");
        return;
    }
    // The other side's label is expected here, the opposite choice to the one in OnShare.
    const char* label = role_ == Role::Host ? kGuestLabel : kHostLabel;
    if (crypto_auth_hmacsha256_verify(message.data() + 1,
                                      reinterpret_cast<const unsigned char*>(label),
                                      std::strlen(label), confirmKey_.data()) != 0) {
        // The two sides hold different keys, so these are wiped before the failure is reported.
        sodium_memzero(&keys_, sizeof keys_);
        Fail(Error::WrongCode, "the other side's confirmation does not check: another code");
        return;
    }
    sodium_memzero(confirmKey_.data(), confirmKey_.size());
    // This side's own confirmation was queued in OnShare and may still be waiting, so the caller
    // has to send the outgoing messages even after Done.
    state_ = State::Done;
}

}  // namespace trivo::net
