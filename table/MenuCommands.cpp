// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/MenuCommands.h"

#include <QAction>
#include <QColorDialog>

#include "dialogs/HelpViewer.h"
#include "dialogs/Info.h"
#include "dialogs/InputNomeF.h"
#include "dialogs/ScegliMazzoF.h"
#include "platform/PictureSets.h"
#include "platform/ResourcePaths.h"
#include "platform/SoundPlayer.h"
#include "table/MainMenu.h"
#include "table/OptionsStorage.h"

namespace trivo {

namespace {

// Carries out the menu's choices. The constructor ties menu actions to handlers; a handler asks
// through a dialog where it needs an answer, then hands the result to the match state, the options
// window, the pictures or the sound. A dialog that is cancelled or not supplied leaves everything
// as it was. Colours travel as one packed int between the options window and the chooser, and only
// the dialog function turns them into a QColor and back. The target and the language live in the
// match state, and their handlers keep the menu's marks in step with it.
QColor ColourOf(int value) {
    // Red is the lowest byte: 255 is pure red, 65280 pure green and 16711680 pure blue. Bits above
    // the lowest 24 are ignored.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The inverse of ColourOf: red 3, green 2, blue 1 gives 65536 + 512 + 3 = 66051. Alpha is not
// carried.
int ValueOf(const QColor& colour) {
    return colour.blue() * 65536 + colour.green() * 256 + colour.red();
}

}  // namespace

std::optional<int> ChooseColourWithDialog(int current, QWidget* parent) {
    const QColor chosen = QColorDialog::getColor(ColourOf(current), parent);
    // A cancelled dialog returns an invalid colour, whose parts read as 0; without this test
    // cancelling would choose black.
    if (!chosen.isValid()) return std::nullopt;
    return ValueOf(chosen);
}

// The window is the parent and destroys this object. The other arguments are kept as references,
// so they must outlive it.
MenuCommands::MenuCommands(MatchState& state, MainMenu& menu, PictureStore& pictures,
                           SoundPlayer& sound, OptionsWindow& options, QWidget* window)
    : QObject(window),
      state_(state),
      menu_(menu),
      pictures_(pictures),
      sound_(sound),
      options_(options),
      window_(window),
      helpDocument_(HelpDocumentUrl) {
    const auto on = [this](QAction* item, void (MenuCommands::*handler)()) {
        connect(item, &QAction::triggered, this, handler);
    };
    on(menu.Playersname, &MenuCommands::PlayersnameClick);
    on(menu.Deck1, &MenuCommands::Deck1Click);
    on(menu.Interno, &MenuCommands::InternoClick);
    on(menu.Esterno, &MenuCommands::EsternoClick);
    on(menu.N11Points1, &MenuCommands::N11Points1Click);
    on(menu.N16Points1, &MenuCommands::N16Points1Click);
    on(menu.N21Points1, &MenuCommands::N21Points1Click);
    on(menu.English1, &MenuCommands::English1Click);
    on(menu.Italiano1, &MenuCommands::Italiano1Click);
    on(menu.Soundeffects, &MenuCommands::SoundeffectsClick);
    on(menu.Contents1, &MenuCommands::Contents1Click);
    on(menu.Info1, &MenuCommands::Info1Click);
}

void MenuCommands::PlayersnameClick() {
    TInserisciNome* name = dialogs_.name.Get();
    if (name == nullptr || name->exec() != QDialog::Accepted) return;
    // Stored before the captions are set, since the next call reads the name back from the state.
    state_.PlayerName = name->EnteredName();
    options_.SetNameCaptions(QString::fromStdString(state_.ComputerName),
                             QString::fromStdString(state_.PlayerName));
}

void MenuCommands::Deck1Click() {
    TScegliMazzo* deck = dialogs_.deck.Get();
    if (deck == nullptr || deck->exec() != QDialog::Accepted) return;
    pictures_.ChangeDeckStyle(state_, deck->SelectedStyle());
}

void MenuCommands::InternoClick() {
    // Without an answer the old colour stays. The chooser must be callable, as an empty
    // std::function throws when called.
    if (const auto colour = chooseColour_(options_.TableColour(), window_))
        options_.SetTableColour(*colour);
}

void MenuCommands::EsternoClick() {
    if (const auto colour = chooseColour_(options_.BackgroundColour(), window_))
        options_.SetBackgroundColour(*colour);
}

// With 16 the three comparisons give false, true, false; a value other than 11, 16 or 21 would
// leave no item marked. setChecked does not emit triggered, so the handlers are not entered again.
void MenuCommands::SetPointsToWin(int points) {
    state_.PointsToWin = points;
    menu_.N11Points1->setChecked(points == 11);
    menu_.N16Points1->setChecked(points == 16);
    menu_.N21Points1->setChecked(points == 21);
}

void MenuCommands::N11Points1Click() { SetPointsToWin(11); }
void MenuCommands::N16Points1Click() { SetPointsToWin(16); }
void MenuCommands::N21Points1Click() { SetPointsToWin(21); }

// Nothing else changes at the switch: every text is looked up when it is next shown.
void MenuCommands::English1Click() {
    // 2 stands for English and 1 for Italian; Contents1Click passes the same number on to choose
    // the help page.
    state_.Language = 2;
    menu_.English1->setChecked(true);
    menu_.Italiano1->setChecked(false);
    menu_.ShowFlag(ImgBritishFlag);
    // The check mark alone changes nothing that a reader says once the menu has closed.
    if (announce_) announce_(QStringLiteral("Language: English"));
}

void MenuCommands::Italiano1Click() {
    state_.Language = 1;
    menu_.Italiano1->setChecked(true);
    menu_.English1->setChecked(false);
    menu_.ShowFlag(ImgItalianFlag);
    if (announce_) announce_(QStringLiteral("Lingua: italiano"));
}

// The check mark has already turned when the item is triggered; the sound follows it.
void MenuCommands::SoundeffectsClick() { sound_.SetSoundOn(menu_.Soundeffects->isChecked()); }

void MenuCommands::Contents1Click() {
    // The viewer is made at the first use and then kept. help_ is a QPointer, so it turns null if
    // the viewer is destroyed and a new one is made here.
    if (help_ == nullptr) help_ = new HelpViewer(window_);
    help_->ShowContents(helpDocument_(state_.Language), state_.Language);
}

// Null until the contents have been opened once.
HelpViewer* MenuCommands::Help() const { return help_; }

void MenuCommands::Info1Click() {
    if (TAboutBox* about = dialogs_.about.Get()) about->exec();
}

}  // namespace trivo
