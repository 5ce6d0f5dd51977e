#include "tools/selfplay/SelfPlay.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstring>
#include <string_view>

#include "engine/DealerDraw.h"
#include "engine/Dealing.h"
#include "engine/MatchEnd.h"
#include "engine/NullTableView.h"
#include "engine/PlayerInput.h"

namespace trivo {

namespace {

// Lines of the play log, gathered in a buffer and written in large pieces.
class LogWriter {
  public:
    explicit LogWriter(std::FILE* out) : out_(out) {
        if (out_) buffer_.reserve(kFlushSize * 2);
    }
    ~LogWriter() { Flush(); }
    bool On() const { return out_ != nullptr; }
    LogWriter& Word(std::string_view word) {
        if (!buffer_.empty() && buffer_.back() != '\n') buffer_ += ' ';
        buffer_ += word;
        return *this;
    }
    LogWriter& Number(long value) {
        char digits[24];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
        (void)ec;
        return Word(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    void EndLine() {
        buffer_ += '\n';
        if (buffer_.size() >= kFlushSize) Flush();
    }
    void Flush() {
        if (out_ && !buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
        buffer_.clear();
    }

  private:
    static constexpr std::size_t kFlushSize = 1 << 16;
    std::FILE* out_;
    std::string buffer_;
};

class PlayLog final : public PlayObserver {
  public:
    PlayLog(LogWriter& log, SelfPlaySummary& summary, SelfPlayWatcher* watcher)
        : log_(log), summary_(summary), watcher_(watcher) {}

    void OnDealerDraw(int playerCard, int computerCard) override {
        if (!log_.On()) return;
        log_.Word("draw").Number(playerCard).Number(computerCard).EndLine();
    }
    void OnMatchStarted(const MatchState& state) override {
        ++matchNumber_;
        if (!log_.On()) return;
        log_.Word("match").Number(matchNumber_).Word("dealer").Number(state.Dealer).EndLine();
    }
    void OnTableDealt(const MatchState& state) override {
        if (!log_.On()) return;
        log_.Word("hand").Number(state.HandCount + 1).Word("lead").Number(state.TurnOrder[1]);
        log_.Word("table");
        for (int slot = 1; slot <= 4; ++slot) log_.Number(state.TableCards[slot]);
        log_.EndLine();
    }
    void OnCardsDealt(const MatchState& state) override {
        if (!log_.On()) return;
        log_.Word("deal").Number(state.DealNumber + 1);
        for (int side = SideComputer; side <= SidePlayer; ++side) {
            for (int slot = 1; slot <= kHandSlots; ++slot) log_.Number(state.Hands[side][slot]);
        }
        log_.EndLine();
    }
    void OnCapture(const MatchState& state, int side, int card, const CaptureOption& option,
                   bool sweep) override {
        ++summary_.Plays;
        if (!log_.On()) return;
        log_.Word("play").Number(side).Number(card).Word("take");
        for (int k = 1; k <= option.TakeCount; ++k)
            log_.Number(state.TableCards[option.TakeSlots[k]]);
        if (sweep) log_.Word("sweep");
        log_.EndLine();
    }
    void OnDiscard(const MatchState&, int side, int card) override {
        ++summary_.Plays;
        if (!log_.On()) return;
        log_.Word("play").Number(side).Number(card).Word("lay").EndLine();
    }
    void OnSweepUp(const MatchState& state) override {
        if (!log_.On()) return;
        log_.Word("sweepup").Number(state.LastCapturer);
        for (int i = 1; i <= kTableCapacity; ++i) {
            if (state.TableCards[i] != 0) log_.Number(state.TableCards[i]);
        }
        log_.EndLine();
    }
    void OnHandScored(const MatchState& state, const HandTally& tally) override {
        if (watcher_) watcher_->AfterHandScored(state, tally);
        ++summary_.Hands;
        summary_.HandPoints[SideComputer] += tally.HandPoints[SideComputer];
        summary_.HandPoints[SidePlayer] += tally.HandPoints[SidePlayer];
        if (!log_.On()) return;
        int coins = 0;
        for (int code = 1; code <= kLastCoin; ++code)
            coins += tally.CoinHolder[code] == SideComputer;
        log_.Word("score")
            .Number(tally.HandPoints[SideComputer])
            .Number(tally.HandPoints[SidePlayer]);
        log_.Word("total")
            .Number(tally.MatchTotal[SideComputer])
            .Number(tally.MatchTotal[SidePlayer]);
        log_.Word("cards").Number(tally.CardCount[SideComputer]);
        log_.Word("coins").Number(coins);
        log_.Word("prime")
            .Number(tally.PrimeTotal[SideComputer])
            .Number(tally.PrimeTotal[SidePlayer]);
        log_.Word("sweeps").Number(tally.Sweeps[SideComputer]).Number(tally.Sweeps[SidePlayer]);
        log_.EndLine();
    }
    void OnMatchDecided(const MatchState& state) override {
        if (!log_.On()) return;
        log_.Word("outcome").Number(state.MatchOutcome).EndLine();
    }

  private:
    LogWriter& log_;
    SelfPlaySummary& summary_;
    SelfPlayWatcher* watcher_;
    long matchNumber_ = 0;
};

// Answers as a player who plays on until enough matches are decided, and draws for the
// dealer until the draw is decisive.
class HeadlessHost final : public GameHost {
  public:
    HeadlessHost(int matchesWanted, SelfPlaySummary& summary)
        : matchesWanted_(matchesWanted), summary_(summary) {}
    void Attach(GameContext& ctx) { ctx_ = &ctx; }
    bool Closed() const { return closed_; }

    void ShowMessage(std::string_view) override {}
    Answer AskQuestion(std::string_view) override {
        const int outcome = ctx_->state.MatchOutcome;
        if (outcome != SideComputer && outcome != SidePlayer) return Answer::Yes;
        ++summary_.Matches;
        ++summary_.MatchesWon[outcome];
        return summary_.Matches >= matchesWanted_ ? Answer::No : Answer::Yes;
    }
    void RunDealerDraw() override {
        while (DrawForDealer(*ctx_).Verdict == DrawVerdict::Redraw) {
        }
    }
    void ShowHandScore(const HandTally&) override {}
    void HideHandScore() override {}
    void SetMatchMenus(bool) override {}
    void PlaySoundFile(std::string_view) override {}
    void CloseTableWindow() override { closed_ = true; }

  private:
    GameContext* ctx_ = nullptr;
    long matchesWanted_;
    SelfPlaySummary& summary_;
    bool closed_ = false;
};

// x % d for the small divisors a turn's count of plays takes, without the 64-bit division
// (tens of cycles, eighteen times a hand): the remainder computed directly (Lemire, Kaser and
// Kurz, "Faster remainder by direct computation", 2019). With M = 2^128 / d rounded up, the
// low 128 bits of M * x, times d, carry x % d above bit 128; exact for every 64-bit x and
// divisor below 2^32, so the player picks the very numbers a division gives.
using Wide = unsigned __int128;
constexpr std::uint32_t kDirectDivisors = 64;
constexpr auto kRemainderFactor = [] {
    std::array<Wide, kDirectDivisors + 1> factors{};
    for (std::uint32_t d = 1; d <= kDirectDivisors; ++d) factors[d] = ~Wide{0} / d + 1;
    return factors;
}();

constexpr std::uint64_t Remainder(std::uint64_t x, std::uint32_t d) {
    if (d > kDirectDivisors) return x % d;
    constexpr Wide kLow64 = ~std::uint64_t{0};
    const Wide fraction = kRemainderFactor[d] * x;  // modulo 2^128
    const Wide lowPart = ((fraction & kLow64) * d) >> 64;
    const Wide highPart = (fraction >> 64) * d;
    return static_cast<std::uint64_t>((lowPart + highPart) >> 64);
}

// The same numbers as a division, checked where the compiler can see it.
constexpr bool RemainderMatchesDivision() {
    constexpr std::uint64_t kSamples[] = {0,
                                          1,
                                          63,
                                          64,
                                          0x9E3779B97F4A7C15ULL,
                                          0x7FFFFFFFFFFFFFFFULL,
                                          0xFFFFFFFFFFFFFFC0ULL,
                                          0xFFFFFFFFFFFFFFFFULL};
    for (std::uint32_t d = 1; d <= kDirectDivisors + 1; ++d) {
        for (std::uint64_t x : kSamples) {
            for (std::uint64_t near : {x, x - x % d, x - x % d - 1, x - x % d + d - 1}) {
                if (Remainder(near, d) != near % d) return false;
            }
        }
    }
    return true;
}
static_assert(RemainderMatchesDivision());

// The random player: one play per capture option of each card, or a lay for a card with
// none, in hand-slot order; one of them uniformly. Played through the mouse handlers' core.
void PlayerTurn(GameContext& ctx, SplitMix64& policy) {
    const MatchState& state = ctx.state;
    int count = 0;
    for (int k = 1; k <= state.CardsInHand; ++k) {
        count += state.OptionsPerCard[k] > 0 ? state.OptionsPerCard[k] : 1;
    }
    int pick = static_cast<int>(Remainder(policy.Next(), static_cast<std::uint32_t>(count)));
    int slot = 1;
    for (;; ++slot) {
        const int plays = state.OptionsPerCard[slot] > 0 ? state.OptionsPerCard[slot] : 1;
        if (pick < plays) break;
        pick -= plays;
    }
    Image19Click(ctx, slot);
    for (int step = 0; step < pick; ++step) Image19MouseUp(ctx, slot, true, false);
    Image19Click(ctx, slot);  // the first click of the double click
    Image19DblClick(ctx, slot);
}

}  // namespace

SelfPlaySummary RunSelfPlay(const SelfPlayOptions& options, std::FILE* log,
                            SelfPlayWatcher* watcher) {
    SelfPlaySummary summary;
    const auto start = std::chrono::steady_clock::now();
    {
        LogWriter writer(options.Log ? log : nullptr);
        MatchState state;
        state.PointsToWin = options.Target;
        SplitMix64 cards(options.Seed);
        SplitMix64 policy(options.Seed + 1);
        NullTableView view;
        HeadlessHost host(options.Matches, summary);
        PlayLog observer(writer, summary, watcher);
        GameContext ctx{state, view, host, cards, &observer};
        host.Attach(ctx);

        NewMatchCommand(ctx);
        while (!host.Closed()) {
            if (state.DealNumber == state.DealsPerHand) {
                BConta_PuntiClick(ctx);
            } else if (state.TurnOrder[state.TurnIndex] == SideComputer) {
                BitBtn2Click(ctx);
            } else {
                PlayerTurn(ctx, policy);
            }
            if (watcher) watcher->AfterAction(state);
        }
    }
    summary.Seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return summary;
}

namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool ParseSelfPlayArguments(int argc, const char* const* argv, SelfPlayOptions& options,
                            std::string& error) {
    constexpr int kMaxMatches = 100'000'000;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--log") {
            options.Log = true;
            continue;
        }
        if (flag != "--seed" && flag != "--matches" && flag != "--target") {
            error = "unknown argument: " + std::string(flag);
            return false;
        }
        if (i + 1 >= argc) {
            error = std::string(flag) + " needs a value";
            return false;
        }
        const std::string_view value = argv[++i];
        if (flag == "--seed") {
            if (!ParseNumber(value, options.Seed)) {
                error = "--seed takes a number from 0 to 18446744073709551615, not '" +
                        std::string(value) + "'";
                return false;
            }
        } else if (flag == "--matches") {
            if (!ParseNumber(value, options.Matches) || options.Matches < 1 ||
                options.Matches > kMaxMatches) {
                error = "--matches takes a number from 1 to 100000000, not '" + std::string(value) +
                        "'";
                return false;
            }
        } else {
            if (!ParseNumber(value, options.Target) ||
                (options.Target != 11 && options.Target != 16 && options.Target != 21)) {
                error = "--target takes 11, 16 or 21, not '" + std::string(value) + "'";
                return false;
            }
        }
    }
    return true;
}

}  // namespace trivo
