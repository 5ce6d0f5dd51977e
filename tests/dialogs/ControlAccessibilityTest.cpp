// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is given where Qt's own view would mislead it: the spoken form of the
// shown Italian texts, a text field read whole with its language, submenu items that say
// they open a menu.
#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "dialogs/ControlAccessibility.h"
#include "dialogs/SpokenText.h"

using namespace trivo;

class ControlAccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void spokenText_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("dealer") << "Dara' le carte Anna" << QString::fromUtf8("Darà le carte Anna");
        QTest::newRow("tie, before a full stop")
            << "Siamo in parita'. Vuoi continuare la partita?"
            << QString::fromUtf8("Siamo in parità. Vuoi continuare la partita?");
        QTest::newRow("a word alone, at the end")
            << "non e' vero, perche'" << QString::fromUtf8("non è vero, perchè");
        QTest::newRow("an elision stays") << "l'asso e l'esperto"
                                          << "l'asso e l'esperto";
        QTest::newRow("English stays") << "The computer's move"
                                       << "The computer's move";
        QTest::newRow("a quote after a consonant") << "the players' points"
                                                   << "the players' points";
    }
    void spokenText() {
        QFETCH(QString, shown);
        QFETCH(QString, spoken);
        QCOMPARE(SpokenText(shown), spoken);
    }

    // The whole text is one run of attributes with the field's language: a reader that builds
    // the line from the runs gets every letter.
    void fieldIsReadWhole() {
        QLineEdit field;
        UseWholeTextRuns(field);
        field.setLocale(QLocale(QLocale::Italian));
        field.setText(QStringLiteral("Player"));
        field.selectAll();
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&field);
        QVERIFY(view != nullptr);
        QAccessibleTextInterface* text = view->textInterface();
        QVERIFY(text != nullptr);
        for (int offset : {0, 3, 5}) {
            int start = -2;
            int end = -2;
            QCOMPARE(text->attributes(offset, &start, &end), QStringLiteral("language:it;"));
            QCOMPARE(start, 0);
            QCOMPARE(end, 6);
        }
        int start = 0;
        int end = 0;
        text->selection(0, &start, &end);
        QCOMPARE(text->text(start, end), QStringLiteral("Player"));
        QCOMPARE(text->characterCount(), 6);
        QVERIFY(view->state().editable);
        QVERIFY(view->editableTextInterface() != nullptr);
        view->editableTextInterface()->insertText(6, QStringLiteral("s"));
        QCOMPARE(field.text(), QStringLiteral("Players"));
    }

    // An item that opens a submenu says so; a command item stays as Qt makes it.
    void submenuItemsAreExpandable() {
        InstallControlAccessibility();
        QMenuBar bar;
        QMenu* options = bar.addMenu(QStringLiteral("&Option"));
        QMenu* colours = options->addMenu(QStringLiteral("&Colours"));
        QAction* table = colours->addAction(QStringLiteral("&Table ..."));
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(colours->menuAction());
        QVERIFY(item != nullptr);
        QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Colours"));
        QCOMPARE(item->role(), QAccessible::MenuItem);
        QVERIFY(item->state().expandable);
        QVERIFY(item->state().collapsed);
        QCOMPARE(item->childCount(), 1);
        QCOMPARE(item->child(0)->object(), colours);
        // Its menu finds it among its children: a reader does not take it for an object gone.
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(options);
        QCOMPARE(menu->indexOfChild(item), 0);
        QCOMPARE(item->parent()->object(), options);
        QAccessibleInterface* command = QAccessible::queryAccessibleInterface(table);
        QVERIFY(command == nullptr || !command->state().expandable);
    }
};

QTEST_MAIN(ControlAccessibilityTest)
#include "ControlAccessibilityTest.moc"
