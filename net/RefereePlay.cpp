// SPDX-License-Identifier: GPL-3.0-or-later
// The referee's plays: the other side's opened, checked against the protocol and then against
// the rules in this side's flow; this side's own sent with the key that opens them.
#include <algorithm>

#include "engine/CaptureSearch.h"
#include "engine/Dealing.h"
#include "net/RefereeImpl.h"

namespace trivo::net {

void Referee::Impl::OnMessage(const msg::Play& m) {
    const int other = SideComputer;
    if (!IsTurnOf(other) || pending) {
        return End(EndReason::OutOfTurnPlay, "a play while it is not the other side's turn");
    }
    const int deal = Deal();
    // The other side owes our keys of a deal before it plays into it.
    if (!ownDealOpen[deal]) return End(EndReason::UnexpectedMessage, "a play before our keys");
    const Role them = role == Role::Host ? Role::Guest : Role::Host;
    DeckRun& run = decks.back();
    const int first = HandPlace(them, deal, 0);
    if (m.place < first || m.place >= first + kHandSlots || run.card[m.place] != 0) {
        return End(EndReason::IllegalPlay,
                   "place " + std::to_string(m.place) + " is no unplayed card of the other side");
    }
    const int card = Open(run.Final()[m.place], run.own.places[m.place], m.key);
    if (card == 0) return End(EndReason::WrongReveal, "a played card's key opens no card");
    if (run.shown[card]) return End(EndReason::RepeatedCard, "a played card shown before");
    run.card[m.place] = static_cast<std::uint8_t>(card);
    run.shown[card] = true;
    run.theirs[m.place] = m.key;
    run.haveTheirs[m.place] = true;

    PendingPlay play{m.place, card, m.taken, m.count};
    PlayRecord& record = plays[playsDone];
    record = {other, card, 0};
    for (int i = 0; i < m.count; ++i) record.taken |= std::uint64_t{1} << m.taken[i];
    ++playsDone;
    pending = play;
    // The flow waits for this play, or will at the other side's turn (through ChoosePlay).
    if (flowHand == hand && ctx.awaitingSeat && ctx.state.IsTurnOf(other)) {
        const auto seatPlay = DeliverPending();
        if (seatPlay) PlayDeferredSeat(ctx, other, *seatPlay);
    }
}

// The other side's play in the flow's position: the card put where its stand-in is, then the
// rules' own search must offer exactly the cards it took.
std::optional<SeatPlay> Referee::Impl::DeliverPending() {
    if (!pending || ended) return std::nullopt;
    const PendingPlay play = *pending;
    pending.reset();
    MatchState& state = ctx.state;
    auto& hand = state.Hands[SideComputer];
    const int n = state.CardsInHand;
    auto slotOf = [&](int code) {
        for (int k = 1; k <= n; ++k) {
            if (hand[k] == code) return k;
        }
        return 0;
    };
    const int slot = slotOf(standIn[play.place]);
    if (slot == 0) {
        End(EndReason::IllegalPlay, "the played card's place is not in the other side's hand");
        return std::nullopt;
    }
    if (hand[slot] != play.card) {
        const int other = slotOf(play.card);
        if (other != 0) {
            // The card shown stood in for another place: that place takes this stand-in.
            for (int p = 0; p < kDeckSize; ++p) {
                if (standIn[p] == play.card) standIn[p] = hand[slot];
            }
            hand[other] = hand[slot];
        } else {
            state.DealtFlags[hand[slot]] = false;
            state.DealtFlags[play.card] = true;
        }
        hand[slot] = play.card;
        standIn[play.place] = play.card;
    }
    FindCaptures(state, SideComputer);
    SeatPlay seatPlay{slot, 0};
    bool canTake = false;
    for (int option = 1; option <= state.OptionCount; ++option) {
        const CaptureOption& o = state.Option(option);
        if (o.HandSlot != slot) continue;
        canTake = true;
        if (o.TakeCount != play.count) continue;
        std::array<std::uint8_t, kMostTaken> codes{};
        for (int i = 0; i < o.TakeCount; ++i) {
            codes[i] = static_cast<std::uint8_t>(state.TableCards[o.TakeSlots[i + 1]]);
        }
        std::sort(codes.begin(), codes.begin() + o.TakeCount);
        if (std::equal(codes.begin(), codes.begin() + o.TakeCount, play.taken.begin())) {
            seatPlay.Option = option;
        }
    }
    if (play.count == 0 ? canTake : seatPlay.Option == 0) {
        End(EndReason::IllegalPlay, play.count == 0 ? "a card laid that could capture"
                                                    : "a capture the table does not offer");
        return std::nullopt;
    }
    AfterPlay();
    if (ended) return std::nullopt;
    return seatPlay;
}

void Referee::Impl::OwnPlay(int card, const int* takenSlots, int count) {
    if (ended) return;
    if (!IsTurnOf(SidePlayer) || card < 1 || card > kDeckSize || ownPlace[card] < 0) {
        // Never sent, the other side would wait for it for ever.
        return End(EndReason::UnexpectedMessage, "this side's flow played out of the deal");
    }
    const int place = ownPlace[card];
    msg::Play m;
    m.place = static_cast<std::uint8_t>(place);
    m.key = decks.back().own.places[place];
    PlayRecord& record = plays[playsDone];
    record = {SidePlayer, card, 0};
    for (int i = 0; i < count && i < kMostTaken; ++i) {
        const int code = ctx.state.TableCards[takenSlots[i]];
        m.taken[m.count++] = static_cast<std::uint8_t>(code);
        record.taken |= std::uint64_t{1} << code;
    }
    std::sort(m.taken.begin(), m.taken.begin() + m.count);
    ++playsDone;
    Send(m);
    AfterPlay();
}

// After each play: the next deal's keys of the other side's cards, or at the hand's end the
// secrets of its decks.
void Referee::Impl::AfterPlay() {
    if (playsDone == kPlaysPerHand) {
        SendSecrets();
    } else if (playsDone % kPlaysPerDeal == 0) {
        SendTheirDealKeys(Deal());
    }
}

}  // namespace trivo::net
