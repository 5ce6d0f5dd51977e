// SPDX-License-Identifier: GPL-3.0-or-later
// The name dialog, the deck dialog and the about box, driven as the player drives them.
#include <QButtonGroup>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dialogs/DialogParts.h"
#include "dialogs/Info.h"
#include "dialogs/InputNomeF.h"
#include "dialogs/ScegliMazzoF.h"
#include "engine/MessageTable.h"
#include "platform/MemoryStatus.h"
#include "platform/PictureSets.h"
#include "tests/support/ModalDriver.h"

using trivo::test::WhenModal;

namespace trivo {

// Opens the name, deck and about dialogs on known state, plays the user's input into them and
// checks how they open and what they give back. Because exec() blocks until the dialog closes, the
// input is handed to WhenModal beforehand; its callback copies what the dialog shows, then sends
// the click or key that closes it. The copies are compared after exec() returns, since a failing
// QCOMPARE inside a lambda would leave only the lambda. The memory figures are also tested apart
// from the about box, by parsing sample text and reading the running machine.
class ShellDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    // The program's stand-ins for the design's fonts, as it sets them at start.
    void initTestCase() {
        // QtTest runs initTestCase once before the other slots, so the substitutions are in place
        // before a dialog is built. The text width check in aboutBoxFigures depends on the font
        // chosen here.
        QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
        QFont::insertSubstitution("Arial", "Liberation Sans");
    }

