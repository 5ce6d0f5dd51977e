// SPDX-License-Identifier: GPL-3.0-or-later
// The session's frames on the stream: a 4-byte big-endian length, then the body. After the
// handshake every body is sealed with XChaCha20-Poly1305 (libsodium) under the direction's key,
// the nonce being the count of frames sealed before it: a frame replayed, reordered, dropped or
// altered by anyone on the way does not open. No Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "net/Handshake.h"

namespace trivo::net {

// Puts the length before a body.
Bytes Frame(std::span<const std::uint8_t> body);

// Takes stream bytes in any split and hands out whole frame bodies. A length over the bound is
// refused as soon as its four bytes are in, before any of the body is kept, so the buffer never
// holds more than one bounded frame.
class FrameReader {
  public:
    enum class Status { NeedMore, Frame, TooLong };

    explicit FrameReader(std::size_t maxBody) : maxBody_(maxBody) {}
    void Feed(std::span<const std::uint8_t> bytes);
    // The next whole body into `body`. TooLong stays: nothing more is read after it.
    Status Next(Bytes& body);
    void Reset();

  private:
    std::size_t maxBody_;
    Bytes buffer_;
    std::size_t start_ = 0;  // what Next has handed out already
    bool tooLong_ = false;
};

class SecureChannel {
  public:
    static constexpr std::size_t kOverhead = 16;  // the Poly1305 tag

    SecureChannel(const Key& sendKey, const Key& receiveKey);
    ~SecureChannel();
    SecureChannel(const SecureChannel&) = delete;
    SecureChannel& operator=(const SecureChannel&) = delete;

    // A whole frame (length and sealed body) of `plain`.
    Bytes Seal(std::span<const std::uint8_t> plain);
    // The plain text of the next frame body from the other side; none when it does not open
    // (the count moves on only for a body that opens).
    std::optional<Bytes> Open(std::span<const std::uint8_t> body);

  private:
    Key sendKey_, receiveKey_;
    std::uint64_t sent_ = 0, received_ = 0;
};

}  // namespace trivo::net
