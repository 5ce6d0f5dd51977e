// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/MatchStatistics.h"

#include <cmath>
#include <string_view>

namespace trivo {

namespace {

// Works out statistics from a list of match records and writes such a list as CSV.
// ComputeStatistics goes through the list once, in the order given, on which the streaks and the
// trend depend. Network matches count only in their own level and target rows, replayed or hinted
// ones against the computer only in the deal check and their own counters, and the rest in all the
// figures. Wins turns counts into a rate with its interval, while StatisticsCsv writes a row for
// every record.
constexpr double kZ95 = 1.959963984540054;
constexpr double kDealtShare = 18.0 / 40.0;  // six deals of three cards of the 40
constexpr int kAces = 4;

bool IsMain(const MatchRecord& m) { return !m.Replayed && !m.Hinted; }

// A text field as a spreadsheet reads it as text: quoted, quotes doubled, and a leading sign
// that would start a formula set off by an apostrophe.
std::string CsvText(const std::string& text) {
    std::string out = "\"";
    if (!text.empty() && std::string_view("=+-@").find(text[0]) != std::string_view::npos)
        out += '\'';
    for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + '"';
}

}  // namespace

WinFigures Wins(int won, int played) {
    // The initialiser takes played first, the reverse of the parameters.
    WinFigures f{played, won};
    // With nothing played the rate and its bounds keep their defaults, and the divisions by n are
    // avoided.
    if (played == 0) return f;
    const double n = played, p = won / n, z2 = kZ95 * kZ95;
    f.Rate = p;
    // The Wilson interval: its centre is pulled towards one half, the more so the fewer the
    // matches. For 8 won of 10 the centre is about 0.717 and the half width 0.227, giving 0.49 to
    // 0.94.
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    // Rounding can carry a bound just past 0 or 1 when no match or every match was won.
    f.Low = std::max(0.0, centre - half);
    f.High = std::min(1.0, centre + half);
    return f;
}

MatchStatistics ComputeStatistics(const std::vector<MatchRecord>& matches) {
    MatchStatistics s;
    std::map<std::pair<std::string, int>, std::pair<int, int>> counts;  // won, played
    int won = 0, played = 0, points = 0, sweeps = 0, sevens = 0, primes = 0, streak = 0;
    std::vector<std::pair<bool, std::pair<int, int>>> window;  // won, (points, hands)
    for (const MatchRecord& m : matches) {
        if (m.Level == kNetworkLevel) {
            // Their own rows only: the other side was a person, and the deal both programs'
            // (this side saw stand-ins for the other's cards), so neither the figures against
            // the computer nor the shuffle check take them.
            if (m.Replayed || m.Hinted) continue;
            auto& c = counts[{m.Level, m.Target}];
            c.first += m.Result == MatchResult::PlayerWon;
            ++c.second;
            continue;
        }
        // Counted before the filter below, so the hands of replayed and hinted matches enter the
        // deal check too.
        for (const HandRecord& h : m.Hands) {
            ++s.DealtHands;
            for (int side = SideComputer; side <= SidePlayer; ++side) {
                s.SevenDealt[side] += h.Side[side].SevenDealt ? 1 : 0;
                s.AcesDealt[side] += h.Side[side].AcesDealt;
            }
        }
        if (!IsMain(m)) {
            s.Replayed += m.Replayed ? 1 : 0;
            // A match both replayed and hinted counts as replayed only, so no match is in both
            // counters.
            s.Hinted += m.Hinted && !m.Replayed ? 1 : 0;
            continue;
        }
        const bool win = m.Result == MatchResult::PlayerWon;
        // Abandoned matches go on through the code below as played and not won, so one ends a
        // streak just as a loss or a tie does.
        s.Abandoned += m.Result == MatchResult::Abandoned ? 1 : 0;
        auto& c = counts[{m.Level, m.Target}];
        c.first += win;
        ++c.second;
        won += win;
        ++played;
        streak = win ? streak + 1 : 0;
        s.BestStreak = std::max(s.BestStreak, streak);
        int matchPoints = 0;
        for (const HandRecord& h : m.Hands) {
            const HandFigures& f = h.Side[SidePlayer];
            matchPoints += f.Points;
            sweeps += f.Sweeps;
            sevens += f.Seven;
            primes += f.Prime;
        }
        points += matchPoints;
        s.Hands += static_cast<int>(m.Hands.size());
        window.push_back({win, {matchPoints, static_cast<int>(m.Hands.size())}});
        // Drops the oldest match, so the sums below cover at most kTrendWindow matches, and fewer
        // at the start of the list.
        if (window.size() > static_cast<std::size_t>(kTrendWindow)) window.erase(window.begin());
        int windowWon = 0, windowPoints = 0, windowHands = 0;
        for (const auto& [w, ph] : window) {
            windowWon += w;
            windowPoints += ph.first;
            windowHands += ph.second;
        }
        // Points are divided by the window's hands, not averaged over its matches, so long matches
        // weigh more: 10 points in 4 hands and 30 in 12 give 40 / 16 = 2.5. A window without hands
        // gives 0.
        s.Trend.push_back({static_cast<double>(windowWon) / static_cast<double>(window.size()),
                           windowHands ? static_cast<double>(windowPoints) / windowHands : 0.0});
    }
    for (const auto& [key, c] : counts) s.ByLevelAndTarget[key] = Wins(c.first, c.second);
    s.All = Wins(won, played);
    // The streak still running after the last record is the current one, which holds only for a
    // list with the oldest match first.
    s.CurrentStreak = streak;
    if (s.Hands > 0) {
        // A double, so the divisions keep their fractions: 7 points in 2 hands give 3.5.
        const double hands = s.Hands;
        s.PointsPerHand = points / hands;
        s.SweepsPerHand = sweeps / hands;
        s.SevenRate = sevens / hands;
        s.PrimeRate = primes / hands;
    }
    // Both figures are for one side: 10 hands give 4.5 sevens and 18 aces. DealtHands is used
    // rather than Hands, as the counts they are compared with include replayed and hinted matches.
    s.ExpectedSevens = s.DealtHands * kDealtShare;
    s.ExpectedAces = s.DealtHands * kAces * kDealtShare;
    return s;
}

std::string StatisticsCsv(const std::vector<MatchRecord>& matches) {
    std::string out =
        "ended_at,level,target,deck_style,deal_number,computer_score,player_score,outcome,"
        "replayed,hinted,resumed,hands,player_points,player_sweeps,player_sevens,"
        "player_primes\n";
    // Indexed by the MatchResult value, so the order must follow the enum.
    static constexpr const char* kOutcome[] = {"abandoned", "computer won", "player won", "tie"};
    for (const MatchRecord& m : matches) {
        int points = 0, sweeps = 0, sevens = 0, primes = 0;
        for (const HandRecord& h : m.Hands) {
            points += h.Side[SidePlayer].Points;
            sweeps += h.Side[SidePlayer].Sweeps;
            sevens += h.Side[SidePlayer].Seven;
            primes += h.Side[SidePlayer].Prime;
        }
        // Kept as a number so that a value outside 0 to 3 is written as unknown instead of reading
        // past the names.
        const auto result = static_cast<int>(m.Result);
        // The fields must stay in the order of the header row above. The flags come out as 0 or 1.
        out += std::to_string(m.EndedAt) + ',' + CsvText(m.Level) + ',' + std::to_string(m.Target) +
               ',' + std::to_string(m.DeckStyle) + ',' + std::to_string(m.DealNumber) + ',' +
               std::to_string(m.Score[SideComputer]) + ',' + std::to_string(m.Score[SidePlayer]) +
               ',' + (result >= 0 && result <= 3 ? kOutcome[result] : "unknown") + ',' +
               std::to_string(m.Replayed) + ',' + std::to_string(m.Hinted) + ',' +
               std::to_string(m.Resumed) + ',' + std::to_string(m.Hands.size()) + ',' +
               std::to_string(points) + ',' + std::to_string(sweeps) + ',' +
               std::to_string(sevens) + ',' + std::to_string(primes) + '\n';
    }
    return out;
}

}  // namespace trivo
