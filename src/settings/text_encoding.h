#pragma once
// The encodings a settings file may be in, and the conversions between them and the UTF-8
// text the core holds. Files are read in chunks, so the decoders that see a whole file
// take it piece by piece and keep only a character cut between two pieces.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace discmenu {

enum class TextEncoding { Windows1252, Utf8, Utf16LittleEndian, Utf16BigEndian };

// Windows-1252 unless the bytes start with a UTF-8 or UTF-16 byte-order mark.
TextEncoding DetectEncoding(std::string_view bytes);
std::size_t MarkLength(TextEncoding encoding);

std::string Windows1252ToUtf8(std::string_view bytes);
// nullopt when a character has no Windows-1252 byte.
std::optional<std::string> Utf8ToWindows1252(std::string_view utf8);
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);
// Malformed sequences become U+FFFD, so the result is always valid UTF-8.
std::string ValidUtf8(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);
bool IsAscii(std::string_view bytes);
// `utf8` without a sequence cut short at its end (a value kept only up to a bound).
std::string_view WithoutCutCharacter(std::string_view utf8);

// UTF-16 bytes to UTF-8, fed in pieces of any size: a byte or a surrogate cut between two
// pieces waits for the next one. Lone surrogates become U+FFFD; a last odd byte is dropped.
class Utf16Decoder {
public:
    explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}
    void Feed(std::string_view bytes, std::string& out);
    void Finish(std::string& out);

private:
    void Unit(char32_t unit, std::string& out);
    bool bigEndian_;
    int pendingByte_ = -1;
    char32_t pendingHigh_ = 0;
};

// Whether bytes fed in pieces are all ASCII, and whether they are well-formed UTF-8.
class Utf8Checker {
public:
    void Feed(std::string_view bytes);
    bool Ascii() const { return ascii_; }
    bool Valid() const { return valid_ && carry_.empty(); }

private:
    bool ascii_ = true;
    bool valid_ = true;
    std::string carry_; // a sequence cut at the end of the last piece
};

// The longest prefix of `text` (UTF-8) that an 8-bit reader limited to `maxUnits` would
// deliver: bytes for a UTF-8 file (never cutting a character), characters otherwise.
std::string_view CutToUnits(std::string_view text, std::size_t maxUnits, TextEncoding encoding);

} // namespace discmenu
