// SPDX-License-Identifier: GPL-3.0-or-later
// The referee's messages in and out, and the seams of the flow (the cards, the other side's
// seat, this side's plays). The decks and the checks at their end are in RefereeDeck.cpp.
#include <algorithm>

#include "engine/CaptureSearch.h"
#include "engine/Dealing.h"
#include "net/RefereeImpl.h"

namespace trivo::net {

const char* ReasonName(EndReason why) {
    switch (why) {
        case EndReason::None:
            return "none";
        case EndReason::Malformed:
            return "malformed message";
        case EndReason::ReplayedMessage:
            return "replayed message";
        case EndReason::ReorderedMessage:
            return "reordered message";
        case EndReason::UnexpectedMessage:
            return "unexpected message";
        case EndReason::OutOfTurnPlay:
            return "out-of-turn play";
        case EndReason::IllegalPlay:
            return "illegal play";
        case EndReason::WrongReveal:
            return "wrong reveal";
        case EndReason::RepeatedCard:
            return "repeated card";
        case EndReason::StackedDeck:
            return "stacked deck";
        case EndReason::WrongKeys:
            return "wrong keys";
        case EndReason::VersionMismatch:
            return "version mismatch";
        case EndReason::Timeout:
            return "timeout";
        case EndReason::PeerStopped:
            return "the other side stopped";
        case EndReason::PeerDetected:
            return "the other side detected a deviation";
    }
    return "unknown";
}

Referee::Impl::Impl(Referee& s, Role r, GameContext& c, RefereeEvents& e)
    : self(s), role(r), ctx(c), events(e), replay(std::make_unique<PlayList>()) {
    StartSodium();
    ownPlace.fill(-1);
}

void Referee::Impl::Send(MessageBody body) {
    if (ended) return;
    events.Send(Encode(Message{++sent, std::move(body)}));
}

void Referee::Impl::End(EndReason why, const std::string& detail) {
    if (ended) return;
    msg::Stop stop{why, {}};
    // The detail goes along for the other side's log, cut to what a Stop carries.
    for (const char c : detail) {
        if (stop.text.size() >= kMaxStopText) break;
        stop.text.push_back(c >= 0x20 && c < 0x7F ? c : '?');
    }
    Send(stop);
    ended = true;
    pending.reset();
    events.MatchEnded(why, detail);
}

bool Referee::Impl::IsTurnOf(int side) const {
    if (hand == 0 || !tableOk || playsDone >= kPlaysPerHand) return false;
    return (playsDone % 2 == 0) == (side == leader);
}

// --- The other side's messages ---------------------------------------------------------------

void Referee::Impl::OnMessage(const msg::MatchInfo& m) {
    if (gotInfo) return End(EndReason::UnexpectedMessage, "a second match info");
    if (m.version != kProtocolVersion) {
        return End(EndReason::VersionMismatch, "protocol version " + std::to_string(m.version));
    }
    // Only the host names the target.
    if ((role == Role::Host) != (m.target == 0)) {
        return End(EndReason::UnexpectedMessage, "a target from the wrong side");
    }
    gotInfo = true;
    otherName = m.name;
    nextDeck = DeckId{DeckKind::Draw, 1};
    // A host not started yet has no target to agree on: Start tells its owner.
    if (role == Role::Guest || started)
        events.MatchAgreed(otherName, role == Role::Host ? target : m.target);
    TryBeginDeck();
}

void Referee::Impl::OnMessage(const msg::Stop& m) {
    ended = true;
    pending.reset();
    if (m.reason == EndReason::PeerStopped) {
        events.MatchEnded(EndReason::PeerStopped, m.text);
        return;
    }
    peerReason = m.reason;
    events.MatchEnded(EndReason::PeerDetected, std::string("the other side detected: ") +
                                                   ReasonName(m.reason) +
                                                   (m.text.empty() ? "" : " (" + m.text + ")"));
}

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
    if (ended || !IsTurnOf(SidePlayer) || card < 1 || card > kDeckSize || ownPlace[card] < 0) {
        return;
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

// --- The flow's seams ------------------------------------------------------------------------

void Referee::Impl::FlowDeals(DealStep step) {
    if (step == DealStep::Hand) {
        flowHand = hand;
        flowDeal = 0;
        tableDrawn = 0;
    } else {
        ++flowDeal;
    }
    ownDrawn = 0;
    otherDrawn = 0;
}

// The lowest card this side neither holds nor has seen, nor is about to be dealt: a stand-in
// that says nothing about the other side's real card.
int Referee::Impl::StandIn() const {
    const auto& dealt = ctx.state.DealtFlags;
    std::array<bool, kDeckSize + 1> upcoming{};
    if (!decks.empty()) {
        for (int i = ownDrawn; i < kHandSlots; ++i) {
            upcoming[decks.back().card[HandPlace(role, flowDeal, i)]] = true;
        }
    }
    for (int code = 1; code <= kDeckSize; ++code) {
        if (!dealt[code] && !upcoming[code]) return code;
    }
    for (int code = 1; code <= kDeckSize; ++code) {
        if (!dealt[code]) return code;
    }
    return 1;
}

bool Referee::Impl::Waiting() const {
    if (ended) return false;
    if (started && !gotInfo) return true;
    // A deck due from the host without its player: a draw's next try, or a deal again.
    if (nextDeck && role == Role::Guest && nextDeck->kind != DeckKind::Hand) return true;
    if (decks.empty()) return false;
    const DeckRun& run = decks.back();
    if (run.steps < 4) return (run.steps % 2 == 1) == (role == Role::Host);
    if (run.id.kind == DeckKind::Draw) return !run.checked;
    if (!tableOk) return !nextDeck;
    for (int d = 0; d < kDealsPerHand; ++d) {
        if (!ownDealOpen[d]) return playsDone >= d * kPlaysPerDeal;
    }
    return playsDone == kPlaysPerHand && !handChecked;
}

// --- The class -------------------------------------------------------------------------------

Referee::Referee(Role role, GameContext& ctx, RefereeEvents& events)
    : impl_(std::make_unique<Impl>(*this, role, ctx, events)) {}

Referee::~Referee() = default;

void Referee::Start(const std::string& ownName, int pointsToWin) {
    Impl& m = *impl_;
    if (m.started || m.ended) return;
    m.started = true;
    m.target = m.role == Role::Host ? std::clamp(pointsToWin, 1, kMaxTarget) : 0;
    // A name cut to the bytes a message holds, at a character's start.
    std::string name = ownName.substr(0, std::min<std::size_t>(ownName.size(), kMaxNameBytes));
    while (!name.empty() && !IsPlainText(name)) name.pop_back();
    m.Send(msg::MatchInfo{kProtocolVersion, static_cast<std::uint8_t>(m.target), name});
    if (m.role == Role::Host && m.gotInfo) m.events.MatchAgreed(m.otherName, m.target);
    m.TryBeginDeck();
}

void Referee::Receive(std::span<const std::uint8_t> message) {
    Impl& m = *impl_;
    if (m.ended) return;
    if (message.size() > static_cast<std::size_t>(kMessageLimit)) {
        return m.End(EndReason::Malformed, "a message over the size limit");
    }
    const auto decoded = Decode(message);
    if (!decoded) {
        const auto version = MatchInfoVersion(message);
        if (version && *version != kProtocolVersion && !m.gotInfo) {
            return m.End(EndReason::VersionMismatch,
                         "protocol version " + std::to_string(*version));
        }
        return m.End(EndReason::Malformed, "a message that does not decode");
    }
    if (decoded->number < m.nextIn) {
        return m.End(EndReason::ReplayedMessage,
                     "message number " + std::to_string(decoded->number) + " seen before");
    }
    if (decoded->number > m.nextIn) {
        return m.End(EndReason::ReorderedMessage, "message number " +
                                                      std::to_string(decoded->number) + " where " +
                                                      std::to_string(m.nextIn) + " was next");
    }
    ++m.nextIn;
    const MessageType type = decoded->Type();
    if (!m.gotInfo && type != MessageType::MatchInfo && type != MessageType::Stop) {
        return m.End(EndReason::UnexpectedMessage, "a message before the match info");
    }
    std::visit([&m](const auto& body) { m.OnMessage(body); }, decoded->body);
}

void Referee::Stop() {
    Impl& m = *impl_;
    if (m.ended) return;
    m.Send(msg::Stop{EndReason::PeerStopped, "the player left"});
    m.ended = true;
    m.pending.reset();
}

bool Referee::Ended() const { return impl_->ended; }
bool Referee::WaitingForMachine() const { return impl_->Waiting(); }
EndReason Referee::OtherSideReason() const { return impl_->peerReason; }

void Referee::PresetShuffles(const std::vector<std::array<std::uint8_t, 40>>& orders) {
    impl_->presetOrders.assign(orders.begin(), orders.end());
}

void Referee::ReplyTimedOut() {
    if (!impl_->Waiting()) return;
    impl_->End(EndReason::Timeout, "no answer from the other program");
}

bool Referee::Ready(DealStep step) {
    Impl& m = *impl_;
    if (m.ended) return false;
    if (step == DealStep::Hand) {
        if (m.hand > m.flowHand && m.ownDealOpen[0]) {
            m.flowWaitsHand = false;
            m.FlowDeals(step);
            return true;
        }
        m.flowWaitsHand = true;
        if (m.role == Role::Host) {
            m.hostWantsHand = true;
            m.TryBeginDeck();
        }
        return false;
    }
    if (m.hand == m.flowHand && m.flowDeal + 1 < kDealsPerHand && m.ownDealOpen[m.flowDeal + 1]) {
        m.flowWaitsCards = false;
        m.FlowDeals(step);
        return true;
    }
    m.flowWaitsCards = true;
    return false;
}

int Referee::Draw(int to) {
    Impl& m = *impl_;
    if (m.decks.empty()) return m.StandIn();
    if (to == kToTable) {
        // The table of every deck of the hand in turn: a deal again's table follows the one
        // that had three tens, as the flow lays them.
        const int deck = m.tableDrawn / kTablePlaces;
        const int place = m.tableDrawn % kTablePlaces;
        ++m.tableDrawn;
        if (deck >= static_cast<int>(m.decks.size())) return m.StandIn();
        return m.decks[deck].card[place];
    }
    const DeckRun& run = m.decks.back();
    if (to == SidePlayer) {
        if (m.ownDrawn >= kHandSlots) return m.StandIn();
        const int place = HandPlace(m.role, m.flowDeal, m.ownDrawn++);
        const int card = run.card[place];
        m.ownPlace[card] = static_cast<std::int8_t>(place);
        return card;
    }
    if (m.otherDrawn >= kHandSlots) return m.StandIn();
    const Role them = m.role == Role::Host ? Role::Guest : Role::Host;
    const int place = HandPlace(them, m.flowDeal, m.otherDrawn++);
    const int code = m.StandIn();
    m.standIn[place] = code;
    return code;
}

SeatPlay Referee::ChoosePlay(MatchState&, int side) {
    if (side != SideComputer || impl_->flowHand != impl_->hand) return {};
    const auto play = impl_->DeliverPending();
    return play ? *play : SeatPlay{};
}

void Referee::OnCapture(const MatchState& state, int side, int card, const CaptureOption& option,
                        bool sweep) {
    if (side == SidePlayer) {
        int slots[kMostTaken] = {};
        const int count = std::min<int>(option.TakeCount, kMostTaken);
        for (int i = 0; i < count; ++i) slots[i] = option.TakeSlots[i + 1];
        impl_->OwnPlay(card, slots, count);
    }
    ChainedObserver::OnCapture(state, side, card, option, sweep);
}

void Referee::OnDiscard(const MatchState& state, int side, int card) {
    if (side == SidePlayer) impl_->OwnPlay(card, nullptr, 0);
    ChainedObserver::OnDiscard(state, side, card);
}

}  // namespace trivo::net
