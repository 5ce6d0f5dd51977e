// SPDX-License-Identifier: GPL-3.0-or-later
// Building the table's controls at their design places, the frames made at start-up, and the
// looks the options set on them (colours, the side's names).
#include "table/TableWidgets.h"

#include <QLabel>
#include <QPushButton>

#include "dialogs/DialogParts.h"
#include "dialogs/SharpIcon.h"
#include "engine/Type_Var.h"
#include "platform/ResourcePaths.h"
#include "table/CardSlot.h"
#include "table/HighlightFrame.h"
#include "table/SlotLayout.h"
#include "table/TableAccessibility.h"
#include "table/TableShapes.h"

namespace trivo {

namespace {

// The constructor makes the controls as children of one fixed-size client area, then records where
// the card pictures lie for assistive technology, which needs the slots to exist. Slot arrays
// count from 1, with entry 0 unused. Table slots past the design's ten are made on demand by
// ExtraTableSlot, which gives them frames only once CreateHighlightFrames has filled tableMarks_.
// Colours go in and out as integers with red in the lowest byte, and are kept in the widgets
// rather than in fields here.
constexpr int kDesignBackground = 32768;  // the toolkit's standard green
// Split by ColourFromBgr this gives red 40, green 200, blue 97: 97 * 65536 + 200 * 256 + 40.
constexpr int kDesignFelt = 6408232;
constexpr int kLabelPixels = 18;  // Arial, 18 px character height

const char* const kPlayerHint =
    "Click to select, Right Click to change selection, DblClick to play";

QString DesignName(const char* prefix, int number) {
    return QString::fromLatin1(prefix) + QString::number(number);
}

// A label sized to its text, but only once it is first shown: measuring the text loads the
// font face, which a window that starts with every label hidden would otherwise load before
// its first paint. Later captions size it themselves (SetCaption, ShowName).
class SizedWhenShownLabel final : public QLabel {
  public:
    using QLabel::QLabel;
    void setVisible(bool visible) override {
        // hide() also comes through here, with visible false, so the hide() in MakeLabel neither
        // measures the text nor uses up the one sizing.
        if (visible && !sized_) {
            sized_ = true;
            adjustSize();
        }
        QLabel::setVisible(visible);
    }

