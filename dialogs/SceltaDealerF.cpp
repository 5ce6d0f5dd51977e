// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/SceltaDealerF.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "dialogs/DialogAccessibility.h"
#include "dialogs/DialogParts.h"
#include "dialogs/WindowPlacement.h"
#include "engine/MessageTable.h"
#include "platform/ResourcePaths.h"

namespace trivo {
namespace {

// Turns one card for each side and tells who deals, going back and forth between two looks.
// FormActivate sets the waiting look, with cards, names and verdict hidden and Scegli on offer.
// ScegliClick makes the draw through DrawForDealer, shows the result and, when it is decisive,
// puts Finito in Scegli's place to accept the dialog. Deck style, names and language are read from
// ctx_.state at each reset, so changes made between two openings are picked up.
constexpr QSize kClientSize{365, 327};
constexpr QPoint kRetroAt{32, 56};
constexpr QPoint kPlayerCardAt{148, 56};
constexpr QPoint kComputerCardAt{264, 56};

QFont LabelFont() { return DesignFont(QStringLiteral("Arial"), 15); }

// A name at the labels' size when it fits, else a size or four smaller, so that any eight
// characters the name dialog takes show whole (and so are read whole by a screen reader);
// only a longer name from an edited options file is still cut.
constexpr int kSmallestNamePixels = 11;

void ShowName(DesignLabel* label, const std::string& name) {
    const QString text = FromUtf8(name);
    // Fitting starts from LabelFont() and not from the label's present font, so a long name shown
    // earlier does not leave a later short one small.
    label->setFont(FontToFit(text, LabelFont(), label->width(), kSmallestNamePixels));
    // Needs the font set just above: FitName measures with label->font(), and the old font would
    // give the wrong width.
    label->SetCaption(FitName(text, label->font(), label->width()));
}

}  // namespace

TSceltaDealer::TSceltaDealer(GameContext& ctx, const CardPictureRefs& pictures, QWidget* parent)
    : ReleasingDialog(parent), ctx_(ctx), pictures_(pictures) {
    setObjectName(QStringLiteral("SceltaDealer"));
    UseGamePalette(this);
    setWindowTitle(QStringLiteral("Dealer's choice"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(kClientSize);
    // The control pointers are null until this has run, and FormActivate uses them.
    BuildControls();
    FormActivate();
}

void TSceltaDealer::BuildControls() {
    Bevel1 = new Bevel(this, "Bevel1", {10, 10, 343, 251});
    // Only a starting size: FormActivate resizes the three pictures to the active style.
    const QSize card = CardSizeForStyle(0);
    Retro = AddPicture(this, "Retro", {kRetroAt, card});
    SceltaPlayer = AddPicture(this, "SceltaPlayer", {kPlayerCardAt, card});
    SceltaComp = AddPicture(this, "SceltaComp", {kComputerCardAt, card});
    Label1 = AddFixedLabel(this, "Label1", {128, 24, 100, 20}, LabelFont(), colours::kBlue,
                           Qt::AlignHCenter | Qt::AlignTop);
    Label2 = AddFixedLabel(this, "Label2", {248, 24, 97, 20}, LabelFont(), colours::kBlue,
                           Qt::AlignHCenter | Qt::AlignTop);
    Label3 = AddFixedLabel(this, "Label3", {39, 228, 287, 20}, LabelFont(), colours::kRed,
                           Qt::AlignHCenter | Qt::AlignTop);

    // Made without a caption, because FormActivate sets it in the game's current language.
    Scegli = new QPushButton(this);
    Scegli->setObjectName(QStringLiteral("Scegli"));
    Scegli->setGeometry(92, 275, 181, 40);
    SetGlyph(Scegli, kDrawGlyph);
    connect(Scegli, &QPushButton::clicked, this, [this] { ScegliClick(); });

    Finito = new QPushButton(QStringLiteral("Ok"), this);
    Finito->setObjectName(QStringLiteral("Finito"));
    // Lies inside Scegli's rectangle (x from 138 to 228 within 92 to 273), so the two must not be
    // visible together; ShowDrawButton sees to that.
    Finito->setGeometry(138, 275, 90, 40);
    SetGlyph(Finito, kOkGlyph);
    connect(Finito, &QPushButton::clicked, this, &QDialog::accept);
}

void TSceltaDealer::FormActivate() {
    const QSize card = CardSizeForStyle(ctx_.state.DeckStyle);
    Retro->resize(card);
    Retro->setPixmap(PictureOf(pictures_, 0));
    NameCardPicture(*Retro, 0, ctx_.state.DeckStyle, ctx_.state.Language);
    SceltaPlayer->hide();
    SceltaComp->hide();
    SceltaPlayer->resize(card);
    SceltaComp->resize(card);

    Label1->hide();
    Label2->hide();
    // The names are fitted while their labels are hidden, so ScegliClick only has to show them.
    ShowName(Label1, ctx_.state.PlayerName);
    ShowName(Label2, ctx_.state.ComputerName);

    Label3->hide();
    Scegli->setText(FromUtf8(DrawText(DrawTextButton, ctx_.state.Language)));
    ShowDrawButton(true);
}

void TSceltaDealer::ScegliClick() {
    // This one result feeds the pictures, the caption and DescribeDraw, so they all speak of the
    // same two cards.
    const DealerDrawResult draw = DrawForDealer(ctx_);
    SceltaPlayer->setPixmap(PictureOf(pictures_, draw.PlayerCard));
    SceltaComp->setPixmap(PictureOf(pictures_, draw.ComputerCard));
    ctx_.host.PlaySoundFile(kCardSound);

    Label3->show();
    Label1->show();
    Label2->show();
    SceltaPlayer->show();
    SceltaComp->show();

    const int language = ctx_.state.Language;
    const auto dealerIs = [&](const std::string& name) {
        const QString text = FromUtf8(MessageText(MsgDealerIs, language));
        // Only the name is shortened, never the text before it. The label is 287 wide, so if the
        // text takes 90, the name gets 197.
        const int room = Label3->width() - QFontMetrics(Label3->font()).horizontalAdvance(text);
        return text + FitName(name, Label3->font(), room);
    };
    switch (draw.Verdict) {
        case DrawVerdict::Redraw:
            Label3->SetCaption(DrawText(DrawTextRedraw, language));
            DescribeDraw(*this, draw.PlayerCard, draw.ComputerCard, ctx_.state);
            // Leaves before ShowDrawButton(false): Scegli stays on offer for another draw, and
            // Finito, the one button that accepts, stays hidden.
            return;
        case DrawVerdict::PlayerDeals:
            Label3->SetCaption(dealerIs(ctx_.state.PlayerName));
            break;
        case DrawVerdict::ComputerDeals:
            Label3->SetCaption(dealerIs(ctx_.state.ComputerName));
            break;
    }
    DescribeDraw(*this, draw.PlayerCard, draw.ComputerCard, ctx_.state);
    ShowDrawButton(false);
}

// Only one of the two buttons shows at a time, and it is the one Enter presses.
void TSceltaDealer::ShowDrawButton(bool drawAgain) {
    QPushButton* shown = drawAgain ? Scegli : Finito;
    QPushButton* hidden = drawAgain ? Finito : Scegli;
    // The hidden button gives up the default role before the other takes it. Focus is set after
    // show(), since a hidden button cannot hold it.
    hidden->setDefault(false);
    hidden->hide();
    shown->show();
    shown->setDefault(true);
    shown->setFocus();
}

bool TSceltaDealer::event(QEvent* event) {
    // The base class handles the event first and its answer is returned unchanged; the reset is an
    // extra step on activation.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return handled;
}

void TSceltaDealer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the placement is done at each show; the reset hangs on activation, in event().
    CentreOnScreen(this);
}

}  // namespace trivo
