// SPDX-License-Identifier: GPL-3.0-or-later
// The play keys on the table's controls alone, without a window or a game: which mouse action
// each key stands for, on which card as the cards lie on the screen, and the keys that do
// nothing. The window's wiring of these signals to the rules is KeyboardPlayTest's.
#include <QKeyEvent>
#include <QPushButton>
#include <QtTest>

#include "engine/Type_Var.h"
#include "platform/PictureSets.h"
#include "table/CardSlot.h"
#include "table/HighlightFrame.h"
#include "table/KeyboardPlay.h"
#include "table/TableWidgets.h"

using namespace trivo;

namespace {

struct Hand {
    QList<int> playable;         // hand slots that take input; the others are played (hidden)
    int selected = 0;            // the hand slot whose blue frame shows
    int disabled = 0;            // a hand slot shown but not taking input
    bool slot1Leftmost = false;  // slot 1 moved to the left end, as the hand closes up
    bool okShown = false;        // the OK button BitBtn2 shows
};

}  // namespace

Q_DECLARE_METATYPE(Hand)

class KeyboardSignalsTest : public QObject {
    Q_OBJECT

  private slots:
    void keyStandsForAMouseAction_data();
    void keyStandsForAMouseAction();
};

void KeyboardSignalsTest::keyStandsForAMouseAction_data() {
    QTest::addColumn<Hand>("hand");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QStringList>("sent");

    const Hand full{{1, 2, 3}};
    const Hand second{{1, 2, 3}, 2};
    const int none = Qt::NoModifier;
    // The player's slot 1 is the rightmost card: the digits count from the left of the screen.
    QTest::newRow("1 is the leftmost")
        << full << int(Qt::Key_1) << none << true << QStringList{"click 3"};
    QTest::newRow("3 is the rightmost")
        << full << int(Qt::Key_3) << none << true << QStringList{"click 1"};
    QTest::newRow("1 after the leftmost was played")
        << Hand{{1, 2}} << int(Qt::Key_1) << none << true << QStringList{"click 2"};
    QTest::newRow("1 on a hand closed up")
        << Hand{{1, 2}, 0, 0, true} << int(Qt::Key_1) << none << true << QStringList{"click 1"};
    QTest::newRow("3 with two cards left")
        << Hand{{1, 2}} << int(Qt::Key_3) << none << true << QStringList{};
    QTest::newRow("1 past a card that takes no input")
        << Hand{{1, 2, 3}, 0, 3} << int(Qt::Key_1) << none << true << QStringList{"click 2"};
    QTest::newRow("Left from the middle card")
        << second << int(Qt::Key_Left) << none << true << QStringList{"click 3"};
    QTest::newRow("Right from the middle card")
        << second << int(Qt::Key_Right) << none << true << QStringList{"click 1"};
    QTest::newRow("Left at the left end")
        << Hand{{1, 2, 3}, 3} << int(Qt::Key_Left) << none << true << QStringList{};
    QTest::newRow("Right with nothing selected")
        << full << int(Qt::Key_Right) << none << true << QStringList{"click 3"};
    QTest::newRow("Space steps the selected card")
        << second << int(Qt::Key_Space) << none << true << QStringList{"right 2"};
    QTest::newRow("Space with nothing selected")
        << full << int(Qt::Key_Space) << none << true << QStringList{};
    QTest::newRow("Return plays the selected card")
        << second << int(Qt::Key_Return) << none << true << QStringList{"double 2"};
    QTest::newRow("Enter plays the selected card")
        << second << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true
        << QStringList{"double 2"};
    QTest::newRow("Return with no card presses the button showing")
        << Hand{{}, 0, 0, false, true} << int(Qt::Key_Return) << none << true
        << QStringList{"OK pressed"};
    QTest::newRow("Return with no card and no button")
        << full << int(Qt::Key_Return) << none << true << QStringList{};
    QTest::newRow("H asks for the hint")
        << full << int(Qt::Key_H) << none << true << QStringList{"hint"};
    QTest::newRow("Ctrl+1 is not a play key")
        << full << int(Qt::Key_1) << int(Qt::ControlModifier) << false << QStringList{};
    QTest::newRow("Alt+H is not a play key")
        << full << int(Qt::Key_H) << int(Qt::AltModifier) << false << QStringList{};
    QTest::newRow("other keys pass") << second << int(Qt::Key_X) << none << false << QStringList{};
}

void KeyboardSignalsTest::keyStandsForAMouseAction() {
    QFETCH(Hand, hand);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, handled);
    QFETCH(QStringList, sent);

    MatchState state;
    PictureStore pictures;
    QWidget window;
    TableWidgets widgets(&window, state, pictures);
    widgets.RecordSlotRects();
    widgets.CreateHighlightFrames();
    KeyboardPlay keys(widgets);
    QStringList log;
    connect(&keys, &KeyboardPlay::CardClicked, [&](int k) { log << QString("click %1").arg(k); });
    connect(&keys, &KeyboardPlay::CardRightClicked,
            [&](int k) { log << QString("right %1").arg(k); });
    connect(&keys, &KeyboardPlay::CardDoubleClicked,
            [&](int k) { log << QString("double %1").arg(k); });
    connect(&keys, &KeyboardPlay::HintWanted, [&] { log << "hint"; });
    connect(widgets.OkButton(), &QPushButton::clicked, [&] { log << "OK pressed"; });

    for (int k = 1; k <= kHandSlots; ++k) {
        CardSlot* card = widgets.Slot(HandSlot(SidePlayer, k));
        card->setVisible(hand.playable.contains(k));
        card->setEnabled(k != hand.disabled);
        widgets.Mark(HandMark(k))->setVisible(k == hand.selected);
    }
    if (hand.slot1Leftmost) widgets.Slot(HandSlot(SidePlayer, 1))->move(100, 414);
    widgets.OkButton()->setVisible(hand.okShown);

    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(keys.HandleKey(&event), handled);
    QCOMPARE(log, sent);
}

QTEST_MAIN(KeyboardSignalsTest)
#include "KeyboardSignalsTest.moc"
