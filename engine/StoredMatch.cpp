// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StoredMatch.h"

#include <bit>
#include <charconv>
#include <vector>

#include "engine/Dealing.h"
#include "engine/MatchEnd.h"
#include "engine/PlayerInput.h"
#include "engine/TableDrawing.h"

namespace trivo {

namespace {

// The text: a first line naming the format, then one line per group, "name n n n ...", in a
// fixed order, and a last line with the FNV-1a hash of everything before it.
constexpr std::string_view kMagic = "trivo-match 1";
// The space belongs to the prefix: the hash's digits follow it directly, and DecodeMatch cuts the
// text at the last place where this prefix occurs.
constexpr std::string_view kCheck = "check ";
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;
// Bounds HandCount before it sizes the history rows; the record may list one hand more than this.
constexpr int kMostHands = 1000;  // far beyond any match: a target of 21 takes a few dozen

// Runs over the bytes in order, xor first and then multiply; swapping the two steps gives another
// hash, and texts already stored would no longer match.
std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t hash = kFnvOffset;
    for (const char c : text) {
        // Plain char may be signed: a byte above 127 would then widen to a negative number and
        // change the high bits of the hash. The cast gives the same hash on every platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
    return hash;
}

// Builds the text group by group: Line opens a group, << and From append numbers to it, and Finish
// closes the text with its hash. It knows nothing of the groups' meaning, so the order is wholly
// the caller's, and Reader must be driven in that same order.
class Writer {
  public:
    Writer& Line(std::string_view name) {
        // The newline goes before a group, not after it, so the current line stays open and a
        // later statement can add more numbers to it, as the "seen" and "pile" groups do.
        if (!text_.empty()) text_ += '\n';
        text_ += name;
        return *this;
    }
    template <typename T>
    Writer& operator<<(T value) {
        text_ += ' ';
        // A bool is promoted to int here and comes out as 0 or 1, which is what Reader's bool
        // overload accepts.
        text_ += std::to_string(value);
        return *this;
    }
    template <typename Array>
    Writer& From(const Array& values, std::size_t first, std::size_t last) {
        // Both ends are included. With first 1 and last 0 nothing is written, so the history of a
        // match without finished hands is the bare name.
        for (std::size_t i = first; i <= last; ++i) *this << values[i];
        return *this;
    }
    // Ends the last group before hashing, so that newline is part of the hashed text; DecodeMatch
    // hashes everything up to the check prefix and covers the same bytes. The text is moved out,
    // so the writer is spent afterwards.
    std::string Finish() {
        text_ += '\n';
        const std::uint64_t hash = Fnv1a(text_);
        text_ += kCheck;
        text_ += std::to_string(hash);
        text_ += '\n';
        return std::move(text_);
    }

  private:
    std::string text_;
};

// Reads the lines back in the order written; any difference makes it fail, and it stays failed.
class Reader {
  public:
    // Keeps a view, not a copy: the text must outlive the reader.
    explicit Reader(std::string_view text) : rest_(text) {}
    bool Ok() const { return ok_; }
    // Steps to the next line and strips its name, leaving the numbers for >>. Whatever was left of
    // the line before is dropped without complaint, so callers use EndOfLine first to refuse
    // surplus numbers.
    bool Line(std::string_view name) {
        if (!ok_) return false;
        const std::size_t end = rest_.find('\n');
        if (end == std::string_view::npos) return ok_ = false;
        line_ = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        // The name must be followed by a space or the end of the line, so a longer word with the
        // same start does not pass: "trivo-match 1" refuses a first line of "trivo-match 10".
        if (line_.substr(0, name.size()) != name ||
            (line_.size() > name.size() && line_[name.size()] != ' '))
            return ok_ = false;
        line_.remove_prefix(name.size());
        return true;
    }
    // Takes one space and one number off the front of the line. After a failure the value keeps
    // what it held, so callers can chain many reads and test Ok once, but must do so before using
    // a value as a size or an index.
    template <typename T>
    Reader& operator>>(T& value) {
        if (!ok_) return *this;
        // Exactly one space stands before each number. from_chars skips no blanks, so a second
        // space fails as well.
        if (line_.empty() || line_[0] != ' ') {
            ok_ = false;
            return *this;
        }
        line_.remove_prefix(1);
        const char* begin = line_.data();
        // The type of value sets the limits: a number too large for it, or a minus sign for an
        // unsigned one, is an error and not a wrapped value.
        const auto [end, ec] = std::from_chars(begin, begin + line_.size(), value);
        if (ec != std::errc()) ok_ = false;
        line_.remove_prefix(static_cast<std::size_t>(end - begin));
        return *this;
    }
    // Chosen over the template for bools, which from_chars does not read. It goes through an int
    // so that 2 or -1 fails instead of counting as true; after a failed read n is still 0 and the
    // value becomes false.
    Reader& operator>>(bool& value) {
        int n = 0;
        *this >> n;
        if (n != 0 && n != 1) ok_ = false;
        value = n == 1;
        return *this;
    }
    template <typename Array>
    Reader& Into(Array& values, std::size_t first, std::size_t last) {
        for (std::size_t i = first; i <= last; ++i) *this >> values[i];
        return *this;
    }
    // The current line must have been read to its end.
    bool EndOfLine() { return ok_ = ok_ && line_.empty(); }
    // Also false once a read has failed, so "not at the end" can mean either more text or an
    // earlier error.
    bool AtEnd() const { return ok_ && rest_.empty(); }
    bool LineDone() const { return line_.empty(); }

