// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/Risultat.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <string>

#include "dialogs/DialogParts.h"
#include "dialogs/LabelAccessibility.h"
#include "dialogs/WindowPlacement.h"
#include "engine/MessageTable.h"
#include "platform/ResourcePaths.h"

namespace trivo {
namespace {

// Builds a fixed-size modal sheet showing how one hand was scored, in framed boxes, and fills it
// from a tally worked out elsewhere. The constructor creates the widgets once, through the four
// Build methods, and then ties headings to figures in RelateLabels, which needs all the labels to
// exist. ShowHandScore rewrites the captions, pictures and frames that vary and does no scoring of
// its own; it takes the names and the language from the match state at each call. It has to run
// before the dialog is shown, since showEvent only sets the focus and the place.
constexpr QSize kClientSize{762, 575};
constexpr QSize kCardSize{70, 120};  // every picture here, whatever the deck style
constexpr std::array<int, 4> kPrimeLefts{10, 91, 173, 254};
constexpr int kComputerPrimeTop = 10;
constexpr int kPlayerPrimeTop = 138;
// Both coin rows use these columns, indexed by coin number less one. The seventh, 458, also fixes
// the frames in BuildCoinBox: they start at 455 and are 76 wide, which leaves 3 pixels on either
// side of a 70 pixel card. If this column shifts, Bevel6 and Bevel7 must move with it.
constexpr std::array<int, 10> kCoinLefts{10, 85, 159, 234, 309, 383, 458, 533, 607, 682};
constexpr int kComputerCoinTop = 302;
constexpr int kPlayerCoinTop = 448;

// The dialog's texts are bold throughout, as its own font is.
QFont Arial(int pixelSize) { return DesignFont(QStringLiteral("Arial"), pixelSize, true); }
QFont SansSerif(int pixelSize) {
    return DesignFont(QStringLiteral("MS Sans Serif"), pixelSize, true);
}

// Room for a name that stands left of a number column: up to the column, less a small gap.
constexpr int kNumberGap = 3;
// These repeat the x positions given to the labels in BuildCountBoxes and BuildScoreBox. The room
// for a name is worked out from them, so a label moved there needs its constant changed here too.
// The player's row shares the columns of the computer's row.
constexpr int kCardsNameLeft = 438, kCardsNumberLeft = 559;    // Label5 / Label18
constexpr int kSweepsNameLeft = 602, kSweepsNumberLeft = 727;  // Label11 / Label21
constexpr int kScoreNameLeft = 438, kScoreNumberLeft = 603;    // Label9 / Label13
// What a heading keeps clear of its box's frame: the frame's two lines and a pixel of air.
constexpr int kFrameClearance = 3;
constexpr QPoint kCardsHeadingAt{548, 12};  // Label20

QString Number(int value) { return QString::number(value); }

int Advance(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text);
}

// "<name> = " ending before the number column that starts at numberLeft.
QString NameEquals(const std::string& name, const QFont& font, int nameLeft, int numberLeft) {
    // The sign's own width comes off first, so the name gives way and not the sign. In the cards
    // box 559 - 3 - 438 = 118 pixels, less the sign, are left for the name.
    const QString equals = QStringLiteral(" = ");
    const int room = numberLeft - kNumberGap - nameLeft - Advance(font, equals);
    return FitName(name, font, room) + equals;
}

// The same reckoning without a sign: in the score box 603 - 3 - 438 = 162 pixels are left for the
// name.
QString NameBefore(const std::string& name, const QFont& font, int nameLeft, int numberLeft) {
    return FitName(name, font, numberLeft - kNumberGap - nameLeft);
}

// "Denari <name>" within a label of `width`.
QString Coins(const std::string& name, const QFont& font, int width) {
    const QString denari = QStringLiteral("Denari ");
    return denari + FitName(name, font, width - Advance(font, denari));
}

// A heading sized to its text keeps its design left edge, unless a wider text (an English
// word, a wider font than the design's) would run into the frame of its box: then it moves
// left just as far as it must. Nothing of the text is cut.
void KeepInsideBox(QWidget* heading, const QRect& box) {
    // QRect::right() is left + width - 1. For a box at 430 and 162 wide it is 591, so the limit is
    // 588 and a heading at 548 fits up to 41 pixels wide. At 50 wide its right edge is 597, the
    // excess 9, and it moves to 539. std::max stops the move at 433, clear of the left frame.
    const int limit = box.right() - kFrameClearance;
    const int excess = heading->geometry().right() - limit;
    if (excess > 0)
        heading->move(std::max(heading->x() - excess, box.left() + kFrameClearance), heading->y());
}

}  // namespace

