/*
 * Tests ProfileSection::Value against a section's lines laid out as the system hands them over,
 * each line ended by a NUL. The first line whose name matches wins, and a name alone on a line
 * ends the search with the default. Names match whole and fold case, Windows-1252 letters
 * included. Blanks around the name and value are trimmed, and only one outer pair of matching
 * quotes is removed. A missing key gives the default with its trailing blanks cut.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "host/profile_section.h"

namespace discmenu {
namespace {

// The list as the system gives it: each line ended by a NUL.
std::string Lines(std::initializer_list<std::string> lines)
{
    // The list gets no extra closing NUL, so {"a=1", "k"} becomes "a=1\0k\0"; an empty line would
    // stop the list there.
    std::string list;
    for (const std::string& line : lines) list += line + '\0';
    return list;
}

TEST(ProfileSectionTest, AnswersAKeyAsTheSystemsKeyReadDoes)
{
    // The lines are a std::string rather than a C string, so the NULs inside them are kept.
    const struct {
        const char* name;
        std::string lines;
        const char* key;
        const char* defaultValue;
        std::string expected;
    } cases[] = {
        {"the first line of a name wins", Lines({"k=first", "other=x", "k=second"}), "k", "def", "first"},
        {"names fold", Lines({"TiTrE=Mixed"}), "titre", "def", "Mixed"},
        {"Windows-1252 letters fold", Lines({"CL\xc9=v"}), "cl\xe9", "def", "v"},
        {"names match whole", Lines({"kk=1", "k2=2", "k k=3"}), "k", "def", "def"},
        {"blanks around name and value", Lines({" \tk \v= \f a  b \x1a"}), "k", "def", "a  b"},
        {"a name alone hides a later value", Lines({"k", "k=later"}), "k", "def", "def"},
        {"an empty value is a value", Lines({"k="}), "k", "def", ""},
        {"double quotes", Lines({"k=\"a b\""}), "k", "def", "a b"},
        {"single quotes", Lines({"k='a b'"}), "k", "def", "a b"},
        {"quotes that do not match", Lines({"k=\"a b'"}), "k", "def", "\"a b'"},
        {"a lone quote", Lines({"k=\""}), "k", "def", "\""},
        {"empty quotes", Lines({"k=\"\""}), "k", "def", ""},
        {"only the outer pair", Lines({"k=\"\"a\"\""}), "k", "def", "\"a\""},
        {"an equals sign in the value", Lines({"k=a=b"}), "k", "def", "a=b"},
        {"missing: the default without trailing spaces", Lines({"a=1"}), "k", "  def  ", "  def"},
        {"an empty list", "", "k", "def", "def"},
        {"a second NUL ends the list", "a=1" + std::string(2, '\0') + "k=2" + '\0', "k", "def", "def"},
    };
    // The section is built fresh from each list, so every case looks up its key in its own lines
    // only.
    for (const auto& c : cases) EXPECT_EQ(ProfileSection(c.lines).Value(c.key, c.defaultValue), c.expected) << c.name;
}

} // namespace
} // namespace discmenu