  private:
    std::string_view rest_;
    std::string_view line_;
    bool ok_ = true;
};

// ReadFigures must take the fields in this same order: the numbers carry no names, so a swap on
// one side alone would go unnoticed here. Both sides' figures share one line.
void WriteFigures(Writer& w, const HandFigures& f) {
    w << f.Points << f.Cards << f.Coins << f.Seven << f.Prime << f.Sweeps << f.SevenDealt
      << f.AcesDealt;
}
void ReadFigures(Reader& r, HandFigures& f) {
    r >> f.Points >> f.Cards >> f.Coins >> f.Seven >> f.Prime >> f.Sweeps >> f.SevenDealt >>
        f.AcesDealt;
}

// Returns false so that a test can set the reason and leave in one statement.
bool Fail(std::string& why, const char* reason) {
    why = reason;
    return false;
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Every card in one place at most, and the cards dealt exactly the ones somewhere.
bool CardsAreWhole(const MatchState& s, std::string& why) {
    // Counts in how many places each card code lies. Hands, piles and table all add to it, and the
    // last loop compares it with DealtFlags and the seen counts.
    std::array<int, kCardCount + 1> seen{};
    // Code 0 is an empty slot: accepted, not counted. Any other code outside 1..40 is refused
    // before it could index the array.
    auto place = [&seen](int card) {
        if (InRange(card, 1, kCardCount)) ++seen[card];
        return card == 0 || InRange(card, 1, kCardCount);
    };
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        for (int slot = 1; slot <= kHandSlots; ++slot)
            if (!place(s.Hands[side][slot])) return Fail(why, "a hand holds no card");
        int cards = 0, coins = 0;
        // The piles are flags by card, so the stored counts can be worked out again from them;
        // AddToPile keeps the two in step during play.
        for (int card = 1; card <= kCardCount; ++card) {
            if (!s.CapturedFlags[side][card]) continue;
            place(card);
            ++cards;
            coins += IsCoin(card) ? 1 : 0;
        }
        if (cards != s.PileCards[side] || coins != s.PileCoins[side])
            return Fail(why, "a pile's counts differ from its cards");
        if (s.CapturedFlags[0] != Flags<kCardCount>{}) return Fail(why, "a pile of no side");
    }
    std::array<int, 11> seenByRank{};
    int seenTotal = 0;
    // A scored hand's table has been swept up: its cards are in a pile, the slots unread.
    for (int slot = 1; slot <= kTableCapacity && !s.HandScored; ++slot) {
        const int card = s.TableCards[slot];
        if (!place(card)) return Fail(why, "the table holds no card");
        if (card != 0 && slot > s.TableExtent) return Fail(why, "a card beyond the table");
    }
    for (int card = 1; card <= kCardCount; ++card) {
        if (seen[card] > 1) return Fail(why, "a card in two places");
        // Holds in both directions: a card in play must be marked as dealt, and a card marked as
        // dealt must lie somewhere.
        if ((seen[card] == 1) != s.DealtFlags[card])
            return Fail(why, "the cards dealt differ from the cards in play");
        // A card still in a hand has not been face up, so it is dealt but not seen. With four
        // cards on the table and six in the hands, ten are dealt and SeenTotal must be 4.
        const bool inHand = [&] {
            for (int side = SideComputer; side <= SidePlayer; ++side)
                for (int slot = 1; slot <= kHandSlots; ++slot)
                    if (s.Hands[side][slot] == card) return true;
            return false;
        }();
        if (seen[card] == 1 && !inHand) {
            ++seenByRank[CardRank(card)];
            ++seenTotal;
        }
    }
    if (seenTotal != s.SeenTotal) return Fail(why, "the cards seen are miscounted");
    for (int rank = 1; rank <= 10; ++rank)
        if (seenByRank[rank] != s.SeenByRank[rank])
            return Fail(why, "the cards seen are miscounted");
    return true;
}

// The turn: who plays, how many cards each holds, and where the hand stands.
bool TurnIsSound(const MatchState& s, std::string& why) {
    // Both sides must appear once each; the same side twice would leave the other without a turn.
    const bool order = (s.TurnOrder[1] == SideComputer && s.TurnOrder[2] == SidePlayer) ||
                       (s.TurnOrder[1] == SidePlayer && s.TurnOrder[2] == SideComputer);
    // The upper ends are states the flow reaches: DealNumber equals DealsPerHand when the hand is
    // over, and PassTurn leaves DealTurn at 4 after the third round. LastCapturer is 0 until
    // someone captures.
    if (!order || s.DealsPerHand != 6 || !InRange(s.DealNumber, 0, s.DealsPerHand) ||
        !InRange(s.TableExtent, kShownTableSlots, kTableCapacity) ||
        !InRange(s.CardsInHand, 0, kHandSlots) || !InRange(s.DealTurn, 0, kHandSlots + 1) ||
        !InRange(s.TurnIndex, 0, 2) || !InRange(s.LastCapturer, 0, SidePlayer) ||
        !InRange(s.TableCount, 0, kTableCapacity))
        return Fail(why, "the turn is out of range");
    return true;
}

bool ScoresAreSound(const MatchState& s, const MatchSuspension& e, std::string& why) {
    if (s.PointsToWin != 11 && s.PointsToWin != 16 && s.PointsToWin != 21)
        return Fail(why, "no such target");
    if (!InRange(s.DeckStyle, 0, 2)) return Fail(why, "no such deck");
    if (!InRange(s.Dealer, SideComputer, SidePlayer)) return Fail(why, "no dealer");
    if (!InRange(s.MatchOutcome, 0, 3)) return Fail(why, "no such outcome");
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        int total = 0;
        // Entries 1..HandCount exist because DecodeMatch sizes the rows from the same count before
        // this runs.
        for (int hand = 1; hand <= s.HandCount; ++hand) total += s.HandHistory[side][hand];
        if (total != s.MatchScore[side]) return Fail(why, "the score differs from its hands");
    }
    const auto recorded = static_cast<int>(e.Record.Hands.size());
    if (recorded != s.HandCount && recorded != s.HandCount + 1)
        return Fail(why, "the record's hands differ from the match's");
    // A tie plays on with its outcome kept, and both scores past the target decide every later
    // hand afresh; any other outcome is set only by the score of the hand just over.
    MatchState decided = s;
    // The outcome is worked out again on a copy, starting from none, so the state under test stays
    // as it was read.
    decided.MatchOutcome = 0;
    DecideMatchOutcome(decided);
    constexpr int kTie = 3;
    if (s.HandScored && decided.MatchOutcome != s.MatchOutcome)
        return Fail(why, "the outcome differs from the score");
    if (!s.HandScored && s.MatchOutcome != 0 &&
        (s.MatchOutcome != kTie || decided.MatchOutcome == 0))
        return Fail(why, "an outcome before the score");
    return true;
}

}  // namespace

