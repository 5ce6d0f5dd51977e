// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <cstdio>

#include "dialogs/DialogParts.h"
#include "dialogs/SharpIcon.h"
#include "engine/Dealing.h"
#include "engine/MatchEnd.h"
#include "engine/MessageTable.h"
#include "engine/PlayerInput.h"
#include "platform/ResourcePaths.h"
#include "platform/SoundPlayer.h"
#include "table/CardSlot.h"
#include "table/HighlightFrame.h"
#include "table/IconAfterFirstFrame.h"
#include "table/KeyboardPlay.h"
#include "table/LiveText.h"
#include "table/MainMenu.h"
#include "table/ReaderKeys.h"
#include "table/SlotLayout.h"
#include "table/TableAccessibility.h"
#include "table/TableNarrator.h"
#include "table/TableShapes.h"
#include "table/TableViewWidgets.h"

namespace trivo {

namespace {

constexpr int kDesignBackground = 32768;  // the toolkit's standard green
constexpr int kDesignFelt = 6408232;
constexpr int kLabelPixels = 18;  // Arial, 18 px character height
// The side's name labels (left 20) end short of the hand slots (left 256).
constexpr int kNameLabelRoom = 256 - 20 - 6;
constexpr int kWindowPixels = 18;  // the window's own font, which the buttons use

const char* const kPlayerHint =
    "Click to select, Right Click to change selection, DblClick to play";

constexpr QPoint kTableSlotPlaces[kShownTableSlots + 1] = {
    {0, 0},     {387, 150}, {311, 270}, {227, 150}, {467, 270}, {547, 150},
    {146, 270}, {611, 270}, {82, 150},  {674, 150}, {18, 270},
};
constexpr int kComputerHandLeft[kHandSlots + 1] = {0, 256, 346, 436};
constexpr int kPlayerHandLeft[kHandSlots + 1] = {0, 436, 346, 256};
constexpr int kComputerHandTop = 5;
constexpr int kPlayerHandTop = 414;
constexpr QSize kCardSize{70, 130};
constexpr int kSweepLeft[kSweepSlotsShown + 1] = {0, 20, 34, 47, 61, 74};

QFont DesignFont(const char* family, int pixels) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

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
        if (visible && !sized_) {
            sized_ = true;
            adjustSize();
        }
        QLabel::setVisible(visible);
    }

  private:
    bool sized_ = false;
};

}  // namespace

