/*
 * Answers a key read from the section's NUL-separated lines: each name is trimmed and folded in
 * Windows-1252, then compared with the folded key. The first matching line decides the result,
 * even one without a value, and only when no line matches does the default come back.
 */
#include "host/profile_section.h"

#include <algorithm>

#include "settings/ini_scan.h"

namespace discmenu {

namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsIniBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsIniBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Folded(std::string_view name) { return FoldInFile(name, TextEncoding::Windows1252); }

} // namespace

std::string ProfileSection::Value(std::string_view key, std::string_view defaultValue) const
{
    const std::string wanted = Folded(key);
    std::string_view rest = lines_;
    // An empty line, meaning two NULs in a row, ends the list just as the end of the text does.
    while (!rest.empty() && rest.front() != '\0') {
        const std::string_view line = rest.substr(0, rest.find('\0'));
        // Taking the smaller skips the line's NUL when there is one, and stops at the end when the
        // last line has none.
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
        const std::size_t equals = line.find('=');
        const std::string_view name = Trimmed(line.substr(0, equals));
        // Folding keeps every byte's place: only a name of the key's length can match.
        if (name.size() != wanted.size() || Folded(name) != wanted) continue;
        if (equals == std::string_view::npos) break; // a name without "=" has no value
        const std::string_view value = Trimmed(line.substr(equals + 1));
        const WrittenValue written{std::string(value), value.size(), value.empty() ? '\0' : value.back()};
        return std::string(written.UnquotedHead());
    }
    return std::string(DefaultAsRead(defaultValue));
}

} // namespace discmenu
