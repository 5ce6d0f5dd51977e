// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/Messages.h"

#include <cstddef>

namespace trivo::net {

namespace {

// Turns the referees' messages into bytes and back, and decides which text may cross the wire.
// Encode and Decode share a five-byte header, then hand the body to a write and a read function
// for its type; the two must name the same fields in the same order and widths. Writing checks
// nothing, so the refusals sit on the reading side, where the body readers mark the Reader failed
// and Decode turns that into none. The text check stands apart from the rest and serves both the
// Reader and the cleaning of a name before it is sent.
constexpr int kHeaderBytes = 5;
// Decode compares the raw byte with this before casting it, so a type added after Stop is refused
// until this constant moves too.
constexpr std::uint8_t kLastType = static_cast<std::uint8_t>(MessageType::Stop);
constexpr std::uint8_t kLastKind = static_cast<std::uint8_t>(DeckKind::Redeal);
// ReadStop refuses any reason above this one except UnknownMatch, which it lets through by name.
constexpr std::uint8_t kLastSentReason = static_cast<std::uint8_t>(EndReason::PeerStopped);

// Appends to a vector it only refers to, so that vector must outlive the Writer.
class Writer {
  public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
    void U8(std::uint8_t v) { out_.push_back(v); }
    // High byte first: 0x0102 goes out as 01 02. U32 builds on this, so the byte order is settled
    // here alone.
    void U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v >> 8));
        U8(static_cast<std::uint8_t>(v));
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v >> 16));
        U16(static_cast<std::uint16_t>(v));
    }
    template <std::size_t N>
    void Bytes(const std::array<std::uint8_t, N>& a) {
        out_.insert(out_.end(), a.begin(), a.end());
    }
    // The length has one byte, so longer text is cut at 255 bytes to keep the prefix and the bytes
    // in step. The cut ignores character boundaries and the lower limits the reader sets.
    void Text(const std::string& s) {
        const std::size_t length = s.size() < 255 ? s.size() : 255;
        U8(static_cast<std::uint8_t>(length));
        out_.insert(out_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(length));
    }

  private:
    std::vector<std::uint8_t>& out_;
};

// Reads forward through the bytes; every read past the end fails and leaves the reader
// failed, so a decoder checks once at the end.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
    bool Ok() const { return ok_; }
    bool AtEnd() const { return ok_ && at_ == in_.size(); }
    void Fail() { ok_ = false; }
    // Once failed, this returns 0 and does not move, so callers may go on using the value as long
    // as zero does them no harm.
    std::uint8_t U8() {
        if (!ok_ || at_ >= in_.size()) {
            ok_ = false;
            return 0;
        }
        return in_[at_++];
    }
    // The high byte is read in a statement of its own because C++ does not fix which operand of |
    // runs first; two reads in one expression could swap the bytes. U32 does the same.
    std::uint16_t U16() {
        const auto hi = U8();
        return static_cast<std::uint16_t>((hi << 8) | U8());
    }
    std::uint32_t U32() {
        const std::uint32_t hi = U16();
        return (hi << 16) | U16();
    }
    template <std::size_t N>
    void Bytes(std::array<std::uint8_t, N>& a) {
        // at_ never passes the size, so the subtraction cannot wrap, whereas at_ + N compared with
        // the size could overflow in principle. On failure the array keeps what it held.
        if (!ok_ || in_.size() - at_ < N) {
            ok_ = false;
            return;
        }
        for (std::size_t i = 0; i < N; ++i) a[i] = in_[at_ + i];
        at_ += N;
    }
    // `most` is the field's own limit in bytes, not characters. The text is checked after it is
    // copied, so s may hold refused text while the reader is failed.
    void Text(std::string& s, int most) {
        const int length = U8();
        if (!ok_ || length > most || in_.size() - at_ < static_cast<std::size_t>(length)) {
            ok_ = false;
            return;
        }
        s.assign(reinterpret_cast<const char*>(in_.data() + at_), length);
        at_ += length;
        if (!IsPlainText(s)) ok_ = false;
    }

  private:
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

void WriteDeckId(Writer& w, const DeckId& id) {
    w.U8(static_cast<std::uint8_t>(id.kind));
    w.U16(id.counter);
}

DeckId ReadDeckId(Reader& r) {
    DeckId id;
    const std::uint8_t kind = r.U8();
    id.counter = r.U16();
    // Counters start at 1, so 0 is refused. The cast below still runs on a bad kind, but Decode
    // throws the whole message away.
    if (kind > kLastKind || id.counter == 0) r.Fail();
    id.kind = static_cast<DeckKind>(kind);
    return id;
}

