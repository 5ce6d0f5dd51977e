// SPDX-License-Identifier: GPL-3.0-or-later
// The answers of the screen reader's keys: the status with every figure, the hand numbered in
// the keys' order.
#include <QtTest>

#include "table/ReaderKeys.h"

using namespace trivo;

class ReaderKeysTest : public QObject {
    Q_OBJECT

  private slots:
    void statusMidHand() {
        MatchState state;
        state.Language = 2;
        state.PointsToWin = 16;
        state.MatchScore[SidePlayer] = 7;
        state.MatchScore[SideComputer] = 9;
        state.HandCount = 2;   // two hands scored, the third is played
        state.DealNumber = 3;  // three deals played out, the fourth in play
        state.TurnOrder = {0, SideComputer, SidePlayer};
        for (int code = 1; code <= 28; ++code) state.DealtFlags[code] = true;
        state.PileCards[SidePlayer] = 8;
        state.PileCoins[SidePlayer] = 3;
        state.SweepCount[SidePlayer] = 1;
        state.PileCards[SideComputer] = 6;
        QCOMPARE(ReaderKeys::StatusText(state),
                 QStringLiteral("Match to 16: Player 7, Computer 9. Hand 3, deal 4 of 6. "
                                "Leads: Computer. In the deck: 12 cards. Taken: Player 8 cards, "
                                "3 coins, 1 sweeps; Computer 6 cards, 0 coins, 0 sweeps."));
        // Before any match: the score and target only.
        MatchState fresh;
        QCOMPARE(ReaderKeys::StatusText(fresh),
                 QStringLiteral("Partita a 11: Player 0, Computer 0."));
    }

    void handInKeyOrder() {
        MatchState state;
        state.Hands[SidePlayer] = {0, 7, 0, 27};  // the middle slot already played
        QCOMPARE(ReaderKeys::HandInKeyOrder(state, {3, 1}),
                 QStringLiteral("Le tue carte, 1: sette di spade, 2: sette di denari."));
        QCOMPARE(ReaderKeys::HandInKeyOrder(state, {}), QStringLiteral("Non hai carte."));
    }
};

QTEST_MAIN(ReaderKeysTest)
#include "ReaderKeysTest.moc"
