// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics window over a record written here: the rows per opponent in the order the
// Opponent menu gives the computer's levels, the matches against a person after them, each
// with its caption in the game's language.
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "dialogs/StatisticsF.h"
#include "platform/MatchRecords.h"

using namespace trivo;

namespace {

MatchRecord Match(const char* level, int target, MatchResult result) {
    MatchRecord m;
    m.EndedAt = 1700000000;
    m.Level = level;
    m.Target = target;
    m.Result = result;
    return m;
}

}  // namespace

class StatisticsDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void levelsAreListedWeakestFirstAndTheNetworkLast_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("English") << 2
                                 << QStringList{"the beginner", "the standard player", "the expert",
                                                "the master", "a player on the network"};
        QTest::newRow("Italian") << 1
                                 << QStringList{"il principiante", "il giocatore standard",
                                                "l'esperto", "il maestro", "un giocatore in rete"};
    }

    void levelsAreListedWeakestFirstAndTheNetworkLast() {
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        QTemporaryDir folder;
        MatchRecords records(folder.filePath(QStringLiteral("records.sqlite")));
        // Written in an order of their own: the window sorts them.
        for (const MatchRecord& m :
             {Match(kNetworkLevel, 21, MatchResult::PlayerWon),
              Match("master", 11, MatchResult::Tie), Match("standard", 11, MatchResult::PlayerWon),
              Match("expert", 16, MatchResult::Abandoned),
              Match("beginner", 11, MatchResult::ComputerWon)}) {
            QVERIFY(records.AddMatch(m));
        }
        TStatistics statistics(records, language);
        auto* rows = statistics.findChild<QTreeWidget*>(QStringLiteral("ByLevel"));
        QVERIFY(rows != nullptr);
        QStringList shown;
        for (int i = 0; i < rows->topLevelItemCount(); ++i) shown << rows->topLevelItem(i)->text(0);
        QCOMPARE(shown, captions);
        QCOMPARE(rows->topLevelItem(4)->text(1), QStringLiteral("21"));
        QCOMPARE(rows->topLevelItem(4)->text(3), QStringLiteral("1"));
        // The match against a person is in its row only, not in the figures against the
        // computer.
        QVERIFY(statistics.SummaryText().contains(language == 1 ? QStringLiteral("4 partite")
                                                                : QStringLiteral("4 matches")));
    }

    // A network match cut off, kept and resumed to a win: one match played, and won, in the
    // network's row, however many times it was cut.
    void aResumedNetworkMatchCountsOnce() {
        QTemporaryDir folder;
        MatchRecords records(folder.filePath(QStringLiteral("records.sqlite")));
        MatchRecord match = Match(kNetworkLevel, 21, MatchResult::Abandoned);
        match.NetworkId = std::string(32, 'a');
        match.Hands.resize(2);
        const auto row = [&records](int column) {
            TStatistics statistics(records, 2);
            auto* rows = statistics.findChild<QTreeWidget*>(QStringLiteral("ByLevel"));
            return rows != nullptr && rows->topLevelItemCount() == 1
                       ? rows->topLevelItem(0)->text(column)
                       : QStringLiteral("no single row");
        };
        QVERIFY(records.AddMatch(match));
        QCOMPARE(row(2), QStringLiteral("1"));
        QCOMPARE(row(3), QStringLiteral("0"));
        match.Resumed = true;
        QVERIFY(records.AddMatch(match, 1));  // cut again
        match.Result = MatchResult::PlayerWon;
        QVERIFY(records.AddMatch(match, 2));
        QCOMPARE(row(2), QStringLiteral("1"));
        QCOMPARE(row(3), QStringLiteral("1"));
    }
};

QTEST_MAIN(StatisticsDialogTest)
#include "StatisticsDialogTest.moc"
