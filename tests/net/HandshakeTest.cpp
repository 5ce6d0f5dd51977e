// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "net/Handshake.h"

namespace trivo::net {
namespace {

// Plays both ends of the handshake in memory, with no socket between them. Pair owns a host and a
// guest, and Run hands the outgoing messages of one to the other until both fall silent; the tests
// then read the state, error and keys each end settled on. The first byte of a message is its
// type: 1 is the hello, 2 the share, 3 the confirmation. Changes are made only on the way from
// host to guest, so the tests that alter a message judge the guest.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Carries every message each way until neither side has more to say; `tamper` may change a
// message on the way from host to guest (its type byte tells which one).
struct Pair {
    Handshake host, guest;
    Pair(const Bytes& hostSecret, const Bytes& guestSecret, bool hostResumes = false,
         bool guestResumes = false)
        : host(Handshake::Role::Host, hostSecret, hostResumes),
          guest(Handshake::Role::Guest, guestSecret, guestResumes) {}

    template <typename Tamper>
    void Run(Tamper tamper) {
        // A run ends at the first round in which nothing was sent; the limit of ten keeps two ends
        // that go on answering each other from hanging the test.
        for (int round = 0; round < 10; ++round) {
            bool any = false;
            for (Bytes& m : host.TakeOutgoing()) {
                any = true;
                tamper(m);
                guest.Receive(m);
            }
            // Taken after the guest has received this round's host messages, so its answers to
            // them travel back in the same round.
            for (const Bytes& m : guest.TakeOutgoing()) {
                any = true;
                host.Receive(m);
            }
            if (!any) return;
        }
    }
    void Run() {
        Run([](Bytes&) {});
    }
};

TEST(Handshake, TheSameCodeGivesBothSidesTheSameKeysAndEachRunNewOnes) {
    Pair a(Text("123456"), Text("123456"));
    a.Run();
    ASSERT_EQ(a.host.state(), Handshake::State::Done);
    ASSERT_EQ(a.guest.state(), Handshake::State::Done);
    EXPECT_EQ(a.host.keys().hostToGuest, a.guest.keys().hostToGuest);
    EXPECT_EQ(a.host.keys().guestToHost, a.guest.keys().guestToHost);
    EXPECT_EQ(a.host.keys().resume, a.guest.keys().resume);
    EXPECT_NE(a.host.keys().hostToGuest, a.host.keys().guestToHost);

    Pair b(Text("123456"), Text("123456"));
    b.Run();
    ASSERT_EQ(b.host.state(), Handshake::State::Done);
    EXPECT_NE(a.host.keys().hostToGuest, b.host.keys().hostToGuest);
}

TEST(Handshake, AWrongCodeIsRefusedOnBothSides) {
    Pair p(Text("123456"), Text("123457"));
    p.Run();
    EXPECT_EQ(p.host.error(), Handshake::Error::WrongCode);
    EXPECT_EQ(p.guest.error(), Handshake::Error::WrongCode);
}

TEST(Handshake, AResumeRunsWithTheResumeSecretAndBothSidesMustResume) {
    Pair first(Text("123456"), Text("123456"));
    first.Run();
    // The host's copy can serve both sides, because the two ends of a finished run hold the same
    // resume secret.
    const Key& secret = first.host.keys().resume;
    Pair again(Bytes(secret.begin(), secret.end()), Bytes(secret.begin(), secret.end()), true,
               true);
    again.Run();
    EXPECT_EQ(again.host.state(), Handshake::State::Done);
    EXPECT_EQ(again.guest.state(), Handshake::State::Done);

    // The code does not resume, and a fresh host does not take a resume.
    Pair byCode(Bytes(secret.begin(), secret.end()), Text("123456"), true, true);
    // Both sides claim to resume, so only the secrets differ and the error is WrongCode; the pair
    // below has equal secrets and differs in that claim alone, which gives ResumeMismatch.
    byCode.Run();
    EXPECT_EQ(byCode.host.error(), Handshake::Error::WrongCode);
    Pair fresh(Text("123456"), Text("123456"), false, true);
    fresh.Run();
    EXPECT_EQ(fresh.host.error(), Handshake::Error::ResumeMismatch);
    EXPECT_EQ(fresh.guest.error(), Handshake::Error::ResumeMismatch);
}

// A change to the host's messages on the way: each is caught on the guest's side.
TEST(Handshake, AlteredMessagesAreRefused) {
    struct Case {
        const char* what;
        std::uint8_t type;
        void (*change)(Bytes&);
        Handshake::Error expected;
    };
    // The altered confirmation keeps its type and length and only its content is off, so it is
    // reported as a wrong code and not as malformed.
    const Case cases[] = {
        // A valid encoding is never odd (a "negative" field element).
        {"share: one bit", 2, [](Bytes& m) { m[1] ^= 1; }, Handshake::Error::Malformed},
        {"share: the identity", 2, [](Bytes& m) { std::fill(m.begin() + 1, m.end(), 0); },
         Handshake::Error::Malformed},
        {"share: cut short", 2, [](Bytes& m) { m.pop_back(); }, Handshake::Error::Malformed},
        {"confirmation: one bit", 3, [](Bytes& m) { m[9] ^= 0x80; }, Handshake::Error::WrongCode},
        {"hello: another protocol", 1, [](Bytes& m) { m[1] = 'x'; }, Handshake::Error::Malformed},
        {"hello: unknown flags", 1, [](Bytes& m) { m[19] = 0x80; }, Handshake::Error::Malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pair p(Text("123456"), Text("123456"));
        p.Run([&](Bytes& m) {
            if (!m.empty() && m[0] == c.type) c.change(m);
        });
        EXPECT_EQ(p.guest.state(), Handshake::State::Failed);
        EXPECT_EQ(p.guest.error(), c.expected);
    }
}

TEST(Handshake, AnotherVersionIsSaidWithBothVersions) {
    Pair p(Text("123456"), Text("123456"));
    p.Run([](Bytes& m) {
        if (m[0] == 1) {
            // Bytes 17 and 18 hold the version, here set to 7, which must differ from kVersion for
            // the mismatch to arise.
            m[17] = 0;
            m[18] = 7;
            m.resize(50, 0);  // a later hello may be longer: still read as far as the version
        }
    });
    EXPECT_EQ(p.guest.error(), Handshake::Error::VersionMismatch);
    EXPECT_NE(p.guest.detail().find('7'), std::string::npos);
    EXPECT_NE(p.guest.detail().find(std::to_string(Handshake::kVersion)), std::string::npos);
}

TEST(Handshake, ARefusalAndMessagesOutOfTheirPlaceEndIt) {
    Handshake guest(Handshake::Role::Guest, Text("1"), false);
    guest.Receive(Handshake::RefuseMessage(Handshake::Refusal::Busy));
    EXPECT_EQ(guest.error(), Handshake::Error::Refused);
    EXPECT_EQ(guest.refusal(), Handshake::Refusal::Busy);

    // A fresh host waits for a hello. In turn it gets a message without even a type byte, a
    // confirmation too early, a share without its body and an unknown type.
    for (const Bytes& m : {Bytes{}, Bytes{3, 1, 2}, Bytes{2}, Bytes{9, 9, 9}}) {
        Handshake h(Handshake::Role::Host, Text("1"), false);
        EXPECT_EQ(h.Receive(m), Handshake::State::Failed);
        EXPECT_EQ(h.error(), Handshake::Error::Malformed);
    }
}

}  // namespace
}  // namespace trivo::net
