/*
 * Checks IniFile's GetString against a table of small files, first whole and then fed through
 * testing::Chunked in pieces of several sizes, so section and key matching, quote removal, the
 * size cut, encodings and line endings must give the same answers however the bytes arrive.
 * Further tests pin the cut to size minus one, case folding of accented names in both encodings,
 * what Written reports of a value, read errors that make the whole file read as missing, one file
 * opening per section, and bounds on what is kept of long values, long names and NUL runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "fake_source.h"
#include "settings/ini_file.h"

namespace discmenu {
namespace {

// One row of the read table: the raw file bytes, the key asked for in section "parametres", the
// default and size passed to GetString, and the exact string it must return.
struct ReadCase {
    const char* name;
    std::string file;
    const char* key;
    const char* defaultValue;
    // Buffer size as the reader counts it: every row expects at most size - 1 characters back, so
    // 16 gives 15 and 64 gives 63.
    int size;
    std::string expected;
};

// CR-LF header shared by most rows; rows testing another section, case or line ending write their
// own first line.
const std::string kHeader = "[parametres]\r\n";

// `latin1` as UTF-16 bytes behind their byte-order mark.
std::string Utf16(std::string_view latin1, bool bigEndian)
{
    // Only characters below 256 fit this scheme: after the mark, each byte becomes one 16-bit unit
    // whose other byte is zero, so 'a' is written as 'a' then NUL little-endian, and NUL then 'a'
    // big-endian.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : latin1) {
        bytes += bigEndian ? '\0' : c;
        bytes += bigEndian ? c : '\0';
    }
    return bytes;
}

// Keeps test listings to the case's name rather than its bytes.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

// Each row runs twice: once from the whole string, once through chunked reads.
class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, DeliversWhatTheWindowsReaderDelivers)
{
    const ReadCase& c = GetParam();
    // Built straight from the bytes, with no file opener involved.
    IniFile ini(c.file);
    EXPECT_EQ(ini.GetString("parametres", c.key, c.defaultValue, c.size), c.expected);
}

// Expected values trace through the rules the names give: ValuePastLimitCut holds 16 digits at
// size 16 and gets the first 15; FirstSectionWins finds no titre in the first [parametres], and
// the repeated header later on is not looked at, so the default X comes back; OnlyOnePairRemoved
// strips just the outer pair of quotes.
const ReadCase kReadCases[] = {
    {"Plain", kHeader + "titre=Vacances\r\n", "titre", "X", 64, "Vacances"},
    {"KeyWithInnerBlank", kHeader + "taille police=40\r\n", "taille police", "56", 64, "40"},
    {"InnerBlankIsPartOfTheName", kHeader + "taillepolice=40\r\n", "taille police", "56", 64, "56"},
    {"KeyCaseIgnored", kHeader + "TITRE=a\r\n", "titre", "X", 64, "a"},
    {"SectionCaseIgnored", "[PARAMETRES]\ntitre=a\n", "titre", "X", 64, "a"},
    {"SectionMatchedWhole", "[parametres2]\ntitre=a\n", "titre", "X", 64, "X"},
    {"KeyMatchedWhole", kHeader + "titre2=a\ntitr=b\n", "titre", "X", 64, "X"},
    {"BlanksAroundNamesAndValues", "  [ parametres ]  \n \t titre \t=  a b  \n", "titre", "X", 64, "a b"},
    {"DoubleQuotesRemoved", kHeader + "titre=\" a \"\n", "titre", "X", 64, " a "},
    {"SingleQuotesRemoved", kHeader + "titre='a'\n", "titre", "X", 64, "a"},
    {"OnlyOnePairRemoved", kHeader + "titre=\"\"a\"\"\n", "titre", "X", 64, "\"a\""},
    {"UnmatchedQuotesKept", kHeader + "titre=\"a'\n", "titre", "X", 64, "\"a'"},
    {"LoneQuoteKept", kHeader + "titre=\"\n", "titre", "X", 64, "\""},
    {"EmptyQuotesGiveEmpty", kHeader + "titre=\"\"\n", "titre", "X", 64, ""},
    {"EmptyValueIsNotTheDefault", kHeader + "titre=\n", "titre", "X", 64, ""},
    {"KeyWithoutEqualsGivesDefault", kHeader + "titre\n", "titre", "X", 64, "X"},
    {"CommentLineIgnored", kHeader + ";titre=a\ntitre=b\n", "titre", "X", 64, "b"},
    {"SemicolonInsideValueKept", kHeader + "titre=a;b\n", "titre", "X", 64, "a;b"},
    {"FirstKeyWins", kHeader + "titre=a\ntitre=b\n", "titre", "X", 64, "a"},
    {"FirstSectionWins", "[parametres]\nson=x\n[autre]\ntitre=b\n[parametres]\ntitre=c\n", "titre", "X", 64, "X"},
    {"OtherSectionIgnored", "[autre]\ntitre=a\n", "titre", "X", 64, "X"},
    {"KeysBeforeAnySectionIgnored", "titre=a\n[parametres]\n", "titre", "X", 64, "X"},
    {"HeaderWithTrailingComment", "[parametres] ; menu\ntitre=a\n", "titre", "X", 64, "a"},
    {"HeaderWithoutBracketIsNotAHeader", "[parametres]\n[x\ntitre=a\n", "titre", "X", 64, "a"},
    // Outside the section, a "[" inside a line starts no header; blanks before one do not hide it.
    {"BracketInsideALineIsNoHeader", "[autre]\ntitre=b [parametres]\ntitre=c\n", "titre", "X", 64, "X"},
    {"HeaderAfterBlanksAndBracketedLines", "[autre]\nx=[a]\r\n[\n \t [parametres]\ntitre=a\n", "titre", "X", 64, "a"},
    {"LfEndings", "[parametres]\nson=s\ntitre=a\n", "titre", "X", 64, "a"},
    {"CrOnlyEndings", "[parametres]\rson=s\rtitre=a\r", "titre", "X", 64, "a"},
    {"NoFinalNewline", "[parametres]\ntitre=a", "titre", "X", 64, "a"},
    {"MissingFile", "", "titre", "Mes Photos", 64, "Mes Photos"},
    {"DefaultLosesTrailingBlanks", "", "titre", "a b  ", 64, "a b"},
    {"DefaultKeepsLeadingBlanks", "", "titre", "  a", 64, "  a"},
    {"DefaultCut", "", "image", "pelorine_long.bmp", 16, "pelorine_long.b"},
    {"ValueAtLimitWhole", kHeader + "image=123456789012345\n", "image", "X", 16, "123456789012345"},
    {"ValuePastLimitCut", kHeader + "image=1234567890123456\n", "image", "X", 16, "123456789012345"},
    {"QuotedValueCutAfterUnquoting", kHeader + "image=\"123456789012345\"\n", "image", "X", 16, "123456789012345"},
    {"Windows1252Decoded", kHeader + "titre=No\xebl \x80\n", "titre", "X", 64, "No\u00ebl \u20ac"},
    {"Windows1252CutByCharacters", kHeader + "image=\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\n",
     "image", "X", 16, "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"},
    {"Utf8MarkSkipped", "\xEF\xBB\xBF[parametres]\ntitre=No\xc3\xabl\n", "titre", "X", 64, "No\u00ebl"},
    // 15 bytes of UTF-8 end inside the eighth "é": the cut backs off to seven.
    {"Utf8CutNeverSplitsACharacter", "\xEF\xBB\xBF[parametres]\nimage=a\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\n",
     "image", "X", 16, "a\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"},
    {"MalformedUtf8Replaced", "\xEF\xBB\xBF[parametres]\ntitre=a\xff" "b\n", "titre", "X", 64, "a\ufffd" "b"},
    {"Utf16LittleEndian", Utf16("[parametres]\r\ntitre=\xe9t\xe9\r\n", false), "titre", "X", 64, "\u00e9t\u00e9"},
    {"Utf16BigEndian", Utf16("[parametres]\ntitre=\xe9t\xe9\n", true), "titre", "X", 64, "\u00e9t\u00e9"},
    {"Utf16CutByCharacters", Utf16("[parametres]\nimage=\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\n", false),
     "image", "X", 16, "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"},
    {"NulInsideValueKeptForTheCaller", kHeader + std::string("titre=a\0b\n", 10), "titre", "X", 64, std::string("a\0b", 3)},
};

// The file read a few bytes at a time: every boundary falls inside a name, a value, a
// mark, a UTF-16 unit or a CR-LF somewhere, and the reads do not change.
TEST_P(IniReadTest, SameWhereverTheChunksEnd)
{
    const ReadCase& c = GetParam();
    // A chunk of 1 puts a boundary between every pair of bytes, so each mark, CR-LF and UTF-16
    // unit is split at least once; 64 lets most rows arrive in one or two reads.
    for (std::size_t chunk : {1, 2, 3, 5, 7, 64}) {
        // The opener makes IniFile pull the bytes through the fake source in pieces of `chunk`,
        // rather than get them as one string.
        IniFile ini(testing::Chunked(c.file, chunk).opener);
        EXPECT_EQ(ini.GetString("parametres", c.key, c.defaultValue, c.size), c.expected) << "chunks of " << chunk;
    }
}

// Generated test names come from each row's name, which is why those names use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Reads, IniReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniFileTest, EveryReadSizeDeliversAtMostSizeMinusOne)
{
    // Eighty bytes is longer than the largest size tried, so every size cuts the value.
    const std::string value(80, 'v');
    IniFile ini(kHeader + "titre=" + value + "\n");
    for (int size : {1, 16, 32, 48, 64}) {
        // Size 1 leaves room for nothing, so the expected value is empty; size 64 gives 63 'v's.
        EXPECT_EQ(ini.GetString("parametres", "titre", "", size), value.substr(0, size - 1)) << size;
    }
    // Size 0 must also give an empty string.
    EXPECT_EQ(ini.GetString("parametres", "titre", "", 0), "");
}

TEST(IniFileTest, AccentedNamesMatchAcrossCaseInEitherEncoding)
{
    // The lookup names are UTF-8 and differ in case from the file's accented letters, yet they
    // must match both in the marked UTF-8 file and in the unmarked one whose letters are single
    // Windows-1252 bytes.
    IniFile utf8("\xEF\xBB\xBF[\xc3\x89t\xc3\xa9]\ncl\xc3\xa9=v\n");
    EXPECT_EQ(utf8.GetString("\xc3\xa9t\xc3\x89", "CL\xc3\x89", "d", 64), "v");
    IniFile windows1252("[\xc9t\xe9]\ncl\xe9=v\n");
    EXPECT_EQ(windows1252.GetString("\xc3\xa9t\xc3\x89", "CL\xc3\x89", "d", 64), "v");
    // A name Windows-1252 cannot hold matches nothing in such a file.
    EXPECT_EQ(windows1252.GetString("\xe2\x98\x83", "cl\xc3\xa9", "d", 64), "d");
}

TEST(IniFileTest, WrittenValueIsUnquotedUncutText)
{
    // The quoted value is longer than any read size, and holds a single Windows-1252 byte that
    // must come back decoded.
    IniFile ini("[parametres]\ntitre=\"No\xebl " + std::string(80, 'x') + "\"\n");
    const auto written = ini.Written("parametres", "titre");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->Text, "No\u00ebl " + std::string(80, 'x'));
    EXPECT_TRUE(written->Whole);
    // Bytes counts the file's bytes between the quotes: "No" 2, the accented byte 1, "l " 2, then
    // 80 'x's, which adds up to 85.
    EXPECT_EQ(written->Bytes, 85u);
    EXPECT_FALSE(ini.Written("parametres", "absent"));
}

TEST(IniFileTest, SectionWithManyKeysStillFindsTheLastOne)
{
    std::string file = kHeader;
    // Many keys come before titre, and k5 appears again after it, so "5" shows that the first k5
    // wins even that far into the section.
    for (int i = 0; i < 150000; ++i) file.append("k").append(std::to_string(i)).append("=").append(std::to_string(i)).append("\n");
    // The [autre] section ends parametres, so its titre must not replace "fin".
    file += "titre=fin\nk5=late\n[autre]\ntitre=no\n";
    IniFile ini(std::move(file));
    EXPECT_EQ(ini.GetString("parametres", "titre", "X", 64), "fin");
    EXPECT_EQ(ini.GetString("parametres", "k5", "X", 64), "5");
    EXPECT_EQ(ini.GetString("parametres", "k149999", "X", 64), "149999");
    EXPECT_EQ(ini.GetString("parametres", "absent", "X", 64), "X");
}

// A file that cannot be read to its end is a missing file, wherever the error falls: the
// menu then shows its defaults rather than half of the author's settings.
TEST(IniFileTest, ReadErrorAnywhereReadsAsMissing)
{
    // The fault offsets cover the first byte, the line after the CR-LF header, the middle of the
    // titre line, the start of [autre] after the whole parametres section has been read, and the
    // end of the file.
    const std::string file = "[parametres]\r\ntitre=Vacances\r\n[autre]\r\ncle=" + std::string(200, 'v') + "\r\n";
    for (std::size_t failAt : {std::size_t{0}, std::size_t{1}, std::size_t{14}, std::size_t{20}, file.find("[autre]"),
                               file.size() - 1, file.size()}) {
        for (std::size_t chunk : {1, 16, 4096}) {
            IniFile ini(testing::Chunked(file, chunk, failAt).opener);
            // A chunk size of 4096 brings the whole file in one read, yet a fault still discards
            // everything read so far.
            EXPECT_EQ(ini.GetString("parametres", "titre", "Mes Photos", 64), "Mes Photos") << failAt << "/" << chunk;
            EXPECT_FALSE(ini.HasSection("parametres"));
            EXPECT_EQ(ini.Facts().Reading, FileStatus::Unreadable);
        }
    }
    // The same file with no fault reads normally, which shows the defaults above come from the
    // error alone.
    IniFile whole(testing::Chunked(file, 16).opener);
    EXPECT_EQ(whole.GetString("parametres", "titre", "Mes Photos", 64), "Vacances");
    EXPECT_EQ(whole.Facts().Reading, FileStatus::Read);
}

// The sixteen reads of the menu cost one pass over the file; a second section, another.
TEST(IniFileTest, OnePassPerSection)
{
    // Five reads in parametres, including a repeated key and keys that are absent, must share one
    // opening; a different section needs a second one.
    auto file = testing::Chunked("[parametres]\ntitre=a\nson=b\n[autre]\nk=c\n", 5);
    IniFile ini(file.opener);
    for (const char* key : {"titre", "son", "image", "titre", "taille police"}) ini.GetString("parametres", key, "", 64);
    EXPECT_EQ(*file.opened, 1);
    EXPECT_EQ(ini.GetString("autre", "k", "", 64), "c");
    EXPECT_EQ(*file.opened, 2);
}

// What the reader keeps of long values, names and runs of NULs is bounded; what it delivers
// is what the whole file says.
TEST(IniFileTest, LongValuesNamesAndNulRunsAreSkippedNotKept)
{
    // Three megabytes of NUL bytes (3 << 20), used below as a line of its own, as a name and as a
    // value.
    const std::string nuls(3 << 20, '\0');
    const struct {
        const char* name;
        std::string file;
        const char* key;
        int size;
        std::string expected;
    } cases[] = {
        {"ten megabyte value", "[parametres]\ntitre=" + std::string(10 << 20, 'v') + "\nson=s\n", "titre", 64,
         std::string(63, 'v')},
        {"after a ten megabyte value", "[parametres]\ntitre=" + std::string(10 << 20, 'v') + "\nson=s\n", "son", 64, "s"},
        {"quoted long value", "[parametres]\ntitre=\"" + std::string(1000, 'q') + "\"\n", "titre", 64,
         std::string(63, 'q')},
        {"blanks after a long value", "[parametres]\ntitre=" + std::string(300, 'x') + std::string(1000, ' ') + "\n",
         "titre", 16, std::string(15, 'x')},
        {"NUL run before the section", nuls + "\n[parametres]\ntitre=Fin\n", "titre", 64, "Fin"},
        {"NUL run as a name", "[parametres]\n" + nuls + "=x\ntitre=Fin\n", "titre", 64, "Fin"},
        {"NUL run as a value", "[parametres]\ntitre=" + nuls + "\nson=s\n", "son", 64, "s"},
        {"a name of megabytes", "[parametres]\n" + std::string(3 << 20, 'n') + "=x\ntitre=Fin\n", "titre", 64, "Fin"},
        {"long name asked for", "[parametres]\n" + std::string(100, 'n') + "=long\n", nullptr, 64, "long"},
        {"header with a long comment", "[parametres] ;" + std::string(1 << 20, 'c') + "\ntitre=a\n", "titre", 64, "a"},
        {"header name of megabytes", "[parametres" + std::string(1 << 20, 'c') + "]\ntitre=a\n", "titre", 64, "D"},
        {"header name with blanks", "[parametres" + std::string(1 << 20, ' ') + "]\ntitre=a\n", "titre", 64, "a"},
        {"later bracket in the header", "[parametres]x]\ntitre=a\n", "titre", 64, "D"},
        {"late bracket in a long header", "[parametres] " + std::string(1 << 20, 'c') + "]\ntitre=a\n", "titre", 64, "D"},
        {"line of megabytes ends the section", "[parametres]\n[" + std::string(1 << 20, 'h') + "]\ntitre=a\n", "titre",
         64, "D"},
        {"unclosed bracket line of megabytes", "[parametres]\n[" + std::string(1 << 20, 'h') + "\ntitre=a\n", "titre",
         64, "a"},
    };
    for (const auto& c : cases) {
        IniFile ini(c.file);
        // The table holds only C strings, so a null key stands for the 100-character name built
        // here.
        const std::string key = c.key ? c.key : std::string(100, 'n');
        EXPECT_EQ(ini.GetString("parametres", key, "D", c.size), c.expected) << c.name;
        // Whatever the value's length, Find keeps at most kKeptValueBytes of its start.
        if (const auto value = ini.Find("parametres", key)) {
            EXPECT_LE(value->Head.size(), kKeptValueBytes) << c.name;
        }
    }
}

TEST(IniFileTest, WrittenLongValueKeepsItsHeadAndLength)
{
    // A quoted value of 100000 bytes, followed by a value whose first byte is Windows-1252 in a
    // file with no mark.
    IniFile ini("[parametres]\ntitre=\"" + std::string(100000, 'x') + "\"\nson=\xe9" + std::string(400, 'y') + "\n");
    const auto titre = ini.Written("parametres", "titre");
    ASSERT_TRUE(titre);
    // Whole is false because only the head was kept, while Bytes still counts the full length
    // between the quotes.
    EXPECT_FALSE(titre->Whole);
    EXPECT_EQ(titre->Bytes, 100000u);
    // Text holds one byte less than kKeptValueBytes.
    EXPECT_EQ(titre->Text, std::string(kKeptValueBytes - 1, 'x'));
    const auto son = ini.Written("parametres", "son");
    ASSERT_TRUE(son);
    EXPECT_EQ(son->Text.substr(0, 3), "\u00e9y"); // decoded from Windows-1252
}

// Beyond the keys the first pass keeps, a key is looked for alone: the first one still wins.
TEST(IniFileTest, KeysBeyondTheKeptOnesAreStillFound)
{
    std::string file = "[parametres]\n";
    // Ten keys more than the first pass keeps, so "late", "bare" and "later" all lie beyond the
    // kept ones.
    for (std::size_t i = 0; i < kMaxKeptKeys + 10; ++i) file += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    file += "late=first\nlate=second\nbare\nbare=value\n[autre]\nlater=no\n";
    auto chunked = testing::Chunked(file, 4096);
    IniFile ini(chunked.opener);
    EXPECT_EQ(ini.GetString("parametres", "k0", "D", 64), "0");
    EXPECT_EQ(ini.GetString("parametres", "late", "D", 64), "first");
    // "bare" first appears without "=", and that first line decides, so the later "bare=value" is
    // ignored.
    EXPECT_EQ(ini.GetString("parametres", "bare", "D", 64), "D"); // first without "=": the default
    // "later" lies in [autre], so a lookup that searches parametres alone must stop at that
    // header.
    EXPECT_EQ(ini.GetString("parametres", "later", "D", 64), "D");
    // Asking for "late" again must reuse the earlier answer without another opening.
    EXPECT_EQ(ini.GetString("parametres", "late", "D", 64), "first");
    EXPECT_EQ(*chunked.opened, 4); // the section, then "late", "bare" and "later" alone, each once
}

} // namespace
} // namespace discmenu