// Both references are kept, not copied, so the match state and the picture list must outlive the
// dialog.
TBtnBottomDlg::TBtnBottomDlg(const MatchState& state, const CardPictureRefs& pictures,
                             QWidget* parent)
    : ReleasingDialog(parent), state_(state), pictures_(pictures) {
    setObjectName(QStringLiteral("BtnBottomDlg"));
    UseGamePalette(this);
    setWindowTitle(QStringLiteral("Score"));
    // CustomizeWindowHint drops the default title bar controls, so the title, system menu and
    // close button have to be asked for one by one.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(kClientSize);
    setFont(SansSerif(14));
    SetBackground(this, colours::kTeal);

    BuildPrimeBox();
    BuildCountBoxes();
    BuildScoreBox();
    BuildCoinBox();
    RelateLabels();
    // OKBtn is created in BuildScoreBox, so these calls can only follow the builders.
    OKBtn->setDefault(true);
    OKBtn->setFocus();
}

void TBtnBottomDlg::BuildPrimeBox() {
    Bevel1 = new Bevel(this, "Bevel1", {4, 4, 417, 261});
    // Suits count from 1 and slot 0 of Prim stays null, while kPrimeLefts counts from 0. Suit 3
    // thus stands at 173, as Prim3 in the computer's row and Prim7 in the player's.
    for (int suit = 1; suit <= 4; ++suit) {
        const int left = kPrimeLefts[suit - 1];
        const QByteArray computer = "Prim" + QByteArray::number(suit);
        const QByteArray player = "Prim" + QByteArray::number(suit + 4);
        Prim[suit] = AddPicture(this, computer.constData(), {{left, kComputerPrimeTop}, kCardSize});
        Prim[suit + 4] = AddPicture(this, player.constData(), {{left, kPlayerPrimeTop}, kCardSize});
    }
    const auto centred = Qt::AlignHCenter | Qt::AlignTop;
    Primiera_Loro = AddFixedLabel(this, "Primiera_Loro", {332, 16, 75, 19}, Arial(17),
                                  colours::kWhite, centred);
    SetBackground(Primiera_Loro, colours::kBlue);
    Primiera_Loro->SetCaption(QStringLiteral(" Primiera "));
    // The fixed width matters beyond the layout: ShowHandScore passes it to FitName as the room
    // for the name. The same holds for Primiera_Nostra.
    Label17 = AddFixedLabel(this, "Label17", {329, 52, 88, 16}, Arial(15), colours::kLime, centred);
    Label2 = AddFixedLabel(this, "Label2", {330, 74, 84, 16}, Arial(15), colours::kSilver, centred);
    Primiera_Nostra = AddFixedLabel(this, "Primiera_Nostra", {329, 172, 88, 16}, Arial(15),
                                    colours::kLime, centred);
    Label1 =
        AddFixedLabel(this, "Label1", {330, 194, 84, 16}, Arial(15), colours::kSilver, centred);
}

void TBtnBottomDlg::BuildCountBoxes() {
    Bevel3 = new Bevel(this, "Bevel3", {430, 4, 162, 76});
    Label20 = AddLabel(this, "Label20", kCardsHeadingAt, Arial(15), colours::kYellow);
    Label5 = AddLabel(this, "Label5", {438, 32}, Arial(15), colours::kLime);
    Label18 = AddLabel(this, "Label18", {559, 32}, Arial(15), colours::kWhite);
    Label6 = AddLabel(this, "Label6", {438, 56}, Arial(15), colours::kLime);
    Label19 = AddLabel(this, "Label19", {559, 56}, Arial(15), colours::kWhite);

    Bevel5 = new Bevel(this, "Bevel5", {596, 4, 162, 76});
    Label23 = AddLabel(this, "Label23", {708, 12}, Arial(15), colours::kYellow);
    // Set here once, because this heading does not depend on the language; ShowHandScore leaves it
    // alone.
    Label23->SetCaption(QStringLiteral("Trive"));
    Label11 = AddLabel(this, "Label11", {602, 32}, Arial(15), colours::kLime);
    Label21 = AddLabel(this, "Label21", {727, 32}, Arial(15), colours::kWhite);
    Label12 = AddLabel(this, "Label12", {602, 56}, Arial(15), colours::kLime);
    Label22 = AddLabel(this, "Label22", {727, 56}, Arial(15), colours::kWhite);
}