// Works out from the state alone where a match can go on; None means it cannot be stored or
// resumed there. DecodeMatch refuses a None, and ResumeMatch picks its next step from the answer,
// so both rest on the same rules.
ResumePoint ResumePointOf(const MatchState& s) {
    if (s.Dealer == 0 || s.TurnOrder[1] == 0) return ResumePoint::None;
    // With all deals played, the only question left is whether the hand has been scored.
    if (s.HandOver()) return s.HandScored ? ResumePoint::AfterHandScore : ResumePoint::ScoreButton;
    // Tests TurnIndex before SideToMove uses it to index TurnOrder.
    if (s.HandScored || !InRange(s.TurnIndex, 1, 2) || !InRange(s.DealTurn, 1, kHandSlots))
        return ResumePoint::None;
    // In the second round CardsInHand is 2: slots 1 and 2 must hold cards and slot 3 must be
    // empty.
    if (s.SideToMove() == SidePlayer) {
        // The player holds as many cards as the round leaves, none of them missing.
        for (int slot = 1; slot <= kHandSlots; ++slot)
            if ((s.Hands[SidePlayer][slot] != 0) != (slot <= s.CardsInHand))
                return ResumePoint::None;
        // With CardsInHand at 0 an empty hand passes the loop above, so that case is turned away
        // here.
        return s.CardsInHand >= 1 ? ResumePoint::PlayerTurn : ResumePoint::None;
    }
    // The computer has played its card (its slot is empty) and the OK button waits.
    int held = 0;
    // TakeCards or LayCard has emptied the slot, but CloseUp, which lowers CardsInHand, has not
    // run yet. In the first round CardsInHand is therefore still 3 while two cards are held.
    for (int slot = 1; slot <= s.CardsInHand; ++slot) held += s.Hands[SideComputer][slot] != 0;
    return s.CardsInHand >= 1 && held == s.CardsInHand - 1 ? ResumePoint::ComputerShown
                                                           : ResumePoint::None;
}

