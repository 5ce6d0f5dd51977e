// SPDX-License-Identifier: GPL-3.0-or-later
// The menu commands of the shell: the player's name, the deck, the two colours, the points
// to win, the language, the sound and save check marks, the help and the about box.
// New, Stop, Score and Exit belong to the table window, which connects them itself.
#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <optional>

#include "engine/Type_Var.h"
#include "table/DialogOnDemand.h"

class QWidget;

namespace trivo {

class HelpViewer;
class MainMenu;
class OptionsWindow;
class PictureStore;
class SoundPlayer;
class TAboutBox;
class TInserisciNome;
class TScegliMazzo;

// Opens a colour dialog preset to `current` (blue * 65536 + green * 256 + red); the chosen
// colour, or nothing when the dialog was cancelled.
using ColourChooser = std::function<std::optional<int>(int current, QWidget* parent)>;
std::optional<int> ChooseColourWithDialog(int current, QWidget* parent);

struct ShellDialogs {
    DialogOnDemand<TInserisciNome> name;
    DialogOnDemand<TScegliMazzo> deck;
    DialogOnDemand<TAboutBox> about;
};

class MenuCommands : public QObject {
    Q_OBJECT
  public:
    // window: the table window, parent of the colour dialog and the help viewer.
    MenuCommands(MatchState& state, MainMenu& menu, PictureStore& pictures, SoundPlayer& sound,
                 OptionsWindow& options, QWidget* window);

    // The dialogs, made already or when their command first needs them; a command without
    // its dialog does nothing.
    void SetDialogs(const ShellDialogs& dialogs) { dialogs_ = dialogs; }
    void SetColourChooser(ColourChooser chooser) { chooseColour_ = std::move(chooser); }
    // The help document's start page for a language; the shipped document by default.
    void SetHelpDocument(std::function<QUrl(int language)> document) {
        helpDocument_ = std::move(document);
    }
    // Where a command's result is said to a screen reader (the table's news); none by default.
    void SetAnnouncer(std::function<void(const QString&)> announce) {
        announce_ = std::move(announce);
    }

    void PlayersnameClick();
    void Deck1Click();
    void InternoClick();
    void EsternoClick();
    void N11Points1Click();
    void N16Points1Click();
    void N21Points1Click();
    void English1Click();
    void Italiano1Click();
    void SoundeffectsClick();
    void Contents1Click();
    void Info1Click();

    HelpViewer* Help() const;

  private:
    void SetPointsToWin(int points);

    MatchState& state_;
    MainMenu& menu_;
    PictureStore& pictures_;
    SoundPlayer& sound_;
    OptionsWindow& options_;
    QWidget* window_;
    ShellDialogs dialogs_;
    std::function<void(const QString&)> announce_;
    ColourChooser chooseColour_ = ChooseColourWithDialog;
    std::function<QUrl(int)> helpDocument_;
    QPointer<HelpViewer> help_;
};

}  // namespace trivo
