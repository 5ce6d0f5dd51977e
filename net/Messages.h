// SPDX-License-Identifier: GPL-3.0-or-later
// The messages the two referees of a network match send each other, as bytes. Plain C++, no
// Qt. Decode is strict: it never reads past the bytes it is given and returns none for an
// unknown type, a wrong length, trailing bytes or a field out of range, so the referee sees
// only messages that are well formed; whether one is allowed at that point is the referee's.
// A decoded message encodes to the same bytes, so a test peer can decode, change and encode.
//
// Every number is big-endian. Every message starts with the same five bytes:
//
//   | field   | bytes | values                                                   |
//   |---------|-------|----------------------------------------------------------|
//   | type    | 1     | 1 MatchInfo, 2 DeckStep, 3 PlaceKeys, 4 Play, 5 Secrets, |
//   |         |       | 6 Stop                                                   |
//   | number  | 4     | 1, 2, 3, ... in each direction, one per message          |
//
// then the body of its type:
//
//   MatchInfo: who is playing, sent first by the host, then by the guest in answer.
//   | version | 2      | the protocol version (kProtocolVersion)                 |
//   | target  | 1      | the host's points to win (1..99); 0 from the guest      |
//   | length  | 1      | 0..32, the name's bytes                                 |
//   | name    | length | UTF-8, no control characters                            |
//   | resumes | 1      | 0 a new match, 1 a kept match goes on (then the rest)   |
//   | id      | 16     | the kept match's id                                     |
//   | host    | 2      | 0..999, the host's points so far                        |
//   | guest   | 2      | 0..999, the guest's points so far                       |
//   | hands   | 2      | 0..999, the hands scored so far                         |
//   | dealer  | 1      | 0 the guest deals the next hand, 1 the host             |
//   The guest's answer to a resume carries the same resume (it keeps that match) or is a
//   Stop (UnknownMatch) instead.
//
//   DeckStep: one of the four steps of a deck (see DeckCipher.h).
//   | kind    | 1      | 0 the dealer draw, 1 a hand, 2 a hand's deal again      |
//   | counter | 2      | 1..: the draw's try, the hand's number, the deal-again's |
//   |         |        | number within its hand                                  |
//   | step    | 1      | 1..4                                                    |
//   | points  | 40*32  | the deck after the step, place 0 first                  |
//
//   PlaceKeys: this side's keys of places the rules now show to the other side.
//   | count   | 1      | 1..40                                                   |
//   | entries | count*33 | each: place (1 byte, 0..39, no place twice), key (32) |
//
//   Play: a card of this side's hand played.
//   | place   | 1      | 0..39, the card's place in the hand's deck              |
//   | key     | 32     | this side's key of the place, so the other side opens it |
//   | count   | 1      | 0..4, the table cards taken; 0 lays the card            |
//   | taken   | count  | their card codes, 1..40, ascending, none twice          |
//
//   Secrets: at a hand's end (or the dealer draw's), one per deck, so the other side can
//   re-run this side's steps and check every key it saw.
//   | kind    | 1      | as DeckStep                                             |
//   | counter | 2      | as DeckStep                                             |
//   | order   | 40     | this side's shuffle, each 0..39                         |
//   | key     | 32     | this side's shuffle key                                 |
//   | places  | 40*32  | this side's key of every place                          |
//
//   Stop: the match ends.
//   | reason  | 1      | an EndReason, 1 (Malformed) .. PeerStopped, or          |
//   |         |        | UnknownMatch                                            |
//   | length  | 1      | 0..200, the text's bytes                                |
//   | text    | length | UTF-8, no control characters: a line for the other log  |
//
// The longest message, Secrets, has 1,360 bytes: every message is under the session's kMaxMessage.
//
// What each side sends when (the referee refuses anything else: UnexpectedMessage):
//   1. The host's MatchInfo, then the guest's. The guest learns the host's target before
//      anything is dealt. A resume skips the dealer draw: the next hand (counter hands + 1)
//      is dealt as in 3, led by the side that does not deal it.
//   2. The dealer draw, deck kind 0, try 1, 2, ...: host step 1, guest 2, host 3, guest 4;
//      then each sends PlaceKeys of places 0 (the host's card) and 1 (the guest's), and once
//      it has the other's, its Secrets of the deck. Equal ranks: the host starts the next try.
//   3. Hand h, deck kind 1, counter h: the host's step 1 when its player has seen the last
//      hand's score, the guest's answers at once. When step 4 is done each sends PlaceKeys of
//      the table's places 0..3; three or more tens there: the host starts a deck of kind 2
//      (counter 1, 2, ... within the hand) and the same again. Then each sends the keys of the
//      other side's first three places (4 + 6d + 0..2 the guest's, 4 + 6d + 3..5 the host's).
//   4. Plays alternate from the hand's leader. After every sixth play both send the keys of
//      the other side's places of the next deal; a side plays into a deal only after it sent
//      those. After the 36th play both send Secrets of every deck of the hand, in order.
//   5. Stop, at any point, ends the match; nothing follows it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "net/DeckCipher.h"
#include "net/Referee.h"

