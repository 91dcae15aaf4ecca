/*
 * Answers profile lookups by reopening the file through its opener and caching what each scan
 * finds: the first scan's facts, each section's kept keys, and keys looked up on their own. Find
 * tries a section's cached keys first and falls back to a scan for that single key when the
 * section overflowed or the name is longer than what was kept. GetString and Written then turn the
 * found bytes into UTF-8, cut to the size asked for.
 */
#include "settings/ini_file.h"

namespace discmenu {

IniFile::IniFile(std::string fileBytes) : open_(TextOpener(std::move(fileBytes))) {}

IniFile::IniFile(SourceOpener open) : open_(std::move(open)) {}

ScanResult IniFile::Scan(std::optional<std::string_view> section, std::optional<std::string_view> key) const
{
    // A default-constructed IniFile has no opener, so the scan is handed a null source.
    const std::unique_ptr<ByteSource> source = open_ ? open_() : nullptr;
    ScanResult scan = ScanIni(source.get(), section, key);
    // Only the first scan's facts are kept, so Encoding stays the same for every later lookup,
    // even if a later open reads different bytes.
    if (!facts_) facts_ = scan.Facts;
    return scan;
}

const FileFacts& IniFile::Facts() const
{
    if (!facts_) Scan(std::nullopt, std::nullopt);
    return *facts_;
}

const SectionKeys& IniFile::SectionOf(std::string_view section) const
{
    const std::string folded = FoldName(section);
    if (const auto known = sections_.find(folded); known != sections_.end()) return known->second;
    return sections_.emplace(folded, Scan(section, std::nullopt).Section).first->second;
}

std::optional<WrittenValue> IniFile::FindAlone(std::string_view section, std::string_view key) const
{
    // The NUL between the names keeps section "ab" with key "c" apart from section "a" with key
    // "bc".
    const std::string id = FoldName(section) + '\0' + FoldName(key);
    if (const auto known = alone_.find(id); known != alone_.end()) return known->second;
    const ScanResult scan = Scan(section, key);
    std::optional<WrittenValue> value;
    if (!scan.Section.Keys.empty()) value = scan.Section.Keys.begin()->second;
    return alone_.emplace(id, std::move(value)).first->second;
}

std::optional<WrittenValue> IniFile::Find(std::string_view section, std::string_view key) const
{
    const SectionKeys& keys = SectionOf(section);
    const auto folded = FoldQuery(key, Encoding());
    if (!keys.Found || !folded) return std::nullopt;
    if (const auto hit = keys.Keys.find(*folded); hit != keys.Keys.end()) return hit->second;
    // A key missing from the kept ones settles nothing when the scan dropped keys or the name is
    // longer than kKeptNameBytes; a scan for that key alone decides instead.
    if (keys.Overflowed || folded->size() > kKeptNameBytes) return FindAlone(section, key);
    return std::nullopt;
}

std::string IniFile::ToUtf8(std::string_view inFile) const
{
    return Encoding() == TextEncoding::Windows1252 ? Windows1252ToUtf8(inFile) : ValidUtf8(inFile);
}

std::optional<WrittenText> IniFile::Written(std::string_view section, std::string_view key) const
{
    const auto value = Find(section, key);
    if (!value) return std::nullopt;
    std::string_view head = value->UnquotedHead();
    // Length includes a quoted value's two quotes, so they are taken off: a value written as "abc"
    // with its quotes gives 3 bytes.
    const std::uint64_t bytes = value->Length - (value->Quoted() ? 2 : 0);
    // UTF-16 is held as UTF-8, so only Windows-1252 has no sequences to cut.
    if (bytes > head.size() && Encoding() != TextEncoding::Windows1252) head = WithoutCutCharacter(head);
    return WrittenText{ToUtf8(head), bytes == head.size(), bytes};
}

std::string IniFile::GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                               int size) const
{
    if (size <= 0) return {};
    // The size counts a terminating unit: size 5 keeps at most 4 units, and size 1 keeps none.
    const std::size_t limit = static_cast<std::size_t>(size) - 1;
    if (const auto value = Find(section, key)) {
        // No more than `limit` bytes of the file can make `limit` units: only those are decoded.
        const std::string_view unquoted = value->UnquotedHead();
        const bool eightBit = Encoding() == TextEncoding::Windows1252 || Encoding() == TextEncoding::Utf8;
        const std::string text = ToUtf8(unquoted.substr(0, eightBit ? limit : 4 * limit)); // UTF-16 is held as UTF-8
        return std::string(CutToUnits(text, limit, Encoding()));
    }
    // The default comes from the program, not the file: it is cut like 8-bit text.
    return std::string(CutToUnits(DefaultAsRead(defaultValue), limit, TextEncoding::Windows1252));
}

} // namespace discmenu
