// The menu page's text handling: every value from a disc reaches the page escaped, every
// file name as a relative URL that leads back to that file, every caption with the "&" rule.

#include <gtest/gtest.h>

#include "page/html.h"

namespace discmenu::page {
namespace {

struct TextCase {
    const char* Input;
    const char* Expected;
};

TEST(PageHtml, EscapesEveryCharacterThatMeansSomethingInHtml)
{
    const TextCase cases[] = {
        {"Mes Photos", "Mes Photos"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"a\"b'c", "a&quot;b&#39;c"},
        {"Tom & Jerry", "Tom &amp; Jerry"},
        {"&amp;", "&amp;amp;"},
        {"No\u00ebl", "No\u00ebl"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(EscapeHtml(c.Input), c.Expected) << c.Input;
}

TEST(PageHtml, EncodesNamesSoThatTheyLeadBackToTheirFile)
{
    const TextCase cases[] = {
        {"photos.html", "photos.html"},
        {"photos/index.html", "photos/index.html"},
        {"mes photos.html", "mes%20photos.html"},
        {"\u00e9t\u00e9.html", "%C3%A9t%C3%A9.html"},
        {"a#b?c%d.html", "a%23b%3Fc%25d.html"},
        {"c:x.html", "c%3Ax.html"}, // never taken for a scheme
        {"a&b=c+d;e.html", "a%26b%3Dc%2Bd%3Be.html"},
        {"~x-y_z.html", "~x-y_z.html"},
        {"../dehors.html", "../dehors.html"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(EncodeRelativeUrl(c.Input), c.Expected) << c.Input;
}

TEST(PageHtml, CaptionsFollowTheRuleOfTheButtons)
{
    const TextCase cases[] = {
        {"Voir les photos", "Voir les photos"},
        {"&Voir", "<u>V</u>oir"},
        {"Tom && Jerry", "Tom &amp; Jerry"},
        {"Tom & Jerry", "Tom <u> </u>Jerry"},
        {"&&&x", "&amp;<u>x</u>"},
        {"&\u00e9t\u00e9", "<u>\u00e9</u>t\u00e9"}, // the whole letter, not its first byte
        {"fin&", "fin&amp;"},
        {"&<b>", "<u>&lt;</u>b&gt;"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(CaptionHtml(c.Input), c.Expected) << c.Input;
}

TEST(PageHtml, PlainCaptionsDropTheMarks)
{
    const TextCase cases[] = {
        {"&Voir", "Voir"},
        {"Tom && Jerry", "Tom & Jerry"},
        {"fin&", "fin&"},
        {"", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(CaptionText(c.Input), c.Expected) << c.Input;
}

} // namespace
} // namespace discmenu::page