namespace {

// The play on show lies where the rules put it: a card laid is the table's last, a card that
// took is in the computer's pile with what it took, from slots the take left empty.
bool ShownPlayIsSound(const MatchState& s, const ShownPlay& shown) {
    // At any other resume point nothing may be on show, so the whole value must be the default
    // one.
    if (ResumePointOf(s) != ResumePoint::ComputerShown) return shown == ShownPlay{};
    if (shown.Card == 0) return shown == ShownPlay{};  // a text without it: nothing shown
    if (!InRange(shown.Card, 1, kCardCount)) return false;
    const auto& pile = s.CapturedFlags[SideComputer];
    // LayCard has raised TableCount and put the card at that slot. The count must be at least 1,
    // since entry 0 is unused.
    if (shown.Laid) {
        return shown.Taken == Slots<kTableCapacity>{} && InRange(s.TableCount, 1, kTableCapacity) &&
               s.TableCards[s.TableCount] == shown.Card;
    }
    if (!pile[shown.Card]) return false;
    int taken = 0;
    // Taken is indexed by table slot and holds the card that lay there. The table has not been
    // packed since the take, so the slot numbers still fit and each of these slots must now be
    // empty.
    for (int slot = 1; slot <= kTableCapacity; ++slot) {
        const int card = shown.Taken[slot];
        if (card == 0) continue;
        if (!InRange(card, 1, kCardCount) || card == shown.Card || !pile[card] ||
            s.TableCards[slot] != 0 || slot > s.TableExtent)
            return false;
        ++taken;
    }
    // A play that took nothing would have been a lay.
    return taken >= 1;
}

}  // namespace

