// SPDX-License-Identifier: GPL-3.0-or-later
// The menu and the option commands inside the running program: the two menu states through
// New, Stop and the end of a match, and a language switch in the middle of a deal.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "engine/PlayerInput.h"
#include "table/CardSlot.h"
#include "table/MainMenu.h"
#include "table/TForm1.h"
#include "table/TableWidgets.h"
#include "table/TrivoSession.h"

namespace trivo {

namespace {

// Answers every modal window the game opens while it runs: the dealer draw is drawn and
// closed, the hand score closed, and each message box answered with the next queued button
// text. The texts of the boxes are kept.
class Autopilot : public QObject {
  public:
    Autopilot() {
        timer_.setInterval(15);
        connect(&timer_, &QTimer::timeout, this, &Autopilot::Step);
        timer_.start();
    }
    void Answer(const QString& button) { answers_ << button; }
    QStringList texts;

  private:
    void Step() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (answers_.isEmpty()) return;
            const QString wanted = answers_.takeFirst();
            texts << box->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == wanted) return b->click();
            qWarning("no button %s", qPrintable(wanted));
            return;
        }
        const QString name = modal->objectName();
        if (name == "SceltaDealer") {
            for (const char* button : {"Scegli", "Finito"}) {
                auto* b = modal->findChild<QPushButton*>(button);
                if (b != nullptr && b->isVisible()) return b->click();
            }
        } else if (name == "BtnBottomDlg") {
            modal->findChild<QPushButton*>("OKBtn")->click();
        }
    }
    QTimer timer_;
    QStringList answers_;
};

QList<bool> MenuState(const MainMenu& m) {
    return {m.NuovaPartita1->isEnabled(), m.InterrompiPartita1->isEnabled(), m.Punti21->isEnabled(),
            m.PuntiPartita1->menuAction()->isEnabled(), m.Deck1->isEnabled()};
}
const QList<bool> kNoMatch{true, false, true, true, true};
const QList<bool> kRunning{false, true, true, false, false};

// Plays the player's cards and acknowledges the computer's until `done` holds.
template <class Done>
bool PlayUntil(TrivoSession& s, Done done) {
    for (int step = 0; step < 400 && !done(); ++step) {
        MatchState& st = s.State();
        if (IsPlayerTurn(st)) {
            for (int k = 1; k <= kHandSlots; ++k)
                if (st.Hands[SidePlayer][k] != 0) {
                    s.Form().Image19Click(k);  // a double click starts with a click
                    s.Form().Image19DblClick(k);
                    break;
                }
        } else if (s.Form().Widgets().OkButton()->isVisible()) {
            s.Form().BitBtn2Click();
        } else {
            qWarning("stuck: deal %d turn %d cards %d ok %d", st.DealNumber, st.TurnIndex,
                     st.CardsInHand, int(s.Form().Widgets().OkButton()->isVisible()));
            return done();
        }
    }
    return done();
}

QString Caption(TForm1& form, CaptionId id) { return form.Widgets().Label(id)->text(); }

}  // namespace

class ShellWiringTest : public QObject {
    Q_OBJECT
  private slots:
    void menuStatesThroughNewStopAndMatchEnd() {
        Autopilot pilot;
        QTemporaryDir folder;  // no options file: every option at its default
        TrivoSession s(12345, nullptr, folder.filePath("Trivo.ini"));
        s.Show();
        MainMenu& menu = s.Form().Menu();
        QCOMPARE(MenuState(menu), kNoMatch);

        menu.NuovaPartita1->trigger();
        QCOMPARE(MenuState(menu), kRunning);
        QVERIFY(s.State().CardsInHand > 0);

        // Stop answered No: the match and the screen stay as they were.
        const MatchState before = s.State();
        const qint64 card = s.Form().Widgets().Slot(HandSlot(SidePlayer, 1))->Picture().cacheKey();
        pilot.Answer("&No");
        menu.InterrompiPartita1->trigger();
        QCOMPARE(MenuState(menu), kRunning);
        QCOMPARE(s.State().Hands, before.Hands);
        QCOMPARE(s.State().TableCards, before.TableCards);
        QCOMPARE(s.Form().Widgets().Slot(HandSlot(SidePlayer, 1))->Picture().cacheKey(), card);

        pilot.Answer("&Yes");
        menu.InterrompiPartita1->trigger();
        QCOMPARE(MenuState(menu), kNoMatch);
        QCOMPARE(pilot.texts, QStringList({"Sei sicuro di voler interrompere la partita?",
                                           "Sei sicuro di voler interrompere la partita?"}));

        // A match played to its end and a new one begun at once keeps the running state.
        menu.NuovaPartita1->trigger();
        QVERIFY(PlayUntil(s, [&] { return s.Form().Widgets().ScoreButton()->isVisible(); }));
        s.State().MatchScore[SidePlayer] = 30;
        pilot.Answer("&Yes");
        s.Form().BConta_PuntiClick();
        QCOMPARE(pilot.texts.last(),
                 QString("Complimenti! Hai vinto. Vuoi fare una nuova partita?"));
        QCOMPARE(s.State().MatchOutcome, 0);
        QCOMPARE(MenuState(menu), kRunning);
        QCOMPARE(s.State().MatchScore[SidePlayer], 0);
    }

    void languageSwitchInTheMiddleOfADeal() {
        Autopilot pilot;
        QTemporaryDir folder;  // no options file: every option at its default
        TrivoSession s(777, nullptr, folder.filePath("Trivo.ini"));
        s.Show();
        MainMenu& menu = s.Form().Menu();
        menu.Italiano1->trigger();
        menu.NuovaPartita1->trigger();
        const int deal = s.State().DealNumber;
        QCOMPARE(Caption(s.Form(), CaptionId::Label4), QString("Seleziona Carta"));

        menu.English1->trigger();
        QCOMPARE(s.State().Language, 2);
        QCOMPARE(menu.FlagImage(), int(ImgBritishFlag));
        // Texts on the table keep their language until the next deal sets them...
        QCOMPARE(Caption(s.Form(), CaptionId::Label4), QString("Seleziona Carta"));
        QCOMPARE(Caption(s.Form(), CaptionId::Label1), QString("Ultima Presa"));
        QCOMPARE(s.Form().Widgets().ScoreButton()->text(), QString("Punti..."));
        // ...while a message shown in between is already English.
        pilot.Answer("&No");
        menu.InterrompiPartita1->trigger();
        QCOMPARE(pilot.texts.last(), QString("Are you sure you want to interrupt the game?"));

        QVERIFY(PlayUntil(s, [&] { return s.State().DealNumber > deal; }));
        QCOMPARE(Caption(s.Form(), CaptionId::Label4), QString("Select Card"));
        QCOMPARE(Caption(s.Form(), CaptionId::Label1), QString("Last Kept"));
        QCOMPARE(s.Form().Widgets().ScoreButton()->text(), QString("Score..."));
    }
};

}  // namespace trivo

QTEST_MAIN(trivo::ShellWiringTest)
#include "ShellWiringTest.moc"
