// SPDX-License-Identifier: GPL-3.0-or-later
// The referee's decks: the four steps, the keys each side shows the other when the rules show
// a card, and at a deck's end the other side's secrets, every step re-run and the hand played
// again on its real cards.
#include <algorithm>
#include <cstring>

#include "engine/Dealing.h"
#include "net/RefereeImpl.h"

namespace trivo::net {

namespace {

// Compares the encoded points pair by pair, 780 pairs for forty cards, and stops at the first
// equal pair. It finds repeated encodings only; that the cards beneath are forty different ones is
// shown later, in CheckSecrets.
bool AllDifferent(const Deck& deck) {
    for (int i = 0; i < kDeckSize; ++i) {
        for (int j = i + 1; j < kDeckSize; ++j) {
            if (std::memcmp(deck[i].data(), deck[j].data(), deck[i].size()) == 0) return false;
        }
    }
    return true;
}

Role Other(Role role) { return role == Role::Host ? Role::Guest : Role::Host; }

}  // namespace

// Runs once for each new hand, after `hand` is set and before BeginDeck, since it empties `decks`.
// A deal again skips it, so all decks of one hand stay in the list until their secrets are
// checked.
void Referee::Impl::StartHandState() {
    decks.clear();
    tableOk = false;
    ownDealOpen.fill(false);
    playsDone = 0;
    ownSecretsSent = false;
    theirSecrets = 0;
    handChecked = false;
    pending.reset();
    standIn.fill(0);
    ownPlace.fill(-1);
    // The lead alternates from the previous value: with firstLeader at hand 1, the other side
    // leads hand 2 and firstLeader leads hand 3. Calling this twice for one hand would turn the
    // lead round.
    leader = hand == 1 ? firstLeader : OtherSide(leader);
}

// Both sides draw their secrets for the deck here, but only the host also makes step 1. The
// guest's caller fills in steps 1 and 2 itself.
void Referee::Impl::BeginDeck(const DeckId& id) {
    DeckRun& run = decks.emplace_back();
    run.id = id;
    if (presetOrders.empty()) {
        run.own.order = RandomOrder();
    } else {
        run.own.order = presetOrders.front();
        presetOrders.pop_front();
    }
    // The single key locks the whole deck while it is shuffled. Rekey later trades it for the
    // place keys, so that one card can be opened without opening the others.
    run.own.key = RandomScalar();
    for (Scalar& s : run.own.places) s = RandomScalar();
    if (role == Role::Host) {
        const auto d1 = Shuffle(OpenDeck(), run.own.order, run.own.key);
        if (!d1) return End(EndReason::Malformed, "the open deck does not lock");
        // after[k] holds the deck as step k + 1 left it, and `steps` counts the steps known so
        // far.
        run.after[0] = *d1;
        run.steps = 1;
        Send(msg::DeckStep{id, 1, run.after[0]});
    }
}

// The host starts the deck that is due: at once for the draw and a deal again, for a hand
// once its own flow asks for it (its player has seen the last hand's score).
void Referee::Impl::TryBeginDeck() {
    if (ended || role != Role::Host || !started || !gotInfo || !nextDeck) return;
    const DeckId id = *nextDeck;
    // nextDeck is left in place here, so a later call, made once the flow wants the hand, can
    // still start it.
    if (id.kind == DeckKind::Hand && !hostWantsHand) return;
    nextDeck.reset();
    if (id.kind == DeckKind::Hand) {
        hostWantsHand = false;
        hand = id.counter;
        StartHandState();
    } else if (id.kind == DeckKind::Draw) {
        decks.clear();
    }
    BeginDeck(id);
}

// The host makes steps 1 and 3 and the guest 2 and 4: two shuffles, then two re-keys. Each
// arriving step is checked against the one expected, stored, and answered with the next until step
// 4.
void Referee::Impl::OnMessage(const msg::DeckStep& m) {
    if (!AllDifferent(m.points)) return End(EndReason::RepeatedCard, "a deck step repeats a card");
    if (m.step == 1) {
        // The guest works out by itself which deck is due, so the host can start only that deck,
        // under that very id.
        if (role != Role::Guest || !nextDeck || !(m.deck == *nextDeck)) {
            return End(EndReason::UnexpectedMessage, "a deck nobody asked for");
        }
        nextDeck.reset();
        if (m.deck.kind == DeckKind::Hand) {
            hand = m.deck.counter;
            StartHandState();
        } else if (m.deck.kind == DeckKind::Draw) {
            decks.clear();
        }
        BeginDeck(m.deck);
        DeckRun& run = decks.back();
        run.after[0] = m.points;
        const auto d2 = Shuffle(run.after[0], run.own.order, run.own.key);
        if (!d2) return End(EndReason::Malformed, "a deck step of points off the group");
        run.after[1] = *d2;
        run.steps = 2;
        return Send(msg::DeckStep{m.deck, 2, run.after[1]});
    }
    if (decks.empty()) return End(EndReason::UnexpectedMessage, "a deck step without a deck");
    DeckRun& run = decks.back();
    const bool fromHost = m.step % 2 == 1;
    // Odd steps come from the host, so step 3 is accepted only by the guest, and only when steps
    // is 2.
    if (!(m.deck == run.id) || m.step != run.steps + 1 || fromHost != (role == Role::Guest)) {
        return End(EndReason::UnexpectedMessage, "a deck step out of its order");
    }
    run.after[m.step - 1] = m.points;
    run.steps = m.step;
    if (m.step == 4) return OnFinalDeck();
    // Step 2 for the host, 3 for the guest: this side trades its key for a key per place.
    const auto next = Rekey(run.after[m.step - 1], run.own.key, run.own.places);
    if (!next) return End(EndReason::Malformed, "a deck step of points off the group");
    // The answer is step m.step + 1, stored at index m.step: when step 2 arrives, step 3 goes into
    // after[2].
    run.after[m.step] = *next;
    run.steps = m.step + 1;
    Send(msg::DeckStep{run.id, static_cast<std::uint8_t>(m.step + 1), run.after[m.step]});
    // The deck step must go out before the keys that OnFinalDeck sends, because the other side
    // refuses keys while it knows fewer than four steps.
    if (run.steps == 4) OnFinalDeck();
}

// Sends only this side's half of each lock. The receiver adds its own key for the same place to
// open the card.
void Referee::Impl::SendKeys(const int* places, int count) {
    const DeckRun& run = decks.back();
    msg::PlaceKeys m;
    for (int i = 0; i < count; ++i) m.Add(places[i], run.own.places[places[i]]);
    Send(m);
}

// Both sides know the final deck: the cards every side sees now are opened to both.
void Referee::Impl::OnFinalDeck() {
    static constexpr int kTable[kTablePlaces] = {0, 1, 2, 3};
    SendKeys(kTable, decks.back().id.kind == DeckKind::Draw ? kDrawPlaces : kTablePlaces);
}

// These keys let the other side read its own hand. This side still can't, as the other's keys for
// those places haven't been sent to it.
void Referee::Impl::SendTheirDealKeys(int deal) {
    int places[kHandSlots];
    for (int i = 0; i < kHandSlots; ++i) places[i] = HandPlace(Other(role), deal, i);
    SendKeys(places, kHandSlots);
}

bool Referee::Impl::OpenPlaces(const msg::PlaceKeys& m) {
    DeckRun& run = decks.back();
    for (int i = 0; i < m.count; ++i) {
        const int place = m.entries[i].place;
        // Opening needs the final deck's point and both sides' keys for the place. Cards count
        // from 1, so 0 means that the key opened nothing.
        const int card = Open(run.Final()[place], run.own.places[place], m.entries[i].key);
        if (card == 0) {
            End(EndReason::WrongReveal,
                "the key of place " + std::to_string(place) + " opens no card");
            return false;
        }
        // `shown` belongs to one deck, so a card may appear again after the table is dealt again
        // from a fresh one.
        if (run.shown[card]) {
            End(EndReason::RepeatedCard, "card " + std::to_string(card) + " shown twice");
            return false;
        }
        run.shown[card] = true;
        run.card[place] = static_cast<std::uint8_t>(card);
        run.theirs[place] = m.entries[i].key;
        run.haveTheirs[place] = true;
    }
    return true;
}

// Works out from the state which places may be opened now, and accepts keys for exactly those: the
// draw's cards, the table, or this side's next unopened deal.
void Referee::Impl::OnMessage(const msg::PlaceKeys& m) {
    if (decks.empty() || decks.back().steps < 4) {
        return End(EndReason::UnexpectedMessage, "keys before the deck is dealt");
    }
    DeckRun& run = decks.back();
    int expected[kTablePlaces] = {0, 1, 2, 3};
    int count = kTablePlaces;
    int deal = -1;
    if (run.id.kind == DeckKind::Draw) {
        // Place 0 being open means this batch has already come; the count of 0 then leaves no
        // place that keys could match.
        count = run.haveTheirs[0] ? 0 : kDrawPlaces;
    } else if (!tableOk) {
        count = run.haveTheirs[0] ? 0 : kTablePlaces;
    } else {
        deal = 0;
        while (deal < kDealsPerHand && ownDealOpen[deal]) ++deal;
        // Deal 0 may be opened before any play, deal 1 only after kPlaysPerDeal plays, deal 2
        // after twice as many.
        count = deal < kDealsPerHand && playsDone >= deal * kPlaysPerDeal ? kHandSlots : 0;
        for (int i = 0; i < count; ++i) expected[i] = HandPlace(role, deal, i);
    }
    // The places may come in any order. The same entry listed twice passes here, but OpenPlaces
    // then ends the match because its card is shown twice.
    bool match = m.count == count;
    for (int i = 0; match && i < m.count; ++i) {
        match = std::find(expected, expected + count, m.entries[i].place) != expected + count;
    }
    if (!match) return End(EndReason::UnexpectedMessage, "keys of places not shown now");
    if (!OpenPlaces(m)) return;

    if (run.id.kind == DeckKind::Draw) return SendSecrets();
    if (deal >= 0) return AfterKeys(deal);
    // Three or more tens on the table call for a new deal. tableOk stays false, so the next keys
    // expected are again those of the table.
    int tens = 0;
    for (int place = 0; place < kTablePlaces; ++place) tens += CardRank(run.card[place]) == 10;
    if (tens >= 3) {
        // The rules deal the table again, from a fresh deck.
        nextDeck = DeckId{DeckKind::Redeal, static_cast<std::uint16_t>(decks.size())};
        return TryBeginDeck();
    }
    tableOk = true;
    SendTheirDealKeys(0);
}

// The keys may come before or after the flow needs them. ownDealOpen records them in both cases,
// and the flow is continued only if it is already waiting for this very deal.
void Referee::Impl::AfterKeys(int deal) {
    ownDealOpen[deal] = true;
    if (deal == 0 && flowWaitsHand && hand > flowHand) {
        // Cleared before ContinueDeal, so that a wait set while the flow goes on is not wiped out
        // afterwards.
        flowWaitsHand = false;
        if (FlowDeals(DealStep::Hand)) ContinueDeal(ctx, DealStep::Hand);
    } else if (deal > 0 && flowWaitsCards && hand == flowHand && flowDeal + 1 == deal) {
        flowWaitsCards = false;
        if (FlowDeals(DealStep::Cards)) ContinueDeal(ctx, DealStep::Cards);
    }
}

// Sends one message per deck, oldest first, the order in which the receiver checks them. A hand
// whose table was dealt again once sends two.
void Referee::Impl::SendSecrets() {
    for (const DeckRun& run : decks) Send(msg::Secrets{run.id, run.own});
    ownSecretsSent = true;
}

void Referee::Impl::SettleDraw() {
    // Place 0 is the host's card and place 1 the guest's, so each side reads the same two cards
    // the other way round.
    const DeckRun& run = decks.back();
    const int own = run.card[role == Role::Host ? 0 : 1];
    const int other = run.card[role == Role::Host ? 1 : 0];
    if (CardRank(own) == CardRank(other)) {
        nextDeck = DeckId{DeckKind::Draw, static_cast<std::uint16_t>(run.id.counter + 1)};
        return TryBeginDeck();
    }
    drawSettled = true;
    // The lower card leads the first hand; the higher deals it.
    firstLeader = CardRank(own) < CardRank(other) ? SidePlayer : SideComputer;
    // Set before DealerDrawn, since the owner may start the match inside that call and
    // TryBeginDeck does nothing without a deck due.
    nextDeck = DeckId{DeckKind::Hand, 1};
    events.DealerDrawn(own, other);
}

// The other side's secrets of one deck: the keys it showed in play, its two steps re-run, and
// the whole deck opened, forty different cards agreeing with every card seen.
bool Referee::Impl::CheckSecrets(DeckRun& run, const DeckSecrets& s) {
    for (int j = 0; j < kDeckSize; ++j) {
        if (run.haveTheirs[j] && run.theirs[j] != s.places[j]) {
            End(EndReason::WrongKeys,
                "the revealed key of place " + std::to_string(j) + " is not the one used in play");
            return false;
        }
    }
    // Each side re-runs the other's two steps from the deck that went into them: the guest checks
    // steps 1 and 3, the host 2 and 4.
    const bool ok = role == Role::Guest ? ShuffleMatches(OpenDeck(), run.after[0], s) &&
                                              RekeyMatches(run.after[1], run.after[2], s)
                                        : ShuffleMatches(run.after[0], run.after[1], s) &&
                                              RekeyMatches(run.after[2], run.after[3], s);
    if (!ok) {
        End(EndReason::StackedDeck, "the other side's steps do not match its secrets");
        return false;
    }
    std::array<bool, kDeckSize + 1> seen{};
    for (int j = 0; j < kDeckSize; ++j) {
        const int card = Open(run.Final()[j], run.own.places[j], s.places[j]);
        // A card of 0 in run.card marks a place not seen yet; any other value must agree with what
        // the keys open now.
        if (card == 0 || seen[card] || (run.card[j] != 0 && run.card[j] != card)) {
            End(EndReason::RepeatedCard, "the opened deck is not forty different cards");
            return false;
        }
        seen[card] = true;
        run.card[j] = static_cast<std::uint8_t>(card);
    }
    run.checked = true;
    return true;
}

void Referee::Impl::OnMessage(const msg::Secrets& m) {
    if (decks.empty()) return End(EndReason::UnexpectedMessage, "secrets without a deck");
    DeckRun& live = decks.back();
    if (live.id.kind == DeckKind::Draw) {
        if (!(m.deck == live.id) || live.checked || !live.haveTheirs[0] || !live.haveTheirs[1]) {
            return End(EndReason::UnexpectedMessage, "the draw's secrets out of their place");
        }
        if (CheckSecrets(live, m.secrets)) SettleDraw();
        return;
    }
    const int count = static_cast<int>(decks.size());
    // theirSecrets is both the number of decks checked and the index of the next, so secrets must
    // come in deck order and after the last play.
    if (playsDone < kPlaysPerHand || theirSecrets >= count || !(m.deck == decks[theirSecrets].id)) {
        return End(EndReason::UnexpectedMessage, "secrets before the hand's end");
    }
    if (!CheckSecrets(decks[theirSecrets], m.secrets)) return;
    // The replay waits for the last deck, the one the hand was played on; those before it had
    // their tables dealt again.
    if (++theirSecrets < count) return;
    if (!ReplayHand()) {
        return End(EndReason::IllegalPlay, "the hand's plays do not replay on its real cards");
    }
    HandDone();
}

// The hand once more on a position of its real cards, every play one the rules offer there:
// nothing either side did rested on a card that was not where the deck put it.
bool Referee::Impl::ReplayHand() {
    const DeckRun& run = decks.back();
    Position p;
    p.TurnOrder = {0, leader, OtherSide(leader)};
    p.ClearHand();
    p.DealNumber = 0;
    p.LastCapturer = 0;
    for (int slot = 1; slot <= kTablePlaces; ++slot) p.TableCards[slot] = run.card[slot - 1];
    TurnStep step = TurnStep::NewDeal;
    int deal = 0;
    for (int i = 0; i < kPlaysPerHand; ++i) {
        if (step == TurnStep::HandOver) return false;
        if (step == TurnStep::NewDeal) {
            // The other side's cards fill the first half of the deal and this side's the second.
            std::array<std::int32_t, kDealSize> cards{};
            for (int k = 0; k < kHandSlots; ++k) {
                cards[k] = run.card[HandPlace(Other(role), deal, k)];
                cards[kHandSlots + k] = run.card[HandPlace(role, deal, k)];
            }
            p.ReceiveDeal(cards);
            ++deal;
        }
        const PlayRecord& r = plays[i];
        if (p.SideToMove() != r.side) return false;
        p.LegalPlays(*replay);
        int found = -1;
        for (int j = 0; j < replay->Count && found < 0; ++j) {
            const Play& play = (*replay)[j];
            std::uint64_t taken = 0;
            // Captured cards become a bit set by card number, so slot order doesn't matter: taking
            // cards 3 and 7 gives 8 + 128 = 136.
            for (int k = 1; k <= play.TakeCount; ++k) {
                taken |= std::uint64_t{1} << p.TableCards[play.TakeSlots[k]];
            }
            if (p.Hands[r.side][play.HandSlot] == r.card && taken == r.taken) found = j;
        }
        if (found < 0) return false;
        step = p.Apply((*replay)[found]);
    }
    // The rules must also see the hand as over after exactly kPlaysPerHand plays, neither sooner
    // nor later.
    return step == TurnStep::HandOver;
}

void Referee::Impl::HandDone() {
    handChecked = true;
    events.HandVerified(hand);
    // The owner may end the match while handling the event, and then no further deck may be set
    // up.
    if (ended) return;
    nextDeck = DeckId{DeckKind::Hand, static_cast<std::uint16_t>(hand + 1)};
    // On the guest this returns at once, and nextDeck stays set to be compared with the host's
    // step 1.
    TryBeginDeck();
}

}  // namespace trivo::net
