#pragma once
// A reader of the Windows profile format that delivers what GetPrivateProfileStringA
// delivers, so a settings file written on Windows reads the same everywhere.
//
// Names match case-insensitively and whole; blanks around names and values are trimmed;
// one pair of matching outer quotes is removed from a value; ";" starts a comment line;
// the first matching section and, inside it, the first matching key win; a key without
// "=" has no value and gives the default. CR-LF, LF and CR-only line endings all work.
//
// The file is read in chunks, once for each section asked for (ini_scan.h), keeping only
// what a read can deliver; a file that cannot be read to its end reads as missing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "settings/byte_source.h"
#include "settings/ini_scan.h"

namespace discmenu {

// What the author wrote for a key, as the disc checker reports it.
struct WrittenText {
    std::string Text;        // unquoted, as UTF-8; only its head when the value is long
    bool Whole = true;       // Text is all of it
    std::uint64_t Bytes = 0; // the unquoted value's length in the file (as UTF-8 for UTF-16)
};

class IniFile {
public:
    // No file: every read gives its default.
    IniFile() = default;
    // A file's bytes held in memory.
    explicit IniFile(std::string fileBytes);
    // A file read through `open`, which may be called again for a later section or key.
    explicit IniFile(SourceOpener open);

    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;
    IniFile(IniFile&&) = default;
    IniFile& operator=(IniFile&&) = default;

    // At most size - 1 units of the file's encoding (bytes, or characters for a UTF-16
    // file), as UTF-8: the value when the key is present, else the default without its
    // trailing blanks.
    std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          int size) const;

    // The value as written, unquoted and uncut up to what is kept: nullopt for a missing
    // file, section or key, or a key without "=".
    std::optional<WrittenText> Written(std::string_view section, std::string_view key) const;

    // The value as it stands in the file, quotes included.
    std::optional<WrittenValue> Find(std::string_view section, std::string_view key) const;

    bool HasSection(std::string_view section) const { return SectionOf(section).Found; }
    const FileFacts& Facts() const;
    TextEncoding Encoding() const { return Facts().Encoding; }

private:
    // One pass over the file; the first one's facts are kept.
    ScanResult Scan(std::optional<std::string_view> section, std::optional<std::string_view> key) const;
    const SectionKeys& SectionOf(std::string_view section) const;
    // A key the first pass could not keep (too long a name, too many keys before it).
    std::optional<WrittenValue> FindAlone(std::string_view section, std::string_view key) const;
    std::string ToUtf8(std::string_view inFile) const;

    SourceOpener open_;
    // Filled on first use: caches, so the lookups stay const.
    mutable std::optional<FileFacts> facts_;
    mutable std::unordered_map<std::string, SectionKeys> sections_;                // by folded section
    mutable std::unordered_map<std::string, std::optional<WrittenValue>> alone_; // by section, NUL, key
};

} // namespace discmenu
