// SPDX-License-Identifier: GPL-3.0-or-later
// The options file's format: eight text lines, each ended by CR LF, no sections or keys.
//
//   1 DeckStyle   2 BackgroundColour   3 TableColour   4 PointsToWin   5 Language
//   6 sound flag (1 on, 0 off)   7 PlayerName   8 ComputerName
//
// Integers are plain decimal with an optional sign. When reading, an integer may be preceded
// by blanks and line breaks; it ends at the first blank or control character (at most 32
// characters are taken) and the rest of its line is skipped. A name is the whole line.
// CR LF, LF, CR, CR CR LF and LF CR each end one line. A UTF-8 byte-order mark at the start is
// skipped. Control character 26 ends the file; a file that ends before its eighth line leaves
// every missing value as it was (the defaults, when read at start) and reads as damaged.
// Plain C++, no Qt: the reader works on bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trivo {

// Colours are blue * 65536 + green * 256 + red, each 0..255.
constexpr std::int32_t kDefaultBackgroundColour = 32768;  // green
constexpr std::int32_t kDefaultTableColour = 6408232;
constexpr std::int32_t kMaxColour = 0xFFFFFF;

struct StoredOptions {
    std::int32_t DeckStyle = 0;
    std::int32_t BackgroundColour = kDefaultBackgroundColour;
    std::int32_t TableColour = kDefaultTableColour;
    std::int32_t PointsToWin = 11;
    std::int32_t Language = 1;
    std::int32_t SoundFlag = 1;
    std::string PlayerName = "Player";
    std::string ComputerName = "Computer";

    friend bool operator==(const StoredOptions&, const StoredOptions&) = default;
};

enum class OptionsReadStatus {
    Ok,
    // A line that should hold a number holds something else; the values before it were
    // read, the rest keep what they held.
    BadNumber,
    // The file ends before its eighth line; the values it holds were read, the missing ones
    // keep what they held.
    EndedEarly,
};

struct OptionsReadResult {
    OptionsReadStatus status = OptionsReadStatus::Ok;
    int valuesRead = 0;  // 0..8, in line order
};

// Reads the file's bytes over `options`, value by value in line order.
OptionsReadResult ReadOptions(std::string_view bytes, StoredOptions& options);

// Brings every value into its set: DeckStyle outside 0..2 gives 0, a colour outside
// 0..0xFFFFFF its default, PointsToWin other than 11 or 16 gives 21, Language other than 1
// gives 2, a sound flag other than 1 gives 0; each name becomes the text the game shows
// (NameAsShown). Names keep their length.
void NormaliseOptions(StoredOptions& options);

// A name line as the game shows it, in UTF-8: valid UTF-8 stays as it is; anything else is
// 8-bit text of an older program and is read as Windows-1252, byte by byte.
std::string NameAsShown(std::string_view bytes);

// The longest line the reader keeps; the rest of a longer line is dropped, so that an
// over-long line costs only itself and every later line is still read. Far beyond any name a
// player would give.
inline constexpr std::size_t kMaxLineBytes = 4096;

// Gathers a file's bytes as they come, each line cut to kMaxLineBytes (its line end kept).
// Eight short lines are all the file holds: once kMaxKeptBytes are kept, Add() says that
// the rest is not needed.
class LineCappedText {
  public:
    static constexpr std::size_t kMaxKeptBytes = 64 * 1024;

    // Adds the next bytes; false once enough is kept and reading may stop.
    bool Add(std::string_view bytes);
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
    std::size_t lineLength_ = 0;  // bytes of the current line seen so far, kept or not
};

// The eight lines, each ended by CR LF.
std::string WriteOptions(const StoredOptions& options);

// What a save writes when another copy of the game may have saved since this run started:
// the file as it is now, with only the values this run changed put in.
struct MergedOptions {
    StoredOptions values;
    // False when the file now holds something ReadOptions does not read in full.
    bool fileReadCleanly = true;
};
// `fileNow`: the file's bytes now, or nothing when there is no file. `atStart`: the values
// this run began with, in their sets; `now`: the values it has, in their sets. A value the
// file holds is brought into its set (a name stays the bytes it is); a value it lacks comes
// from `now`; every value that differs between `atStart` and `now` comes from `now`.
MergedOptions MergeOptions(std::optional<std::string_view> fileNow, const StoredOptions& atStart,
                           const StoredOptions& now);

}  // namespace trivo
