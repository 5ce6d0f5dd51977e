// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/selfplay/SelfPlay.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/ComputerPlayer.h"
#include "engine/DealerDraw.h"
#include "engine/Dealing.h"
#include "engine/ExpertPlayer.h"
#include "engine/Ladder.h"
#include "engine/MatchEnd.h"
#include "engine/NullTableView.h"
#include "engine/PlayerInput.h"

namespace trivo {

namespace {

// Lines of the play log, gathered in a buffer and written in large pieces.
class LogWriter {
  public:
    // Lines are only flushed once the buffer holds kFlushSize (65536) bytes, so reserving twice
    // that lets the last line run past the threshold without a reallocation. With a null `out`
    // nothing is reserved.
    explicit LogWriter(std::FILE* out) : out_(out) {
        if (out_) buffer_.reserve(kFlushSize * 2);
    }
    // Writes the tail that never reached the threshold. The FILE stays open, as it belongs to the
    // caller, so it must outlive the writer.
    ~LogWriter() { Flush(); }
    bool On() const { return out_ != nullptr; }
    // The separating space goes in front of a word, and is left out at the start of a line. An
    // empty buffer counts as a line start, so a Flush in the middle of a line would lose a space;
    // EndLine flushes only after its newline.
    LogWriter& Word(std::string_view word) {
        if (!buffer_.empty() && buffer_.back() != '\n') buffer_ += ' ';
        buffer_ += word;
        return *this;
    }
    // A 64-bit long needs at most 20 characters with its sign, so 24 always suffice and the error
    // code can be dropped.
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
    // clear() keeps the capacity, so the buffer is reused for the next batch. With a null `out`
    // the text is simply discarded.
    void Flush() {
        if (out_ && !buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
        buffer_.clear();
    }

  private:
    static constexpr std::size_t kFlushSize = 1 << 16;
    std::FILE* out_;
    std::string buffer_;
};

// Turns the game's callbacks into log lines of space-separated words and keeps the counts of
// plays, hands and points. Counting comes before the On() test in each callback that counts, so
// the summary is the same with the log on or off.
class PlayLog final : public PlayObserver {
  public:
    PlayLog(LogWriter& log, SelfPlayWatcher* watcher) : log_(log), watcher_(watcher) {}
    // Has to be called before the first play, because OnCapture, OnDiscard and OnHandScored use
    // the pointer without a test. Only the address is kept, so the summary must live as long as
    // callbacks can arrive.
    void CountInto(SelfPlaySummary& summary) { summary_ = &summary; }

    void OnDealerDraw(int playerCard, int computerCard) override {
        if (!log_.On()) return;
        log_.Word("draw").Number(playerCard).Number(computerCard).EndLine();
    }
    // The number runs on through all PlayMatches calls that share this observer, so a duplicate
    // pair logs two successive match numbers.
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
    // Option slots are positions on the table, not card codes. The codes are looked up in
    // state.TableCards, so this must be called while the taken cards still lie there.
    void OnCapture(const MatchState& state, int side, int card, const CaptureOption& option,
                   bool sweep) override {
        ++summary_->Plays;
        if (!log_.On()) return;
        log_.Word("play").Number(side).Number(card).Word("take");
        for (int k = 1; k <= option.TakeCount; ++k)
            log_.Number(state.TableCards[option.TakeSlots[k]]);
        if (sweep) log_.Word("sweep");
        log_.EndLine();
    }
    void OnDiscard(const MatchState&, int side, int card) override {
        ++summary_->Plays;
        if (!log_.On()) return;
        log_.Word("play").Number(side).Number(card).Word("lay").EndLine();
    }
    // A zero marks an empty slot and is skipped, so the line lists just the cards left over, in
    // slot order.
    void OnSweepUp(const MatchState& state) override {
        if (!log_.On()) return;
        log_.Word("sweepup").Number(state.LastCapturer);
        for (int i = 1; i <= kTableCapacity; ++i) {
            if (state.TableCards[i] != 0) log_.Number(state.TableCards[i]);
        }
        log_.EndLine();
    }
    // The watcher sees the tally before anything is counted or logged. Card and coin counts are
    // logged for the computer's side alone, while score, total, prime and sweeps carry both sides,
    // the computer first.
    void OnHandScored(const MatchState& state, const HandTally& tally) override {
        if (watcher_) watcher_->AfterHandScored(state, tally);
        ++summary_->Hands;
        summary_->HandPoints[SideComputer] += tally.HandPoints[SideComputer];
        summary_->HandPoints[SidePlayer] += tally.HandPoints[SidePlayer];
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
    SelfPlaySummary* summary_ = nullptr;
    SelfPlayWatcher* watcher_;
    long matchNumber_ = 0;
};

// Answers as a player who plays on until enough matches are decided, and draws for the
// dealer until the draw is decisive.
class HeadlessHost final : public GameHost {
  public:
    // `summary` is held by reference and its Matches field is compared with `matchesWanted`, so it
    // should start from zero for the quota to cover this run only.
    HeadlessHost(int matchesWanted, SelfPlaySummary& summary)
        : matchesWanted_(matchesWanted), summary_(summary) {}
    // The context is built with a reference to the host and the host needs the context, so the
    // link back is made in this second step. AskQuestion and RunDealerDraw rely on it.
    void Attach(GameContext& ctx) { ctx_ = &ctx; }
    bool Closed() const { return closed_; }

