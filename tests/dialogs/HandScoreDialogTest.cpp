// SPDX-License-Identifier: GPL-3.0-or-later
// The hand score dialog filled from known tallies: every number, text, picture and frame in
// place, in both languages, and nothing of an earlier hand left behind.
#include <malloc.h>

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <vector>

#include "dialogs/DialogAccessibility.h"
#include "dialogs/Risultat.h"
#include "tests/support/DialogFixture.h"

using namespace trivo;
using namespace trivo::test;

namespace {

// The computer holds the coins 1, 2 and 7 and no card of swords.
HandTally ComputerHoldsTheSeven() {
    HandTally t;
    // The player gets all the coins first and the next line moves three of them, so no coin is
    // left without a holder.
    for (int k = 1; k <= kLastCoin; ++k) t.CoinHolder[k] = SidePlayer;
    for (int k : {1, 2, 7}) t.CoinHolder[k] = SideComputer;
    t.SevenHolder = SideComputer;
    // Arrays by side leave slot 0 unused: the computer has 22 cards and the player 18, together
    // the whole pack of 40.
    t.CardCount = {0, 22, 18};
    t.Sweeps = {0, 1, 3};
    // One card code per suit from slot 1 on, ten codes to a suit: 7 is the seven of coins, 17 the
    // seven of cups, 38 the eighth card of clubs. The 0 in slot 3 stands for the missing swords.
    t.PrimeCard[SideComputer] = {0, 7, 17, 0, 38};
    t.PrimeCard[SidePlayer] = {0, 6, 16, 26, 36};
    // The totals agree with the cards above by the usual primiera values: 21 + 21 + 10 = 52 for
    // two sevens and a jack, 4 * 18 = 72 for four sixes.
    t.PrimeTotal = {0, 52, 72};
    t.HandPoints = {0, 3, 5};
    t.MatchTotal = {0, 9, 14};
    return t;
}

HandTally PlayerHoldsEveryCoin() {
    HandTally t;
    for (int k = 1; k <= kLastCoin; ++k) t.CoinHolder[k] = SidePlayer;
    t.SevenHolder = SidePlayer;
    // Sweeps is left as HandTally sets it up; the test that shows this hand second expects a 0
    // there.
    t.CardCount = {0, 12, 28};
    // No coin for the computer, so slot 1 is 0. Its three aces make 3 * 16 = 48, and the player's
    // 7, 14, 27 and 40 make 21 + 14 + 21 + 10 = 66.
    t.PrimeCard[SideComputer] = {0, 0, 11, 21, 31};
    t.PrimeCard[SidePlayer] = {0, 7, 14, 27, 40};
    t.PrimeTotal = {0, 48, 66};
    t.HandPoints = {0, 0, 4};
    // Carries on from the other tally: 9 + 0 = 9 and 14 + 4 = 18, as if this hand were played
    // next.
    t.MatchTotal = {0, 9, 18};
    return t;
}

}  // namespace

// Every test builds its own Dialog, so no state passes from one test to another. Most fill it with
// ShowHandScore() and then read the widgets back by object name; what a test changes in the state
// or the pictures shows after the next ShowHandScore().
class HandScoreDialogTest : public QObject {
    Q_OBJECT
    Q_SLOT void readerHearsTheScoreInItsOrder();
    // Q_SLOT makes a slot of a single declaration; being private as well, it is found and run by
    // QTest like those under "private slots".
    Q_SLOT void readerFindsNoLooseLabels();

    // The order of the members matters: the dialog is built from the state and the pictures, so
    // they must exist before it and outlive it.
    struct Dialog {
        MatchState state;
        TestPictures pictures;
        TBtnBottomDlg dialog{state, pictures.refs};

