// SPDX-License-Identifier: GPL-3.0-or-later
// The player's mouse on the table window: real press, release and double-click events on the
// named cards and buttons, through the window to the rules and back onto the screen.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "engine/MessageTable.h"
#include "table/CardSlot.h"
#include "table/HighlightFrame.h"
#include "table/MainMenu.h"
#include "tests/support/TableFixture.h"
#include "tests/support/TestCards.h"

using namespace trivo;
using namespace trivo::test;

// Plays the player's turns with real mouse events and checks both the screen and the match state
// afterwards. Each test builds its own TableFixture; most stage a fixed turn, click hand cards by
// control name and compare the marked table slots with the options the capture search listed. A
// left click selects, a right click steps to the next option, and a double click plays; the
// computer's reply then waits for BitBtn2 before the hand is free again. The tests of a whole hand
// and of stopping start a match from the menu instead and read the questions, messages and tallies
// the scripted host recorded.
class TableInputTest : public QObject {
    Q_OBJECT

  private slots:
    void clickSelectsAndMarksTheFirstOption();
    void rightClicksStepThroughTheOptions();
    void rightClickOnAnotherCardChangesNothing();
    void reselectedCardKeepsItsOption();
    void ctrlClickSelectsAndSteps();
    void doubleClickPlaysTheMarkedOption();
    void cardWithoutCaptureIsLaidOnTheTable();
    void onlyTheCardsInHandTakeInput();
    void okButtonFinishesTheComputersMove();
    void wholeHandUpToTheScoreButton();
    void stopAndExitFromTheMenu();
    void scoreCommandShowsTheScoreListModally();

  private:
    // Sends press and release to the middle of the widget, where QTest aims when it is given no
    // position.
    static void Click(QWidget* w, Qt::MouseButton b = Qt::LeftButton,
                      Qt::KeyboardModifiers m = {}) {
        QTest::mouseClick(w, b, m);
    }
};

void TableInputTest::clickSelectsAndMarksTheFirstOption() {
    TableFixture t(3);
    t.StagePlayerTurn(kRichTable, kRichHand);
    // Label4 shows while it is the player's turn and no card is selected, so the first click must
    // hide it.
    QVERIFY(t.Text("Label4")->isVisible());
    Click(t.Card("Image19"));
    QVERIFY(t.Frame("HandMark1")->isVisible());
    QVERIFY(!t.Frame("HandMark2")->isVisible());
    QVERIFY(!t.Frame("HandMark3")->isVisible());
    QVERIFY(!t.Text("Label4")->isVisible());
    // With three options for this card, the marks below prove that the first of several is chosen,
    // not merely the only one there is.
    QCOMPARE(t.OptionsOf(1), 3);
    QCOMPARE(t.MarkedTableSlots(), t.OptionSlots(1, 1));

    Click(t.Card("Image20"));  // the selection moves
    QVERIFY(!t.Frame("HandMark1")->isVisible());
    QVERIFY(t.Frame("HandMark2")->isVisible());
    // The whole list is compared, so a mark left over from the first card would fail here.
    QCOMPARE(t.MarkedTableSlots(), t.OptionSlots(2, 1));
}

void TableInputTest::rightClicksStepThroughTheOptions() {
    TableFixture t(3);
    t.StagePlayerTurn(kRichTable, kRichHand);
    Click(t.Card("Image19"));
    // Selecting has marked option 1. Four right clicks then give 2, 3, 1, 2: the step after the
    // third and last option wraps round to the first.
    for (int expected : {2, 3, 1, 2}) {
        Click(t.Card("Image19"), Qt::RightButton);
        QCOMPARE(t.MarkedTableSlots(), t.OptionSlots(1, expected));
        QVERIFY(t.Frame("HandMark1")->isVisible());
    }
}

void TableInputTest::rightClickOnAnotherCardChangesNothing() {
    TableFixture t(3);
    t.StagePlayerTurn(kRichTable, kRichHand);
    Click(t.Card("Image19"));
    // A right click steps the selected card only. On another card it must neither move the
    // selection nor step the options of the card that is selected.
    Click(t.Card("Image20"), Qt::RightButton);
    QVERIFY(t.Frame("HandMark1")->isVisible());
    QVERIFY(!t.Frame("HandMark2")->isVisible());
    QCOMPARE(t.MarkedTableSlots(), t.OptionSlots(1, 1));
}

void TableInputTest::reselectedCardKeepsItsOption() {
    TableFixture t(3);
    t.StagePlayerTurn(kRichTable, kRichHand);
    Click(t.Card("Image19"));
    Click(t.Card("Image19"), Qt::RightButton);
    Click(t.Card("Image20"));
    // Card 1 was left at option 2 when card 2 was selected. The choice is kept for each card, so
    // coming back marks option 2 and does not start again at 1.
    Click(t.Card("Image19"));
    QCOMPARE(t.MarkedTableSlots(), t.OptionSlots(1, 2));
}