void WriteBody(Writer& w, const msg::MatchInfo& m) {
    w.U16(m.version);
    w.U8(m.target);
    w.Text(m.name);
    // This flag tells the reader whether the 23 bytes of a resume follow: 16 of id, three numbers
    // of 2 and the dealer's 1.
    w.U8(m.resume ? 1 : 0);
    if (!m.resume) return;
    w.Bytes(m.resume->id);
    w.U16(m.resume->hostPoints);
    w.U16(m.resume->guestPoints);
    w.U16(m.resume->hands);
    w.U8(m.resume->hostDeals ? 1 : 0);
}
void WriteBody(Writer& w, const msg::DeckStep& m) {
    WriteDeckId(w, m.deck);
    w.U8(m.step);
    for (const Point& p : m.points) w.Bytes(p);
}
void WriteBody(Writer& w, const msg::PlaceKeys& m) {
    w.U8(m.count);
    // The count goes out as it stands, but the loop stops at the array's end: a count of 50 writes
    // 40 entries and reads nothing outside the array.
    for (int i = 0; i < m.count && i < kDeckSize; ++i) {
        w.U8(m.entries[i].place);
        w.Bytes(m.entries[i].key);
    }
}
void WriteBody(Writer& w, const msg::Play& m) {
    w.U8(m.place);
    w.Bytes(m.key);
    w.U8(m.count);
    for (int i = 0; i < m.count && i < kMostTaken; ++i) w.U8(m.taken[i]);
}
void WriteBody(Writer& w, const msg::Secrets& m) {
    WriteDeckId(w, m.deck);
    w.Bytes(m.secrets.order);
    w.Bytes(m.secrets.key);
    for (const Scalar& s : m.secrets.places) w.Bytes(s);
}
void WriteBody(Writer& w, const msg::Stop& m) {
    w.U8(static_cast<std::uint8_t>(m.reason));
    w.Text(m.text);
}

msg::MatchInfo ReadMatchInfo(Reader& r) {
    msg::MatchInfo m;
    m.version = r.U16();
    m.target = r.U8();
    // Zero passes, since a guest sends it; the reader cannot tell which side is speaking.
    if (m.target > kMaxTarget) r.Fail();
    r.Text(m.name, kMaxNameBytes);
    const std::uint8_t resumes = r.U8();
    if (resumes > 1) r.Fail();
    // Without a resume the body ends here, and any byte left over makes Decode refuse the message.
    if (resumes != 1 || !r.Ok()) return m;
    MatchResume resume;
    r.Bytes(resume.id);
    resume.hostPoints = r.U16();
    resume.guestPoints = r.U16();
    resume.hands = r.U16();
    const std::uint8_t dealer = r.U8();
    if (resume.hostPoints > kMostResumePoints || resume.guestPoints > kMostResumePoints ||
        resume.hands > kMostResumeHands || dealer > 1)
        r.Fail();
    resume.hostDeals = dealer == 1;
    m.resume = resume;
    return m;
}
msg::DeckStep ReadDeckStep(Reader& r) {
    msg::DeckStep m;
    m.deck = ReadDeckId(r);
    m.step = r.U8();
    if (m.step < 1 || m.step > 4) r.Fail();
    for (Point& p : m.points) r.Bytes(p);
    return m;
}
msg::PlaceKeys ReadPlaceKeys(Reader& r) {
    msg::PlaceKeys m;
    const int count = r.U8();
    if (count < 1 || count > kDeckSize) {
        r.Fail();
        return m;
    }
    bool seen[kDeckSize] = {};
    for (int i = 0; i < count && r.Ok(); ++i) {
        const std::uint8_t place = r.U8();
        Scalar key{};
        r.Bytes(key);
        // The range test must come first, as it guards the index into seen.
        if (place >= kDeckSize || seen[place]) {
            r.Fail();
            break;
        }
        seen[place] = true;
        m.Add(place, key);
    }
    return m;
}
msg::Play ReadPlay(Reader& r) {
    msg::Play m;
    m.place = r.U8();
    if (m.place >= kDeckSize) r.Fail();
    r.Bytes(m.key);
    m.count = r.U8();
    // Checked before the loop because taken has room for kMostTaken codes only.
    if (m.count > kMostTaken) {
        r.Fail();
        return m;
    }
    // Starting at 0 makes the ascending test refuse code 0 as well. Codes 3, 7 pass; 7, 3 and 3, 3
    // fail.
    int previous = 0;
    for (int i = 0; i < m.count; ++i) {
        m.taken[i] = r.U8();
        // Ascending and in 1..40: one way to write a set, so no two byte strings mean it.
        if (m.taken[i] <= previous || m.taken[i] > kDeckSize) r.Fail();
        previous = m.taken[i];
    }
    return m;
}
msg::Secrets ReadSecrets(Reader& r) {
    msg::Secrets m;
    m.deck = ReadDeckId(r);
    r.Bytes(m.secrets.order);
    // This checks range only; an order that repeats a place still decodes.
    for (const std::uint8_t i : m.secrets.order) {
        if (i >= kDeckSize) r.Fail();
    }
    r.Bytes(m.secrets.key);
    for (Scalar& s : m.secrets.places) r.Bytes(s);
    return m;
}
msg::Stop ReadStop(Reader& r) {
    msg::Stop m;
    const std::uint8_t reason = r.U8();
    if (reason == 0 ||
        (reason > kLastSentReason && reason != static_cast<std::uint8_t>(EndReason::UnknownMatch)))
        r.Fail();
    m.reason = static_cast<EndReason>(reason);
    r.Text(m.text, kMaxStopText);
    return m;
}

