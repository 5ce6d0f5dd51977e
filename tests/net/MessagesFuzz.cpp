// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the message decoder over arbitrary bytes. Aborts when bytes that decode
// do not encode back to themselves (two byte strings for one message would let the other
// side change a message that still reads alike), or when a decoded message's fields are out
// of the ranges the decoder promises, or when a name made sendable is not.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "net/Messages.h"

namespace {

using namespace trivo::net;

bool InRange(const Message& m) {
    switch (m.Type()) {
        case MessageType::MatchInfo: {
            const auto& b = std::get<msg::MatchInfo>(m.body);
            if (b.resume &&
                (b.resume->hostPoints > kMostResumePoints ||
                 b.resume->guestPoints > kMostResumePoints || b.resume->hands > kMostResumeHands))
                return false;
            return b.target <= kMaxTarget && b.name.size() <= kMaxNameBytes && IsPlainText(b.name);
        }
        case MessageType::DeckStep: {
            const auto& b = std::get<msg::DeckStep>(m.body);
            return b.step >= 1 && b.step <= 4 && b.deck.counter >= 1;
        }
        case MessageType::PlaceKeys: {
            const auto& b = std::get<msg::PlaceKeys>(m.body);
            bool seen[kDeckSize] = {};
            for (int i = 0; i < b.count; ++i) {
                const int place = b.entries[i].place;
                if (place >= kDeckSize || seen[place]) return false;
                seen[place] = true;
            }
            return b.count >= 1 && b.count <= kDeckSize;
        }
        case MessageType::Play: {
            const auto& b = std::get<msg::Play>(m.body);
            if (b.place >= kDeckSize || b.count > kMostTaken) return false;
            for (int i = 0; i < b.count; ++i) {
                if (b.taken[i] < 1 || b.taken[i] > kDeckSize) return false;
                if (i > 0 && b.taken[i] <= b.taken[i - 1]) return false;
            }
            return true;
        }
        case MessageType::Secrets: {
            for (const auto i : std::get<msg::Secrets>(m.body).secrets.order) {
                if (i >= kDeckSize) return false;
            }
            return true;
        }
        case MessageType::Stop: {
            const auto& b = std::get<msg::Stop>(m.body);
            return b.reason != EndReason::None && b.reason != EndReason::PeerDetected &&
                   b.text.size() <= kMaxStopText && IsPlainText(b.text);
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto m = Decode(bytes);
    MatchInfoVersion(bytes);
    // Whatever a player's name holds, the name this side sends is one the other side takes.
    const std::string name =
        PlainTextOf(std::string_view(reinterpret_cast<const char*>(data), size), kMaxNameBytes);
    if (name.size() > kMaxNameBytes || !IsPlainText(name)) std::abort();
    if (!m) return 0;
    if (m->number == 0 || !InRange(*m)) std::abort();
    const std::vector<std::uint8_t> again = Encode(*m);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
    if (again.size() >= static_cast<std::size_t>(kMessageLimit)) std::abort();
    return 0;
}
