// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/PeerLink.h"

#include <sodium.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QMetaMethod>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <deque>
#include <optional>

#include "net/Handshake.h"
#include "net/SecureChannel.h"

namespace trivo::net {

namespace {

// The match's name from the session's public random bytes: a keyed hash under a fixed text,
// so it names nothing else and says nothing of the keys.
QByteArray IdOfSession(const std::array<std::uint8_t, 32>& sid) {
    static constexpr char kDomain[] = "trivo-match-id-1";
    unsigned char id[16];
    crypto_generichash(id, sizeof id, sid.data(), sid.size(),
                       reinterpret_cast<const unsigned char*>(kDomain), sizeof kDomain - 1);
    return QByteArray(reinterpret_cast<const char*>(id), sizeof id);
}

// Inside a sealed frame: a kind, the number of the last message taken from the other side
// (every frame acknowledges), then for a message its own number and the message.
enum Kind : std::uint8_t { kData = 1, kAck = 2, kClose = 3 };
constexpr std::size_t kHeader = 1 + 8;
constexpr std::size_t kDataHeader = kHeader + 8;
constexpr std::size_t kMaxBody = kMaxMessage + kDataHeader + SecureChannel::kOverhead;
// How much Qt may read ahead of us from one socket.
constexpr qint64 kReadBuffer = 64 * 1024;
// Messages sent and not yet acknowledged: the other side acknowledges each batch at once, so
// a side that holds this many back is not playing along.
constexpr std::size_t kMaxUnacked = 1024;
constexpr int kRedialMs = 1000;
constexpr int kGentleCloseMs = 2000;

void PutU64(Bytes& out, std::uint64_t v) {
    for (int i = 7; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint64_t GetU64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
    return v;
}

int Ms(std::chrono::milliseconds d) { return static_cast<int>(d.count()); }

}  // namespace

struct PeerLink::Impl {
    enum class Role { None, Host, Guest };
    enum class Phase {
        Idle,         // nothing asked yet
        Opening,      // host listening / guest dialling, no session yet
        Connected,    // the session runs
        Interrupted,  // the connection dropped; waiting for the resume
        Ended,
    };

    PeerLink* q;
    Timing timing;
    Role role = Role::None;
    Phase phase = Phase::Idle;
    Bytes code;
    QString hostName;
    quint16 hostPort = 0;

    QTcpServer* server = nullptr;
    QTcpSocket* socket = nullptr;  // the one connection being worked on
    bool socketUp = false;         // guest: the TCP connection of this attempt was made
    std::unique_ptr<Handshake> handshake;
    std::unique_ptr<SecureChannel> channel;
    FrameReader reader{kMaxBody};

    QTimer stepTimer, keepAliveTimer, silenceTimer, reconnectTimer, redialTimer;
    int wrongCodes = 0;
    bool hasSession = false;
    Key resumeSecret{};
    QByteArray matchId;
    QByteArray provisionalId;

    std::deque<std::pair<std::uint64_t, QByteArray>> unacked;
    std::uint64_t nextSeq = 1;
    std::uint64_t delivered = 0;  // the number of the last message handed on
    bool ackOwed = false;
    std::deque<QByteArray> held;  // taken while nothing listened to Received
    // Guest: the resume secret of a first exchange cut before the host's confirmation came.
    std::optional<Key> provisional;
    int attempts = 0;

    explicit Impl(PeerLink* link) : q(link) {
        for (QTimer* t : {&stepTimer, &reconnectTimer, &redialTimer}) t->setSingleShot(true);
        silenceTimer.setSingleShot(true);
        QObject::connect(&stepTimer, &QTimer::timeout, q, [this] { OnStepTimeout(); });
        QObject::connect(&keepAliveTimer, &QTimer::timeout, q, [this] { SendControl(kAck); });
        QObject::connect(&silenceTimer, &QTimer::timeout, q, [this] {
            OnConnectionLost("nothing heard from the other side for " +
                             QString::number(timing.silence.count()) + " ms");
        });
        QObject::connect(&reconnectTimer, &QTimer::timeout, q, [this] {
            Finish(Failure::Lost, "the connection did not come back within " +
                                      QString::number(timing.reconnect.count()) + " ms");
        });
        QObject::connect(&redialTimer, &QTimer::timeout, q, [this] { Dial(); });
    }

