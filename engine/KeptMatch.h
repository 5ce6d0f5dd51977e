// SPDX-License-Identifier: GPL-3.0-or-later
// A network match cut off for good, kept on each side so that both can go on with it later:
// what both sides agree on once the connection is gone. The hand that was cut off is not in
// it (neither side could check its deal), so the match goes on from the last hand both
// checked, with that hand's score and the dealer of the hand after it.
#pragma once

#include <cstdint>
#include <string>

namespace trivo {

inline constexpr int kMostKeptMatches = 5;  // the oldest goes when a sixth is kept
inline constexpr int kMostKeptPoints = 999;
inline constexpr int kMostKeptHands = 999;
inline constexpr int kMostKeptTarget = 99;
inline constexpr std::size_t kKeptIdDigits = 32;  // 16 bytes as hexadecimal digits

struct KeptMatch {
    std::string Id;  // the match's id, the same on both sides, in hexadecimal digits
    std::string OtherName;
    bool Host = true;  // this side hosted it
    std::int32_t Target = 11;
    std::int32_t HostPoints = 0;
    std::int32_t GuestPoints = 0;
    std::int32_t Hands = 0;   // hands scored and checked by both sides
    bool HostDeals = false;   // who deals the next hand
    std::int64_t KeptAt = 0;  // seconds since 1970
    // What the other side must hold too: everything but the name and the time.
    bool SameMatch(const KeptMatch& other) const {
        return Id == other.Id && Target == other.Target && HostPoints == other.HostPoints &&
               GuestPoints == other.GuestPoints && Hands == other.Hands &&
               HostDeals == other.HostDeals;
    }
    bool operator==(const KeptMatch&) const = default;
};

// Whether every field is one a kept match can have (a row read back is checked with it).
inline bool IsPlausible(const KeptMatch& m) {
    if (m.Id.size() != kKeptIdDigits) return false;
    for (const char c : m.Id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return m.Target >= 1 && m.Target <= kMostKeptTarget && m.HostPoints >= 0 &&
           m.HostPoints <= kMostKeptPoints && m.GuestPoints >= 0 &&
           m.GuestPoints <= kMostKeptPoints && m.Hands >= 0 && m.Hands <= kMostKeptHands;
}

}  // namespace trivo
