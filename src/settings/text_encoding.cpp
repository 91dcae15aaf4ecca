/*
 * Converts settings text between Windows-1252, UTF-16 and UTF-8, and checks UTF-8, all on one
 * sequence reader. AnnouncedLength reads the lead byte, Utf8SequenceLength validates a whole
 * sequence, and IsCutSequence tells a sequence truncated at a piece's end from a malformed one.
 * AsciiRun skips plain bytes eight at a time before the slower paths run. Utf16Decoder and
 * Utf8Checker keep state between Feed calls so that a file can arrive in chunks, and Utf16Decoder
 * needs Finish after the last chunk.
 */
#include "settings/text_encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace discmenu {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// 0x80..0x9F of Windows-1252; the five unassigned bytes keep their C1 code, as Windows does.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// For U+00E9 the two-byte branch gives 0xC3 and then 0xA9.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length a sequence starting with `b0` announces; 0 for a byte no sequence starts with.
std::size_t AnnouncedLength(unsigned char b0)
{
    if (b0 < 0x80) return 1;
    if ((b0 & 0xE0) == 0xC0) return 2;
    if ((b0 & 0xF0) == 0xE0) return 3;
    if ((b0 & 0xF8) == 0xF0) return 4;
    return 0;
}

// Whether `s` is the start of a sequence that more bytes could still complete.
bool IsCutSequence(std::string_view s)
{
    // A lead byte with no announced length gives 0, so the size test always holds and the byte
    // counts as malformed, not cut.
    if (s.empty() || s.size() >= AnnouncedLength(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin() + 1, s.end(), [](char c) { return IsContinuation(static_cast<unsigned char>(c)); });
}

// Length of the well-formed UTF-8 sequence at `s`, or 0 when it is malformed.
std::size_t Utf8SequenceLength(std::string_view s)
{
    const auto b0 = static_cast<unsigned char>(s[0]);
    const std::size_t length = AnnouncedLength(b0);
    if (length <= 1) return length;
    // The smallest code point each length may encode: an overlong form such as 0xC0 0x80 decodes
    // below 0x80 and is refused.
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    const char32_t min = kSmallest[length];
    if (s.size() < length) return 0;
    // 0x7F >> length keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    char32_t c = b0 & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (!IsContinuation(b)) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return (c < min || c > 0x10FFFF || surrogate) ? 0 : length;
}

// The length of the plain ASCII bytes at the start of `s`, eight at a time.
std::size_t AsciiRun(std::string_view s)
{
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        // A high bit set anywhere in the word stops the word loop, and the byte loop below then
        // finds the exact byte.
        if (word & 0x8080808080808080ULL) break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

// The character of a well-formed sequence.
char32_t DecodeUtf8(std::string_view sequence)
{
    const auto b0 = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1) return b0;
    char32_t c = b0 & (0x7F >> sequence.size());
    for (std::size_t i = 1; i < sequence.size(); ++i) c = (c << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return c;
}

} // namespace

std::string ValidUtf8(std::string_view in)
{
    std::size_t i = AsciiRun(in);
    std::string out(in.substr(0, i));
    while (i < in.size()) {
        // Each byte that starts no valid sequence becomes one U+FFFD and the scan moves on by one
        // byte, so a lone 0xC3 at the end yields U+FFFD.
        const std::size_t n = Utf8SequenceLength(in.substr(i));
        if (n == 0) {
            AppendUtf8(out, kReplacement);
            ++i;
        } else {
            out.append(in.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size() / 2);
    Utf16Decoder decoder(bigEndian);
    decoder.Feed(bytes, out);
    decoder.Finish(out);
    return out;
}

void Utf16Decoder::Feed(std::string_view bytes, std::string& out)
{
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (pendingByte_ < 0) {
            pendingByte_ = byte;
            continue;
        }
        const auto first = static_cast<unsigned>(pendingByte_);
        pendingByte_ = -1;
        // Little-endian bytes E9 00 and big-endian bytes 00 E9 both give the unit 0x00E9.
        Unit(bigEndian_ ? (first << 8 | byte) : (byte << 8 | first), out);
    }
}

void Utf16Decoder::Unit(char32_t unit, std::string& out)
{
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    // A high surrogate waits in pendingHigh_, where zero means none because no surrogate is zero.
    // Followed by a low surrogate it forms one character: D83D then DE00 gives 0x1F600. Otherwise
    // the waiting high surrogate becomes U+FFFD and the current unit is handled afresh.
    if (pendingHigh_ != 0) {
        const char32_t high = pendingHigh_;
        pendingHigh_ = 0;
        if (low) {
            AppendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
            return;
        }
        AppendUtf8(out, kReplacement);
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) pendingHigh_ = unit;
    else AppendUtf8(out, low ? kReplacement : unit);
}

void Utf16Decoder::Finish(std::string& out)
{
    // Resetting both pending values lets the same decoder start a new stream; a leftover odd byte
    // produces no output.
    if (pendingHigh_ != 0) AppendUtf8(out, kReplacement);
    pendingHigh_ = 0;
    pendingByte_ = -1;
}

void Utf8Checker::Feed(std::string_view bytes)
{
    if (!valid_) return;
    if (!carry_.empty()) {
        // At most four bytes finish the carried sequence. If this piece is still too short, the
        // longer prefix is carried again.
        const std::string joined = carry_ + std::string(bytes.substr(0, 4 - carry_.size()));
        const std::size_t n = Utf8SequenceLength(joined);
        if (n == 0) {
            if (IsCutSequence(joined)) carry_ = joined; // still short: the piece was tiny
            else valid_ = false;
            return;
        }
        bytes.remove_prefix(n - carry_.size());
        carry_.clear();
    }
    // Only the non-ASCII stretches are decoded, and ascii_ drops at the first such byte. A
    // sequence cut at the piece's end waits for the next Feed, and Valid() stays false until that
    // sequence is completed.
    for (std::size_t i = AsciiRun(bytes); i < bytes.size(); i += AsciiRun(bytes.substr(i))) {
        ascii_ = false;
        const std::size_t n = Utf8SequenceLength(bytes.substr(i));
        if (n == 0) {
            if (IsCutSequence(bytes.substr(i))) carry_ = std::string(bytes.substr(i));
            else valid_ = false;
            return;
        }
        i += n;
    }
}


std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t ascii = AsciiRun(bytes.substr(i));
        out.append(bytes.substr(i, ascii));
        i += ascii;
        if (i == bytes.size()) break;
        const auto b = static_cast<unsigned char>(bytes[i++]);
        // Only bytes 0x80..0x9F go through the table; bytes 0xA0..0xFF equal their code points, so
        // 0xE9 becomes U+00E9.
        AppendUtf8(out, b < 0xA0 ? kHigh1252[b - 0x80] : b);
    }
    return out;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = Utf8SequenceLength(utf8.substr(i));
        if (n == 0) return std::nullopt;
        const char32_t c = DecodeUtf8(utf8.substr(i, n));
        i += n;
        // Code points below 0x80 and from 0xA0 to 0xFF map to the same byte. Any other code point
        // converts only if the table holds it, and its index i gives the byte 0x80 + i.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        const auto high = std::find(std::begin(kHigh1252), std::end(kHigh1252), c);
        if (high == std::end(kHigh1252)) return std::nullopt;
        out += static_cast<char>(0x80 + (high - std::begin(kHigh1252)));
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes)
{
    Utf8Checker checker;
    checker.Feed(bytes);
    return checker.Valid();
}