    ~Impl() {
        // A link dropped while the session runs tells the other side, as Close() does, rather
        // than leaving it to wait a minute for a return that will not come.
        if (phase == Phase::Connected && channel && socket) {
            SendControl(kClose);
            QTcpSocket* s = socket;
            socket = nullptr;
            CloseGently(s);
        }
        StopTimers();
        if (socket) {
            QObject::disconnect(socket, nullptr, q, nullptr);
            delete socket;
        }
        if (server) {
            QObject::disconnect(server, nullptr, q, nullptr);
            delete server;
        }
        sodium_memzero(resumeSecret.data(), resumeSecret.size());
        sodium_memzero(code.data(), code.size());
        if (provisional) sodium_memzero(provisional->data(), provisional->size());
    }

    void StopTimers() {
        for (QTimer* t :
             {&stepTimer, &keepAliveTimer, &silenceTimer, &reconnectTimer, &redialTimer}) {
            t->stop();
        }
    }

    bool Active() const {
        return phase == Phase::Opening || phase == Phase::Connected || phase == Phase::Interrupted;
    }

    // --- the connection ------------------------------------------------------------------

    void Adopt(QTcpSocket* s) {
        socket = s;
        s->setReadBufferSize(kReadBuffer);
        reader.Reset();
        channel.reset();
        QObject::connect(s, &QTcpSocket::readyRead, q, [this, s] {
            if (s == socket) OnReadable();
        });
        QObject::connect(s, &QTcpSocket::disconnected, q, [this, s] {
            if (s == socket) OnSocketGone("the connection was closed");
        });
        QObject::connect(s, &QTcpSocket::errorOccurred, q, [this, s] {
            if (s == socket) OnSocketGone(s->errorString());
        });
    }

    void StartHandshake() {
        // Messages are small and each waits for an answer: without this, the system holds a
        // frame back for the acknowledgement of the one before (tens of milliseconds a play).
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        bool resume = phase == Phase::Interrupted;
        Bytes secret = resume ? Bytes(resumeSecret.begin(), resumeSecret.end()) : code;
        if (!resume && provisional && (attempts++ % 2 == 0)) {
            // The last exchange was cut after this side's confirmation: the host may have
            // taken it and now waits for a resume. Every other call tries that, the rest
            // start afresh, so either way the guest gets in.
            resume = true;
            secret.assign(provisional->begin(), provisional->end());
        }
        handshake = std::make_unique<Handshake>(
            role == Role::Host ? Handshake::Role::Host : Handshake::Role::Guest, secret, resume);
        FlushHandshake();
        stepTimer.start(Ms(timing.handshake));
    }

    void FlushHandshake() {
        if (!handshake || !socket) return;
        for (const Bytes& m : handshake->TakeOutgoing()) Write(Frame(m));
    }

    void Write(const Bytes& bytes) {
        socket->write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qint64>(bytes.size()));
    }

    // Lets what is written go out, then closes; the socket deletes itself. Only the sending
    // half is shut at first: closing a socket that still has bytes coming in makes the system
    // reset the line, and the other side could lose the last frame before it reads it. What
    // still comes in is read and dropped until the other side closes too, or for two seconds.
    // The socket outlives the link (it belongs to the application meanwhile), so a link
    // deleted right after Close() still has its close delivered.
    void CloseGently(QTcpSocket* s) {
        QObject::disconnect(s, nullptr, q, nullptr);
        s->setParent(QCoreApplication::instance());
        QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QTcpSocket::errorOccurred, s, [s] {
            s->abort();
            s->deleteLater();
        });
        QTimer::singleShot(kGentleCloseMs, s, [s] {
            s->abort();
            s->deleteLater();
        });
        if (s->state() != QAbstractSocket::ConnectedState) {
            s->abort();
            s->deleteLater();
            return;
        }
        auto shutWrite = [s] {
            if (s->bytesToWrite() == 0)
                ::shutdown(static_cast<int>(s->socketDescriptor()), SHUT_WR);
        };
        QObject::connect(s, &QTcpSocket::bytesWritten, s, shutWrite);
        s->flush();
        shutWrite();
    }