void TableInputTest::ctrlClickSelectsAndSteps() {
    TableFixture t(3);
    t.StagePlayerTurn(kRichTable, kRichHand);
    // One Ctrl click does the work of two clicks: it selects the card, which marks option 1, and
    // steps on at once, which leaves option 2 marked.
    Click(t.Card("Image20"), Qt::LeftButton, Qt::ControlModifier);
    QVERIFY(t.Frame("HandMark2")->isVisible());
    QCOMPARE(t.MarkedTableSlots(), t.OptionSlots(2, 2));
}

void TableInputTest::doubleClickPlaysTheMarkedOption() {
    TableFixture t(3);
    t.StagePlayerTurn(kRichTable, kRichHand);
    Click(t.Card("Image19"));
    Click(t.Card("Image19"), Qt::RightButton);
    // The cards are noted before the play, because afterwards the slot numbers need no longer lead
    // to the cards that lay there.
    std::vector<int> taken;
    for (int slot : t.OptionSlots(1, 2)) taken.push_back(t.state.TableCards[slot]);
    // A double click starts with an ordinary click on the card that is already selected. That
    // click must leave option 2 in place, or other cards would be taken.
    QTest::mouseDClick(t.Card("Image19"), Qt::LeftButton);

    for (int card : taken) QVERIFY(t.state.CapturedFlags[SidePlayer][card]);
    // The played card goes to the player's captured cards along with those it took.
    QVERIFY(t.state.CapturedFlags[SidePlayer][Cups(7)]);
    QCOMPARE(t.host.sounds.front(), std::string(kCardSound));
    // The two cards left close up into slots 1 and 2; slot 3 is hidden.
    QCOMPARE(t.state.Hands[SidePlayer][1], Clubs(5));
    QCOMPARE(t.state.Hands[SidePlayer][2], Swords(9));
    QVERIFY(!t.Card("Image21")->isVisible());
    // The computer has replied at once; its move waits for OK.
    QVERIFY(t.Button("BitBtn2")->isVisible());
    // All three slots are disabled, including the two that still hold cards, so nothing can be
    // played before the reply is acknowledged.
    for (int k = 1; k <= 3; ++k) QVERIFY(!t.Card(PlayerCardName(k))->isEnabled());
}

void TableInputTest::cardWithoutCaptureIsLaidOnTheTable() {
    TableFixture t(5);
    // The two table cards fill slots 1 and 2, so a card laid down goes to slot 3, which is Image3.
    t.StagePlayerTurn({Clubs(1), Cups(2)}, {Cups(7), Clubs(3), Swords(2)});
    Click(t.Card("Image19"));
    QVERIFY(t.Frame("HandMark1")->isVisible());
    QVERIFY(t.MarkedTableSlots().empty());
    // With no option to step to, the right click must leave the marks empty.
    Click(t.Card("Image19"), Qt::RightButton);
    QVERIFY(t.MarkedTableSlots().empty());
    QTest::mouseDClick(t.Card("Image19"), Qt::LeftButton);
    QCOMPARE(t.state.TableCards[3], Cups(7));
    QVERIFY(t.Card("Image3")->isVisible());
    QVERIFY(t.Card("Image3")->Picture().toImage() ==
            t.form->Pictures().CardPicture(Cups(7)).toImage());
}

void TableInputTest::onlyTheCardsInHandTakeInput() {
    TableFixture t(3);
    t.StagePlayerTurn(kRichTable, {Cups(7), Clubs(5)});
    QVERIFY(t.Card("Image19")->isEnabled());
    QVERIFY(t.Card("Image20")->isEnabled());
    QVERIFY(!t.Card("Image21")->isEnabled());
    // The hands of both sides are copied, so a reply by the computer would be noticed as well as a
    // card played by the player.
    const auto before = t.state.Hands;
    QTest::mouseDClick(t.Card("Image21"), Qt::LeftButton);
    QVERIFY(!t.Frame("HandMark3")->isVisible());
    QVERIFY(t.state.Hands == before);
    // This button appears with the computer's reply, so its absence shows that no play took place.
    QVERIFY(!t.Button("BitBtn2")->isVisible());
}

void TableInputTest::okButtonFinishesTheComputersMove() {
    TableFixture t(3);
    t.StagePlayerTurn(kRichTable, kRichHand);
    Click(t.Card("Image20"));
    QTest::mouseDClick(t.Card("Image20"), Qt::LeftButton);
    QVERIFY(t.Button("BitBtn2")->isVisible());
    // While the computer's move waits the player's cards ignore the mouse.
    const auto before = t.state.Hands[SidePlayer];
    QTest::mouseDClick(t.Card("Image19"), Qt::LeftButton);
    QVERIFY(t.state.Hands[SidePlayer] == before);

    // The sounds of the play and of the reply are dropped, so the exact comparison below sees only
    // what OK itself causes: a single card sound.
    t.host.sounds.clear();
    Click(t.Button("BitBtn2"));
    QCOMPARE(t.host.sounds, std::vector<std::string>{std::string(kCardSound)});
    QVERIFY(!t.Button("BitBtn2")->isVisible());
    QVERIFY(t.Text("Label4")->isVisible());
    QVERIFY(t.Card("Image19")->isEnabled());
    QVERIFY(t.Card("Image20")->isEnabled());
    QVERIFY(!t.Card("Image21")->isEnabled());
}

