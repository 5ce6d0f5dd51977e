// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/ReaderKeys.h"

#include <QKeyEvent>
#include <QStringList>
#include <algorithm>

#include "engine/CardNames.h"
#include "platform/ExtraSettings.h"
#include "table/LiveText.h"
#include "table/TableNarrator.h"

namespace trivo {

namespace {

QString Name(const MatchState& state, int side) {
    return QString::fromStdString(side == SideComputer ? state.ComputerName : state.PlayerName);
}

QString Card(const MatchState& state, int code) {
    return QString::fromStdString(CardName(code, state.DeckStyle, state.Language));
}

// Card codes run from 1 to kCardCount, so index 0 of the flags is left out of the count.
int CardsLeftInDeck(const MatchState& state) {
    int dealt = 0;
    for (int code = 1; code <= kCardCount; ++code) dealt += state.DealtFlags[code] ? 1 : 0;
    return kCardCount - dealt;
}

}  // namespace

QString ReaderKeys::TableNow(const MatchState& state) {
    // Table slots count from 1 up to and including TableExtent, and a slot may be empty (0)
    // between two cards. Slots holding 5, 0, 12 give two cards, in slot order.
    std::vector<int> cards;
    for (int i = 1; i <= state.TableExtent; ++i) {
        if (state.TableCards[i] != 0) cards.push_back(state.TableCards[i]);
    }
    return QString::fromStdString(TableText(cards, state.DeckStyle, state.Language));
}

// The numbers follow the order of handSlots, not the slot numbers: for slots 3 and 1, both holding
// cards, the card of slot 3 is told as 1. An empty slot uses up no number, so the count has no
// gaps.
QString ReaderKeys::HandInKeyOrder(const MatchState& state, const std::vector<int>& handSlots) {
    const bool it = state.Language == 1;
    QStringList cards;
    int key = 0;
    for (int slot : handSlots) {
        const int code = state.Hands[SidePlayer][slot];
        if (code != 0) cards << QString::number(++key) + QStringLiteral(": ") + Card(state, code);
    }
    if (cards.isEmpty()) return it ? QStringLiteral("Non hai carte.") : QStringLiteral("No cards.");
    return (it ? QStringLiteral("Le tue carte, ") : QStringLiteral("Your cards, ")) +
           cards.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString ReaderKeys::StatusText(const MatchState& state) {
    const bool it = state.Language == 1;
    const QString player = Name(state, SidePlayer);
    const QString computer = Name(state, SideComputer);
    QStringList parts;
    // QString::arg fills the lowest-numbered marker still left, so the order of the calls must
    // match the numbering in both languages.
    parts << (it ? QStringLiteral("Partita a %1: %2 %3, %4 %5")
                 : QStringLiteral("Match to %1: %2 %3, %4 %5"))
                 .arg(state.PointsToWin)
                 .arg(player)
                 .arg(state.MatchScore[SidePlayer])
                 .arg(computer)
                 .arg(state.MatchScore[SideComputer]);
    // With no leader set there is no hand to describe, and the status ends after the match score.
    if (state.TurnOrder[1] == 0) return parts.join(QString()) + QLatin1Char('.');
    // HandCount takes in the current hand once HandScored is set; before that the hand in play is
    // one more. A count of 2 is told as hand 3 while unscored, and as hand 2 when scored.
    const int hand = state.HandCount + (state.HandScored ? 0 : 1);
    // The deal is capped at DealsPerHand: with 6 deals a hand, DealNumber 2 is told as deal 3 of
    // 6, and DealNumber 6 stays at 6 of 6 instead of 7.
    parts << (it ? QStringLiteral("Mano %1, distribuzione %2 di %3")
                 : QStringLiteral("Hand %1, deal %2 of %3"))
                 .arg(hand)
                 // DealNumber counts the deals played out; the one in play is the next.
                 .arg(std::min(state.DealNumber + 1, state.DealsPerHand))
                 .arg(state.DealsPerHand);
    parts << (it ? QStringLiteral("Di mano: ") : QStringLiteral("Leads: ")) +
                 Name(state, state.TurnOrder[1]);
    parts << (it ? QStringLiteral("Nel mazzo: %1 carte") : QStringLiteral("In the deck: %1 cards"))
                 .arg(CardsLeftInDeck(state));
    // The two sides are joined with semicolons because the figures within a side are already
    // parted by commas.
    QStringList taken;
    for (int side : {SidePlayer, SideComputer}) {
        taken << (it ? QStringLiteral("%1 %2 carte, %3 denari, %4 scope")
                     : QStringLiteral("%1 %2 cards, %3 coins, %4 sweeps"))
                     .arg(Name(state, side))
                     .arg(state.PileCards[side])
                     .arg(state.PileCoins[side])
                     .arg(state.SweepCount[side]);
    }
    parts << (it ? QStringLiteral("Prese: ") : QStringLiteral("Taken: ")) +
                 taken.join(QStringLiteral("; "));
    return parts.join(QStringLiteral(". ")) + QLatin1Char('.');
}

QString ReaderKeys::VerbosityText(int language, bool terse, bool kept) {
    const bool it = language == 1;
    QString text =
        terse ? (it ? QStringLiteral("Parlato breve.") : QStringLiteral("Terse speech."))
              : (it ? QStringLiteral("Parlato completo.") : QStringLiteral("Full speech."));
    if (!kept) {
        text += it ? QStringLiteral(" Non salvato.") : QStringLiteral(" Not saved.");
    }
    return text;
}

QString ReaderKeys::IdleKeyText(int language, IdleKey idle) {
    const bool it = language == 1;
    switch (idle) {
        case IdleKey::NoCard:
            return it ? QStringLiteral("Nessuna carta.") : QStringLiteral("No card.");
        case IdleKey::AlreadyChosen:
            return it ? QStringLiteral("Già scelta.") : QStringLiteral("Already chosen.");
        case IdleKey::OneCapture:
            return it ? QStringLiteral("Una sola presa.") : QStringLiteral("Only one capture.");
        case IdleKey::NoCapture:
            return it ? QStringLiteral("Non prende nulla.") : QStringLiteral("Takes nothing.");
    }
    // An IdleKey value without a case above ends here as empty text, so a new value needs its
    // words in both languages.
    return {};
}

bool ReaderKeys::HandleKey(const QKeyEvent* event) {
    // The keypad flag is masked out before the test; with Shift, Ctrl or Alt held the key is left
    // to the caller.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    QString answer;
    switch (event->key()) {
        case Qt::Key_R:
            // Repeating goes through the narrator's own Repeat and returns early, so the shared
            // Answer call below is skipped. Only when there is no text yet does R answer with
            // words of its own.
            if (!narrator_.Live().Text().isEmpty()) {
                narrator_.Repeat();
                return true;
            }
            answer = state_.Language == 1 ? QStringLiteral("Nessuna notizia.")
                                          : QStringLiteral("No news yet.");
            break;
        case Qt::Key_T:
            answer = TableNow(state_);
            break;
        case Qt::Key_S:
            answer = StatusText(state_);
            break;
        case Qt::Key_C:
            // The slots are asked for at each press, so the numbering fits the hand as it lies at
            // that moment.
            answer = HandInKeyOrder(state_, handLeftToRight_());
            break;
        case Qt::Key_V: {
            // The speech is switched before the setting is written, so a failed write still leaves
            // the new mode on for this run, and the answer adds that it was not saved.
            const bool terse = !narrator_.Terse();
            narrator_.SetTerse(terse);
            // A result of WriteExtraSetting that tests true counts as a failure, hence the
            // negation.
            const bool kept = !WriteExtraSetting(QStringLiteral("terse"),
                                                 terse ? QStringLiteral("1") : QStringLiteral("0"));
            answer = VerbosityText(state_.Language, terse, kept);
            break;
        }
        default:
            // Returning false without speaking tells the caller that the key is still free for
            // other uses.
            return false;
    }
    narrator_.Answer(answer);
    return true;
}

}  // namespace trivo