    void ShowMessage(std::string_view) override {}
    // The text is ignored and the match state decides. While no side has won the answer is Yes and
    // nothing is counted. With a winner, each question counts one match, so it must be asked once
    // per decided match. With three wanted, the answers to those are Yes, Yes, No.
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
    // This flag is what ends the loop in PlayMatches; the No from AskQuestion does not stop it by
    // itself.
    void CloseTableWindow() override { closed_ = true; }

  private:
    GameContext* ctx_ = nullptr;
    long matchesWanted_;
    SelfPlaySummary& summary_;
    bool closed_ = false;
};

// The random player: one play per capture option of each card, or a lay for a card with
// none, in hand-slot order; one of them uniformly.
class RandomSeat final : public Seat {
  public:
    explicit RandomSeat(std::uint64_t seed) : policy_(seed) {}
    // Counts the plays, draws one number below that count and walks the slots to find it. Say
    // three cards have 2, 0 and 1 options: count is 4. Pick 1 gives slot 1 with option 2, pick 2
    // lays slot 2, and pick 3 gives slot 3 with option 3.
    SeatPlay ChoosePlay(MatchState& state, int) override {
        Slots<kHandSlots> options{};
        for (int n = 1; n <= state.OptionCount; ++n) ++options[state.Option(n).HandSlot];
        int count = 0;
        // A card without options still adds one play, its lay. The hand must hold at least one
        // card, since the count is the divisor of the next step.
        for (int k = 1; k <= state.CardsInHand; ++k) count += options[k] > 0 ? options[k] : 1;
        int pick = static_cast<int>(policy_.Next() % static_cast<std::uint64_t>(count));
        int slot = 1;
        // Needs no upper bound: pick starts below count, and the same weights are subtracted here
        // as were added above, so the walk stops within the hand.
        for (;; ++slot) {
            const int plays = options[slot] > 0 ? options[slot] : 1;
            if (pick < plays) break;
            pick -= plays;
        }
        // Option number 0 stands for laying the card; real options are numbered from 1.
        if (options[slot] == 0) return {slot, 0};
        // The card's options are contiguous in the list: its pick-th.
        int number = 1;
        while (state.Option(number).HandSlot != slot) ++number;
        return {slot, number + pick};
    }

