// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>

#include "net/Messages.h"
#include "net/PeerLink.h"

namespace trivo::net {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The codec's limit and the link's limit are separate constants. If they drifted apart, a message
// the codec takes as fitting could be one that PeerLink::Send refuses.
static_assert(kMessageLimit == kMaxMessage);

// One byte repeated through the whole scalar. Different fills keep keys apart, so a key decoded
// into the wrong place shows up as unequal.
Scalar Key(std::uint8_t fill) {
    Scalar s{};
    s.fill(fill);
    return s;
}

// A kept match at the edges of its ranges.
MatchResume Resume() {
    // The host's points and the hands sit at their maximum and the guest's points at zero, so the
    // round trip proves both ends are accepted. The id bytes all differ, which would expose a
    // shifted or reversed copy.
    MatchResume r;
    for (std::size_t i = 0; i < r.id.size(); ++i) r.id[i] = static_cast<std::uint8_t>(0xF0 + i);
    r.hostPoints = kMostResumePoints;
    r.guestPoints = 0;
    r.hands = kMostResumeHands;
    r.hostDeals = true;
    return r;
}

// The malformed-field cases pick these messages by index and patch them at fixed byte offsets. Add
// new samples at the end, and recheck the offsets when changing a name or a count here.
std::vector<Message> Samples() {
    msg::DeckStep step{{DeckKind::Redeal, 3}, 4, {}};
    for (int i = 0; i < kDeckSize; ++i) step.points[i].fill(static_cast<std::uint8_t>(i));
    msg::PlaceKeys keys;
    // Keys go in from place 39 down to 0, so the round trip also shows that places need not
    // ascend. The first entry on the wire is therefore place 39.
    for (int place = kDeckSize - 1; place >= 0; --place) keys.Add(place, Key(place));
    msg::Secrets secrets{{DeckKind::Hand, 7}, {}};
    for (int i = 0; i < kDeckSize; ++i) {
        // A reversed order, 39 down to 0, differs from the plain sequence at every index, so
        // entries rebuilt from their position would not compare equal.
        secrets.secrets.order[i] = static_cast<std::uint8_t>(kDeckSize - 1 - i);
        secrets.secrets.places[i] = Key(i + 1);
    }
    secrets.secrets.key = Key(0xAB);
    // The extremes of a play: the last place, and four taken cards rising strictly from 1 to 40.
    msg::Play play{39, Key(9), {1, 12, 23, 40}, 4};
    return {
        {1, msg::MatchInfo{kProtocolVersion, 21, "Zoë 🂡", std::nullopt}},
        {2, msg::MatchInfo{kProtocolVersion, 0, "", std::nullopt}},
        {3, step},
        {4, keys},
        {5, play},
        {6, msg::Play{0, Key(1), {}, 0}},
        {7, secrets},
        {0xFFFFFFFF, msg::Stop{EndReason::IllegalPlay, "a card laid that could capture"}},
        {1, msg::MatchInfo{kProtocolVersion, 99, "Anna", Resume()}},
        {2, msg::Stop{EndReason::UnknownMatch, ""}},
    };
}

// Comparing messages shows that no field is lost, and encoding again shows that the bytes come
// back the same. The size must be strictly below the limit.
TEST(Messages, RoundTripAndStayUnderTheSessionLimit) {
    for (const Message& m : Samples()) {
        const Bytes bytes = Encode(m);
        EXPECT_LT(bytes.size(), static_cast<std::size_t>(kMaxMessage));
        const auto back = Decode(bytes);
        ASSERT_TRUE(back) << "type " << static_cast<int>(m.Type());
        EXPECT_EQ(*back, m);
        EXPECT_EQ(Encode(*back), bytes);
    }
}

// Every proper prefix is tried, from no bytes at all to one byte short, so each length and count
// must be checked against what is really left.
TEST(Messages, EveryCutShortMessageIsRefused) {
    for (const Message& m : Samples()) {
        const Bytes bytes = Encode(m);
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            EXPECT_FALSE(Decode(std::span(bytes.data(), n)))
                << "type " << static_cast<int>(m.Type()) << " cut to " << n;
        }
    }
}