QColor ColourFromBgr(int colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int BgrFromColour(const QColor& colour) {
    return colour.blue() * 65536 + colour.green() * 256 + colour.red();
}

TForm1::TForm1(MatchState& state, std::unique_ptr<SoundPlayer> sounds, QWidget* parent)
    : QMainWindow(parent), state_(state), sounds_(std::move(sounds)) {
    setObjectName(QStringLiteral("Form1"));
    UseGamePalette(this);
    setWindowTitle(QStringLiteral("Trivo"));
    SetIconAfterFirstFrame(*this, &ProgramIcon);
    setFont(DesignFont("MS Sans Serif", kWindowPixels));
    InstallTableAccessibility();
    view_ = std::make_unique<TableViewWidgets>(*this);
    BuildControls();
    NameCardPlaces();
    live_ = new LiveText(client_);
    narrator_ = std::make_unique<TableNarrator>(*this, *live_);
    readerKeys_ = std::make_unique<ReaderKeys>(state_, *narrator_,
                                               [this] { return narrator_->HandLeftToRight(); });
    keys_ = new KeyboardPlay(*this);
    BuildMenu();
    // Single fixed border: the client area keeps its design size.
    setFixedSize(sizeHint());
}

TForm1::~TForm1() {
    FormDestroy();
    // The keys follow the focus of the whole program: they go before the cards they look at.
    delete keys_;
    keys_ = nullptr;
}

void TForm1::BuildControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    client_->setFixedSize(kClientWidth, kClientHeight);
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);
    SetBackgroundColour(kDesignBackground);

    Shape1 = new FeltShape(client_);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(8, 140, 749, 269);
    Shape1->SetFillColour(ColourFromBgr(kDesignFelt));

    // Created bottom to top: the order in which overlapping controls lie.
    tableSlots_.assign(kShownTableSlots + 1, nullptr);
    for (int k = 1; k <= kShownTableSlots; ++k) {
        tableSlots_[k] =
            MakeSlot(DesignName("Image", k), QRect(kTableSlotPlaces[k], kCardSize), false);
    }
    for (int k = 1; k <= kHandSlots; ++k) {
        handSlots_[SideComputer][k] =
            MakeSlot(DesignName("Image", 12 + k),
                     QRect(QPoint(kComputerHandLeft[k], kComputerHandTop), kCardSize), false);
    }
    for (int k = 1; k <= kHandSlots; ++k) {
        handSlots_[SidePlayer][k] =
            MakeSlot(DesignName("Image", 18 + k),
                     QRect(QPoint(kPlayerHandLeft[k], kPlayerHandTop), kCardSize), false);
        handSlots_[SidePlayer][k]->setToolTip(QString::fromLatin1(kPlayerHint));
        // Reached by Tab and the play keys while they take input (SetHandSlotEnabled); a click
        // does not move the focus by itself.
        handSlots_[SidePlayer][k]->setFocusPolicy(Qt::NoFocus);
        SetCardPressable(handSlots_[SidePlayer][k], true);
        ConnectPlayerSlot(k);
    }
    for (int n = 1; n <= kSweepSlotsShown; ++n) {
        sweepSlots_[SideComputer][n] =
            MakeSlot(DesignName("Image", 24 + n), QRect(kSweepLeft[n], 60, 32, 44), true);
        sweepSlots_[SideComputer][n]->hide();
    }
    for (int n = 1; n <= kSweepSlotsShown; ++n) {
        sweepSlots_[SidePlayer][n] =
            MakeSlot(DesignName("Image", 29 + n), QRect(kSweepLeft[n], 445, 32, 43), true);
        sweepSlots_[SidePlayer][n]->hide();
    }
    piles_[SideComputer] = MakeSlot(QStringLiteral("Image23"), QRect(20, 35, 61, 38), true);
    piles_[SidePlayer] = MakeSlot(QStringLiteral("Image24"), QRect(20, 475, 61, 37), true);
    for (CardSlot* pile : {piles_[SideComputer], piles_[SidePlayer]}) pile->hide();

    BevelPresa = new RaisedBevel(client_);
    BevelPresa->setObjectName(QStringLiteral("BevelPresa"));
    BevelPresa->setGeometry(560, 12, 137, 71);
    BevelPresa->hide();

    const QColor silver(192, 192, 192);
    const QColor yellow(255, 255, 0);
    const QColor white(255, 255, 255);
    Label1 = MakeLabel("Label1", QRect(575, 22, 115, 26), silver, QStringLiteral("Ultima presa "));
    Label2 = MakeLabel("Label2", QRect(575, 52, 0, 0), white, QString());
    Label4 =
        MakeLabel("Label4", QRect(157, 460, 86, 41), yellow, QStringLiteral("Seleziona Carta"));
    Label5 = MakeLabel("Label5", QRect(20, 10, 0, 0), white, QStringLiteral("Computer"));
    Label6 = MakeLabel("Label6", QRect(20, 520, 0, 0), white, QStringLiteral("Player"));
    Ultima = MakeLabel("Ultima", QRect(657, 424, 80, 41), yellow, QStringLiteral("Ultima"));
    for (QLabel* fixed : {Label4, Ultima}) {
        fixed->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        fixed->setWordWrap(true);
    }

    BitBtn2 = MakeButton("BitBtn2", QRect(530, 443, 86, 62), QStringLiteral("OK"));
    BitBtn2->setIcon(SharpIcon(QString::fromLatin1(kOkGlyph)));
    BitBtn2->setIconSize(QSize(24, 24));
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    BConta_Punti = MakeButton("BConta_Punti", QRect(530, 464, 121, 49), QStringLiteral("Punti..."));
    BConta_Punti->setIcon(SharpIcon(QString::fromLatin1(kSmileyGlyph)));
    BConta_Punti->setIconSize(QSize(16, 16));
    BConta_Punti->setAccessibleName(SpokenCaption(BConta_Punti->text()));
    connect(BConta_Punti, &QPushButton::clicked, this, &TForm1::BConta_PuntiClick);
}

