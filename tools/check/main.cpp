// discmenu-check DIR: reads DIR/auto.ini exactly as the menu started from DIR will, prints
// what the menu will show and do, and what will go wrong. Exit status 0 when all is well,
// 1 with warnings only, 2 with errors. It never changes a file.

#include <stdlib.h>

#include <iostream>

#include "check/checks.h"
#include "frontend/fltk/fltk_host.h"
#include "settings/number.h"
#include "window/design.h"

namespace {

using namespace discmenu;
using namespace discmenu::check;

// The menu's own host, with DIR standing in for the program's directory.
class DirectoryHost : public FltkHost {
public:
    explicit DirectoryHost(std::string directory) : directory_(std::move(directory)) {}
    std::string ProgramDirectory() override { return directory_; }

private:
    std::string directory_;
};

// Every line of the report goes out here.
void Say(const std::string& line) { std::cout << Printable(line) << '\n'; }

void Print(std::string_view name, const std::string& value) { Say(std::string(name) + " = " + value); }

void PrintState(const Disc& disc)
{
    const MenuState& state = disc.State;
    Print("BaseDir", state.BaseDir);
    Print("File1", state.File1);
    Print("File2", state.File2);
    Print("Exe1", state.Exe1);
    Print("Exe2", state.Exe2);
    Print("SoundFile", state.SoundFile);
    Print("AutoExe", state.AutoExe);
    Print("AutoFile", state.AutoFile);
    Print("TitleSize", NumberText(state.TitleSize));
    Print("QuitAfter", NumberText(state.QuitAfter));
    Print("LaunchAfter", NumberText(state.LaunchAfter));
    Print("NoSound", state.NoSound ? "true" : "false");
    Print("Title", disc.Window.Title);
    Print("PicturePath", disc.Window.PicturePath);
    for (const LaunchButton& b : kLaunchButtons) {
        const auto caption = disc.Window.Captions.find(b.Button);
        Print(DesignOf(b.Button).Name, caption == disc.Window.Captions.end() ? "" : caption->second);
    }
}

std::string AbsoluteDirectory(const std::string& directory)
{
    char* real = realpath(directory.c_str(), nullptr);
    if (!real) return directory;
    std::string result = real;
    free(real);
    return result;
}

int Check(const std::string& directory)
{
    DirectoryHost host(AbsoluteDirectory(directory));
    const Disc disc = ReadDisc(host);
    PrintState(disc);
    Say("");
    Say("Buttons:");
    for (const std::string& line : VisibleButtons(disc)) Say("  " + line);
    Say("Left alone:");
    for (const std::string& line : Timeline(disc)) Say("  " + line);
    if (disc.StartupFailure) Say("  (the menu does not start)");

    const std::vector<Finding> findings = CheckDisc(disc, host);
    int errors = 0, warnings = 0;
    Say("");
    for (const Finding& finding : findings) {
        const bool error = finding.Level == Severity::Error;
        (error ? errors : warnings)++;
        Say((error ? "error: " : "warning: ") + finding.Text);
    }
    Say(findings.empty() ? "No problem found."
                         : std::to_string(errors) + " error(s), " + std::to_string(warnings) + " warning(s).");
    return errors ? 2 : warnings ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: discmenu-check DIR\n"
                     "Reads DIR/auto.ini as the menu started from DIR will, and reports what will go wrong.\n";
        return 64;
    }
    // Whatever a disc holds, its author gets a verdict: a failure of the checker itself (no
    // memory left, say) is reported as an error of the disc it could not judge.
    try {
        return Check(argv[1]);
    } catch (const std::exception& failure) {
        Say("");
        Say(std::string("error: the check could not be finished: ") + failure.what());
    } catch (...) {
        Say("");
        Say("error: the check could not be finished");
    }
    Say("1 error(s), 0 warning(s).");
    return 2;
}