    void nameDialogOpensWithCurrentNameFocusAndPrompt() {
        MatchState state;
        state.PlayerName = "Anna";
        TInserisciNome dialog(state);
        QCOMPARE(dialog.windowTitle(), QString("Name Dialog"));
        QCOMPARE(dialog.size(), QSize(234, 114));
        QCOMPARE(dialog.NomeGioc->geometry(), QRect(12, 33, 87, 24));
        QCOMPARE(dialog.NomeGioc->maxLength(), 8);
        QCOMPARE(dialog.Label2->text(), QString("Max 8 char"));
        QCOMPARE(dialog.OKBtn->geometry(), QRect(12, 73, 92, 30));
        QCOMPARE(dialog.CancelBtn->geometry(), QRect(129, 73, 92, 30));

        QString shownName, prompt;
        // Focus has to be noted while the dialog is open; once exec() returns it has moved away.
        bool focused = false;
        WhenModal([&](QWidget*) {
            shownName = dialog.NomeGioc->text();
            prompt = dialog.Label1->text();
            focused = QApplication::focusWidget() == dialog.NomeGioc;
            // Typing replaces the selected name and stops at eight characters.
            QTest::keyClicks(dialog.NomeGioc, "Bartolomeo");
            QTest::keyClick(dialog.NomeGioc, Qt::Key_Return);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(shownName, QString("Anna"));
        QCOMPARE(prompt, QString("Inserisci il nome del giocatore:"));
        QVERIFY(focused);
        // Ten letters typed, eight kept. Had "Anna" not been selected at opening, the typed text
        // would have been added to it instead of replacing it.
        QCOMPARE(QString::fromStdString(dialog.EnteredName()), QString("Bartolom"));

        // The next opening starts from the current name and language again.
        state.PlayerName = "Bea";
        // The same dialog object is opened again, so the name and prompt must be read from the
        // state at each opening, not only at construction.
        state.Language = 2;
        WhenModal([&](QWidget*) {
            shownName = dialog.NomeGioc->text();
            prompt = dialog.Label1->text();
            QTest::keyClick(dialog.NomeGioc, Qt::Key_Escape);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(shownName, QString("Bea"));
        QCOMPARE(prompt, QString("Enter player's name:"));
    }

    // An empty name is accepted like any other, so code that reads EnteredName() must be ready for
    // an empty string.
    void nameDialogAcceptsAnEmptyName() {
        MatchState state;
        TInserisciNome dialog(state);
        WhenModal([&](QWidget*) {
            dialog.NomeGioc->clear();
            QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.EnteredName(), std::string());
    }

    void deckDialogCancelledAndReopened() {
        MatchState state;
        state.DeckStyle = 1;
        PictureStore pictures;
        // The pictures are loaded before the dialog is built on them; a failed load ends the test
        // here, before the sets are indexed.
        QVERIFY(pictures.LoadPictureSets());
        TScegliMazzo dialog(state, pictures);
        QCOMPARE(dialog.windowTitle(), QString("Deck Dialog"));
        QCOMPARE(dialog.size(), QSize(412, 405));
        QCOMPARE(dialog.SelectDeck->title(), QString("Select a Deck"));
        QCOMPARE(dialog.SelectDeck->geometry(), QRect(40, 40, 193, 277));
        QCOMPARE(dialog.OKBtn->geometry(), QRect(92, 352, 90, 40));
        QCOMPARE(dialog.CancelBtn->geometry(), QRect(236, 352, 90, 40));
        QCOMPARE(dialog.Label1->geometry(), QRect(248, 236, 137, 73));

        // A snapshot by value: the dialog changes with the next click, so its state at opening
        // must be copied to be compared later.
        struct Seen {
            int selected;
            QRect sample;
            qint64 picture;
            QString description;
        };
        auto look = [&] {
            return Seen{dialog.SelectedStyle(), dialog.CartaDemo->geometry(),
                        dialog.CartaDemo->pixmap().cacheKey(), dialog.Label1->text()};
        };
        auto description = [](int style, int language) {
            // A string_view does not promise a closing zero, so the length is passed along with
            // the pointer.
            const std::string_view t = DeckDescription(style, language);
            return QString::fromUtf8(t.data(), t.size());
        };
        Seen atOpen{}, afterClick{};
        WhenModal([&](QWidget*) {
            atOpen = look();
            QTest::mouseClick(dialog.findChild<QRadioButton*>("Francesi"), Qt::LeftButton);
            afterClick = look();
            QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(atOpen.selected, 1);
        QCOMPARE(atOpen.sample, QRect(280, 56, 72, 120));
        // The sample is entry 7 of the chosen style's set. Equal cache keys mean the label holds
        // that very picture, not a scaled copy.
        QCOMPARE(atOpen.picture, pictures.PictureSets(1)[7].cacheKey());
        QCOMPARE(atOpen.description, description(1, 1));
        QCOMPARE(afterClick.selected, 2);
        QCOMPARE(afterClick.sample, QRect(280, 56, 72, 96));
        QCOMPARE(afterClick.picture, pictures.PictureSets(2)[7].cacheKey());
        QCOMPARE(afterClick.description, description(2, 1));
        // The click moved the dialog to style 2, but the match state still says 1: selecting a
        // deck does not apply it.
        QCOMPARE(state.DeckStyle, 1);

        // Reopened: the active style again, whatever was selected when it closed.
        state.Language = 2;
        WhenModal([&](QWidget*) {
            atOpen = look();
            QTest::mouseClick(dialog.findChild<QRadioButton*>("Piacentine"), Qt::LeftButton);
            afterClick = look();
            QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        // The dialog was closed with style 2 selected, so a 1 here can only come from reading the
        // state again.
        QCOMPARE(atOpen.selected, 1);
        QCOMPARE(atOpen.description, description(1, 2));
        QCOMPARE(afterClick.sample, QRect(280, 56, 70, 130));
        QCOMPARE(afterClick.picture, pictures.PictureSets(0)[7].cacheKey());
        // The accepted choice is read from the dialog after it has closed, so the selection must
        // outlive exec().
        QCOMPARE(dialog.SelectedStyle(), 0);
    }

    // The same number under three locales: only the grouping mark differs, a point for Italian and
    // a comma for the other two.
    void aboutBoxFigures_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("physMem");
        QTest::newRow("C") << QLocale::c() << "16,384,000 KB";
        QTest::newRow("Italian") << QLocale(QLocale::Italian, QLocale::Italy) << "16.384.000 KB";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                 << "16,384,000 KB";
    }
    void aboutBoxFigures() {
        QFETCH(QLocale, locale);
        QFETCH(QString, physMem);
        // The total is given in bytes and shown in KB. The ull suffix matters: 16384000 * 1024 is
        // 16,777,216,000, more than 32 bits hold.
        TAboutBox box(MemoryStatus{16384000ull * 1024, 37}, locale);
        QCOMPARE(box.PhysMem->text(), physMem);
        QCOMPARE(box.FreeRes->text(), QString("37 %"));
        QCOMPARE(box.windowTitle(), QString("Info"));
        QCOMPARE(box.size(), QSize(428, 370));
        QCOMPARE(box.Panel1->geometry(), QRect(41, 30, 346, 299));
        QCOMPARE(box.ProgramIcon->geometry(), QRect(28, 28, 32, 32));
        QCOMPARE(box.OKButton->geometry(), QRect(166, 280, 96, 33));
        QCOMPARE(box.ProductName->text(), QString("Product Name: Trivo"));
        QCOMPARE(box.Version->text(), QString("Version: 3.0 Win 9x - NT"));
        QCOMPARE(box.Comments->text(), QString("A freeware Italian game"));
        // The contact line points to the README, and the README has the contact.
        QCOMPARE(box.Contact->text(), QString("Contact: see the README file"));
        // TRIVO_SOURCE_DIR must be defined by the build as a string literal, since it is joined to
        // the path at compile time. The test therefore needs the source tree at that place when it
        // runs.
        QFile readme(QStringLiteral(TRIVO_SOURCE_DIR "/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        // The heading must stand on a line of its own with bare newlines on both sides; the file
        // is read without text translation, so CRLF line ends would not match.
        QVERIFY(readme.readAll().contains("\n## Contact\n"));
        // Figures sit beside their captions, never over them, and stay inside the panel.
        for (QLabel* value : {box.PhysMem, box.FreeRes}) {
            // right() is the last pixel inside a rectangle: a caption at x 10 with width 50 ends
            // at 59, and the figure may start at 60. Positions are relative to the parent, so
            // caption and figures must share one for this to hold.
            QVERIFY(value->x() > box.MemoryCaption->geometry().right());
            QVERIFY(value->geometry().right() < box.Panel1->width());
            QVERIFY(value->fontMetrics().horizontalAdvance(value->text()) <= value->width());
        }
    }

    void aboutBoxKeepsFiguresOfItsCreation() {
        // Built without figures, so the values depend on the machine and only their form can be
        // checked.
        TAboutBox box;
        const QString phys = box.PhysMem->text();
        QVERIFY(phys.endsWith(" KB"));
        // " KB" alone is three characters, so more than three means something stands before the
        // unit.
        QVERIFY(phys.size() > 3);
        QVERIFY(box.FreeRes->text().endsWith(" %"));
        bool okHasFocus = false;
        WhenModal([&](QWidget*) {
            okHasFocus = QApplication::focusWidget() == box.OKButton;
            QTest::keyClick(box.OKButton, Qt::Key_Return);
        });
        QCOMPARE(box.exec(), int(QDialog::Accepted));
        QVERIFY(okHasFocus);
        // Opening and closing the box must not refresh the figure.
        QCOMPARE(box.PhysMem->text(), phys);
    }

    void memInfoParsing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qulonglong>("total");
        QTest::addColumn<int>("load");
        // MemAvailable wins over MemFree: (1000 - 250) / 1000 is a load of 75, where MemFree would
        // give 90.
        QTest::newRow("available")
            << "MemTotal:  1000 kB\nMemFree:  100 kB\nMemAvailable:   250 kB\n"
            << qulonglong(1000 * 1024) << 75;
        // Without MemAvailable the free figure is used: all 2000 kB are free, so the load is 0.
        QTest::newRow("free only") << "MemTotal: 2000 kB\nMemFree: 2000 kB\n"
                                   << qulonglong(2000 * 1024) << 0;
        // No total means both results are 0, and the load must not be worked out by dividing by
        // it.
        QTest::newRow("no total") << "MemFree: 5 kB\n" << qulonglong(0) << 0;
        // The key must match whole, or MemTotalX would give 9 kB. The last line also has no
        // newline and still counts: (4 - 1) / 4 is 75.
        QTest::newRow("similar key")
            << "MemTotalX: 9 kB\nMemTotal: 4 kB\nMemAvailable: 1 kB" << qulonglong(4 * 1024) << 75;
    }
    void memInfoParsing() {
        QFETCH(QString, text);
        QFETCH(qulonglong, total);
        QFETCH(int, load);
        // The bytes need a named variable: the string_view below only points into them and would
        // dangle on a temporary.
        const QByteArray bytes = text.toLatin1();
        const MemoryStatus s = ParseMemInfo(std::string_view(bytes.constData(), bytes.size()));
        QCOMPARE(qulonglong(s.totalBytes), total);
        QCOMPARE(s.loadPercent, load);
    }

    // The real figures vary by machine, so only a nonzero total and a load within 0 to 100 are
    // required.
    void machineMemoryIsRead() {
        const MemoryStatus s = ReadMemoryStatus();
        QVERIFY(s.totalBytes > 0);
        QVERIFY(s.loadPercent >= 0 && s.loadPercent <= 100);
    }
};

}  // namespace trivo

// The macro defines main(), which must be in the global namespace, so it stands outside trivo and
// names the class in full.
QTEST_MAIN(trivo::ShellDialogsTest)
#include "ShellDialogsTest.moc"
