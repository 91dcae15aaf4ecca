#pragma once
// One pass over a settings file, chunk by chunk, that keeps only what a read can deliver:
// the keys of the first section of a given name, each with the head of its value and its
// true length. Lines of any length, runs of NULs and files of any size cost time in
// proportion to their size and no memory beyond these bounds.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "settings/byte_source.h"
#include "settings/text_encoding.h"

namespace discmenu {

inline constexpr std::size_t kReadChunkBytes = 64 * 1024;
// Longer than any key a program asks for; a longer name is looked for in a pass of its own.
inline constexpr std::size_t kKeptNameBytes = 64;
// Distinct keys kept per section; a key beyond them is looked for in a pass of its own.
inline constexpr std::size_t kMaxKeptKeys = 1024;
// The longest read delivers 63 characters of up to 4 bytes each, behind an opening quote.
inline constexpr std::size_t kKeptValueBytes = 256;
inline constexpr std::size_t kKeptHeadBytes = 64;

// A value as it stands in the file (as UTF-8 for a UTF-16 file), quotes and inner blanks
// included, kept only up to kKeptValueBytes.
struct WrittenValue {
    std::string Head;
    std::uint64_t Length = 0; // of the whole value, in the same bytes
    char Last = '\0';         // its last byte, which may lie beyond Head

    bool Whole() const { return Head.size() == Length; }
    // Within one pair of matching outer quotes (' or "), which the reader removes.
    bool Quoted() const;
    // The kept part of the value without those quotes.
    std::string_view UnquotedHead() const;
};

enum class FileStatus { Missing, Unreadable, Read };

// What the checker wants to know of the whole file.
struct FileFacts {
    FileStatus Reading = FileStatus::Missing; // not "Status": X11 defines that name as a macro
    TextEncoding Encoding = TextEncoding::Windows1252;
    std::uint64_t TextBytes = 0; // after the byte-order mark (as UTF-8 for a UTF-16 file)
    std::string Head;            // the first kKeptHeadBytes of that text
    bool Ascii = true;           // the bytes after the mark
    bool Utf8 = true;
};

struct SectionKeys {
    bool Found = false;
    bool Overflowed = false; // more distinct names than kMaxKeptKeys: some were not kept
    // By folded name, first occurrence only; nullopt for a key without "=".
    std::unordered_map<std::string, std::optional<WrittenValue>> Keys;
};

struct ScanResult {
    FileFacts Facts;
    SectionKeys Section;
};

// Reads `source` (nullptr: a missing file) to its end. `section` is the name asked for, in
// UTF-8; without one only the facts are gathered. With `onlyKey`, only that key is kept,
// whatever its length, and the reading stops once it is found. A read that fails anywhere
// makes the file unreadable, and then nothing is found in it.
ScanResult ScanIni(ByteSource* source, std::optional<std::string_view> section,
                   std::optional<std::string_view> onlyKey = std::nullopt);

// A name from the file folded for comparison, as its encoding's letters fold.
std::string FoldInFile(std::string_view name, TextEncoding encoding);
// A name asked for in UTF-8, folded as the file's names are; nullopt when the file's
// encoding cannot hold it, so that nothing in the file can match it.
std::optional<std::string> FoldQuery(std::string_view name, TextEncoding encoding);

// Case folding for name comparison: ASCII and the Latin-1 letters.
std::string FoldName(std::string_view name);

// The blanks trimmed around names and values. Windows also counts Ctrl-Z, the old
// end-of-file mark, as one.
inline bool IsIniBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a'; }

// A read's default as the system's reader gives it back: without its trailing spaces.
inline std::string_view DefaultAsRead(std::string_view value)
{
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    return value;
}

} // namespace discmenu
