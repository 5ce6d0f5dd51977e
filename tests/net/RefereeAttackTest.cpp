// SPDX-License-Identifier: GPL-3.0-or-later
// A program on the other side that speaks the protocol but does not play by it, or that
// only reads what it is sent.
#include <gtest/gtest.h>

#include <memory>

#include "net/Messages.h"
#include "net/Referee.h"
#include "tests/net/RefereePair.h"

namespace trivo::net::test {
namespace {

// A Stop may come as the other side's first message, with any reason a side sends: the
// match ends with that reason carried, and the side told sends nothing more (not even its
// own Stop). A byte no side sends as a reason is a malformed message; a guest that does not
// keep the match being resumed sends UnknownMatch.
TEST(RefereeAttack, AStopOfEveryReasonEndsTheMatchWithIt) {
    for (int value = 0; value <= 255; ++value) {
        SCOPED_TRACE("reason " + std::to_string(value));
        Pair pair;
        pair.started = true;
        pair.host.referee.Start(pair.host.name, pair.host.target);
        Bytes stop = Encode({1, msg::Stop{EndReason::PeerStopped, "bye"}});
        stop[5] = static_cast<std::uint8_t>(value);
        pair.host.referee.Receive(stop);
        const auto reason = static_cast<EndReason>(value);
        const bool sent = (value > 0 && value <= static_cast<int>(EndReason::PeerStopped)) ||
                          reason == EndReason::UnknownMatch;
        if (!sent) {
            EXPECT_EQ(pair.host.ended, EndReason::Malformed);
            EXPECT_EQ(pair.host.sentLog.size(), 2u);  // its match info, then its Stop
        } else {
            EXPECT_EQ(pair.host.ended, reason == EndReason::PeerStopped ? EndReason::PeerStopped
                                                                        : EndReason::PeerDetected);
            EXPECT_EQ(pair.host.referee.OtherSideReason(),
                      reason == EndReason::PeerStopped ? EndReason::None : reason);
            EXPECT_EQ(pair.host.sentLog.size(), 1u);
        }
        EXPECT_TRUE(pair.host.referee.Ended());
        EXPECT_FALSE(pair.host.referee.WaitingForMachine());
    }
}

// The first message's number: only 1 is next; 0 is no number, and the last number a u32
// holds is far ahead, not a wrap back to the start.
TEST(RefereeAttack, TheFirstMessageMustCarryNumberOne) {
    const struct {
        std::uint32_t number;
        EndReason detected;
    } cases[] = {
        {0, EndReason::Malformed},
        {2, EndReason::ReorderedMessage},
        {0xFFFFFFFF, EndReason::ReorderedMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        Pair pair;
        pair.started = true;
        pair.host.referee.Start(pair.host.name, pair.host.target);
        pair.host.referee.Receive(
            Encode({c.number, msg::MatchInfo{kProtocolVersion, 0, "x", std::nullopt}}));
        EXPECT_EQ(pair.host.ended, c.detected) << pair.host.endDetail;
        EXPECT_EQ(pair.host.otherName, "");
    }
}

// A name that would show other than it reads (a right-to-left override turns the rest of
// the sentence it is put in backwards) never reaches the other screen: this side leaves
// those characters out of its own name, and a side that sends them anyway is refused.
TEST(RefereeAttack, ANameWithInvisibleFormattingIsNeitherSentNorTaken) {
    Pair pair;
    pair.started = true;
    pair.host.referee.Start(pair.host.name, pair.host.target);
    pair.guest.referee.Receive(pair.toGuest.front());
    pair.guest.referee.Start("Bru\u202Eno\u2066\u200B!", 11);
    ASSERT_EQ(pair.toHost.size(), 1u);
    const auto info = Decode(pair.toHost.front());
    ASSERT_TRUE(info);
    EXPECT_EQ(std::get<msg::MatchInfo>(info->body).name, "Bruno!");

    pair.host.referee.Receive(
        Encode({1, msg::MatchInfo{kProtocolVersion, 0, "Eve\u202E", std::nullopt}}));
    EXPECT_EQ(pair.host.ended, EndReason::Malformed);
    EXPECT_EQ(pair.host.otherName, "");
}

// The host's shuffle with one card put in as a known multiple of another's point: the host
// could find both in the guest's shuffle (one is the other times two) and so learn where a
// card went. No step can show that to the guest before the keys are out, but the stand-in
// point is no card: it is caught when its place is opened, which every place is within the
// hand, so no hand dealt so is ever counted as checked.
TEST(RefereeAttack, ACardPointRelatedToAnotherIsCaughtWithinTheHand) {
    for (const std::uint64_t seed : {21, 22, 23, 24}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Pair pair(seed);
        auto done = std::make_shared<bool>(false);
        pair.host.tamper = [done](Bytes& bytes, Side&) -> std::vector<Bytes> {
            auto m = Decode(bytes);
            if (*done || !m || m->Type() != MessageType::DeckStep) return {bytes};
            auto& step = std::get<msg::DeckStep>(m->body);
            if (step.step != 1 || step.deck.kind != DeckKind::Hand) return {bytes};
            *done = true;
            Scalar two{};
            two[0] = 2;
            step.points[7] = *Lock(two, step.points[3]);
            return {Encode(*m)};
        };
        pair.Run();
        ASSERT_TRUE(*done);
        EXPECT_TRUE(pair.Finished());
        EXPECT_NE(pair.guest.ended, EndReason::None);
        EXPECT_TRUE(pair.guest.verified.empty());
        EXPECT_EQ(pair.guest.state.HandCount, 0);
    }
}

}  // namespace
}  // namespace trivo::net::test
