// SPDX-License-Identifier: GPL-3.0-or-later
// The review window on a hand played through the rules: one row per play, each row's text
// also its accessible text, a summary with the hand's total, the accuracy and the luck line;
// cancelling a review leaves the list empty and the window usable.
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "dialogs/HandReviewDialog.h"
#include "tools/selfplay/SelfPlay.h"

using namespace trivo;

namespace {

// The hands of one match of self-play, the player's seat taken by the beginner.
std::vector<HandReplay> PlayedHands() {
    HandRecordingWatcher watcher;
    SelfPlayOptions options;
    options.Seed = 12;
    options.Matches = 1;
    options.Player = PlayerKind::Beginner;
    RunSelfPlay(options, nullptr, &watcher);
    return watcher.Hands;
}

}  // namespace

class HandReviewDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void listsEveryPlayWithItsSentenceAndSumsUp();
    void aCancelledReviewLeavesTheListEmpty();
};

void HandReviewDialogTest::listsEveryPlayWithItsSentenceAndSumsUp() {
    const std::vector<HandReplay> hands = PlayedHands();
    QVERIFY(!hands.empty());
    HandReviewDialog dialog;
    QSignalSpy shown(&dialog, &HandReviewDialog::ReviewShown);
    dialog.ShowHands(hands, 2, 0);
    dialog.show();
    QVERIFY(shown.wait(60000));
    QListWidget* rows = dialog.Rows();
    QCOMPARE(rows->count(), static_cast<int>(hands.back().Plays.size()));
    for (int i = 0; i < rows->count(); ++i) {
        QCOMPARE(rows->item(i)->data(Qt::AccessibleTextRole).toString(), rows->item(i)->text());
        QVERIFY(rows->item(i)->text().startsWith(QString::number(i + 1) + QStringLiteral(". ")));
    }
    QTRY_COMPARE(rows->currentRow(), 0);
    QVERIFY(rows->hasFocus() || !dialog.isActiveWindow());
    const QString summary = dialog.findChild<QLabel*>(QStringLiteral("ReviewSummary"))->text();
    QVERIFY2(summary.contains(QStringLiteral("Points lost in this hand")), qPrintable(summary));
    QVERIFY(summary.contains(QStringLiteral("with the expert in both seats")));
    QVERIFY(!dialog.Busy());
    if (const QByteArray hold = qgetenv("TRIVO_REVIEW_HOLD"); !hold.isEmpty()) {
        // For a look at the window: it stays until it is closed.
        QEventLoop loop;
        connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void HandReviewDialogTest::aCancelledReviewLeavesTheListEmpty() {
    const std::vector<HandReplay> hands = PlayedHands();
    HandReviewDialog dialog;
    QSignalSpy shown(&dialog, &HandReviewDialog::ReviewShown);
    dialog.ShowHands(hands, 1, 0);
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("CancelButton"));
    QVERIFY(cancel->isEnabled());
    cancel->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.Busy(), 60000);
    QCOMPARE(shown.count(), 0);
    QCOMPARE(dialog.Rows()->count(), 0);
    QVERIFY(!cancel->isEnabled());
    // Chosen again, the hand is reviewed in full.
    auto* choice = dialog.findChild<QComboBox*>(QStringLiteral("HandChoice"));
    QCOMPARE(choice->count(), static_cast<int>(hands.size()));
    emit choice->activated(choice->currentIndex());
    QVERIFY(shown.wait(60000));
    QCOMPARE(dialog.Rows()->count(), static_cast<int>(hands.back().Plays.size()));
}

QTEST_MAIN(HandReviewDialogTest)
#include "HandReviewDialogTest.moc"
