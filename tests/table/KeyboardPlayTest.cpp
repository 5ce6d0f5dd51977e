// SPDX-License-Identifier: GPL-3.0-or-later
// The player's keys on the table window, pressed on whatever has the focus: they drive the
// same handlers as the mouse, keep the focus where play goes on, show a focus mark outside the
// card, and the cards and plays are named for assistive technology.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "engine/CardNames.h"
#include "table/CardSlot.h"
#include "table/HighlightFrame.h"
#include "table/LiveText.h"
#include "table/MainMenu.h"
#include "table/TableNarrator.h"
#include "tests/support/TableFixture.h"
#include "tests/support/TestCards.h"

using namespace trivo;
using namespace trivo::test;

namespace {

QWidget* Focused(const TableFixture& t) {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus : t.form.get();
}

void Press(const TableFixture& t, int key) { QTest::keyClick(Focused(t), Qt::Key(key)); }

QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

// Everything a hand leaves behind that the player's input decides.
struct HandOutcome {
    std::array<Flags<kCardCount>, 3> captured;
    std::array<std::int32_t, 3> sweeps;
    std::array<std::int32_t, 3> score;
    Slots<kHandSlots> nextHand;
    friend bool operator==(const HandOutcome&, const HandOutcome&) = default;
};

HandOutcome Outcome(const MatchState& state) {
    HandOutcome outcome;
    for (int side : {SideComputer, SidePlayer}) {
        outcome.captured[side] = state.CapturedFlags[side];
        outcome.sweeps[side] = state.SweepCount[side];
        outcome.score[side] = state.MatchScore[side];
    }
    outcome.captured[0] = {};
    outcome.sweeps[0] = outcome.score[0] = 0;
    outcome.nextHand = state.Hands[SidePlayer];
    return outcome;
}

}  // namespace

class KeyboardPlayTest : public QObject {
    Q_OBJECT

  private slots:
    void keysSelectStepAndPlayAsTheMouseDoes();
    void focusIsTheSelection();
    void pressActionPlaysAndKeysAreToldOnce();
    void keysTheMouseCouldNotUseDoNothing();
    void okAndScoreButtonsAreDefaultAndFocused();
    void wholeHandByKeysEndsAsByMouse();
    void focusMarkLiesOutsideTheCardAndOnlyForKeys();
    void focusMarkGoesWithTheButtonItFrames();
    void cardsAreNamedWhereTheyLie();
    void playsAreAnnounced();
    void theLastDealIsToldInSentences();
    void menuBarSpacerAndFlag();
    void desktopKeysAndSpokenCaptions();
    void menuItemsNamedWithoutDots();
};

void KeyboardPlayTest::keysSelectStepAndPlayAsTheMouseDoes() {
    TableFixture t(3);
    t.StagePlayerTurn(kRichTable, kRichHand);
    // 1, 2, 3 count from the left: 3 is the rightmost card, hand slot 1.
    Press(t, Qt::Key_3);
    QVERIFY(t.Frame("HandMark1")->isVisible());
    QVERIFY(!t.Text("Label4")->isVisible());
    QCOMPARE(QApplication::focusWidget(), t.Card("Image19"));
    QCOMPARE(t.MarkedTableSlots(), t.OptionSlots(1, 1));
    for (int expected : {2, 3, 1, 2}) {
        Press(t, Qt::Key_Space);
        QCOMPARE(t.MarkedTableSlots(), t.OptionSlots(1, expected));
    }
    // Left moves to the card on the left (slot 2), Right back; card 1 keeps its option.
    Press(t, Qt::Key_Left);
    QVERIFY(t.Frame("HandMark2")->isVisible());
    QVERIFY(!t.Frame("HandMark1")->isVisible());
    QCOMPARE(QApplication::focusWidget(), t.Card("Image20"));
    QCOMPARE(t.MarkedTableSlots(), t.OptionSlots(2, 1));
    Press(t, Qt::Key_1);
    QVERIFY(t.Frame("HandMark3")->isVisible());
    Press(t, Qt::Key_Left);  // no card further left: the selection stays
    QVERIFY(t.Frame("HandMark3")->isVisible());
    Press(t, Qt::Key_Right);
    Press(t, Qt::Key_Right);
    QVERIFY(t.Frame("HandMark1")->isVisible());
    QCOMPARE(t.MarkedTableSlots(), t.OptionSlots(1, 2));

    std::vector<int> taken;
    for (int slot : t.OptionSlots(1, 2)) taken.push_back(t.state.TableCards[slot]);
    Press(t, Qt::Key_Return);
    for (int card : taken) QVERIFY(t.state.CapturedFlags[SidePlayer][card]);
    QVERIFY(t.state.CapturedFlags[SidePlayer][Cups(7)]);
    QCOMPARE(t.state.Hands[SidePlayer][1], Clubs(5));
    QVERIFY(t.Button("BitBtn2")->isVisible());
}

