// SPDX-License-Identifier: GPL-3.0-or-later
// The table window when its card pictures cannot be read at start: one JPEG of the program's
// resources is cut short inside its header. The window reports it with the plain message " Errore
// ", leaves the options file unread and untouched, and a whole hand can still be played with empty
// pictures.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/PictureSets.h"
#include "platform/ResourceLookup.h"
#include "table/CardSlot.h"
#include "table/HighlightFrame.h"
#include "table/MainMenu.h"
#include "tests/support/ReplacedCardResources.h"
#include "tests/support/TableFixture.h"

using namespace trivo;
using namespace trivo::test;

namespace {

// Deck style 2, background and felt colours, 16 points, English, no sound, the names.
const QByteArray kOptionsText = "2\r\n255\r\n16711680\r\n16\r\n2\r\n0\r\nAnn\r\nHal\r\n";

const char* const kTableSlotNames[] = {"Image1", "Image2", "Image3", "Image4", "Image5",
                                       "Image6", "Image7", "Image8", "Image9", "Image10"};

QByteArray ResourceCopy(QStringView name) {
    const auto data = FindResourceData(kJpegType, name);
    return data ? QByteArray(data->constData(), data->size()) : QByteArray();
}

}  // namespace

class PictureFailureTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void unreadablePictureLeavesAWorkingTable();
    void builtInPicturesAreBackAfterwards();

  private:
    QString OptionsPath() const { return folder_.filePath("Trivo.ini"); }
    QTemporaryDir folder_;
};

void PictureFailureTest::initTestCase() {
    QFile file(OptionsPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(kOptionsText), kOptionsText.size());
}

