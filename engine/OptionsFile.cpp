// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/OptionsFile.h"

#include <charconv>
#include <limits>

namespace trivo {

namespace {

constexpr char kEndOfFile = 26;
constexpr std::size_t kMaxNumberLength = 32;
// The UTF-8 byte-order mark some editors put at the start of a text file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view bytes) {
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    return bytes;
}

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// A cursor over the file's text, which ends at the first control character 26.
class TextReader {
  public:
    explicit TextReader(std::string_view bytes) : text_(bytes.substr(0, bytes.find(kEndOfFile))) {}

    // Past the last character: no further line to read.
    bool AtEnd() const { return pos_ >= text_.size(); }

    // Reads one integer, after any blanks and line breaks.
    enum class Number { Read, Bad, EndOfFile };
    Number ReadInteger(std::int32_t& value) {
        while (pos_ < text_.size() && IsBlankOrControl(text_[pos_])) ++pos_;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && pos_ - start < kMaxNumberLength &&
               !IsBlankOrControl(text_[pos_]))
            ++pos_;
        if (pos_ == start) return Number::EndOfFile;
        return ParseDecimal(text_.substr(start, pos_ - start), value) ? Number::Read : Number::Bad;
    }

    // Reads the rest of the current line, without its line end.
    std::string ReadLine() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !IsLineEnd(text_[pos_])) ++pos_;
        std::string line(text_.substr(start, pos_ - start));
        SkipLineEnd();
        return line;
    }

    // Skips what is left of the current line and its line end.
    void NextLine() { ReadLine(); }

  private:
    // CR LF, LF, CR, CR CR LF and LF CR each end one line: files moved between systems or
    // passed through a converter twice carry the last two, and a name must not shift a line.
    void SkipLineEnd() {
        const std::string_view rest = text_.substr(pos_);
        for (const std::string_view end : {"\r\r\n", "\r\n", "\n\r", "\r", "\n"}) {
            if (rest.substr(0, end.size()) == end) {
                pos_ += end.size();
                return;
            }
        }
    }

    static bool ParseDecimal(std::string_view token, std::int32_t& value) {
        // One sign at most; from_chars takes the minus itself but not a plus.
        const bool plus = !token.empty() && token.front() == '+';
        if (plus) token.remove_prefix(1);
        if (token.empty() || token.front() == '+' || (plus && token.front() == '-')) return false;
        std::int64_t wide = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), wide);
        if (error != std::errc() || end != token.data() + token.size()) return false;
        if (wide < std::numeric_limits<std::int32_t>::min() ||
            wide > std::numeric_limits<std::int32_t>::max())
            return false;
        value = static_cast<std::int32_t>(wide);
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Length of the valid UTF-8 sequence at s[i], or 0 when the byte there starts none.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

bool IsValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t length = Utf8SequenceLength(s, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// Windows-1252 for 0x80..0x9F; the five bytes it leaves undefined keep their C1 code points,
// so every byte has a character and none is lost. 0xA0..0xFF are Latin-1 as they stand.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A name goes out as one line: characters that would end the line or the file become blanks.
std::string OneLine(std::string name) {
    for (char& c : name)
        if (IsLineEnd(c) || c == kEndOfFile) c = ' ';
    return name;
}

}  // namespace

OptionsReadResult ReadOptions(std::string_view bytes, StoredOptions& options) {
    TextReader reader(WithoutByteOrderMark(bytes));
    OptionsReadResult result;
    for (std::int32_t* number :
         {&options.DeckStyle, &options.BackgroundColour, &options.TableColour, &options.PointsToWin,
          &options.Language, &options.SoundFlag}) {
        std::int32_t value = 0;
        switch (reader.ReadInteger(value)) {
            case TextReader::Number::Read:
                break;
            case TextReader::Number::Bad:
                result.status = OptionsReadStatus::BadNumber;
                return result;
            case TextReader::Number::EndOfFile:
                result.status = OptionsReadStatus::EndedEarly;
                return result;
        }
        *number = value;
        reader.NextLine();
        ++result.valuesRead;
    }
    for (std::string* name : {&options.PlayerName, &options.ComputerName}) {
        if (reader.AtEnd()) {
            result.status = OptionsReadStatus::EndedEarly;
            return result;
        }
        *name = reader.ReadLine();
        ++result.valuesRead;
    }
    return result;
}

