// SPDX-License-Identifier: GPL-3.0-or-later
// The session with the other player's program over TCP (Qt Network): a version check, then a
// key exchange authenticated by the short code the host shows and the guest types (a third
// machine can neither read the match nor join it), then messages sealed with the session's
// keys, delivered in order and once. A lost connection is waited for (the guest dials again,
// authenticated by the session's own secret) and what the other side missed is sent again.
// Every byte from the other side is bounded and checked before anything else reads it.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

namespace trivo::net {

// The largest application message the session carries (a deck of 40 points and a little).
constexpr int kMaxMessage = 4096;
// Wrong codes the host takes before it stops listening: a guesser gets this many tries of a
// million.
constexpr int kMaxWrongCodes = 5;

class PeerLink : public QObject {
    Q_OBJECT

  public:
    enum class Failure {
        WrongCode,        // the other side used another code
        VersionMismatch,  // the other program speaks another version
        Timeout,          // the other side stopped answering (handshake, or no keep-alive)
        Lost,             // the connection dropped and did not come back in time
        Unreachable,      // the host could not be reached
        Busy,             // the host already has a guest
        Malformed,        // bytes that are no message of the session (a frame too long, a
                          // seal that does not open, a counter out of order)
        Closed,           // the other side closed the session
    };
    Q_ENUM(Failure)

    struct Timing {
        std::chrono::milliseconds handshake{10000};  // each step of the handshake
        std::chrono::milliseconds keepAlive{3000};   // a keep-alive after this much silence
        std::chrono::milliseconds silence{12000};    // nothing heard this long: connection lost
        std::chrono::milliseconds reconnect{60000};  // a lost connection waited for this long
    };

    explicit PeerLink(QObject* parent = nullptr);
    ~PeerLink() override;

    void SetTiming(const Timing& timing);
    // A fresh code for the host to show and the guest to type: six digits.
    static QString NewCode();

    // Host: listens on every address at `port` (0: a port the system picks) for one guest that
    // knows `code`. False, with a sentence in `error`, when the port cannot be opened.
    bool Listen(quint16 port, const QString& code, QString* error);
    quint16 Port() const;
    // Guest: dials the host; Connected or Failed follows.
    void Join(const QString& host, quint16 port, const QString& code);

    // One application message of at most kMaxMessage bytes, delivered once and in order, also
    // over a reconnect. False (and nothing sent) for a longer one, or before Connected or after
    // the end.
    bool Send(const QByteArray& message);
    // Ends the session; the other side sees Failed(Closed). No signal follows here.
    void Close();
    bool IsConnected() const;
    // Once Connected: 16 bytes both sides derive alike from the first exchange's public
    // random bytes (never from a key), the same after a reconnect. Empty before.
    QByteArray MatchId() const;

  signals:
    void Connected();  // the handshake is done: private and authenticated
    // A message from the other side. One that comes before anything is connected here is
    // kept and handed on once something is.
    void Received(const QByteArray& message);
    void Interrupted();  // the connection dropped; waiting up to Timing::reconnect
    void Resumed();      // it is back, and nothing was lost
    void Failed(trivo::net::PeerLink::Failure why, const QString& detail);  // the end
    // Host: a caller used another code and was turned away; after the last attempt the host
    // stops listening and fails with WrongCode.
    void WrongCodeTried(int attemptsLeft);

  protected:
    void connectNotify(const QMetaMethod& signal) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace trivo::net