// A new match's MatchInfo with its name set to `name` (its length byte is the body's fourth).
void Name(Bytes& b, std::string_view name) {
    // The eight bytes kept are type (1), number (4), version (2) and target (1). The final zero
    // says that no resume follows. "Bo" thus gives 8 + 1 + 2 + 1 = 12 bytes.
    b.resize(8);
    b.push_back(static_cast<std::uint8_t>(name.size()));
    b.insert(b.end(), name.begin(), name.end());
    b.push_back(0);
}

// One field of a good message set wrong: the offsets count from the first body byte (5).
TEST(Messages, MalformedFieldsAreRefused) {
    const std::vector<Message> samples = Samples();
    // Encodes afresh on each call, so one case's damage never reaches the next.
    auto bytesOf = [&](int sample) { return Encode(samples[sample]); };
    struct Case {
        const char* what;
        int sample;
        std::function<void(Bytes&)> change;
    };
    // Offsets follow from the encoding. In sample 8 the name "Anna" fills bytes 9 to 12, the
    // resume flag is 13, the id 14 to 29, host points 30 and 31, guest points 32 and 33, hands 34
    // and 35, dealer 36. Numbers are big-endian: 0x03E8 is 1000, and hands already hold 0x03E7, so
    // one byte is enough. In sample 3 each entry is a place and a 32-byte key, hence the step of
    // 33.
    const Case cases[] = {
        {"type 0", 0, [](Bytes& b) { b[0] = 0; }},
        {"type after the last", 0, [](Bytes& b) { b[0] = 7; }},
        {"number 0", 0, [](Bytes& b) { b[1] = b[2] = b[3] = b[4] = 0; }},
        {"a byte too many", 0, [](Bytes& b) { b.push_back(0); }},
        {"target over 99", 0, [](Bytes& b) { b[7] = 100; }},
        {"name over 32 bytes", 1, [&](Bytes& b) { Name(b, std::string(33, 'a')); }},
        {"name with a control character", 1, [&](Bytes& b) { Name(b, "a\n"); }},
        {"name of overlong UTF-8", 1, [&](Bytes& b) { Name(b, "\xC0\xAF"); }},
        {"name of a UTF-16 surrogate", 1, [&](Bytes& b) { Name(b, "\xED\xA0\x80"); }},
        {"name with a right-to-left override", 1, [&](Bytes& b) { Name(b, "a\u202E"); }},
        {"name with a left-to-right mark", 1, [&](Bytes& b) { Name(b, "\u200Ea"); }},
        {"name with a bidi isolate", 1, [&](Bytes& b) { Name(b, "a\u2067b"); }},
        {"name with an Arabic letter mark", 1, [&](Bytes& b) { Name(b, "\u061C"); }},
        {"name with a zero-width space", 1, [&](Bytes& b) { Name(b, "a\u200Bb"); }},
        {"name with a byte order mark", 1, [&](Bytes& b) { Name(b, "\uFEFFa"); }},
        {"name with a line separator", 1, [&](Bytes& b) { Name(b, "a\u2028b"); }},
        {"name with a tag character", 1, [&](Bytes& b) { Name(b, "a\U000E0041"); }},
        {"name cut inside a character", 1, [&](Bytes& b) { Name(b, "\xC3"); }},
        {"no resume byte", 1, [](Bytes& b) { b.pop_back(); }},
        {"resume byte 2", 1, [](Bytes& b) { b.back() = 2; }},
        {"resumed host points over 999", 8, [](Bytes& b) { b[30] = 0x03, b[31] = 0xE8; }},
        {"resumed guest points over 999", 8, [](Bytes& b) { b[32] = 0x03, b[33] = 0xE8; }},
        {"resumed hands over 999", 8, [](Bytes& b) { b[35] = 0xE8; }},
        {"resumed dealer 2", 8, [](Bytes& b) { b[36] = 2; }},
        {"deck kind 3", 2, [](Bytes& b) { b[5] = 3; }},
        {"deck counter 0", 2, [](Bytes& b) { b[6] = b[7] = 0; }},
        {"step 0", 2, [](Bytes& b) { b[8] = 0; }},
        {"step 5", 2, [](Bytes& b) { b[8] = 5; }},
        {"no keys", 3, [](Bytes& b) { b.resize(6), b[5] = 0; }},
        {"41 keys", 3, [](Bytes& b) { b[5] = 41; }},
        {"place 40", 3, [](Bytes& b) { b[6] = 40; }},
        {"a place twice", 3, [](Bytes& b) { b[6 + 33] = b[6]; }},
        {"fewer keys than counted", 3, [](Bytes& b) { b[5] = 39; }},
        {"played place 40", 4, [](Bytes& b) { b[5] = 40; }},
        {"five cards taken", 4, [](Bytes& b) { b[38] = 5, b.push_back(2); }},
        {"taken card 0", 4, [](Bytes& b) { b[39] = 0; }},
        {"taken card 41", 4, [](Bytes& b) { b[42] = 41; }},
        {"taken cards not ascending", 4, [](Bytes& b) { std::swap(b[39], b[40]); }},
        {"a taken card twice", 4, [](Bytes& b) { b[40] = b[39]; }},
        {"order entry 40", 6, [](Bytes& b) { b[8] = 40; }},
        {"reason 0", 7, [](Bytes& b) { b[5] = 0; }},
        {"reason only the receiver gives", 7,
         [](Bytes& b) { b[5] = static_cast<std::uint8_t>(EndReason::PeerDetected); }},
        {"text over 200 bytes", 7,
         [](Bytes& b) {
             // Keeps the header, the reason and the length byte. All 201 characters are then
             // supplied, so the refusal comes from the length and not from missing text.
             b.resize(7);
             b[6] = 201;
             b.insert(b.end(), 201, 'x');
         }},
    };
    // The name cases change only the name: with a good one the bytes decode.
    Bytes named = bytesOf(1);
    Name(named, "Bo");
    EXPECT_TRUE(Decode(named));
    for (const Case& c : cases) {
        Bytes bytes = bytesOf(c.sample);
        c.change(bytes);
        EXPECT_FALSE(Decode(bytes)) << c.what;
    }
}

