// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/DialogAccessibility.h"

#include <QLabel>
#include <QTreeWidgetItem>
#include <QWidget>

#include "dialogs/SpokenText.h"
#include "engine/CardNames.h"

namespace trivo {

namespace {

// Gives the figures and pictures of the score and draw dialogs accessible names and descriptions,
// worded from the labels' current text, the sides' names and the card names. Labels are found by
// object name; an absent one is skipped when it is to be named and reads as an empty string. Since
// captions are read back and not worked out again, a dialog must be filled before it is handed
// over. NameHandScoreFigures names the single controls and then sets HandScoreReading's text on
// the dialog itself. The text on screen stays as it is throughout.
constexpr int kNumberColumn = 0;
constexpr int kPlayerColumn = 1;
constexpr int kComputerColumn = 2;

QLabel* Find(QWidget& dialog, const char* name) {
    return dialog.findChild<QLabel*>(QLatin1String(name));
}

QString Text(QWidget& dialog, const char* name) {
    QLabel* label = Find(dialog, name);
    return label != nullptr ? label->text().trimmed() : QString();
}

void Name(QWidget& dialog, const char* label, const QString& name) {
    if (QLabel* target = Find(dialog, label)) target->setAccessibleName(name);
}

// Ties a figure's label to the label holding its heading and to the side it belongs to, by object
// name. A label renamed in the dialog must be renamed here too, or its figure loses its name
// without any error.
struct Figure {
    const char* label;
    const char* heading;
    int side;
};

// The figures of the cards, sweeps and score boxes and the prime totals.
constexpr Figure kFigures[] = {
    {"Label18", "Label20", SideComputer},      {"Label19", "Label20", SidePlayer},
    {"Label21", "Label23", SideComputer},      {"Label22", "Label23", SidePlayer},
    {"Label13", "Label7", SideComputer},       {"Label15", "Label7", SidePlayer},
    {"Label14", "Label24", SideComputer},      {"Label16", "Label24", SidePlayer},
    {"Label2", "Primiera_Loro", SideComputer}, {"Label1", "Primiera_Loro", SidePlayer},
};

QString SideName(const MatchState& state, int side) {
    return QString::fromStdString(side == SideComputer ? state.ComputerName : state.PlayerName);
}

}  // namespace

// Setting an accessible name leaves text() alone, so headings and figures can still be read after
// they are named, and HandScoreReading at the end sees the same captions as this loop.
void NameHandScoreFigures(QWidget& dialog, const MatchState& state, const HandTally& tally) {
    for (const Figure& figure : kFigures) {
        Name(dialog, figure.label,
             Text(dialog, figure.heading) + QLatin1Char(' ') + SideName(state, figure.side) +
                 QStringLiteral(": ") + Text(dialog, figure.label));
    }
    const QString prime = Text(dialog, "Primiera_Loro");
    for (int suit = 1; suit <= 4; ++suit) {
        for (int side : {SideComputer, SidePlayer}) {
            // The computer's prime pictures are numbered 1 to 4 by suit and the player's follow:
            // suit 3 is "Prim3" for the computer and "Prim7" for the player.
            const QByteArray picture =
                "Prim" + QByteArray::number(side == SideComputer ? suit : suit + 4);
            Name(dialog, picture.constData(),
                 prime + QLatin1Char(' ') + SideName(state, side) + QStringLiteral(": ") +
                     QString::fromStdString(
                         CardName(tally.PrimeCard[side][suit], state.DeckStyle, state.Language)));
        }
    }
    for (int k = 1; k <= kLastCoin; ++k) {
        // A holder other than the computer counts as the player, so each coin names just one
        // picture. Coin 3 is "Image3" when the computer holds it; the player's picture has the
        // number 3 + kLastCoin.
        const int side = tally.CoinHolder[k] == SideComputer ? SideComputer : SidePlayer;
        const QByteArray picture =
            "Image" + QByteArray::number(side == SideComputer ? k : k + kLastCoin);
        Name(dialog, picture.constData(),
             Text(dialog, side == SideComputer ? "Label3" : "Label4") + QStringLiteral(": ") +
                 QString::fromStdString(CardName(k, state.DeckStyle, state.Language)));
    }
    // Said with the dialog's title when it opens; its labels are marked as the tables they
    // form, so a reader says nothing of them before this (TBtnBottomDlg::RelateLabels).
    dialog.setAccessibleDescription(HandScoreReading(dialog, state, tally));
}

// Collects one part for each box or row and joins them with full stops. The figures come from the
// labels as shown, the cards from the tally, so both must describe the same hand.
QString HandScoreReading(QWidget& dialog, const MatchState& state, const HandTally& tally) {
    auto card = [&state](int code) {
        return QString::fromStdString(CardName(code, state.DeckStyle, state.Language));
    };
    const QString computer = SideName(state, SideComputer);
    const QString player = SideName(state, SidePlayer);
    QStringList parts;
    // The prime box: each side's four cards and its total.
    const QString prime = Text(dialog, "Primiera_Loro");
    for (int side : {SideComputer, SidePlayer}) {
        QStringList cards;
        for (int suit = 1; suit <= 4; ++suit) {
            // A zero means the side has no card for that suit; it is left out here, so the list
            // may hold fewer than four cards before the total.
            if (tally.PrimeCard[side][suit] != 0) cards << card(tally.PrimeCard[side][suit]);
        }
        cards << Text(dialog, side == SideComputer ? "Label2" : "Label1");
        parts << prime + QLatin1Char(' ') + SideName(state, side) + QStringLiteral(": ") +
                     cards.join(QStringLiteral(", "));
    }
    // The cards and sweeps boxes, then the score box row by row.
    auto pair = [&](const char* heading, const char* first, const char* second) {
        // The first figure is spoken as the computer's and the second as the player's, so the
        // label names must be passed in that order.
        parts << Text(dialog, heading) + QLatin1Char(' ') + computer + QStringLiteral(": ") +
                     Text(dialog, first) + QStringLiteral(", ") + player + QStringLiteral(": ") +
                     Text(dialog, second);
    };
    pair("Label20", "Label18", "Label19");
    pair("Label23", "Label21", "Label22");
    const QString last = Text(dialog, "Label7");
    const QString total = Text(dialog, "Label24");
    parts << Text(dialog, "Label8") + QLatin1Char(' ') + computer + QStringLiteral(": ") + last +
                 QLatin1Char(' ') + Text(dialog, "Label13") + QStringLiteral(", ") + total +
                 QLatin1Char(' ') + Text(dialog, "Label14") + QStringLiteral("; ") + player +
                 QStringLiteral(": ") + last + QLatin1Char(' ') + Text(dialog, "Label15") +
                 QStringLiteral(", ") + total + QLatin1Char(' ') + Text(dialog, "Label16");
    // The coin rows, the computer's above the player's.
    for (int side : {SideComputer, SidePlayer}) {
        QStringList coins;
        for (int k = 1; k <= kLastCoin; ++k) {
            // True when the holder and the row agree on being the computer or not. Each coin thus
            // lands in exactly one row, by the same rule that picks the pictures in
            // NameHandScoreFigures. A side without coins gets its heading with nothing after it.
            if ((tally.CoinHolder[k] == SideComputer) == (side == SideComputer)) coins << card(k);
        }
        parts << Text(dialog, side == SideComputer ? "Label3" : "Label4") + QStringLiteral(": ") +
                     coins.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral(". ")) + QLatin1Char('.');
}

void NameCardPicture(QWidget& picture, int code, int deckStyle, int language) {
    picture.setAccessibleName(QString::fromStdString(CardName(code, deckStyle, language)));
}

// The verdict is taken from "Label3", so its caption must be set before this call. The cards come
// from the codes passed in and do not depend on what the labels show.
void DescribeDraw(QWidget& dialog, int playerCard, int computerCard, const MatchState& state) {
    const QString player =
        QString::fromStdString(CardName(playerCard, state.DeckStyle, state.Language));
    const QString computer =
        QString::fromStdString(CardName(computerCard, state.DeckStyle, state.Language));
    if (QLabel* drawn = Find(dialog, "SceltaPlayer")) drawn->setAccessibleName(player);
    if (QLabel* drawn = Find(dialog, "SceltaComp")) drawn->setAccessibleName(computer);
    if (QLabel* verdict = Find(dialog, "Label3")) {
        verdict->setAccessibleName(SpokenText(verdict->text().trimmed()));
    }
    const QString description = SideName(state, SidePlayer) + QStringLiteral(": ") + player +
                                QStringLiteral(", ") + SideName(state, SideComputer) +
                                QStringLiteral(": ") + computer + QStringLiteral(". ") +
                                SpokenText(Text(dialog, "Label3"));
    // Both buttons get the same description, so the draw is described whichever of them has the
    // focus. They are looked up as plain widgets because Find sees labels only.
    for (const char* name : {"Scegli", "Finito"}) {
        if (auto* button = dialog.findChild<QWidget*>(QLatin1String(name))) {
            button->setAccessibleDescription(description);
        }
    }
}

void NameScoreListRow(QTreeWidgetItem& row, const MatchState& state) {
    const QString number = row.text(kNumberColumn);
    // This test must come before number.front() below, which needs a text that is not empty.
    if (number.isEmpty()) {
        // The blank row before the totals: neither selected nor reached by the arrow keys, so a
        // reader never stops on a row that says nothing.
        row.setFlags(Qt::NoItemFlags);
        return;
    }
    const bool italian = state.Language == 1;
    // A hand's row starts with its number; other text there marks the total. "3" becomes "Hand 3"
    // or "Mano 3", while a total gets its word alone, as the number is appended only in the second
    // branch.
    const bool total = !number.front().isDigit();
    row.setData(kNumberColumn, Qt::AccessibleTextRole,
                total ? (italian ? QStringLiteral("Totale") : QStringLiteral("Total"))
                      : (italian ? QStringLiteral("Mano ") : QStringLiteral("Hand ")) + number);
    // Only the role for assistive technology is set, so the column goes on showing the bare
    // points.
    row.setData(kPlayerColumn, Qt::AccessibleTextRole,
                SideName(state, SidePlayer) + QStringLiteral(": ") + row.text(kPlayerColumn));
    row.setData(kComputerColumn, Qt::AccessibleTextRole,
                SideName(state, SideComputer) + QStringLiteral(": ") + row.text(kComputerColumn));
}

}  // namespace trivo
