// SPDX-License-Identifier: GPL-3.0-or-later
// The card picture control: how mouse input on a player's card turns into the three
// handler events, and how the picture is drawn.
#define QTEST_QPA_MOUSE_HANDLING
#include <QPainter>
#include <QtTest>

#include "table/CardSlot.h"

using trivo::CardSlot;

// Runs each case against a fresh card slot lying on a green 200 by 200 table. The lambdas
// connected in init turn the slot's three signals into words in events_, in the order they arrive,
// and the mouse cases compare that list with the one they expect. The picture cases read pixels
// from a grab instead. Qt Test calls init before and cleanup after each case and each data row, so
// no row sees the events of another.
class CardSlotTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void mouseInputGivesHandlerEvents_data();
    void mouseInputGivesHandlerEvents();
    void pressOnCardReleasedElsewhereIsNoClick();
    void disabledSlotReceivesNothing();
    void staleDoubleClickDoesNotEatTheNextClick();
    void pictureIsStretchedToTheSlot();
    void emptySlotShowsWhatLiesBelow();
    void slotKeepsItsOwnCopyOfThePicture();

  private:
    QWidget* table_ = nullptr;
    CardSlot* slot_ = nullptr;
    QStringList events_;
};

void CardSlotTest::init() {
    table_ = new QWidget;
    table_->resize(200, 200);
    QPalette palette = table_->palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    table_->setPalette(palette);
    table_->setAutoFillBackground(true);
    slot_ = new CardSlot(table_);
    slot_->setGeometry(20, 20, 70, 130);
    events_.clear();
    connect(slot_, &CardSlot::Clicked, this, [this] { events_ << "click"; });
    // With right and ctrl both false the word is plain "up"; with both true it would be
    // "upR+ctrl".
    connect(slot_, &CardSlot::MouseUp, this, [this](bool right, bool ctrl) {
        events_ << QString("up%1%2").arg(right ? "R" : "", ctrl ? "+ctrl" : "");
    });
    connect(slot_, &CardSlot::DoubleClicked, this, [this] { events_ << "dbl"; });
    table_->show();
    QVERIFY(QTest::qWaitForWindowExposed(table_));
}

void CardSlotTest::cleanup() {
    // The slot is a child of the table and is deleted with it, so slot_ must not be used again
    // until init has set it.
    delete table_;
    table_ = nullptr;
}

void CardSlotTest::mouseInputGivesHandlerEvents_data() {
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("left click") << "click" << QStringList{"click", "up"};
    // The button comes up twice but "up" is expected once: the release that ends a double click
    // reports nothing.
    QTest::newRow("double click") << "dclick" << QStringList{"click", "up", "dbl"};
    QTest::newRow("right click") << "right" << QStringList{"upR"};
    QTest::newRow("ctrl click") << "ctrl" << QStringList{"click", "up+ctrl"};
    // There is no double click for the right button, so this counts as two separate right
    // releases.
    QTest::newRow("right double click") << "rdclick" << QStringList{"upR", "upR"};
    QTest::newRow("middle click") << "middle" << QStringList{"up"};
}

void CardSlotTest::mouseInputGivesHandlerEvents() {
    QFETCH(QString, gesture);
    QFETCH(QStringList, expected);
    // A gesture that matches no branch sends no input, and the comparison then fails because each
    // row expects at least one event.
    if (gesture == "click") QTest::mouseClick(slot_, Qt::LeftButton);
    if (gesture == "dclick") QTest::mouseDClick(slot_, Qt::LeftButton);
    if (gesture == "right") QTest::mouseClick(slot_, Qt::RightButton);
    if (gesture == "ctrl") QTest::mouseClick(slot_, Qt::LeftButton, Qt::ControlModifier);
    if (gesture == "rdclick") QTest::mouseDClick(slot_, Qt::RightButton);
    if (gesture == "middle") QTest::mouseClick(slot_, Qt::MiddleButton);
    QCOMPARE(events_, expected);
}

void CardSlotTest::pressOnCardReleasedElsewhereIsNoClick() {
    QTest::mousePress(slot_, Qt::LeftButton, {}, QPoint(10, 10));
    // The slot covers 20 to 89 across and 20 to 149 down, so (180, 180) is outside it. The slot
    // still gets the release because the press gave it the mouse, but only "up" may follow.
    QTest::mouseRelease(table_, Qt::LeftButton, {}, QPoint(180, 180));
    QCOMPARE(events_, QStringList{"up"});
}

void CardSlotTest::disabledSlotReceivesNothing() {
    slot_->setEnabled(false);
    QTest::mouseClick(slot_, Qt::LeftButton);
    QTest::mouseDClick(slot_, Qt::LeftButton);
    QTest::mouseClick(slot_, Qt::RightButton);
    QVERIFY(events_.isEmpty());
}

void CardSlotTest::staleDoubleClickDoesNotEatTheNextClick() {
    // The double click disables the card before its release arrives (as a play does).
    connect(slot_, &CardSlot::DoubleClicked, slot_, [this] { slot_->setEnabled(false); });
    QTest::mouseDClick(slot_, Qt::LeftButton);
    slot_->setEnabled(true);
    // Drops the events of the double click itself, so that only the next click is compared.
    events_.clear();
    // A slot still waiting to swallow the lost release would drop events of this click.
    QTest::mouseClick(slot_, Qt::LeftButton);
    QCOMPARE(events_, (QStringList{"click", "up"}));
}

void CardSlotTest::pictureIsStretchedToTheSlot() {
    QPixmap picture(2, 2);
    picture.fill(QColor(200, 10, 10));
    slot_->SetPicture(picture);
    const QImage shown = slot_->grab().toImage();
    QCOMPARE(shown.size(), QSize(70, 130));
    // The four corners and the centre: 69 and 129 are the last column and row. An unstretched 2 by
    // 2 picture could not colour them all.
    for (const QPoint p :
         {QPoint(0, 0), QPoint(69, 0), QPoint(0, 129), QPoint(69, 129), QPoint(35, 65)}) {
        QCOMPARE(QColor(shown.pixel(p)), QColor(200, 10, 10));
    }
}

void CardSlotTest::emptySlotShowsWhatLiesBelow() {
    // Grabbed through the table, so that the image includes what the table paints under the slot.
    // Pixel (35, 65) here is (55, 85) on the table.
    const QImage shown = table_->grab(slot_->geometry()).toImage();
    QCOMPARE(QColor(shown.pixel(35, 65)), QColor(0, 128, 0));
}

void CardSlotTest::slotKeepsItsOwnCopyOfThePicture() {
    QPixmap picture(4, 4);
    picture.fill(Qt::red);
    slot_->SetPicture(picture);
    picture.fill(Qt::blue);  // the set the picture came from changes afterwards
    QCOMPARE(QColor(slot_->grab().toImage().pixel(35, 65)), QColor(Qt::red));
}

QTEST_MAIN(CardSlotTest)
#include "CardSlotTest.moc"
