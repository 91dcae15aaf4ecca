/*
 * Runs every group of checks over one disc and orders what they find, and holds two helpers the
 * checks share for writing paths and values into the report.
 */
#include "check/checks.h"

#include <algorithm>

#include "check/looks.h"
#include "settings/text_encoding.h"

namespace discmenu::check {

std::vector<Finding> CheckDisc(const Disc& disc)
{
    Findings findings;
    CheckSettings(disc, findings);
    CheckLaunches(disc, findings);
    CheckLooks(disc, findings);
    CheckMedium(disc, findings);
    // stable_sort keeps each level's findings in the order the checks made them; Severity declares
    // Error last, so > puts errors first and notes last.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.Level > b.Level; });
    return findings;
}

std::string OnDisc(const Disc& disc, const std::string& path)
{
    // A path outside the disc's folder comes back whole.
    return path.starts_with(disc.Directory) ? path.substr(disc.Directory.size()) : path;
}

std::string Printable(std::string_view text)
{
    std::string out;
    for (const char c : ValidUtf8(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
            continue;
        }
        static constexpr char kHex[] = "0123456789abcdef";
        // Control bytes and DEL become four characters, so 0x1B is written as \x1b.
        out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
    }
    return out;
}

} // namespace discmenu::check
