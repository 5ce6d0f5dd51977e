// SPDX-License-Identifier: GPL-3.0-or-later
// A kept match (as the records hold it) and the resume the protocol carries, one from the
// other: the match's id as hexadecimal digits in the records and as 16 bytes on the wire.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/KeptMatch.h"
#include "net/Referee.h"

namespace trivo::net {

inline std::string MatchIdText(const std::array<std::uint8_t, 16>& id) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t b : id) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0x0F]);
    }
    return text;
}

// None for text that is not 32 lower-case hexadecimal digits.
inline std::optional<std::array<std::uint8_t, 16>> MatchIdOf(std::string_view text) {
    if (text.size() != kKeptIdDigits) return std::nullopt;
    const auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::array<std::uint8_t, 16> id{};
    for (std::size_t i = 0; i < id.size(); ++i) {
        const int hi = digit(text[2 * i]), lo = digit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        id[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    return id;
}

// The resume a host offers for its kept match; none for one whose fields are out of range.
inline std::optional<MatchResume> ResumeOf(const KeptMatch& kept) {
    const auto id = MatchIdOf(kept.Id);
    if (!id || !IsPlausible(kept)) return std::nullopt;
    MatchResume r;
    r.id = *id;
    r.hostPoints = static_cast<std::uint16_t>(kept.HostPoints);
    r.guestPoints = static_cast<std::uint16_t>(kept.GuestPoints);
    r.hands = static_cast<std::uint16_t>(kept.Hands);
    r.hostDeals = kept.HostDeals;
    return r;
}

// What this side keeps of a match cut off after `hands` hands both sides checked, `points`
// its own first; the next hand's dealer follows from the referee's order of leads.
inline KeptMatch KeptAfter(const std::string& id, Role role, const std::string& otherName,
                           int target, const std::array<int, 2>& points, int hands,
                           const Referee& referee, std::int64_t keptAt) {
    const bool host = role == Role::Host;
    KeptMatch k;
    k.Id = id;
    k.OtherName = otherName;
    k.Host = host;
    k.Target = target;
    k.HostPoints = host ? points[0] : points[1];
    k.GuestPoints = host ? points[1] : points[0];
    k.Hands = hands;
    k.HostDeals = !referee.HostLeadsHand(hands + 1);
    k.KeptAt = keptAt;
    return k;
}

// What a side must keep to go on with `resume` to `target` (KeptMatch::SameMatch).
inline KeptMatch KeptOf(const MatchResume& resume, int target) {
    KeptMatch k;
    k.Id = MatchIdText(resume.id);
    k.Target = target;
    k.HostPoints = resume.hostPoints;
    k.GuestPoints = resume.guestPoints;
    k.Hands = resume.hands;
    k.HostDeals = resume.hostDeals;
    return k;
}

}  // namespace trivo::net