        QLabel* Label(const QString& name) {
            // A missing name ends the run through qFatal(), so callers can use the returned
            // pointer without a check.
            auto* label = dialog.findChild<QLabel*>(name);
            if (label == nullptr) qFatal("no label %s", qPrintable(name));
            return label;
        }
        QString Text(const char* name) { return Label(QString::fromLatin1(name))->text(); }
        QWidget* Control(const char* name) {
            auto* control = dialog.findChild<QWidget*>(QString::fromLatin1(name));
            if (control == nullptr) qFatal("no control %s", name);
            return control;
        }
        // The card a picture control shows, or -1 when it is hidden.
        int CardIn(const QString& name) {
            // A copy of a QPixmap keeps its cacheKey(), so the card is recognised by key without
            // comparing pixels. This works as long as the control holds the picture as it was
            // given and not a scaled version.
            QLabel* picture = Label(name);
            // isHidden() tells whether the control itself was hidden, so it answers correctly even
            // while the dialog has not been shown.
            if (picture->isHidden()) return -1;
            for (int code = 0; code < kPicturesPerSet; ++code) {
                if (picture->pixmap().cacheKey() == pictures.Key(code)) return code;
            }
            // Visible, but with a picture that is not in the set: kept apart from -1 so that a
            // failure tells the two cases apart.
            return -2;
        }
    };

  private slots:
    void fixedPropertiesAndPlaces() {
        Dialog d;
        QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Score"));
        QCOMPARE(d.dialog.size(), QSize(762, 575));
        QCOMPARE(d.dialog.palette().color(QPalette::Window), QColor(0, 128, 128));
        // Controls whose size does not depend on their text: place and size are both compared, and
        // before any hand has been shown.
        const struct {
            const char* name;
            QRect place;
        } fixed[] = {
            {"Bevel1", {4, 4, 417, 261}},
            {"Bevel2", {4, 276, 754, 297}},
            {"Bevel3", {430, 4, 162, 76}},
            {"Bevel4", {430, 86, 328, 114}},
            {"Bevel5", {596, 4, 162, 76}},
            {"Bevel6", {455, 299, 76, 127}},
            {"Bevel7", {455, 445, 76, 127}},
            {"Primiera_Loro", {332, 16, 75, 19}},
            {"Label17", {329, 52, 88, 16}},
            {"Label2", {330, 74, 84, 16}},
            {"Primiera_Nostra", {329, 172, 88, 16}},
            {"Label1", {330, 194, 84, 16}},
            {"Label3", {295, 282, 172, 16}},
            {"Label4", {295, 428, 172, 16}},
            {"OKBtn", {520, 212, 149, 54}},
            {"Prim1", {10, 10, 70, 120}},
            {"Prim4", {254, 10, 70, 120}},
            {"Prim5", {10, 138, 70, 120}},
            {"Prim7", {173, 138, 70, 120}},
        };
        for (const auto& control : fixed) {
            QVERIFY2(d.Control(control.name)->geometry() == control.place, control.name);
        }
        // The steps between columns are 75 or 74 pixels, so the places are listed and not
        // computed. The computer's row is at y = 302 and the player's at y = 448: for k = 3,
        // Image3 and Image13 both start at x = 159.
        const int lefts[] = {10, 85, 159, 234, 309, 383, 458, 533, 607, 682};
        for (int k = 1; k <= 10; ++k) {
            QCOMPARE(d.Label(QStringLiteral("Image%1").arg(k))->geometry(),
                     QRect(lefts[k - 1], 302, 70, 120));
            QCOMPARE(d.Label(QStringLiteral("Image%1").arg(k + 10))->geometry(),
                     QRect(lefts[k - 1], 448, 70, 120));
        }
        // For these labels only the top left corner is fixed; the width follows the text.
        const struct {
            const char* name;
            QPoint at;
        } placed[] = {
            {"Label20", {548, 12}},  {"Label5", {438, 32}},   {"Label18", {559, 32}},
            {"Label6", {438, 56}},   {"Label19", {559, 56}},  {"Label23", {708, 12}},
            {"Label11", {602, 32}},  {"Label21", {727, 32}},  {"Label12", {602, 56}},
            {"Label22", {727, 56}},  {"Label8", {601, 96}},   {"Label7", {579, 118}},
            {"Label24", {687, 118}}, {"Label9", {438, 144}},  {"Label13", {603, 144}},
            {"Label14", {711, 144}}, {"Label10", {438, 174}}, {"Label15", {603, 174}},
            {"Label16", {711, 174}},
        };
        // The labels need their texts before their widths can be measured.
        d.dialog.ShowHandScore(ComputerHoldsTheSeven());
        for (const auto& label : placed) {
            QLabel* control = d.Label(QString::fromLatin1(label.name));
            QVERIFY2(control->pos() == label.at, label.name);
            // Auto-sized: the whole text shows.
            QVERIFY2(control->width() >= control->fontMetrics().horizontalAdvance(control->text()),
                     label.name);
        }
        QCOMPARE(d.Text("Primiera_Loro"), QStringLiteral(" Primiera "));
        QCOMPARE(d.Text("Label23"), QStringLiteral("Trive"));
    }

