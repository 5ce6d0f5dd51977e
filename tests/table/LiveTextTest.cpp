// SPDX-License-Identifier: GPL-3.0-or-later
// News kept until it has had the time to be heard: a key or a change of window that cuts it
// off has it said again; answers to the reader's keys are said once and leave the news as it was.
#include <QLineEdit>
#include <QtTest>
#include <functional>

#include "table/LiveText.h"

using namespace trivo;

class LiveTextTest : public QObject {
    Q_OBJECT

    struct Table {
        QWidget window;
        QLineEdit* control = new QLineEdit(&window);
        LiveText* live = new LiveText(&window);
        QStringList sent;  // the texts the notifications started showing with
        Table() {
            connect(live, &LiveText::Sent, live, [this](const QString& text) { sent << text; });
            window.resize(200, 100);
            window.show();
            window.activateWindow();
            control->setFocus();
        }
        // A key, and what its handler says while it is handled (as the table's handlers do).
        void Key(Qt::Key key = Qt::Key_1, const std::function<void()>& handler = {}) {
            QTest::keyClick(control, key);
            if (handler) handler();
            QCoreApplication::processEvents();
        }
    };

  private slots:
    void initTestCase() { LiveText::ActAsIfReaderListens(true); }

    void aKeyMidNewsHasItSaidAgain() {
        Table t;
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        t.live->Announce("You take the king.");
        QVERIFY(t.live->BeingSaid());
        t.Key();
        QCOMPARE(t.sent, QStringList({"You take the king.", "You take the king."}));
        QVERIFY(t.live->Missed().isEmpty());
        // Cut off again: left to R, or a reader faster than the guessed pace would hear an
        // ever longer backlog.
        t.Key();
        QCOMPARE(t.sent.size(), 2);
        // A key that brings news of its own: what it cut off comes first, in one text.
        t.live->Announce("The computer plays.");
        t.Key(Qt::Key_Return, [&] { t.live->Announce("Select a card."); });
        QCOMPARE(t.sent.last(), QString("The computer plays. Select a card."));
        QCOMPARE(t.live->Text(), QString("Select a card."));  // what R says again
    }

    // Only what the reader had not finished: the sentences said in full are heard, so news
    // cut off again and again does not grow.
    void theHeardSentencesAreNotSaidAgain() {
        Table t;
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        const QString longer = QString("The computer plays the king of swords and takes ") +
                               QString("the king of cups, ").repeated(8) + "and sweeps!";
        t.live->Announce("You play. " + longer);
        QTest::qWait(900 + LiveText::SpeakingTimeMs("You play. ") + 400);
        t.Key();
        QCOMPARE(t.sent.last(), longer);
    }

    void heardNewsIsNotRepeated() {
        Table t;
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        t.live->Announce("x");
        QTRY_VERIFY_WITH_TIMEOUT(!t.live->BeingSaid(), LiveText::SpeakingTimeMs("x") + 2000);
        t.Key();
        QCOMPARE(t.sent, QStringList({"x"}));
        // A modifier alone is not a key that stops the reader.
        t.live->Announce("Your cards.");
        t.Key(Qt::Key_Shift);
        QCOMPARE(t.sent, QStringList({"x", "Your cards."}));
    }

    void answersLeaveTheNews() {
        Table t;
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        t.live->Announce("You take the king.");
        // Cut off and said before the answer, once.
        t.Key(Qt::Key_T, [&] { t.live->Answer("On the table: the ace."); });
        QCOMPARE(t.sent,
                 QStringList({"You take the king.", "You take the king. On the table: the ace."}));
        QCOMPARE(t.live->Text(), QString("You take the king."));
        t.live->Repeat();
        QCOMPARE(t.sent.last(), QString("You take the king."));
    }

    void leavingTheWindowMidNews() {
        Table t;
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        t.live->Announce("The computer sweeps the table!");
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCoreApplication::processEvents();
        QCOMPARE(t.live->Missed(), QString("The computer sweeps the table!"));
        t.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        QTRY_COMPARE(t.sent, QStringList({"The computer sweeps the table!",
                                          "The computer sweeps the table!"}));
    }
};

QTEST_MAIN(LiveTextTest)
#include "LiveTextTest.moc"
