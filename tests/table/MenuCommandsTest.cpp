// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's menu commands, triggered from the menu as the player triggers them.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dialogs/HelpViewer.h"
#include "dialogs/Info.h"
#include "dialogs/InputNomeF.h"
#include "dialogs/ScegliMazzoF.h"
#include "table/MenuCommands.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ShellFixture.h"

namespace trivo {

using test::ShellFixture;
using test::WhenModal;

// Triggers menu actions on a freshly built shell and checks what they leave in the match state,
// the table colours, the sound, the pictures and the dialogs. The fixture joins MenuCommands to
// the state and widgets inherited from ShellFixture and gives it the name and deck dialogs. Each
// test builds its own fixture, so the state one test sets is not carried into the next. Where a
// command opens a modal dialog, the test first arms WhenModal, because the trigger returns only
// once the dialog has closed.
struct CommandsFixture : ShellFixture {
    CommandsFixture()
        : commands(state, *menu, pictures, sound, colours, &window),
          nameDialog(state, &window),
          deckDialog(state, pictures, &window) {
        // The third place is the about box; it stays null here, and infoShowsTheAboutBox hands
        // over a full set of its own before it triggers Info1.
        commands.SetDialogs({&nameDialog, &deckDialog, nullptr});
    }
    // Members are built in this order, so the dialogs do not exist yet while commands is
    // constructed; that is why SetDialogs waits for the constructor body. All three are destroyed
    // before the inherited window.
    MenuCommands commands;
    TInserisciNome nameDialog;
    TScegliMazzo deckDialog;
};

class MenuCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void pointsToWin() {
        CommandsFixture f;
        f.menu->N16Points1->trigger();
        QCOMPARE(f.state.PointsToWin, 16);
        QVERIFY(f.menu->N16Points1->isChecked());
        QVERIFY(!f.menu->N11Points1->isChecked() && !f.menu->N21Points1->isChecked());
        // The item already checked stays checked.
        f.menu->N16Points1->trigger();
        // A checkable QAction outside an exclusive group flips on every trigger, so the second
        // trigger must not be allowed to clear the mark or alter the 16.
        QCOMPARE(f.state.PointsToWin, 16);
        QVERIFY(f.menu->N16Points1->isChecked());
        f.menu->N21Points1->trigger();
        QCOMPARE(f.state.PointsToWin, 21);
        f.menu->N11Points1->trigger();
        QCOMPARE(f.state.PointsToWin, 11);
        QVERIFY(!f.menu->N21Points1->isChecked());
    }

    void languageSwitchSetsLanguageMarksAndFlagOnly() {
        CommandsFixture f;
        // A label set by hand beforehand: it must still read "Player" after both switches, which
        // shows that changing the language does not rewrite the names on the table.
        f.colours.playerLabel = "Player";
        f.menu->English1->trigger();
        QCOMPARE(f.state.Language, 2);
        QVERIFY(f.menu->English1->isChecked());
        QVERIFY(!f.menu->Italiano1->isChecked());
        QCOMPARE(f.menu->FlagImage(), int(ImgBritishFlag));
        QVERIFY(f.menu->Bandiera->isVisible());
        // Again: the same steps, nothing changes.
        f.menu->English1->trigger();
        QCOMPARE(f.state.Language, 2);
        QVERIFY(f.menu->English1->isChecked());
        f.menu->Italiano1->trigger();
        QCOMPARE(f.state.Language, 1);
        QVERIFY(f.menu->Italiano1->isChecked() && !f.menu->English1->isChecked());
        QCOMPARE(f.menu->FlagImage(), int(ImgItalianFlag));
        QCOMPARE(f.colours.playerLabel, QString("Player"));
    }

    void soundAndSaveCheckMarks() {
        CommandsFixture f;
        QVERIFY(f.sound.SoundOn());
        f.menu->Soundeffects->trigger();
        QVERIFY(!f.menu->Soundeffects->isChecked());
        QVERIFY(!f.sound.SoundOn());
        f.menu->Soundeffects->trigger();
        QVERIFY(f.sound.SoundOn());
        f.menu->SaveOptions->trigger();
        QVERIFY(f.menu->SaveOptions->isChecked());
        f.menu->SaveOptions->trigger();
        QVERIFY(!f.menu->SaveOptions->isChecked());
    }