namespace trivo::net {

constexpr std::uint16_t kProtocolVersion = 2;
// The session's kMaxMessage (PeerLink.h, a Qt header this plain part does not include): the
// referee refuses anything longer before decoding it.
constexpr int kMessageLimit = 4096;
constexpr int kMaxNameBytes = 32;
constexpr int kMaxStopText = 200;
constexpr int kMaxTarget = 99;
// The most table cards one capture takes: four of rank 1 make the highest sum a card needs.
constexpr int kMostTaken = 4;

enum class MessageType : std::uint8_t {
    MatchInfo = 1,
    DeckStep = 2,
    PlaceKeys = 3,
    Play = 4,
    Secrets = 5,
    Stop = 6,
};

enum class DeckKind : std::uint8_t { Draw = 0, Hand = 1, Redeal = 2 };

struct DeckId {
    DeckKind kind = DeckKind::Draw;
    std::uint16_t counter = 1;
    bool operator==(const DeckId&) const = default;
};

namespace msg {

struct MatchInfo {
    std::uint16_t version = kProtocolVersion;
    std::uint8_t target = 0;
    std::string name;
    std::optional<MatchResume> resume;
    bool operator==(const MatchInfo&) const = default;
};

struct DeckStep {
    DeckId deck;
    std::uint8_t step = 1;
    Deck points{};
    bool operator==(const DeckStep&) const = default;
};

struct KeyedPlace {
    std::uint8_t place = 0;
    Scalar key{};
    bool operator==(const KeyedPlace&) const = default;
};

// A fixed array, so a message of keys costs no allocation in the play.
struct PlaceKeys {
    std::array<KeyedPlace, kDeckSize> entries{};
    std::uint8_t count = 0;
    void Add(int place, const Scalar& key) {
        if (count >= kDeckSize) return;  // no place twice, so never more than the deck
        entries[count].place = static_cast<std::uint8_t>(place);
        entries[count].key = key;
        ++count;
    }
    bool operator==(const PlaceKeys& other) const {
        if (count != other.count) return false;
        for (int i = 0; i < count; ++i) {
            if (!(entries[i] == other.entries[i])) return false;
        }
        return true;
    }
};

struct Play {
    std::uint8_t place = 0;
    Scalar key{};
    std::array<std::uint8_t, kMostTaken> taken{};  // ascending card codes
    std::uint8_t count = 0;
    bool operator==(const Play&) const = default;
};

struct Secrets {
    DeckId deck;
    DeckSecrets secrets;
    bool operator==(const Secrets& other) const {
        return deck == other.deck && secrets.order == other.secrets.order &&
               secrets.key == other.secrets.key && secrets.places == other.secrets.places;
    }
};

struct Stop {
    EndReason reason = EndReason::PeerStopped;
    std::string text;
    bool operator==(const Stop&) const = default;
};

}  // namespace msg

using MessageBody =
    std::variant<msg::MatchInfo, msg::DeckStep, msg::PlaceKeys, msg::Play, msg::Secrets, msg::Stop>;

struct Message {
    std::uint32_t number = 0;
    MessageBody body;
    MessageType Type() const { return static_cast<MessageType>(body.index() + 1); }
    bool operator==(const Message&) const = default;
};

// The bytes of a message. A field out of range is encoded as it stands (a test peer sends
// such bytes on purpose); Decode refuses it.
std::vector<std::uint8_t> Encode(const Message& message);
std::optional<Message> Decode(std::span<const std::uint8_t> bytes);

// The version a MatchInfo message names, read even when the rest of it does not decode (a
// later version may lay it out otherwise): none for bytes that are no MatchInfo.
std::optional<std::uint16_t> MatchInfoVersion(std::span<const std::uint8_t> bytes);

// Whether text is UTF-8 without control characters (what names and Stop texts may hold).
bool IsPlainText(std::string_view text);
// The characters of text that IsPlainText allows, in order, cut to at most `most` bytes at a
// character's start: this side's own name as a message may carry it.
std::string PlainTextOf(std::string_view text, std::size_t most);

}  // namespace trivo::net