// A name as this side sends it: what the other side would refuse left out, the rest kept,
// never more bytes than a message holds nor a character cut in two.
TEST(Messages, PlainTextOfKeepsWhatMayBeSent) {
    // `most` counts bytes, not characters: "aaaé" takes five, so with a limit of four the whole é
    // goes.
    const struct {
        std::string_view in;
        std::size_t most;
        std::string_view out;
    } cases[] = {
        {"Zoë 🂡", 32, "Zoë 🂡"},       {"a\tb\nc", 32, "abc"}, {"\u202Eevil\u202C", 32, "evil"},
        {"x\xC3", 32, "x"},            // a character cut short
        {"\xC0\xAFok", 32, "ok"},      // an overlong form
        {"\xED\xA0\x80ok", 32, "ok"},  // a UTF-16 surrogate
        {"aaaé", 4, "aaa"},            // no half of é
        {"a\u200Db", 32, "a\u200Db"},  // a joiner, which scripts and emoji need
    };
    for (const auto& c : cases) {
        const std::string out = PlainTextOf(c.in, c.most);
        EXPECT_EQ(out, c.out) << c.in;
        EXPECT_TRUE(IsPlainText(out));
    }
}

TEST(Messages, AVersionIsReadEvenWhenTheRestIsNotUnderstood) {
    // The extra byte makes the full decode fail, yet the version sits at a fixed place right after
    // the header and can still be read.
    Bytes bytes = Encode({1, msg::MatchInfo{7, 11, "x", std::nullopt}});
    bytes.push_back(1);  // a later version's extra field
    EXPECT_FALSE(Decode(bytes));
    EXPECT_EQ(MatchInfoVersion(bytes), 7);
    EXPECT_FALSE(MatchInfoVersion(Encode({1, msg::Stop{}})));
    // Type and number are whole here, but only one of the version's two bytes is present, so there
    // is no version to give.
    EXPECT_FALSE(MatchInfoVersion(Bytes{1, 0, 0, 0, 1, 0}));
}

}  // namespace
}  // namespace trivo::net
