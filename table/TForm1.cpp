// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include "dialogs/DialogParts.h"
#include "engine/CardNames.h"
#include "engine/Dealing.h"
#include "engine/MatchEnd.h"
#include "engine/MessageTable.h"
#include "engine/PlayerInput.h"
#include "platform/ResourcePaths.h"
#include "platform/SoundPlayer.h"
#include "table/CardSlot.h"
#include "table/IconAfterFirstFrame.h"
#include "table/KeyboardPlay.h"
#include "table/LiveText.h"
#include "table/MainMenu.h"
#include "table/PlayerHint.h"
#include "table/ReaderKeys.h"
#include "table/TableNarrator.h"
#include "table/TableOptionsFile.h"
#include "table/TableViewWidgets.h"
#include "table/TableWidgets.h"

namespace trivo {

namespace {

constexpr int kWindowPixels = 18;  // the window's own font, which the buttons use

}  // namespace

TForm1::TForm1(MatchState& state, std::unique_ptr<SoundPlayer> sounds, QWidget* parent)
    : QMainWindow(parent), state_(state), sounds_(std::move(sounds)) {
    setObjectName(QStringLiteral("Form1"));
    UseGamePalette(this);
    setWindowTitle(QStringLiteral("Trivo"));
    SetIconAfterFirstFrame(*this, &ProgramIcon);
    setFont(DesignFont("MS Sans Serif", kWindowPixels));
    InstallTableAccessibility();
    widgets_ = std::make_unique<TableWidgets>(this, state_, pictures_);
    setCentralWidget(widgets_->ClientArea());
    ConnectPlayerCards();
    live_ = new LiveText(widgets_->ClientArea());
    narrator_ = std::make_unique<TableNarrator>(*widgets_, state_, *live_);
    readerKeys_ = std::make_unique<ReaderKeys>(state_, *narrator_,
                                               [this] { return narrator_->HandLeftToRight(); });
    keys_ = new KeyboardPlay(*widgets_, this);
    connect(keys_, &KeyboardPlay::CardClicked, this, &TForm1::Image19Click);
    connect(keys_, &KeyboardPlay::CardRightClicked, this,
            [this](int k) { Image19MouseUp(k, true, false); });
    connect(keys_, &KeyboardPlay::CardDoubleClicked, this, &TForm1::Image19DblClick);
    connect(keys_, &KeyboardPlay::HintWanted, this, &TForm1::ShowHint);
    connect(keys_, &KeyboardPlay::NothingChanged, this, [this](bool noCard) {
        narrator_->Answer(ReaderKeys::IdleKeyText(
            state_.Language, noCard ? IdleKey::NoCard : IdleKey::AlreadyChosen));
    });
    connect(keys_, &KeyboardPlay::SelectedWhereFocused, this, [this](int k) {
        narrator_->Answer(narrator_->SpokenName(widgets_->Slot(HandSlot(SidePlayer, k))));
    });
    view_ = std::make_unique<TableViewWidgets>(*widgets_, pictures_, *keys_, *narrator_);
    BuildMenu();
    options_ = std::make_unique<TableOptionsFile>(state_, *menu_, pictures_, *sounds_, *widgets_);
    // Single fixed border: the client area keeps its design size.
    setFixedSize(sizeHint());
}

TForm1::~TForm1() {
    // Runs while the child widgets that hold the colours still exist, as the save reads them back
    // from there. It does nothing when it has run before.
    FormDestroy();
    // The keys follow the focus of the whole program: they go before the cards they look at.
    delete keys_;
    keys_ = nullptr;
}

void TForm1::ConnectPlayerCards() {
    for (int k = 1; k <= kHandSlots; ++k) {
        CardSlot* slot = widgets_->Slot(HandSlot(SidePlayer, k));
        connect(slot, &CardSlot::Clicked, this, [this, k] { Image19Click(k); });
        connect(slot, &CardSlot::MouseUp, this,
                [this, k](bool right, bool ctrl) { Image19MouseUp(k, right, ctrl); });
        connect(slot, &CardSlot::DoubleClicked, this, [this, k] { Image19DblClick(k); });
    }
    connect(widgets_->OkButton(), &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(widgets_->ScoreButton(), &QPushButton::clicked, this, &TForm1::BConta_PuntiClick);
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
        // Owned by the window, which deletes it. The commands below trigger the menu's action
        // instead of calling the handler, which is what makes a disabled item's key do nothing.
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

void TForm1::SetOptionsFile(const QString& path) { options_->SetPath(path); }

void TForm1::FormCreate(GameHost& host) {
    host_ = &host;
    options_->SetHost(host);
    const bool picturesLoaded = pictures_.LoadPictureSets();
    widgets_->RecordSlotRects();
    widgets_->CreateHighlightFrames();
    if (!picturesLoaded) {
        // The sets are already released; the game goes on with empty pictures and without
        // the options file.
        host.ShowMessage(" Errore ");
        return;
    }
    options_->Read();
}

void TForm1::FormDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    pictures_.Release();
    widgets_->ReleaseHighlightFrames();
    options_->Write();
}

TableView& TForm1::View() { return *view_; }

QString TForm1::SpokenCardName(const QWidget* card) const { return narrator_->SpokenName(card); }

QString TForm1::HandKeysHint() const {
    if (!keys_->KeyHintDue() || narrator_->Terse()) return {};
    return QString::fromUtf8(HandKeysText(state_.Language));
}

void TForm1::PressHandCard(int k) { keys_->PlayFromOutside(k); }

void TForm1::ShowHint() {
    if (aidsWord_) {
        narrator_->Answer(aidsWord_());
        return;
    }
    if (game_ != nullptr) ShowPlayerHint(*game_, *narrator_, *keys_);
}

// Ends each handler that passes an input to the game, so focus and announcements are worked out
// from the state the move has left.
void TForm1::AfterInput() {
    // The focus first: a reader says the news after the object the focus reached, so the news
    // is not cut off.
    keys_->SettleFocus();
    narrator_->HandChanged();
    narrator_->Flush();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // The key of an item disabled for now reaches the window: a word instead of silence.
    if (aidsWord_) {
        const QKeySequence pressed(event->keyCombination());
        for (const QKeySequence& key : aidsKeys_) {
            if (key == pressed) {
                narrator_->Answer(aidsWord_());
                return;
            }
        }
    }
    if (keys_->HandleKey(event)) return;
    if (readerKeys_ != nullptr && readerKeys_->HandleKey(event)) return;
    QMainWindow::keyPressEvent(event);
}

bool TForm1::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab come through here. Qt's own focus order is used only when MoveFocus
    // returns false.
    return keys_->MoveFocus(next) || QMainWindow::focusNextPrevChild(next);
}

void TForm1::Image19Click(int k) {
    // Until a game is attached the handlers do nothing; the test guards the dereference below.
    if (game_ == nullptr) return;
    // The qualifier is needed: inside the class the plain name finds this member, not the game's
    // free function.
    trivo::Image19Click(*game_, k);
    AfterInput();
}

void TForm1::Image19MouseUp(int k, bool rightButton, bool ctrlHeld) {
    if (game_ == nullptr) return;
    const int before = state_.OptionCursor[k];
    trivo::Image19MouseUp(*game_, k, rightButton, ctrlHeld);
    if (state_.OptionCursor[k] != before) {
        narrator_->ChoiceStepped(k);
    } else if ((rightButton || ctrlHeld) && k >= 1 && k <= kHandSlots &&
               state_.Hands[SidePlayer][k] != 0 && game_->display.SelectedHandSlot == k) {
        // Space (or a right click) on a card with no other capture: a word, not silence.
        narrator_->Answer(ReaderKeys::IdleKeyText(state_.Language, state_.OptionsPerCard[k] == 0
                                                                       ? IdleKey::NoCapture
                                                                       : IdleKey::OneCapture));
    }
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
    // exec() returns only when the list is closed; without a dialog the command does nothing.
    if (QDialog* scoreList = scoreList_.Get()) scoreList->exec();
}

void TForm1::Esci1Click() {
    if (beforeExit_) beforeExit_();
    // No confirmation, also during a match.
    GameHost* host = game_ != nullptr ? &game_->host : host_;
    if (host != nullptr) host->ShowMessage(MessageText(MsgFarewell, state_.Language));
    close();
}

}  // namespace trivo
