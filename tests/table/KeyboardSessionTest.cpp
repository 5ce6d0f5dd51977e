// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program from the keyboard: the real dialogs of the match answered with Return, a
// hand played by keys to its score, the figures of the dialogs named for assistive technology,
// and F1 and Esc for the help window.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

#include "dialogs/HelpViewer.h"
#include "table/CardSlot.h"
#include "table/MainMenu.h"
#include "table/TForm1.h"
#include "table/TableWidgets.h"
#include "table/TrivoSession.h"
#include "tests/support/SilentOutput.h"

using namespace trivo;

namespace {

// Presses Return in every modal window that opens while it lives, on whatever has the focus
// there; `look` sees each window first.
class ReturnPresser : public QObject {
  public:
    explicit ReturnPresser(std::function<void(QWidget*)> look = {}) : look_(std::move(look)) {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            seen << (modal->inherits("QMessageBox") ? QStringLiteral("message box")
                                                    : modal->objectName());
            if (look_) look_(modal);
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus != nullptr && focus->window() == modal ? focus : modal,
                            Qt::Key_Return);
        });
        timer_.start();
    }
    QStringList seen;

  private:
    std::function<void(QWidget*)> look_;
    QTimer timer_;
};

void PressOnFocus(TForm1& form, Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &form, key);
}

}  // namespace

class KeyboardSessionTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { PrepareApplication(); }
    void matchDialogsAnswerReturn();
    void stopAnsweredNoByKeysLeavesTheTableAsItWas_data();
    void stopAnsweredNoByKeysLeavesTheTableAsItWas();
    void helpOpensWithF1AndClosesWithEsc();

  private:
    QString OptionsFile() const { return folder_.filePath("Trivo.ini"); }
    QTemporaryDir folder_;
};

void KeyboardSessionTest::matchDialogsAnswerReturn() {
    TrivoSession session(7, test::SilentSounds(), OptionsFile());
    session.State().Language = 2;
    session.Show();
    TForm1& form = session.Form();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QStringList scoreNames;
    QStringList rowNames;
    QString drawTold;
    QString playerDrew;
    ReturnPresser presser([&](QWidget* modal) {
        auto* finito = modal->findChild<QPushButton*>("Finito");
        if (modal->objectName() == "SceltaDealer" && finito->isVisible()) {
            drawTold = finito->accessibleDescription();
            playerDrew = modal->findChild<QLabel*>("SceltaPlayer")->accessibleName();
        }
        if (modal->objectName() == "BtnBottomDlg" && scoreNames.isEmpty()) {
            for (const char* figure : {"Label18", "Label13", "Label16", "Label2"}) {
                scoreNames << modal->findChild<QLabel*>(figure)->accessibleName();
            }
        }
        if (modal->objectName() == "PunteggioF") {
            auto* list = modal->findChild<QTreeWidget*>("Punti");
            QTRY_VERIFY(list->topLevelItemCount() > 0);
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                rowNames << list->topLevelItem(row)->data(0, Qt::AccessibleTextRole).toString() +
                                "|" +
                                list->topLevelItem(row)->data(1, Qt::AccessibleTextRole).toString();
            }
        }
    });
    form.Menu().NuovaPartita1->trigger();
    QVERIFY(presser.seen.contains("SceltaDealer"));
    // The button with the focus after the draw tells the drawn cards and the dealer.
    QVERIFY(!playerDrew.isEmpty());
    QVERIFY2(drawTold.startsWith("Player: " + playerDrew + ", Computer: "), qPrintable(drawTold));
    QVERIFY2(drawTold.contains(". The dealer is "), qPrintable(drawTold));
    // The table window has its activation back once the dialog is gone.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (int step = 0; step < 100 && !form.Widgets().ScoreButton()->isVisible(); ++step) {
        if (!form.Widgets().OkButton()->isVisible()) PressOnFocus(form, Qt::Key_1);
        PressOnFocus(form, Qt::Key_Return);
    }
    QVERIFY(form.Widgets().ScoreButton()->isVisible());
    QCOMPARE(QApplication::focusWidget(), form.Widgets().ScoreButton());
    presser.seen.clear();
    PressOnFocus(form, Qt::Key_Return);
    // The hand score, then the notice of the next dealer, both closed by Return.
    QVERIFY(presser.seen.contains("BtnBottomDlg"));
    QVERIFY(presser.seen.contains("message box"));
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(session.State().HandCount, 1);
    QVERIFY(form.Widgets().Slot(TableSlot(1))->isVisible());

    // The figures say what they count and whose they are.
    QCOMPARE(scoreNames.size(), 4);
    QVERIFY2(scoreNames[0].startsWith("Cards Computer: "), qPrintable(scoreNames[0]));
    QVERIFY2(scoreNames[1].startsWith("Last hand Computer: "), qPrintable(scoreNames[1]));
    QCOMPARE(scoreNames[2],
             "Total Player: " + QString::number(session.State().MatchScore[SidePlayer]));
    QVERIFY2(scoreNames[3].startsWith("Primiera Computer: Points="), qPrintable(scoreNames[3]));

    presser.seen.clear();
    form.Menu().Punti21->trigger();
    QCOMPARE(presser.seen, QStringList{"PunteggioF"});
    QCOMPARE(rowNames,
             (QStringList{
                 "Hand 1|Player: " + QString::number(session.State().MatchScore[SidePlayer]), "|",
                 "Total|Player: " + QString::number(session.State().MatchScore[SidePlayer])}));
}