    // The language travels as the number the state holds, 1 for Italian and 2 for English; the
    // texts are in the order of byLanguage in the test below.
    void textsFollowTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts");  // Label8, Label7, Label24, Label20, Label2, Label1
        QTest::newRow("Italian") << 1 << QStringList{"PUNTEGGIO", "Ultima mano", "Totale",
                                                     "Carte",     "Punti=52",    "Punti=72"};
        QTest::newRow("English") << 2 << QStringList{"SCORE", "Last hand", "Total",
                                                     "Cards", "Points=52", "Points=72"};
    }
    void textsFollowTheLanguage() {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        Dialog d;
        // Set after the dialog was built: language and names are read from the state when the hand
        // is shown.
        d.state.Language = language;
        d.state.PlayerName = "Anna";
        d.state.ComputerName = "Hal";
        d.dialog.ShowHandScore(ComputerHoldsTheSeven());
        const char* byLanguage[] = {"Label8", "Label7", "Label24", "Label20", "Label2", "Label1"};
        for (int i = 0; i < 6; ++i) QCOMPARE(d.Text(byLanguage[i]), texts[i]);

        // Names, numbers and a few words that stay the same in both languages, \"Denari\" among
        // them; both data rows check them all.
        const struct {
            const char* name;
            const char* text;
        } same[] = {
            {"Label9", "Hal"},        {"Label17", "Hal"},
            {"Label10", "Anna"},      {"Primiera_Nostra", "Anna"},
            {"Label3", "Denari Hal"}, {"Label4", "Denari Anna"},
            {"Label5", "Hal = "},     {"Label6", "Anna = "},
            {"Label11", "Hal = "},    {"Label12", "Anna = "},
            {"Label18", "22"},        {"Label19", "18"},
            {"Label21", "1"},         {"Label22", "3"},
            {"Label13", "3"},         {"Label15", "5"},
            {"Label14", "9"},         {"Label16", "14"},
            {"Label23", "Trive"},     {"Primiera_Loro", " Primiera "},
        };
        for (const auto& label : same) {
            QVERIFY2(d.Text(label.name) == QString::fromLatin1(label.text), label.name);
        }
    }

    // Codes 1 to 10 are the coins, so coin k is expected as picture k, in Image k for the computer
    // or in Image k + 10 for the player. The control in the other row must be hidden: coin 7 gives
    // 7 in Image7 and -1 in Image17.
    void coinRowsPrimesAndTheFramedSeven() {
        Dialog d;
        d.dialog.ShowHandScore(ComputerHoldsTheSeven());
        for (int k = 1; k <= 10; ++k) {
            // The same three coins as in ComputerHoldsTheSeven(); the two must be changed
            // together.
            const bool computer = k == 1 || k == 2 || k == 7;
            QCOMPARE(d.CardIn(QStringLiteral("Image%1").arg(k)), computer ? k : -1);
            QCOMPARE(d.CardIn(QStringLiteral("Image%1").arg(k + 10)), computer ? -1 : k);
        }
        // Bevel6 starts at 455, 299, three pixels left of and above Image7, and Bevel7 lies in the
        // same way around Image17. The frame shown is therefore the one in the row of the side
        // that holds the seven.
        QVERIFY(!d.Control("Bevel6")->isHidden());
        QVERIFY(d.Control("Bevel7")->isHidden());
        // Prim3 lacks a card of swords: the back shows.
        const int primes[] = {7, 17, 0, 38, 6, 16, 26, 36};
        // Prim1 to Prim4 are the computer's suits and Prim5 to Prim8 the player's, each group in
        // the order of slots 1 to 4.
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(d.CardIn(QStringLiteral("Prim%1").arg(i + 1)), primes[i]);
        }
    }

    void aSecondHandOverwritesTheFirst() {
        Dialog d;
        d.dialog.ShowHandScore(ComputerHoldsTheSeven());
        // The second tally differs where leftovers would show: the computer's three coins, the
        // framed seven, its prime card of coins and its sweep.
        d.dialog.ShowHandScore(PlayerHoldsEveryCoin());
        for (int k = 1; k <= 10; ++k) {
            QCOMPARE(d.CardIn(QStringLiteral("Image%1").arg(k)), -1);
            QCOMPARE(d.CardIn(QStringLiteral("Image%1").arg(k + 10)), k);
        }
        QVERIFY(d.Control("Bevel6")->isHidden());
        QVERIFY(!d.Control("Bevel7")->isHidden());
        // Prim1 showed card 7 after the first hand and must go back to the card back, as the
        // computer now has no coin.
        QCOMPARE(d.CardIn(QStringLiteral("Prim1")), 0);
        QCOMPARE(d.CardIn(QStringLiteral("Prim8")), 40);
        // The first hand left a 1 here and the second tally sets no sweeps, so the 0 has to be
        // written and not skipped.
        QCOMPARE(d.Text("Label21"), QStringLiteral("0"));
        QCOMPARE(d.Text("Label13"), QStringLiteral("0"));
        QCOMPARE(d.Text("Label16"), QStringLiteral("18"));
        QCOMPARE(d.Text("Label2"), QStringLiteral("Punti=48"));
    }

    void okClosesTheDialog() {
        Dialog d;
        d.dialog.ShowHandScore(ComputerHoldsTheSeven());
        d.dialog.show();
        auto* ok = d.dialog.findChild<QPushButton*>(QStringLiteral("OKBtn"));
        // As the default button, OK also answers the Enter key.
        QVERIFY(ok->isDefault());
        QVERIFY(!ok->icon().isNull());
        QTest::mouseClick(ok, Qt::LeftButton);
        // A new QDialog has the result Rejected, so Accepted can only come from the click.
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
        QVERIFY(!d.dialog.isVisible());
    }

    // Hidden, the dialog gives its window and backing store back; shown again it draws the
    // same tally from the same widgets.
    void aHiddenDialogReleasesItsWindowAndShowsAgainUnchanged() {
        Dialog d;
        d.dialog.ShowHandScore(ComputerHoldsTheSeven());
        d.dialog.show();
        // The first picture is taken once the window is exposed, so both grabs are made in the
        // same state.
        QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
        const QImage first = d.dialog.grab().toImage();
        d.dialog.hide();
        // Polled with events running, since the window need not be gone by the time hide()
        // returns.
        QTRY_VERIFY(d.dialog.windowHandle() == nullptr);
        d.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
        QVERIFY(d.dialog.windowHandle() != nullptr);
        QCOMPARE(d.dialog.size(), QSize(762, 575));
        // Pixel for pixel the same without another ShowHandScore(): the widgets kept their
        // contents while the window was gone.
        QCOMPARE(d.dialog.grab().toImage(), first);
    }

    // The 28 pictures are drawn stretched to their controls without a scaled copy kept in
    // each for as long as the dialog lives (QLabel's own stretching keeps one).
    void picturesKeepNoScaledCopies() {
        // Counts bytes in use both in the allocator's arenas and in blocks it maps separately.
        // Large pixel buffers may fall in either, so one figure alone could miss them.
        const auto heapInUse = [] {
            const struct mallinfo2 info = mallinfo2();
            return qint64(info.uordblks + info.hblkhd);
        };
        {
            // Allocates 1 MiB and expects the count to grow by at least half of that; otherwise
            // the figures mean nothing here and the test is skipped. The inner block frees the
            // probe before the real measurement.
            const qint64 before = heapInUse();
            const std::vector<char> probe(1 << 20, 1);
            if (heapInUse() - before < qint64(probe.size() / 2))
                QSKIP("this allocator keeps no counts (a sanitizer's)");
        }
        // Pictures of another size than the controls', so that each is stretched.
        const auto stretched = [](TestPictures& pictures) {
            // The pictures become 72 wide against controls of 70, each keeping its colour so it
            // can still be recognised. This has to come before ShowHandScore(), which hands the
            // pictures to the controls.
            for (QPixmap& picture : pictures.pixmaps) {
                const QColor colour = picture.toImage().pixelColor(0, 0);
                picture = QPixmap(72, 120);
                picture.fill(colour);
            }
        };
        Dialog warm;  // the faces and the style's first drawings are made once for all
        stretched(warm.pictures);
        warm.dialog.ShowHandScore(ComputerHoldsTheSeven());
        { const QPixmap shot = warm.dialog.grab(); }
        Dialog d;
        stretched(d.pictures);
        d.dialog.ShowHandScore(ComputerHoldsTheSeven());
        // Taken after the dialog is filled, so that the difference covers the drawing and not the
        // widgets or their pictures.
        const qint64 before = heapInUse();
        const QImage shot = d.dialog.grab().toImage();
        // The grabbed image is still alive and its pixels are on the heap too, so its size is
        // taken off. The limit below is 28 * 70 * 120 = 235200 bytes, a quarter of what the copies
        // would need, which leaves room for small allocations.
        const qint64 grown = heapInUse() - before - shot.sizeInBytes();
        // 28 copies would take 28 * 70 * 120 * 4 bytes (940 KB).
        QVERIFY2(grown < 28 * 70 * 120, qPrintable(QString::number(grown)));
        // And stretched they are: the prime's first card fills its control.
        const QRect prime = d.Control("Prim1")->geometry();
        // Prim1 covers 10, 10 to 79, 129, so the pixel looked at is 78, 128, just inside the far
        // corner. It must have the colour of card 7, the computer's prime card of coins.
        QCOMPARE(shot.pixelColor(prime.bottomRight() - QPoint(1, 1)),
                 d.pictures.pixmaps[7].toImage().pixelColor(0, 0));
    }

    void namesAreNeverMarkup() {
        Dialog d;
        // QLabel by default guesses the format and would take this name for rich text, showing an
        // italic x without its tags.
        d.state.PlayerName = "<i>x</i>";
        d.dialog.ShowHandScore(ComputerHoldsTheSeven());
        for (QLabel* label : d.dialog.findChildren<QLabel*>()) {
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
        }
        QCOMPARE(d.Text("Label4"), QStringLiteral("Denari <i>x</i>"));
    }

    void longestNamesFitTheFixedLabels() {
        Dialog d;
        d.state.PlayerName = "Computer";  // the widest default name, eight letters
        d.state.ComputerName = "Computer";
        d.dialog.ShowHandScore(ComputerHoldsTheSeven());
        // These labels keep the widths given in the table of fixed places, 84 to 172 pixels, so
        // here it is the text that has to fit the label.
        for (const char* name : {"Label17", "Primiera_Nostra", "Label3", "Label4", "Label2"}) {
            QLabel* label = d.Label(QString::fromLatin1(name));
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), name);
        }
    }

    void englishCardsHeadingStaysInsideItsBox_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("heading");
        QTest::newRow("Italian") << 1 << QStringLiteral("Carte");
        QTest::newRow("English") << 2 << QStringLiteral("Cards");
    }
    void englishCardsHeadingStaysInsideItsBox() {
        QFETCH(int, language);
        QFETCH(QString, heading);
        Dialog d;
        // ShowHandScore() has to follow a change of language, as the texts are set there.
        d.state.Language = language;
        d.dialog.ShowHandScore(ComputerHoldsTheSeven());
        QLabel* label = d.Label(QStringLiteral("Label20"));
        QCOMPARE(label->text(), heading);
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(heading));
        // Clear of the box's frame, whose two lines are its outermost columns.
        const QRect box = d.Control("Bevel3")->geometry();
        // Bevel3 starts at 430 and is 162 wide, so its last column is 591 and the label has to end
        // before 589. On the left it has to start after 432.
        QVERIFY2(label->geometry().right() < box.right() - 2,
                 qPrintable(QStringLiteral("ends at %1").arg(label->geometry().right())));
        QVERIFY(label->x() > box.left() + 2);
        QCOMPARE(label->y(), 12);
        // The Italian heading fits where the design puts it and stays there.
        if (language == 1) QCOMPARE(label->x(), 548);
        // A heading moved for English goes back when the language returns to Italian.
        d.state.Language = 1;
        // The label is looked up once and checked again after this call, so it must be the same
        // widget, moved back to its design place.
        d.dialog.ShowHandScore(ComputerHoldsTheSeven());
        QCOMPARE(label->pos(), QPoint(548, 12));
    }

    void longNamesAreCutAtTheEndBeforeTheNumbers() {
        Dialog d;
        d.state.PlayerName = "Massimiliano Maria Secondo";  // from an edited options file
        d.state.ComputerName = "WWWWWWWWWWWWWW";            // as wide as letters get
        d.dialog.ShowHandScore(ComputerHoldsTheSeven());
        // The cut is made for display alone; the name in the state stays whole.
        QCOMPARE(d.state.PlayerName, std::string("Massimiliano Maria Secondo"));
        const QString ellipsis(QChar(0x2026));
        // Names before a number: the label ends before the number's column begins.
        const struct {
            const char* name;
            const char* number;
        } rows[] = {{"Label5", "Label18"},  {"Label6", "Label19"}, {"Label11", "Label21"},
                    {"Label12", "Label22"}, {"Label9", "Label13"}, {"Label10", "Label15"}};
        for (const auto& row : rows) {
            QLabel* name = d.Label(QString::fromLatin1(row.name));
            QLabel* number = d.Label(QString::fromLatin1(row.number));
            // right() is the last column the label covers, so being less than the number's x means
            // the two do not overlap.
            QVERIFY2(name->geometry().right() < number->x(), row.name);
            QVERIFY2(name->text().contains(ellipsis), row.name);
        }
        // The name is shortened by itself and \" = \" is added after it, so the sign survives the
        // cut.
        QVERIFY(d.Text("Label6").startsWith(QStringLiteral("Massimil")));
        QVERIFY(d.Text("Label6").endsWith(ellipsis + QStringLiteral(" = ")));
        // Centred labels of fixed size: the name is cut at its end, never on both sides.
        for (const char* name : {"Label17", "Primiera_Nostra", "Label3", "Label4"}) {
            QLabel* label = d.Label(QString::fromLatin1(name));
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), name);
            // Cutting in the middle or at the start would pass the width check, so the place of
            // the ellipsis is checked as well.
            QVERIFY2(label->text().endsWith(ellipsis), name);
        }
        // The word before the name is kept in full and the cut falls on the name.
        QVERIFY(d.Text("Label4").startsWith(QStringLiteral("Denari Massimil")));
        QVERIFY(d.Text("Primiera_Nostra").startsWith(QStringLiteral("Massimil")));
        // Names of the allowed length show whole.
        d.state.PlayerName = "Giovanna";
        // The same dialog after a cut: the texts are built afresh from the state, so no ellipsis
        // remains.
        d.dialog.ShowHandScore(ComputerHoldsTheSeven());
        QCOMPARE(d.Text("Label6"), QStringLiteral("Giovanna = "));
        QCOMPARE(d.Text("Primiera_Nostra"), QStringLiteral("Giovanna"));
    }
};