  private:
    bool sized_ = false;
};

// Label5 or Label6 shows a side's name, cut at the end when it is too long for its room: sized
// to its text, up to the hand slots that start at the left edge of Image13.
void ShowName(QLabel* label, const QString& name) {
    // The room is 256 - 20 - 6 = 230 pixels, measured in the label's own font, so the font must be
    // set before the name.
    label->setText(FitName(name, label->font(), kNameLabelRoom));
    label->adjustSize();
}

}  // namespace

QFont DesignFont(const char* family, int pixels) {
    QFont font(QString::fromLatin1(family));
    // A size in pixels, unlike one in points, does not change with the screen's logical
    // resolution, so the text keeps fitting the fixed design rectangles.
    font.setPixelSize(pixels);
    return font;
}

QColor ColourFromBgr(int colour) {
    // The lowest byte is red and the third is blue, the reverse of Qt's QRgb order. 32768 is
    // 0x008000, so it becomes red 0, green 128, blue 0.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int BgrFromColour(const QColor& colour) {
    // The inverse of ColourFromBgr: green 128 alone gives 128 * 256 = 32768. Alpha is dropped.
    return colour.blue() * 65536 + colour.green() * 256 + colour.red();
}

TableWidgets::TableWidgets(QWidget* parent, const MatchState& state, const PictureStore& pictures)
    : state_(state), pictures_(pictures) {
    BuildControls(parent);
    NameCardPlaces();
}

void TableWidgets::BuildControls(QWidget* parent) {
    client_ = new QWidget(parent);
    client_->setObjectName(QStringLiteral("ClientArea"));
    client_->setFixedSize(kClientWidth, kClientHeight);
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // background colour would not show.
    client_->setAutoFillBackground(true);
    SetBackgroundColour(kDesignBackground);

    // Made before the card slots, so the felt lies beneath them.
    Shape1 = new FeltShape(client_);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(kFeltRect);
    Shape1->SetFillColour(ColourFromBgr(kDesignFelt));

    // Created bottom to top: the order in which overlapping controls lie.
    tableSlots_.assign(kShownTableSlots + 1, nullptr);
    for (int k = 1; k <= kShownTableSlots; ++k) {
        tableSlots_[k] =
            MakeSlot(DesignName("Image", k), QRect(kTableSlotPlaces[k], kCardSize), false);
    }
    for (int k = 1; k <= kHandSlots; ++k) {
        // The object names continue the design's numbering: computer slot 1 is Image13, while the
        // player's slot 1 below is Image19.
        handSlots_[SideComputer][k] =
            MakeSlot(DesignName("Image", 12 + k),
                     QRect(QPoint(kComputerHandLeft[k], kComputerHandTop), kCardSize), false);
    }
    for (int k = 1; k <= kHandSlots; ++k) {
        CardSlot* card =
            MakeSlot(DesignName("Image", 18 + k),
                     QRect(QPoint(kPlayerHandLeft[k], kPlayerHandTop), kCardSize), false);
        card->setToolTip(QString::fromLatin1(kPlayerHint));
        // Reached by Tab and the play keys while they take input (SetHandSlotEnabled); a click
        // does not move the focus by itself.
        card->setFocusPolicy(Qt::NoFocus);
        SetCardPressable(card, true);
        handSlots_[SidePlayer][k] = card;
    }
    for (int n = 1; n <= kSweepSlotsShown; ++n) {
        sweepSlots_[SideComputer][n] =
            MakeSlot(DesignName("Image", 24 + n),
                     QRect(QPoint(kSweepLeft[n], kComputerSweepTop), kComputerSweepSize), true);
        // Sweep cards and piles start hidden, unlike the table and hand slots, which are left to
        // show with their parent.
        sweepSlots_[SideComputer][n]->hide();
    }
    for (int n = 1; n <= kSweepSlotsShown; ++n) {
        sweepSlots_[SidePlayer][n] =
            MakeSlot(DesignName("Image", 29 + n),
                     QRect(QPoint(kSweepLeft[n], kPlayerSweepTop), kPlayerSweepSize), true);
        sweepSlots_[SidePlayer][n]->hide();
    }
    piles_[SideComputer] = MakeSlot(QStringLiteral("Image23"), kComputerPileRect, true);
    piles_[SidePlayer] = MakeSlot(QStringLiteral("Image24"), kPlayerPileRect, true);
    for (CardSlot* pile : {piles_[SideComputer], piles_[SidePlayer]}) pile->hide();

    BevelPresa = new RaisedBevel(client_);
    BevelPresa->setObjectName(QStringLiteral("BevelPresa"));
    BevelPresa->setGeometry(kLastTakeRect);
    BevelPresa->hide();

    const QColor silver(192, 192, 192);
    const QColor yellow(255, 255, 0);
    const QColor white(255, 255, 255);
    Label1 = MakeLabel("Label1", QRect(575, 22, 115, 26), silver, QStringLiteral("Ultima presa "));
    // A 0 x 0 rectangle gives only a position; MakeLabel takes it to mean a label sized to its
    // text.
    Label2 = MakeLabel("Label2", QRect(575, 52, 0, 0), white, QString());
    Label4 =
        MakeLabel("Label4", QRect(157, 460, 86, 41), yellow, QStringLiteral("Seleziona Carta"));
    Label5 = MakeLabel("Label5", QRect(20, 10, 0, 0), white, QStringLiteral("Computer"));
    Label6 = MakeLabel("Label6", QRect(20, 520, 0, 0), white, QStringLiteral("Player"));
    Ultima = MakeLabel("Ultima", QRect(657, 424, 80, 41), yellow, QStringLiteral("Ultima"));
    // These two keep a fixed design size, so a longer caption wraps inside it instead of widening
    // the label.
    for (QLabel* fixed : {Label4, Ultima}) {
        fixed->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        fixed->setWordWrap(true);
    }

    BitBtn2 = MakeButton("BitBtn2", kOkButtonRect, QStringLiteral("OK"));
    BitBtn2->setIcon(SharpIcon(QString::fromLatin1(kOkGlyph)));
    BitBtn2->setIconSize(QSize(24, 24));
    // This rectangle overlaps the OK button's: both start at x 530, and this one's top, 464, lies
    // within the other's 443 to 504. Being made later, it is stacked above.
    BConta_Punti = MakeButton("BConta_Punti", kScoreButtonRect, QStringLiteral("Punti..."));
    BConta_Punti->setIcon(SharpIcon(QString::fromLatin1(kSmileyGlyph)));
    BConta_Punti->setIconSize(QSize(16, 16));
    BConta_Punti->setAccessibleName(SpokenCaption(BConta_Punti->text()));
}

CardSlot* TableWidgets::MakeSlot(const QString& name, const QRect& rect, bool inert) {
    auto* slot = new CardSlot(client_);
    slot->setObjectName(name);
    slot->setGeometry(rect);
    slot->SetInert(inert);
    return slot;
}

QLabel* TableWidgets::MakeLabel(const char* name, const QRect& rect, const QColor& colour,
                                const QString& text) {
    // The same isEmpty test decides the class here and the placing below; the two must agree, or a
    // label without a size would never get one.
    QLabel* label = rect.isEmpty() ? new SizedWhenShownLabel(client_) : new QLabel(client_);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);  // names come from outside: never markup
    label->setFont(DesignFont("Arial", kLabelPixels));
    // Changing one role in a copy of the palette leaves the label's other colours as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setText(text);
    if (rect.isEmpty()) {
        label->move(rect.topLeft());  // sized to its text when first shown
    } else {
        label->setGeometry(rect);
    }
    label->hide();
    return label;
}

QPushButton* TableWidgets::MakeButton(const char* name, const QRect& rect, const QString& caption) {
    auto* button = new QPushButton(caption, client_);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(rect);
    // Tab reaches the button, but a mouse click does not move the focus to it.
    button->setFocusPolicy(Qt::TabFocus);
    button->hide();
    return button;
}