    // Forgets the connection being worked on; `gently` lets queued bytes (a refusal, the last
    // confirmation, a close) reach the other side first.
    void DropSocket(bool gently) {
        if (role == Role::Guest && phase == Phase::Opening && handshake &&
            handshake->AwaitsConfirmation()) {
            provisional = handshake->keys().resume;
            provisionalId = IdOfSession(handshake->Sid());
        }
        stepTimer.stop();
        keepAliveTimer.stop();
        silenceTimer.stop();
        handshake.reset();
        channel.reset();
        reader.Reset();
        socketUp = false;
        if (!socket) return;
        QTcpSocket* s = socket;
        socket = nullptr;
        if (gently) {
            CloseGently(s);
        } else {
            QObject::disconnect(s, nullptr, q, nullptr);
            s->abort();
            s->deleteLater();
        }
    }

    void Finish(Failure why, const QString& detail) {
        if (!Active()) return;
        phase = Phase::Ended;
        StopTimers();
        DropSocket(true);
        if (server) server->close();
        emit q->Failed(why, detail);
    }

    // --- host -----------------------------------------------------------------------------

    void OnNewConnection() {
        while (server && server->hasPendingConnections()) {
            QTcpSocket* s = server->nextPendingConnection();
            if (socket || !(phase == Phase::Opening || phase == Phase::Interrupted)) {
                // One guest at a time: the caller hears why before the line closes.
                const Bytes refusal = Frame(Handshake::RefuseMessage(Handshake::Refusal::Busy));
                s->write(reinterpret_cast<const char*>(refusal.data()),
                         static_cast<qint64>(refusal.size()));
                CloseGently(s);
                continue;
            }
            s->setParent(q);
            Adopt(s);
            socketUp = true;
            StartHandshake();
        }
    }

    // --- guest ----------------------------------------------------------------------------

    void Dial() {
        if (role != Role::Guest || !Active() || socket) return;
        auto* s = new QTcpSocket(q);
        Adopt(s);
        QObject::connect(s, &QTcpSocket::connected, q, [this, s] {
            if (s != socket) return;
            socketUp = true;
            StartHandshake();
        });
        stepTimer.start(Ms(timing.handshake));
        s->connectToHost(hostName, hostPort);
    }

    // A guest whose attempt failed tries again in a second, while the reconnect wait runs.
    bool RedialLater() {
        if (role != Role::Guest || !reconnectTimer.isActive()) return false;
        redialTimer.start(kRedialMs);
        return true;
    }

    // --- what happens on the connection ----------------------------------------------------

    void OnStepTimeout() {
        const bool wasUp = socketUp;
        DropSocket(false);
        if (role == Role::Host) return;  // that caller is gone; the host listens on
        if (RedialLater()) return;
        if (wasUp) {
            Finish(Failure::Timeout, "the host stopped answering during the handshake");
        } else {
            Finish(Failure::Unreachable, "no connection to " + hostName + " within " +
                                             QString::number(timing.handshake.count()) + " ms");
        }
    }

    void OnSocketGone(const QString& why) {
        // Bytes that came before the close are read first: the other side's last
        // confirmation or its close.
        if (socket && socket->bytesAvailable() > 0) {
            QPointer<PeerLink> self(q);
            QTcpSocket* s = socket;
            OnReadable();
            if (!self || socket != s) return;
        }
        if (channel) {
            OnConnectionLost(why);
            return;
        }
        // Lost during a handshake.
        const bool wasUp = socketUp;
        DropSocket(false);
        if (role == Role::Host) return;
        if (phase == Phase::Opening && wasUp && !reconnectTimer.isActive()) {
            // The line dropped before the session was agreed: dial again with the code while
            // a reconnect would be waited for.
            reconnectTimer.start(Ms(timing.reconnect));
        }
        if (RedialLater()) return;
        Finish(Failure::Unreachable, "cannot reach " + hostName + ": " + why);
    }