  private:
    SplitMix64 policy_;
};

}  // namespace

namespace {

// Only the random kind is built here; the others come from the engine's levels. The final null is
// reached only by a value outside the listed cases.
std::unique_ptr<Seat> MakeSeat(PlayerKind kind, std::uint64_t seed) {
    switch (kind) {
        case PlayerKind::Random:
            return std::make_unique<RandomSeat>(seed);
        case PlayerKind::Beginner:
            return MakeLevelSeat(Level::Beginner, seed);
        case PlayerKind::Standard:
            return MakeLevelSeat(Level::Standard, seed);
        case PlayerKind::Expert:
            return MakeLevelSeat(Level::Expert, seed);
        case PlayerKind::Master:
            return MakeLevelSeat(Level::Master, seed);
    }
    return nullptr;
}

// Plays `matches` decided matches on the card stream of `seed`, with the two kinds in the
// given seats; counts them into the summary, `swapped` when the player seat holds the
// computer kind.
void PlayMatches(const SelfPlayOptions& options, std::uint64_t seed, int matches, bool swapped,
                 PlayLog& observer, SelfPlaySummary& summary, SelfPlayWatcher* watcher) {
    // State and card generator are new on each call, so two calls with the same seed start from
    // the same point of the same card stream.
    MatchState state;
    state.PointsToWin = options.Target;
    SplitMix64 cards(seed);
    const PlayerKind computerKind = swapped ? options.Player : options.Computer;
    const PlayerKind playerKind = swapped ? options.Computer : options.Player;
    // The computer player in its own seat plays as the window's flow does, by ComputerMove.
    const std::unique_ptr<Seat> computer = computerKind == PlayerKind::Standard
                                               ? nullptr
                                               : MakeSeat(computerKind, seed + kComputerSeatSeed);
    // The seat's seed is offset from the card seed, so a random seat draws from its own generator
    // and leaves the card stream alone. The offset belongs to the seat, not to the kind: swapped
    // kinds also swap offsets.
    const std::unique_ptr<Seat> player = MakeSeat(playerKind, seed + kPlayerSeatSeed);
    NullTableView view;
    // Counted apart from the shared summary because these figures are by seat, and must be turned
    // into figures by kind at the end.
    SelfPlaySummary counts;
    HeadlessHost host(matches, counts);
    // A watcher may put its own observer before the log. When it returns null, the log is called
    // directly.
    PlayObserver* front = watcher ? watcher->InFrontOf(observer) : nullptr;
    GameContext ctx{state, view, host, cards, front ? front : &observer, computer.get()};
    // This and CountInto must come before the first command, since the callbacks it can trigger
    // use both pointers.
    host.Attach(ctx);
    observer.CountInto(counts);

    NewMatchCommand(ctx);
    // Each turn performs one action. When DealNumber has reached DealsPerHand, the step is
    // BConta_PuntiClick rather than a card; otherwise the side to move plays. A null computer seat
    // is passed on in the context, so BitBtn2Click is called the same way for every kind.
    while (!host.Closed()) {
        if (state.DealNumber == state.DealsPerHand) {
            BConta_PuntiClick(ctx);
        } else if (state.SideToMove() == SideComputer) {
            BitBtn2Click(ctx);
        } else {
            PlayerPlays(ctx, player->ChoosePlay(state, SidePlayer));
        }
        if (watcher) watcher->AfterAction(state);
    }

    // The seat held by the options.Computer kind. In a swapped match won by the player seat,
    // MatchesWon[SidePlayer] and KindWins[0] both grow by one.
    const int first = swapped ? SidePlayer : SideComputer;
    summary.Matches += counts.Matches;
    summary.Hands += counts.Hands;
    summary.Plays += counts.Plays;
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        summary.MatchesWon[side] += counts.MatchesWon[side];
        summary.HandPoints[side] += counts.HandPoints[side];
    }
    summary.KindWins[0] += counts.MatchesWon[first];
    summary.KindWins[1] += counts.MatchesWon[OtherSide(first)];
    summary.KindPoints[0] += counts.HandPoints[first];
    summary.KindPoints[1] += counts.HandPoints[OtherSide(first)];
}

}  // namespace

const char* KindName(PlayerKind kind) {
    switch (kind) {
        case PlayerKind::Random:
            return "random";
        case PlayerKind::Beginner:
            return LevelName(Level::Beginner);
        case PlayerKind::Standard:
            return LevelName(Level::Standard);
        case PlayerKind::Expert:
            return LevelName(Level::Expert);
        case PlayerKind::Master:
            return LevelName(Level::Master);
    }
    return "";
}

SelfPlaySummary RunSelfPlay(const SelfPlayOptions& options, std::FILE* log,
                            SelfPlayWatcher* watcher) {
    SelfPlaySummary summary;
    // Timing ends after the inner block, so the writer's destructor has handed over the last of
    // the log by then, and that write is part of Seconds.
    const auto start = std::chrono::steady_clock::now();
    {
        LogWriter writer(options.Log ? log : nullptr);
        PlayLog observer(writer, watcher);
        if (!options.Duplicate) {
            PlayMatches(options, options.Seed, options.Matches, false, observer, summary, watcher);
        } else {
            // Match m of the pair is dealt from seed + m both times.
            for (int m = 0; m < options.Matches; ++m) {
                // Matches counts pairs here, so the summary ends with twice as many. Seed 7 with 3
                // matches plays seeds 7, 7, 8, 8, 9, 9, the kinds changing seats within each pair.
                const std::uint64_t seed = options.Seed + static_cast<std::uint64_t>(m);
                PlayMatches(options, seed, 1, false, observer, summary, watcher);
                PlayMatches(options, seed, 1, true, observer, summary, watcher);
            }
        }
    }
    summary.Seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return summary;
}

// Reports from the side of the options.Computer kind, whichever seat it held. For 60 wins in 100,
// p is 0.6, centre about 0.596 and half about 0.094, printed as 50.2% to 69.1%. Without matches
// all the percentages are 0.
std::string ResultLine(const SelfPlayOptions& options, const SelfPlaySummary& s) {
    const double n = static_cast<double>(s.Matches);
    const double p = n > 0 ? static_cast<double>(s.KindWins[0]) / n : 0.0;
    // Wilson's score interval at 95%.
    constexpr double z = 1.959964;
    const double centre = n > 0 ? (p + z * z / (2 * n)) / (1 + z * z / n) : 0.0;
    // The z * z / (4 * n * n) term keeps the interval open when p is 0 or 1: 10 wins in 10 give
    // about 72.2% to 100%, not a width of zero.
    const double half =
        n > 0 ? z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n) : 0.0;
    // At least 1, so a summary without hands prints averages of 0 instead of dividing by zero.
    const double hands = static_cast<double>(s.Hands > 0 ? s.Hands : 1);
    char text[256];
    std::snprintf(text, sizeof text,
                  "%s won %ld of %ld matches against %s: %.1f%%, 95%% interval %.1f%% to "
                  "%.1f%%; points per hand %s %.3f, %s %.3f",
                  KindName(options.Computer), s.KindWins[0], s.Matches, KindName(options.Player),
                  100 * p, 100 * (centre - half), 100 * (centre + half), KindName(options.Computer),
                  static_cast<double>(s.KindPoints[0]) / hands, KindName(options.Player),
                  static_cast<double>(s.KindPoints[1]) / hands);
    return text;
}

namespace {

// The whole text must be a number: "12x" fails because parsing stops early, an empty text or one
// out of range fails through `ec`. Leading spaces and a plus sign are refused too. `value` may
// already be changed when this returns false, as "12x" stores 12.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Stops at the first bad argument with `error` filled in. Options set by earlier arguments keep
// their new values, flags not given leave their fields as they were, and a repeated flag overrides
// the earlier one.
bool ParseSelfPlayArguments(int argc, const char* const* argv, SelfPlayOptions& options,
                            std::string& error) {
    constexpr int kMaxMatches = 100'000'000;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--log") {
            options.Log = true;
            continue;
        }
        if (flag == "--duplicate") {
            options.Duplicate = true;
            continue;
        }
        // Unknown flags are turned away before a value is looked for, so a misspelt last argument
        // is reported as unknown. This also lets the final else below stand for --target alone.
        if (flag != "--seed" && flag != "--matches" && flag != "--target" && flag != "--computer" &&
            flag != "--player") {
            error = "unknown argument: " + std::string(flag);
            return false;
        }
        if (i + 1 >= argc) {
            error = std::string(flag) + " needs a value";
            return false;
        }
        // Takes the next argument whatever it looks like, so "--seed --log" is reported as a bad
        // seed and does not switch the log on.
        const std::string_view value = argv[++i];
        if (flag == "--seed") {
            if (!ParseNumber(value, options.Seed)) {
                error = "--seed takes a number from 0 to 18446744073709551615, not '" +
                        std::string(value) + "'";
                return false;
            }
        } else if (flag == "--computer" || flag == "--player") {
            PlayerKind& kind = flag == "--computer" ? options.Computer : options.Player;
            Level level{};
            if (value == "random") {
                kind = PlayerKind::Random;
            } else if (LevelFromName(value, level)) {
                // Indexed by the numeric value of Level, so the order here must follow that
                // enumeration, and a new level needs an entry.
                constexpr PlayerKind kByLevel[] = {PlayerKind::Beginner, PlayerKind::Standard,
                                                   PlayerKind::Expert, PlayerKind::Master};
                kind = kByLevel[static_cast<int>(level)];
            } else {
                error = std::string(flag) +
                        " takes random, beginner, standard, expert or master, not '" +
                        std::string(value) + "'";
                return false;
            }
        } else if (flag == "--matches") {
            // The number is stored before its range is tested, so after a refusal options.Matches
            // can hold the refused value.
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