// The focus on the hand is the selection: Tab and Shift+Tab select the card they reach, left
// to right; Return plays the focused card and Space steps its capture.
void KeyboardPlayTest::focusIsTheSelection() {
    TableFixture t(3);
    t.StagePlayerTurn(kRichTable, kRichHand);
    // The turn starts with the focus on the leftmost card, nothing selected yet.
    QCOMPARE(QApplication::focusWidget(), t.Card("Image21"));
    QVERIFY(!t.Frame("HandMark3")->isVisible());
    const char* const leftToRight[] = {"Image20", "Image19"};
    for (const char* name : leftToRight) {
        Press(t, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), t.Card(name));
        const int k = QString(name).mid(5).toInt() - 18;
        QVERIFY(t.Frame(("HandMark" + std::to_string(k)).c_str())->isVisible());
        QVERIFY(QAccessible::queryAccessibleInterface(t.Card(name))->state().selected);
        QCOMPARE(t.MarkedTableSlots(), t.OptionSlots(k, 1));
    }
    QTest::keyClick(Focused(t), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), t.Card("Image20"));
    QVERIFY(t.Frame("HandMark2")->isVisible());
    QVERIFY(!t.Frame("HandMark1")->isVisible());
    Press(t, Qt::Key_Space);
    QCOMPARE(t.MarkedTableSlots(), t.OptionSlots(2, 2));
    Press(t, Qt::Key_Return);
    QVERIFY(t.state.CapturedFlags[SidePlayer][Clubs(5)]);
    QVERIFY(t.Button("BitBtn2")->isVisible());
}

