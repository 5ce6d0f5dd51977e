// SPDX-License-Identifier: GPL-3.0-or-later
// The wait for held keys before a dialog of the flow opens: as long as the key is down and
// no longer than the limit, with other input held back meanwhile.
#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>

#include "table/HeldKeys.h"

using namespace trivo;
using namespace std::chrono_literals;

class HeldKeysTest : public QObject {
    Q_OBJECT

  private slots:
    void waitsForTheRelease_data() {
        QTest::addColumn<int>("pressed");    // keys pressed before the wait
        QTest::addColumn<int>("releaseAt");  // ms into the wait the last comes up, -1 never
        QTest::addColumn<int>("shortest");   // ms the wait takes at least
        QTest::addColumn<int>("longest");    // and at most
        QTest::addRow("no key down") << 0 << -1 << 0 << 50;
        QTest::addRow("released during the wait") << 1 << 60 << 55 << 400;
        QTest::addRow("two keys, both released") << 2 << 60 << 55 << 400;
        QTest::addRow("never released") << 1 << -1 << 190 << 700;
    }
    void waitsForTheRelease() {
        QFETCH(int, pressed);
        QFETCH(int, releaseAt);
        QFETCH(int, shortest);
        QFETCH(int, longest);
        QWidget window;
        window.show();
        HeldKeys keys;
        const Qt::Key names[] = {Qt::Key_Return, Qt::Key_Escape};
        for (int i = 0; i < pressed; ++i) QTest::keyPress(&window, names[i]);
        QCOMPARE(keys.AnyDown(), pressed > 0);
        // Autorepeat comes as release and press pairs while the key is still down.
        if (pressed > 0) {
            QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, {}, true);
            QCoreApplication::sendEvent(&window, &repeat);
            QVERIFY(keys.AnyDown());
        }
        if (releaseAt >= 0) {
            QTimer::singleShot(releaseAt, &window, [&] {
                for (int i = 0; i < pressed; ++i) QTest::keyRelease(&window, names[i]);
            });
        }
        QElapsedTimer clock;
        clock.start();
        keys.WaitUntilUp(200ms);
        const qint64 took = clock.elapsed();
        QVERIFY2(took >= shortest && took <= longest, qPrintable(QString::number(took)));
        QVERIFY(!keys.AnyDown());  // a lost release is forgotten after one wait
    }

    // A click or a key press that comes while the flow waits does not reach the table.
    void otherInputIsHeldBack() {
        QWidget window;
        auto* button = new QPushButton(QStringLiteral("OK"), &window);
        int clicks = 0;
        connect(button, &QPushButton::clicked, [&] { ++clicks; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        HeldKeys keys;
        QTest::keyPress(&window, Qt::Key_Return);
        QTimer::singleShot(20, &window, [&] {
            QTest::mouseClick(button, Qt::LeftButton);
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        });
        QTimer::singleShot(60, &window, [&] { QTest::keyRelease(&window, Qt::Key_Return); });
        keys.WaitUntilUp(2s);
        QCOMPARE(clicks, 0);
        QTest::mouseClick(button, Qt::LeftButton);  // once the wait is over, input goes through
        QCOMPARE(clicks, 1);
    }
};

QTEST_MAIN(HeldKeysTest)
#include "HeldKeysTest.moc"
