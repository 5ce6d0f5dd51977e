// SPDX-License-Identifier: GPL-3.0-or-later
// Two ends of a session in one process over loopback, with a small relay between them where a
// test needs to cut, stall or spoil the line. Every wait is for a signal, with a generous cap.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <functional>

#include "net/Handshake.h"
#include "net/PeerLink.h"
#include "net/SecureChannel.h"

namespace trivo::net {
namespace {

constexpr int kWaitMs = 20000;
using Failure = PeerLink::Failure;

bool WaitFor(const QSignalSpy& spy, int count = 1) {
    return QTest::qWaitFor([&] { return spy.count() >= count; }, kWaitMs);
}

Failure FailureOf(const QSignalSpy& failed) { return failed.at(0).at(0).value<Failure>(); }

// Forwards a guest's connections to the host, one pair of sockets at a time.
class Relay : public QObject {
  public:
    explicit Relay(quint16 target) : target_(target) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] { Accept(); });
    }
    ~Relay() override { Drop(); }

    quint16 Port() const { return server_.serverPort(); }
    int Connections() const { return connections_; }
    // Ends the current pair at once, with what is on its way.
    void Cut() { Drop(); }
    void StopListening() { server_.close(); }
    // Stops carrying bytes without closing anything, as a line that went dead does.
    void Freeze() { frozen_ = true; }
    void InjectToGuest(const QByteArray& bytes) {
        if (guest_) guest_->write(bytes);
    }
    // While set, every new connection is closed at once, as by a line still down.
    bool refusing = false;
    // Called with each piece from the host to the guest; true cuts the pair instead.
    std::function<bool(int connection, const QByteArray&)> cutOnHostBytes;

  private:
    void Accept() {
        while (QTcpSocket* g = server_.nextPendingConnection()) {
            if (refusing) {
                g->abort();
                g->deleteLater();
                continue;
            }
            Drop();
            ++connections_;
            frozen_ = false;
            guest_ = g;
            host_ = new QTcpSocket(this);
            QTcpSocket* h = host_;
            QObject::connect(g, &QTcpSocket::readyRead, this, [this, g] {
                if (g != guest_ || frozen_) return;
                pending_ += g->readAll();
                if (host_->state() == QAbstractSocket::ConnectedState) {
                    host_->write(pending_);
                    pending_.clear();
                }
            });
            QObject::connect(h, &QTcpSocket::connected, this, [this, h] {
                if (h != host_) return;
                host_->write(pending_);
                pending_.clear();
            });
            QObject::connect(h, &QTcpSocket::readyRead, this, [this, h] {
                if (h != host_ || frozen_) return;
                const QByteArray bytes = h->readAll();
                if (cutOnHostBytes && cutOnHostBytes(connections_, bytes)) {
                    Drop();
                    return;
                }
                guest_->write(bytes);
            });
            // One side closing is passed on as a close after its last bytes, as TCP does.
            for (const auto& ends : {std::pair{g, h}, std::pair{h, g}}) {
                // Named copies: a lambda may not capture a structured binding before C++20's
                // rule reached Clang 16.
                QTcpSocket* from = ends.first;
                QTcpSocket* to = ends.second;
                QObject::connect(from, &QTcpSocket::disconnected, this, [this, from, to] {
                    if (from != guest_ && from != host_) return;
                    if (!frozen_) to->write(from->readAll());
                    guest_ = host_ = nullptr;
                    pending_.clear();
                    from->disconnect(this);
                    to->disconnect(this);
                    QObject::connect(to, &QTcpSocket::disconnected, to, &QObject::deleteLater);
                    to->disconnectFromHost();
                    from->deleteLater();
                });
            }
            h->connectToHost(QHostAddress::LocalHost, target_);
        }
    }

    void Drop() {
        pending_.clear();
        for (QTcpSocket** s : {&guest_, &host_}) {
            if (!*s) continue;
            QTcpSocket* sock = *s;
            *s = nullptr;
            sock->disconnect(this);
            sock->abort();
            sock->deleteLater();
        }
    }

    QTcpServer server_;
    quint16 target_;
    QTcpSocket* guest_ = nullptr;
    QTcpSocket* host_ = nullptr;
    QByteArray pending_;
    bool frozen_ = false;
    int connections_ = 0;
};