void TBtnBottomDlg::BuildScoreBox() {
    Bevel4 = new Bevel(this, "Bevel4", {430, 86, 328, 114});
    Label8 = AddLabel(this, "Label8", {601, 96}, Arial(18), colours::kSilver);
    SetBackground(Label8, colours::kRed);
    Label7 = AddLabel(this, "Label7", {579, 118}, SansSerif(13), colours::kSilver);
    Label24 = AddLabel(this, "Label24", {687, 118}, SansSerif(13), colours::kSilver);
    // Each side has one row, with the hand's points at 603 and the match total at 711, under the
    // headings Label7 and Label24.
    Label9 = AddLabel(this, "Label9", {438, 144}, Arial(15), colours::kLime);
    Label13 = AddLabel(this, "Label13", {603, 144}, Arial(18), colours::kAqua);
    Label14 = AddLabel(this, "Label14", {711, 144}, Arial(18), colours::kAqua);
    Label10 = AddLabel(this, "Label10", {438, 174}, Arial(15), colours::kLime);
    Label15 = AddLabel(this, "Label15", {603, 174}, Arial(18), colours::kAqua);
    Label16 = AddLabel(this, "Label16", {711, 174}, Arial(18), colours::kAqua);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(520, 212, 149, 54);
    SetGlyph(OKBtn, kOkGlyph);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TBtnBottomDlg::BuildCoinBox() {
    Bevel2 = new Bevel(this, "Bevel2", {4, 276, 754, 297});
    // The frames go in first, so the seven of coins lies on top of its frame.
    Bevel6 = new Bevel(this, "Bevel6", {455, 299, 76, 127}, Bevel::Style::Raised);
    Bevel7 = new Bevel(this, "Bevel7", {455, 445, 76, 127}, Bevel::Style::Raised);
    const auto centred = Qt::AlignHCenter | Qt::AlignTop;
    Label3 =
        AddFixedLabel(this, "Label3", {295, 282, 172, 16}, Arial(15), colours::kYellow, centred);
    Label4 =
        AddFixedLabel(this, "Label4", {295, 428, 172, 16}, Arial(15), colours::kYellow, centred);
    // One loop makes both rows: coin 7 gets Image7 above and Image17 below, in the same column.
    // The pictures stay empty until ShowHandScore decides which of the two is used.
    for (int k = 1; k <= kLastCoin; ++k) {
        const int left = kCoinLefts[k - 1];
        const QByteArray computer = "Image" + QByteArray::number(k);
        const QByteArray player = "Image" + QByteArray::number(k + kLastCoin);
        Image[k] = AddPicture(this, computer.constData(), {{left, kComputerCoinTop}, kCardSize});
        Image[k + kLastCoin] =
            AddPicture(this, player.constData(), {{left, kPlayerCoinTop}, kCardSize});
    }
}

// Each heading and row name is the label of the figures it names, as the boxes lay them out.
// A reader then takes the boxes as tables rather than loose labels, and when the dialog opens
// reads its description: the whole score in order (NameHandScoreFigures).
void TBtnBottomDlg::RelateLabels() {
    // A figure may be named by several headings: Label13 belongs to the box heading, to its column
    // and to its row. The links hold for the dialog's life, since later only the captions change
    // and not the labels.
    const auto mark = [](QLabel* heading, std::initializer_list<QLabel*> figures) {
        MarkLabelFor(*heading, QList<QWidget*>(figures.begin(), figures.end()));
    };
    mark(Primiera_Loro, {Label2, Label1});
    mark(Label17, {Label2});
    mark(Primiera_Nostra, {Label1});
    mark(Label20, {Label18, Label19});
    mark(Label5, {Label18});
    mark(Label6, {Label19});
    mark(Label23, {Label21, Label22});
    mark(Label11, {Label21});
    mark(Label12, {Label22});
    mark(Label8, {Label13, Label14, Label15, Label16});
    mark(Label7, {Label13, Label15});
    mark(Label24, {Label14, Label16});
    mark(Label9, {Label13, Label14});
    mark(Label10, {Label15, Label16});
    QList<QWidget*> computerCoins, playerCoins;
    for (int k = 1; k <= kLastCoin; ++k) {
        computerCoins << Image[k];
        playerCoins << Image[k + kLastCoin];
    }
    MarkLabelFor(*Label3, computerCoins);
    MarkLabelFor(*Label4, playerCoins);
}

// Safe to call again for each hand: what varies is set anew, whatever the last tally left behind.
// No native window is needed for it, so it also works after ReleasingDialog has given the window
// back.
void TBtnBottomDlg::ShowHandScore(const HandTally& tally) {
    const int language = state_.Language;
    const std::string& computer = state_.ComputerName;
    const std::string& player = state_.PlayerName;

    Label8->SetCaption(MessageText(MsgScoreHeading, language));
    Label7->SetCaption(MessageText(MsgLastHand, language));
    Label24->SetCaption(MessageText(MsgTotal, language));
    Label9->SetCaption(NameBefore(computer, Label9->font(), kScoreNameLeft, kScoreNumberLeft));
    Label17->SetCaption(FitName(computer, Label17->font(), Label17->width()));
    Label10->SetCaption(NameBefore(player, Label10->font(), kScoreNameLeft, kScoreNumberLeft));
    Primiera_Nostra->SetCaption(FitName(player, Primiera_Nostra->font(), Primiera_Nostra->width()));
    Label3->SetCaption(Coins(computer, Label3->font(), Label3->width()));
    Label4->SetCaption(Coins(player, Label4->font(), Label4->width()));

    // KeepInsideBox may have moved the heading left for an earlier, wider text, so it first
    // returns to its design place. The check comes after SetCaption because it measures the label
    // as sized to the new text.
    Label20->move(kCardsHeadingAt);
    Label20->SetCaption(MessageText(MsgCards, language));
    KeepInsideBox(Label20, Bevel3->geometry());
    Label5->SetCaption(NameEquals(computer, Label5->font(), kCardsNameLeft, kCardsNumberLeft));
    Label6->SetCaption(NameEquals(player, Label6->font(), kCardsNameLeft, kCardsNumberLeft));
    Label18->SetCaption(Number(tally.CardCount[SideComputer]));
    Label19->SetCaption(Number(tally.CardCount[SidePlayer]));

    // Everything is hidden first, or a coin that changed sides since the last hand would show in
    // both rows.
    for (int k = 1; k <= 2 * kLastCoin; ++k) Image[k]->hide();
    for (int k = 1; k <= kLastCoin; ++k) {
        // Each coin appears once, in its holder's row, and leaves a gap in the other: coin 3 goes
        // to Image3 if the computer holds it, otherwise to Image13. Any holder other than
        // SideComputer counts as the player. The coin number serves directly as the card's picture
        // number.
        QLabel* coin = Image[tally.CoinHolder[k] == SideComputer ? k : k + kLastCoin];
        coin->setPixmap(PictureOf(pictures_, k));
        coin->show();
    }
    // Exactly one frame is visible. It follows SevenHolder, not CoinHolder[7], so the tally must
    // keep the two in agreement for the frame to surround a card.
    const bool computerSeven = tally.SevenHolder == SideComputer;
    Bevel6->setVisible(computerSeven);
    Bevel7->setVisible(!computerSeven);

    Label11->SetCaption(NameEquals(computer, Label11->font(), kSweepsNameLeft, kSweepsNumberLeft));
    Label12->SetCaption(NameEquals(player, Label12->font(), kSweepsNameLeft, kSweepsNumberLeft));
    Label21->SetCaption(Number(tally.Sweeps[SideComputer]));
    Label22->SetCaption(Number(tally.Sweeps[SidePlayer]));

    for (int suit = 1; suit <= 4; ++suit) {
        // PrimeCard holds a card number for each side and suit, with suits from 1 as in Prim.
        Prim[suit]->setPixmap(PictureOf(pictures_, tally.PrimeCard[SideComputer][suit]));
        Prim[suit + 4]->setPixmap(PictureOf(pictures_, tally.PrimeCard[SidePlayer][suit]));
        Prim[suit]->show();
        Prim[suit + 4]->show();
    }
    const QString points = FromUtf8(MessageText(MsgPointsEquals, language));
    Label2->SetCaption(points + Number(tally.PrimeTotal[SideComputer]));
    Label1->SetCaption(points + Number(tally.PrimeTotal[SidePlayer]));

    // The total is printed as the tally gives it; nothing is added here, so MatchTotal must
    // already be final.
    Label13->SetCaption(Number(tally.HandPoints[SideComputer]));
    Label15->SetCaption(Number(tally.HandPoints[SidePlayer]));
    Label14->SetCaption(Number(tally.MatchTotal[SideComputer]));
    Label16->SetCaption(Number(tally.MatchTotal[SidePlayer]));
}

void TBtnBottomDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog object is reused from hand to hand, so the focus is put back on OK at each show.
    // Centring comes after the base class handler, which can place the dialog itself.
    OKBtn->setFocus();
    CentreOnScreen(this);
}

}  // namespace trivo