// A reader's press on a hand card plays it as a double click; its description is the keys,
// in the game's language, until the first card that had the focus loses it.
void KeyboardPlayTest::pressActionPlaysAndKeysAreToldOnce() {
    TableFixture t(3);
    t.StagePlayerTurn(kRichTable, kRichHand);
    QAccessibleInterface* nine = QAccessible::queryAccessibleInterface(t.Card("Image21"));
    QAccessibleActionInterface* actions = nine->actionInterface();
    QVERIFY(actions != nullptr);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    QCOMPARE(nine->text(QAccessible::Description), QString::fromUtf8(HandKeysText(1)));
    QCOMPARE(t.Card("Image21")->toolTip(),
             QString("Click to select, Right Click to change selection, DblClick to play"));
    Press(t, Qt::Key_Tab);
    QVERIFY(QAccessible::queryAccessibleInterface(t.Card("Image20"))
                ->text(QAccessible::Description)
                .isEmpty());
    actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(t.state.CapturedFlags[SidePlayer][Swords(9)]);
    QVERIFY(t.Button("BitBtn2")->isVisible());
    // Not the player's turn: the press does nothing.
    const auto waiting = t.state.Hands;
    QAccessible::queryAccessibleInterface(t.Card("Image19"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(t.state.Hands == waiting);
}

void KeyboardPlayTest::keysTheMouseCouldNotUseDoNothing() {
    TableFixture t(3);
    t.StagePlayerTurn(kRichTable, {Cups(7), Clubs(5)});
    const auto before = t.state.Hands;
    // Two cards in hand: 3 names no card.
    Press(t, Qt::Key_3);
    QVERIFY(t.state.Hands == before);
    QVERIFY(t.Text("Label4")->isVisible());
    for (int k = 1; k <= 3; ++k)
        QVERIFY(!t.Frame(("HandMark" + std::to_string(k)).c_str())->isVisible());
    QVERIFY(!t.Button("BitBtn2")->isVisible());
    // The first arrow selects the card with the focus, the leftmost in hand.
    Press(t, Qt::Key_Right);
    QVERIFY(t.Frame("HandMark2")->isVisible());

    Press(t, Qt::Key_Return);
    QVERIFY(t.Button("BitBtn2")->isVisible());
    // While the computer's move waits, the play keys leave everything as it is.
    const auto waiting = t.state.Hands;
    const int turn = t.state.TurnIndex;
    for (int key : {int(Qt::Key_1), int(Qt::Key_Left), int(Qt::Key_Right), int(Qt::Key_2)}) {
        Press(t, key);
        QVERIFY(t.state.Hands == waiting);
        QCOMPARE(t.state.TurnIndex, turn);
        QVERIFY(!t.Frame("HandMark1")->isVisible());
        QVERIFY(t.Button("BitBtn2")->isVisible());
    }
}

void KeyboardPlayTest::okAndScoreButtonsAreDefaultAndFocused() {
    TableFixture t(3);
    t.StagePlayerTurn(kRichTable, kRichHand);
    Press(t, Qt::Key_2);
    Press(t, Qt::Key_Return);
    QPushButton* ok = t.Button("BitBtn2");
    QVERIFY(ok->isVisible());
    QVERIFY(ok->isDefault());
    QCOMPARE(QApplication::focusWidget(), ok);
    t.host.sounds.clear();
    Press(t, Qt::Key_Return);
    QCOMPARE(t.host.sounds, std::vector<std::string>{std::string(kCardSound)});
    QVERIFY(!ok->isVisible());
    QVERIFY(!ok->isDefault());
    // The player's turn again: the focus is on the leftmost card in hand.
    QCOMPARE(QApplication::focusWidget(), t.Card("Image20"));
}

void KeyboardPlayTest::wholeHandByKeysEndsAsByMouse() {
    constexpr std::uint64_t kSeed = 11;
    HandOutcome byMouse;
    {
        TableFixture t(kSeed);
        t.form->Menu().NuovaPartita1->trigger();
        for (int step = 0; step < 200 && !t.Button("BConta_Punti")->isVisible(); ++step) {
            if (t.Button("BitBtn2")->isVisible()) {
                QTest::mouseClick(t.Button("BitBtn2"), Qt::LeftButton);
            } else {
                QTest::mouseDClick(t.Card(PlayerCardName(t.state.CardsInHand)), Qt::LeftButton);
            }
        }
        QTest::mouseClick(t.Button("BConta_Punti"), Qt::LeftButton);
        QCOMPARE(t.state.HandCount, 1);
        byMouse = Outcome(t.state);
    }

    TableFixture t(kSeed);
    t.form->Menu().NuovaPartita1->trigger();
    int plays = 0;
    int acknowledged = 0;
    for (int step = 0; step < 200 && !t.Button("BConta_Punti")->isVisible(); ++step) {
        if (t.Button("BitBtn2")->isVisible()) {
            QCOMPARE(QApplication::focusWidget(), t.Button("BitBtn2"));
            Press(t, Qt::Key_Return);
            ++acknowledged;
            continue;
        }
        // The focus is on a card in hand; 1 picks the leftmost, as the mouse test does.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr && focus->inherits("trivo::CardSlot") && focus->isEnabled());
        Press(t, Qt::Key_1);
        Press(t, Qt::Key_Enter);
        ++plays;
    }
    QCOMPARE(plays, 18);
    QCOMPARE(acknowledged, 18);
    QPushButton* score = t.Button("BConta_Punti");
    QVERIFY(score->isVisible());
    QVERIFY(score->isDefault());
    QCOMPARE(QApplication::focusWidget(), score);
    Press(t, Qt::Key_Return);
    QCOMPARE(t.host.tallies.size(), std::size_t{1});
    QCOMPARE(t.state.HandCount, 1);
    QVERIFY(Outcome(t.state) == byMouse);
}

void KeyboardPlayTest::focusMarkLiesOutsideTheCardAndOnlyForKeys() {
    TableFixture t(3);
    t.StagePlayerTurn(kRichTable, kRichHand);
    QWidget* mark = t.Control("FocusMark");
    QVERIFY(mark != nullptr);
    Press(t, Qt::Key_3);
    CardSlot* card = t.Card("Image19");
    QVERIFY(mark->isVisible());
    // The blue frame (4 pixels round the card) lies inside the mark.
    const QRect frame = t.Frame("HandMark1")->geometry();
    QVERIFY(mark->geometry().contains(frame));
    QVERIFY(mark->geometry() != frame);

    const QImage with = t.form->Widgets().ClientArea()->grab().toImage();
    mark->hide();
    const QImage without = t.form->Widgets().ClientArea()->grab().toImage();
    mark->show();
    bool ringDrawn = false;
    for (int y = mark->y(); y <= mark->geometry().bottom(); ++y) {
        for (int x = mark->x(); x <= mark->geometry().right(); ++x) {
            const bool same = with.pixel(x, y) == without.pixel(x, y);
            if (frame.contains(x, y)) {
                QVERIFY2(same, "the mark covers the card or its frame");
            } else if (!same) {
                ringDrawn = true;
            }
        }
    }
    QVERIFY(ringDrawn);
    QVERIFY(card->geometry().intersects(mark->geometry()));

    // A mouse press hides it; the mouse play looks as it always did.
    QTest::mouseClick(t.Card("Image20"), Qt::LeftButton);
    QVERIFY(t.Frame("HandMark2")->isVisible());
    QVERIFY(!mark->isVisible());
    Press(t, Qt::Key_Right);
    QVERIFY(mark->isVisible());
    QCOMPARE(mark->geometry().center(), t.Card("Image19")->geometry().center());
}

// Waiting for the other player in a network match: OK pressed, and no card of the hand to take
// the focus. The mark must not stay round the empty place of the button.
void KeyboardPlayTest::focusMarkGoesWithTheButtonItFrames() {
    TableFixture t(3);
    t.StagePlayerTurn(kRichTable, kRichHand);
    QWidget* mark = t.Control("FocusMark");
    QVERIFY(mark != nullptr);
    Press(t, Qt::Key_3);
    for (int k = 1; k <= kHandSlots; ++k) {
        t.form->Widgets().Slot(HandSlot(SidePlayer, k))->setEnabled(false);
    }
    QPushButton* ok = t.form->Widgets().OkButton();
    ok->show();
    ok->setFocus();
    QVERIFY(mark->isVisible());
    ok->hide();
    QVERIFY(!mark->isVisible());
}

void KeyboardPlayTest::cardsAreNamedWhereTheyLie() {
    TableFixture t(3);
    t.state.Language = 2;
    t.StagePlayerTurn(kRichTable, kRichHand);
    QCOMPARE(AccessibleName(t.Card("Image1")), QString("ace of clubs, on the table"));
    QCOMPARE(AccessibleName(t.Card("Image13")), QString("card face down, in the computer's hand"));
    const QString seven = AccessibleName(t.Card("Image19"));
    QVERIFY2(seven.startsWith("seven of cups, in your hand, takes "), qPrintable(seven));
    QVERIFY2(seven.endsWith(", choice 1 of 3"), qPrintable(seven));
    QCOMPARE(QAccessible::queryAccessibleInterface(t.Card("Image19"))->role(), QAccessible::Button);
    QCOMPARE(QAccessible::queryAccessibleInterface(t.Card("Image1"))->role(), QAccessible::Graphic);
    // A slot without a card is not read out.
    QVERIFY(!QAccessible::queryAccessibleInterface(t.Card("Image1"))->state().invisible);
    QVERIFY(QAccessible::queryAccessibleInterface(t.Card("Image9"))->state().invisible);

    // The name follows the selection's capture.
    Press(t, Qt::Key_3);
    Press(t, Qt::Key_Space);
    std::vector<int> second;
    for (int slot : t.OptionSlots(1, 2)) second.push_back(t.state.TableCards[slot]);
    QCOMPARE(
        AccessibleName(t.Card("Image19")),
        QString::fromStdString("seven of cups, in your hand, " + TakesText(second, 2, 3, 0, 2)));
    QVERIFY(QAccessible::queryAccessibleInterface(t.Card("Image19"))->state().selected);
    QVERIFY(!QAccessible::queryAccessibleInterface(t.Card("Image20"))->state().selected);

    // Italian, and the French deck's suits, as soon as they are in use.
    t.state.Language = 1;
    t.state.DeckStyle = 2;
    QCOMPARE(AccessibleName(t.Card("Image1")), QString("asso di picche, sul tavolo"));
    QVERIFY(AccessibleName(t.Card("Image20")).startsWith("cinque di picche, nella tua mano, "));
}

void KeyboardPlayTest::playsAreAnnounced() {
    TableFixture t(3);
    t.ctx->observer = &t.form->Narrator();
    t.state.Language = 2;
    t.StagePlayerTurn(kRichTable, kRichHand);
    Press(t, Qt::Key_3);
    Press(t, Qt::Key_Return);
    const QString said = t.form->Narrator().Live().Text();
    // The player's capture, the panel, and the computer's reply, in one announcement.
    QVERIFY2(said.startsWith("You take "), qPrintable(said));
    QVERIFY2(said.contains(" with the seven of cups."), qPrintable(said));
    // The last-take panel with its title (the design's until a deal sets it).
    QVERIFY2(said.contains(t.Text("Label1")->text().trimmed() + ": 7 = "), qPrintable(said));
    QVERIFY2(said.contains("The computer "), qPrintable(said));
    QCOMPARE(
        QAccessible::queryAccessibleInterface(const_cast<LiveText*>(&t.form->Narrator().Live()))
            ->role(),
        QAccessible::Notification);

    Press(t, Qt::Key_Return);  // OK: the prompt for the next card
    QCOMPARE(t.form->Narrator().Live().Text(), QString("Seleziona Carta"));
}

// The last deal: the notice and the new cards in one announcement, each its own sentence.
void KeyboardPlayTest::theLastDealIsToldInSentences() {
    TableFixture t(3);
    t.ctx->observer = &t.form->Narrator();
    t.state.Language = 1;
    t.StagePlayerTurn(kRichTable, {kRichHand[0]});
    t.state.DealNumber = t.state.DealsPerHand - 2;
    Press(t, Qt::Key_1);
    Press(t, Qt::Key_Return);
    Press(t, Qt::Key_Return);  // OK after the computer's reply: the sixth deal
    QCOMPARE(t.state.DealNumber, t.state.DealsPerHand - 1);
    const QString said = t.form->Narrator().Live().Text();
    QVERIFY2(said.contains("Ultima mano. "), qPrintable(said));
    QVERIFY2(said.contains(QRegularExpression("Le tue carte: [^.]+\\.")), qPrintable(said));
    QVERIFY2(!said.contains(".."), qPrintable(said));
}

void KeyboardPlayTest::menuBarSpacerAndFlag() {
    TableFixture t(1);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(t.form->Menu().Bar());
    QVERIFY(bar != nullptr);
    QStringList items;
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface* item = bar->child(i);
        if (item->role() == QAccessible::MenuItem && !item->state().invisible) {
            items << item->text(QAccessible::Name);
        }
    }
    QCOMPARE(items, (QStringList{"Game", "Option", "Help"}));
    QVERIFY(!t.form->Menu().Vuota->isEnabled());  // the arrow keys pass over it
    // The spacer's place holds the flag, a picture named by its language.
    QAccessibleInterface* flag = bar->child(bar->childCount() - 1);
    QCOMPARE(flag->role(), QAccessible::Graphic);
    QCOMPARE(flag->text(QAccessible::Name), QString("Italiano"));
    QCOMPARE(flag->rect().center(),
             t.form->findChild<QWidget*>("BandieraButton")->rect().center() +
                 t.form->findChild<QWidget*>("BandieraButton")->mapToGlobal(QPoint(0, 0)));
    t.form->Menu().ShowFlag(ImgBritishFlag);
    QCOMPARE(flag->text(QAccessible::Name), QString("English"));
}

// The desktop's keys beside the menu's own, with the captions as they were; the score button
// is named without its dots.
void KeyboardPlayTest::desktopKeysAndSpokenCaptions() {
    TableFixture t(3);
    t.form->show();
    t.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(t.form.get()));
    QSignalSpy newMatch(t.form->Menu().NuovaPartita1, &QAction::triggered);
    QSignalSpy exit(t.form->Menu().Esci1, &QAction::triggered);
    QTest::keyClick(t.form.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(newMatch.count(), 1);
    QCOMPARE(t.form->Menu().NuovaPartita1->text(), QString("&New "));
    QVERIFY(!t.form->Menu().NuovaPartita1->isEnabled());
    QTest::keyClick(Focused(t), Qt::Key_N, Qt::ControlModifier);  // a running match: nothing
    QCOMPARE(newMatch.count(), 1);
    QCOMPARE(t.Button("BConta_Punti")->accessibleName(), QString("Punti"));
    QCOMPARE(t.Button("BConta_Punti")->text(), QString("Punti..."));
    QTest::keyClick(Focused(t), Qt::Key_F10);
    QCOMPARE(t.form->Menu().Bar()->activeAction(), t.form->Menu().File1->menuAction());
    QTest::keyClick(t.form->Menu().Bar(), Qt::Key_Escape);
    QTest::keyClick(t.form.get(), Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(exit.count(), 1);
    QCOMPARE(t.form->Menu().Esci1->text(), QString("E&xit"));
}

// A reader reaches a menu's items through the menu, as Qt's bridge does; the items that open a
// dialog are named without their dots, their captions keep them, and they still work.
void KeyboardPlayTest::menuItemsNamedWithoutDots() {
    TableFixture t(1);
    auto names = [](QMenu* menu) -> QStringList {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
        QStringList list;
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* item = iface->child(i);
            if (item->role() != QAccessible::MenuItem) continue;
            const bool placed = item->parent()->object() == menu && iface->indexOfChild(item) == i;
            list << (placed ? item->text(QAccessible::Name) : QStringLiteral("(misplaced)"));
        }
        return list;
    };
    const MainMenu& menu = t.form->Menu();
    QCOMPARE(names(menu.Opzioni1),
             (QStringList{"Player's name", "Deck's choice", "Colours", "Points to win", "Language",
                          "Sound effects", "Save options on exit"}));
    QCOMPARE(names(menu.Colori1), (QStringList{"Table", "Background"}));
    QCOMPARE(menu.Playersname->text(), QString("Player's &name ..."));
    QCOMPARE(menu.Interno->text(), QString("&Table ..."));
    QCOMPARE(menu.NuovaPartita1->text(), QString("&New "));

    QAccessibleInterface* deck = QAccessible::queryAccessibleInterface(menu.Deck1);
    QCOMPARE(deck->role(), QAccessible::MenuItem);
    QVERIFY(!deck->state().disabled);
    // Pressed, the item would open its modal dialog: its command is unhooked, a spy counts it.
    QObject::disconnect(menu.Deck1, &QAction::triggered, nullptr, nullptr);
    QSignalSpy triggered(menu.Deck1, &QAction::triggered);
    menu.Deck1->setEnabled(false);
    QVERIFY(deck->state().disabled);
    deck->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(triggered.count(), 0);  // a disabled item does nothing
    menu.Deck1->setEnabled(true);
    deck->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(triggered.count(), 1);
}

QTEST_MAIN(KeyboardPlayTest)
#include "KeyboardPlayTest.moc"