// One end of the session with what it has been told.
struct End {
    PeerLink link;
    QSignalSpy connected{&link, &PeerLink::Connected};
    QSignalSpy received{&link, &PeerLink::Received};
    QSignalSpy interrupted{&link, &PeerLink::Interrupted};
    QSignalSpy resumed{&link, &PeerLink::Resumed};
    QSignalSpy failed{&link, &PeerLink::Failed};
    QSignalSpy wrongCode{&link, &PeerLink::WrongCodeTried};

    explicit End(const PeerLink::Timing& timing = {}) { link.SetTiming(timing); }

    std::vector<QByteArray> Messages() const {
        std::vector<QByteArray> out;
        for (const QList<QVariant>& args : received) out.push_back(args.at(0).toByteArray());
        return out;
    }
};

// A handshake step waited for half a second, for the tests of a side that says nothing.
PeerLink::Timing Quick() {
    PeerLink::Timing t;
    t.handshake = std::chrono::milliseconds(500);
    return t;
}

QByteArray Numbered(const char* who, int i) {
    return QByteArray(who) + ' ' + QByteArray::number(i);
}

class PeerLinkTest : public ::testing::Test {
  protected:
    PeerLink::Timing timing_;
    std::unique_ptr<End> host_, guest_;
    std::unique_ptr<Relay> relay_;

    // A host with the code 123456, and a guest that dials it (through a relay when asked).
    void Open(bool viaRelay, const QString& guestCode = QStringLiteral("123456")) {
        host_ = std::make_unique<End>(timing_);
        QString error;
        ASSERT_TRUE(host_->link.Listen(0, QStringLiteral("123456"), &error)) << error.toStdString();
        quint16 port = host_->link.Port();
        if (viaRelay) {
            relay_ = std::make_unique<Relay>(port);
            port = relay_->Port();
        }
        guest_ = std::make_unique<End>(timing_);
        guest_->link.Join(QStringLiteral("127.0.0.1"), port, guestCode);
    }

    void OpenAndConnect(bool viaRelay) {
        Open(viaRelay);
        ASSERT_TRUE(WaitFor(host_->connected));
        ASSERT_TRUE(WaitFor(guest_->connected));
    }

    // Each side sends `n` numbered messages starting at `from`.
    void SendBoth(int from, int n) {
        for (int i = from; i < from + n; ++i) {
            EXPECT_TRUE(host_->link.Send(Numbered("host", i)));
            EXPECT_TRUE(guest_->link.Send(Numbered("guest", i)));
        }
    }

    // Both sides got exactly messages 0..n-1 of the other, in order.
    void ExpectAllOnce(int n) {
        ASSERT_TRUE(WaitFor(guest_->received, n));
        ASSERT_TRUE(WaitFor(host_->received, n));
        std::vector<QByteArray> fromHost, fromGuest;
        for (int i = 0; i < n; ++i) {
            fromHost.push_back(Numbered("host", i));
            fromGuest.push_back(Numbered("guest", i));
        }
        EXPECT_EQ(guest_->Messages(), fromHost);
        EXPECT_EQ(host_->Messages(), fromGuest);
    }
};

TEST_F(PeerLinkTest, MessagesGoBothWaysInOrderUpToTheBound) {
    Open(false);
    EXPECT_FALSE(guest_->link.Send("too early"));
    ASSERT_TRUE(WaitFor(guest_->connected));
    ASSERT_TRUE(WaitFor(host_->connected));
    EXPECT_TRUE(host_->link.IsConnected());
    SendBoth(0, 200);
    ExpectAllOnce(200);

    const QByteArray largest(kMaxMessage, 'x');
    EXPECT_FALSE(host_->link.Send(largest + 'x'));
    EXPECT_TRUE(host_->link.Send(largest));
    ASSERT_TRUE(WaitFor(guest_->received, 201));
    EXPECT_EQ(guest_->received.last().at(0).toByteArray(), largest);
    EXPECT_TRUE(host_->failed.isEmpty());
    EXPECT_TRUE(guest_->failed.isEmpty());
}

