// SPDX-License-Identifier: GPL-3.0-or-later
// Two programs' windows in one process, joined over loopback through their own Game menu
// commands: the other player's name and the host's target for the match, each side's own
// cards, the help left out while it lasts, and a side that leaves told on the other screen,
// with both windows their own again. The menu items' place comes first.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "dialogs/NetworkHostF.h"
#include "dialogs/NetworkJoinF.h"
#include "dialogs/NetworkTexts.h"
#include "platform/MatchRecords.h"
#include "table/KeyboardPlay.h"
#include "table/LiveText.h"
#include "table/MainMenu.h"
#include "table/NetworkMatch.h"
#include "table/TForm1.h"
#include "table/TableNarrator.h"
#include "table/TrivoSession.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/SilentOutput.h"

using namespace trivo;

namespace {

constexpr int kItalian = 1;
constexpr int kEnglish = 2;

QAction* Item(TrivoSession& session, const char* name) {
    auto* item = session.Form().findChild<QAction*>(QLatin1String(name));
    if (item == nullptr) qFatal("no item %s", name);
    return item;
}

// Closes every plain message and answers every question with Yes, keeping their texts; the
// network windows are left to the test.
class BoxCloser {
  public:
    BoxCloser() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            texts_ << box->text();
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            (yes != nullptr ? yes : box->buttons().first())->click();
        });
        timer_.start();
    }
    const QStringList& Texts() const { return texts_; }

  private:
    QTimer timer_;
    QStringList texts_;
};

std::set<int> Hand(const MatchState& state) {
    std::set<int> cards;
    for (int k = 1; k <= kHandSlots; ++k) {
        if (state.Hands[SidePlayer][k] != 0) cards.insert(state.Hands[SidePlayer][k]);
    }
    return cards;
}

std::set<int> Table(const MatchState& state) {
    std::set<int> cards;
    for (int k = 1; k <= kTableCapacity; ++k) {
        if (state.TableCards[k] != 0) cards.insert(state.TableCards[k]);
    }
    return cards;
}

// A relay on loopback between the guest and the host, whose line can be cut for good: both
// sockets dropped and no caller taken after.
class CutRelay {
  public:
    explicit CutRelay(quint16 target) : target_(target) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* in = server_.nextPendingConnection()) {
                auto* out = new QTcpSocket(&server_);
                out->connectToHost(QHostAddress::LocalHost, target_);
                sockets_ << in << out;
                QObject::connect(in, &QTcpSocket::readyRead, out,
                                 [in, out] { out->write(in->readAll()); });
                QObject::connect(out, &QTcpSocket::readyRead, in,
                                 [in, out] { in->write(out->readAll()); });
            }
        });
    }
    quint16 Port() const { return server_.serverPort(); }
    void CutForGood() {
        server_.close();
        for (QTcpSocket* socket : sockets_) socket->abort();
    }

  private:
    quint16 target_;
    QTcpServer server_;
    QList<QPointer<QTcpSocket>> sockets_;
};

// The host's window opens; `inHost` looks at it and gives the port the guest dials (none: the
// host's own); the guest joins from inside it with the code the host's window gives its
// reader, and both are connected when the host's window has closed.
bool JoinFromTheHostsWindow(TrivoSession& host, TrivoSession& guest,
                            const std::function<quint16(TNetworkHost&)>& inHost) {
    bool joined = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = host.Form().findChild<TNetworkHost*>();
        if (dialog == nullptr) return;
        const QString code = dialog->CodeLabel->accessibleDescription();
        const quint16 port = inHost ? inHost(*dialog) : dialog->Port();
        QTimer::singleShot(0, [&guest, code] {
            auto* join = guest.Form().findChild<TNetworkJoin*>();
            if (join == nullptr) return;
            join->CodeEdit->setText(code);
            join->JoinBtn->click();
        });
        guest.JoinNetworkGame(QStringLiteral("127.0.0.1"), port);
        joined = guest.Network().Active();
    });
    host.HostNetworkGame(0);
    return joined && host.Network().Active();
}

}  // namespace

class NetworkMatchTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        PrepareApplication();
        LiveText::ActAsIfReaderListens(true);
    }

    void theItemsComeLastBehindASeparator() {
        QTemporaryDir folder;
        TrivoSession session(1, test::SilentSounds(), folder.filePath(QStringLiteral("T.ini")));
        const QList<QAction*> game = session.Form().Menu().File1->actions();
        // The Game menu's own items first, as they always were.
        const QStringList own = {QStringLiteral("&New "), QStringLiteral("S&top "),
                                 QStringLiteral("&Score"), QStringLiteral("E&xit")};
        for (int i = 0; i < own.size(); ++i) QCOMPARE(game[i]->text(), own[i]);
        QVERIFY(game.size() >= 7);
        QVERIFY(game[game.size() - 3]->isSeparator());
        QCOMPARE(game[game.size() - 2]->objectName(), QStringLiteral("HostNetworkGame"));
        QCOMPARE(game[game.size() - 1]->objectName(), QStringLiteral("JoinNetworkGame"));
        // Each reached by a key of its own in the menu.
        QSet<QChar> keys;
        for (QAction* item : game) {
            const qsizetype amp = item->text().indexOf(QLatin1Char('&'));
            if (item->isSeparator() || amp < 0) continue;
            const QChar key = item->text().at(amp + 1).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(item->text()));
            keys.insert(key);
        }
        // Offered when a match could start, as New is.
        QVERIFY(Item(session, "HostNetworkGame")->isEnabled());
        session.Form().Menu().SetMatchMenus(true);
        QVERIFY(!Item(session, "HostNetworkGame")->isEnabled());
        QVERIFY(!Item(session, "JoinNetworkGame")->isEnabled());
        session.Form().Menu().SetMatchMenus(false);
        QVERIFY(Item(session, "JoinNetworkGame")->isEnabled());
    }

    void aWrongCodeIsRefusedAndTheWindowStays() {
        QTemporaryDir folder;
        TrivoSession host(5, test::SilentSounds(), folder.filePath(QStringLiteral("host.ini")));
        TrivoSession guest(9, test::SilentSounds(), folder.filePath(QStringLiteral("guest.ini")));
        guest.State().Language = kEnglish;
        BoxCloser boxes;
        const QString refused = FailureText(net::PeerLink::Failure::WrongCode, kEnglish);
        QString status;
        bool stayed = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = host.Form().findChild<TNetworkHost*>();
            QVERIFY(dialog != nullptr);
            // Any six digits but the code.
            const QString code = dialog->CodeLabel->accessibleDescription();
            const QString wrong =
                QString::number((code.toInt() + 1) % 1000000).rightJustified(6, QLatin1Char('0'));
            const quint16 port = dialog->Port();
            QTimer::singleShot(0, [&, wrong, dialog] {
                auto* join = guest.Form().findChild<TNetworkJoin*>();
                QVERIFY(join != nullptr);
                join->CodeEdit->setText(wrong);
                join->JoinBtn->click();
                QTRY_VERIFY_WITH_TIMEOUT(join->JoinBtn->isEnabled(), 20000);
                status = join->StatusLabel->text();
                stayed = join->isVisible();
                join->reject();
                dialog->reject();
            });
            guest.JoinNetworkGame(QStringLiteral("127.0.0.1"), port);
        });
        host.HostNetworkGame(0);
        QCOMPARE(status, refused);
        QVERIFY(stayed);
        QTRY_VERIFY(boxes.Texts().contains(refused));
        QVERIFY(!host.Network().Active());
        QVERIFY(!guest.Network().Active());
    }

    void twoWindowsPlayAndOneLeaves() {
        QTemporaryDir folder;
        TrivoSession host(5, test::SilentSounds(), folder.filePath(QStringLiteral("host.ini")));
        TrivoSession guest(9, test::SilentSounds(), folder.filePath(QStringLiteral("guest.ini")));
        host.State().PlayerName = "Anna";
        host.State().Language = kEnglish;
        host.State().PointsToWin = 21;
        guest.State().PlayerName = "Bruno";
        guest.State().Language = kItalian;
        guest.State().PointsToWin = 11;
        host.OpenRecords();
        guest.OpenRecords();
        BoxCloser boxes;

        // The host's window listens on a port the system picks; the guest joins from inside
        // it with the code the host's window gives its reader.
        QString code;
        bool joined = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = host.Form().findChild<TNetworkHost*>();
            QVERIFY(dialog != nullptr);
            code = dialog->CodeLabel->accessibleDescription();
            // Nothing kept: no choice between matches.
            QVERIFY(dialog->MatchChoice->isHidden());
            const quint16 port = dialog->Port();
            QVERIFY(port != 0);
            QTimer::singleShot(0, [&] {
                auto* join = guest.Form().findChild<TNetworkJoin*>();
                QVERIFY(join != nullptr);
                QCOMPARE(join->HostEdit->text(), QStringLiteral("127.0.0.1"));
                join->CodeEdit->setText(code);
                join->JoinBtn->click();
            });
            guest.JoinNetworkGame(QStringLiteral("127.0.0.1"), port);
            joined = guest.Network().Active();
        });
        host.HostNetworkGame(0);
        QVERIFY(joined);
        QVERIFY(host.Network().Active());
        QCOMPARE(code.size(), 6);

        // The dealer draw said on both screens, then the first deal on both tables.
        QTRY_VERIFY_WITH_TIMEOUT(Hand(host.State()).size() == 3 && Hand(guest.State()).size() == 3,
                                 20000);
        QTRY_COMPARE_WITH_TIMEOUT(Table(host.State()), Table(guest.State()), 20000);
        QCOMPARE(Table(host.State()).size(), 4u);
        std::set<int> both = Hand(host.State());
        for (int card : Hand(guest.State())) QVERIFY2(both.insert(card).second, "a card twice");
        QCOMPARE(host.State().ComputerName, std::string("Bruno"));
        QCOMPARE(guest.State().ComputerName, std::string("Anna"));
        // The host's target holds; the guest's own choice stays on its menu.
        QCOMPARE(guest.State().PointsToWin, 21);
        QVERIFY(guest.Form().Menu().N11Points1->isChecked());
        QVERIFY(boxes.Texts().contains(
            NetworkText(NetText::TargetOfMatch, kItalian).arg(QStringLiteral("Anna")).arg(21)));

        // No hint, review or other opponent while a person plays the other side.
        for (TrivoSession* side : {&host, &guest}) {
            QVERIFY(!Item(*side, "ReviewHand")->isEnabled());
            QVERIFY(!Item(*side, "OpponentMenu")->isEnabled());
            QVERIFY(!Item(*side, "HostNetworkGame")->isEnabled());
        }
        QSignalSpy said(host.Form().findChild<LiveText*>(QStringLiteral("Announcements")),
                        &LiveText::Sent);
        QSignalSpy said2(host.Form().findChild<LiveText*>(QStringLiteral("Announcements2")),
                         &LiveText::Sent);
        const auto saidLast = [&](const QString& word) {
            return (!said.isEmpty() && said.last().at(0).toString().contains(word)) ||
                   (!said2.isEmpty() && said2.last().at(0).toString().contains(word));
        };
        emit host.Form().Keys().HintWanted();
        QTRY_VERIFY(saidLast(NetworkText(NetText::NotInNetworkMatch, kEnglish)));
        // The review's key reaches the window, whose word follows the language.
        said.clear();
        said2.clear();
        host.State().Language = kItalian;
        QTest::keyClick(&host.Form(), Qt::Key_R, Qt::ControlModifier);
        QTRY_VERIFY(saidLast(NetworkText(NetText::NotInNetworkMatch, kItalian)));
        host.State().Language = kEnglish;

        // The guest stops the match after the usual question: the host is told why in its
        // language, and both windows are their own again.
        guest.Form().Menu().InterrompiPartita1->trigger();
        QVERIFY(!guest.Network().Active());
        QCOMPARE(guest.State().ComputerName, std::string("Computer"));
        QCOMPARE(guest.State().PointsToWin, 11);
        QVERIFY(!guest.Form().Menu().InterrompiPartita1->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!host.Network().Active(), 20000);
        QTRY_VERIFY(boxes.Texts().contains(EndReasonText(net::EndReason::PeerStopped, kEnglish)));
        QCOMPARE(host.State().ComputerName, std::string("Computer"));
        QCOMPARE(host.State().PointsToWin, 21);
        QVERIFY(!host.Form().Menu().InterrompiPartita1->isEnabled());
        // Each side records the match, abandoned, under the network's own level and the
        // host's target (both windows keep their record in the one folder here).
        const std::vector<MatchRecord> matches = host.Records()->Matches();
        QCOMPARE(matches.size(), std::size_t{2});
        for (const MatchRecord& match : matches) {
            QCOMPARE(match.Level, std::string(kNetworkLevel));
            QCOMPARE(match.Result, MatchResult::Abandoned);
            QCOMPARE(match.Target, 21);
            QVERIFY(!match.Hands.empty());
        }
        // The review waits for the next match: the hands it holds are not the deal.
        QVERIFY(!Item(host, "ReviewHand")->isEnabled());
        // A match against the computer again: its dealer draw closed without a draw.
        test::WhenModal([](QWidget* draw) { qobject_cast<QDialog*>(draw)->reject(); });
        host.Form().Menu().NuovaPartita1->trigger();
        QVERIFY(host.Form().Menu().InterrompiPartita1->isEnabled());
        QVERIFY(Item(host, "ReviewHand")->isEnabled());
        QCOMPARE(host.Form().Game()->cards, static_cast<CardSource*>(nullptr));
        QCOMPARE(Hand(host.State()).size(), 3u);
    }

    // A match kept on both sides is offered in the host's window; chosen, it goes on at its
    // score with its dealer, the guest is told where, and once it ends neither keeps it.
    void aKeptMatchIsChosenAndGoesOnFromItsScore() {
        QTemporaryDir folder;
        TrivoSession host(5, test::SilentSounds(), folder.filePath(QStringLiteral("host.ini")));
        TrivoSession guest(9, test::SilentSounds(), folder.filePath(QStringLiteral("guest.ini")));
        host.State().PlayerName = "Anna";
        host.State().Language = kEnglish;
        guest.State().PlayerName = "Bruno";
        guest.State().Language = kItalian;
        host.OpenRecords();
        guest.OpenRecords();
        KeptMatch kept;
        kept.Id = std::string(32, 'c');
        kept.OtherName = "Bruno";
        kept.Host = true;
        kept.Target = 16;
        kept.HostPoints = 9;
        kept.GuestPoints = 12;
        kept.Hands = 3;
        kept.HostDeals = true;  // the guest leads the next hand
        kept.KeptAt = 100;
        QVERIFY(host.Records()->KeepMatch(kept));
        kept.Host = false;
        kept.OtherName = "Anna";
        QVERIFY(guest.Records()->KeepMatch(kept));
        // Each side's record of it from before the cut: abandoned in the hand after the three
        // both checked (the window writes both into the one file of their folder).
        MatchRecord cut;
        cut.Level = kNetworkLevel;
        cut.Target = 16;
        cut.NetworkId = kept.Id;
        for (int hand = 1; hand <= 4; ++hand) {
            cut.Hands.emplace_back();
            cut.Hands.back().Side[SidePlayer].Points = hand;
        }
        for (const bool hosted : {true, false}) {
            cut.Hosted = hosted;
            QVERIFY(host.Records()->AddMatch(cut));
        }
        BoxCloser boxes;

        QString offered;
        QVERIFY(JoinFromTheHostsWindow(host, guest, [&](TNetworkHost& dialog) {
            [&] {
                QVERIFY(!dialog.MatchChoice->isHidden());
                QCOMPARE(dialog.MatchChoice->count(), 2);
            }();
            offered = dialog.MatchChoice->itemText(1);
            dialog.MatchChoice->setCurrentIndex(1);
            return dialog.Port();
        }));
        QCOMPARE(offered, NetworkText(NetText::ResumeChoice, kEnglish)
                              .arg(QStringLiteral("Bruno"))
                              .arg(9)
                              .arg(12)
                              .arg(16));

        QTRY_VERIFY_WITH_TIMEOUT(Hand(host.State()).size() == 3 && Hand(guest.State()).size() == 3,
                                 20000);
        QVERIFY(boxes.Texts().contains(NetworkText(NetText::ResumedAt, kItalian)
                                           .arg(QStringLiteral("Anna"))
                                           .arg(12)
                                           .arg(9)
                                           .arg(16)));
        QCOMPARE(host.State().PointsToWin, 16);
        QCOMPARE(guest.State().PointsToWin, 16);
        QCOMPARE(host.State().MatchScore[SidePlayer], 9);
        QCOMPARE(host.State().MatchScore[SideComputer], 12);
        QCOMPARE(guest.State().MatchScore[SidePlayer], 12);
        QCOMPARE(guest.State().TurnOrder[1], SidePlayer);
        QCOMPARE(host.State().TurnOrder[1], SideComputer);

        // It ends (the guest leaves): kept no more on either side, and recorded as resumed in
        // place of each side's record from before the cut, with the three hands checked then
        // and the one dealt since.
        guest.Form().Menu().InterrompiPartita1->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!host.Network().Active(), 20000);
        QVERIFY(host.Records()->KeptMatches().empty());
        const std::vector<MatchRecord> matches = host.Records()->Matches();
        QCOMPARE(matches.size(), std::size_t{2});
        QVERIFY(matches[0].Hosted != matches[1].Hosted);
        for (const MatchRecord& match : matches) {
            QVERIFY(match.Resumed);
            QCOMPARE(match.NetworkId, kept.Id);
            QCOMPARE(match.Hands.size(), std::size_t{4});
            for (int hand = 1; hand <= 3; ++hand)
                QCOMPARE(match.Hands[static_cast<std::size_t>(hand - 1)].Side[SidePlayer].Points,
                         hand);
            QCOMPARE(match.Hands[3].Side[SidePlayer].Points, 0);
            QCOMPARE(match.Target, 16);
            QCOMPARE(match.Score[SidePlayer] + match.Score[SideComputer], 21);
        }
    }

    // The line cut for good in the first hand: both sides end with Lost, say the match is
    // kept, and keep it alike (no hand checked yet, so at no points, and the first hand's
    // dealer deals it again).
    void aMatchCutOffForGoodIsKeptOnBothSides() {
        QTemporaryDir folder;
        TrivoSession host(5, test::SilentSounds(), folder.filePath(QStringLiteral("host.ini")));
        TrivoSession guest(9, test::SilentSounds(), folder.filePath(QStringLiteral("guest.ini")));
        host.State().PlayerName = "Anna";
        host.State().Language = kEnglish;
        host.State().PointsToWin = 21;
        guest.State().PlayerName = "Bruno";
        guest.State().Language = kEnglish;
        host.OpenRecords();
        guest.OpenRecords();
        net::PeerLink::Timing quick;
        quick.keepAlive = std::chrono::milliseconds(100);
        quick.silence = std::chrono::milliseconds(400);
        quick.reconnect = std::chrono::milliseconds(600);
        host.Network().SetTiming(quick);
        guest.Network().SetTiming(quick);
        BoxCloser boxes;

        std::unique_ptr<CutRelay> relay;
        QVERIFY(JoinFromTheHostsWindow(host, guest, [&](TNetworkHost& dialog) {
            relay = std::make_unique<CutRelay>(dialog.Port());
            return relay->Port();
        }));
        QTRY_VERIFY_WITH_TIMEOUT(Hand(host.State()).size() == 3 && Hand(guest.State()).size() == 3,
                                 20000);
        const bool hostLeads = host.State().TurnOrder[1] == SidePlayer;
        relay->CutForGood();
        QTRY_VERIFY_WITH_TIMEOUT(!host.Network().Active() && !guest.Network().Active(), 20000);

        // Each side is told how it resumes: the host by hosting again, the guest by joining.
        const QString lost = FailureText(net::PeerLink::Failure::Lost, kEnglish) + QLatin1Char(' ');
        const QString toHost =
            lost +
            NetworkText(NetText::MatchKept, kEnglish).arg(QStringLiteral("Bruno")).arg(0).arg(0);
        const QString toGuest = lost + NetworkText(NetText::MatchKeptByGuest, kEnglish)
                                           .arg(QStringLiteral("Anna"))
                                           .arg(0)
                                           .arg(0);
        QTRY_VERIFY(boxes.Texts().contains(toHost));
        QTRY_VERIFY(boxes.Texts().contains(toGuest));
        std::vector<KeptMatch> kept = host.Records()->KeptMatches();
        QCOMPARE(kept.size(), std::size_t{2});
        std::sort(kept.begin(), kept.end(),
                  [](const KeptMatch& a, const KeptMatch& b) { return a.Host < b.Host; });
        QVERIFY(kept[1].Host && !kept[0].Host);
        QVERIFY(kept[0].SameMatch(kept[1]));
        QCOMPARE(kept[1].OtherName, std::string("Bruno"));
        QCOMPARE(kept[0].OtherName, std::string("Anna"));
        QCOMPARE(kept[1].Target, 21);
        QCOMPARE(kept[1].Hands, 0);
        QCOMPARE(kept[1].HostPoints + kept[1].GuestPoints, 0);
        QCOMPARE(kept[1].HostDeals, !hostLeads);
        // Cut off is also abandoned, in the record of matches.
        QCOMPARE(host.Records()->Matches().size(), std::size_t{2});
    }

    // The guest does not keep the match the host resumes: nothing is dealt, both screens say
    // why, and the host still keeps it.
    void aMatchTheGuestDoesNotKeepDoesNotStart() {
        QTemporaryDir folder;
        TrivoSession host(5, test::SilentSounds(), folder.filePath(QStringLiteral("host.ini")));
        TrivoSession guest(9, test::SilentSounds(), folder.filePath(QStringLiteral("guest.ini")));
        host.State().Language = kEnglish;
        guest.State().Language = kItalian;
        host.OpenRecords();
        guest.OpenRecords();
        KeptMatch kept;
        kept.Id = std::string(32, 'd');
        kept.OtherName = "Bruno";
        kept.Host = true;
        kept.Target = 11;
        kept.KeptAt = 100;
        QVERIFY(host.Records()->KeepMatch(kept));
        BoxCloser boxes;
        QVERIFY(JoinFromTheHostsWindow(host, guest, [](TNetworkHost& dialog) {
            dialog.MatchChoice->setCurrentIndex(1);
            return dialog.Port();
        }));
        QTRY_VERIFY_WITH_TIMEOUT(!host.Network().Active() && !guest.Network().Active(), 20000);
        QTRY_VERIFY(
            boxes.Texts().contains(PeerDetectedText(net::EndReason::UnknownMatch, kEnglish)));
        QTRY_VERIFY(boxes.Texts().contains(EndReasonText(net::EndReason::UnknownMatch, kItalian)));
        QCOMPARE(Hand(host.State()).size(), 0u);
        QCOMPARE(host.Records()->KeptMatches(), std::vector<KeptMatch>{kept});
        QVERIFY(host.Records()->Matches().empty());
    }
};

QTEST_MAIN(NetworkMatchTest)
#include "NetworkMatchTest.moc"
