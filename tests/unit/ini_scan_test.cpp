/*
 * Tests ScanIni on a source built by testing::Chunked. The result for the section asked for must
 * keep at most kMaxKeptKeys keys, each with at most kKeptValueBytes of its value but its full
 * length recorded, and must flag the keys that were dropped. The facts about the whole file must
 * not depend on chunk size: encoding, whether the text is ASCII and valid UTF-8, its first bytes,
 * and its byte count.
 */
#include <gtest/gtest.h>

#include <string>

#include "fake_source.h"
#include "settings/ini_scan.h"

namespace discmenu {
namespace {

ScanResult ScanInChunks(const std::string& file, std::size_t chunk, std::optional<std::string_view> section)
{
    // The local keeps the opened source alive while ScanIni reads it through a raw pointer.
    const auto source = testing::Chunked(file, chunk).opener();
    return ScanIni(source.get(), section);
}

// However many keys a section holds, at most kMaxKeptKeys are kept, each with at most
// kKeptValueBytes of its value.
TEST(ScanIniTest, WhatIsKeptIsBounded)
{
    std::string file = "[parametres]\n";
    // Three times the kept number of keys, each value twice the kept length, so both limits are
    // passed.
    for (std::size_t i = 0; i < 3 * kMaxKeptKeys; ++i)
        file += "key" + std::to_string(i) + "=" + std::string(kKeptValueBytes * 2, 'v') + "\n";
    const ScanResult scan = ScanInChunks(file, 4096, "parametres");
    EXPECT_TRUE(scan.Section.Found);
    EXPECT_TRUE(scan.Section.Overflowed);
    EXPECT_EQ(scan.Section.Keys.size(), kMaxKeptKeys);
    for (const auto& [name, value] : scan.Section.Keys) {
        ASSERT_TRUE(value) << name;
        EXPECT_EQ(value->Head.size(), kKeptValueBytes);
        EXPECT_EQ(value->Length, kKeptValueBytes * 2);
    }
}

// What the checker learns of the whole file, whatever the chunks.
TEST(ScanIniTest, FactsOfTheWholeFile)
{
    // Head is the text after any byte-order mark, converted to UTF-8 for UTF-16. A file with no
    // mark is reported as Windows1252, even when its bytes are valid UTF-8. A multibyte sequence
    // cut off at the end of the file is not counted as UTF-8.
    const struct {
        const char* name;
        std::string file;
        TextEncoding encoding;
        bool ascii, utf8;
        std::string head;
    } cases[] = {
        {"ASCII", "[parametres]\ntitre=a\n", TextEncoding::Windows1252, true, true, "[parametres]\ntitre=a\n"},
        {"UTF-8 without a mark", "[parametres]\ntitre=\xc3\xa9t\xc3\xa9\n", TextEncoding::Windows1252, false, true,
         "[parametres]\ntitre=\xc3\xa9t\xc3\xa9\n"},
        {"Windows-1252", "[parametres]\ntitre=\xe9t\xe9\n", TextEncoding::Windows1252, false, false,
         "[parametres]\ntitre=\xe9t\xe9\n"},
        {"UTF-8 cut at the end", "titre=\xe2\x82", TextEncoding::Windows1252, false, false, "titre=\xe2\x82"},
        {"UTF-8 mark", "\xEF\xBB\xBF[parametres]\n", TextEncoding::Utf8, true, true, "[parametres]\n"},
        {"UTF-16 with a surrogate pair", std::string("\xFF\xFE[\0\x3D\xD8\x00\xDE]\0", 10),
         TextEncoding::Utf16LittleEndian, false, false, "[\xf0\x9f\x98\x80]"},
        {"mark alone", "\xFF\xFE", TextEncoding::Utf16LittleEndian, true, true, ""},
        {"two bytes", "ab", TextEncoding::Windows1252, true, true, "ab"},
        {"long", std::string(1000, 'x'), TextEncoding::Windows1252, true, true, std::string(kKeptHeadBytes, 'x')},
    };
    for (const auto& c : cases) {
        for (std::size_t chunk : {1, 2, 3, 4096}) {
            const ScanResult scan = ScanInChunks(c.file, chunk, std::nullopt);
            EXPECT_EQ(scan.Facts.Reading, FileStatus::Read) << c.name;
            EXPECT_EQ(scan.Facts.Encoding, c.encoding) << c.name;
            EXPECT_EQ(scan.Facts.Head, c.head) << c.name << ", chunks of " << chunk;
            // Ascii, Utf8 and TextBytes are checked only for files without a mark.
            if (c.encoding != TextEncoding::Windows1252) continue;
            EXPECT_EQ(scan.Facts.Ascii, c.ascii) << c.name;
            EXPECT_EQ(scan.Facts.Utf8, c.utf8) << c.name << ", chunks of " << chunk;
            EXPECT_EQ(scan.Facts.TextBytes, c.file.size()) << c.name;
        }
    }
    // A null source is a missing file, not an unreadable one.
    EXPECT_EQ(ScanIni(nullptr, "parametres").Facts.Reading, FileStatus::Missing);
}

} // namespace
} // namespace discmenu
