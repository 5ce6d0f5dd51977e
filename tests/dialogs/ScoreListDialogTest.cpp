// SPDX-License-Identifier: GPL-3.0-or-later
// The match score list: its columns, status bar, random card and the rows of the hands,
// rebuilt at every activation.
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTreeWidget>
#include <QtTest>

#include "dialogs/PuntF.h"
#include "tests/support/DialogFixture.h"

using namespace trivo;
using namespace trivo::test;

namespace {

// Builds match states by hand, activates the score list on them and compares the rows, panels,
// card and spoken description it then holds. A test fills the state and the queue of random draws
// first, because the dialog reads both when it is activated. Send delivers the activation through
// sendEvent, which returns once the event is handled, so results can be checked on the next line
// without a shown window. Scores come from RecordHands or are set directly in MatchScore, and the
// nested Dialog helper reads back what the widgets hold.
void Send(QWidget* dialog, QEvent::Type type) {
    QEvent event(type);
    QApplication::sendEvent(dialog, &event);
}

// Records the points of finished hands as the scoring does.
void RecordHands(MatchState& state, const std::vector<std::pair<int, int>>& points) {
    // The pairs are computer first, player second, the reverse of the list's columns: {3, 1} shows
    // as 1, then 3.
    for (auto [computer, player] : points) {
        ++state.HandCount;
        for (int side : {SideComputer, SidePlayer}) {
            auto& rows = state.HandHistory[side];
            // HandCount has already been raised, so it is the index about to be written: hand 1
            // needs two entries, with index 0 left unused.
            if (static_cast<int>(rows.size()) <= state.HandCount) rows.resize(state.HandCount + 1);
        }
        state.HandHistory[SideComputer][state.HandCount] = computer;
        state.HandHistory[SidePlayer][state.HandCount] = player;
        // Points are added to the score already there, so a total set beforehand stays in it as
        // points without a recorded hand. The resumed match test depends on this.
        state.MatchScore[SideComputer] += computer;
        state.MatchScore[SidePlayer] += player;
    }
}

}  // namespace

class ScoreListDialogTest : public QObject {
    Q_OBJECT

    struct Dialog {
        // The fixture is declared before the dialog because members are built in that order and
        // destroyed in reverse: the dialog is made from the fixture's state, pictures and random
        // source.
        GameFixture f;
        TPunteggioF dialog{f.state, f.pictures.refs, f.random};

