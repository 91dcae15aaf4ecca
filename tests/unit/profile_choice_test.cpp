/*
 * Tests ChooseProfileReader, which picks the system's reader, ours or plain defaults for a
 * settings file from an open byte source and the size measured when it was opened. Each table case
 * builds a fake source that hands out its bytes in chunks of a given size and fails its reads from
 * a given offset, then checks the choice. A file up to the bound keeps the system's reader only
 * when every read succeeds, and a failed read gives Defaults. A file beyond the bound, whether by
 * its measured size or by the bytes it actually yields, gets ours.
 */
#include <gtest/gtest.h>

#include <string>

#include "fake_source.h"
#include "host/profile_choice.h"

namespace discmenu {
namespace {

using testing::Chunked;
using testing::kNeverFails;

// The last size the system's reader keeps: kBound bytes gives System, kBound + 1 gives Ours.
constexpr std::size_t kBound = kSystemProfileMaxBytes;

TEST(ProfileChoiceTest, OrdinaryFilesKeepTheSystemReaderOthersDoNot)
{
    const std::string small = "[parametres]\r\ntitre=Vacances\r\n";
    const struct {
        const char* name;
        std::string bytes;
        // May differ from bytes.size(): measured at 100 but holding kBound + 1 bytes still gives
        // Ours, so the bytes read count too.
        std::uint64_t size; // as measured when the file was opened
        std::size_t chunk;
        std::size_t failAt;
        ProfileChoice expected;
    } cases[] = {
        {"empty", "", 0, 4096, kNeverFails, ProfileChoice::System},
        {"a few hundred bytes", small, small.size(), 4096, kNeverFails, ProfileChoice::System},
        {"one byte at a time", small, small.size(), 1, kNeverFails, ProfileChoice::System},
        {"exactly the bound", std::string(kBound, ';'), kBound, 65536, kNeverFails, ProfileChoice::System},
        {"one byte beyond the bound", std::string(kBound + 1, ';'), kBound + 1, 65536, kNeverFails, ProfileChoice::Ours},
        // Beyond the bound nothing is read here: a failing read would otherwise say Defaults.
        {"2 GB, never read", small, 2ull << 30, 4096, 0, ProfileChoice::Ours},
        {"grown past the bound since it was measured", std::string(kBound + 1, ';'), 100, 4096, kNeverFails,
         ProfileChoice::Ours},
        {"a read error at the start", small, small.size(), 4096, 0, ProfileChoice::Defaults},
        {"a read error inside", small, small.size(), 4, 10, ProfileChoice::Defaults},
        {"a read error at the end", small, small.size(), 4096, small.size(), ProfileChoice::Defaults},
        {"a read error near the bound", std::string(kBound, ';'), kBound, 65536, kBound - 1, ProfileChoice::Defaults},
    };
    // Each case opens its own source, so no read position or failure carries over from one case to
    // the next.
    for (const auto& c : cases) {
        const auto file = Chunked(c.bytes, c.chunk, c.failAt);
        const auto source = file.opener();
        EXPECT_EQ(ChooseProfileReader(source.get(), c.size), c.expected) << c.name;
    }
}

TEST(ProfileChoiceTest, NoFileGivesEveryDefault)
{
    // With no source at all there is nothing to read, and the answer is Defaults rather than the
    // system's reader.
    EXPECT_EQ(ChooseProfileReader(nullptr, 0), ProfileChoice::Defaults);
}

} // namespace
} // namespace discmenu
