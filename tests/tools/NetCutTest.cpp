// SPDX-License-Identifier: GPL-3.0-or-later
// The relay the network tests cut the line with: it must pass exactly the bytes before the
// point, none after, and cut the connections the plan says (the first only, or each), so that
// a test's "cut mid-deal" drops the line where it says.
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

#include "tools/netcut/Relay.h"

using trivo::netcut::CutAt;
using trivo::netcut::CutPlan;
using trivo::netcut::From;
using trivo::netcut::Relay;

namespace {

QByteArray Frame(const QByteArray& body) {
    const auto n = static_cast<quint32>(body.size());
    QByteArray out;
    out.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
    return out + body;
}

// One connection through the relay: the client's socket and the target's accepted one, and
// what each has received until it was closed.
struct Line {
    QTcpSocket client;
    QTcpSocket* server = nullptr;
    QByteArray atClient, atServer;
    bool clientClosed = false, serverClosed = false;
};

}  // namespace

class NetCutTest : public QObject {
    Q_OBJECT

  private:
    QTcpServer target_;

    std::unique_ptr<Line> Dial(Relay& relay) {
        auto line = std::make_unique<Line>();
        Line* l = line.get();
        connect(&l->client, &QTcpSocket::readyRead, [l] { l->atClient += l->client.readAll(); });
        connect(&l->client, &QTcpSocket::disconnected, [l] { l->clientClosed = true; });
        l->client.connectToHost(QHostAddress::LocalHost, relay.Port());
        // The relay runs on this thread: wait with the event loop going.
        if (!QTest::qWaitFor([this] { return target_.hasPendingConnections(); }, 10000))
            return nullptr;
        l->server = target_.nextPendingConnection();
        connect(l->server, &QTcpSocket::readyRead, [l] { l->atServer += l->server->readAll(); });
        connect(l->server, &QTcpSocket::disconnected, [l] { l->serverClosed = true; });
        if (!QTest::qWaitFor([l] { return l->client.state() == QAbstractSocket::ConnectedState; },
                             10000))
            return nullptr;
        return line;
    }

  private slots:
    void initTestCase() { QVERIFY(target_.listen(QHostAddress::LocalHost)); }

