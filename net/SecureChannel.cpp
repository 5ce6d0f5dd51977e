// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/SecureChannel.h"

#include <sodium.h>

#include <algorithm>

namespace trivo::net {

namespace {

// Cuts a byte stream into length-prefixed bodies and encrypts or decrypts them. Incoming bytes
// pass through Feed into a buffer, Next takes whole bodies out of it, and Open decrypts a sealed
// one. Seal writes the length prefix itself, so its result needs no call to Frame. Neither side
// transmits its frame count: each rebuilds the nonce from its own counter, so bodies must be
// opened in the order they were sealed.
static_assert(SecureChannel::kOverhead == crypto_aead_xchacha20poly1305_ietf_ABYTES);

// The frame's number, little-endian, in the first bytes of the nonce; the rest zero. Each
// direction has its own key, so the two directions' numbers never meet under one key.
void MakeNonce(std::uint64_t count,
               unsigned char (&nonce)[crypto_aead_xchacha20poly1305_ietf_NPUBBYTES]) {
    // The loop fills only 8 of the 24 nonce bytes; without clearing the rest, the other side could
    // not rebuild the same nonce.
    sodium_memzero(nonce, sizeof nonce);
    for (int i = 0; i < 8; ++i) nonce[i] = static_cast<unsigned char>(count >> (8 * i));
}

}  // namespace

Bytes Frame(std::span<const std::uint8_t> body) {
    const std::size_t n = body.size();
    Bytes out(4 + n);
    // A body of 300 bytes gets the prefix 0, 0, 1, 44, since 300 = 1 * 256 + 44.
    out[0] = static_cast<std::uint8_t>(n >> 24);
    out[1] = static_cast<std::uint8_t>(n >> 16);
    out[2] = static_cast<std::uint8_t>(n >> 8);
    out[3] = static_cast<std::uint8_t>(n);
    std::copy(body.begin(), body.end(), out.begin() + 4);
    return out;
}

void FrameReader::Feed(std::span<const std::uint8_t> bytes) {
    if (tooLong_) return;
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

FrameReader::Status FrameReader::Next(Bytes& body) {
    if (tooLong_) return Status::TooLong;
    const std::size_t available = buffer_.size() - start_;
    if (available < 4) {
        // Keep the buffer from growing with frames already handed out.
        if (start_ > 0) {
            buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
            start_ = 0;
        }
        return Status::NeedMore;
    }
    const std::uint8_t* p = buffer_.data() + start_;
    const std::size_t n = (std::size_t{p[0]} << 24) | (std::size_t{p[1]} << 16) |
                          (std::size_t{p[2]} << 8) | std::size_t{p[3]};
    // Checked before waiting for the body, so an oversized length is refused on its prefix alone;
    // a length equal to maxBody_ still passes.
    if (n > maxBody_) {
        tooLong_ = true;
        buffer_.clear();
        start_ = 0;
        return Status::TooLong;
    }
    if (available - 4 < n) {
        if (start_ > 0) {
            buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
            start_ = 0;
        }
        return Status::NeedMore;
    }
    body.assign(p + 4, p + 4 + n);
    // Only the offset moves here; the consumed bytes are erased once Next finds no further whole
    // frame, which saves shifting the buffer after every frame.
    start_ += 4 + n;
    return Status::Frame;
}

void FrameReader::Reset() {
    buffer_.clear();
    start_ = 0;
    tooLong_ = false;
}

SecureChannel::SecureChannel(const Key& sendKey, const Key& receiveKey)
    : sendKey_(sendKey), receiveKey_(receiveKey) {}

SecureChannel::~SecureChannel() {
    sodium_memzero(sendKey_.data(), sendKey_.size());
    sodium_memzero(receiveKey_.data(), receiveKey_.size());
}

Bytes SecureChannel::Seal(std::span<const std::uint8_t> plain) {
    unsigned char nonce[crypto_aead_xchacha20poly1305_ietf_NPUBBYTES];
    // The counter advances with every call, so no two frames share a nonce under sendKey_.
    MakeNonce(sent_++, nonce);
    // The prefix counts the tag too: 10 plain bytes give a length of 26 and a frame of 30 bytes.
    const std::size_t sealed = plain.size() + kOverhead;
    Bytes out(4 + sealed);
    out[0] = static_cast<std::uint8_t>(sealed >> 24);
    out[1] = static_cast<std::uint8_t>(sealed >> 16);
    out[2] = static_cast<std::uint8_t>(sealed >> 8);
    out[3] = static_cast<std::uint8_t>(sealed);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(out.data() + 4, &written, plain.data(), plain.size(),
                                               nullptr, 0, nullptr, nonce, sendKey_.data());
    return out;
}

std::optional<Bytes> SecureChannel::Open(std::span<const std::uint8_t> body) {
    // Keeps the subtraction below from wrapping around; a body of exactly the tag's size opens to
    // empty text.
    if (body.size() < kOverhead) return std::nullopt;
    unsigned char nonce[crypto_aead_xchacha20poly1305_ietf_NPUBBYTES];
    MakeNonce(received_, nonce);
    Bytes plain(body.size() - kOverhead);
    unsigned long long written = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &written, nullptr, body.data(),
                                                   body.size(), nullptr, 0, nonce,
                                                   receiveKey_.data()) != 0) {
        return std::nullopt;
    }
    ++received_;
    return plain;
}

}  // namespace trivo::net