    void OnConnectionLost(const QString& why) {
        if (phase != Phase::Connected) return;
        DropSocket(false);
        phase = Phase::Interrupted;
        reconnectTimer.start(Ms(timing.reconnect));
        if (role == Role::Guest) redialTimer.start(kRedialMs);
        qInfo("trivo net: connection lost (%s); waiting for it to come back", qPrintable(why));
        emit q->Interrupted();
    }

    void OnReadable() {
        QPointer<PeerLink> self(q);
        QTcpSocket* s = socket;
        const QByteArray bytes = s->readAll();
        reader.Feed({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                     static_cast<std::size_t>(bytes.size())});
        Bytes body;
        for (;;) {
            if (!self || socket != s) return;
            const FrameReader::Status status = reader.Next(body);
            if (status == FrameReader::Status::NeedMore) break;
            if (status == FrameReader::Status::TooLong) {
                OnMalformed("a frame longer than any message of the session");
                return;
            }
            if (handshake) {
                OnHandshakeMessage(body);
            } else if (channel) {
                OnSealed(body);
            }
        }
        if (self && socket == s && channel && ackOwed) SendControl(kAck);
    }

    void OnMalformed(const QString& detail) {
        if (channel) {
            // The other side hears that this one gave up, rather than waiting for a resume.
            SendControl(kClose, 1);
            Finish(Failure::Malformed, detail);
            return;
        }
        // Before the session, a stranger's bytes end only that connection on the host.
        DropSocket(false);
        if (role == Role::Host) return;
        if (RedialLater()) return;
        Finish(Failure::Malformed, detail);
    }

    void OnHandshakeMessage(const Bytes& body) {
        const Handshake::State state = handshake->Receive(body);
        FlushHandshake();
        if (state == Handshake::State::Running) {
            stepTimer.start(Ms(timing.handshake));
        } else if (state == Handshake::State::Done) {
            OnHandshakeDone();
        } else {
            OnHandshakeFailed();
        }
    }

    void OnHandshakeFailed() {
        const Handshake::Error error = handshake->error();
        const QString detail = QString::fromStdString(handshake->detail());
        const Handshake::Refusal refusal = handshake->refusal();
        DropSocket(true);
        if (role == Role::Host) {
            if (error != Handshake::Error::WrongCode) return;  // a stranger; listen on
            // A wrong resume secret is no guess worth limiting (it has 256 bits), and counting
            // it would let any machine on the way end a match by calling five times.
            if (phase == Phase::Interrupted) return;
            ++wrongCodes;
            qInfo("trivo net: a caller used another code (%d of %d)", wrongCodes, kMaxWrongCodes);
            if (wrongCodes >= kMaxWrongCodes) {
                Finish(Failure::WrongCode, QString::number(wrongCodes) +
                                               " callers used another code; no longer listening");
                return;
            }
            emit q->WrongCodeTried(kMaxWrongCodes - wrongCodes);
            return;
        }
        if (RedialLater()) return;  // a resume attempt: try again until the wait is over
        switch (error) {
            case Handshake::Error::WrongCode:
                Finish(Failure::WrongCode, detail);
                break;
            case Handshake::Error::VersionMismatch:
                Finish(Failure::VersionMismatch, detail);
                break;
            case Handshake::Error::ResumeMismatch:
                // A new guest at a host that waits for its own guest to come back.
                Finish(Failure::Busy, "the host waits for its guest to come back");
                break;
            case Handshake::Error::Refused:
                if (refusal == Handshake::Refusal::Busy) {
                    Finish(Failure::Busy, "the host already has a guest");
                } else {
                    Finish(Failure::Malformed, "the host refused for an unknown reason");
                }
                break;
            default:
                Finish(Failure::Malformed, detail);
                break;
        }
    }

