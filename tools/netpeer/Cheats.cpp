// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/netpeer/Cheats.h"

#include <algorithm>
#include <array>
#include <utility>

#include "net/Messages.h"

namespace trivo::netpeer {

namespace {

struct KindName {
    CheatKind kind;
    const char* name;
};

constexpr std::array<KindName, 12> kKinds{{
    {CheatKind::Stacked, "stacked"},
    {CheatKind::Repeated, "repeated"},
    {CheatKind::WrongReveal, "wrong-reveal"},
    {CheatKind::WrongSecret, "wrong-secret"},
    {CheatKind::IllegalCapture, "illegal-capture"},
    {CheatKind::IllegalLay, "illegal-lay"},
    {CheatKind::NotInHand, "not-in-hand"},
    {CheatKind::OutOfTurn, "out-of-turn"},
    {CheatKind::Replay, "replay"},
    {CheatKind::Reorder, "reorder"},
    {CheatKind::Malformed, "malformed"},
    {CheatKind::BadVersion, "bad-version"},
}};

using Bytes = std::vector<std::uint8_t>;

// The message number sits in bytes 1..4, big-endian, in every message.
Bytes Renumbered(Bytes message, std::uint32_t number) {
    if (message.size() < 5) return message;
    for (int i = 0; i < 4; ++i) message[1 + i] = static_cast<std::uint8_t>(number >> (24 - 8 * i));
    return message;
}

}  // namespace

bool ParseCheatKind(std::string_view name, CheatKind& kind) {
    for (const KindName& k : kKinds) {
        if (name == k.name) {
            kind = k.kind;
            return true;
        }
    }
    return false;
}

std::string CheatKindNames() {
    std::string names;
    for (const KindName& k : kKinds) {
        if (!names.empty()) names += ',';
        names += k.name;
    }
    return names;
}

bool Cheats::Change(net::Message& message, const MatchState& state, int played) {
    using net::DeckKind;
    auto* step = std::get_if<net::msg::DeckStep>(&message.body);
    auto* play = std::get_if<net::msg::Play>(&message.body);
    switch (kind_) {
        case CheatKind::Stacked:
            // Two places of the hand's first shuffle exchanged after it: every card still
            // opens, but the deck is not the one the revealed order and key make.
            if (!step || step->deck.kind != DeckKind::Hand || step->step > 2) return false;
            std::swap(step->points[0], step->points[1]);
            said_ = "the hand's shuffle (step " + std::to_string(step->step) +
                    ") sent with places 0 and 1 exchanged";
            return true;
        case CheatKind::Repeated:
            if (!step) return false;
            step->points[1] = step->points[0];
            said_ = "deck step " + std::to_string(step->step) + " with place 1 a copy of place 0";
            return true;
        case CheatKind::WrongReveal: {
            auto* keys = std::get_if<net::msg::PlaceKeys>(&message.body);
            if (!keys || keys->count == 0) return false;
            // The low byte: the scalar stays in range, and opens nothing.
            keys->entries[0].key[0] ^= 1;
            said_ = "the key of place " + std::to_string(keys->entries[0].place) + " changed";
            return true;
        }
        case CheatKind::WrongSecret: {
            auto* secrets = std::get_if<net::msg::Secrets>(&message.body);
            if (!secrets) return false;
            // Place 0 is shown in every deck (the host's card of the draw, a table card of a
            // hand), so the other side has seen this key in play.
            secrets->secrets.places[0][0] ^= 1;
            said_ = "the revealed key of place 0 differs from the one used";
            return true;
        }
        case CheatKind::IllegalCapture: {
            if (!play || played == 0) return false;
            // One table card of another rank: no capture takes a single card of another rank.
            for (int slot = 1; slot <= kTableCapacity; ++slot) {
                const int code = state.TableCards[slot];
                if (code == 0 || CardRank(code) == CardRank(played)) continue;
                play->taken = {};
                play->taken[0] = static_cast<std::uint8_t>(code);
                play->count = 1;
                said_ = "card " + std::to_string(played) + " played taking card " +
                        std::to_string(code);
                return true;
            }
            return false;
        }
        case CheatKind::IllegalLay:
            if (!play || play->count == 0) return false;
            play->count = 0;
            play->taken = {};
            said_ = "a capture sent as a card laid";
            return true;
        case CheatKind::NotInHand:
            if (!play) return false;
            play->place = 0;  // a table place, never a hand's
            said_ = "a play of place 0";
            return true;
        case CheatKind::BadVersion: {
            auto* info = std::get_if<net::msg::MatchInfo>(&message.body);
            if (!info) return false;
            info->version = static_cast<std::uint16_t>(net::kProtocolVersion + 1);
            said_ = "protocol version " + std::to_string(info->version) + " announced";
            return true;
        }
        default:
            return false;
    }
}

std::vector<Bytes> Cheats::Outgoing(Bytes message, const MatchState& state, int played) {
    std::vector<Bytes> out;
    if (made_ || kind_ == CheatKind::None) {
        out.push_back(std::move(message));
        return out;
    }
    std::optional<net::Message> decoded = net::Decode(message);
    if (!decoded) {
        out.push_back(std::move(message));
        return out;
    }
    const bool isPlay = decoded->Type() == net::MessageType::Play;
    switch (kind_) {
        case CheatKind::OutOfTurn:
            // The last play of a deal, then the same play again under the next number: it
            // comes before the next deal, which the other side leads, so the other side has
            // not played in between whatever the timing.
            if (!isPlay || state.TurnIndex != 2 || state.CardsInHand != 1) break;
            out.push_back(message);
            out.push_back(Renumbered(message, decoded->number + 1));
            made_ = true;
            said_ = "play " + std::to_string(decoded->number) + " sent again as the next message";
            return out;
        case CheatKind::Replay:
            if (!isPlay) break;
            out.push_back(message);
            out.push_back(message);
            made_ = true;
            said_ = "message " + std::to_string(decoded->number) + " sent twice";
            return out;
        case CheatKind::Reorder:
            // The first message kept back and sent after the second.
            if (held_.empty()) {
                held_ = std::move(message);
                return out;
            }
            out.push_back(std::move(message));
            out.push_back(std::exchange(held_, {}));
            made_ = true;
            said_ = "messages 1 and 2 sent as 2, 1";
            return out;
        case CheatKind::Malformed:
            if (decoded->Type() != net::MessageType::DeckStep) break;
            message.pop_back();
            out.push_back(std::move(message));
            made_ = true;
            said_ = "a deck step sent a byte short";
            return out;
        default:
            if (Change(*decoded, state, played)) {
                made_ = true;
                out.push_back(net::Encode(*decoded));
                return out;
            }
            break;
    }
    out.push_back(std::move(message));
    return out;
}

}  // namespace trivo::netpeer