std::string_view WithoutCutCharacter(std::string_view utf8)
{
    std::size_t start = utf8.size();
    // Steps back over at most four bytes to the last lead byte. "ab" followed by a lone 0xC3 loses
    // the 0xC3, while a complete last character is kept.
    for (int back = 0; back < 4 && start > 0; ++back)
        if (!IsContinuation(static_cast<unsigned char>(utf8[--start]))) break;
    return IsCutSequence(utf8.substr(start)) ? utf8.substr(0, start) : utf8;
}

bool IsAscii(std::string_view bytes) { return AsciiRun(bytes) == bytes.size(); }

TextEncoding DetectEncoding(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return TextEncoding::Utf8;
    if (bytes.substr(0, 2) == "\xFF\xFE") return TextEncoding::Utf16LittleEndian;
    if (bytes.substr(0, 2) == "\xFE\xFF") return TextEncoding::Utf16BigEndian;
    return TextEncoding::Windows1252;
}

std::size_t MarkLength(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1252: return 0;
    case TextEncoding::Utf8: return 3;
    default: return 2;
    }
}

std::string_view CutToUnits(std::string_view text, std::size_t maxUnits, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8) {
        // For UTF-8, maxUnits counts bytes. A bound that falls inside a character backs up to that
        // character's lead byte, so "é" (two bytes) with maxUnits 1 gives an empty view.
        if (text.size() <= maxUnits) return text;
        std::size_t end = maxUnits;
        while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
        return text.substr(0, end);
    }
    std::size_t end = 0;
    // For the other encodings, maxUnits counts characters: each step passes one lead byte and its
    // continuation bytes, so "aé" with maxUnits 2 keeps all three bytes.
    for (std::size_t units = 0; end < text.size() && units < maxUnits; ++units) {
        ++end;
        while (end < text.size() && IsContinuation(static_cast<unsigned char>(text[end]))) ++end;
    }
    return text.substr(0, end);
}

} // namespace discmenu