// Writes the groups in the order DecodeMatch reads them; a group added, moved or widened here
// needs the same change there. It does not test the state, so a match that stands at no resume
// point is written too, and refused only on reading.
std::string EncodeMatch(const MatchState& s, const MatchSuspension& e) {
    Writer w;
    w.Line(kMagic);
    w.Line("settings") << s.PointsToWin << s.DeckStyle;
    w.Line("match") << s.Dealer << s.MatchScore[1] << s.MatchScore[2] << s.HandCount
                    << s.MatchOutcome << s.HandScored;
    for (int side = SideComputer; side <= SidePlayer; ++side)
        w.Line("history").From(s.HandHistory[side], 1, static_cast<std::size_t>(s.HandCount));
    // The weights as their bits, so that they come back exact.
    const EvaluationWeights& wt = s.Weights;
    w.Line("weights") << std::bit_cast<std::uint64_t>(wt.CoinWeight)
                      << std::bit_cast<std::uint64_t>(wt.CardCountWeight)
                      << std::bit_cast<std::uint64_t>(wt.SevenWeight)
                      << std::bit_cast<std::uint64_t>(wt.SixWeight)
                      << std::bit_cast<std::uint64_t>(wt.FiveWeight);
    w.Line("turn") << s.DealsPerHand << s.TurnOrder[1] << s.TurnOrder[2] << s.DealNumber
                   << s.CardsInHand << s.DealTurn << s.TurnIndex << s.LastCapturer << s.TableCount
                   << s.TableExtent << s.SweepPending;
    w.Line("dealt").From(s.DealtFlags, 1, kCardCount);
    // All 40 slots are written, empty ones included, because a computer's take on show leaves gaps
    // whose positions matter.
    w.Line("table").From(s.TableCards, 1, kTableCapacity);
    w.Line("seen") << s.SeenTotal;
    w.From(s.SeenByRank, 1, 10);
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        w.Line("hand").From(s.Hands[side], 1, kHandSlots);
        w.Line("pile") << s.PileCards[side] << s.PileCoins[side] << s.SweepCount[side];
        w.From(s.CapturedFlags[side], 1, kCardCount);
    }
    // The last take's equation, as digits and signs only.
    w.Line("equation");
    // Stops at the terminator and writes character codes: "7=3+4" becomes 55 61 51 43 52.
    for (const char c : e.Equation) {
        if (c == '\0') break;
        w << static_cast<int>(static_cast<unsigned char>(c));
    }
    w.Line("stream") << e.NextDeal << e.RandomState << e.ComputerMoves;
    const MatchRecord& r = e.Record;
    // The length of Level and the number of hands come before the data they count, so the reader
    // can bound them first.
    w.Line("record") << r.Level.size() << r.DealNumber << r.Replayed << r.Hinted << r.Resumed
                     << r.Hands.size();
    w.Line("level");
    for (const char c : r.Level) w << static_cast<int>(static_cast<unsigned char>(c));
    for (const HandRecord& hand : r.Hands) {
        w.Line("figures");
        WriteFigures(w, hand.Side[SideComputer]);
        WriteFigures(w, hand.Side[SidePlayer]);
    }
    for (int side = SideComputer; side <= SidePlayer; ++side)
        w.Line("sweeps").From(e.Sweeps[side], 1, kSweepSlotsShown);
    // The public plays of the deal, which the master reads.
    w.Line("plays") << s.DealPlayCount;
    // Each play goes out as its packed word, so the bit layout of DealPlay is part of the stored
    // format.
    for (int k = 0; k < s.DealPlayCount; ++k) w << s.DealPlays[k].Bits;
    if (e.Shown.Card != 0)
        w.Line("shown").From(e.Shown.Taken, 1, kTableCapacity) << e.Shown.Card << e.Shown.Laid;
    return w.Finish();
}

