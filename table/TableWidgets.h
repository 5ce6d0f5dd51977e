// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the table window, without the window: the felt, the card slots of both
// sides, the piles and sweep rows, the last-take panel, the labels and the two buttons, and
// the thirteen highlight frames. It builds them at their design places (TableGeometry.h),
// finds the one a view element names, and lays the slots out for the active deck style. The
// window, the keys, the narrator and the view all work on this object; it knows none of them.
//
// Every control carries its design name as objectName(); all geometry is in client-area
// pixels of the 766 x 554 design.
#pragma once

#include <array>
#include <vector>

#include "engine/TableView.h"
#include "table/OptionsStorage.h"
#include "table/TableGeometry.h"

class QColor;
class QFont;
class QLabel;
class QPushButton;
class QWidget;

namespace trivo {

class CardSlot;
class FeltShape;
class HighlightFrame;
class PictureStore;
class RaisedBevel;
struct MatchState;

class TableWidgets final : public OptionsWindow {
  public:
    // Builds every control in its starting state on a new client area, a child of `parent`.
    // The highlight frames come later (CreateHighlightFrames). The state's deck style and the
    // pictures' card back are read when the slots are laid out.
    TableWidgets(QWidget* parent, const MatchState& state, const PictureStore& pictures);

    QWidget* ClientArea() const { return client_; }

    // The card slot, pile or sweep picture an element names; table slots past the ten of the
    // design are made on first use. Null for an element that is not a card slot.
    CardSlot* Slot(const ViewElement& element);
    // The highlight frame of TableMark(k) or HandMark(k); null before the frames exist.
    HighlightFrame* Mark(const ViewElement& element);
    QLabel* Label(CaptionId caption) const;  // Label1, Label2, Label4, Ultima, Label5, Label6
    QPushButton* OkButton() const { return BitBtn2; }
    QPushButton* ScoreButton() const { return BConta_Punti; }
    RaisedBevel* LastTakeBevel() const { return BevelPresa; }
    int TableSlotsMade() const { return static_cast<int>(tableSlots_.size()) - 1; }

    // The frames over every table slot made so far and over the player's hand (once, at
    // start-up), and their release at shut-down.
    void CreateHighlightFrames();
    void ReleaseHighlightFrames();
    // Stores the design rectangles of the sixteen card slots (once, at start-up).
    void RecordSlotRects();
    const std::array<QRect, kSlotRectCount + 1>& SlotRects() const { return slotRects_; }
    // Places and sizes every slot and frame for the active deck style, hides the table and
    // sweep pictures and the table marks, and puts the back into both piles.
    void LayoutSlots();

    // Options that colour and name the table. Colours are blue * 65536 + green * 256 + red.
    int BackgroundColour() const override;
    void SetBackgroundColour(int colour) override;  // the window's background around the felt
    int TableColour() const override;
    void SetTableColour(int colour) override;  // the felt Shape1
    // The pile name labels Label5 (computer) and Label6 (player), shown as plain text.
    void SetNameCaptions(const QString& computerName, const QString& playerName) override;

  private:
    void BuildControls(QWidget* parent);
    CardSlot* MakeSlot(const QString& name, const QRect& rect, bool inert);
    QLabel* MakeLabel(const char* name, const QRect& rect, const QColor& colour,
                      const QString& text);
    QPushButton* MakeButton(const char* name, const QRect& rect, const QString& caption);
    CardSlot* ExtraTableSlot(int k);
    void NameCardPlaces();
    void RaiseFrontControls();

    const MatchState& state_;
    const PictureStore& pictures_;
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

// A font of the design: its family at a character height in pixels.
QFont DesignFont(const char* family, int pixels);
// Colour helpers for the blue * 65536 + green * 256 + red form.
QColor ColourFromBgr(int colour);
int BgrFromColour(const QColor& colour);

}  // namespace trivo
