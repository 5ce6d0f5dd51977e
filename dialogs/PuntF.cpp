// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/PuntF.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

#include "dialogs/DialogAccessibility.h"
#include "dialogs/DialogParts.h"
#include "dialogs/WindowPlacement.h"
#include "engine/MessageTable.h"
#include "platform/ResourcePaths.h"
#include "platform/SharpPictures.h"

namespace trivo {
namespace {

// Shows the score of each hand with totals, the target points and a randomly drawn card. The
// constructor runs BuildControls and then FormCreate, which fits the list's columns and so needs
// the list to exist. After that the content follows the window's activation: event calls
// FormActivate to read the match state afresh and fill everything in, and FormDeactivate to empty
// the list. The rows therefore exist only while the window is active.
constexpr QSize kClientSize{393, 382};
const QColor kBackground{0, 64, 64};
constexpr int kStatusBarHeight = 20;
constexpr int kTargetLabelWidth = 250;
constexpr int kTargetWidth = 50;
constexpr QPoint kCardAt{269, 132};
constexpr int kNumberColumn = 0;
constexpr int kPlayerColumn = 1;
constexpr int kComputerColumn = 2;
const char kCredits[] = "Trivo team";

// A sunken panel of the status bar, from `left` for `width` pixels, a small gap included.
QLabel* AddStatusPanel(QStatusBar* bar, const char* name, int left, int width) {
    // For left 0 and width 250 the panel is 248 by 17 pixels at (0, 2), which leaves two pixels
    // free before the next panel at 250.
    constexpr int kGap = 2;
    auto* panel = new QLabel(bar);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setTextFormat(Qt::PlainText);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setIndent(3);
    panel->setGeometry(left, kGap, width - kGap, kStatusBarHeight - kGap - 1);
    return panel;
}

}  // namespace

TPunteggioF::TPunteggioF(const MatchState& state, const CardPictureRefs& pictures,
                         RandomSource& random, QWidget* parent)
    : ReleasingDialog(parent), state_(state), pictures_(pictures), random_(random) {
    setObjectName(QStringLiteral("PunteggioF"));
    UseGamePalette(this);
    setWindowTitle(QStringLiteral("Total Score"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(kClientSize);
    setWindowIcon(ScoreListIcon());
    SetBackground(this, kBackground);
    // The order matters: FormCreate works on Punti and its header, which BuildControls creates.
    BuildControls();
    FormCreate();
}

void TPunteggioF::BuildControls() {
    Punti = new QTreeWidget(this);
    Punti->setObjectName(QStringLiteral("Punti"));
    Punti->setGeometry(13, 13, 216, 284);
    Punti->setFont(DesignFont(QStringLiteral("Arial"), 15));
    QPalette listPalette = QApplication::palette();
    listPalette.setColor(QPalette::Text, colours::kNavy);
    Punti->setPalette(listPalette);
    Punti->setColumnCount(3);
    Punti->setRootIsDecorated(false);
    Punti->setIndentation(0);
    Punti->setUniformRowHeights(true);
    Punti->setSelectionMode(QAbstractItemView::SingleSelection);
    Punti->setSelectionBehavior(QAbstractItemView::SelectRows);
    Punti->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A two-pixel sunken edge, so the fitted columns fill the list exactly. When the hands
    // outgrow the list, the last column gives way to the scroll bar instead of being cut off.
    Punti->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Punti->setLineWidth(2);
    Punti->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Punti->header()->setSectionsMovable(false);
    Punti->header()->setStretchLastSection(true);
    QTreeWidgetItem* headings = Punti->headerItem();
    headings->setText(kNumberColumn, QStringLiteral("N."));
    headings->setTextAlignment(kPlayerColumn, Qt::AlignRight | Qt::AlignVCenter);
    headings->setTextAlignment(kComputerColumn, Qt::AlignRight | Qt::AlignVCenter);
    // The design's widths, until FormCreate fits them to the list.
    Punti->header()->resizeSection(kNumberColumn, 30);
    Punti->header()->resizeSection(kPlayerColumn, 80);
    Punti->header()->resizeSection(kComputerColumn, 80);

    Carta = AddPicture(this, "Carta", {kCardAt, CardSizeForStyle(0)});
    Image2 = AddPicture(this, "Image2", {284, 25, 41, 40});
    Image2->setScaledContents(false);
    Image2->setPixmap(SharpResourcePicture(QString::fromLatin1(kScoreListPicture)));
    Label1 = AddLabel(this, "Label1", {268, 74}, DesignFont(QStringLiteral("Arial"), 18),
                      colours::kYellow);
    Label1->SetCaption(QStringLiteral("Trivo 3.0"));
    Label3 = AddLabel(this, "Label3", {249, 101}, DesignFont(QStringLiteral("Arial"), 17),
                      colours::kRed);
    Label3->SetCaption(QString::fromLatin1(kCredits));

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(140, 308, 113, 42);
    SetGlyph(BitBtn1, kOkGlyph);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, kClientSize.height() - kStatusBarHeight, kClientSize.width(),
                            kStatusBarHeight);
    // The bar keeps the ordinary light window colour under the dark dialog.
    SetBackground(StatusBar1, QApplication::palette().color(QPalette::Window));
    StatusPanel1 = AddStatusPanel(StatusBar1, "StatusPanel1", 0, kTargetLabelWidth);
    StatusPanel2 = AddStatusPanel(StatusBar1, "StatusPanel2", kTargetLabelWidth, kTargetWidth);
    // The caption labels its figure: a reader leaves both out of its reading of the loose
    // labels when the list opens, and hears them in the dialog's description instead.
    StatusPanel1->setBuddy(StatusPanel2);
}

void TPunteggioF::FormCreate() {
    // One fifth of the usable width for the hand number, two fifths for each side.
    const double usable = Punti->width() - 5;
    // With the list 216 pixels wide, 211 are usable: 211 / 5 = 42.2 rounds to 42, and 2 * 211 / 5
    // = 84.4 rounds to 84.
    const int numberWidth = static_cast<int>(std::lround(usable / 5));
    const int sideWidth = static_cast<int>(std::lround(2 * usable / 5));
    QHeaderView* header = Punti->header();
    header->resizeSection(kNumberColumn, numberWidth);
    header->resizeSection(kPlayerColumn, sideWidth);
    // The last column fills the rest, which is sideWidth exactly while no scroll bar shows.
    header->resizeSection(kComputerColumn, header->minimumSectionSize());
    // The list shrinks to what the rounded columns need: 42 + 2 * 84 + 4 = 214, the 4 being the
    // two-pixel edge on both sides. That leaves 210 inside, so the stretched last column gets 210
    // - 42 - 84 = 84.
    Punti->resize(numberWidth + 2 * sideWidth + 4, Punti->height());
}

void TPunteggioF::FormActivate() {
    const int language = state_.Language;
    StatusPanel1->setText(FromUtf8(MessageText(MsgTargetPoints, language)));
    StatusPanel2->setText(QString::number(state_.PointsToWin));

    QTreeWidgetItem* headings = Punti->headerItem();
    headings->setText(kPlayerColumn, FromUtf8(state_.PlayerName));
    headings->setText(kComputerColumn, FromUtf8(state_.ComputerName));

    Carta->resize(CardSizeForStyle(state_.DeckStyle));
    shownCard_ = static_cast<int>(random_.Below(kCardCount)) + 1;
    Carta->setPixmap(PictureOf(pictures_, shownCard_));
    NameCardPicture(*Carta, shownCard_, state_.DeckStyle, language);

    Punti->setAccessibleName(FromUtf8(MessageText(MsgGameScore, language)));
    // A second activation without a deactivation in between must not list the hands twice.
    Punti->clear();
    const auto describe = [this] {
        // Said with the title when the list opens: the target, then every row as it is named.
        QStringList parts{StatusPanel1->text() + QStringLiteral(": ") + StatusPanel2->text()};
        for (int i = 0; i < Punti->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = Punti->topLevelItem(i);
            if (row->flags() == Qt::NoItemFlags) continue;
            parts << row->data(kNumberColumn, Qt::AccessibleTextRole).toString() +
                         QStringLiteral(": ") +
                         row->data(kPlayerColumn, Qt::AccessibleTextRole).toString() +
                         QStringLiteral(", ") +
                         row->data(kComputerColumn, Qt::AccessibleTextRole).toString();
        }
        setAccessibleDescription(parts.join(QStringLiteral(". ")) + QLatin1Char('.'));
    };
    int playerSum = 0;
    int computerSum = 0;
    const auto& playerRows = state_.HandHistory[SidePlayer];
    const auto& computerRows = state_.HandHistory[SideComputer];
    const auto entry = [](const std::vector<std::int32_t>& rows, int hand) {
        return hand < static_cast<int>(rows.size()) ? rows[hand] : 0;
    };
    for (int hand = 1; hand <= state_.HandCount; ++hand) {
        playerSum += entry(playerRows, hand);
        computerSum += entry(computerRows, hand);
    }
    // A network match resumed from where it was kept carries the points of its earlier
    // hands, which this run did not play: one row before the hands holds them, from the
    // moment the match goes on.
    const int playerBefore = std::max(state_.MatchScore[SidePlayer] - playerSum, 0);
    const int computerBefore = std::max(state_.MatchScore[SideComputer] - computerSum, 0);
    const bool carried = playerBefore > 0 || computerBefore > 0;
    if (state_.HandCount <= 0 && !carried) {
        describe();
        return;
    }
    if (carried) {
        AddRow(QStringLiteral("..."), QString::number(playerBefore),
               QString::number(computerBefore));
    }
    for (int hand = 1; hand <= state_.HandCount; ++hand) {
        AddRow(QString::number(hand), QString::number(entry(playerRows, hand)),
               QString::number(entry(computerRows, hand)));
    }
    AddRow({}, {}, {});
    AddRow(QStringLiteral("Tot."), QString::number(playerSum + playerBefore),
           QString::number(computerSum + computerBefore));
    describe();
}

void TPunteggioF::FormDeactivate() { Punti->clear(); }

void TPunteggioF::AddRow(const QString& number, const QString& player, const QString& computer) {
    // Constructing the item with the list as parent appends it and hands over ownership, so
    // Punti->clear() deletes it. Rows appear in the order of the AddRow calls.
    auto* row = new QTreeWidgetItem(Punti, {number, player, computer});
    row->setTextAlignment(kPlayerColumn, Qt::AlignRight | Qt::AlignVCenter);
    row->setTextAlignment(kComputerColumn, Qt::AlignRight | Qt::AlignVCenter);
    // Called once the row's texts are in place.
    NameScoreListRow(*row, state_);
}

// Activation has no handler of its own in QWidget, so it is caught here. The base class handles
// the event first and its result is returned unchanged; the list is filled or emptied afterwards.
bool TPunteggioF::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) FormActivate();
    if (event->type() == QEvent::WindowDeactivate) FormDeactivate();
    return handled;
}

void TPunteggioF::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Puts the keyboard on OK; otherwise the list, created first, would come first in the tab
    // order.
    BitBtn1->setFocus();
    CentreOnScreen(this);
}

}  // namespace trivo
