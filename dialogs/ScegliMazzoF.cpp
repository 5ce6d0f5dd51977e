// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ScegliMazzoF.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "dialogs/DialogAccessibility.h"
#include "dialogs/DialogParts.h"
#include "dialogs/WindowPlacement.h"
#include "engine/MessageTable.h"
#include "platform/PictureSets.h"

namespace trivo {

namespace {

// Lets the player pick a deck style from radio buttons while a sample card and a description
// follow the choice. One style number serves as index into the name table, as button id and as
// argument for the picture and the text. A click goes to SelectDeckClick, which reads the checked
// id back from the group and hands it to ShowStyle. The match state is only read here: OK and
// Cancel just close the dialog with a result, so the choice has to be fetched through
// SelectedStyle.
constexpr const char* kStyleNames[kDeckStyles] = {"Piacentine", "Napoletane", "Francesi"};
constexpr int kSampleCard = kSevenOfCoins;

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption,
                       QStyle::StandardPixmap glyph, const QRect& place) {
    auto* button = new QPushButton(parent->style()->standardIcon(glyph), caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    return button;
}

}  // namespace

QSize SampleCardSize(int deckStyle) {
    switch (deckStyle) {
        case 0:
            return {70, 130};
        case 1:
            return {72, 120};
        // Style 2 ends here, and so does a number out of range, so the size is never empty.
        default:
            return {72, 96};
    }
}

TScegliMazzo::TScegliMazzo(const MatchState& state, const PictureStore& pictures, QWidget* parent)
    : ReleasingDialog(parent), state_(state), pictures_(pictures) {
    setObjectName(QStringLiteral("ScegliMazzo"));
    UseGamePalette(this);
    setWindowTitle(QStringLiteral("Deck Dialog"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(412, 405);
    setModal(true);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(10, 10, 390, 327);

    SelectDeck = new QGroupBox(QStringLiteral("Select a Deck"), this);
    SelectDeck->setObjectName(QStringLiteral("SelectDeck"));
    SelectDeck->setGeometry(40, 40, 193, 277);
    SelectDeck->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 17));
    SetBackground(SelectDeck, colours::kSilver);
    auto* column = new QVBoxLayout(SelectDeck);
    styles_ = new QButtonGroup(this);
    for (int style = 0; style < kDeckStyles; ++style) {
        auto* item = new QRadioButton(QLatin1String(kStyleNames[style]), SelectDeck);
        item->setObjectName(QLatin1String(kStyleNames[style]));
        // The explicit id is what lets checkedId() and button(style) work with style numbers.
        // Without it the group hands out negative ids, which SelectedStyle would turn into 0.
        styles_->addButton(item, style);
        column->addWidget(item);
    }
    // idClicked comes from a user's click, not from setChecked(), so FormActivate has to call
    // SelectDeckClick itself.
    connect(styles_, &QButtonGroup::idClicked, this, [this] { SelectDeckClick(); });

    CartaDemo = new PictureLabel(this);
    CartaDemo->setObjectName(QStringLiteral("CartaDemo"));
    CartaDemo->move(280, 56);

    Label1 =
        AddFixedLabel(this, "Label1", {248, 236, 137, 73}, DesignFont(QStringLiteral("Arial"), 13),
                      colours::kBlue, Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);

    OKBtn = AddButton(this, "OKBtn", QStringLiteral("OK"), QStyle::SP_DialogOkButton,
                      {92, 352, 90, 40});
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    CancelBtn = AddButton(this, "CancelBtn", QStringLiteral("Cancel"),
                          QStyle::SP_DialogCancelButton, {236, 352, 90, 40});
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last because it uses the controls built above: until it runs, no style is checked and
    // CartaDemo has no picture.
    FormActivate();
}

void TScegliMazzo::FormActivate() {
    // The arrow keys move the check along the styles without a click: each style describes
    // itself, so a reader says the description of the one reached, not only the first.
    for (int style = 0; style < kDeckStyles; ++style) {
        styles_->button(style)->setAccessibleDescription(
            FromUtf8(DeckDescription(style, state_.Language)));
    }
    // The check must be set first, since SelectDeckClick takes the style from the group.
    SelectStyle(state_.DeckStyle);
    SelectDeckClick();
}

void TScegliMazzo::SelectDeckClick() { ShowStyle(SelectedStyle()); }

// checkedId() is -1 while no button is checked; that counts as style 0.
int TScegliMazzo::SelectedStyle() const { return std::max(styles_->checkedId(), 0); }

void TScegliMazzo::SelectStyle(int style) {
    // button() returns null for an unknown id, so a number out of range, such as 3, selects style
    // 0 instead.
    if (style < 0 || style >= kDeckStyles) style = 0;
    styles_->button(style)->setChecked(true);
}

void TScegliMazzo::ShowStyle(int style) {
    // The styles differ in card size: going from style 0 to 2 changes the label from 70 x 130 to
    // 72 x 96, with its top left corner staying in place.
    CartaDemo->resize(SampleCardSize(style));
    // Only the sample card: a style looked at here is not decoded as a whole for it.
    CartaDemo->setPixmap(pictures_.Picture(style, kSampleCard));
    NameCardPicture(*CartaDemo, kSampleCard, style, state_.Language);
    Label1->setText(FromUtf8(DeckDescription(style, state_.Language)));
}

void TScegliMazzo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimized window is restored. It
    // must not throw away a choice the player is still making.
    if (!event->spontaneous()) {
        FormActivate();
        CentreOnScreen(this);
    }
}

}  // namespace trivo
