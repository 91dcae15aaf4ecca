#include <gtest/gtest.h>

#include "host/batch_name.h"

namespace discmenu {
namespace {

TEST(BatchNameTest, BatchFilesNamedWithWhatCmdReadsAreRefused)
{
    const struct {
        std::string path;
        std::optional<char> refused; // nullopt: started
    } cases[] = {
        {"D:\\disc\\lancer.bat", std::nullopt},
        {"D:\\disc\\LANCER.CMD", std::nullopt},
        {"D:\\Mes Photos\\mon lanceur.bat", std::nullopt}, // blanks stay inside the quotes
        {"D:\\disc\\l'\u00e9t\u00e9-2026_v1.2+[x]{y}~#$.bat", std::nullopt},
        {"D:\\disc\\a%PATH%b.bat", '%'},
        {"D:\\disc\\50%.bat", '%'},
        {"D:\\100%\\lancer.bat", '%'}, // the whole path is on cmd's line, not only the name
        {"D:\\disc\\a!x!.cmd", '!'},
        {"D:\\disc\\a&calc.bat", '&'},
        {"D:\\disc\\a|b.bat", '|'},
        {"D:\\disc\\a<b.bat", '<'},
        {"D:\\disc\\a>b.bat", '>'},
        {"D:\\Photos (2026)\\lancer.bat", '('},
        {"D:\\disc\\a)b.bat", ')'},
        {"D:\\disc\\a^b.bat", '^'},
        {"D:\\disc\\a\"b.bat", '"'},
        {"D:\\disc\\a @b.bat", '@'},
        {"D:\\disc\\a;b.bat", ';'},
        {"D:\\disc\\a,b.bat", ','},
        {"D:\\disc\\a=b.bat", '='},
        {"D:\\disc\\a\tb.bat", '\t'},
        {"D:\\disc\\a\nb.bat", '\n'},
        {"D:\\disc\\a%x%.bat.", '%'},   // Windows drops the final dots and blanks:
        {"D:\\disc\\a%x%.bat . ", '%'}, // still a batch file
        {"D:\\disc\\a%x%.BaT", '%'},
        {"D:\\disc\\a%x%.bat::$DATA", '%'}, // a stream of it
        {"D:\\disc\\a%x%.exe", std::nullopt}, // not through cmd: the name is taken literally
        {"D:\\disc\\a&b ^c.exe", std::nullopt},
        {"D:\\disc\\a%x%.bat.exe", std::nullopt},
        {"D:\\disc\\a%x%bat", std::nullopt},
        {"/media/disc/a%x%.bat", '%'},
    };
    for (const auto& c : cases) EXPECT_EQ(CharacterCmdWouldReinterpret(c.path), c.refused) << c.path;
}

TEST(BatchNameTest, ReasonNamesTheCharacter)
{
    EXPECT_NE(BatchNameReason('%').English.find("\"%\""), std::string::npos);
    EXPECT_NE(BatchNameReason('%').French.find("\u00ab % \u00bb"), std::string::npos);
    EXPECT_NE(BatchNameReason('\n').English.find("a control character"), std::string::npos);
}

} // namespace
} // namespace discmenu