    void coloursArePresetAndCancelChangesNothing() {
        CommandsFixture f;
        QList<int> presets;
        std::optional<int> answer = 0x0000FF;
        // The chooser captures this by reference, so the reset further down turns the later calls
        // into a cancelled dialog without installing another chooser.
        f.commands.SetColourChooser([&](int current, QWidget*) {
            presets << current;
            return answer;
        });
        f.menu->Interno->trigger();
        QCOMPARE(f.colours.table, 0x0000FF);
        f.menu->Esterno->trigger();
        QCOMPARE(f.colours.background, 0x0000FF);
        answer.reset();
        f.menu->Interno->trigger();
        f.menu->Esterno->trigger();
        QCOMPARE(f.colours.table, 0x0000FF);
        QCOMPARE(f.colours.background, 0x0000FF);
        // The chooser is offered the current colour each time: first the two starting colours,
        // table then background, and after that the 0x0000FF just stored in both.
        QCOMPARE(presets, (QList<int>{6408232, 32768, 0x0000FF, 0x0000FF}));
    }

    void colourDialogRoundTripsTheColourForm() {
        CommandsFixture f;
        WhenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
        // Confirmed unchanged: the preset comes back in the blue-green-red form.
        QCOMPARE(ChooseColourWithDialog(0x123456, &f.window), std::optional<int>(0x123456));
        WhenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        QCOMPARE(ChooseColourWithDialog(0x123456, &f.window), std::nullopt);
    }

    void playersNameEmptyAndCancelled() {
        CommandsFixture f;
        f.state.PlayerName = "Anna";
        // An empty name confirmed with OK is accepted and stored as empty, not taken as a cancel.
        WhenModal([&](QWidget*) {
            f.nameDialog.NomeGioc->clear();
            QTest::mouseClick(f.nameDialog.OKBtn, Qt::LeftButton);
        });
        f.menu->Playersname->trigger();
        QCOMPARE(f.state.PlayerName, std::string());
        QCOMPARE(f.colours.playerLabel, QString());
        QCOMPARE(f.colours.computerLabel, QString("Computer"));

        WhenModal([&](QWidget*) {
            QTest::keyClicks(f.nameDialog.NomeGioc, "Zed");
            QTest::mouseClick(f.nameDialog.CancelBtn, Qt::LeftButton);
        });
        f.menu->Playersname->trigger();
        QCOMPARE(f.state.PlayerName, std::string());

        // Return in the edit field confirms like the OK button. The result is "Zed" and not
        // "ZedZed", so the text typed before the cancel does not linger in front of the new one.
        WhenModal([&](QWidget*) {
            QTest::keyClicks(f.nameDialog.NomeGioc, "Zed");
            QTest::keyClick(f.nameDialog.NomeGioc, Qt::Key_Return);
        });
        f.menu->Playersname->trigger();
        QCOMPARE(f.state.PlayerName, std::string("Zed"));
        QCOMPARE(f.colours.playerLabel, QString("Zed"));
    }

    void deckChoice() {
        CommandsFixture f;
        f.pictures.SelectPictureSet(0);
        // The button is passed as a pointer to member, so the same steps end in either OK or
        // Cancel. The radio button is looked up by its object name.
        auto choose = [&](const char* item, QPushButton* TScegliMazzo::*button) {
            WhenModal([&f, item, button](QWidget*) {
                QTest::mouseClick(f.deckDialog.findChild<QRadioButton*>(item), Qt::LeftButton);
                QTest::mouseClick(f.deckDialog.*button, Qt::LeftButton);
            });
            f.menu->Deck1->trigger();
        };
        choose("Francesi", &TScegliMazzo::CancelBtn);
        QCOMPARE(f.state.DeckStyle, 0);
        QVERIFY(f.ShowsStyle(0));
        choose("Napoletane", &TScegliMazzo::OKBtn);
        QCOMPARE(f.state.DeckStyle, 1);
        QVERIFY(f.ShowsStyle(1));
        // The active style chosen again: nothing at all changes.
        const CardPictureRefs before = f.pictures.CardPictures();
        choose("Napoletane", &TScegliMazzo::OKBtn);
        QCOMPARE(f.state.DeckStyle, 1);
        QVERIFY(f.pictures.CardPictures() == before);
    }