CardSlot* TForm1::MakeSlot(const QString& name, const QRect& rect, bool inert) {
    auto* slot = new CardSlot(client_);
    slot->setObjectName(name);
    slot->setGeometry(rect);
    slot->SetInert(inert);
    return slot;
}

QLabel* TForm1::MakeLabel(const char* name, const QRect& rect, const QColor& colour,
                          const QString& text) {
    QLabel* label = rect.isEmpty() ? new SizedWhenShownLabel(client_) : new QLabel(client_);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);  // names come from outside: never markup
    label->setFont(DesignFont("Arial", kLabelPixels));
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

QPushButton* TForm1::MakeButton(const char* name, const QRect& rect, const QString& caption) {
    auto* button = new QPushButton(caption, client_);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(rect);
    button->setFocusPolicy(Qt::TabFocus);
    button->hide();
    return button;
}

void TForm1::ConnectPlayerSlot(int k) {
    CardSlot* slot = handSlots_[SidePlayer][k];
    connect(slot, &CardSlot::Clicked, this, [this, k] { Image19Click(k); });
    connect(slot, &CardSlot::MouseUp, this,
            [this, k](bool right, bool ctrl) { Image19MouseUp(k, right, ctrl); });
    connect(slot, &CardSlot::DoubleClicked, this, [this, k] { Image19DblClick(k); });
}

void TForm1::NameCardPlaces() {
    for (std::size_t k = 1; k < tableSlots_.size(); ++k) {
        TableNarrator::SetPlace(tableSlots_[k], CardPlace::Table);
    }
    for (int k = 1; k <= kHandSlots; ++k) {
        TableNarrator::SetPlace(handSlots_[SideComputer][k], CardPlace::ComputerHand);
        TableNarrator::SetPlace(handSlots_[SidePlayer][k], CardPlace::PlayerHand, k);
    }
    for (int n = 1; n <= kSweepSlotsShown; ++n) {
        TableNarrator::SetPlace(sweepSlots_[SideComputer][n], CardPlace::ComputerSweep);
        TableNarrator::SetPlace(sweepSlots_[SidePlayer][n], CardPlace::PlayerSweep);
    }
    TableNarrator::SetPlace(piles_[SideComputer], CardPlace::ComputerPile);
    TableNarrator::SetPlace(piles_[SidePlayer], CardPlace::PlayerPile);
}

void TForm1::BuildMenu() {
    // Menus keep the desktop's menu font; the window's 18 px font is the buttons'.
    menuBar()->setFont(QApplication::font("QMenuBar"));
    menu_ = new MainMenu(menuBar());
    connect(menu_->NuovaPartita1, &QAction::triggered, this, &TForm1::NuovaPartita1Click);
    connect(menu_->InterrompiPartita1, &QAction::triggered, this, &TForm1::InterrompiPartita1Click);
    connect(menu_->Punti21, &QAction::triggered, this, &TForm1::Punti21Click);
    connect(menu_->Esci1, &QAction::triggered, this, &TForm1::Esci1Click);
    // F1 opens the help as "&Contents" does, Ctrl+N and Ctrl+Q are New and Exit, F10 opens the
    // first menu, as desktop users expect; the captions stay as they are. A disabled item's
    // key does nothing, as the item would.
    auto addKey = [this](const QKeySequence& keys, const char* name, auto&& command) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setObjectName(QLatin1String(name));
        connect(shortcut, &QShortcut::activated, this, command);
    };
    addKey(QKeySequence(Qt::Key_F1), "HelpKey", [this] { menu_->Contents1->trigger(); });
    addKey(QKeySequence(Qt::CTRL | Qt::Key_N), "NewKey",
           [this] { menu_->NuovaPartita1->trigger(); });
    addKey(QKeySequence(Qt::CTRL | Qt::Key_Q), "ExitKey", [this] { menu_->Esci1->trigger(); });
    addKey(QKeySequence(Qt::Key_F10), "MenuKey", [this] {
        menuBar()->setFocus(Qt::ShortcutFocusReason);
        menuBar()->setActiveAction(menu_->File1->menuAction());
    });
}