// The owner may wire up the match only after Connected; what came in the meantime waits.
TEST(PeerLinkOwner, MessagesBeforeAnythingListensAreKeptForTheFirstListener) {
    PeerLink host;
    QSignalSpy hostConnected(&host, &PeerLink::Connected);
    QSignalSpy hostFailed(&host, &PeerLink::Failed);
    ASSERT_TRUE(host.Listen(0, QStringLiteral("123456"), nullptr));
    End guest;
    guest.link.Join(QStringLiteral("127.0.0.1"), host.Port(), QStringLiteral("123456"));
    ASSERT_TRUE(WaitFor(guest.connected));
    for (int i = 0; i < 3; ++i) guest.link.Send(Numbered("guest", i));
    // The close comes after the messages on the line: once the host has it, it has them.
    guest.link.Close();
    ASSERT_TRUE(WaitFor(hostFailed));
    ASSERT_EQ(hostConnected.count(), 1);

    QSignalSpy received(&host, &PeerLink::Received);
    ASSERT_TRUE(WaitFor(received, 3));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(received.at(i).at(0).toByteArray(), Numbered("guest", i));
}

TEST_F(PeerLinkTest, AClosedOrDeletedLinkEndsTheSessionOnTheOtherSide) {
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "closed");
        OpenAndConnect(false);
        if (deleted) {
            guest_.reset();
        } else {
            guest_->link.Close();
            EXPECT_FALSE(guest_->link.Send("after the end"));
        }
        ASSERT_TRUE(WaitFor(host_->failed));
        EXPECT_EQ(FailureOf(host_->failed), Failure::Closed);
        if (guest_) {
            EXPECT_TRUE(guest_->failed.isEmpty());
        }
    }
}

TEST_F(PeerLinkTest, AWrongCodeIsRefusedOnBothSidesAndTheHostStopsAfterTheLastAttempt) {
    Open(false, QStringLiteral("654321"));
    const quint16 port = host_->link.Port();
    for (int attempt = 1; attempt <= kMaxWrongCodes; ++attempt) {
        SCOPED_TRACE(attempt);
        if (attempt > 1) {
            guest_ = std::make_unique<End>(timing_);
            guest_->link.Join(QStringLiteral("127.0.0.1"), port, QStringLiteral("000000"));
        }
        ASSERT_TRUE(WaitFor(guest_->failed));
        EXPECT_EQ(FailureOf(guest_->failed), Failure::WrongCode);
        if (attempt < kMaxWrongCodes) {
            ASSERT_TRUE(WaitFor(host_->wrongCode, attempt));
            EXPECT_EQ(host_->wrongCode.last().at(0).toInt(), kMaxWrongCodes - attempt);
            EXPECT_TRUE(host_->failed.isEmpty());
        }
    }
    ASSERT_TRUE(WaitFor(host_->failed));
    EXPECT_EQ(FailureOf(host_->failed), Failure::WrongCode);
    EXPECT_TRUE(host_->connected.isEmpty());

    // Even the right code finds nobody listening now.
    End late;
    late.link.Join(QStringLiteral("127.0.0.1"), port, QStringLiteral("123456"));
    ASSERT_TRUE(WaitFor(late.failed));
    EXPECT_EQ(FailureOf(late.failed), Failure::Unreachable);
}

