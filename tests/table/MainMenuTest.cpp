// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu as built: design names, captions, check marks, images and the two states.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "table/MainMenu.h"

using trivo::MainMenu;

// Builds the main menu on a bare QMainWindow and checks it through QtTest, without the rest of the
// program. A fresh window and menu are made before each test function and each data row, so check
// marks, enabled states or a flag changed by one test don't reach the next. Items are reached in
// two ways: by object name through the window's child tree, and by the menu's own members. The
// tests cover the fixed structure first, then the starting marks, and then what changes on a
// trigger, a match state or a flag call.
class MainMenuTest : public QObject {
    Q_OBJECT
  private slots:
    // QtTest calls this before every test function, and again for each row of a data-driven one.
    // The menu is built into the window's own menu bar, so the window has to exist first.
    void init() {
        window_ = new QMainWindow;
        menu_ = new MainMenu(window_->menuBar());
    }
    // Runs after each test even when a check failed. Both pointers are stale from here until the
    // next init() assigns them again.
    void cleanup() { delete window_; }

    // Feeds captionsAndNames() one row per item. An empty parentMenu means the item belongs
    // directly to the bar. The separator N1 has no row here; orderOfItems() covers it.
    void captionsAndNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("parentMenu");
        QTest::newRow("File1") << "File1"
                               << "&Game"
                               << "";
        // The trailing space is part of the expected caption, because the comparison is exact.
        QTest::newRow("NuovaPartita1") << "NuovaPartita1"
                                       << "&New "
                                       << "File1";
        QTest::newRow("InterrompiPartita1") << "InterrompiPartita1"
                                            << "S&top "
                                            << "File1";
        QTest::newRow("Punti21") << "Punti21"
                                 << "&Score"
                                 << "File1";
        QTest::newRow("Esci1") << "Esci1"
                               << "E&xit"
                               << "File1";
        QTest::newRow("Opzioni1") << "Opzioni1"
                                  << "&Option"
                                  << "";
        QTest::newRow("Playersname") << "Playersname"
                                     << "Player's &name ..."
                                     << "Opzioni1";
        QTest::newRow("Deck1") << "Deck1"
                               << "&Deck's choice ..."
                               << "Opzioni1";
        QTest::newRow("Colori1") << "Colori1"
                                 << "&Colours"
                                 << "Opzioni1";
        QTest::newRow("Interno") << "Interno"
                                 << "&Table ..."
                                 << "Colori1";
        QTest::newRow("Esterno") << "Esterno"
                                 << "&Background ..."
                                 << "Colori1";
        QTest::newRow("PuntiPartita1") << "PuntiPartita1"
                                       << "&Points to win"
                                       << "Opzioni1";
        // The ampersand marks the mnemonic. 11 and 16 both begin with 1, so they use their second
        // digit, while 21 uses its 2; the three keys stay distinct within the submenu.
        QTest::newRow("N11Points1") << "N11Points1"
                                    << "1&1 Points"
                                    << "PuntiPartita1";
        QTest::newRow("N16Points1") << "N16Points1"
                                    << "1&6 Points"
                                    << "PuntiPartita1";
        QTest::newRow("N21Points1") << "N21Points1"
                                    << "&21 Points"
                                    << "PuntiPartita1";
        QTest::newRow("Language1") << "Language1"
                                   << "&Language"
                                   << "Opzioni1";
        QTest::newRow("English1") << "English1"
                                  << "&English"
                                  << "Language1";
        QTest::newRow("Italiano1") << "Italiano1"
                                   << "&Italiano"
                                   << "Language1";
        QTest::newRow("Soundeffects") << "Soundeffects"
                                      << "Sound &effects"
                                      << "Opzioni1";
        QTest::newRow("SaveOptions") << "SaveOptions"
                                     << "&Save options on exit"
                                     << "Opzioni1";
        QTest::newRow("Help1") << "Help1"
                               << "&Help"
                               << "";
        QTest::newRow("Contents1") << "Contents1"
                                   << "&Contents"
                                   << "Help1";
        QTest::newRow("Info1") << "Info1"
                               << "&Info"
                               << "Help1";
        // The caption is exactly 25 spaces, and the item sits in the bar itself.
        QTest::newRow("Vuota") << "Vuota" << QString(25, ' ') << "";
    }
    void captionsAndNames() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, parentMenu);
        // The search is recursive and filters by type as well as name. A submenu such as Opzioni1
        // is therefore found here as an action and below as a QMenu, so both objects must carry
        // the same name.
        auto* action = window_->findChild<QAction*>(name);
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->text(), caption);
        // Each item sits in its own menu, in the bar for the top level.
        const QList<QAction*> siblings = parentMenu.isEmpty()
                                             ? window_->menuBar()->actions()
                                             : window_->findChild<QMenu*>(parentMenu)->actions();
        // Membership only; the position within the menu is left to orderOfItems().
        QVERIFY(siblings.contains(action));
    }

    void orderOfItems() {
        // Turns actions into object names, so a mismatch is reported with readable text instead of
        // pointers. The lists must match in full: an added, missing or moved item fails.
        auto names = [](const QList<QAction*>& actions) {
            QStringList list;
            for (QAction* a : actions) list << a->objectName();
            return list;
        };
        QCOMPARE(names(window_->menuBar()->actions()),
                 QStringList({"File1", "Opzioni1", "Help1", "Vuota"}));
        QCOMPARE(names(menu_->File1->actions()),
                 QStringList({"NuovaPartita1", "InterrompiPartita1", "Punti21", "Esci1"}));
        QCOMPARE(names(menu_->Opzioni1->actions()),
                 QStringList({"Playersname", "Deck1", "Colori1", "PuntiPartita1", "Language1",
                              "Soundeffects", "SaveOptions"}));
        QCOMPARE(names(menu_->Help1->actions()), QStringList({"Contents1", "N1", "Info1"}));
        QVERIFY(menu_->N1->isSeparator());
    }

    // The marks of a newly built menu, before any options are applied: 11 points, Italian and
    // sound on, saving off. The flag agrees with the language mark.
    void checkMarksAtStart() {
        QVERIFY(menu_->N11Points1->isChecked());
        QVERIFY(!menu_->N16Points1->isChecked());
        QVERIFY(!menu_->N21Points1->isChecked());
        QVERIFY(menu_->Italiano1->isChecked());
        QVERIFY(!menu_->English1->isChecked());
        QVERIFY(menu_->Soundeffects->isChecked());
        QVERIFY(!menu_->SaveOptions->isChecked());
        QVERIFY(menu_->SaveOptions->isCheckable());
        QVERIFY(!menu_->NuovaPartita1->isCheckable());
        QCOMPARE(menu_->FlagImage(), int(trivo::ImgItalianFlag));
    }

    void pointsItemAlreadyCheckedStaysChecked() {
        // Triggering a lone checkable action would toggle it off. Here 11 starts checked and must
        // stay so; triggering 16 then moves the single mark from 11 to 16.
        menu_->N11Points1->trigger();
        QVERIFY(menu_->N11Points1->isChecked());
        menu_->N16Points1->trigger();
        QVERIFY(menu_->N16Points1->isChecked());
        QVERIFY(!menu_->N11Points1->isChecked());
        QVERIFY(!menu_->N21Points1->isChecked());
    }

    void matchStates() {
        // Reads the five flags afresh on each call, in the order used by the two lists below.
        // PuntiPartita1 is a submenu, so its state is read from its menu action.
        auto state = [this] {
            return QList<bool>{menu_->NuovaPartita1->isEnabled(),
                               menu_->InterrompiPartita1->isEnabled(), menu_->Punti21->isEnabled(),
                               menu_->PuntiPartita1->menuAction()->isEnabled(),
                               menu_->Deck1->isEnabled()};
        };
        // Starting a match swaps New and Stop and locks the points and the deck; the third entry,
        // Score, is enabled in both states.
        const QList<bool> noMatch{true, false, true, true, true};
        const QList<bool> running{false, true, true, false, false};
        QCOMPARE(state(), noMatch);
        menu_->SetMatchMenus(true);
        QCOMPARE(state(), running);
        menu_->SetMatchMenus(true);  // a new match begun at the end of one keeps the state
        QCOMPARE(state(), running);
        menu_->SetMatchMenus(false);
        QCOMPARE(state(), noMatch);
        // Items outside the two states never change.
        menu_->SetMatchMenus(true);
        // Checked while a match is running, the state that disables other items.
        for (QAction* a : {menu_->Esci1, menu_->Playersname, menu_->Interno, menu_->Esterno,
                           menu_->English1, menu_->Italiano1, menu_->Soundeffects,
                           menu_->SaveOptions, menu_->Contents1, menu_->Info1})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    }

    void flagSitsAtTheRightOfTheBar() {
        // The window needs a size and must be shown, since the geometry and visibility checks
        // below depend on a laid-out, visible bar.
        window_->resize(766, 554);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        QWidget* corner = window_->menuBar()->cornerWidget(Qt::TopRightCorner);
        QVERIFY(corner);
        QVERIFY(corner->isVisible());
        // Allows a small margin at the edge: in a bar 766 pixels wide, the corner's last pixel
        // must be at 758 or beyond, where a flush fit gives 765.
        QVERIFY(corner->geometry().right() >= window_->menuBar()->width() - 8);
        // The spacer lies left of the flag.
        const QRect spacer = window_->menuBar()->actionGeometry(menu_->Vuota);
        QVERIFY(spacer.right() <= corner->geometry().left());
        // Switches from the starting Italian flag; the image must change and the widget must
        // remain visible.
        menu_->ShowFlag(trivo::ImgBritishFlag);
        QCOMPARE(menu_->FlagImage(), int(trivo::ImgBritishFlag));
        QVERIFY(menu_->Bandiera->isVisible());
    }

  private:
    QMainWindow* window_ = nullptr;
    MainMenu* menu_ = nullptr;
};

// Supplies main() with the QApplication that widgets require. The moc file is included afterwards
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(MainMenuTest)
#include "MainMenuTest.moc"