    void OnHandshakeDone() {
        const SessionKeys keys = handshake->keys();
        // The first exchange names the match; a reconnect keeps its name, and so does a first
        // exchange the guest finished as a resume after it was cut.
        if (phase != Phase::Interrupted && matchId.isEmpty())
            matchId = provisional && handshake->OtherResumes() ? provisionalId
                                                               : IdOfSession(handshake->Sid());
        handshake.reset();
        stepTimer.stop();
        const bool host = role == Role::Host;
        channel = std::make_unique<SecureChannel>(host ? keys.hostToGuest : keys.guestToHost,
                                                  host ? keys.guestToHost : keys.hostToGuest);
        resumeSecret = keys.resume;
        silenceTimer.start(Ms(timing.silence));
        keepAliveTimer.start(Ms(timing.keepAlive));
        const bool resumed = phase == Phase::Interrupted;
        if (provisional) sodium_memzero(provisional->data(), provisional->size());
        provisional.reset();
        phase = Phase::Connected;
        hasSession = true;
        if (!resumed) {
            reconnectTimer.stop();
            redialTimer.stop();
            emit q->Connected();
            return;
        }
        reconnectTimer.stop();
        redialTimer.stop();
        // What the other side may have missed goes again; it drops what it already has.
        for (const auto& [seq, message] : unacked) SendData(seq, message);
        SendControl(kAck);
        emit q->Resumed();
    }

    // --- sealed frames ----------------------------------------------------------------------

    void SendSealed(Bytes& plain) {
        Write(channel->Seal(plain));
        keepAliveTimer.start(Ms(timing.keepAlive));
        ackOwed = false;
    }

    void SendControl(Kind kind, std::uint8_t reason = 0) {
        if (!channel || !socket) return;
        Bytes plain{kind};
        PutU64(plain, delivered);
        if (kind == kClose) plain.push_back(reason);
        SendSealed(plain);
    }

    void SendData(std::uint64_t seq, const QByteArray& message) {
        Bytes plain{kData};
        plain.reserve(kDataHeader + static_cast<std::size_t>(message.size()));
        PutU64(plain, delivered);
        PutU64(plain, seq);
        plain.insert(plain.end(), message.begin(), message.end());
        SendSealed(plain);
    }

    // A message that comes while nothing listens to Received (the window between Connected
    // and the owner wiring up the match) is kept, and handed on once something connects.
    void Deliver(const QByteArray& message) {
        if (!held.empty() || !q->isSignalConnected(QMetaMethod::fromSignal(&PeerLink::Received))) {
            if (held.size() >= kMaxUnacked) {
                Finish(Failure::Malformed, "more messages than anyone reads");
                return;
            }
            held.push_back(message);
            return;
        }
        emit q->Received(message);
    }

    void DeliverHeld() {
        QPointer<PeerLink> self(q);
        while (self && !held.empty() &&
               q->isSignalConnected(QMetaMethod::fromSignal(&PeerLink::Received))) {
            const QByteArray message = std::move(held.front());
            held.pop_front();
            emit q->Received(message);
        }
    }

    void OnSealed(const Bytes& body) {
        const std::optional<Bytes> plain = channel->Open(body);
        if (!plain) {
            OnMalformed("a frame that does not open: altered, replayed or out of order");
            return;
        }
        silenceTimer.start(Ms(timing.silence));
        const Bytes& p = *plain;
        if (p.size() < kHeader) {
            OnMalformed("a frame too short for its header");
            return;
        }
        const std::uint64_t ack = GetU64(p.data() + 1);
        if (ack >= nextSeq) {
            OnMalformed("an acknowledgement of a message never sent");
            return;
        }
        while (!unacked.empty() && unacked.front().first <= ack) unacked.pop_front();
        switch (p[0]) {
            case kAck:
                if (p.size() != kHeader) OnMalformed("an acknowledgement of the wrong size");
                return;
            case kClose:
                Finish(Failure::Closed, p.size() > kHeader && p[kHeader] != 0
                                            ? "the other side ended the session on a fault"
                                            : "the other side closed the session");
                return;
            case kData: {
                if (p.size() < kDataHeader) {
                    OnMalformed("a message too short for its header");
                    return;
                }
                const std::uint64_t seq = GetU64(p.data() + kHeader);
                if (seq <= delivered) return;  // sent again after a reconnect; had it
                if (seq != delivered + 1) {
                    OnMalformed("a message missing before number " + QString::number(seq));
                    return;
                }
                delivered = seq;
                ackOwed = true;
                Deliver(QByteArray(reinterpret_cast<const char*>(p.data()) + kDataHeader,
                                   static_cast<qsizetype>(p.size() - kDataHeader)));
                return;
            }
            default:
                OnMalformed("a frame of an unknown kind");
                return;
        }
    }
};