    void infoShowsTheAboutBox() {
        CommandsFixture f;
        TAboutBox about(MemoryStatus{1024 * 1024, 5}, QLocale::c(), &f.window);
        f.commands.SetDialogs({&f.nameDialog, &f.deckDialog, &about});
        QString shown;
        WhenModal([&](QWidget* modal) {
            // The title is read before the click on OK closes the box.
            shown = modal->windowTitle();
            QTest::mouseClick(about.OKButton, Qt::LeftButton);
        });
        f.menu->Info1->trigger();
        QCOMPARE(shown, QString("Info"));
    }

    void helpMissingDocumentSaysSo() {
        CommandsFixture f;
        f.commands.SetHelpDocument([](int) { return QUrl("qrc:/TESTHELP/help/missing.html"); });
        f.state.Language = 2;
        f.menu->Contents1->trigger();
        // The viewer is not modal: the trigger returns while it is still open, so no WhenModal is
        // needed.
        HelpViewer* help = f.commands.Help();
        QVERIFY(help && help->isVisible());
        QVERIFY(!help->DocumentFound());
        QVERIFY(help->Browser()->toPlainText().contains("missing.html could not be found"));
        f.state.Language = 1;
        f.menu->Contents1->trigger();
        QCOMPARE(f.commands.Help(), help);  // one viewer for the run
        // The same viewer shows the message in the language set at the time of opening, so the
        // second opening has to replace the English text.
        QVERIFY(help->Browser()->toPlainText().contains("non e' stato trovato"));
    }

    void helpOpensAtItsStartAndStaysInsideTheDocument() {
        CommandsFixture f;
        const QUrl start("qrc:/TESTHELP/help/index.html");
        f.commands.SetHelpDocument([&](int) { return start; });
        f.menu->Contents1->trigger();
        HelpBrowser* browser = f.commands.Help()->Browser();
        QVERIFY(f.commands.Help()->DocumentFound());
        QCOMPARE(browser->source(), start);
        QVERIFY(browser->toPlainText().contains("Start"));

        // Emitting the signal does what a click on a link would. The relative name resolves
        // against the current page, so rules.html from help/index.html becomes help/rules.html.
        emit browser->anchorClicked(QUrl("rules.html"));
        QCOMPARE(browser->source(), QUrl("qrc:/TESTHELP/help/rules.html"));
        QVERIFY(browser->toPlainText().contains("Rules page"));
        emit browser->anchorClicked(QUrl("index.html"));
        QCOMPARE(browser->source(), start);

        // Nothing outside the document is opened or shown.
        for (const char* link :
             {"https://example.org/", "file:///etc/hostname", "../secret.html"}) {
            // The first two links leave the qrc scheme. The third stays in it but resolves to
            // qrc:/TESTHELP/secret.html, above the help folder, so comparing schemes alone would
            // not stop it.
            emit browser->anchorClicked(QUrl(link));
            QCOMPARE(browser->source(), start);
        }
        // A page can pull in images and other resources without any click, so loadResource is
        // asked directly; an invalid QVariant means refused.
        QVERIFY(!browser->loadResource(QTextDocument::ImageResource, QUrl("file:///etc/hostname"))
                     .isValid());
        QVERIFY(!browser->loadResource(QTextDocument::HtmlResource, QUrl("https://example.org/"))
                     .isValid());
        // A page of the document still loads, so the refusals above do not come from loadResource
        // turning everything down.
        QVERIFY(browser->loadResource(QTextDocument::HtmlResource, QUrl("rules.html")).isValid());

        // Opening again starts at the start page.
        emit browser->anchorClicked(QUrl("rules.html"));
        f.menu->Contents1->trigger();
        QCOMPARE(browser->source(), start);
    }
};

}  // namespace trivo

// The class name is qualified because the macro stands outside the namespace.
QTEST_MAIN(trivo::MenuCommandsTest)
#include "MenuCommandsTest.moc"