// The invisible characters that change how the text around them shows: the bidirectional
// marks, embeddings, overrides and isolates (a name ending in U+202E shows the rest of a
// sentence it is put in backwards), the invisible spaces, joiners and hyphen that make one
// name look like another, the line and paragraph separators and the tags. The joiners U+200C
// and U+200D stay: some scripts and emoji need them, and they reorder nothing.
bool IsHiddenFormat(std::uint32_t code) {
    return code == 0x00AD || code == 0x061C || code == 0x180E || code == 0x200B ||
           (code >= 0x200E && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
           (code >= 0x2060 && code <= 0x206F) || code == 0xFEFF ||
           (code >= 0xFFF9 && code <= 0xFFFB) || (code >= 0xE0000 && code <= 0xE007F);
}

}  // namespace

bool IsPlainText(std::string_view text) {
    // A strict UTF-8 reading: no overlong forms, no surrogates, nothing above U+10FFFF; no
    // control character, so a name or a line from the other side cannot rewrite a log line;
    // and none of the invisible characters that reorder or disguise the text shown.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        std::uint32_t code = 0;
        // C0 and C1 could only start overlong two-byte forms, so leaving them out here spares a
        // check on the finished code. F5 and above would exceed U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // The character needs extra + 1 bytes, so having only `extra` left means it is cut short.
        if (text.size() - i <= static_cast<std::size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 80 AE gives 0x2, then 0x80, then 0x202E,
            // which IsHiddenFormat refuses.
            code = (code << 6) | (cc & 0x3F);
        }
        // Overlong forms of three and four bytes show only in the finished code: E0 80 AF comes to
        // 0x2F, below 0x800. The range 0x80 to 0x9F holds the second set of control characters.
        if ((extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF) || (code >= 0x80 && code < 0xA0) ||
            IsHiddenFormat(code)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

std::string PlainTextOf(std::string_view text, std::size_t most) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Only a guess from the lead byte; IsPlainText decides. At the end of the text substr
        // returns fewer bytes, and a character cut short is then refused.
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        const std::string_view one = text.substr(i, length);
        // A character not allowed, or bytes that are no character, left out a byte at a time:
        // the continuation bytes that follow are no character by themselves either.
        if (!IsPlainText(one)) {
            ++i;
            continue;
        }
        // Stops instead of trying shorter characters further on, so nothing is skipped for its
        // size: "aé" with room for 2 bytes gives "a", since é needs two more.
        if (out.size() + one.size() > most) break;
        out.append(one);
        i += length;
    }
    return out;
}

std::vector<std::uint8_t> Encode(const Message& message) {
    std::vector<std::uint8_t> out;
    // Room for the longest message, 1,360 bytes, so the vector does not grow while it is written.
    out.reserve(kHeaderBytes + 1400);
    Writer w(out);
    // The type comes from the variant's index, so the type byte and the body written by the visit
    // cannot disagree.
    w.U8(static_cast<std::uint8_t>(message.Type()));
    w.U32(message.number);
    std::visit([&w](const auto& body) { WriteBody(w, body); }, message.body);
    return out;
}

std::optional<Message> Decode(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    const std::uint8_t type = r.U8();
    Message m;
    m.number = r.U32();
    // Numbers start at 1, so 0 is refused. With the type known to be in range, the switch below
    // needs no default.
    if (!r.Ok() || type == 0 || type > kLastType || m.number == 0) return std::nullopt;
    switch (static_cast<MessageType>(type)) {
        case MessageType::MatchInfo:
            m.body = ReadMatchInfo(r);
            break;
        case MessageType::DeckStep:
            m.body = ReadDeckStep(r);
            break;
        case MessageType::PlaceKeys:
            m.body = ReadPlaceKeys(r);
            break;
        case MessageType::Play:
            m.body = ReadPlay(r);
            break;
        case MessageType::Secrets:
            m.body = ReadSecrets(r);
            break;
        case MessageType::Stop:
            m.body = ReadStop(r);
            break;
    }
    // The one check of the body: it catches a failed read, a field refused by a reader and bytes
    // left over alike.
    if (!r.AtEnd()) return std::nullopt;
    return m;
}

std::optional<std::uint16_t> MatchInfoVersion(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    const std::uint8_t type = r.U8();
    // Read only to step over the message number, whose value does not matter here. The end is not
    // checked either, so seven bytes are enough.
    r.U32();
    const std::uint16_t version = r.U16();
    if (!r.Ok() || type != static_cast<std::uint8_t>(MessageType::MatchInfo)) return std::nullopt;
    return version;
}

}  // namespace trivo::net
