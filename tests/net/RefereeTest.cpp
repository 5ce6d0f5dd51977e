// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "net/Referee.h"
#include "net/RefereeImpl.h"
#include "tests/net/RefereePair.h"

namespace trivo::net::test {
namespace {

// Every card in at most one place (a hand, the table, a pile), and dealt exactly when it is
// somewhere: the position stays a deal of one deck while stand-ins come and go.
std::string Inconsistency(const MatchState& s) {
    // A scored hand's table has gone to a pile; the slots keep the cards until the next deal.
    if (s.HandScored) return {};
    std::array<int, kCardCount + 1> count{};
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        for (int k = 1; k <= kHandSlots; ++k) ++count[s.Hands[side][k]];
        for (int c = 1; c <= kCardCount; ++c) count[c] += s.CapturedFlags[side][c];
    }
    for (int slot = 1; slot <= s.TableExtent; ++slot) ++count[s.TableCards[slot]];
    for (int c = 1; c <= kCardCount; ++c) {
        if (count[c] > 1) {
            std::string where = "card " + std::to_string(c) + " twice:";
            for (int side = SideComputer; side <= SidePlayer; ++side) {
                for (int k = 1; k <= kHandSlots; ++k) {
                    if (s.Hands[side][k] == c) where += " hand " + std::to_string(side);
                }
                if (s.CapturedFlags[side][c]) where += " pile " + std::to_string(side);
            }
            for (int slot = 1; slot <= s.TableExtent; ++slot) {
                if (s.TableCards[slot] == c) where += " table " + std::to_string(slot);
            }
            where += " deal " + std::to_string(s.DealNumber) + " turn " +
                     std::to_string(s.DealTurn) + " in hand " + std::to_string(s.CardsInHand);
            return where;
        }
        if ((count[c] == 1) != s.DealtFlags[c]) return "card " + std::to_string(c) + " dealt flag";
    }
    return {};
}

// The places whose keys `from` gave away, outside a play of its own card: the table's and the
// receiver's own cards, never one of `from`'s hand.
std::string KeysOfOwnHand(const Side& from) {
    const Role other = from.role == Role::Host ? Role::Guest : Role::Host;
    for (const Bytes& bytes : from.sentLog) {
        const auto m = Decode(bytes);
        if (!m || m->Type() != MessageType::PlaceKeys) continue;
        const auto& keys = std::get<msg::PlaceKeys>(m->body);
        for (int i = 0; i < keys.count; ++i) {
            const int place = keys.entries[i].place;
            if (place < kTablePlaces) continue;
            const int deal = (place - kTablePlaces) / kPlaysPerDeal;
            const int k = (place - kTablePlaces) % kPlaysPerDeal % kHandSlots;
            if (place != HandPlace(other, deal, k)) return "place " + std::to_string(place);
        }
    }
    return {};
}

TEST(Referee, TwoSidesPlayWholeMatchesAndAgree) {
    for (const std::uint64_t seed : {1, 2, 3}) {
        Pair pair(seed);
        std::string fault;
        pair.Run(2000000, [&] {
            if (!fault.empty()) return;
            for (const Side* s : {&pair.host, &pair.guest}) {
                const std::string bad = Inconsistency(s->state);
                if (!bad.empty()) fault = s->name + ": " + bad;
            }
        });
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_EQ(fault, "");
        ASSERT_TRUE(pair.Finished());
        const Side& h = pair.host;
        const Side& g = pair.guest;
        ASSERT_EQ(h.ended, EndReason::None) << h.endDetail;
        ASSERT_EQ(g.ended, EndReason::None) << g.endDetail;
        EXPECT_EQ(h.state.ComputerName, "Bruno");
        EXPECT_EQ(g.state.ComputerName, "Ada");
        EXPECT_EQ(g.state.PointsToWin, 11);  // the host's target, not the guest's 21
        EXPECT_GT(h.state.HandCount, 0);
        EXPECT_EQ(h.state.HandCount, g.state.HandCount);
        EXPECT_EQ(h.state.MatchScore[SidePlayer], g.state.MatchScore[SideComputer]);
        EXPECT_EQ(h.state.MatchScore[SideComputer], g.state.MatchScore[SidePlayer]);
        EXPECT_EQ(h.state.MatchOutcome, g.state.MatchOutcome == 3 ? 3 : 3 - g.state.MatchOutcome);
        EXPECT_NE(h.state.MatchOutcome, 0);
        // Every hand's deal re-checked by both sides once its keys were out.
        EXPECT_EQ(h.verified.size(), static_cast<std::size_t>(h.state.HandCount));
        EXPECT_EQ(g.verified.size(), static_cast<std::size_t>(g.state.HandCount));
        EXPECT_EQ(KeysOfOwnHand(h), "");
        EXPECT_EQ(KeysOfOwnHand(g), "");
    }
}

// The host leads a hand and plays its first card while the guest's player still has the last
// hand's score in front of him: the play waits for the guest's flow and is taken then.
TEST(Referee, APlayAheadOfTheSlowSidesFlowWaitsForIt) {
    Pair pair(4);
    pair.guest.lazy = true;
    bool ahead = false;
    pair.Run(2000000, [&] {
        const MatchState& g = pair.guest.state;
        const MatchState& h = pair.host.state;
        if (g.HandCount < h.HandCount && h.DealNumber == 0 && h.DealTurn >= 1 &&
            h.TurnOrder[1] == SidePlayer && !h.IsTurnOf(SidePlayer)) {
            ahead = true;
        }
    });
    EXPECT_TRUE(ahead);
    ASSERT_TRUE(pair.Finished());
    EXPECT_EQ(pair.host.ended, EndReason::None) << pair.host.endDetail;
    EXPECT_EQ(pair.guest.ended, EndReason::None) << pair.guest.endDetail;
    EXPECT_EQ(pair.host.state.MatchScore[SidePlayer], pair.guest.state.MatchScore[SideComputer]);
}

// The rare deals, made to happen: a dealer draw of equal ranks is drawn again, and a table
// with three tens is dealt again from a fresh deck; the match goes on and both sides agree.
TEST(Referee, AnEqualDrawAndATableOfTensAreDealtAgain) {
    Order identity{};
    for (int i = 0; i < kDeckSize; ++i) identity[i] = static_cast<std::uint8_t>(i);
    // With the guest's shuffles left as they are, place j holds the host's order[j] + 1.
    Order equalDraw = identity;
    std::swap(equalDraw[1], equalDraw[10]);  // places 0 and 1: the ace of two suits
    Order tens = identity;
    for (int i = 0; i < 3; ++i) std::swap(tens[i], tens[9 + 10 * i]);  // 10, 20, 30 on the table
    Pair pair(6);
    pair.host.referee.PresetShuffles({equalDraw, identity, tens});
    pair.guest.referee.PresetShuffles({identity, identity, identity});
    std::vector<DeckId> hostDecks;
    pair.host.tamper = [&](Bytes& bytes, Side&) -> std::vector<Bytes> {
        const auto m = Decode(bytes);
        if (m && m->Type() == MessageType::DeckStep && std::get<msg::DeckStep>(m->body).step == 1) {
            hostDecks.push_back(std::get<msg::DeckStep>(m->body).deck);
        }
        return {bytes};
    };
    pair.Run();
    ASSERT_TRUE(pair.Finished());
    EXPECT_EQ(pair.host.ended, EndReason::None) << pair.host.endDetail;
    EXPECT_EQ(pair.guest.ended, EndReason::None) << pair.guest.endDetail;
    ASSERT_GE(hostDecks.size(), 4u);
    EXPECT_EQ(hostDecks[0], (DeckId{DeckKind::Draw, 1}));
    EXPECT_EQ(hostDecks[1], (DeckId{DeckKind::Draw, 2}));
    EXPECT_EQ(hostDecks[2], (DeckId{DeckKind::Hand, 1}));
    EXPECT_EQ(hostDecks[3], (DeckId{DeckKind::Redeal, 1}));
    // The second draw (1 against 2): the host's lower card leads the first hand.
    EXPECT_EQ(pair.host.state.Dealer, SidePlayer);
    EXPECT_EQ(pair.guest.state.Dealer, SideComputer);
    EXPECT_EQ(pair.host.state.MatchScore[SidePlayer], pair.guest.state.MatchScore[SideComputer]);
    EXPECT_EQ(pair.host.verified.size(), static_cast<std::size_t>(pair.host.state.HandCount));
}

// --- A side that changes its own messages -------------------------------------------------------

using Change = std::function<std::vector<Bytes>(Bytes&, Side&)>;

// Applies `change` to the first message that `pick` accepts, passes all others.
Change First(std::function<bool(const Message&)> pick, std::function<void(Message&, Side&)> edit) {
    auto done = std::make_shared<bool>(false);
    return [=](Bytes& bytes, Side& side) -> std::vector<Bytes> {
        if (*done) return {bytes};
        auto m = Decode(bytes);
        if (!m || !pick(*m)) return {bytes};
        *done = true;
        edit(*m, side);
        return {Encode(*m)};
    };
}

bool HandStep(const Message& m, int step) {
    if (m.Type() != MessageType::DeckStep) return false;
    const auto& s = std::get<msg::DeckStep>(m.body);
    return s.deck == DeckId{DeckKind::Hand, 1} && s.step == step;
}

bool PlayWhere(const Message& m, const std::function<bool(const msg::Play&)>& test) {
    return m.Type() == MessageType::Play && test(std::get<msg::Play>(m.body));
}

msg::Play& PlayOf(Message& m) { return std::get<msg::Play>(m.body); }

Change SwapSteps(int step, DeckKind kind) {
    return First(
        [=](const Message& m) {
            return m.Type() == MessageType::DeckStep &&
                   std::get<msg::DeckStep>(m.body).step == step &&
                   std::get<msg::DeckStep>(m.body).deck.kind == kind;
        },
        [](Message& m, Side&) {
            auto& points = std::get<msg::DeckStep>(m.body).points;
            std::swap(points[10], points[11]);
        });
}

// The first message of a type sent twice: as it was, or under the next number.
Change Again(MessageType type, bool renumber) {
    auto done = std::make_shared<bool>(false);
    return [=](Bytes& bytes, Side&) -> std::vector<Bytes> {
        if (*done || bytes.empty() || bytes[0] != static_cast<std::uint8_t>(type)) return {bytes};
        *done = true;
        return {bytes, renumber ? Renumbered(bytes, NumberOf(bytes) + 1) : bytes};
    };
}

// The n-th message (from 1) held back until after the next.

Change HoldBack(int n) {
    auto count = std::make_shared<int>(0);
    auto held = std::make_shared<Bytes>();
    return [=](Bytes& bytes, Side&) -> std::vector<Bytes> {
        ++*count;
        if (*count == n) {
            *held = bytes;
            return {};
        }
        if (*count == n + 1) return {bytes, *held};
        return {bytes};
    };
}

struct Cheat {
    const char* what;
    bool hostCheats;
    std::function<Change()> make;
    EndReason detected;
    bool messagesFirst = false;  // each message delivered before any player acts
};

const Cheat kCheats[] = {
    {"the draw's deck stacked at step 3", true, [] { return SwapSteps(3, DeckKind::Draw); },
     EndReason::StackedDeck},
    {"the host's shuffle stacked", true, [] { return SwapSteps(1, DeckKind::Hand); },
     EndReason::StackedDeck},
    {"the guest's shuffle stacked", false, [] { return SwapSteps(2, DeckKind::Hand); },
     EndReason::StackedDeck},
    {"a card twice in the deck", true,
     [] {
         return First([](const Message& m) { return HandStep(m, 1); },
                      [](Message& m, Side&) {
                          auto& points = std::get<msg::DeckStep>(m.body).points;
                          points[5] = points[6];
                      });
     },
     EndReason::RepeatedCard},
    {"a wrong key for the table", false,
     [] {
         return First(
             [](const Message& m) {
                 return m.Type() == MessageType::PlaceKeys &&
                        std::get<msg::PlaceKeys>(m.body).count == kTablePlaces;
             },
             [](Message& m, Side&) { std::get<msg::PlaceKeys>(m.body).entries[2].key[0] ^= 1; });
     },
     EndReason::WrongReveal},
    {"a wrong key for a played card", true,
     [] {
         return First([](const Message& m) { return m.Type() == MessageType::Play; },
                      [](Message& m, Side&) { PlayOf(m).key[5] ^= 0x10; });
     },
     EndReason::WrongReveal},
    {"a secret place key unlike the one in play", false,
     [] {
         return First(
             [](const Message& m) { return m.Type() == MessageType::Secrets; },
             [](Message& m, Side&) { std::get<msg::Secrets>(m.body).secrets.places[0][3] ^= 1; });
     },
     EndReason::WrongKeys},
    {"a secret shuffle unlike the one made", true,
     [] {
         return First(
             [](const Message& m) {
                 return m.Type() == MessageType::Secrets &&
                        std::get<msg::Secrets>(m.body).deck.kind != DeckKind::Draw;
             },
             [](Message& m, Side&) {
                 auto& order = std::get<msg::Secrets>(m.body).secrets.order;
                 std::swap(order[0], order[1]);
             });
     },
     EndReason::StackedDeck},
    {"a capture of a card not on the table", true,
     [] {
         return First(
             [](const Message& m) { return PlayWhere(m, [](auto& p) { return !p.count; }); },
             [](Message& m, Side& side) {
                 int c = 1;
                 while (std::find(side.state.TableCards.begin(), side.state.TableCards.end(), c) !=
                        side.state.TableCards.end()) {
                     ++c;
                 }
                 PlayOf(m).count = 1;
                 PlayOf(m).taken[0] = static_cast<std::uint8_t>(c);
             });
     },
     EndReason::IllegalPlay},
    {"a card laid that could capture", false,
     [] {
         return First(
             [](const Message& m) { return PlayWhere(m, [](auto& p) { return p.count; }); },
             [](Message& m, Side&) { PlayOf(m).count = 0; });
     },
     EndReason::IllegalPlay},
    {"a table card played as if in hand", true,
     [] {
         return First([](const Message& m) { return m.Type() == MessageType::Play; },
                      [](Message& m, Side&) { PlayOf(m).place = 0; });
     },
     EndReason::IllegalPlay},
    {"a second play in a row", false, [] { return Again(MessageType::Play, true); },
     EndReason::OutOfTurnPlay, true},
    {"a card played twice", true,
     [] {
         auto first = std::make_shared<int>(-1);
         return Change([=](Bytes& bytes, Side&) -> std::vector<Bytes> {
             auto m = Decode(bytes);
             if (!m || m->Type() != MessageType::Play) return {bytes};
             if (*first < 0) {
                 *first = PlayOf(*m).place;
                 return {bytes};
             }
             PlayOf(*m).place = static_cast<std::uint8_t>(*first);
             return {Encode(*m)};
         });
     },
     EndReason::IllegalPlay},
    {"a message sent again", true, [] { return Again(MessageType::DeckStep, false); },
     EndReason::ReplayedMessage},
    {"two messages swapped", false, [] { return HoldBack(3); }, EndReason::ReorderedMessage},
    {"a message cut short", true,
     [] {
         auto count = std::make_shared<int>(0);
         return Change([=](Bytes& bytes, Side&) -> std::vector<Bytes> {
             if (++*count == 4) bytes.resize(bytes.size() / 2);
             return {bytes};
         });
     },
     EndReason::Malformed},
    {"another protocol version", false,
     [] {
         return First([](const Message& m) { return m.Type() == MessageType::MatchInfo; },
                      [](Message& m, Side&) { std::get<msg::MatchInfo>(m.body).version++; });
     },
     EndReason::VersionMismatch},
};

TEST(Referee, EachDeviationIsDetectedByTheHonestSide) {
    for (const Cheat& cheat : kCheats) {
        SCOPED_TRACE(cheat.what);
        Pair pair(5);
        pair.messagesFirst = cheat.messagesFirst;
        Side& cheater = cheat.hostCheats ? pair.host : pair.guest;
        Side& honest = cheat.hostCheats ? pair.guest : pair.host;
        cheater.tamper = cheat.make();
        pair.Run();
        EXPECT_EQ(honest.ended, cheat.detected) << honest.endDetail;
        // The cheater is told, unless its own view (its changed messages unknown to its own
        // referee) made it stop first.
        EXPECT_NE(cheater.ended, EndReason::None);
        if (cheater.ended == EndReason::PeerDetected) {
            EXPECT_EQ(cheater.referee.OtherSideReason(), cheat.detected);
        }
        // The honest side's last word is its Stop; nothing after it.
        ASSERT_FALSE(honest.sentLog.empty());
        const auto last = Decode(honest.sentLog.back());
        ASSERT_TRUE(last);
        EXPECT_EQ(last->Type(), MessageType::Stop);
    }
}

// One bit of one message changed on its way, anywhere in a match: whatever it hits (a number,
// a point of a deck, a key, a card taken, a secret), the receiving side detects it and ends
// the match, and neither side crashes or hangs. The other side's name and target are its own
// word, so the first message is left alone.
TEST(Referee, AnyChangedBitEndsTheMatch) {
    SplitMix64 random(31);
    for (int trial = 0; trial < 24; ++trial) {
        Pair pair(100 + trial);
        const bool hostSends = random.Below(2) == 0;
        Side& sender = hostSends ? pair.host : pair.guest;
        Side& receiver = hostSends ? pair.guest : pair.host;
        const int target = 2 + static_cast<int>(random.Below(80));
        const std::uint64_t where = random.Next();
        auto count = std::make_shared<int>(0);
        std::string changed;
        sender.tamper = [&, count](Bytes& bytes, Side&) -> std::vector<Bytes> {
            if (++*count != target) return {bytes};
            const std::size_t bit = where % (bytes.size() * 8);
            bytes[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
            changed = "message " + std::to_string(target) + " of type " + std::to_string(bytes[0]) +
                      ", bit " + std::to_string(bit);
            return {bytes};
        };
        pair.Run();
        SCOPED_TRACE(changed);
        if (changed.empty()) continue;  // the match ended before that message
        EXPECT_TRUE(pair.Finished());
        EXPECT_NE(receiver.ended, EndReason::None);
        EXPECT_NE(sender.ended, EndReason::None);
    }
}

// A message that never comes: the side waiting on the other program (not on its player) says
// so, and its owner's timeout ends the match on both sides.
TEST(Referee, AMissingAnswerIsWaitedForAndTimesOut) {
    Pair pair(7);
    pair.guest.tamper = [](Bytes& bytes, Side&) -> std::vector<Bytes> {
        if (bytes[0] == static_cast<std::uint8_t>(MessageType::DeckStep)) return {};
        return {bytes};
    };
    pair.Run();
    EXPECT_FALSE(pair.Finished());
    EXPECT_TRUE(pair.host.referee.WaitingForMachine());
    EXPECT_FALSE(pair.host.referee.Ended());
    pair.host.referee.ReplyTimedOut();
    EXPECT_EQ(pair.host.ended, EndReason::Timeout);
    pair.Run();
    EXPECT_EQ(pair.guest.ended, EndReason::PeerDetected);
    EXPECT_EQ(pair.guest.referee.OtherSideReason(), EndReason::Timeout);
    EXPECT_FALSE(pair.host.referee.WaitingForMachine());
}

// Waiting on the other player is no machine's silence: no timeout while the other side's
// player is to play, and none for this side's own turn.
TEST(Referee, NoTimeoutWhileAPlayerIsToPlay) {
    Pair pair(8);
    pair.messagesFirst = true;
    bool sawOtherTurn = false;
    bool sawOwnTurn = false;
    pair.Run(2000000, [&] {
        for (Side* s : {&pair.host, &pair.guest}) {
            Side& other = s == &pair.host ? pair.guest : pair.host;
            const bool queuedForMe = s == &pair.host ? !pair.toHost.empty() : !pair.toGuest.empty();
            if (queuedForMe || other.referee.Ended() || s->referee.Ended()) continue;
            if (s->ctx.awaitingSeat && other.state.IsTurnOf(SidePlayer)) {
                sawOtherTurn = true;
                ASSERT_FALSE(s->referee.WaitingForMachine());
            }
            if (s->state.IsTurnOf(SidePlayer)) {
                sawOwnTurn = true;
                ASSERT_FALSE(s->referee.WaitingForMachine());
            }
        }
    });
    EXPECT_TRUE(pair.Finished());
    EXPECT_TRUE(sawOtherTurn);
    EXPECT_TRUE(sawOwnTurn);
}

// The host's first message may reach the guest before its owner starts it: the guest
// answers, and the match is agreed, once it is started.
TEST(Referee, AGuestStartedLateAnswersThenAndDeals) {
    Pair pair(10);
    pair.started = true;
    pair.host.referee.Start(pair.host.name, 16);
    ASSERT_EQ(pair.toGuest.size(), 1u);
    pair.guest.referee.Receive(pair.toGuest.front());
    pair.toGuest.pop_front();
    EXPECT_TRUE(pair.toHost.empty());
    EXPECT_EQ(pair.guest.otherName, "");
    pair.guest.referee.Start(pair.guest.name, pair.guest.target);
    EXPECT_EQ(pair.toHost.size(), 1u);
    EXPECT_EQ(pair.guest.otherName, "Ada");
    EXPECT_EQ(pair.guest.state.PointsToWin, 16);
    pair.Run();
    EXPECT_TRUE(pair.Finished());
    EXPECT_EQ(pair.host.state.PointsToWin, 16);
    EXPECT_EQ(pair.host.ended, EndReason::None) << pair.host.endDetail;
    EXPECT_EQ(pair.guest.ended, EndReason::None) << pair.guest.endDetail;
}

// The guest speaks only in answer: its info first is out of place.
TEST(Referee, AGuestSpeakingFirstIsRefused) {
    Pair pair(12);
    pair.started = true;
    pair.guest.referee.Start(pair.guest.name, pair.guest.target);
    pair.host.referee.Receive(
        Encode({1, msg::MatchInfo{kProtocolVersion, 0, "Bruno", std::nullopt}}));
    EXPECT_EQ(pair.host.ended, EndReason::UnexpectedMessage);
}

MatchResume KeptAt(std::uint16_t host, std::uint16_t guest, std::uint16_t hands, bool hostDeals) {
    MatchResume r;
    r.id.fill(0x5A);
    r.hostPoints = host;
    r.guestPoints = guest;
    r.hands = hands;
    r.hostDeals = hostDeals;
    return r;
}

// A kept match goes on where both sides left it: no dealer draw, the next hand's number
// after the kept ones, the side that does not deal leading it, and the points carried on.
TEST(Referee, AKeptMatchGoesOnFromItsScoreAndDealer) {
    struct Case {
        const char* name;
        MatchResume kept;
    };
    const Case cases[] = {
        {"host deals, after four hands", KeptAt(9, 14, 4, true)},
        {"guest deals, after one hand", KeptAt(3, 0, 1, false)},
        {"cut off in the first hand", KeptAt(0, 0, 0, true)},
    };
    std::uint64_t seed = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair pair(seed++, 16);
        pair.host.kept = c.kept;
        pair.guest.kept = c.kept;
        pair.guest.keptTarget = 16;
        std::optional<int> firstLeader[2];
        pair.Run(2000000, [&] {
            for (int i = 0; i < 2; ++i) {
                const Side& s = i == 0 ? pair.host : pair.guest;
                if (!firstLeader[i] && s.state.CardsInHand > 0)
                    firstLeader[i] = s.state.TurnOrder[1];
            }
        });
        ASSERT_TRUE(pair.Finished());
        const Side& h = pair.host;
        const Side& g = pair.guest;
        ASSERT_EQ(h.ended, EndReason::None) << h.endDetail;
        ASSERT_EQ(g.ended, EndReason::None) << g.endDetail;
        EXPECT_TRUE(h.resumed && g.resumed);
        for (const Bytes& bytes : h.sentLog) {
            const auto m = Decode(bytes);
            ASSERT_TRUE(m);
            if (m->Type() == MessageType::DeckStep) {
                EXPECT_NE(std::get<msg::DeckStep>(m->body).deck.kind, DeckKind::Draw);
            }
        }
        ASSERT_FALSE(h.verified.empty());
        EXPECT_EQ(h.verified.front(), c.kept.hands + 1);
        EXPECT_EQ(g.verified, h.verified);
        // The first hand led by the side that does not deal it, on both screens.
        const bool hostLeads = !c.kept.hostDeals;
        EXPECT_EQ(firstLeader[0], hostLeads ? SidePlayer : SideComputer);
        EXPECT_EQ(firstLeader[1], hostLeads ? SideComputer : SidePlayer);
        EXPECT_EQ(h.referee.HostLeadsHand(c.kept.hands + 1), hostLeads);
        EXPECT_EQ(g.referee.HostLeadsHand(c.kept.hands + 2), !hostLeads);
        // Both agree on a score that carries the kept points, and one side reached the target.
        EXPECT_EQ(h.state.MatchScore[SidePlayer], g.state.MatchScore[SideComputer]);
        EXPECT_EQ(h.state.MatchScore[SideComputer], g.state.MatchScore[SidePlayer]);
        EXPECT_GE(h.state.MatchScore[SidePlayer], c.kept.hostPoints);
        EXPECT_GE(h.state.MatchScore[SideComputer], c.kept.guestPoints);
        EXPECT_GE(std::max(h.state.MatchScore[SidePlayer], h.state.MatchScore[SideComputer]), 16);
        EXPECT_NE(h.state.MatchOutcome, 0);
    }
}

// A guest that does not keep the match, or keeps it in another state, ends it before anything
// is dealt and says why; a guest answering about another match is refused by the host.
TEST(Referee, AResumeTheGuestDoesNotHoldDealsNothing) {
    struct Case {
        const char* name;
        std::optional<MatchResume> guestKeeps;
        int guestTarget;
        bool answerAnother;
    };
    MatchResume other = KeptAt(9, 14, 4, true);
    other.id[0] = 1;
    const Case cases[] = {
        {"nothing kept", std::nullopt, 16, false},
        {"other points", KeptAt(9, 13, 4, true), 16, false},
        {"other dealer", KeptAt(9, 14, 4, false), 16, false},
        {"other target", KeptAt(9, 14, 4, true), 21, false},
        {"another id", other, 16, false},
        {"an answer about another match", KeptAt(9, 14, 4, true), 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair pair(30, 16);
        pair.host.kept = KeptAt(9, 14, 4, true);
        pair.guest.kept = c.guestKeeps;
        pair.guest.keptTarget = c.guestTarget;
        if (c.answerAnother) {
            pair.guest.tamper = [&](Bytes& bytes, Side&) -> std::vector<Bytes> {
                auto m = Decode(bytes);
                if (m && m->Type() == MessageType::MatchInfo) {
                    std::get<msg::MatchInfo>(m->body).resume = other;
                    return {Encode(*m)};
                }
                return {bytes};
            };
        }
        pair.Run();
        if (c.answerAnother) {
            EXPECT_EQ(pair.host.ended, EndReason::UnexpectedMessage);
        } else {
            EXPECT_EQ(pair.guest.ended, EndReason::UnknownMatch);
            EXPECT_EQ(pair.host.ended, EndReason::PeerDetected);
            EXPECT_EQ(pair.host.referee.OtherSideReason(), EndReason::UnknownMatch);
        }
        // The guest that keeps the match agreed before the host refused its answer.
        EXPECT_FALSE(pair.host.resumed);
        EXPECT_EQ(pair.guest.resumed, c.answerAnother);
        for (const Bytes& bytes : pair.host.sentLog)
            EXPECT_NE(bytes[0], static_cast<std::uint8_t>(MessageType::DeckStep));
    }
}

// A side whose flow leads a hand the deal has the other side lead ends the match at once,
// rather than both waiting for plays that never come.
TEST(Referee, AFlowAtOddsWithTheDealEndsTheMatch) {
    Pair pair(11);
    pair.guest.wrongDealer = true;
    pair.Run();
    EXPECT_TRUE(pair.Finished());
    EXPECT_EQ(pair.guest.ended, EndReason::UnexpectedMessage) << pair.guest.endDetail;
    EXPECT_EQ(pair.host.ended, EndReason::PeerDetected);
}

// After its own Stop a side sends nothing and takes nothing; the other side is told.
TEST(Referee, StopEndsBothSides) {
    Pair pair(9);
    pair.Run(300);
    ASSERT_FALSE(pair.Finished());
    pair.host.referee.Stop();
    const std::size_t sent = pair.host.sentLog.size();
    pair.Run();
    EXPECT_EQ(pair.guest.ended, EndReason::PeerStopped);
    EXPECT_EQ(pair.host.ended, EndReason::None);  // its owner knows why it stopped
    EXPECT_EQ(pair.host.sentLog.size(), sent);
    EXPECT_TRUE(pair.host.referee.Ended());
}

}  // namespace
}  // namespace trivo::net::test
