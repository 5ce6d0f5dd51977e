// SPDX-License-Identifier: GPL-3.0-or-later
// The host's and the guest's windows of a network game: what they show, what they ask of
// their owner, and what they refuse before asking.
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "dialogs/NetworkHostF.h"
#include "dialogs/NetworkJoinF.h"
#include "dialogs/NetworkTexts.h"

using namespace trivo;

namespace {
constexpr int kEnglish = 2;
constexpr int kItalian = 1;
}  // namespace

class NetworkDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    void hostShowsTheCodeToEyeAndReader() {
        TNetworkHost host(kEnglish, kDefaultNetworkPort);
        host.ShowCode(QStringLiteral("042917"));
        QCOMPARE(host.CodeLabel->text(), QStringLiteral("042 917"));
        // A program reading the accessibility tree finds the digits alone.
        QCOMPARE(host.CodeLabel->accessibleDescription(), QStringLiteral("042917"));
        // A reader says it digit by digit, after the caption that labels it: were the caption
        // in the name too, or not its label, the reader would say it twice.
        QCOMPARE(host.CodeLabel->accessibleName(), QStringLiteral("0 4 2 9 1 7"));
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(host.CodeLabel);
        QVERIFY(reader != nullptr);
        const auto labels = reader->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), host.CodeCaption);
        QCOMPARE(host.PortEdit->text(), QStringLiteral("47311"));
    }

    void hostListensOnlyOnAPort() {
        TNetworkHost host(kItalian, 5000);
        host.show();
        QSignalSpy listen(&host, &TNetworkHost::ListenWanted);
        host.PortEdit->setFocus();
        for (const char* text : {"", "0", "70000"}) {
            host.PortEdit->setText(QLatin1String(text));
            host.ListenBtn->click();
        }
        QCOMPARE(listen.count(), 0);
        QCOMPARE(host.StatusLabel->text(), NetworkText(NetText::BadPort, kItalian));
        host.PortEdit->setText(QStringLiteral("6000"));
        QTest::keyClick(host.PortEdit, Qt::Key_Return);
        QCOMPARE(listen.count(), 1);
        QCOMPARE(listen.at(0).at(0).value<quint16>(), quint16{6000});
        // Enter listened; it did not close the window.
        QVERIFY(host.isVisible());
    }

    // The choice of a kept match: there only when one is kept, named for a reader, reached
    // by its access key, and a new match unless another is picked.
    void hostOffersKeptMatchesByKeyboard() {
        TNetworkHost host(kEnglish, 5000);
        host.show();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        QVERIFY(host.MatchChoice->isHidden());
        // A name as long as a player's name may be.
        const QString kept = QStringLiteral(
            "Resume the match with Bruno Bartolomeo Buonarroti Jr (3 to 5, to 11 points)");
        host.OfferMatches({kept});
        QVERIFY(!host.MatchChoice->isHidden());
        // The whole line shows: matches are told apart by the name and score at its end.
        QTRY_VERIFY(host.MatchChoice->width() >
                    host.MatchChoice->fontMetrics().horizontalAdvance(kept));
        QCOMPARE(host.MatchCaption->buddy(), host.MatchChoice);
        QCOMPARE(host.MatchChoice->accessibleName(), QStringLiteral("Match:"));
        QCOMPARE(host.MatchChoice->itemText(0), NetworkText(NetText::NewMatchChoice, kEnglish));
        QCOMPARE(host.ChosenMatch(), -1);
        QTest::keyClick(&host, Qt::Key_M, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), host.MatchChoice);
        QTest::keyClick(host.MatchChoice, Qt::Key_Down);
        QCOMPARE(host.ChosenMatch(), 0);
        host.OfferMatches({});
        QVERIFY(host.MatchChoice->isHidden());
        QCOMPARE(host.ChosenMatch(), -1);
    }

    void joinRefusesWhatCannotBeAGame_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("why");
        QTest::newRow("no host") << " "
                                 << "47311"
                                 << "123456" << int(NetText::MissingHost);
        QTest::newRow("no port") << "h"
                                 << ""
                                 << "123456" << int(NetText::BadPort);
        QTest::newRow("port 0") << "h"
                                << "0"
                                << "123456" << int(NetText::BadPort);
        QTest::newRow("short code") << "h"
                                    << "47311"
                                    << "12345" << int(NetText::BadCode);
        QTest::newRow("no code") << "h"
                                 << "47311"
                                 << "" << int(NetText::BadCode);
    }

    void joinRefusesWhatCannotBeAGame() {
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(QString, code);
        QFETCH(int, why);
        TNetworkJoin join(kEnglish);
        QSignalSpy wanted(&join, &TNetworkJoin::JoinWanted);
        join.HostEdit->setText(host);
        join.PortEdit->setText(port);
        join.CodeEdit->setText(code);
        join.JoinBtn->click();
        QCOMPARE(wanted.count(), 0);
        QCOMPARE(join.StatusLabel->text(), NetworkText(static_cast<NetText>(why), kEnglish));
        QVERIFY(join.JoinBtn->isEnabled());
    }

    void joinAsksThenTakesAnotherTry() {
        TNetworkJoin join(kEnglish);
        join.show();
        QSignalSpy wanted(&join, &TNetworkJoin::JoinWanted);
        join.SetAddress(QStringLiteral("192.0.2.1"), 5000);
        QTest::keyClicks(join.CodeEdit, QStringLiteral("123 456"));
        join.JoinBtn->click();
        QCOMPARE(wanted.count(), 1);
        QCOMPARE(wanted.at(0).at(0).toString(), QStringLiteral("192.0.2.1"));
        QCOMPARE(wanted.at(0).at(1).value<quint16>(), quint16{5000});
        QCOMPARE(wanted.at(0).at(2).toString(), QStringLiteral("123456"));
        QVERIFY(!join.JoinBtn->isEnabled());  // one try at a time

        const QString wrong = FailureText(net::PeerLink::Failure::WrongCode, kEnglish);
        join.ShowFailure(wrong, true);
        QCOMPARE(join.StatusLabel->text(), wrong);
        QCOMPARE(join.StatusLabel->accessibleName(), wrong);
        QVERIFY(join.JoinBtn->isEnabled());
        QVERIFY(join.isVisible());
        QCOMPARE(join.focusWidget(), join.CodeEdit);
    }

    void theListFillsTheAddressAndSaysWhenItIsEmpty() {
        TNetworkJoin join(kEnglish);
        // One line that is no game, and choosing it fills nothing.
        QCOMPARE(join.GamesList->count(), 1);
        QCOMPARE(join.GamesList->item(0)->text(), NetworkText(NetText::NoGamesYet, kEnglish));
        join.GamesList->setCurrentRow(0);
        QVERIFY(join.HostEdit->text().isEmpty());
        // A reader in the list hears what it is and, while it holds no game, its line.
        QCOMPARE(join.GamesList->accessibleName(), QStringLiteral("Games on the local network:"));
        QCOMPARE(join.GamesList->accessibleDescription(), join.GamesList->item(0)->text());

        join.AddGame(QStringLiteral("Anna"), QStringLiteral("anna.local"), 47311);
        join.AddGame(QStringLiteral("Bruno"), QStringLiteral("10.0.0.5"), 5000);
        join.AddGame(QStringLiteral("Anna"), QStringLiteral("anna.local"), 47312);  // moved
        QCOMPARE(join.GamesList->count(), 2);
        QVERIFY(join.GamesList->accessibleDescription().isEmpty());
        join.GamesList->setCurrentRow(1);
        QCOMPARE(join.HostEdit->text(), QStringLiteral("10.0.0.5"));
        QCOMPARE(join.PortEdit->text(), QStringLiteral("5000"));
        join.GamesList->setCurrentRow(0);
        QCOMPARE(join.PortEdit->text(), QStringLiteral("47312"));

        join.RemoveGame(QStringLiteral("Anna"));
        join.RemoveGame(QStringLiteral("Bruno"));
        QCOMPARE(join.GamesList->count(), 1);
        QCOMPARE(join.GamesList->item(0)->text(), NetworkText(NetText::NoGamesYet, kEnglish));

        join.ShowBrowsingError(QStringLiteral("no Avahi daemon"));
        QCOMPARE(join.GamesList->count(), 1);
        QVERIFY(join.GamesList->item(0)->text().contains(QStringLiteral("no Avahi daemon")));
        QCOMPARE(join.GamesList->accessibleDescription(), join.GamesList->item(0)->text());
    }
};

QTEST_MAIN(NetworkDialogsTest)
#include "NetworkDialogsTest.moc"
