// SPDX-License-Identifier: GPL-3.0-or-later
// Two ends of a session in one process over loopback, with a small relay between them where a
// test needs to cut, stall or spoil the line. Every wait is for a signal, with a generous cap.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <functional>

#include "net/PeerLink.h"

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
    // Called with each piece from the host to the guest; true cuts the pair instead.
    std::function<bool(int connection, const QByteArray&)> cutOnHostBytes;

  private:
    void Accept() {
        while (QTcpSocket* g = server_.nextPendingConnection()) {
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
            for (auto [from, to] : {std::pair{g, h}, std::pair{h, g}}) {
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
    // The first connection is cut as the host's first bytes come back; later ones pass.
    Open(true);
    relay_->cutOnHostBytes = [](int connection, const QByteArray&) { return connection == 1; };
    ASSERT_TRUE(WaitFor(guest_->connected));
    ASSERT_TRUE(WaitFor(host_->connected));
    EXPECT_GE(relay_->Connections(), 2);
    SendBoth(0, 2);
    ExpectAllOnce(2);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTcpServer fake;
        ASSERT_TRUE(fake.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&fake, &QTcpServer::newConnection, &fake, [&] {
            QTcpSocket* s = fake.nextPendingConnection();
            s->write(c.bytes);
        });
        End guest;
        guest.link.Join(QStringLiteral("127.0.0.1"), fake.serverPort(), QStringLiteral("1"));
        ASSERT_TRUE(WaitFor(guest.failed));
        EXPECT_EQ(FailureOf(guest.failed), c.expected);
        EXPECT_TRUE(guest.connected.isEmpty());
    }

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
    End host;
    ASSERT_TRUE(host.link.Listen(0, QStringLiteral("123456"), nullptr));
    for (const QByteArray& bytes : {QByteArray("\xff\xff\xff\xff", 4), QByteArray(70000, '\x01'),
                                    QByteArray("\0\0\0\1\x09", 5)}) {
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