void TForm1::FormCreate(GameHost& host) {
    host_ = &host;
    const bool picturesLoaded = pictures_.LoadPictureSets();
    RecordSlotRects();
    CreateHighlightFrames();
    if (!picturesLoaded) {
        // The sets are already released; the game goes on with empty pictures and without
        // the options file.
        host.ShowMessage(" Errore ");
        return;
    }
    ReadOptionsFile(OptionHolders(), optionsFile_.IsEmpty() ? OptionsFilePath() : optionsFile_);
}

OptionsTargets TForm1::OptionHolders() {
    return OptionsTargets{state_,
                          *menu_,
                          pictures_,
                          *sounds_,
                          *this,
                          [this](const QString& text) {
                              if (saveFailuresOnStderr_)
                                  std::fprintf(stderr, "trivo: %s\n", qPrintable(text));
                              else if (host_ != nullptr)
                                  host_->ShowMessage(text.toStdString());
                          },
                          optionsAtStart_};
}

void TForm1::FormDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    pictures_.Release();
    for (HighlightFrame*& mark : tableMarks_) {
        delete mark;
        mark = nullptr;
    }
    for (HighlightFrame*& mark : handMarks_) {
        delete mark;
        mark = nullptr;
    }
    WriteOptionsFile(OptionHolders(), optionsFile_.IsEmpty() ? OptionsFilePath() : optionsFile_);
}

void TForm1::SaveOptionsNow(bool failuresOnStderr) {
    const bool before = saveFailuresOnStderr_;
    saveFailuresOnStderr_ = before || failuresOnStderr;
    WriteOptionsFile(OptionHolders(), optionsFile_.IsEmpty() ? OptionsFilePath() : optionsFile_);
    saveFailuresOnStderr_ = before;
}

TableView& TForm1::View() { return *view_; }

int TForm1::BackgroundColour() const {
    return BgrFromColour(client_->palette().color(QPalette::Window));
}

void TForm1::SetBackgroundColour(int colour) {
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, ColourFromBgr(colour));
    client_->setPalette(palette);
}

int TForm1::TableColour() const { return BgrFromColour(Shape1->FillColour()); }

void TForm1::SetTableColour(int colour) { Shape1->SetFillColour(ColourFromBgr(colour)); }

void TForm1::SetNameCaptions(const QString& computerName, const QString& playerName) {
    ShowName(Label5, computerName);
    ShowName(Label6, playerName);
}

void TForm1::ShowName(QLabel* label, const QString& name) {
    // Sized to its text, up to the hand slots that start at the left edge of Image13.
    label->setText(FitName(name, label->font(), kNameLabelRoom));
    label->adjustSize();
}

CardSlot* TForm1::Slot(const ViewElement& element) {
    const int side = element.side;
    const int index = element.index;
    const bool sideOk = side == SideComputer || side == SidePlayer;
    switch (element.group) {
        case ViewGroup::TableSlot:
            if (index < 1 || index > kTableCapacity) return nullptr;
            return index <= kShownTableSlots ? tableSlots_[index] : ExtraTableSlot(index);
        case ViewGroup::HandSlot:
            return sideOk && index >= 1 && index <= kHandSlots ? handSlots_[side][index] : nullptr;
        case ViewGroup::PileImage:
            return sideOk ? piles_[side] : nullptr;
        case ViewGroup::SweepSlot:
            return sideOk && index >= 1 && index <= kSweepSlotsShown ? sweepSlots_[side][index]
                                                                     : nullptr;
        default:
            return nullptr;
    }
}

