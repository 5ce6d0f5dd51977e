// SPDX-License-Identifier: GPL-3.0-or-later
// The key exchange that opens a session, joined by the six-digit code the host shows and the
// guest types: a balanced password-authenticated key exchange (CPace on ristretto255, built
// from libsodium's primitives). No Qt; the bytes go over whatever carries them.
//
// Why libsodium and not TLS 1.3 through Qt Network: two desktops have no certificates to show
// each other, and nobody would check a fingerprint. TLS with a pre-shared key made from a
// six-digit code would let anyone who records one run (or sits in the middle of it) try all
// million codes offline in a moment. CPace binds the code into the exchange itself: a recorded
// run tells nothing about the code, and a machine in the middle gets one guess per run, which
// the host limits to a few.
//
// The exchange, the same on both sides (messages may cross):
//   Hello    protocol name, version, flags (resume), 16 random bytes; sid = host's || guest's
//   Share    Y = y * G, G = from_hash(SHA-512("trivo-cpace-1" || sid || len || secret))
//   Confirm  a MAC of the transcript under a key derived from K = y * Y_other
// A wrong code gives a different K on each side, so each side's check of the other's Confirm
// fails: WrongCode on both. The MAC reveals nothing usable offline: without y, no guess of the
// code gives K. A reconnect runs the same exchange with the session's resume secret in place
// of the code and the resume flag set.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace trivo::net {

using Bytes = std::vector<std::uint8_t>;
using Key = std::array<std::uint8_t, 32>;

// What the session's two sides derive from one exchange.
struct SessionKeys {
    Key hostToGuest{};
    Key guestToHost{};
    Key resume{};  // the secret a reconnect is authenticated by
};

class Handshake {
  public:
    static constexpr std::uint16_t kVersion = 1;
    static constexpr char kProtocol[] = "trivo-session";

    enum class Role { Host, Guest };
    enum class State { Running, Done, Failed };
    enum class Error {
        None,
        WrongCode,        // the other side's confirmation does not check
        VersionMismatch,  // the same protocol in another version
        ResumeMismatch,   // one side resumes, the other starts afresh
        Refused,          // the other side refused (see RefusedReason)
        Malformed,        // bytes that are no message of this exchange
    };
    // Why a host turns a caller away before any exchange.
    enum class Refusal : std::uint8_t { Busy = 1 };

    // `secret`: the code's digits, or the resume secret when `resume`.
    Handshake(Role role, std::span<const std::uint8_t> secret, bool resume);
    Handshake(const Handshake&) = delete;
    Handshake& operator=(const Handshake&) = delete;
    ~Handshake();

    // The messages to send, in order (each one frame's body); taken once.
    std::vector<Bytes> TakeOutgoing();
    // One message from the other side. Once Failed or Done, nothing more is read.
    State Receive(std::span<const std::uint8_t> message);

    State state() const { return state_; }
    Error error() const { return error_; }
    // A sentence for the log (English), with both versions on a mismatch.
    const std::string& detail() const { return detail_; }
    Refusal refusal() const { return refusal_; }
    bool OtherResumes() const { return otherResume_; }
    // Valid when Done; also while the other side's confirmation is awaited, when they are
    // this side's keys but not yet known to be the other's.
    const SessionKeys& keys() const { return keys_; }
    bool AwaitsConfirmation() const { return state_ == State::Running && step_ == 2; }
    // The session's id once both Hellos are in: the host's random bytes, then the guest's.
    // Both sides hold the same; it is sent in the clear, so it is no secret.
    const std::array<std::uint8_t, 32>& Sid() const { return sid_; }

    // The message a host sends a caller it turns away.
    static Bytes RefuseMessage(Refusal why);

  private:
    State Fail(Error error, std::string detail);
    void OnHello(std::span<const std::uint8_t> message);
    void OnShare(std::span<const std::uint8_t> message);
    void OnConfirm(std::span<const std::uint8_t> message);

    Role role_;
    bool resume_;
    bool otherResume_ = false;
    Bytes secret_;
    State state_ = State::Running;
    Error error_ = Error::None;
    Refusal refusal_ = Refusal::Busy;
    std::string detail_;
    int step_ = 0;  // 0 awaiting Hello, 1 awaiting Share, 2 awaiting Confirm
    std::array<std::uint8_t, 16> ownNonce_{};
    std::array<std::uint8_t, 32> sid_{};
    Bytes ownHello_, otherHello_;
    std::array<std::uint8_t, 32> y_{};
    std::array<std::uint8_t, 32> ownShare_{}, otherShare_{};
    Key confirmKey_{};
    SessionKeys keys_{};
    std::vector<Bytes> outgoing_;
};

}  // namespace trivo::net
