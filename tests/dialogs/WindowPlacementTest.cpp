// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window goes on screens of every size: centred, and kept inside the available area
// with its top-left corner (title bar, menu) on the screen first.
#include <QtTest>

#include "dialogs/WindowPlacement.h"

using namespace trivo;

class WindowPlacementTest : public QObject {
    Q_OBJECT
  private slots:
    void placement_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("topLeft");
        // The table window's frame: 766 x 554 client area and a menu bar.
        const QSize table(766, 580);
        QTest::newRow("fits: centred") << QRect(0, 0, 1280, 1024) << table << QPoint(257, 222);
        QTest::newRow("640 x 480 screen") << QRect(0, 0, 640, 480) << table << QPoint(0, 0);
        QTest::newRow("1280 x 1024 at scale 2") << QRect(0, 0, 640, 512) << table << QPoint(0, 0);
        QTest::newRow("too wide only: centred in height")
            << QRect(0, 0, 700, 1024) << table << QPoint(0, 222);
        QTest::newRow("too tall only: centred in width")
            << QRect(0, 0, 1280, 500) << table << QPoint(257, 0);
        // A panel along the top and a second screen to the right: the area's own corner.
        QTest::newRow("panel on top, too small")
            << QRect(0, 32, 800, 568) << table << QPoint(17, 32);
        QTest::newRow("second screen, too small")
            << QRect(1280, 0, 640, 480) << table << QPoint(1280, 0);
        QTest::newRow("second screen, fits")
            << QRect(1280, 0, 1024, 768) << table << QPoint(1409, 94);
        QTest::newRow("exactly the area") << QRect(0, 0, 766, 580) << table << QPoint(0, 0);
    }
    void placement() {
        QFETCH(QRect, available);
        QFETCH(QSize, frame);
        QFETCH(QPoint, topLeft);
        // Wherever the frame stood before.
        for (const QPoint from : {QPoint(0, 0), QPoint(-500, -400), QPoint(3000, 2000)}) {
            const QRect placed = PlaceCentred(QRect(from, frame), available);
            QCOMPARE(placed.size(), frame);
            QCOMPARE(placed.topLeft(), topLeft);
            // Inside the area wherever it fits; its top-left corner always is.
            QVERIFY(available.contains(placed.topLeft()));
            if (frame.width() <= available.width()) QVERIFY(placed.right() <= available.right());
            if (frame.height() <= available.height())
                QVERIFY(placed.bottom() <= available.bottom());
        }
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