HighlightFrame* TForm1::Mark(const ViewElement& element) {
    const int index = element.index;
    if (element.group == ViewGroup::HandMark) {
        return index >= 1 && index <= kHandSlots ? handMarks_[index] : nullptr;
    }
    if (element.group != ViewGroup::TableMark || index < 1 || index > kTableCapacity) {
        return nullptr;
    }
    if (index > kShownTableSlots) ExtraTableSlot(index);  // a mark comes with its slot
    return index < static_cast<int>(tableMarks_.size()) ? tableMarks_[index] : nullptr;
}

QLabel* TForm1::Label(CaptionId caption) const {
    switch (caption) {
        case CaptionId::Label1:
            return Label1;
        case CaptionId::Label2:
            return Label2;
        case CaptionId::Label4:
            return Label4;
        case CaptionId::Ultima:
            return Ultima;
        case CaptionId::Label5:
            return Label5;
        case CaptionId::Label6:
            return Label6;
        case CaptionId::BConta_Punti:
            return nullptr;
    }
    return nullptr;
}

CardSlot* TForm1::ExtraTableSlot(int k) {
    // Slots (and their frames) past the design's ten are made in order up to k.
    while (static_cast<int>(tableSlots_.size()) <= k) {
        const int next = static_cast<int>(tableSlots_.size());
        const QRect rect =
            StyledSlotRect(ExtraTableSlotDesignRect(next), state_.DeckStyle, resizeApplied_);
        const bool beneath = ExtraTableSlotLiesBeneath(next);
        CardSlot* slot = MakeSlot(DesignName("TableSlot", next), rect, false);
        TableNarrator::SetPlace(slot, CardPlace::Table);
        slot->hide();
        if (beneath) {
            slot->stackUnder(tableSlots_[1]);
        } else {
            slot->raise();
        }
        tableSlots_.push_back(slot);
        if (!tableMarks_.empty()) {
            auto* mark = new HighlightFrame(client_);
            mark->setObjectName(DesignName("TableMark", next));
            mark->setGeometry(MarkRect(rect));
            if (beneath) {
                mark->stackUnder(tableSlots_[1]);  // right above its own slot
            } else {
                mark->raise();
            }
            tableMarks_.push_back(mark);
        }
    }
    return tableSlots_[k];
}

void TForm1::RecordSlotRects() {
    for (int k = 1; k <= kShownTableSlots; ++k) slotRects_[k] = tableSlots_[k]->geometry();
    for (int k = 1; k <= kHandSlots; ++k) {
        slotRects_[kShownTableSlots + k] = handSlots_[SideComputer][k]->geometry();
        slotRects_[kShownTableSlots + kHandSlots + k] = handSlots_[SidePlayer][k]->geometry();
    }
}

void TForm1::CreateHighlightFrames() {
    tableMarks_.assign(tableSlots_.size(), nullptr);
    for (std::size_t k = 1; k < tableSlots_.size(); ++k) {
        tableMarks_[k] = new HighlightFrame(client_);
        tableMarks_[k]->setObjectName(DesignName("TableMark", static_cast<int>(k)));
    }
    for (int k = 1; k <= kHandSlots; ++k) {
        handMarks_[k] = new HighlightFrame(client_);
        handMarks_[k]->setObjectName(DesignName("HandMark", k));
    }
    for (int k = 1; k <= kHandSlots; ++k) handSlots_[SidePlayer][k]->raise();
    RaiseFrontControls();
}

void TForm1::RaiseFrontControls() {
    // Piles over their fanned sweep rows, the panel's labels over its frame, and the two
    // buttons over everything.
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        for (int n = 1; n <= kSweepSlotsShown; ++n) sweepSlots_[side][n]->raise();
    }
    piles_[SideComputer]->raise();
    piles_[SidePlayer]->raise();
    for (QWidget* front : std::initializer_list<QWidget*>{
             BevelPresa, Label1, Label2, Label4, Label5, Label6, Ultima, BitBtn2, BConta_Punti}) {
        front->raise();
    }
}