        QTreeWidget* List() { return dialog.findChild<QTreeWidget*>(QStringLiteral("Punti")); }
        // A missing control stops the run with its name, so callers can use the result without a
        // null check.
        QWidget* Control(const char* name) {
            auto* control = dialog.findChild<QWidget*>(QString::fromLatin1(name));
            if (control == nullptr) qFatal("no control %s", name);
            return control;
        }
        QString Panel(int n) {
            return dialog.findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(n))->text();
        }
        QStringList Row(int i) {
            QTreeWidgetItem* item = List()->topLevelItem(i);
            return {item->text(0), item->text(1), item->text(2)};
        }
        // Copies of a QPixmap share one cache key, so equal keys identify the deck's picture
        // without comparing pixels.
        qint64 CardShown() {
            return dialog.findChild<QLabel*>(QStringLiteral("Carta"))->pixmap().cacheKey();
        }
    };

  private slots:
    void layoutAndColumnRule() {
        Dialog d;
        QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Total Score"));
        QCOMPARE(d.dialog.size(), QSize(393, 382));
        QCOMPARE(d.dialog.palette().color(QPalette::Window), QColor(0, 64, 64));
        d.f.random.PushCards({1});
        d.dialog.show();
        // Usable width 211: a fifth is 42.2, two fifths 84.4; the list shrinks to fit them.
        QHeaderView* header = d.List()->header();
        // The rounded-down columns add up to 42 + 84 + 84 = 210, which leaves 4 of the list's 214
        // pixels outside them.
        QCOMPARE(header->sectionSize(0), 42);
        QCOMPARE(header->sectionSize(1), 84);
        QCOMPARE(header->sectionSize(2), 84);
        QCOMPARE(d.List()->geometry(), QRect(13, 13, 214, 284));
        QCOMPARE(d.List()->headerItem()->text(0), QStringLiteral("N."));
        const struct {
            const char* name;
            QRect place;
        } controls[] = {
            {"Carta", {269, 132, 70, 130}},
            {"Image2", {284, 25, 41, 40}},
            {"BitBtn1", {140, 308, 113, 42}},
            {"StatusBar1", {0, 362, 393, 20}},
        };
        for (const auto& control : controls) {
            // The message carries the control's name, since the line number is the same for all
            // four.
            QVERIFY2(d.Control(control.name)->geometry() == control.place, control.name);
        }
        QCOMPARE(d.Control("Label1")->pos(), QPoint(268, 74));
        QCOMPARE(d.Control("Label3")->pos(), QPoint(249, 101));
        QCOMPARE(d.dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Trivo 3.0"));
        QVERIFY(
            !d.dialog.findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->isSizeGripEnabled());
        QCOMPARE(d.dialog.findChild<QLabel*>(QStringLiteral("Image2"))->pixmap().size(),
                 QSize(41, 40));
        QVERIFY(!d.dialog.windowIcon().isNull());
        QVERIFY(!d.dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->icon().isNull());
    }

    void beforeAnyHand_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("target");
        QTest::newRow("Italian") << 1 << "Punteggio da raggiungere";
        QTest::newRow("English") << 2 << "Points to end the game";
    }
    // Runs once per row of beforeAnyHand_data. The state is changed after the dialog was built, so
    // the names and target must be read at activation and not in the constructor.
    void beforeAnyHand() {
        QFETCH(int, language);
        QFETCH(QString, target);
        Dialog d;
        d.f.state.Language = language;
        d.f.state.PointsToWin = 16;
        d.f.state.PlayerName = "Anna";
        d.f.state.ComputerName = "Hal";
        d.f.random.PushCards({27});
        Send(&d.dialog, QEvent::WindowActivate);
        QCOMPARE(d.Panel(1), target);
        QCOMPARE(d.Panel(2), QStringLiteral("16"));
        QCOMPARE(d.List()->headerItem()->text(1), QStringLiteral("Anna"));
        QCOMPARE(d.List()->headerItem()->text(2), QStringLiteral("Hal"));
        // With no hands and both scores at zero there is not even a blank or totals row.
        QCOMPARE(d.List()->topLevelItemCount(), 0);
        QCOMPARE(d.dialog.ShownCard(), 27);
        QCOMPARE(d.CardShown(), d.f.pictures.Key(27));
    }

    void threeHandsThenTotals() {
        Dialog d;
        // The player scores 1 + 4 + 2 = 7 and the computer 3 + 0 + 2 = 5. Three hands, the blank
        // row and the totals make five rows.
        RecordHands(d.f.state, {{3, 1}, {0, 4}, {2, 2}});
        // One draw for each of the two activations below: card 1 first, card 40 on the return.
        d.f.random.PushCards({1, 40});
        Send(&d.dialog, QEvent::WindowActivate);
        QCOMPARE(d.List()->topLevelItemCount(), 5);
        QCOMPARE(d.Row(0), (QStringList{"1", "1", "3"}));  // the player's column comes first
        QCOMPARE(d.Row(1), (QStringList{"2", "4", "0"}));
        QCOMPARE(d.Row(2), (QStringList{"3", "2", "2"}));
        QCOMPARE(d.Row(3), (QStringList{"", "", ""}));
        const QStringList totals{"Tot.", QString::number(d.f.state.MatchScore[SidePlayer]),
                                 QString::number(d.f.state.MatchScore[SideComputer])};
        QCOMPARE(d.Row(4), totals);
        QCOMPARE(d.Row(4), (QStringList{"Tot.", "7", "5"}));
        // The mask drops the vertical part of the alignment, so only the horizontal side is
        // compared.
        QCOMPARE(d.List()->topLevelItem(0)->textAlignment(1) & Qt::AlignRight, Qt::AlignRight);
        // The arrow keys pass over the blank row: a reader never lands on a silent row.
        d.List()->setCurrentItem(d.List()->topLevelItem(2));
        QTest::keyClick(d.List(), Qt::Key_Down);
        QCOMPARE(d.List()->currentItem(), d.List()->topLevelItem(4));
        // Read when it opens: the target and every row with whose points they are, the blank
        // row left out; the list is named.
        QCOMPARE(d.dialog.accessibleDescription(),
                 QStringLiteral("%1: %2. Mano 1: %3: 1, %4: 3. Mano 2: %3: 4, %4: 0. "
                                "Mano 3: %3: 2, %4: 2. Totale: %3: 7, %4: 5.")
                     .arg(d.Panel(1), d.Panel(2), QString::fromStdString(d.f.state.PlayerName),
                          QString::fromStdString(d.f.state.ComputerName)));
        QVERIFY(!d.List()->accessibleName().isEmpty());

        // Away and back: the same rows again and a newly drawn card.
        Send(&d.dialog, QEvent::WindowDeactivate);
        // Deactivation empties the list, so the next activation builds on nothing and cannot
        // double the rows.
        QCOMPARE(d.List()->topLevelItemCount(), 0);
        Send(&d.dialog, QEvent::WindowActivate);
        QCOMPARE(d.List()->topLevelItemCount(), 5);
        QCOMPARE(d.Row(4), totals);
        QCOMPARE(d.CardShown(), d.f.pictures.Key(40));
    }

    // A network match resumed where it was kept: the points of its earlier hands, played in
    // another run, come first in a row of their own and count in the totals.
    void aResumedMatchListsThePointsItCarries() {
        Dialog d;
        // These must be set before RecordHands, which adds to them: 9 + 1 = 10 and 12 + 3 = 15.
        // The history holds only 1 and 3, so the carried row is the difference, 9 and 12.
        d.f.state.MatchScore[SidePlayer] = 9;
        d.f.state.MatchScore[SideComputer] = 12;
        RecordHands(d.f.state, {{3, 1}});
        d.f.random.PushCards({1, 40});
        Send(&d.dialog, QEvent::WindowActivate);
        QCOMPARE(d.List()->topLevelItemCount(), 4);
        QCOMPARE(d.Row(0), (QStringList{"...", "9", "12"}));
        // The numbering starts at 1 after the carried row: earlier hands are not counted.
        QCOMPARE(d.Row(1), (QStringList{"1", "1", "3"}));
        QCOMPARE(d.Row(3), (QStringList{"Tot.", "10", "15"}));

        // Just resumed, before a hand is played in this run: the carried points already show.
        Dialog fresh;
        fresh.f.state.MatchScore[SidePlayer] = 2;
        fresh.f.state.MatchScore[SideComputer] = 5;
        fresh.f.random.PushCards({1, 40});
        Send(&fresh.dialog, QEvent::WindowActivate);
        // Carried points, blank row and totals. No hand is recorded here either, but a score above
        // zero is enough to fill the list, unlike in beforeAnyHand.
        QCOMPARE(fresh.List()->topLevelItemCount(), 3);
        QCOMPARE(fresh.Row(0), (QStringList{"...", "2", "5"}));
        QCOMPARE(fresh.Row(2), (QStringList{"Tot.", "2", "5"}));
    }

    void everyHandOfALongMatchIsListed() {
        Dialog d;
        std::vector<std::pair<int, int>> hands;
        // The last hand has i = 21, which gives the computer 21 % 3 = 0 and the player 1 + 21 % 2
        // = 2: the row "22", "2", "0" checked below.
        for (int i = 0; i < 22; ++i) hands.push_back({i % 3, 1 + i % 2});
        RecordHands(d.f.state, hands);
        // Two draws serve the activations sent here, and the others are there for any that showing
        // the window brings.
        d.f.random.PushCards({5, 6, 7, 8});
        Send(&d.dialog, QEvent::WindowActivate);
        Send(&d.dialog, QEvent::WindowActivate);  // twice in a row lists them once
        // 22 hands, the blank row and the totals.
        QCOMPARE(d.List()->topLevelItemCount(), 24);
        QCOMPARE(d.Row(21), (QStringList{"22", "2", "0"}));
        d.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
        QTreeWidget* list = d.List();
        QVERIFY(list->verticalScrollBar()->isVisible());
        // The scroll bar takes width from the viewport, so the right edge of the last column must
        // still fall inside what remains, or the computer's points would be cut off.
        QVERIFY(list->header()->sectionPosition(2) + list->header()->sectionSize(2) <=
                list->viewport()->width());
        list->scrollToBottom();
        QVERIFY(!list->visualItemRect(list->topLevelItem(23)).isEmpty());
        QCOMPARE(d.Row(23), (QStringList{"Tot.", QString::number(d.f.state.MatchScore[SidePlayer]),
                                         QString::number(d.f.state.MatchScore[SideComputer])}));
    }

    void cardIsSizedByDeckStyle_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QSize>("size");
        QTest::newRow("0") << 0 << QSize(70, 130);
        QTest::newRow("1") << 1 << QSize(72, 120);
        QTest::newRow("2") << 2 << QSize(72, 96);
    }
    // The style is set before the activation that applies it. Only the size follows the style; the
    // top left corner stays at (269, 132).
    void cardIsSizedByDeckStyle() {
        QFETCH(int, style);
        QFETCH(QSize, size);
        Dialog d;
        d.f.state.DeckStyle = style;
        d.f.random.PushCards({12});
        Send(&d.dialog, QEvent::WindowActivate);
        QCOMPARE(d.Control("Carta")->geometry(), QRect(QPoint(269, 132), size));
    }

    void okClosesTheList() {
        Dialog d;
        // Spare draws, because the number of activations that show() and the click cause depends
        // on the window system.
        for (int i = 0; i < 8; ++i) d.f.random.Push(0);
        d.dialog.show();
        QTest::mouseClick(d.dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1")),
                          Qt::LeftButton);
        // The dialog was opened with show(), so there is no exec() value to compare; result()
        // keeps the outcome after closing.
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
        QVERIFY(!d.dialog.isVisible());
    }
};

// Generates a main() that creates the application and runs the private slots. The moc file is
// included after the class because a Q_OBJECT class defined in a source file needs its generated
// code compiled with it.
QTEST_MAIN(ScoreListDialogTest)
#include "ScoreListDialogTest.moc"