// Reads into local copies and moves them out only after the last test, so on failure state and
// extra are unchanged and why holds the reason. The checksum comes first, then the groups in
// EncodeMatch's order, then the tests of the whole against the rules.
bool DecodeMatch(std::string_view text, MatchState& state, MatchSuspension& extra,
                 std::string& why) {
    // Searched from the end, and accepted only at the start of a line.
    const std::size_t check = text.rfind(kCheck);
    if (check == std::string_view::npos || (check != 0 && text[check - 1] != '\n'))
        return Fail(why, "no checksum");
    std::uint64_t hash = 0;
    const std::string_view digits = text.substr(check + kCheck.size());
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), hash);
    // After the digits exactly one newline must remain; anything added behind it is refused.
    if (ec != std::errc() || std::string_view(end, digits.data() + digits.size()) != "\n" ||
        hash != Fnv1a(text.substr(0, check)))
        return Fail(why, "the checksum differs");

    MatchState s = state;  // the options' fields as they are
    MatchSuspension e;
    Reader r(text.substr(0, check));
    // The results of these calls can be ignored: the reader stays failed, and the Ok tests further
    // down catch it.
    r.Line(kMagic);
    r.EndOfLine();
    r.Line("settings");
    r >> s.PointsToWin >> s.DeckStyle;
    r.EndOfLine();
    r.Line("match");
    r >> s.Dealer >> s.MatchScore[1] >> s.MatchScore[2] >> s.HandCount >> s.MatchOutcome >>
        s.HandScored;
    r.EndOfLine();
    // Must come before the count is used: a negative one would turn into a huge last index, and a
    // large one would size the rows.
    if (!r.Ok() || !InRange(s.HandCount, 0, kMostHands)) return Fail(why, "unreadable");
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        auto& history = s.HandHistory[side];
        // One entry more than the rows, as entry 0 is unused. Rows past HandCount are left at 0.
        history.assign(std::max(kHistoryRowsCleared, s.HandCount) + 1, 0);
        r.Line("history");
        r.Into(history, 1, static_cast<std::size_t>(s.HandCount));
        r.EndOfLine();
    }
    std::array<std::uint64_t, 5> bits{};
    r.Line("weights");
    r.Into(bits, 0, 4);
    r.EndOfLine();
    s.Weights = {std::bit_cast<double>(bits[0]), std::bit_cast<double>(bits[1]),
                 std::bit_cast<double>(bits[2]), std::bit_cast<double>(bits[3]),
                 std::bit_cast<double>(bits[4])};
    r.Line("turn");
    r >> s.DealsPerHand >> s.TurnOrder[1] >> s.TurnOrder[2] >> s.DealNumber >> s.CardsInHand >>
        s.DealTurn >> s.TurnIndex >> s.LastCapturer >> s.TableCount >> s.TableExtent >>
        s.SweepPending;
    r.EndOfLine();
    r.Line("dealt");
    r.Into(s.DealtFlags, 1, kCardCount);
    r.EndOfLine();
    r.Line("table");
    r.Into(s.TableCards, 1, kTableCapacity);
    r.EndOfLine();
    r.Line("seen");
    r >> s.SeenTotal;
    r.Into(s.SeenByRank, 1, 10);
    r.EndOfLine();
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        r.Line("hand");
        r.Into(s.Hands[side], 1, kHandSlots);
        r.EndOfLine();
        r.Line("pile");
        r >> s.PileCards[side] >> s.PileCoins[side] >> s.SweepCount[side];
        r.Into(s.CapturedFlags[side], 1, kCardCount);
        r.EndOfLine();
    }
    r.Line("equation");
    e.Equation.fill('\0');
    // The line carries no count, so the loop runs to its end; the Ok test stops it when the
    // "equation" line itself could not be read.
    for (std::size_t i = 0; r.Ok() && !r.LineDone(); ++i) {
        int c = 0;
        r >> c;
        const bool sign = c == ' ' || c == '=' || c == '+' || (c >= '0' && c <= '9');
        // Only the characters an equation is made of pass, and the last element is kept free so
        // that the text stays terminated.
        if (!r.Ok() || !sign || i + 1 >= e.Equation.size()) return Fail(why, "unreadable");
        e.Equation[i] = static_cast<char>(c);
    }
    if (!r.Line("stream")) return Fail(why, "unreadable");
    r >> e.NextDeal >> e.RandomState >> e.ComputerMoves;
    r.EndOfLine();
    std::size_t levelLength = 0, hands = 0;
    MatchRecord& record = e.Record;
    r.Line("record");
    r >> levelLength >> record.DealNumber >> record.Replayed >> record.Hinted >> record.Resumed >>
        hands;
    r.EndOfLine();
    // Both numbers are bounded before they drive the loop and the resize below.
    if (!r.Ok() || levelLength > 16 || hands > kMostHands + 1u) return Fail(why, "unreadable");
    r.Line("level");
    record.Level.clear();
    for (std::size_t i = 0; i < levelLength; ++i) {
        // Set to 0 on every pass, so a failed read falls outside a..z and ends the decoding.
        int c = 0;
        r >> c;
        if (c < 'a' || c > 'z') return Fail(why, "unreadable");
        record.Level += static_cast<char>(c);
    }
    r.EndOfLine();
    record.Hands.resize(hands);
    for (HandRecord& hand : record.Hands) {
        r.Line("figures");
        ReadFigures(r, hand.Side[SideComputer]);
        ReadFigures(r, hand.Side[SidePlayer]);
        r.EndOfLine();
    }
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        r.Line("sweeps");
        r.Into(e.Sweeps[side], 1, kSweepSlotsShown);
        r.EndOfLine();
        for (int n = 1; n <= kSweepSlotsShown; ++n)
            if (!InRange(e.Sweeps[side][n], 0, kCardCount)) return Fail(why, "unreadable");
    }
    // A match stored before the plays of the deal were kept goes on without them.
    s.DealPlays = {};
    s.DealPlayCount = 0;
    // Text left over at this point means the group is there; an older text ends with the sweeps.
    if (r.Ok() && !r.AtEnd()) {
        r.Line("plays");
        r >> s.DealPlayCount;
        // Tested before the count indexes DealPlays, which has room for six plays.
        if (!r.Ok() || !InRange(s.DealPlayCount, 0, kDealSize)) return Fail(why, "unreadable");
        for (int k = 0; k < s.DealPlayCount; ++k) {
            r >> s.DealPlays[k].Bits;
            const DealPlay play = s.DealPlays[k];
            // The bits a play may use: 1..40 for the cards taken, 48..55 for the card, 56 and 57
            // for the side. A word with any other bit set is refused.
            const std::uint64_t known = play.Taken() | std::uint64_t{0xFF} << DealPlay::kCardShift |
                                        std::uint64_t{3} << DealPlay::kSideShift;
            // The card's range is tested before it serves as a shift width. The last part refuses
            // a card that would have taken itself.
            if ((play.Bits & ~known) != 0 || !InRange(play.Card(), 1, kCardCount) ||
                !InRange(play.Side(), SideComputer, SidePlayer) ||
                (play.Taken() >> play.Card() & 1) != 0)
                return Fail(why, "unreadable");
        }
        r.EndOfLine();
    }
    // The computer's play on show: only where its OK button waits.
    if (!r.AtEnd()) {
        // A failed reader also gets here, as it is not at the end; its reads then do nothing and
        // the test after this block refuses the text.
        r.Line("shown");
        r.Into(e.Shown.Taken, 1, kTableCapacity);
        r >> e.Shown.Card >> e.Shown.Laid;
        r.EndOfLine();
    }
    if (!r.AtEnd()) return Fail(why, "unreadable");
    // These record fields are not in the text: they repeat the match's own settings and scores, so
    // they are copied and cannot disagree.
    record.Target = s.PointsToWin;
    record.DeckStyle = s.DeckStyle;
    for (int side = SideComputer; side <= SidePlayer; ++side)
        record.Score[side] = s.MatchScore[side];

    // The order counts: TurnIsSound sets the bounds on the turn and the table that the tests after
    // it build on.
    if (!TurnIsSound(s, why) || !CardsAreWhole(s, why) || !ScoresAreSound(s, e, why)) return false;
    if (ResumePointOf(s) == ResumePoint::None) return Fail(why, "no point to go on from");
    if (!ShownPlayIsSound(s, e.Shown)) return Fail(why, "the play on show is not the computer's");
    // Nothing the rules work out afresh at each turn is carried: the capture search runs again.
    s.OptionCount = 0;
    s.SelectedOption = 0;
    s.CaptureSelected = false;
    s.QuitRequested = false;
    state = std::move(s);
    extra = std::move(e);
    return true;
}

