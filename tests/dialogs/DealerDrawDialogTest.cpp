// SPDX-License-Identifier: GPL-3.0-or-later
// The dealer draw dialog: its layout, the reset at each activation, and a re-draw followed
// by a decisive draw in both languages.
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "dialogs/SceltaDealerF.h"
#include "tests/support/DialogFixture.h"

using namespace trivo;
using namespace trivo::test;

namespace {

// Sends the activation event straight to the dialog, so no window manager has to give it focus and
// the dialog need not be shown. sendEvent delivers before it returns, so the caller can check the
// outcome on its next line. The event may live on the stack because sendEvent, unlike postEvent,
// does not take ownership.
void Activate(QWidget* dialog) {
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(dialog, &activate);
}

}  // namespace

// Each test builds its own GameFixture and then the dialog on it. The order of the two
// declarations matters: locals are destroyed in reverse, so the dialog goes before the state and
// pictures it was given. Drawing tests push their cards before the first click, in pairs with the
// player's card first, and activate the dialog before they read its texts.
class DealerDrawDialogTest : public QObject {
    Q_OBJECT

  private:
    // Looks a control up by its object name, at any depth. QVERIFY cannot serve here, since on
    // failure it returns without a value; qFatal ends the whole run instead, so callers use the
    // pointer without a null check.
    template <typename T = QWidget>
    T* Find(QWidget& dialog, const char* name) {
        T* child = dialog.findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) qFatal("no control %s", name);
        return child;
    }
    // A pixmap's cache key stays the same across copies and changes when its contents do.
    // Comparing keys therefore tells which stored picture a label holds without comparing pixels,
    // as long as the dialog sets that picture unmodified.
    qint64 Shown(QWidget& dialog, const char* name) {
        return Find<QLabel>(dialog, name)->pixmap().cacheKey();
    }

  private slots:
    void layoutMatchesTheDesign() {
        GameFixture f;
        TSceltaDealer dialog(f.ctx, f.pictures.refs);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Dealer's choice"));
        QCOMPARE(dialog.size(), QSize(365, 327));
        const struct {
            const char* name;
            QRect place;
        } controls[] = {
            {"Bevel1", {10, 10, 343, 251}},       {"Retro", {32, 56, 70, 130}},
            {"SceltaPlayer", {148, 56, 70, 130}}, {"SceltaComp", {264, 56, 70, 130}},
            {"Label1", {128, 24, 100, 20}},       {"Label2", {248, 24, 97, 20}},
            {"Label3", {39, 228, 287, 20}},       {"Scegli", {92, 275, 181, 40}},
            {"Finito", {138, 275, 90, 40}},
        };
        // The dialog is never shown here; the places are fixed ones that hold without a layout
        // pass. Scegli and Finito overlap (x from 92 and from 138, both at y 275), which works
        // because only one of them is visible at a time.
        for (const auto& control : controls) {
            QCOMPARE(Find(dialog, control.name)->geometry(), control.place);
        }
        QCOMPARE(Find<QPushButton>(dialog, "Finito")->text(), QStringLiteral("Ok"));
        for (const char* name : {"Scegli", "Finito"}) {
            auto* button = Find<QPushButton>(dialog, name);
            QVERIFY2(!button->icon().isNull(), name);
            QCOMPARE(button->iconSize(), QSize(24, 24));
        }
    }

    void picturesAreSizedByDeckStyle_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QSize>("size");
        QTest::newRow("Piacentine") << 0 << QSize(70, 130);
        QTest::newRow("Napoletane") << 1 << QSize(72, 120);
        QTest::newRow("Francesi") << 2 << QSize(72, 96);
        QTest::newRow("unknown style reads as 0") << 7 << QSize(70, 130);
    }
    void picturesAreSizedByDeckStyle() {
        QFETCH(int, style);
        QFETCH(QSize, size);
        GameFixture f;
        TSceltaDealer dialog(f.ctx, f.pictures.refs);
        // The style is changed after the dialog is made, so the sizes below can only come from the
        // activation, not from the constructor.
        f.state.DeckStyle = style;
        Activate(&dialog);
        for (const char* name : {"Retro", "SceltaPlayer", "SceltaComp"}) {
            QCOMPARE(Find(dialog, name)->size(), size);
        }
        // The resize keeps the top left corner: a 72 by 96 card still starts at 264, 56.
        QCOMPARE(Find(dialog, "SceltaComp")->pos(), QPoint(264, 56));
        // Picture 0 is the one on Retro; the drawn cards use their own numbers, 1 to 40, as keys.
        QCOMPARE(Shown(dialog, "Retro"), f.pictures.Key(0));
    }

    // Cards run in tens by suit, so the rank is (number - 1) % 10 + 1, and the higher rank deals.
    // Card 12 is a two and beats card 1, an ace, so the ace is low here; 18 against 30 is eight
    // against ten, and the computer deals. The rows cover both winners in both languages (1
    // Italian, 2 English); dealer is 1 for the player, 2 for the computer.
    void redrawThenDecisiveDraw_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("playerCard");
        QTest::addColumn<int>("computerCard");
        QTest::addColumn<int>("dealer");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("redraw");
        QTest::addColumn<QString>("button");
        // The first draw is always the three of coins against the three of swords.
        QTest::newRow("player deals, English") << 2 << 10 << 7 << 1 << "The dealer is Anna"
                                               << "We need to re-draw"
                                               << "Click to draw";
        QTest::newRow("computer deals, English") << 2 << 1 << 12 << 2 << "The dealer is Hal"
                                                 << "We need to re-draw"
                                                 << "Click to draw";
        QTest::newRow("player deals, Italian") << 1 << 40 << 39 << 1 << "Dara' le carte Anna"
                                               << "Bisogna effettuare un nuovo sorteggio"
                                               << "Premi per il sorteggio";
        QTest::newRow("computer deals, Italian") << 1 << 18 << 30 << 2 << "Dara' le carte Hal"
                                                 << "Bisogna effettuare un nuovo sorteggio"
                                                 << "Premi per il sorteggio";
    }
    void redrawThenDecisiveDraw() {
        QFETCH(int, language);
        QFETCH(int, playerCard);
        QFETCH(int, computerCard);
        QFETCH(int, dealer);
        QFETCH(QString, verdict);
        QFETCH(QString, redraw);
        QFETCH(QString, button);
        GameFixture f;
        f.state.Language = language;
        f.state.PlayerName = "Anna";
        f.state.ComputerName = "Hal";
        // Cards 3 and 23 are both threes, so the first click ties; the row's own pair is left for
        // the second.
        f.random.PushCards({3, 23, playerCard, computerCard});
        TSceltaDealer dialog(f.ctx, f.pictures.refs);
        Activate(&dialog);
        auto* scegli = Find<QPushButton>(dialog, "Scegli");
        auto* finito = Find<QPushButton>(dialog, "Finito");
        auto* label3 = Find<QLabel>(dialog, "Label3");
        QCOMPARE(scegli->text(), button);
        // isHidden is asked rather than isVisible: the dialog itself is not shown, so isVisible
        // would be false for every control, whatever the dialog had done to it.
        QVERIFY(!scegli->isHidden());
        QVERIFY(finito->isHidden());
        QVERIFY(label3->isHidden());

        QTest::mouseClick(scegli, Qt::LeftButton);
        QCOMPARE(label3->text(), redraw);
        // After a tie the dealer is still 0, neither player, and Scegli stays so the draw can be
        // repeated.
        QCOMPARE(f.state.Dealer, 0);
        QVERIFY(!scegli->isHidden());
        QVERIFY(finito->isHidden());
        QCOMPARE(Shown(dialog, "SceltaPlayer"), f.pictures.Key(3));
        QCOMPARE(Shown(dialog, "SceltaComp"), f.pictures.Key(23));

        QTest::mouseClick(scegli, Qt::LeftButton);
        QCOMPARE(label3->text(), verdict);
        QCOMPARE(f.state.Dealer, dealer);
        QVERIFY(scegli->isHidden());
        QVERIFY(!finito->isHidden());
        QVERIFY(finito->isDefault());
        QCOMPARE(Shown(dialog, "SceltaPlayer"), f.pictures.Key(playerCard));
        QCOMPARE(Shown(dialog, "SceltaComp"), f.pictures.Key(computerCard));
        for (const char* name : {"Label1", "Label2", "Label3", "SceltaPlayer", "SceltaComp"}) {
            QVERIFY2(!Find(dialog, name)->isHidden(), name);
        }
        QCOMPARE(Find<QLabel>(dialog, "Label1")->text(), QStringLiteral("Anna"));
        QCOMPARE(Find<QLabel>(dialog, "Label2")->text(), QStringLiteral("Hal"));
        // One sound for each click, not for each card. The extra parentheses keep the macro from
        // splitting its arguments at the comma inside the braces.
        QCOMPARE(f.host.sounds, (std::vector<std::string>{"T_Carta.wav", "T_Carta.wav"}));
        // Four cards were pushed for two draws; one left over would mean that a draw took fewer
        // than two.
        QVERIFY(f.random.Spent());
    }

    void finitoClosesWithOk() {
        GameFixture f;
        // Five against four is decided at once, so the single click on Scegli brings up Finito.
        f.random.PushCards({5, 4});
        TSceltaDealer dialog(f.ctx, f.pictures.refs);
        dialog.show();
        Activate(&dialog);
        QTest::mouseClick(Find<QPushButton>(dialog, "Scegli"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(dialog, "Finito"), Qt::LeftButton);
        // The cast is needed because QCOMPARE wants both sides of the same type, and Accepted is
        // an enumerator.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    // Coming back to the window clears the drawn cards and the verdict but must not undo the
    // result: the match state still holds the dealer. Name, language and deck style are changed in
    // between to show that all three are read afresh.
    void activationResetsTheLookButKeepsDealer() {
        GameFixture f;
        f.random.PushCards({9, 2});
        TSceltaDealer dialog(f.ctx, f.pictures.refs);
        Activate(&dialog);
        QTest::mouseClick(Find<QPushButton>(dialog, "Scegli"), Qt::LeftButton);
        QCOMPARE(f.state.Dealer, 1);

        f.state.DeckStyle = 2;
        f.state.PlayerName = "Bea";
        f.state.Language = 2;
        Activate(&dialog);
        QCOMPARE(f.state.Dealer, 1);
        for (const char* name :
             {"Label1", "Label2", "Label3", "SceltaPlayer", "SceltaComp", "Finito"}) {
            QVERIFY2(Find(dialog, name)->isHidden(), name);
        }
        auto* scegli = Find<QPushButton>(dialog, "Scegli");
        QVERIFY(!scegli->isHidden());
        QVERIFY(scegli->isDefault());
        QCOMPARE(scegli->text(), QStringLiteral("Click to draw"));
        QCOMPARE(Find<QLabel>(dialog, "Label1")->text(), QStringLiteral("Bea"));
        QCOMPARE(Find(dialog, "SceltaPlayer")->size(), QSize(72, 96));
    }

    // A QLabel left on automatic format would take a name with tags for rich text and drop the
    // tags from view. Plain text has to be set on the three labels that show a name.
    void namesAreNeverMarkup() {
        GameFixture f;
        f.state.PlayerName = "<b>Al</b>";
        f.random.PushCards({10, 1});
        TSceltaDealer dialog(f.ctx, f.pictures.refs);
        Activate(&dialog);
        QTest::mouseClick(Find<QPushButton>(dialog, "Scegli"), Qt::LeftButton);
        for (const char* name : {"Label1", "Label2", "Label3"}) {
            QCOMPARE(Find<QLabel>(dialog, name)->textFormat(), Qt::PlainText);
        }
        QCOMPARE(Find<QLabel>(dialog, "Label3")->text(),
                 QStringLiteral("Dara' le carte <b>Al</b>"));
    }

    void longestTextsFitTheirLabels() {
        GameFixture f;
        TSceltaDealer dialog(f.ctx, f.pictures.refs);
        auto* label3 = Find<QLabel>(dialog, "Label3");
        for (const char* text : {"Bisogna effettuare un nuovo sorteggio", "Dara' le carte Computer",
                                 "The dealer is Computer"}) {
            QVERIFY2(label3->fontMetrics().horizontalAdvance(QString::fromLatin1(text)) <=
                         label3->width(),
                     text);
        }
        auto* scegli = Find<QPushButton>(dialog, "Scegli");
        // The icon shares the button with its text: 181 wide less 24 for the icon leaves the text
        // at most 156 pixels.
        QVERIFY(scegli->fontMetrics().horizontalAdvance(QStringLiteral("Premi per il sorteggio")) +
                    scegli->iconSize().width() <
                scegli->width());
    }

    // The name dialog takes eight characters of any width; on the draw they show (and so are
    // read) whole, a short name at the design's size.
    void namesTheNameDialogTakesShowWhole_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("designSize");
        QTest::newRow("widest letters") << "WWWWWWWW" << false;
        QTest::newRow("widest signs") << "@@@@@@@@" << false;
        QTest::newRow("short") << "Ann" << true;
    }
    void namesTheNameDialogTakesShowWhole() {
        QFETCH(QString, name);
        QFETCH(bool, designSize);
        GameFixture f;
        f.ctx.state.PlayerName = name.toStdString();
        f.ctx.state.ComputerName = name.toStdString();
        f.random.PushCards({10, 1});
        TSceltaDealer dialog(f.ctx, f.pictures.refs);
        Activate(&dialog);
        QTest::mouseClick(Find<QPushButton>(dialog, "Scegli"), Qt::LeftButton);
        auto* label3 = Find<QLabel>(dialog, "Label3");
        for (const char* which : {"Label1", "Label2"}) {
            auto* label = Find<QLabel>(dialog, which);
            QCOMPARE(label->text(), name);
            QVERIFY2(label->fontMetrics().horizontalAdvance(name) <= label->width(), which);
            // Label3 serves as the yardstick for the design's size. Eight wide letters must have
            // made the name labels' font smaller, while a short name must leave it alone.
            QCOMPARE(label->font().pixelSize() == label3->font().pixelSize(), designSize);
        }
        QVERIFY2(label3->text().endsWith(name), qPrintable(label3->text()));
        // The next activation starts from the design's size again.
        f.ctx.state.PlayerName = "Bo";
        Activate(&dialog);
        QCOMPARE(Find<QLabel>(dialog, "Label1")->font().pixelSize(), label3->font().pixelSize());
    }

    // Names longer than the name dialog accepts can still be in the state. They end in an ellipsis
    // within the label's width.
    void longNamesAreCutAtTheEnd() {
        GameFixture f;
        f.ctx.state.PlayerName = "Massimiliano Secondo";
        f.ctx.state.ComputerName = "Bartolomeo Colleoni da Bergamo";
        TSceltaDealer dialog(f.ctx, f.pictures.refs);
        Activate(&dialog);
        const QString ellipsis(QChar(0x2026));
        for (const char* name : {"Label1", "Label2"}) {
            auto* label = Find<QLabel>(dialog, name);
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), name);
            QVERIFY2(label->text().endsWith(ellipsis), name);
        }
        QVERIFY(Find<QLabel>(dialog, "Label1")->text().startsWith(QStringLiteral("Massim")));
        // Only the shown text is cut; the name in the match state stays whole.
        QCOMPARE(f.ctx.state.PlayerName, std::string("Massimiliano Secondo"));
    }
};

// The class with Q_OBJECT is defined in this source file rather than a header, so moc's output has
// to be included after it for its meta-object to be built.
QTEST_MAIN(DealerDrawDialogTest)
#include "DealerDrawDialogTest.moc"