TEST_F(PeerLinkTest, ASecondGuestIsTurnedAwayAndTheFirstPlaysOn) {
    OpenAndConnect(false);
    End second;
    second.link.Join(QStringLiteral("127.0.0.1"), host_->link.Port(), QStringLiteral("123456"));
    ASSERT_TRUE(WaitFor(second.failed));
    EXPECT_EQ(FailureOf(second.failed), Failure::Busy);
    SendBoth(0, 3);
    ExpectAllOnce(3);
}

TEST_F(PeerLinkTest, ALineCutMidSessionResumesWithNothingLostOrDoubled) {
    OpenAndConnect(true);
    // Both sides name the match alike, and the reconnect keeps the name.
    const QByteArray id = host_->link.MatchId();
    EXPECT_EQ(id.size(), 16);
    EXPECT_EQ(guest_->link.MatchId(), id);
    SendBoth(0, 20);
    ASSERT_TRUE(WaitFor(guest_->received, 5));
    // Cut while messages are on their way; more are sent while the line is down.
    relay_->Cut();
    SendBoth(20, 20);
    ASSERT_TRUE(WaitFor(guest_->interrupted));
    ASSERT_TRUE(WaitFor(host_->interrupted));
    SendBoth(40, 10);
    ASSERT_TRUE(WaitFor(guest_->resumed));
    ASSERT_TRUE(WaitFor(host_->resumed));
    EXPECT_GE(relay_->Connections(), 2);
    SendBoth(50, 10);
    ExpectAllOnce(60);
    EXPECT_TRUE(host_->failed.isEmpty());
    EXPECT_TRUE(guest_->failed.isEmpty());
    EXPECT_EQ(host_->link.MatchId(), id);
    EXPECT_EQ(guest_->link.MatchId(), id);
}

TEST_F(PeerLinkTest, ALineThatGoesSilentIsNoticedAndResumed) {
    timing_.keepAlive = std::chrono::milliseconds(100);
    timing_.silence = std::chrono::milliseconds(1500);
    OpenAndConnect(true);
    relay_->Freeze();
    SendBoth(0, 5);
    ASSERT_TRUE(WaitFor(guest_->interrupted));
    ASSERT_TRUE(WaitFor(host_->interrupted));
    ASSERT_TRUE(WaitFor(guest_->resumed));
    ASSERT_TRUE(WaitFor(host_->resumed));
    ExpectAllOnce(5);
}

TEST_F(PeerLinkTest, ALineThatStaysDownEndsWithLostOnBothSides) {
    timing_.reconnect = std::chrono::milliseconds(3000);
    OpenAndConnect(true);
    relay_->StopListening();
    relay_->Cut();
    // While the host waits for its guest, a newcomer with the code is turned away.
    ASSERT_TRUE(WaitFor(host_->interrupted));
    End newcomer;
    newcomer.link.Join(QStringLiteral("127.0.0.1"), host_->link.Port(), QStringLiteral("123456"));
    ASSERT_TRUE(WaitFor(newcomer.failed));
    EXPECT_EQ(FailureOf(newcomer.failed), Failure::Busy);
    ASSERT_TRUE(WaitFor(host_->failed));
    ASSERT_TRUE(WaitFor(guest_->failed));
    EXPECT_EQ(host_->interrupted.count(), 1);
    EXPECT_EQ(guest_->interrupted.count(), 1);
    EXPECT_EQ(FailureOf(host_->failed), Failure::Lost);
    EXPECT_EQ(FailureOf(guest_->failed), Failure::Lost);
    EXPECT_TRUE(host_->resumed.isEmpty());
}

TEST_F(PeerLinkTest, ALineCutMidHandshakeIsDialledAgain) {
    // The connection named is cut as the host's first bytes come back; later ones pass.
    struct Case {
        const char* what;
        int cutConnection;
        bool resume;
    };
    for (const Case& c : {Case{"the first handshake", 1, false}, Case{"a resume", 2, true}}) {
        SCOPED_TRACE(c.what);
        Open(true);
        relay_->cutOnHostBytes = [&](int connection, const QByteArray&) {
            return connection == c.cutConnection;
        };
        ASSERT_TRUE(WaitFor(guest_->connected));
        ASSERT_TRUE(WaitFor(host_->connected));
        if (c.resume) {
            relay_->Cut();
            ASSERT_TRUE(WaitFor(guest_->resumed));
            ASSERT_TRUE(WaitFor(host_->resumed));
        }
        EXPECT_EQ(relay_->Connections(), c.cutConnection + 1);
        SendBoth(0, 2);
        ExpectAllOnce(2);
        EXPECT_TRUE(guest_->failed.isEmpty());
    }
}