void TableInputTest::wholeHandUpToTheScoreButton() {
    TableFixture t(11);
    t.form->Menu().NuovaPartita1->trigger();
    QVERIFY(!t.form->Menu().NuovaPartita1->isEnabled());
    QVERIFY(t.form->Menu().InterrompiPartita1->isEnabled());
    int plays = 0;
    int acknowledged = 0;
    // A full hand needs 36 steps, so the limit of 200 is reached only when play has stalled; the
    // check after the loop then fails instead of the test running on for ever.
    for (int step = 0; step < 200 && !t.Button("BConta_Punti")->isVisible(); ++step) {
        if (t.Button("BitBtn2")->isVisible()) {
            Click(t.Button("BitBtn2"));
            ++acknowledged;
            continue;
        }
        // The player's turn: the cards in hand, and only those, take input.
        const int inHand = t.state.CardsInHand;
        for (int k = 1; k <= 3; ++k) QCOMPARE(t.Card(PlayerCardName(k))->isEnabled(), k <= inHand);
        // The last filled slot is played each time without selecting it first; the click that
        // begins the double click does that.
        QTest::mouseDClick(t.Card(PlayerCardName(inHand)), Qt::LeftButton);
        ++plays;
    }
    QVERIFY(t.Button("BConta_Punti")->isVisible());
    // Six deals of three cards make 18 plays, and each play brings one reply to acknowledge, so
    // both counts are equal.
    QCOMPARE(plays, 18);
    QCOMPARE(acknowledged, 18);
    QVERIFY(!t.Button("BitBtn2")->isVisible());
    QVERIFY(!t.Text("Ultima")->isVisible());
    QCOMPARE(t.Button("BConta_Punti")->text(), QString("Punti..."));

    // One press scores the hand, raises the hand count, announces the deal and deals again, as the
    // checks below follow in turn.
    Click(t.Button("BConta_Punti"));
    QCOMPARE(t.host.tallies.size(), std::size_t{1});
    QCOMPARE(t.state.HandCount, 1);
    QVERIFY(!t.host.messages.empty());
    QVERIFY(QString::fromStdString(t.host.messages.back()).startsWith("Dara' le carte "));
    // The next hand is on the table.
    QVERIFY(!t.Button("BConta_Punti")->isVisible());
    for (const char* slot : {"Image1", "Image2", "Image3", "Image4"}) {
        QVERIFY(t.Card(slot)->isVisible());
    }
}

void TableInputTest::stopAndExitFromTheMenu() {
    TableFixture t(11);
    t.form->Menu().NuovaPartita1->trigger();
    // The host answers Yes once its script has run out, so a refusal has to be queued before the
    // command is triggered.
    t.host.answers = {Answer::No};
    t.form->Menu().InterrompiPartita1->trigger();
    QCOMPARE(t.host.questions.back(), std::string(MessageText(MsgConfirmStop, 1)));
    QVERIFY(t.Card("Image19")->isVisible());
    QVERIFY(t.Card("Image1")->isVisible());

    t.host.answers = {Answer::Yes};
    t.form->Menu().InterrompiPartita1->trigger();
    for (const char* name :
         {"Image1", "Image2", "Image3", "Image4", "Image13", "Image19", "Image23", "Image24"}) {
        QVERIFY2(!t.Control(name)->isVisible(), name);
    }
    for (const char* name :
         {"BitBtn2", "BConta_Punti", "Label4", "Ultima", "Label5", "Label6", "BevelPresa"}) {
        QVERIFY2(!t.Control(name)->isVisible(), name);
    }
    QVERIFY(t.form->Menu().NuovaPartita1->isEnabled());
    QVERIFY(!t.form->Menu().InterrompiPartita1->isEnabled());

    // The language is set directly in the state, without the menu. The farewell is looked up when
    // the command runs and therefore comes out in English.
    t.state.Language = 2;
    t.form->Menu().Esci1->trigger();
    QCOMPARE(t.host.messages.back(), std::string("Thanks for playing TRIVO!"));
    QVERIFY(!t.form->isVisible());
}

void TableInputTest::scoreCommandShowsTheScoreListModally() {
    TableFixture t(1);
    // Declared after the fixture so that it is destroyed first. It is a child of the form, which
    // would otherwise delete a dialog that lives on the stack.
    QDialog scoreList(t.form.get());
    bool wasModal = false;
    // The timer has to be armed before the command, which does not return until the dialog closes.
    // It fires inside the dialog's own event loop, notes what it finds and closes the dialog.
    QTimer::singleShot(0, &scoreList, [&] {
        wasModal = scoreList.isModal() && scoreList.isVisible();
        scoreList.accept();
    });
    t.form->SetScoreList(&scoreList);
    t.form->Menu().Punti21->trigger();
    // Still false if the dialog never opened or was shown without blocking, since the timer has
    // then had no event loop to run in.
    QVERIFY(wasModal);
}

QTEST_MAIN(TableInputTest)
#include "TableInputTest.moc"