namespace {

// Brings the slots in line with the state alone, showing filled ones and hiding empty ones. A
// computer's play in progress is not part of it; ShowComputerPlay lays that over the result and so
// must run afterwards.
void ShowTable(GameContext& ctx) {
    const MatchState& s = ctx.state;
    ctx.view.LayoutSlots();
    ForgetTableMarks(ctx);
    for (int slot = 1; slot <= s.TableExtent; ++slot) {
        const int card = s.HandScored ? 0 : s.TableCards[slot];
        if (card != 0) ctx.view.ShowCard(TableSlot(slot), card);
        ctx.view.SetShown(TableSlot(slot), card != 0);
    }
    for (int side = SideComputer; side <= SidePlayer; ++side) {
        for (int slot = 1; slot <= kHandSlots; ++slot) {
            const int card = s.Hands[side][slot];
            // The computer's cards are passed as 0, so their codes do not reach the view.
            if (card != 0) ctx.view.ShowCard(HandSlot(side, slot), side == SidePlayer ? card : 0);
            ctx.view.SetShown(HandSlot(side, slot), card != 0);
        }
        for (int slot = 1; slot <= kHandSlots; ++slot) ctx.view.SetHandSlotEnabled(slot, false);
    }
    for (int k = 1; k <= kHandSlots; ++k) ctx.view.SetShown(HandMark(k), false);
}

// As the computer's play left the table: its card face up in its hand slot, and the cards it
// took still on the table, marked, or the card it laid not yet there.
void ShowComputerPlay(GameContext& ctx, const ShownPlay& shown) {
    const MatchState& s = ctx.state;
    if (shown.Card == 0) return;
    // The first empty slot within CardsInHand is where the played card stood; ResumePointOf has
    // made sure there is just one.
    for (int slot = 1; slot <= s.CardsInHand; ++slot) {
        if (s.Hands[SideComputer][slot] != 0) continue;
        ctx.view.ShowCard(HandSlot(SideComputer, slot), shown.Card);
        ctx.view.SetShown(HandSlot(SideComputer, slot), true);
        break;
    }
    // The state already has the laid card on the table and ShowTable has shown it, so it is hidden
    // again until the play is completed.
    if (shown.Laid) {
        ctx.view.SetShown(TableSlot(s.TableCount), false);
        ctx.view.SetShown(LastTakePanel, false);
        return;
    }
    for (int slot = 1; slot <= kTableCapacity; ++slot) {
        // The state has these slots empty and ShowTable hid them; the cards come from the stored
        // play instead.
        if (shown.Taken[slot] == 0) continue;
        ctx.view.ShowCard(TableSlot(slot), shown.Taken[slot]);
        ctx.view.SetShown(TableSlot(slot), true);
        ShowTableMark(ctx, slot);
    }
}

}  // namespace