// A stranger who runs the real exchange with a secret of its own, until the host ends it. It
// runs in a thread of its own, with blocking calls, while the host's loop runs here.
Handshake::Error StrangerTries(quint16 port, bool resume) {
    Handshake::Error error = Handshake::Error::None;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!socket.waitForConnected(kWaitMs)) return;
        Handshake stranger(Handshake::Role::Guest, Bytes{'0', '0', '0', '0', '0', '0'}, resume);
        FrameReader reader(1024);
        Bytes body;
        while (stranger.state() == Handshake::State::Running) {
            for (const Bytes& m : stranger.TakeOutgoing()) {
                const Bytes f = Frame(m);
                socket.write(reinterpret_cast<const char*>(f.data()),
                             static_cast<qint64>(f.size()));
            }
            if (!socket.waitForReadyRead(kWaitMs)) break;
            const QByteArray bytes = socket.readAll();
            reader.Feed({reinterpret_cast<const std::uint8_t*>(bytes.data()),
                         static_cast<std::size_t>(bytes.size())});
            while (stranger.state() == Handshake::State::Running &&
                   reader.Next(body) == FrameReader::Status::Frame) {
                stranger.Receive(body);
            }
        }
        error = stranger.error();
    }));
    thread->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return thread->isFinished(); }, 2 * kWaitMs));
    thread->wait();
    return error;
}

TEST_F(PeerLinkTest, StrangersCallingAHostThatAwaitsItsGuestDoNotEndTheMatch) {
    OpenAndConnect(true);
    relay_->refusing = true;
    relay_->Cut();
    ASSERT_TRUE(WaitFor(host_->interrupted));
    // More callers with a wrong secret than the code's limit.
    for (int i = 0; i <= kMaxWrongCodes; ++i) {
        EXPECT_EQ(StrangerTries(host_->link.Port(), true), Handshake::Error::WrongCode);
    }
    EXPECT_TRUE(host_->failed.isEmpty());
    EXPECT_TRUE(host_->wrongCode.isEmpty());
    relay_->refusing = false;
    ASSERT_TRUE(WaitFor(host_->resumed));
    ASSERT_TRUE(WaitFor(guest_->resumed));
    SendBoth(0, 2);
    ExpectAllOnce(2);
}

// The host's confirmation is held back and the line cut: the host has the guest's and holds
// a session, the guest has none. The guest's next calls find the host either way.
TEST_F(PeerLinkTest, ALineCutBeforeTheHostsConfirmationArrivesStillJoins) {
    timing_.reconnect = std::chrono::milliseconds(5000);
    Open(true);
    int hostBytes = 0;
    relay_->cutOnHostBytes = [&](int connection, const QByteArray& bytes) {
        if (connection != 1) return false;
        hostBytes += static_cast<int>(bytes.size());
        return hostBytes > 40 + 37;  // past the hello and the share, each with its length
    };
    ASSERT_TRUE(WaitFor(host_->connected));
    ASSERT_TRUE(WaitFor(guest_->connected));
    SendBoth(0, 3);
    ExpectAllOnce(3);
    EXPECT_TRUE(host_->failed.isEmpty());
    EXPECT_TRUE(guest_->failed.isEmpty());
    // The guest finished the first exchange as a resume: the match keeps the first's name.
    EXPECT_EQ(guest_->link.MatchId(), host_->link.MatchId());
}