void KeyboardSessionTest::stopAnsweredNoByKeysLeavesTheTableAsItWas_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("Esc") << QList<int>{Qt::Key_Escape};
    QTest::newRow("N") << QList<int>{Qt::Key_N};
    QTest::newRow("Tab, Return") << QList<int>{Qt::Key_Tab, Qt::Key_Return};
}

// A player of the mouse who answers the Stop question from the keyboard: the box is gone, and
// the table shows exactly what it showed before it opened (no focus mark appears on it).
void KeyboardSessionTest::stopAnsweredNoByKeysLeavesTheTableAsItWas() {
    QFETCH(QList<int>, keys);
    TrivoSession session(7, test::SilentSounds(), OptionsFile());
    session.Show();
    TForm1& form = session.Form();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    {
        ReturnPresser presser;
        form.Menu().NuovaPartita1->trigger();
        QVERIFY(presser.seen.contains("SceltaDealer"));
    }
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QWidget* client = form.Widgets().ClientArea();
    QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(20, 200));  // on the felt: the mouse
    const QImage before = client->grab().toImage();
    const MatchState stateBefore = session.State();

    QString asked;
    QTimer answerer;
    answerer.setInterval(5);
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || !asked.isEmpty()) return;
        asked = box->text();
        for (int key : keys) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus != nullptr && focus->window() == box ? focus : box, Qt::Key(key));
        }
    });
    answerer.start();
    form.Menu().InterrompiPartita1->trigger();
    answerer.stop();
    QCOMPARE(asked, QString("Sei sicuro di voler interrompere la partita?"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(form.Menu().InterrompiPartita1->isEnabled());  // the match goes on
    QCOMPARE(session.State().Hands, stateBefore.Hands);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCoreApplication::processEvents();
    const QImage after = client->grab().toImage();
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) changed += before.pixel(x, y) != after.pixel(x, y);
    }
    QCOMPARE(changed, 0);
}

void KeyboardSessionTest::helpOpensWithF1AndClosesWithEsc() {
    TrivoSession session(1, test::SilentSounds(), OptionsFile());
    session.Show();
    TForm1& form = session.Form();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_F1);
    auto* help = form.findChild<HelpViewer*>();
    QVERIFY(help != nullptr);
    QVERIFY(help->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help->Browser(), Qt::Key_Escape);
    QVERIFY(!help->isVisible());
    // The menu captions carry no shortcut text.
    QCOMPARE(form.Menu().Contents1->text(), QString("&Contents"));
    QVERIFY(form.Menu().Contents1->shortcut().isEmpty());
}

QTEST_MAIN(KeyboardSessionTest)
#include "KeyboardSessionTest.moc"
