// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableNarrator.h"

#include <QAccessible>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/PlayerInput.h"
#include "table/CardSlot.h"
#include "table/LiveText.h"
#include "table/TableAccessibility.h"
#include "table/TableWidgets.h"

namespace trivo {

namespace {

// Turns table events into speech. The callbacks for deals, captures and discards, and
// ChoiceStepped, build sentences and queue them with Say; Flush joins the queue into one text for
// the live region, while Answer and Repeat go to it directly. Card names take another path:
// SpokenName works one out on demand from where the picture lies and the current match state, and
// HandChanged compares it with the name last told, kept under this property on the widget itself.
constexpr const char* kToldName = "trivoToldName";

bool IsPile(CardPlace place) {
    return place == CardPlace::PlayerPile || place == CardPlace::ComputerPile;
}

}  // namespace

QString TableNarrator::SpokenName(const QWidget* card) const {
    const std::optional<CardWhereabouts> whereabouts = WhereaboutsOf(card);
    if (!whereabouts) return {};
    const MatchState& state = state_;
    const CardPlace place = whereabouts->place;
    const QString where = QString::fromUtf8(PlaceText(place, state.Language));
    // A pile is named by its place alone, so the card code stored for it is not spoken.
    if (IsPile(place)) return where;
    QString name =
        QString::fromStdString(CardName(whereabouts->code, state.DeckStyle, state.Language)) +
        QStringLiteral(", ") + where;
    const int k = whereabouts->handSlot;
    // handSlot is 0 outside the player's hand, so k >= 1 keeps the capture text off other
    // pictures.
    if (k >= 1 && IsPlayerTurn(state) && k <= state.CardsInHand) {
        name += QStringLiteral(", ") + TakesNow(k);
    }
    return name;
}

QString TableNarrator::TakesNow(int k) const {
    const MatchState& state = state_;
    const int choices = state.OptionsPerCard[k];
    // A cursor still at 0 counts as the first choice: with two choices it is told as choice 1 of
    // 2.
    const int choice = state.OptionCursor[k] == 0 ? 1 : state.OptionCursor[k];
    std::vector<int> taken;
    // With no choices, or an option number of 0, the list stays empty and TakesText is given no
    // cards.
    if (const int number = choices > 0 ? state.OptionOfCard(k, choice) : 0; number != 0) {
        const CaptureOption& option = state.Option(number);
        for (int t = 1; t <= option.TakeCount; ++t) {
            taken.push_back(state.TableCards[option.TakeSlots[t]]);
        }
    }
    return QString::fromStdString(
        TakesText(taken, choice, choices, state.DeckStyle, state.Language));
}

void TableNarrator::HandChanged() {
    // Leaving here also leaves the stored names alone, so names that differ are still reported
    // once assistive technology becomes active.
    if (!QAccessible::isActive()) return;
    for (int k = 1; k <= kHandSlots; ++k) {
        QWidget* card = widgets_.Slot(HandSlot(SidePlayer, k));
        if (card == nullptr || card->isHidden()) continue;
        // Only a name that changed: a reader says the focused card's name again on each event.
        const QString name = SpokenName(card);
        if (card->property(kToldName).toString() == name) continue;
        card->setProperty(kToldName, name);
        QAccessibleEvent event(card, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TableNarrator::ChoiceStepped(int k) {
    const MatchState& state = state_;
    // With fewer than two options there is no other capture to step to, so nothing is said.
    if (k < 1 || k > kHandSlots || state.OptionsPerCard[k] < 2) return;
    Say(QString::fromStdString(
            CardName(state.Hands[SidePlayer][k], state.DeckStyle, state.Language)) +
        QStringLiteral(", ") + TakesNow(k));
}

void TableNarrator::Say(const QString& text) {
    // Flush reads the last character of queued texts, so an empty one must not enter the queue.
    if (!text.isEmpty()) pending_ << text;
}

void TableNarrator::Flush() {
    if (pending_.isEmpty()) return;
    // A caption said with what follows ("Ultima mano", then the cards) ends a sentence of its
    // own, or a reader runs the two together.
    for (qsizetype i = 0; i + 1 < pending_.size(); ++i) {
        const QChar last = pending_[i].back();
        if (last != QLatin1Char('.') && last != QLatin1Char('!') && last != QLatin1Char('?')) {
            pending_[i] += QLatin1Char('.');
        }
    }
    live_.Announce(pending_.join(QLatin1Char(' ')));
    pending_.clear();
}

void TableNarrator::Answer(const QString& text) { live_.Answer(text); }

void TableNarrator::Repeat() { live_.Repeat(); }

void TableNarrator::OnTableDealt(const MatchState& state) {
    std::vector<int> cards;
    for (int i = 1; i <= state.TableExtent; ++i) {
        // A 0 marks an empty slot, which can lie between occupied ones below TableExtent.
        if (state.TableCards[i] != 0) cards.push_back(state.TableCards[i]);
    }
    Say(TableText(cards, state.DeckStyle, state.Language));
}

std::vector<int> TableNarrator::HandLeftToRight() const {
    const MatchState& state = state_;
    std::vector<std::pair<int, int>> placed;  // (x on screen, slot)
    for (int k = 1; k <= kHandSlots; ++k) {
        if (state.Hands[SidePlayer][k] == 0) continue;
        const QWidget* card = widgets_.Slot(HandSlot(SidePlayer, k));
        placed.emplace_back(card != nullptr ? card->x() : k, k);
    }
    // Pairs sort by x first. At the design places slots 1, 2 and 3 lie at x 436, 346 and 256, so a
    // full hand gives the order 3, 2, 1.
    std::sort(placed.begin(), placed.end());
    std::vector<int> order;
    for (const auto& [x, k] : placed) order.push_back(k);
    return order;
}

void TableNarrator::OnCardsDealt(const MatchState& state) {
    // In the order the keys 1, 2, 3 pick them: from the left.
    std::vector<int> cards;
    for (int k : HandLeftToRight()) cards.push_back(state.Hands[SidePlayer][k]);
    Say(HandText(cards, state.DeckStyle, state.Language));
}

void TableNarrator::OnCapture(const MatchState& state, int side, int card,
                              const CaptureOption& option, bool sweep) {
    std::vector<int> taken;
    for (int t = 1; t <= option.TakeCount; ++t) {
        // The option holds slots, not cards, so the capture must be reported while the taken cards
        // still lie in TableCards.
        taken.push_back(state.TableCards[option.TakeSlots[t]]);
    }
    Say(PlayText(side, card, taken, sweep, state.DeckStyle, state.Language, otherName_));
}

void TableNarrator::OnDiscard(const MatchState& state, int side, int card) {
    Say(PlayText(side, card, {}, false, state.DeckStyle, state.Language, otherName_));
}

}  // namespace trivo