void NormaliseOptions(StoredOptions& options) {
    if (options.DeckStyle < 0 || options.DeckStyle > 2) options.DeckStyle = 0;
    if (options.BackgroundColour < 0 || options.BackgroundColour > kMaxColour)
        options.BackgroundColour = kDefaultBackgroundColour;
    if (options.TableColour < 0 || options.TableColour > kMaxColour)
        options.TableColour = kDefaultTableColour;
    if (options.PointsToWin != 11 && options.PointsToWin != 16) options.PointsToWin = 21;
    if (options.Language != 1) options.Language = 2;
    if (options.SoundFlag != 1) options.SoundFlag = 0;
    options.PlayerName = NameAsShown(options.PlayerName);
    options.ComputerName = NameAsShown(options.ComputerName);
}

std::string NameAsShown(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        AppendUtf8(out, byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte);
    }
    return out;
}

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The bytes a UTF-8 sequence has, from its first byte; 0 for no first byte of one.
std::size_t SequenceLength(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0xC2 && byte <= 0xDF) return 2;
    if (byte >= 0xE0 && byte <= 0xEF) return 3;
    if (byte >= 0xF0 && byte <= 0xF4) return 4;
    return 0;
}

// A line cut at the cap in the middle of a UTF-8 character loses the character's first
// bytes too: the name stays UTF-8 and shows (and is written back) as it was, only shorter.
// 8-bit text that happens to look so loses a byte or two more of what is cut anyway.
void DropCutCharacter(std::string& text) {
    std::size_t start = text.size();
    while (start > 0 && text.size() - start < 3 && IsContinuationByte(text[start - 1])) --start;
    if (start == 0) return;
    const std::size_t length = SequenceLength(text[start - 1]);
    if (length > text.size() - start + 1) text.resize(start - 1);
}

}  // namespace

bool LineCappedText::Add(std::string_view bytes) {
    for (const char c : bytes) {
        if (text_.size() >= kMaxKeptBytes) return false;
        if (IsLineEnd(c)) {
            lineLength_ = 0;
            text_ += c;
        } else if (lineLength_++ < kMaxLineBytes) {
            text_ += c;
        } else if (lineLength_ == kMaxLineBytes + 1 && IsContinuationByte(c)) {
            DropCutCharacter(text_);
        }
    }
    return text_.size() < kMaxKeptBytes;
}

std::string WriteOptions(const StoredOptions& options) {
    std::string out;
    for (std::int32_t number : {options.DeckStyle, options.BackgroundColour, options.TableColour,
                                options.PointsToWin, options.Language, options.SoundFlag}) {
        out += std::to_string(number);
        out += "\r\n";
    }
    out += OneLine(options.PlayerName) + "\r\n";
    out += OneLine(options.ComputerName) + "\r\n";
    return out;
}

MergedOptions MergeOptions(std::optional<std::string_view> fileNow, const StoredOptions& atStart,
                           const StoredOptions& now) {
    MergedOptions merged{now, true};
    if (fileNow) {
        StoredOptions& file = merged.values;
        merged.fileReadCleanly = ReadOptions(*fileNow, file).status == OptionsReadStatus::Ok;
        // Numbers into their sets; names as the file has them, so 8-bit text stays as it came.
        const std::string playerBytes = file.PlayerName, computerBytes = file.ComputerName;
        NormaliseOptions(file);
        file.PlayerName = playerBytes;
        file.ComputerName = computerBytes;
    }
    StoredOptions& out = merged.values;
    const auto changed = [&](auto member) {
        if (now.*member != atStart.*member) out.*member = now.*member;
    };
    changed(&StoredOptions::DeckStyle);
    changed(&StoredOptions::BackgroundColour);
    changed(&StoredOptions::TableColour);
    changed(&StoredOptions::PointsToWin);
    changed(&StoredOptions::Language);
    changed(&StoredOptions::SoundFlag);
    changed(&StoredOptions::PlayerName);
    changed(&StoredOptions::ComputerName);
    return merged;
}

}  // namespace trivo