void PictureFailureTest::unreadablePictureLeavesAWorkingTable() {
    // The real back of the first set, then a card of the second set cut before its frame
    // header: loading gets past the first set before it fails, so what it had found must be
    // released again.
    const QByteArray back = ResourceCopy(u"PiacBack");
    const QByteArray card = ResourceCopy(u"NapoCard5");
    QVERIFY(!back.isEmpty() && !card.isEmpty());
    const qsizetype frame = card.indexOf(QByteArray("\xff\xc0", 2));
    QVERIFY(frame > 0);
    const QByteArray cut = card.left(frame);

    {
        trivo::test::ReplacedCardResources cards;
        QVERIFY(cards.BuiltInCardsGone());
        const QString error =
            cards.Provide({{"JPEG", "PIACBACK", back}, {"JPEG", "NAPOCARD5", cut}});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(FindResourceData(kJpegType, u"NapoCard5")->size(), cut.size());

        TableFixture t(11, OptionsPath());
        QCOMPARE(t.host.messages, std::vector<std::string>{" Errore "});
        QVERIFY(t.host.questions.empty());

        // Every set released, the back of the first one too; the active references stay valid.
        for (int style = 0; style < kDeckStyles; ++style) {
            for (int k = 0; k < kPicturesPerSet; ++k)
                QVERIFY(t.form->Pictures().PictureSets(style)[k].isNull());
        }
        for (const QPixmap* picture : t.form->Pictures().CardPictures()) QVERIFY(picture);

        // The options file was not read: every option keeps its value from before start.
        QCOMPARE(t.state.Language, 1);
        QCOMPARE(t.state.PointsToWin, 11);
        QCOMPARE(t.state.DeckStyle, 0);
        QVERIFY(t.form->Menu().Italiano1->isChecked());
        QVERIFY(!t.form->Menu().English1->isChecked());
        QVERIFY(t.form->Menu().N11Points1->isChecked());
        QVERIFY(!t.form->Menu().N16Points1->isChecked());
        QVERIFY(t.form->Menu().Soundeffects->isChecked());
        QVERIFY(!t.form->Menu().SaveOptions->isChecked());
        QVERIFY(t.form->Widgets().BackgroundColour() != 255);
        QVERIFY(t.form->Widgets().TableColour() != 16711680);
        QCOMPARE(t.Text("Label5")->text(), QString("Computer"));
        QCOMPARE(t.Text("Label6")->text(), QString("Player"));

        // The slot rectangles were recorded and the thirteen frames made.
        for (int k = 1; k <= kSlotRectCount; ++k)
            QCOMPARE(t.form->Widgets().SlotRects()[k].size(), QSize(70, 130));
        QCOMPARE(t.form->Widgets().SlotRects()[1], t.Card("Image1")->geometry());
        QCOMPARE(t.form->Widgets().SlotRects()[14], t.Card("Image19")->geometry());
        QCOMPARE(t.form->findChildren<HighlightFrame*>().size(), 13);

        t.form->Menu().NuovaPartita1->trigger();
        QVERIFY(t.state.Dealer == SideComputer || t.state.Dealer == SidePlayer);
        QVERIFY(t.form->Menu().InterrompiPartita1->isEnabled());
        // The layout sized every frame around its slot, in the Piacentine size.
        for (int k = 1; k <= 10; ++k) {
            HighlightFrame* frame = t.Frame(qPrintable(QString("TableMark%1").arg(k)));
            QVERIFY2(frame, "TableMark");
            QCOMPARE(frame->geometry(),
                     t.Card(kTableSlotNames[k - 1])->geometry().adjusted(-4, -4, 4, 4));
            QCOMPARE(frame->size(), QSize(78, 138));
        }
        for (int k = 1; k <= 3; ++k) {
            HighlightFrame* frame = t.Frame(qPrintable(QString("HandMark%1").arg(k)));
            QVERIFY2(frame, "HandMark");
            QCOMPARE(frame->geometry(),
                     t.Card(PlayerCardName(k))->geometry().adjusted(-4, -4, 4, 4));
        }
        // The deal shows empty pictures.
        for (const char* name : {"Image1", "Image2", "Image3", "Image4", "Image19", "Image13"}) {
            QVERIFY2(t.Card(name)->isVisible(), name);
            QVERIFY2(t.Card(name)->Picture().isNull(), name);
        }
        QVERIFY(!t.form->grab().isNull());  // paints every control with nothing to draw

        // The whole hand by mouse: a click to select (and mark), a double click to play.
        int plays = 0;
        int acknowledged = 0;
        int marked = 0;
        for (int step = 0; step < 200 && !t.Button("BConta_Punti")->isVisible(); ++step) {
            if (t.Button("BitBtn2")->isVisible()) {
                QTest::mouseClick(t.Button("BitBtn2"), Qt::LeftButton);
                ++acknowledged;
                continue;
            }
            CardSlot* card = t.Card(PlayerCardName(t.state.CardsInHand));
            QTest::mouseClick(card, Qt::LeftButton);
            if (!t.MarkedTableSlots().empty()) ++marked;
            t.form->grab();
            QTest::mouseDClick(card, Qt::LeftButton);
            ++plays;
        }
        QVERIFY(t.Button("BConta_Punti")->isVisible());
        QCOMPARE(plays, 18);
        QCOMPARE(acknowledged, 18);
        QVERIFY(marked > 0);  // some captures were marked over the empty cards

        QTest::mouseClick(t.Button("BConta_Punti"), Qt::LeftButton);
        QCOMPARE(t.host.tallies.size(), std::size_t{1});
        QCOMPARE(t.state.HandCount, 1);
        // Still in Italian: the language of the options file never came in.
        QVERIFY(QString::fromStdString(t.host.messages.back()).startsWith("Dara' le carte "));
        QCOMPARE(t.host.messages.front(), std::string(" Errore "));
        QVERIFY(t.Card("Image1")->isVisible());  // the next hand is dealt
        QVERIFY(t.Card("Image1")->Picture().isNull());
    }

    // Nor was the options file written at the end.
    QFile file(OptionsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), kOptionsText);
    // The built-in cards are back.
    QCOMPARE(ResourceCopy(u"NapoCard5"), card);
}

// A window made after the failing one loads every picture and reads its options again.
void PictureFailureTest::builtInPicturesAreBackAfterwards() {
    TableFixture t(11, OptionsPath());
    QVERIFY(t.host.messages.empty());
    for (int style = 0; style < kDeckStyles; ++style) {
        for (int k = 0; k < kPicturesPerSet; ++k)
            QVERIFY(!t.form->Pictures().PictureSets(style)[k].isNull());
    }
    QCOMPARE(t.state.Language, 2);
    QCOMPARE(t.state.PointsToWin, 16);
    QCOMPARE(t.state.DeckStyle, 2);
}

QTEST_MAIN(PictureFailureTest)
#include "PictureFailureTest.moc"