TEST_F(PeerLinkTest, SpoiledBytesMidSessionEndItWithMalformed) {
    OpenAndConnect(true);
    SendBoth(0, 2);
    ExpectAllOnce(2);
    // A frame of the right shape whose seal does not open.
    QByteArray forged(4 + 40, '\x5a');
    forged[0] = forged[1] = forged[2] = 0;
    forged[3] = 40;
    relay_->InjectToGuest(forged);
    ASSERT_TRUE(WaitFor(guest_->failed));
    EXPECT_EQ(FailureOf(guest_->failed), Failure::Malformed);
    ASSERT_TRUE(WaitFor(host_->failed));
    EXPECT_EQ(FailureOf(host_->failed), Failure::Closed);
}

TEST(PeerLinkStrangers, AGuestFacingNoSessionPeerEndsCleanly) {
    QByteArray otherVersion(4 + 36, '\0');
    otherVersion[3] = 36;
    otherVersion[4] = 1;
    otherVersion.replace(5, 13, "trivo-session");
    otherVersion[22] = 9;  // version 9
    struct Case {
        const char* what;
        QByteArray bytes;
        Failure expected;
    };
    const Case cases[] = {
        {"garbage", QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n"), Failure::Malformed},
        {"a huge length", QByteArray("\xff\xff\xff\xf0", 4) + QByteArray(1000, 'a'),
         Failure::Malformed},
        {"another version", otherVersion, Failure::VersionMismatch},
        {"silence", QByteArray(), Failure::Timeout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTcpServer fake;
        ASSERT_TRUE(fake.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&fake, &QTcpServer::newConnection, &fake, [&] {
            QTcpSocket* s = fake.nextPendingConnection();
            s->write(c.bytes);
        });
        End guest(Quick());
        guest.link.Join(QStringLiteral("127.0.0.1"), fake.serverPort(), QStringLiteral("1"));
        ASSERT_TRUE(WaitFor(guest.failed));
        EXPECT_EQ(FailureOf(guest.failed), c.expected);
        EXPECT_TRUE(guest.connected.isEmpty());
    }

    // A port taken already.
    PeerLink first, second;
    ASSERT_TRUE(first.Listen(0, QStringLiteral("1"), nullptr));
    QString error;
    EXPECT_FALSE(second.Listen(first.Port(), QStringLiteral("1"), &error));
    EXPECT_TRUE(error.contains(QString::number(first.Port()))) << error.toStdString();

    // Nobody at the port.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    End guest;
    guest.link.Join(QStringLiteral("127.0.0.1"), port, QStringLiteral("1"));
    ASSERT_TRUE(WaitFor(guest.failed));
    EXPECT_EQ(FailureOf(guest.failed), Failure::Unreachable);
}

TEST(PeerLinkStrangers, AHostIgnoresStrangersBytesAndStillTakesItsGuest) {
    End host(Quick());
    ASSERT_TRUE(host.link.Listen(0, QStringLiteral("123456"), nullptr));
    // A huge length, a length over the bound, a frame of no kind, and silence.
    for (const QByteArray& bytes : {QByteArray("\xff\xff\xff\xff", 4), QByteArray(70000, '\x01'),
                                    QByteArray("\0\0\0\1\x09", 5), QByteArray()}) {
        QTcpSocket stranger;
        stranger.connectToHost(QHostAddress::LocalHost, host.link.Port());
        ASSERT_TRUE(stranger.waitForConnected(kWaitMs));
        stranger.write(bytes);
        // The host ends that connection by itself.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return stranger.state() == QAbstractSocket::UnconnectedState; }, kWaitMs));
    }
    End guest;
    guest.link.Join(QStringLiteral("127.0.0.1"), host.link.Port(), QStringLiteral("123456"));
    ASSERT_TRUE(WaitFor(guest.connected));
    ASSERT_TRUE(WaitFor(host.connected));
    EXPECT_TRUE(host.failed.isEmpty());
    EXPECT_TRUE(host.wrongCode.isEmpty());
}

}  // namespace
}  // namespace trivo::net