PeerLink::PeerLink(QObject* parent) : QObject(parent), impl_(std::make_unique<Impl>(this)) {}

PeerLink::~PeerLink() = default;

void PeerLink::SetTiming(const Timing& timing) { impl_->timing = timing; }

QString PeerLink::NewCode() {
    if (sodium_init() < 0) return {};
    return QStringLiteral("%1").arg(randombytes_uniform(1000000), 6, 10, QLatin1Char('0'));
}

bool PeerLink::Listen(quint16 port, const QString& code, QString* error) {
    Impl& d = *impl_;
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (d.phase != Impl::Phase::Idle) return fail(QStringLiteral("the session is already in use"));
    if (code.isEmpty()) return fail(QStringLiteral("no code to join by"));
    if (sodium_init() < 0) return fail(QStringLiteral("libsodium did not start"));
    d.server = new QTcpServer(this);
    if (!d.server->listen(QHostAddress::Any, port)) {
        const QString why = d.server->errorString();
        delete d.server;
        d.server = nullptr;
        return fail(QStringLiteral("cannot listen on port %1: %2").arg(port).arg(why));
    }
    // The kernel's queue holds callers until they are answered, one at a time, below.
    d.server->setMaxPendingConnections(4);
    connect(d.server, &QTcpServer::newConnection, this, [&d] { d.OnNewConnection(); });
    const QByteArray digits = code.toUtf8();
    d.code.assign(digits.begin(), digits.end());
    d.role = Impl::Role::Host;
    d.phase = Impl::Phase::Opening;
    return true;
}

quint16 PeerLink::Port() const { return impl_->server ? impl_->server->serverPort() : 0; }

void PeerLink::Join(const QString& host, quint16 port, const QString& code) {
    Impl& d = *impl_;
    if (d.phase != Impl::Phase::Idle) return;
    const QByteArray digits = code.toUtf8();
    d.code.assign(digits.begin(), digits.end());
    d.hostName = host;
    d.hostPort = port;
    d.role = Impl::Role::Guest;
    d.phase = Impl::Phase::Opening;
    if (sodium_init() < 0) {
        // Reported after the caller has connected its slots.
        QTimer::singleShot(0, this, [&d] {
            d.Finish(Failure::Unreachable, QStringLiteral("libsodium did not start"));
        });
        return;
    }
    d.Dial();
}

bool PeerLink::Send(const QByteArray& message) {
    Impl& d = *impl_;
    if (message.size() > kMaxMessage) return false;
    if (!d.hasSession || !d.Active()) return false;
    if (d.unacked.size() >= kMaxUnacked) {
        d.Finish(Failure::Timeout, QStringLiteral("the other side acknowledges nothing"));
        return false;
    }
    const std::uint64_t seq = d.nextSeq++;
    d.unacked.emplace_back(seq, message);
    if (d.phase == Impl::Phase::Connected && d.channel) d.SendData(seq, message);
    return true;
}

void PeerLink::Close() {
    Impl& d = *impl_;
    if (!d.Active()) return;
    if (d.channel) d.SendControl(kClose);
    d.phase = Impl::Phase::Ended;
    d.StopTimers();
    d.DropSocket(true);
    if (d.server) d.server->close();
}

bool PeerLink::IsConnected() const { return impl_->phase == Impl::Phase::Connected; }

QByteArray PeerLink::MatchId() const { return impl_->matchId; }

void PeerLink::connectNotify(const QMetaMethod& signal) {
    // Queued: the connection being made is complete only after this returns.
    if (signal == QMetaMethod::fromSignal(&PeerLink::Received) && !impl_->held.empty()) {
        QMetaObject::invokeMethod(
            this, [this] { impl_->DeliverHeld(); }, Qt::QueuedConnection);
    }
}

}  // namespace trivo::net