// A screen reader hears the whole score from the OK button, box by box as they are laid out;
// a suit without a prime card is left out, and the coins are in each side's row.
void HandScoreDialogTest::readerHearsTheScoreInItsOrder() {
    Dialog d;
    d.state.Language = 2;
    d.state.PlayerName = "Ann";
    const HandTally tally = ComputerHoldsTheSeven();
    d.dialog.ShowHandScore(tally);
    // Called after ShowHandScore() with the same tally and state, so that what is heard matches
    // what is shown.
    NameHandScoreFigures(d.dialog, d.state, tally);
    // Said once, with the dialog's title; the button that has the focus adds nothing to it.
    const QString heard =
        QAccessible::queryAccessibleInterface(&d.dialog)->text(QAccessible::Description);
    // A reader announces the focused button along with the dialog; a description here as well
    // would have the score read twice.
    QVERIFY(QAccessible::queryAccessibleInterface(d.Control("OKBtn"))
                ->text(QAccessible::Description)
                .isEmpty());
    // Follows the tally: codes 7, 17 and 38 are read as seven of coins, seven of cups and jack of
    // clubs, and the 0 for swords gives no words. The coin rows begin with the labels' own texts,
    // so they match whatever heading the dialog shows.
    const QString expected =
        "Primiera Computer: seven of coins, seven of cups, jack of clubs, Points=52. "
        "Primiera Ann: six of coins, six of cups, six of swords, six of clubs, Points=72. "
        "Cards Computer: 22, Ann: 18. Trive Computer: 1, Ann: 3. "
        "SCORE Computer: Last hand 3, Total 9; Ann: Last hand 5, Total 14. " +
        d.Text("Label3").trimmed() + ": ace of coins, two of coins, seven of coins. " +
        d.Text("Label4").trimmed() +
        ": three of coins, four of coins, five of coins, six of coins, jack of coins, "
        "knight of coins, king of coins.";
    QCOMPARE(heard, expected);
}

