// SPDX-License-Identifier: GPL-3.0-or-later
// The options file's text format: the reading rules, the writer and the bringing of values
// into their sets.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <string>

#include "engine/OptionsFile.h"

namespace trivo {
namespace {

TEST(OptionsFileWrite, DefaultsAreEightCrLfLines) {
    EXPECT_EQ(WriteOptions(StoredOptions{}),
              "0\r\n32768\r\n6408232\r\n11\r\n1\r\n1\r\nPlayer\r\nComputer\r\n");
}

TEST(OptionsFileWrite, NegativeNumbersAndNamesAsTheyStand) {
    StoredOptions o;
    o.DeckStyle = -3;
    o.SoundFlag = 0;
    o.PlayerName = " Ann Marie ";
    o.ComputerName = "";
    EXPECT_EQ(WriteOptions(o), "-3\r\n32768\r\n6408232\r\n11\r\n1\r\n0\r\n Ann Marie \r\n\r\n");
}

TEST(OptionsFileWrite, NameWithLineBreakStaysOnItsLine) {
    StoredOptions o;
    o.PlayerName =
        "a\r\nb\x1A"
        "c";
    StoredOptions back;
    ASSERT_EQ(ReadOptions(WriteOptions(o), back).status, OptionsReadStatus::Ok);
    EXPECT_EQ(back.PlayerName, "a  b c");
    EXPECT_EQ(back.ComputerName, "Computer");
}

TEST(OptionsFileRead, RoundTripOfEveryValue) {
    StoredOptions o;
    o.DeckStyle = 2;
    o.BackgroundColour = 0xFF00FF;
    o.TableColour = 0;
    o.PointsToWin = 16;
    o.Language = 2;
    o.SoundFlag = 0;
    o.PlayerName = "Gianni";
    o.ComputerName = "Il Computer";
    StoredOptions back;
    const OptionsReadResult r = ReadOptions(WriteOptions(o), back);
    EXPECT_EQ(r.status, OptionsReadStatus::Ok);
    EXPECT_EQ(r.valuesRead, 8);
    EXPECT_EQ(back, o);
}

struct ReadCase {
    const char* name;
    std::string bytes;
    OptionsReadStatus status;
    int valuesRead;
    StoredOptions expected;  // before NormaliseOptions
};

StoredOptions With(std::int32_t deck, std::int32_t back, std::int32_t table, std::int32_t points,
                   std::int32_t language, std::int32_t sound, std::string player,
                   std::string computer) {
    return StoredOptions{deck, back, table, points, language, sound, player, computer};
}

const StoredOptions kDefaults{};

// A case prints as its name, in test names and failure messages alike (not as raw bytes).
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class OptionsFileReadCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(OptionsFileReadCases, Reads) {
    const ReadCase& c = GetParam();
    StoredOptions o;
    const OptionsReadResult r = ReadOptions(c.bytes, o);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.valuesRead, c.valuesRead);
    EXPECT_EQ(o, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsFileReadCases,
    ::testing::Values(
        ReadCase{"LfOnly", "1\n255\n0\n16\n2\n0\nAnna\nHal\n", OptionsReadStatus::Ok, 8,
                 With(1, 255, 0, 16, 2, 0, "Anna", "Hal")},
        ReadCase{"NoFinalLineEnd", "1\r\n2\r\n3\r\n16\r\n2\r\n1\r\nAnna\r\nHal",
                 OptionsReadStatus::Ok, 8, With(1, 2, 3, 16, 2, 1, "Anna", "Hal")},
        // Leading blanks, tabs and empty lines before a number are skipped; the number ends at
        // the first blank and the rest of its line goes.
        ReadCase{"BlanksAndEmptyLines", "  2 rest\r\n\r\n\t 7x y\r\n", OptionsReadStatus::BadNumber,
                 1, With(2, 32768, 6408232, 11, 1, 1, "Player", "Computer")},
        ReadCase{"EmptyLinesSkippedBeforeNumbers",
                 "\r\n\r\n2  trailing words\r\n-1\r\n+5\r\n"
                 "21\r\n1\r\n1\r\n Ann \r\nC\r\n",
                 OptionsReadStatus::Ok, 8, With(2, -1, 5, 21, 1, 1, " Ann ", "C")},
        // A file that ends before its eighth line: what it holds is read, the rest keeps its
        // default (never 0 or an empty name).
        ReadCase{"EmptyFile", "", OptionsReadStatus::EndedEarly, 0, kDefaults},
        ReadCase{"OnlyBlankLines", " \r\n\r\n\t\r\n", OptionsReadStatus::EndedEarly, 0, kDefaults},
        ReadCase{"EndsAfterThreeNumbers", "2\r\n100\r\n200", OptionsReadStatus::EndedEarly, 3,
                 With(2, 100, 200, 11, 1, 1, "Player", "Computer")},
        ReadCase{"EndsAfterTheSoundFlag", "0\r\n1\r\n2\r\n16\r\n2\r\n0\r\n",
                 OptionsReadStatus::EndedEarly, 6, With(0, 1, 2, 16, 2, 0, "Player", "Computer")},
        ReadCase{"EndsBeforeComputerName", "0\r\n1\r\n2\r\n11\r\n1\r\n1\r\nPia",
                 OptionsReadStatus::EndedEarly, 7, With(0, 1, 2, 11, 1, 1, "Pia", "Computer")},
        ReadCase{"SevenLinesEachEnded", "0\r\n1\r\n2\r\n11\r\n1\r\n1\r\nPia\r\n",
                 OptionsReadStatus::EndedEarly, 7, With(0, 1, 2, 11, 1, 1, "Pia", "Computer")},
        // An empty eighth line is a line: the computer's name is empty, as it was saved.
        ReadCase{"EmptyEighthLine", "0\r\n1\r\n2\r\n11\r\n1\r\n1\r\nPia\r\n\r\n",
                 OptionsReadStatus::Ok, 8, With(0, 1, 2, 11, 1, 1, "Pia", "")},
        // Control character 26 ends the file wherever it stands.
        ReadCase{"CtrlZEndsTheFile",
                 "1\r\n2\x1A"
                 "99\r\n3\r\n",
                 OptionsReadStatus::EndedEarly, 2,
                 With(1, 2, 6408232, 11, 1, 1, "Player", "Computer")},
        ReadCase{"CtrlZInsideName",
                 "0\r\n0\r\n0\r\n11\r\n1\r\n1\r\nAb\x1A"
                 "cd\r\nX\r\n",
                 OptionsReadStatus::EndedEarly, 7, With(0, 0, 0, 11, 1, 1, "Ab", "Computer")},
        ReadCase{"CtrlZAfterTheLastLine", "0\r\n0\r\n0\r\n11\r\n1\r\n1\r\nAb\r\nX\r\n\x1A",
                 OptionsReadStatus::Ok, 8, With(0, 0, 0, 11, 1, 1, "Ab", "X")},
        // A control character ends a number just as a blank does.
        ReadCase{"NumberEndsAtControl", "2\x01zz\r\n5\r\n3\r\n11\r\n1\r\n1\r\nA\r\nB",
                 OptionsReadStatus::Ok, 8, With(2, 5, 3, 11, 1, 1, "A", "B")},
        // A UTF-8 byte-order mark at the start, as some editors save it; only there.
        ReadCase{"ByteOrderMark",
                 "\xEF\xBB\xBF"
                 "2\r\n1\r\n2\r\n16\r\n2\r\n0\r\nAnna\r\nHal\r\n",
                 OptionsReadStatus::Ok, 8, With(2, 1, 2, 16, 2, 0, "Anna", "Hal")},
        ReadCase{"ByteOrderMarkInANameStays",
                 "2\r\n1\r\n2\r\n16\r\n2\r\n0\r\n\xEF\xBB\xBF"
                 "Anna\r\nHal\r\n",
                 OptionsReadStatus::Ok, 8,
                 With(2, 1, 2, 16, 2, 0,
                      "\xEF\xBB\xBF"
                      "Anna",
                      "Hal")},
        ReadCase{"ByteOrderMarkTwiceIsGarbage",
                 "\xEF\xBB\xBF\xEF\xBB\xBF"
                 "2\r\n",
                 OptionsReadStatus::BadNumber, 0, kDefaults},
        // Each of the five line ends ends one line, so each name stays on its own line.
        ReadCase{"CrCrLf", "1\r\r\n2\r\r\n3\r\r\n16\r\r\n2\r\r\n0\r\r\nAnna\r\r\nHal\r\r\n",
                 OptionsReadStatus::Ok, 8, With(1, 2, 3, 16, 2, 0, "Anna", "Hal")},
        ReadCase{"LfCr", "1\n\r2\n\r3\n\r16\n\r2\n\r0\n\rAnna\n\rHal\n\r", OptionsReadStatus::Ok, 8,
                 With(1, 2, 3, 16, 2, 0, "Anna", "Hal")},
        ReadCase{"MixedLineEnds", "1\r\n2\n3\r16\r\r\n2\n\r0\r\nAnna\n\rHal\r\r\n",
                 OptionsReadStatus::Ok, 8, With(1, 2, 3, 16, 2, 0, "Anna", "Hal")},
        // Two lone line ends are two lines: an empty player's name, then the computer's.
        ReadCase{"TwoCrAreTwoLines", "1\r2\r3\r16\r2\r0\r\rHal\r", OptionsReadStatus::Ok, 8,
                 With(1, 2, 3, 16, 2, 0, "", "Hal")},
        ReadCase{"CrLfCrLfAreTwoLines", "1\r\n2\r\n3\r\n16\r\n2\r\n0\r\n\r\nHal\r\n",
                 OptionsReadStatus::Ok, 8, With(1, 2, 3, 16, 2, 0, "", "Hal")},
        ReadCase{"LetterInFirstNumber", "x\r\n", OptionsReadStatus::BadNumber, 0, kDefaults},
        ReadCase{"HexIsNoNumber", "0\r\n$FF\r\n", OptionsReadStatus::BadNumber, 1, kDefaults},
        ReadCase{"BadPointsKeepsWhatCameBefore", "2\r\n10\r\n20\r\nventuno\r\n2\r\n",
                 OptionsReadStatus::BadNumber, 3, With(2, 10, 20, 11, 1, 1, "Player", "Computer")},
        ReadCase{"BadSoundFlag", "1\r\n1\r\n1\r\n16\r\n2\r\non\r\nA\r\nB\r\n",
                 OptionsReadStatus::BadNumber, 5, With(1, 1, 1, 16, 2, 1, "Player", "Computer")},
        ReadCase{"TwoSigns", "+-1\r\n", OptionsReadStatus::BadNumber, 0, kDefaults},
        ReadCase{"SignAlone", "-\r\n", OptionsReadStatus::BadNumber, 0, kDefaults},
        ReadCase{"DecimalPoint", "1.5\r\n", OptionsReadStatus::BadNumber, 0, kDefaults},
        ReadCase{"TooLargeForInt32", "2147483648\r\n", OptionsReadStatus::BadNumber, 0, kDefaults},
        ReadCase{"Int32Limits", "-2147483648\r\n2147483647\r\n", OptionsReadStatus::EndedEarly, 2,
                 With(-2147483648, 2147483647, 6408232, 11, 1, 1, "Player", "Computer")},
        // 32 characters are taken: leading zeros fit, the rest of the line is skipped.
        ReadCase{"ThirtyTwoCharactersTaken", std::string(31, '0') + "7" + "99999\r\n5\r\n",
                 OptionsReadStatus::EndedEarly, 2,
                 With(7, 5, 6408232, 11, 1, 1, "Player", "Computer")},
        ReadCase{"LongNameKept", "0\r\n0\r\n0\r\n11\r\n1\r\n1\r\nBartolomeo\r\nX\r\n",
                 OptionsReadStatus::Ok, 8, With(0, 0, 0, 11, 1, 1, "Bartolomeo", "X")},
        ReadCase{"LoneCrEndsALine", "1\r2\r3\r16\r2\r0\rAnna\rHal\r", OptionsReadStatus::Ok, 8,
                 With(1, 2, 3, 16, 2, 0, "Anna", "Hal")}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

struct NormaliseCase {
    const char* name;
    StoredOptions in;
    StoredOptions out;
};

void PrintTo(const NormaliseCase& c, std::ostream* out) { *out << c.name; }

class OptionsFileNormaliseCases : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(OptionsFileNormaliseCases, BringsIntoSets) {
    StoredOptions o = GetParam().in;
    NormaliseOptions(o);
    EXPECT_EQ(o, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsFileNormaliseCases,
    ::testing::Values(
        NormaliseCase{"ValuesInTheirSetsStay", With(2, 0, 0xFFFFFF, 16, 1, 1, "A", "B"),
                      With(2, 0, 0xFFFFFF, 16, 1, 1, "A", "B")},
        NormaliseCase{"DeckStyleOutsideGivesPiacentine", With(3, 0, 0, 11, 1, 1, "", ""),
                      With(0, 0, 0, 11, 1, 1, "", "")},
        NormaliseCase{"NegativeDeckStyle", With(-1, 0, 0, 11, 1, 1, "", ""),
                      With(0, 0, 0, 11, 1, 1, "", "")},
        NormaliseCase{"LanguageOtherThanOneIsEnglish", With(0, 0, 0, 11, 0, 1, "", ""),
                      With(0, 0, 0, 11, 2, 1, "", "")},
        NormaliseCase{"LanguageSeven", With(0, 0, 0, 11, 7, 1, "", ""),
                      With(0, 0, 0, 11, 2, 1, "", "")},
        NormaliseCase{"PointsOtherThan11Or16Are21", With(0, 0, 0, 5, 1, 1, "", ""),
                      With(0, 0, 0, 21, 1, 1, "", "")},
        NormaliseCase{"PointsZeroFromShortFile", With(0, 0, 0, 0, 0, 0, "", ""),
                      With(0, 0, 0, 21, 2, 0, "", "")},
        NormaliseCase{"SoundFlagTwoIsOff", With(0, 0, 0, 11, 1, 2, "", ""),
                      With(0, 0, 0, 11, 1, 0, "", "")},
        NormaliseCase{"ColoursOutsideTakeDefaults",
                      With(0, -2147483633, 0x1000000, 11, 1, 1, "", ""),
                      With(0, kDefaultBackgroundColour, kDefaultTableColour, 11, 1, 1, "", "")},
        NormaliseCase{"LongNameKept", With(0, 0, 0, 11, 1, 1, "Massimiliano", "Deep Thought"),
                      With(0, 0, 0, 11, 1, 1, "Massimiliano", "Deep Thought")},
        NormaliseCase{"Utf8NameKept", With(0, 0, 0, 11, 1, 1, "Nicol\xC3\xB2", ""),
                      With(0, 0, 0, 11, 1, 1, "Nicol\xC3\xB2", "")},
        // 8-bit text of an older program reads as Windows-1252, each byte one character.
        NormaliseCase{"EightBitNameReadAsWindows1252", With(0, 0, 0, 11, 1, 1, "Nicol\xF2", "\xC3"),
                      With(0, 0, 0, 11, 1, 1, "Nicol\xC3\xB2", "\xC3\x83")},
        NormaliseCase{"Windows1252Punctuation", With(0, 0, 0, 11, 1, 1, "\x80\x96\x81", ""),
                      With(0, 0, 0, 11, 1, 1, "\xE2\x82\xAC\xE2\x80\x93\xC2\x81", "")},
        // One bad sequence makes the whole name 8-bit text, the valid-looking pair included.
        NormaliseCase{"OverlongAndSurrogateAreNoUtf8",
                      With(0, 0, 0, 11, 1, 1, "\xC0\xAF", "\xED\xA0\x80"),
                      With(0, 0, 0, 11, 1, 1, "\xC3\x80\xC2\xAF", "\xC3\xAD\xC2\xA0\xE2\x82\xAC")}),
    [](const ::testing::TestParamInfo<NormaliseCase>& info) { return info.param.name; });

// A very long line costs only itself: the lines after it are still read, and a name of any
// sensible length comes through whole.
// ---- a save over a file another copy of the game may have saved since ----

struct MergeCase {
    const char* name;
    const char* fileNow;  // nullptr: no file
    StoredOptions atStart, now;
    std::string written;
    bool readCleanly;
};

StoredOptions Changed(void (*change)(StoredOptions&)) {
    StoredOptions o;
    change(o);
    return o;
}

class OptionsMergeCases : public ::testing::TestWithParam<MergeCase> {};

TEST_P(OptionsMergeCases, WritesTheFileWithThisRunsChanges) {
    const MergeCase& c = GetParam();
    const MergedOptions merged = MergeOptions(
        c.fileNow ? std::optional<std::string_view>(c.fileNow) : std::nullopt, c.atStart, c.now);
    EXPECT_EQ(WriteOptions(merged.values), c.written);
    EXPECT_EQ(merged.fileReadCleanly, c.readCleanly);
}

const char kOtherRunsName[] = "0\r\n32768\r\n6408232\r\n11\r\n1\r\n1\r\nBea\r\nComputer\r\n";
const StoredOptions kSoundOff = Changed([](StoredOptions& o) { o.SoundFlag = 0; });

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsMergeCases,
    ::testing::Values(
        MergeCase{"NoFileWritesEveryCurrentValue", nullptr, kDefaults, kSoundOff,
                  "0\r\n32768\r\n6408232\r\n11\r\n1\r\n0\r\nPlayer\r\nComputer\r\n", true},
        // The other copy changed the name, this one the sound: both stay.
        MergeCase{"BothChangesStay", kOtherRunsName, kDefaults, kSoundOff,
                  "0\r\n32768\r\n6408232\r\n11\r\n1\r\n0\r\nBea\r\nComputer\r\n", true},
        MergeCase{"AnUnchangedRunKeepsTheOthersChanges", kOtherRunsName, kDefaults, kDefaults,
                  kOtherRunsName, true},
        // Both changed the same value: the later save has it.
        MergeCase{"TheSameValueGoesToTheLaterSave", kOtherRunsName, kDefaults,
                  Changed([](StoredOptions& o) { o.PlayerName = "Ugo"; }),
                  "0\r\n32768\r\n6408232\r\n11\r\n1\r\n1\r\nUgo\r\nComputer\r\n", true},
        // Changed back to the value it started with: no change, the file's value stays.
        MergeCase{"ChangedAndBackIsNoChange", "1\r\n5\r\n6\r\n16\r\n2\r\n0\r\nA\r\nB\r\n",
                  kDefaults, kDefaults, "1\r\n5\r\n6\r\n16\r\n2\r\n0\r\nA\r\nB\r\n", true},
        // The file's values come into their sets; an 8-bit name stays its bytes.
        MergeCase{"FileValuesIntoTheirSets", "9\r\n-1\r\n6\r\n12\r\n3\r\n2\r\nNicol\xF2\r\nB\r\n",
                  kDefaults, kDefaults, "0\r\n32768\r\n6\r\n21\r\n2\r\n0\r\nNicol\xF2\r\nB\r\n",
                  true},
        // A file cut short or damaged: what it holds, then this run's values.
        MergeCase{"ACutFileGivesWhatItHolds", "2\r\n100\r\n200", kDefaults,
                  Changed([](StoredOptions& o) { o.PlayerName = "Ugo"; }),
                  "2\r\n100\r\n200\r\n11\r\n1\r\n1\r\nUgo\r\nComputer\r\n", false},
        MergeCase{"AGarbageFileGivesThisRunsValues", "\x89PNG\r\n", kDefaults, kSoundOff,
                  "0\r\n32768\r\n6408232\r\n11\r\n1\r\n0\r\nPlayer\r\nComputer\r\n", false}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

TEST(OptionsFileLineCap, AnOverLongLineIsCutAndTheLinesAfterItStillCount) {
    const std::string longName(3 * 1024 * 1024, 'a');
    const std::string file = "1\r\n2\r\n3\r\n16\r\n2\r\n0\r\n" + longName + "\r\nHal\r\n";
    LineCappedText text;
    // Fed in pieces that split lines and line ends, as reads from a disk do.
    for (std::size_t at = 0; at < file.size(); at += 1000) text.Add(file.substr(at, 1000));
    StoredOptions o;
    ASSERT_EQ(ReadOptions(text.Text(), o).status, OptionsReadStatus::Ok);
    EXPECT_EQ(o.PlayerName, std::string(kMaxLineBytes, 'a'));
    EXPECT_EQ(o.ComputerName, "Hal");
    EXPECT_EQ(o.PointsToWin, 16);

    const std::string name(kMaxLineBytes, 'b');
    LineCappedText whole;
    EXPECT_TRUE(whole.Add("0\r\n0\r\n0\r\n11\r\n1\r\n1\r\n" + name + "\nC\r\n"));
    ASSERT_EQ(ReadOptions(whole.Text(), o).status, OptionsReadStatus::Ok);
    EXPECT_EQ(o.PlayerName, name);
    EXPECT_EQ(o.ComputerName, "C");
}

// The cap falls inside a character: the whole character goes, never half of it (a name cut in
// a character would read back as 8-bit text, every accent of it garbled).
TEST(OptionsFileLineCap, ANameIsNeverCutInsideACharacter) {
    const struct {
        const char* what;
        std::size_t ascii;
        std::string tail;
        std::size_t kept;  // bytes of the name kept
    } cases[] = {
        {"two-byte character across the cap", kMaxLineBytes - 1, "\xC3\xA8", kMaxLineBytes - 1},
        {"four-byte character across the cap", kMaxLineBytes - 2, "\xF0\x9F\x82\xA1",
         kMaxLineBytes - 2},
        {"two-byte character just inside", kMaxLineBytes - 2, "\xC3\xA8z", kMaxLineBytes},
        {"8-bit text", kMaxLineBytes - 1, "\xE8\xE8", kMaxLineBytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = std::string(c.ascii, 'a') + c.tail;
        LineCappedText text;
        text.Add("0\r\n0\r\n0\r\n11\r\n1\r\n1\r\n" + name + "\r\nHal\r\n");
        StoredOptions o;
        ASSERT_EQ(ReadOptions(text.Text(), o).status, OptionsReadStatus::Ok);
        EXPECT_EQ(o.PlayerName, name.substr(0, c.kept));
        EXPECT_EQ(o.ComputerName, "Hal");
    }
}

TEST(OptionsFileLineCap, StopsOnceEnoughIsKept) {
    LineCappedText text;
    const std::string lines(1000, '\n');
    int adds = 0;
    while (text.Add(lines) && adds < 1000) ++adds;
    EXPECT_LT(adds, 1000);
    EXPECT_EQ(text.Text().size(), LineCappedText::kMaxKeptBytes);
}

bool InSets(const StoredOptions& o) {
    return o.DeckStyle >= 0 && o.DeckStyle <= 2 && o.BackgroundColour >= 0 &&
           o.BackgroundColour <= kMaxColour && o.TableColour >= 0 && o.TableColour <= kMaxColour &&
           (o.PointsToWin == 11 || o.PointsToWin == 16 || o.PointsToWin == 21) &&
           (o.Language == 1 || o.Language == 2) && (o.SoundFlag == 0 || o.SoundFlag == 1);
}

// Arbitrary bytes, weighted towards what the reader looks at (digits, signs, blanks, line
// ends, control character 26, bytes above 127). Each input lies in a buffer of its exact size,
// so a read past its end shows under AddressSanitizer.
TEST(OptionsFileRandomBytes, ReaderStaysInsideAndValuesEndInTheirSets) {
    static constexpr char kAlphabet[] = "0123456789-+ \t\r\n\x1A\x01xZ$.\xC3\xB2\xFF";
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> length(0, 200);
    std::uniform_int_distribution<int> pick(0, sizeof kAlphabet - 2);
    std::uniform_int_distribution<int> anyByte(0, 255);
    int bad = 0;
    for (int round = 0; round < 20000; ++round) {
        const int n = length(random);
        auto buffer = std::make_unique<char[]>(n);
        for (int i = 0; i < n; ++i)
            buffer[i] =
                round % 4 == 0 ? static_cast<char>(anyByte(random)) : kAlphabet[pick(random)];
        StoredOptions o;
        const OptionsReadResult r = ReadOptions(std::string_view(buffer.get(), n), o);
        ASSERT_GE(r.valuesRead, 0);
        ASSERT_LE(r.valuesRead, 8);
        if (r.status == OptionsReadStatus::BadNumber) {
            ++bad;
            ASSERT_LT(r.valuesRead, 6);
        } else if (r.status == OptionsReadStatus::Ok) {
            ASSERT_EQ(r.valuesRead, 8);
        } else {
            ASSERT_LT(r.valuesRead, 8);
        }
        NormaliseOptions(o);
        ASSERT_TRUE(InSets(o)) << "round " << round;
        // What the program writes back reads as the same options.
        StoredOptions again;
        ASSERT_EQ(ReadOptions(WriteOptions(o), again).status, OptionsReadStatus::Ok);
        ASSERT_EQ(again, o) << "round " << round;
    }
    // Both outcomes were exercised.
    EXPECT_GT(bad, 100);
    EXPECT_LT(bad, 19900);
}

}  // namespace
}  // namespace trivo
