// SPDX-License-Identifier: GPL-3.0-or-later
// The referee's messages in and out, and the seams of the flow (the cards, the other side's
// seat, this side's plays). The plays are in RefereePlay.cpp, the decks and the checks at
// their end in RefereeDeck.cpp.
#include <algorithm>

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
        case EndReason::UnknownMatch:
            return "no such match kept";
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
    // The host speaks first; the guest answers.
    if (role == Role::Host && !infoSent) {
        return End(EndReason::UnexpectedMessage, "the guest's match info before the host's");
    }
    // The guest's answer to a resume is the same resume, and to a new match none.
    if (role == Role::Host && m.resume != resume) {
        return End(EndReason::UnexpectedMessage, "an answer about another match");
    }
    if (role == Role::Guest && m.resume) {
        if (!events.HoldsMatch(*m.resume, m.target)) {
            return End(EndReason::UnknownMatch, "no match kept with that id and state");
        }
        resume = m.resume;
    }
    gotInfo = true;
    otherName = m.name;
    if (role == Role::Guest) {
        target = m.target;
        if (started) SendInfo();
    }
    if (started) Agreed(role == Role::Host ? target : m.target);
}

void Referee::Impl::SendInfo() {
    if (infoSent) return;
    infoSent = true;
    msg::MatchInfo info{kProtocolVersion,
                        static_cast<std::uint8_t>(role == Role::Host ? target : 0), ownName,
                        resume};
    Send(info);
}

void Referee::Impl::Agreed(int pointsToWin) {
    events.MatchAgreed(otherName, pointsToWin);
    if (ended) return;
    if (resume) return BeginResumed();
    nextDeck = DeckId{DeckKind::Draw, 1};
    TryBeginDeck();
}

void Referee::Impl::BeginResumed() {
    // As if the draw had settled and the kept hands been played: the next hand's deck comes
    // next, led by the side that does not deal it.
    drawSettled = true;
    const Role leads = resume->hostDeals ? Role::Guest : Role::Host;
    firstLeader = leads == role ? SidePlayer : SideComputer;
    // The hand before the next: StartHandState turns the lead over to the next one's leader.
    leader = OtherSide(firstLeader);
    hand = resume->hands;
    flowHand = hand;
    nextDeck = DeckId{DeckKind::Hand, static_cast<std::uint16_t>(hand + 1)};
    events.MatchResumed(*resume, firstLeader == SidePlayer);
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

// --- The flow's seams ------------------------------------------------------------------------

bool Referee::Impl::FlowDeals(DealStep step) {
    // The flow leads each hand as its dealer draw and the turn of hands say; the protocol
    // counts the same. A flow that differs (its owner set another dealer) would wait for a
    // play that never comes: end the match instead.
    if (step == DealStep::Hand && ctx.state.TurnOrder[2] != leader) {
        End(EndReason::UnexpectedMessage, "this side's flow leads another side than the deal");
        return false;
    }
    if (step == DealStep::Hand) {
        flowHand = hand;
        flowDeal = 0;
        tableDrawn = 0;
    } else {
        ++flowDeal;
    }
    ownDrawn = 0;
    otherDrawn = 0;
    return true;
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

void Referee::Start(const std::string& ownName, int pointsToWin,
                    const std::optional<MatchResume>& resume) {
    Impl& m = *impl_;
    if (m.started || m.ended) return;
    m.started = true;
    // The name as a message may carry it: what the other side would refuse left out, not
    // everything after it, and cut to the bytes a message holds at a character's start.
    m.ownName = PlainTextOf(ownName, kMaxNameBytes);
    if (m.role == Role::Host) {
        m.target = std::clamp(pointsToWin, 1, kMaxTarget);
        m.resume = resume;
        m.SendInfo();
        return;
    }
    // The guest answers the host's info, which may be in already.
    if (m.gotInfo) {
        m.SendInfo();
        m.Agreed(m.target);
    }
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

bool Referee::HostLeadsHand(int number) const {
    const Impl& m = *impl_;
    // The leader of the hand under way (or of the one before the next), else of the first.
    const int known = m.hand > 0 ? m.hand : 1;
    const int leads = m.hand > 0 ? m.leader : m.firstLeader;
    const bool sameLeader = (number - known) % 2 == 0;
    const bool ownLeads = (leads == SidePlayer) == sameLeader;
    return ownLeads == (m.role == Role::Host);
}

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
            return m.FlowDeals(step);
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
        return m.FlowDeals(step);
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