// Expects ctx.state to hold the decoded match already. It sets up the window for the resume point
// and then hands control back to the flow at that point.
void ResumeMatch(GameContext& ctx, const MatchSuspension& extra) {
    const auto& sweeps = extra.Sweeps;
    MatchState& s = ctx.state;
    const ResumePoint point = ResumePointOf(s);
    // Leaves before anything on screen is changed.
    if (point == ResumePoint::None) return;
    ctx.host.SetMatchMenus(true);
    ctx.host.HideHandScore();
    // Cleared first, then given the equation; the other way round the equation would be lost.
    ctx.display = {};
    ctx.display.EquationText = extra.Equation;
    // A view that does not draw skips the table, but the buttons and the flow below still run for
    // it.
    if (ctx.view.Draws()) {
        SetDealCaptions(ctx);
        ShowTable(ctx);
        // DealNumber counts completed deals, so during the last of six it is 5.
        ctx.view.SetShown(Ultima, !s.HandOver() && s.DealNumber == s.DealsPerHand - 1);
        const auto& equation = ctx.display.EquationText;
        // After a scored hand the equation belongs to a hand that is over, so it is not shown; the
        // sweeps below follow the same rule.
        const bool take = equation[0] != '\0' && point != ResumePoint::AfterHandScore;
        ctx.view.SetShown(LastTakePanel, take);
        if (take) ctx.view.SetCaption(CaptionId::Label2, equation.data());
        for (int side = SideComputer; side <= SidePlayer; ++side) {
            const bool swept = s.SweepCount[side] > 0 && point != ResumePoint::AfterHandScore;
            ctx.view.SetShown(PileImage(side), swept);
            ctx.view.SetShown(NameLabel(side), swept);
            for (int n = 1; n <= kSweepSlotsShown; ++n) {
                // A side without sweeps gets 0 for each slot, which hides whatever the window
                // showed there before.
                const int card = swept ? sweeps[side][n] : 0;
                if (card != 0) ctx.view.ShowCard(SweepSlot(side, n), card);
                ctx.view.SetShown(SweepSlot(side, n), card != 0);
            }
        }
    }
    ctx.view.SetShown(BitBtn2, point == ResumePoint::ComputerShown);
    ctx.view.SetShown(BConta_Punti, point == ResumePoint::ScoreButton);
    ctx.view.SetShown(Label4, false);
    // The state is complete by now, so each case only has to start what comes next. At the score
    // button that is nothing: the flow waits for the player.
    switch (point) {
        case ResumePoint::PlayerTurn:
            StartPlayerTurn(ctx);
            break;
        case ResumePoint::ComputerShown:
            // The capture search is the flow's scratch; the OK button's move needs none.
            if (ctx.view.Draws()) ShowComputerPlay(ctx, extra.Shown);
            break;
        case ResumePoint::ScoreButton:
            break;
        case ResumePoint::AfterHandScore:
            ContinueAfterHandScore(ctx);
            break;
        case ResumePoint::None:
            break;
    }
    // Comes last so that it covers what the resumed step has changed as well.
    ctx.view.Repaint();
}

}  // namespace trivo