    // The point, counted from one side, in whatever pieces the bytes come: what passes from
    // that side, and that both ends see the line drop (the other side's bytes pass whole).
    void CutsAtThePoint_data() {
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("fromServer");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QByteArray>("passed");
        QTest::addColumn<bool>("midFrame");  // and only frames of 100 to 1000 bytes count
        const QByteArray f1 = Frame("first"), f2 = Frame(QByteArray(300, 'x')), f3 = Frame("3");
        const QByteArray empty = Frame("");
        QTest::newRow("bytes within a piece")
            << int(CutAt::Bytes) << false << qint64(7) << QList<QByteArray>{"abcdefghij"}
            << QByteArray("abcdefg") << false;
        QTest::newRow("bytes at a piece's end")
            << int(CutAt::Bytes) << false << qint64(4) << QList<QByteArray>{"abcd", "efgh"}
            << QByteArray("abcd") << false;
        QTest::newRow("frames in one piece") << int(CutAt::Frames) << true << qint64(2)
                                             << QList<QByteArray>{f1 + f2 + f3} << f1 + f2 << false;
        // The header itself split, and a frame with no body, which is still a frame.
        QTest::newRow("frames split inside the header")
            << int(CutAt::Frames) << false << qint64(2)
            << QList<QByteArray>{f1.left(2), f1.mid(2) + empty.left(3), empty.mid(3) + f3}
            << f1 + empty << false;
        QTest::newRow("frames split inside a body")
            << int(CutAt::Frames) << false << qint64(2)
            << QList<QByteArray>{f1 + f2.left(100), f2.mid(100), f3} << f1 + f2 << false;
        // The short frames pass uncounted; the cut halves the long one's body.
        QTest::newRow("halfway through the first long frame")
            << int(CutAt::Frames) << true << qint64(1) << QList<QByteArray>{f1 + f2 + f3}
            << f1 + f2.left(4 + 150) << true;
        QTest::newRow("halfway, the header apart")
            << int(CutAt::Frames) << false << qint64(1)
            << QList<QByteArray>{f3 + f2.left(3), f2.mid(3, 10), f2.mid(13)}
            << f3 + f2.left(4 + 150) << true;
    }
    void CutsAtThePoint() {
        QFETCH(int, at);
        QFETCH(bool, fromServer);
        QFETCH(qint64, count);
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QByteArray, passed);
        QFETCH(bool, midFrame);
        CutPlan plan{CutAt(at), fromServer ? From::Server : From::Client, count, false};
        if (midFrame) {
            plan.minSize = 100;
            plan.maxSize = 1000;
            plan.midFrame = true;
        }
        Relay relay(QStringLiteral("127.0.0.1"), target_.serverPort(), plan);
        QVERIFY(relay.Listen(0, nullptr));
        relay.SetLogFrames(true);
        QStringList notes;
        connect(&relay, &Relay::Note, [&notes](const QString& note) { notes << note; });
        auto line = Dial(relay);
        QVERIFY(line);
        // The other side talks first, and is not counted.
        QTcpSocket& other = fromServer ? line->client : *line->server;
        other.write("hello");
        QByteArray& heardByCounted = fromServer ? line->atServer : line->atClient;
        QTRY_COMPARE(heardByCounted, QByteArray("hello"));
        QTcpSocket& sender = fromServer ? *line->server : line->client;
        for (const QByteArray& piece : pieces) {
            if (sender.state() != QAbstractSocket::ConnectedState) break;
            sender.write(piece);
            sender.flush();
            // One piece at a time, so the relay reads them apart.
            QTest::qWait(20);
        }
        QTRY_VERIFY(line->clientClosed && line->serverClosed);
        QCOMPARE(fromServer ? line->atClient : line->atServer, passed);
        QCOMPARE(relay.Cuts(), 1);
        // The frame log names each frame that passed from the counted side.
        if (CutAt(at) == CutAt::Frames && !midFrame) {
            const QString from = fromServer ? "server" : "client";
            QCOMPARE(notes.filter(QRegularExpression(" frame [0-9]+ from the " + from)).size(),
                     count);
        }
    }

    // Once: the redial passes. Every time: the redial is cut at the same point.
    void CutsTheFirstOrEachConnection() {
        for (const bool every : {false, true}) {
            Relay relay(QStringLiteral("127.0.0.1"), target_.serverPort(),
                        CutPlan{CutAt::Bytes, From::Client, 3, every});
            QVERIFY(relay.Listen(0, nullptr));
            for (int round = 0; round < 2; ++round) {
                auto line = Dial(relay);
                QVERIFY(line);
                line->client.write("123456");
                const QByteArray expected = round == 0 || every ? "123" : "123456";
                QTRY_COMPARE(line->atServer, expected);
                line->server->write("back");
                if (round == 0 || every) {
                    QTRY_VERIFY(line->clientClosed && line->serverClosed);
                    QCOMPARE(line->atClient, QByteArray());
                } else {
                    QTRY_COMPARE(line->atClient, QByteArray("back"));
                    // A side that closes closes the other, after what it sent.
                    line->client.write("bye");
                    line->client.disconnectFromHost();
                    QTRY_VERIFY(line->serverClosed);
                    QCOMPARE(line->atServer, QByteArray("123456bye"));
                }
            }
            QCOMPARE(relay.Cuts(), every ? 2 : 1);
        }
    }

    void CutsOnRequest() {
        Relay relay(QStringLiteral("127.0.0.1"), target_.serverPort(), CutPlan{});
        QVERIFY(relay.Listen(0, nullptr));
        auto first = Dial(relay);
        auto second = Dial(relay);
        QVERIFY(first && second);
        first->client.write("a");
        QTRY_COMPARE(first->atServer, QByteArray("a"));
        relay.CutNow();
        for (Line* line : {first.get(), second.get()})
            QTRY_VERIFY(line->clientClosed && line->serverClosed);
        QCOMPARE(relay.Cuts(), 2);
    }

    // A target that is not there: the client is let go, not left hanging.
    void ClosesTheClientWhenTheTargetRefuses() {
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        const quint16 port = gone.serverPort();
        gone.close();
        Relay relay(QStringLiteral("127.0.0.1"), port, CutPlan{});
        QVERIFY(relay.Listen(0, nullptr));
        QTcpSocket client;
        QSignalSpy closed(&client, &QTcpSocket::disconnected);
        client.connectToHost(QHostAddress::LocalHost, relay.Port());
        QVERIFY(closed.wait(10000));
    }
};

QTEST_GUILESS_MAIN(NetCutTest)
#include "NetCutTest.moc"