void TableWidgets::NameCardPlaces() {
    // Entry 0 is null, so the loop starts at 1. Slots added later get their place in
    // ExtraTableSlot.
    for (std::size_t k = 1; k < tableSlots_.size(); ++k) {
        SetCardPlace(tableSlots_[k], CardPlace::Table);
    }
    for (int k = 1; k <= kHandSlots; ++k) {
        SetCardPlace(handSlots_[SideComputer][k], CardPlace::ComputerHand);
        // The slot number passed here is what lets the narrator add what this card would take; the
        // computer's cards keep the default 0.
        SetCardPlace(handSlots_[SidePlayer][k], CardPlace::PlayerHand, k);
    }
    for (int n = 1; n <= kSweepSlotsShown; ++n) {
        SetCardPlace(sweepSlots_[SideComputer][n], CardPlace::ComputerSweep);
        SetCardPlace(sweepSlots_[SidePlayer][n], CardPlace::PlayerSweep);
    }
    SetCardPlace(piles_[SideComputer], CardPlace::ComputerPile);
    SetCardPlace(piles_[SidePlayer], CardPlace::PlayerPile);
}

// The vector's size is the next number to make. With ten slots it holds 11 entries, so k = 12
// makes 11 and 12, while k = 5 makes nothing and returns the existing slot.
CardSlot* TableWidgets::ExtraTableSlot(int k) {
    // Slots (and their frames) past the design's ten are made in order up to k.
    while (static_cast<int>(tableSlots_.size()) <= k) {
        const int next = static_cast<int>(tableSlots_.size());
        // A slot made in mid-game takes the current deck style and resize setting, so that it
        // matches those already laid out.
        const QRect rect =
            StyledSlotRect(ExtraTableSlotDesignRect(next), state_.DeckStyle, resizeApplied_);
        const bool beneath = ExtraTableSlotLiesBeneath(next);
        CardSlot* slot = MakeSlot(DesignName("TableSlot", next), rect, false);
        SetCardPlace(slot, CardPlace::Table);
        slot->hide();
        if (beneath) {
            // Slot 1 is the first table slot made, so going under it puts the new card below the
            // design's row but still above the felt.
            slot->stackUnder(tableSlots_[1]);
        } else {
            slot->raise();
        }
        tableSlots_.push_back(slot);
        // While no frames exist the slot goes without one; CreateHighlightFrames later covers all
        // slots made by then, since it sizes its list from tableSlots_.
        if (!tableMarks_.empty()) {
            auto* mark = new HighlightFrame(client_);
            mark->setObjectName(DesignName("TableMark", next));
            mark->setGeometry(MarkRect(rect));
            if (beneath) {
                mark->stackUnder(tableSlots_[1]);  // right above its own slot
            } else {
                mark->raise();
            }
            // Slot and frame are appended in the same pass, so index k means the same table place
            // in both lists.
            tableMarks_.push_back(mark);
        }
    }
    return tableSlots_[k];
}

void TableWidgets::CreateHighlightFrames() {
    tableMarks_.assign(tableSlots_.size(), nullptr);
    for (std::size_t k = 1; k < tableSlots_.size(); ++k) {
        tableMarks_[k] = new HighlightFrame(client_);
        tableMarks_[k]->setObjectName(DesignName("TableMark", static_cast<int>(k)));
    }
    for (int k = 1; k <= kHandSlots; ++k) {
        handMarks_[k] = new HighlightFrame(client_);
        handMarks_[k]->setObjectName(DesignName("HandMark", k));
    }
    // The new frames were stacked on top of everything, so the player's cards are raised above
    // them again. Going from 1 to 3 leaves card 3 uppermost where they overlap.
    for (int k = 1; k <= kHandSlots; ++k) handSlots_[SidePlayer][k]->raise();
    RaiseFrontControls();
}

void TableWidgets::ReleaseHighlightFrames() {
    // The loop takes the pointers by reference, so the stored entries become null and none is left
    // pointing at a deleted frame. Deleting the null entry 0 does nothing, and a second call is
    // harmless.
    for (HighlightFrame*& mark : tableMarks_) {
        delete mark;
        mark = nullptr;
    }
    for (HighlightFrame*& mark : handMarks_) {
        delete mark;
        mark = nullptr;
    }
}

int TableWidgets::BackgroundColour() const {
    // The palette is the only place the colour is kept, so this reads back what
    // SetBackgroundColour last put there.
    return BgrFromColour(client_->palette().color(QPalette::Window));
}

void TableWidgets::SetBackgroundColour(int colour) {
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, ColourFromBgr(colour));
    client_->setPalette(palette);
}

int TableWidgets::TableColour() const { return BgrFromColour(Shape1->FillColour()); }

void TableWidgets::SetTableColour(int colour) { Shape1->SetFillColour(ColourFromBgr(colour)); }

void TableWidgets::SetNameCaptions(const QString& computerName, const QString& playerName) {
    // Both labels are refitted on each call, so a shorter name also shrinks its label again.
    ShowName(Label5, computerName);
    ShowName(Label6, playerName);
}

}  // namespace trivo
