// SPDX-License-Identifier: GPL-3.0-or-later
// The table window: the felt, the card slots of both sides, the piles and sweep rows, the
// last-take panel, the labels and the two buttons, with the main menu above them. It owns the
// card pictures, the thirteen highlight frames and the sounds, lays the slots out for the
// active deck style, and hands the player's mouse input and the menu commands to the game.
//
// Every control carries its design name as objectName(); all geometry is in client-area
// pixels of the 766 x 554 design.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>
#include <vector>

#include "engine/GameContext.h"
#include "platform/PictureSets.h"
#include "table/DialogOnDemand.h"
#include "table/OptionsStorage.h"

class QDialog;
class QLabel;
class QPushButton;

namespace trivo {

class CardSlot;
class FeltShape;
class HighlightFrame;
class KeyboardPlay;
class LiveText;
class MainMenu;
class RaisedBevel;
class ReaderKeys;
class SoundPlayer;
class TableNarrator;
class TableViewWidgets;

constexpr int kClientWidth = 766;
constexpr int kClientHeight = 554;
constexpr int kSlotRectCount = 16;  // table slots 1..10, computer hand 11..13, player 14..16

class TForm1 : public QMainWindow, public OptionsWindow {
    Q_OBJECT
  public:
    // Builds every control at its design place, in its starting state. The menu is built too;
    // the game is attached later (AttachGame).
    TForm1(MatchState& state, std::unique_ptr<SoundPlayer> sounds, QWidget* parent = nullptr);
    ~TForm1() override;

    // The options file read at start and written at the end; before FormCreate. Without a
    // call, the program's own (OptionsFilePath).
    void SetOptionsFile(const QString& path) { optionsFile_ = path; }
    // Start-up of the window: card pictures, slot rectangles, frames, options. A picture set
    // that cannot be read is reported with the plain message " Errore " through `host`; the
    // window then goes on with empty pictures and the default options.
    void FormCreate(GameHost& host);
    // Shut-down: releases pictures and frames, then writes the options file when
    // "&Save options on exit" is checked. Runs once; the destructor calls it if nobody did.
    void FormDestroy();
    // Everything the options are held in, for reading and writing them.
    OptionsTargets OptionHolders();
    // Writes the options file now, as shut-down does, when "&Save options on exit" is checked.
    // failuresOnStderr: a failed save is told on standard error, not in a message box.
    void SaveOptionsNow(bool failuresOnStderr);
    // From now on a failed save is told on standard error: the program is ending where no
    // dialog may hold it up.
    void ReportSaveFailuresOnStderr() { saveFailuresOnStderr_ = true; }

    // The game whose handlers the mouse and the menu reach. Until one is attached, input is
    // ignored.
    void AttachGame(GameContext* game) { game_ = game; }
    GameContext* Game() const { return game_; }
    // The match score list that "&Score" shows; without one the command does nothing.
    void SetScoreList(DialogOnDemand<QDialog> scoreList) { scoreList_ = std::move(scoreList); }

    TableView& View();
    MainMenu& Menu() { return *menu_; }
    // The play keys and the focus, and what the table says to assistive technology.
    KeyboardPlay& Keys() { return *keys_; }
    TableNarrator& Narrator() { return *narrator_; }
    PictureStore& Pictures() { return pictures_; }
    const PictureStore& Pictures() const { return pictures_; }
    MatchState& State() { return state_; }
    SoundPlayer& Sounds() { return *sounds_; }

    // Options the shell applies. Colours are blue * 65536 + green * 256 + red.
    int BackgroundColour() const override;
    void SetBackgroundColour(int colour) override;  // the window's background around the felt
    int TableColour() const override;
    void SetTableColour(int colour) override;  // the felt Shape1
    // The pile name labels Label5 (computer) and Label6 (player), shown as plain text.
    void SetNameCaptions(const QString& computerName, const QString& playerName) override;

    // The card slot, pile or sweep picture an element names; table slots past the ten of the
    // design are made on first use. Null for an element that is not a card slot.
    CardSlot* Slot(const ViewElement& element);
    // The highlight frame of TableMark(k) or HandMark(k); null before the frames exist.
    HighlightFrame* Mark(const ViewElement& element);
    QLabel* Label(CaptionId caption) const;  // Label1, Label2, Label4, Ultima, Label5, Label6
    QPushButton* OkButton() const { return BitBtn2; }
    QPushButton* ScoreButton() const { return BConta_Punti; }
    RaisedBevel* LastTakeBevel() const { return BevelPresa; }
    QWidget* ClientArea() const { return client_; }
    int TableSlotsMade() const { return static_cast<int>(tableSlots_.size()) - 1; }

    // Stores the design rectangles of the sixteen card slots (once, at start-up).
    void RecordSlotRects();
    const std::array<QRect, kSlotRectCount + 1>& SlotRects() const { return slotRects_; }
    // Places and sizes every slot and frame for the active deck style, hides the table and
    // sweep pictures and the table marks, and puts the back into both piles.
    void LayoutSlots();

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
    void BuildControls();
    void BuildMenu();
    CardSlot* MakeSlot(const QString& name, const QRect& rect, bool inert);
    // Label5 or Label6 shows a side's name, cut at the end when it is too long for its room.
    static void ShowName(QLabel* label, const QString& name);
    QLabel* MakeLabel(const char* name, const QRect& rect, const QColor& colour,
                      const QString& text);
    QPushButton* MakeButton(const char* name, const QRect& rect, const QString& caption);
    void CreateHighlightFrames();
    CardSlot* ExtraTableSlot(int k);
    void ConnectPlayerSlot(int k);
    void RaiseFrontControls();
    void NameCardPlaces();
    // After every handler: the announcements are made and the focus goes where play goes on.
    void AfterInput();

    MatchState& state_;
    std::unique_ptr<SoundPlayer> sounds_;
    PictureStore pictures_;
    std::unique_ptr<TableViewWidgets> view_;
    std::unique_ptr<TableNarrator> narrator_;
    KeyboardPlay* keys_ = nullptr;
    std::unique_ptr<ReaderKeys> readerKeys_;
    LiveText* live_ = nullptr;
    MainMenu* menu_ = nullptr;
    GameContext* game_ = nullptr;
    GameHost* host_ = nullptr;
    DialogOnDemand<QDialog> scoreList_;
    NativePath optionsFile_;
    StoredOptions optionsAtStart_;
    bool destroyed_ = false;
    bool saveFailuresOnStderr_ = false;
    bool resizeApplied_ = false;  // the last layout shrank the slots for the deck style

    QWidget* client_ = nullptr;
    FeltShape* Shape1 = nullptr;
    std::vector<CardSlot*> tableSlots_;  // [1..10] the design's, then any made on demand
    std::array<std::array<CardSlot*, kHandSlots + 1>, 3> handSlots_{};
    std::array<CardSlot*, 3> piles_{};
    std::array<std::array<CardSlot*, kSweepSlotsShown + 1>, 3> sweepSlots_{};
    std::vector<HighlightFrame*> tableMarks_;  // [1..] as tableSlots_
    std::array<HighlightFrame*, kHandSlots + 1> handMarks_{};
    RaisedBevel* BevelPresa = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Ultima = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BConta_Punti = nullptr;
    std::array<QRect, kSlotRectCount + 1> slotRects_{};
};

// Colour helpers for the blue * 65536 + green * 256 + red form.
QColor ColourFromBgr(int colour);
int BgrFromColour(const QColor& colour);

}  // namespace trivo
