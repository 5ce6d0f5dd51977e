// SPDX-License-Identifier: GPL-3.0-or-later
// The table window: the table's controls (TableWidgets.h) with the main menu above them. It
// owns the card pictures and the sounds, and hands the player's mouse and keyboard input
// (KeyboardPlay.h) and the menu commands to the game; the narrator, the view and the options
// file work on its parts.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <functional>
#include <memory>

#include "engine/GameContext.h"
#include "platform/PictureSets.h"
#include "table/DialogOnDemand.h"
#include "table/TableAccessibility.h"

class QDialog;

namespace trivo {

class KeyboardPlay;
class LiveText;
class MainMenu;
class ReaderKeys;
class SoundPlayer;
class TableNarrator;
class TableOptionsFile;
class TableViewWidgets;
class TableWidgets;

class TForm1 : public QMainWindow, public CardReader {
    Q_OBJECT
  public:
    // Builds every control at its design place, in its starting state. The menu is built too;
    // the game is attached later (AttachGame).
    TForm1(MatchState& state, std::unique_ptr<SoundPlayer> sounds, QWidget* parent = nullptr);
    ~TForm1() override;

    // The options file read at start and written at the end; before FormCreate. Without a
    // call, the program's own (OptionsFilePath).
    void SetOptionsFile(const QString& path);
    // Start-up of the window: card pictures, slot rectangles, frames, options. A picture set
    // that cannot be read is reported with the plain message " Errore " through `host`; the
    // window then goes on with empty pictures and the default options.
    void FormCreate(GameHost& host);
    // Shut-down: releases pictures and frames, then writes the options file when
    // "&Save options on exit" is checked. Runs once; the destructor calls it if nobody did.
    void FormDestroy();
    TableOptionsFile& OptionsFile() { return *options_; }

    // The game whose handlers the mouse and the menu reach. Until one is attached, input is
    // ignored.
    void AttachGame(GameContext* game) { game_ = game; }
    GameContext* Game() const { return game_; }
    // While `word` is set the hint key and `keys` do nothing but say what it gives (a network
    // match leaves out the help the game itself would give). Unset: available again.
    void SetAidsUnavailable(std::function<QString()> word, const QList<QKeySequence>& keys = {}) {
        aidsWord_ = std::move(word);
        aidsKeys_ = keys;
    }
    // Runs first when "E&xit" is chosen, before the farewell (a match with another program
    // says goodbye to it while the farewell is read).
    void SetBeforeExit(std::function<void()> beforeExit) { beforeExit_ = std::move(beforeExit); }
    // The match score list that "&Score" shows; without one the command does nothing.
    void SetScoreList(DialogOnDemand<QDialog> scoreList) { scoreList_ = std::move(scoreList); }

    TableView& View();
    TableWidgets& Widgets() { return *widgets_; }
    MainMenu& Menu() { return *menu_; }
    // The play keys and the focus, and what the table says to assistive technology.
    KeyboardPlay& Keys() { return *keys_; }
    TableNarrator& Narrator() { return *narrator_; }
    PictureStore& Pictures() { return pictures_; }
    const PictureStore& Pictures() const { return pictures_; }
    MatchState& State() { return state_; }
    SoundPlayer& Sounds() { return *sounds_; }

    // What the card pictures tell assistive technology.
    QString SpokenCardName(const QWidget* card) const override;
    QString HandKeysHint() const override;
    void PressHandCard(int k) override;

    // Handlers.
    void Image19Click(int k);
    void Image19MouseUp(int k, bool rightButton, bool ctrlHeld);
    void Image19DblClick(int k);
    void BitBtn2Click();
    void BConta_PuntiClick();
    void NuovaPartita1Click();
    void InterrompiPartita1Click();
    void Punti21Click();
    void Esci1Click();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    void ConnectPlayerCards();
    void BuildMenu();
    void ShowHint();
    // After every handler: the announcements are made and the focus goes where play goes on.
    void AfterInput();

    MatchState& state_;
    std::unique_ptr<SoundPlayer> sounds_;
    PictureStore pictures_;
    std::unique_ptr<TableWidgets> widgets_;
    std::unique_ptr<TableNarrator> narrator_;
    std::unique_ptr<TableViewWidgets> view_;
    std::unique_ptr<TableOptionsFile> options_;
    KeyboardPlay* keys_ = nullptr;
    std::unique_ptr<ReaderKeys> readerKeys_;
    LiveText* live_ = nullptr;
    MainMenu* menu_ = nullptr;
    GameContext* game_ = nullptr;
    GameHost* host_ = nullptr;
    DialogOnDemand<QDialog> scoreList_;
    std::function<QString()> aidsWord_;
    std::function<void()> beforeExit_;
    QList<QKeySequence> aidsKeys_;
    bool destroyed_ = false;
};

}  // namespace trivo