void TForm1::LayoutSlots() {
    const int style = state_.DeckStyle;
    for (int k = 1; k <= kShownTableSlots; ++k) tableSlots_[k]->setGeometry(slotRects_[k]);
    resizeApplied_ = ResizeApplies(style, tableSlots_[1]->height());

    for (std::size_t k = 1; k < tableSlots_.size(); ++k) {
        const QRect design =
            k <= kShownTableSlots ? slotRects_[k] : ExtraTableSlotDesignRect(static_cast<int>(k));
        tableSlots_[k]->hide();
        tableSlots_[k]->setGeometry(StyledSlotRect(design, style, resizeApplied_));
    }
    for (std::size_t k = 1; k < tableMarks_.size(); ++k) {
        if (tableMarks_[k] == nullptr) continue;
        tableMarks_[k]->setGeometry(MarkRect(tableSlots_[k]->geometry()));
        tableMarks_[k]->hide();
    }
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        for (int k = 1; k <= kHandSlots; ++k) {
            const int entry = kShownTableSlots + (side - 1) * kHandSlots + k;
            CardSlot* slot = handSlots_[side][k];
            slot->setGeometry(StyledSlotRect(slotRects_[entry], style, resizeApplied_));
            slot->raise();
        }
    }
    for (int k = 1; k <= kHandSlots; ++k) {
        if (handMarks_[k] != nullptr) {
            handMarks_[k]->setGeometry(MarkRect(handSlots_[SidePlayer][k]->geometry()));
        }
    }
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        for (int n = 1; n <= kSweepSlotsShown; ++n) sweepSlots_[side][n]->hide();
    }
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        piles_[side]->SetPicture(pictures_.CardPicture(0));
    }
    RaiseFrontControls();
    keys_->CardsMoved();
}

void TForm1::AfterInput() {
    // The focus first: a reader says the news after the object the focus reached, so the news
    // is not cut off.
    keys_->SettleFocus();
    narrator_->HandChanged();
    narrator_->Flush();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    if (keys_->HandleKey(event)) return;
    if (readerKeys_ != nullptr && readerKeys_->HandleKey(event)) return;
    QMainWindow::keyPressEvent(event);
}

bool TForm1::focusNextPrevChild(bool next) {
    return keys_->MoveFocus(next) || QMainWindow::focusNextPrevChild(next);
}

void TForm1::Image19Click(int k) {
    if (game_ == nullptr) return;
    trivo::Image19Click(*game_, k);
    AfterInput();
}

void TForm1::Image19MouseUp(int k, bool rightButton, bool ctrlHeld) {
    if (game_ == nullptr) return;
    const int before = state_.OptionCursor[k];
    trivo::Image19MouseUp(*game_, k, rightButton, ctrlHeld);
    if (state_.OptionCursor[k] != before) narrator_->ChoiceStepped(k);
    AfterInput();
}

void TForm1::Image19DblClick(int k) {
    if (game_ == nullptr) return;
    trivo::Image19DblClick(*game_, k);
    AfterInput();
}

void TForm1::BitBtn2Click() {
    if (game_ == nullptr) return;
    trivo::BitBtn2Click(*game_);
    AfterInput();
}

void TForm1::BConta_PuntiClick() {
    if (game_ == nullptr) return;
    trivo::BConta_PuntiClick(*game_);
    AfterInput();
}

void TForm1::NuovaPartita1Click() {
    if (game_ == nullptr) return;
    NewMatchCommand(*game_);
    AfterInput();
}

void TForm1::InterrompiPartita1Click() {
    if (game_ == nullptr) return;
    StopMatchCommand(*game_);
    AfterInput();
}

void TForm1::Punti21Click() {
    if (QDialog* scoreList = scoreList_.Get()) scoreList->exec();
}

void TForm1::Esci1Click() {
    // No confirmation, also during a match.
    GameHost* host = game_ != nullptr ? &game_->host : host_;
    if (host != nullptr) host->ShowMessage(MessageText(MsgFarewell, state_.Language));
    close();
}

}  // namespace trivo
