#pragma once
// One section of a settings file as the system's GetPrivateProfileSectionA lists it, looked
// up as its GetPrivateProfileStringA looks up one key. Each of the system's key reads opens
// and checks the file again, sixteen times at every start from a slow disc; the Windows host
// reads the section once and answers the sixteen reads from it. Pure logic over the list
// the system gives, so it is tested without Windows.

#include <string>
#include <string_view>
#include <utility>

namespace discmenu {

class ProfileSection {
public:
    // `lines` as the system lists them, in the ANSI code page: "name=value", or a name
    // alone, each ended by a NUL; a further NUL, or the end, ends the list.
    explicit ProfileSection(std::string lines) : lines_(std::move(lines)) {}

    // What the system's reader gives for `key`, before it is cut to the reader's size: the
    // value of the first line whose name matches it, blanks around it trimmed and one pair
    // of matching outer quotes removed; the default without its trailing spaces when no
    // line names the key, or when the first that does has no "=". Names match whole and
    // case-insensitively; the menu's own names are ASCII, which folds alike in every code page.
    std::string Value(std::string_view key, std::string_view defaultValue) const;

private:
    std::string lines_;
};

} // namespace discmenu
