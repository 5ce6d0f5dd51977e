// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableNarrator.h"

#include <QAccessible>
#include <QWidget>
#include <vector>

#include "engine/PlayerInput.h"
#include "table/CardSlot.h"
#include "table/LiveText.h"
#include "table/TForm1.h"

namespace trivo {

namespace {

constexpr const char* kPlace = "trivoPlace";
constexpr const char* kHandSlot = "trivoHandSlot";
constexpr const char* kCard = "trivoCard";
constexpr const char* kToldName = "trivoToldName";

bool IsPile(CardPlace place) {
    return place == CardPlace::PlayerPile || place == CardPlace::ComputerPile;
}

}  // namespace

void TableNarrator::SetPlace(QWidget* card, CardPlace place, int handSlot) {
    card->setProperty(kPlace, static_cast<int>(place));
    card->setProperty(kHandSlot, handSlot);
}

void TableNarrator::SetShownCard(QWidget* card, int code) {
    if (card->property(kCard).toInt() == code && card->property(kCard).isValid()) return;
    card->setProperty(kCard, code);
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(card, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString TableNarrator::SpokenName(const QWidget* card) const {
    const QVariant placeValue = card->property(kPlace);
    if (!placeValue.isValid()) return {};
    const MatchState& state = form_.State();
    const auto place = static_cast<CardPlace>(placeValue.toInt());
    const QString where = QString::fromUtf8(PlaceText(place, state.Language));
    if (IsPile(place)) return where;
    QString name = QString::fromStdString(
                       CardName(card->property(kCard).toInt(), state.DeckStyle, state.Language)) +
                   QStringLiteral(", ") + where;
    const int k = card->property(kHandSlot).toInt();
    if (k >= 1 && IsPlayerTurn(state) && k <= state.CardsInHand) {
        name += QStringLiteral(", ") + TakesNow(k);
    }
    return name;
}

QString TableNarrator::TakesNow(int k) const {
    const MatchState& state = form_.State();
    const int choices = state.OptionsPerCard[k];
    const int choice = state.OptionCursor[k] == 0 ? 1 : state.OptionCursor[k];
    std::vector<int> taken;
    int seen = 0;
    for (int number = 1; number <= state.OptionCount && choices > 0; ++number) {
        const CaptureOption& option = state.Option(number);
        if (option.HandSlot != k || ++seen < choice) continue;
        for (int t = 1; t <= option.TakeCount; ++t) {
            taken.push_back(state.TableCards[option.TakeSlots[t]]);
        }
        break;
    }
    return QString::fromStdString(
        TakesText(taken, choice, choices, state.DeckStyle, state.Language));
}

void TableNarrator::HandChanged() {
    if (!QAccessible::isActive()) return;
    for (int k = 1; k <= kHandSlots; ++k) {
        QWidget* card = form_.Slot(HandSlot(SidePlayer, k));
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
    const MatchState& state = form_.State();
    if (k < 1 || k > kHandSlots || state.OptionsPerCard[k] < 2) return;
    Say(QString::fromStdString(
            CardName(state.Hands[SidePlayer][k], state.DeckStyle, state.Language)) +
        QStringLiteral(", ") + TakesNow(k));
}

void TableNarrator::Say(const QString& text) {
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

void TableNarrator::OnTableDealt(const MatchState& state) {
    std::vector<int> cards;
    for (int i = 1; i <= state.TableExtent; ++i) {
        if (state.TableCards[i] != 0) cards.push_back(state.TableCards[i]);
    }
    Say(TableText(cards, state.DeckStyle, state.Language));
}

void TableNarrator::OnCardsDealt(const MatchState& state) {
    std::vector<int> cards;
    for (int k = 1; k <= kHandSlots; ++k) {
        if (state.Hands[SidePlayer][k] != 0) cards.push_back(state.Hands[SidePlayer][k]);
    }
    Say(HandText(cards, state.DeckStyle, state.Language));
}

void TableNarrator::OnCapture(const MatchState& state, int side, int card,
                              const CaptureOption& option, bool sweep) {
    std::vector<int> taken;
    for (int t = 1; t <= option.TakeCount; ++t) {
        taken.push_back(state.TableCards[option.TakeSlots[t]]);
    }
    Say(PlayText(side, card, taken, sweep, state.DeckStyle, state.Language));
}

void TableNarrator::OnDiscard(const MatchState& state, int side, int card) {
    Say(PlayText(side, card, {}, false, state.DeckStyle, state.Language));
}

}  // namespace trivo
