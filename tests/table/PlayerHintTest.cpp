// SPDX-License-Identifier: GPL-3.0-or-later
// The hint key in the running program: during the player's turn H selects the expert's play
// for the player's seat as a click and right clicks would (the frames show it, the player
// still plays), the hint is announced in the game's language, and at any other moment the
// key does nothing.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "engine/ExpertPlayer.h"
#include "engine/PlayerInput.h"
#include "table/HighlightFrame.h"
#include "table/LiveText.h"
#include "table/MainMenu.h"
#include "table/TForm1.h"
#include "table/TableNarrator.h"
#include "table/TableWidgets.h"
#include "table/TrivoSession.h"
#include "tests/support/SilentOutput.h"

using namespace trivo;

namespace {

void PressOnFocus(TForm1& form, Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &form, key);
}

bool Marked(TForm1& form, const ViewElement& element) {
    HighlightFrame* frame = form.Widgets().Mark(element);
    return frame != nullptr && frame->isVisible();
}

}  // namespace

class PlayerHintTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { PrepareApplication(); }
    void hintSelectsTheExpertsPlayOnlyInThePlayersTurn_data();
    void hintSelectsTheExpertsPlayOnlyInThePlayersTurn();

  private:
    QTemporaryDir folder_;
};

void PlayerHintTest::hintSelectsTheExpertsPlayOnlyInThePlayersTurn_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("opening");
    QTest::newRow("Italian") << 1 << "Suggerimento: ";
    QTest::newRow("English") << 2 << "Hint: ";
}

void PlayerHintTest::hintSelectsTheExpertsPlayOnlyInThePlayersTurn() {
    QFETCH(int, language);
    QFETCH(QString, opening);
    TrivoSession session(11, test::SilentSounds(), folder_.filePath("Trivo.ini"));
    session.State().Language = language;
    session.Show();
    TForm1& form = session.Form();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const MatchState& state = session.State();
    const TableDisplay& display = session.Context().display;

    // Before any match: nothing happens.
    PressOnFocus(form, Qt::Key_H);
    QCOMPARE(display.SelectedHandSlot, 0);

    QTimer answer;
    answer.setInterval(5);
    connect(&answer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            auto* draw = modal->findChild<QPushButton*>("Scegli");
            QTest::mouseClick(draw->isVisible() ? draw : modal->findChild<QPushButton*>("Finito"),
                              Qt::LeftButton);
        }
    });
    answer.start();
    form.Menu().NuovaPartita1->trigger();
    answer.stop();

    int hints = 0, withCapture = 0, waits = 0;
    for (int step = 0; step < 100 && !form.Widgets().ScoreButton()->isVisible(); ++step) {
        if (form.Widgets().OkButton()->isVisible()) {
            // The computer's move waits: the key changes nothing and says nothing.
            const QString said = form.Narrator().Live().Text();
            PressOnFocus(form, Qt::Key_H);
            QCOMPARE(display.SelectedHandSlot, 0);
            QCOMPARE(form.Narrator().Live().Text(), said);
            ++waits;
            QTest::mouseClick(form.Widgets().OkButton(), Qt::LeftButton);
            continue;
        }
        QVERIFY(IsPlayerTurn(state));
        const SeatPlay expected = ExpertHint(state);
        PressOnFocus(form, Qt::Key_H);
        QCOMPARE(display.SelectedHandSlot, expected.Slot);
        QVERIFY(Marked(form, HandMark(expected.Slot)));
        QCOMPARE(state.CaptureSelected, expected.Option != 0);
        if (expected.Option != 0) {
            QCOMPARE(state.SelectedOption, expected.Option);
            const CaptureOption& option = state.Option(expected.Option);
            for (int t = 1; t <= option.TakeCount; ++t) {
                QVERIFY(Marked(form, TableMark(option.TakeSlots[t])));
            }
            ++withCapture;
        }
        QVERIFY2(form.Narrator().Live().Text().startsWith(opening),
                 qPrintable(form.Narrator().Live().Text()));
        ++hints;
        // The player still plays it, with the key that plays the selected card.
        PressOnFocus(form, Qt::Key_Return);
    }
    QVERIFY(form.Widgets().ScoreButton()->isVisible());
    QCOMPARE(hints, 18);
    QVERIFY(withCapture > 0);
    QVERIFY(waits > 0);
}

QTEST_MAIN(PlayerHintTest)
#include "PlayerHintTest.moc"