// A reader that opens a dialog reads its labels that label nothing and are labelled by nothing,
// sorted by place, before the description: every text label here must be in a label relation,
// and every picture a picture, empty or not (a reader keeps the role it first met).
void HandScoreDialogTest::readerFindsNoLooseLabels() {
    Dialog d;
    d.state.PlayerName = "Anna Maria";
    const HandTally first = ComputerHoldsTheSeven();
    HandTally second = first;
    // With all the coins at the computer the player's row is empty and the computer's full, so
    // controls that changed between shown and hidden are checked for their role too.
    for (int k = 1; k <= kLastCoin; ++k) second.CoinHolder[k] = SideComputer;
    // Asked for once and used for both tallies, as a reader would keep it while the dialog
    // changes.
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&d.dialog);
    int texts = 0, pictures = 0;
    const HandTally* tallies[] = {&first, &second};
    for (const HandTally* tally : tallies) {
        d.dialog.ShowHandScore(*tally);
        NameHandScoreFigures(d.dialog, d.state, *tally);
        // Started again for each tally, so the totals checked after the loop are those of the
        // second.
        texts = pictures = 0;
        for (int i = 0; i < dialog->childCount(); ++i) {
            QAccessibleInterface* child = dialog->child(i);
            auto* label = qobject_cast<QLabel*>(child->object());
            if (label == nullptr) continue;
            const QString name = label->objectName();
            // The length tells Prim1 to Prim8 from Primiera_Loro and Primiera_Nostra, which begin
            // alike but are text labels. The limit of 7 below allows Image with one or two digits.
            const bool picture = name.startsWith(QLatin1String("Prim")) && name.size() == 5;
            if (picture || (name.startsWith(QLatin1String("Image")) && name.size() <= 7)) {
                QCOMPARE(child->role(), QAccessible::Graphic);
                ++pictures;
                continue;
            }
            QCOMPARE(child->role(), QAccessible::StaticText);
            // Either direction will do: a heading labels something, a figure is labelled by
            // something.
            QVERIFY2(!child->relations(QAccessible::Label | QAccessible::Labelled).isEmpty(),
                     qPrintable(name + QStringLiteral(" is a loose label: ") +
                                child->text(QAccessible::Name)));
            ++texts;
        }
    }
    // 8 prime cards and two rows of 10 coins, 28 in all. Hidden pictures must be among the
    // children too, or the count falls short.
    QCOMPARE(pictures, 8 + 2 * kLastCoin);
    // The 7 text labels of fixed size and the 19 placed by their corner, as listed in
    // fixedPropertiesAndPlaces(). A label added to the dialog changes this number.
    QCOMPARE(texts, 26);

    // The figure of the player's cards: named by its row and its column, each the label of it.
    QAccessibleInterface* cards = QAccessible::queryAccessibleInterface(d.Label("Label19"));
    QStringList labels;
    for (const auto& [other, relation] : cards->relations(QAccessible::Label)) {
        labels << other->object()->objectName();
        // The link must be found from the other end as well: the heading has to name the figure
        // among those it labels.
        const auto back = other->relations(QAccessible::Labelled);
        QVERIFY(std::any_of(back.begin(), back.end(), [&](const auto& pair) {
            return pair.first->object() == d.Label("Label19");
        }));
    }
    // Sorted so that the test does not depend on the order of the relations; as text, Label20
    // comes before Label6.
    labels.sort();
    QCOMPARE(labels, QStringList({"Label20", "Label6"}));
    // Column heading, player's name and figure joined, so the number makes sense when read by
    // itself. The language was not set, so the heading is Italian.
    QCOMPARE(cards->text(QAccessible::Name), QStringLiteral("Carte Anna Maria: 18"));
}

// Supplies main() with a QApplication and runs the private slots as tests; a slot ending in _data
// fills the table for the test of the same name. The moc file is included below because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(HandScoreDialogTest)
#include "HandScoreDialogTest.moc"
