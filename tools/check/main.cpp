// discmenu-check [--json] FOLDER: reads FOLDER/auto.ini exactly as the menu started from
// FOLDER will, says what the recipient will see and what the menu does left alone, and
// reports what will go wrong. It never changes a file.

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string_view>

#include "check/checks.h"
#include "check/fltk_look.h"
#include "check/report.h"
#include "disc_host.h"

namespace {

using namespace discmenu;
using namespace discmenu::check;

constexpr int kUsageError = 64; // EX_USAGE

constexpr std::string_view kUsage =
    "usage: discmenu-check [--json] FOLDER\n"
    "Reads FOLDER/auto.ini as the menu started from FOLDER will, says what the recipient will\n"
    "see and what the menu does when left alone, then reports each problem on a line:\n"
    "  error:    the menu will not start, or a button or the automatic launch will end it\n"
    "  warning:  it works, but probably not as you meant\n"
    "  note:     worth knowing; changes no verdict\n"
    "The title's fit and contrast are estimated with this system's fonts.\n"
    "  --json    the same findings and predictions as JSON, for tools\n"
    "Exit status: 0 all well, 1 warnings only, 2 errors, 64 a usage error.\n";

struct Options {
    bool Json = false;
    std::string Folder;
};

int UsageError(const std::string& message)
{
    std::cerr << "discmenu-check: " << Printable(message) << '\n' << kUsage.substr(0, kUsage.find('\n') + 1);
    return kUsageError;
}

// Why `folder` cannot be checked; empty when it is a folder.
std::string WhyNotAFolder(const std::string& folder)
{
    struct stat info;
    if (stat(folder.c_str(), &info) != 0)
        return errno == ENOENT ? "no folder " + folder : folder + ": " + std::strerror(errno);
    if (S_ISREG(info.st_mode)) {
        const std::size_t slash = folder.find_last_of('/');
        const bool settings = folder.substr(slash == std::string::npos ? 0 : slash + 1) == "auto.ini";
        return folder + " is a file, not a folder: give the folder that holds auto.ini" +
               (settings ? " (" + (slash == std::string::npos ? std::string(".") : folder.substr(0, slash + 1)) + ")" : "");
    }
    if (!S_ISDIR(info.st_mode)) return folder + " is not a folder";
    return {};
}

int Check(const Options& options)
{
    DiscHost host(AbsoluteDirectory(options.Folder));
    FltkLook look;
    const Disc disc = ReadDisc(host, look);
    const std::vector<Finding> findings = CheckDisc(disc);
    if (options.Json) WriteJson(std::cout, disc, findings);
    else WriteText(std::cout, disc, findings);
    return StatusOf(findings);
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    bool onlyFolders = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!onlyFolders && (arg == "--help" || arg == "-h")) {
            std::cout << kUsage;
            return 0;
        }
        if (!onlyFolders && arg == "--json") options.Json = true;
        else if (!onlyFolders && arg == "--") onlyFolders = true;
        else if (!onlyFolders && arg.size() > 1 && arg[0] == '-') return UsageError("unknown option " + arg);
        else if (!options.Folder.empty()) return UsageError("one folder at a time");
        else options.Folder = arg;
    }
    if (options.Folder.empty()) return UsageError("no folder given");
    if (const std::string why = WhyNotAFolder(options.Folder); !why.empty()) return UsageError(why);
    // Whatever a disc holds, its author gets a verdict: a failure of the checker itself (no
    // memory left, say) is reported as an error of the disc it could not judge.
    try {
        return Check(options);
    } catch (const std::exception& failure) {
        WriteUnfinished(std::cout, failure.what(), options.Json);
    } catch (...) {
        WriteUnfinished(std::cout, "", options.Json);
    }
    return 2;
}
