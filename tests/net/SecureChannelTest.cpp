// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <numeric>

#include "net/SecureChannel.h"

namespace trivo::net {
namespace {

// Checks length-prefixed framing and the sealed channel that sits on it. The framing tests push
// bytes into a FrameReader with Feed and take bodies out with Next until no whole frame is left.
// The channel tests seal a message at one end of an Ends pair, cut off the four-byte length with
// Body and open the rest at the other end. Both ends count frames, so the order of Seal and Open
// calls on a pair matters.
constexpr std::size_t kBound = 64;

struct Ends {
    // Declared before the channels because members are set up in declaration order and both
    // channels read the keys. Each end gets the same two keys in opposite order, so what one seals
    // the other can open.
    Key ab{}, ba{};
    SecureChannel a, b;
    Ends() : ab(Fill(1)), ba(Fill(2)), a(ab, ba), b(ba, ab) {}
    static Key Fill(std::uint8_t v) {
        Key k{};
        k.fill(v);
        return k;
    }
};

Bytes Body(const Bytes& frame) { return Bytes(frame.begin() + 4, frame.end()); }

TEST(FrameReader, TakesFramesInEverySplit) {
    Bytes stream;
    // The bodies include an empty one and one of exactly kBound bytes, the longest allowed. With
    // 68 bytes of bodies and four lengths the stream is 84 bytes.
    const std::vector<Bytes> bodies = {Bytes{}, Bytes{7}, Bytes(kBound, 3), Bytes{1, 2, 3}};
    for (const Bytes& b : bodies) {
        const Bytes f = Frame(b);
        stream.insert(stream.end(), f.begin(), f.end());
    }
    // Every cut into two pieces, and a byte at a time.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        for (std::size_t piece : {std::size_t{0}, std::size_t{1}}) {
            SCOPED_TRACE(cut);
            FrameReader reader(kBound);
            std::vector<Bytes> got;
            Bytes body;
            auto feed = [&](std::size_t from, std::size_t to) {
                reader.Feed({stream.data() + from, to - from});
                while (reader.Next(body) == FrameReader::Status::Frame) got.push_back(body);
            };
            if (piece == 0) {
                feed(0, cut);
                feed(cut, stream.size());
            } else {
                for (std::size_t i = 0; i < stream.size(); ++i) feed(i, i + 1);
            }
            EXPECT_EQ(got, bodies);
        }
    }
}

TEST(FrameReader, ALengthOverTheBoundIsRefusedBeforeItsBody) {
    FrameReader reader(kBound);
    Bytes body;
    const std::uint8_t huge[] = {0xff, 0xff, 0xff, 0xff};
    // Three of the four length bytes settle nothing yet, so the reader has to wait for the last.
    reader.Feed({huge, 3});
    EXPECT_EQ(reader.Next(body), FrameReader::Status::NeedMore);
    reader.Feed({huge + 3, 1});
    EXPECT_EQ(reader.Next(body), FrameReader::Status::TooLong);
    // Nothing more is read, however much follows.
    const Bytes good = Frame(Bytes{1});
    reader.Feed(good);
    EXPECT_EQ(reader.Next(body), FrameReader::Status::TooLong);

    FrameReader edge(kBound);
    edge.Feed(Frame(Bytes(kBound + 1, 0)));
    EXPECT_EQ(edge.Next(body), FrameReader::Status::TooLong);
}

TEST(SecureChannel, FramesOpenInOrderAndEachDirectionHasItsOwnKey) {
    Ends e;
    for (int i = 0; i < 3; ++i) {
        const Bytes m(static_cast<std::size_t>(i) * 10, static_cast<std::uint8_t>(i));
        const Bytes sealed = e.a.Seal(m);
        EXPECT_EQ(sealed.size(), 4 + m.size() + SecureChannel::kOverhead);
        EXPECT_EQ(e.b.Open(Body(sealed)), m);
        EXPECT_EQ(e.a.Open(Body(e.b.Seal(m))), m);
    }
    // A frame sent back to its sender does not open there.
    EXPECT_FALSE(e.a.Open(Body(e.a.Seal(Bytes{1}))));
}

TEST(SecureChannel, ReplayedReorderedAlteredAndDroppedFramesDoNotOpen) {
    struct Case {
        const char* what;
        std::vector<int> deliver;  // the order frames 0..2 reach the other side
        bool alter;
        std::vector<bool> opens;
    };
    // A frame that fails does not move the count, so the one really due still opens after it.
    const Case cases[] = {
        {"replayed", {0, 0}, false, {true, false}},
        {"reordered", {1, 0}, false, {false, true}},
        {"dropped", {0, 2}, false, {true, false}},
        {"altered", {0}, true, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ends e;
        std::vector<Bytes> frames;
        for (std::uint8_t i = 0; i < 3; ++i) frames.push_back(Body(e.a.Seal(Bytes{i, i, i})));
        if (c.alter) frames[0][5] ^= 1;
        std::vector<bool> opened;
        // For {1, 0}, frame 1 arrives while frame 0 is due and fails, then frame 0 opens, which
        // gives {false, true}.
        for (int j : c.deliver) opened.push_back(e.b.Open(frames[j]).has_value());
        EXPECT_EQ(opened, c.opens);
    }
    Ends e;
    // One byte less than the overhead cannot hold even an empty message, so Open has to give
    // nothing back.
    EXPECT_FALSE(e.b.Open(Bytes(SecureChannel::kOverhead - 1, 0)));
}

}  // namespace
}  // namespace trivo::net
