// What the menu loads and launches: the picture, each button's document or program, the
// automatic launch and the sound, judged for each system the disc carries the menu for.

#include "check/checks.h"
#include "check/words.h"
#include "host/host_posix.h"
#include "settings/number.h"
#include "window/design.h"

namespace discmenu::check {

namespace {

// What happens on each system, said once when it is the same on all of them.
struct Outcome {
    // Empty means the program starts on that platform; ProgramOutcomes keeps only outcomes whose
    // Problem is set.
    std::string Problem;
    std::string Started; // the file started there, when it is not the one named
    // When false, CheckProgram reports a warning instead of an error.
    bool Certain = true;
};

// Gives one entry per platform where JudgeProgram finds a problem, so an empty result means the
// program starts on every platform. Started is filled only when the file actually started differs,
// by its on-disc name, from the named path once resolved.
std::vector<std::pair<Platform, Outcome>> ProgramOutcomes(const Disc& disc, const std::string& path)
{
    std::vector<std::pair<Platform, Outcome>> outcomes;
    for (Platform platform : disc.Platforms) {
        const ProgramVerdict verdict = JudgeProgram(path, platform);
        if (verdict.Problem.empty()) continue;
        const bool other = OnDisc(disc, verdict.Started) != OnDisc(disc, ResolvePath(path));
        outcomes.push_back({platform, {verdict.Problem, other ? OnDisc(disc, verdict.Started) : "", verdict.Certain}});
    }
    return outcomes;
}

// True only if every platform has an outcome, all of them share the first one's Problem, and none
// started another file; Certain is not compared.
bool SameEverywhere(const std::vector<std::pair<Platform, Outcome>>& outcomes, std::size_t platforms)
{
    if (outcomes.size() != platforms) return false;
    for (const auto& [platform, outcome] : outcomes)
        if (outcome.Problem != outcomes.front().second.Problem || !outcome.Started.empty()) return false;
    return true;
}

// `who` starts `path`: one finding for each system where that fails, or one for all.
void CheckProgram(const Disc& disc, Findings& findings, std::string_view key, const std::string& who,
                  const std::string& path, const std::string& consequence)
{
    const auto outcomes = ProgramOutcomes(disc, path);
    const std::string named = who + " starts " + OnDisc(disc, path);
    // More than one outcome is required, so a disc built for a single system still names that
    // system. Example: Windows and Linux both reporting "is not a program" give one error with no
    // "on ..." part. The summary is always an Error, even when some outcomes are uncertain.
    if (outcomes.size() > 1 && SameEverywhere(outcomes, disc.Platforms.size())) {
        Report(findings, disc, Severity::Error, key, named + ", which " + outcomes.front().second.Problem + ": " + consequence);
        return;
    }
    for (const auto& [platform, outcome] : outcomes) {
        const std::string on = std::string("on ") + NameOf(platform);
        // When another file was started, the text already says "on X", so the consequence below
        // does not repeat it.
        const std::string which = outcome.Started.empty()
                                      ? named + ", which " + outcome.Problem
                                      : named + "; " + on + " the menu starts its Linux twin " + outcome.Started +
                                            " instead, which " + outcome.Problem;
        Report(findings, disc, outcome.Certain ? Severity::Error : Severity::Warning, key,
               which + ": " + (outcome.Started.empty() ? on + ", " : "") + consequence);
    }
}

std::string Captioned(const Disc& disc, const LaunchButton& b)
{
    return PlaceOf(b) + " (" + Quoted(disc.Window.Captions.at(b.Button)) + ")";
}

void CheckPicture(const Disc& disc, Findings& findings)
{
    const std::string name = OnDisc(disc, disc.Window.PicturePath);
    // A missing file is explained by WhyNotThere; only a file that is present but failed to load
    // quotes the loader's reason. Returning here also skips the size check, which needs
    // Background.
    if (disc.PictureFailure) {
        const std::string missing = WhyNotThere(disc.Window.PicturePath);
        const std::string why = missing.empty() ? "cannot be shown (" + Quoted(disc.PictureFailure->Reason()) + ")" : missing;
        Report(findings, disc, Severity::Error, "image",
               "the picture " + name + " " + why + ": the menu shows an error box and does not start");
        return;
    }
    const int w = disc.Background->WidthPixels(), h = disc.Background->HeightPixels();
    // Example: 800 x 600 exceeds both sides and gives "cut off"; 640 x 400 is short in height and
    // gives "bands". A mix such as 800 x 400 counts as smaller, because the smaller test is
    // evaluated first.
    if (w != kWindowWidthPixels || h != kWindowHeightPixels)
        Report(findings, disc, Severity::Warning, "image",
               "the picture is " + std::to_string(w) + " x " + std::to_string(h) + " pixels, not 640 x 480: " +
                   (w < kWindowWidthPixels || h < kWindowHeightPixels ? "light-yellow bands show beside it"
                                                                      : "it is cut off at the window's edges"));
}

// A program button whose target is not set starts its default, which for "exe2" is a page.
bool StartsAPageUnlessSet(const Disc& disc, const LaunchButton& b)
{
    // The default applies only while the key is unwritten, so a written target is judged as a
    // program instead.
    return b.Kind == LaunchKind::Program && !Written(disc, b.TargetKey) && b.TargetDefault.ends_with(".html");
}

void CheckButtons(const Disc& disc, Findings& findings)
{
    for (const LaunchButton& b : kLaunchButtons) {
        // Hidden buttons cannot be pressed and are skipped.
        if (!disc.Window.Visible(b.Button)) continue;
        // Target is a member pointer that picks this button's path field out of the menu state.
        const std::string& path = disc.State.*b.Target;
        const std::string who = Captioned(disc, b);
        if (StartsAPageUnlessSet(disc, b)) {
            Report(findings, disc, Severity::Error, b.TargetKey,
                   who + " is shown, but " + std::string(b.TargetKey) + " is not set: it starts " + OnDisc(disc, path) +
                       ", which is not a program, so pressing it shows an error box and ends the menu");
        } else if (b.Kind == LaunchKind::Program) {
            CheckProgram(disc, findings, b.TargetKey, who, path, "pressing it shows an error box and ends the menu");
        } else if (const std::string missing = WhyNotThere(path); !missing.empty()) {
            Report(findings, disc, Severity::Warning, b.TargetKey,
                   who + " opens " + OnDisc(disc, path) + ", which " + missing + ": pressing it does nothing");
        }
    }
}

// What the menu does on its own, left alone, and whether that is welcome.
void CheckAutomaticLaunch(const Disc& disc, Findings& findings)
{
    const MenuState& state = disc.State;
    const std::string after = "after " + Seconds(state.LaunchAfter) + ", unless a button was pressed, ";
    // A set autoexe takes over the automatic launch, so autofich is not checked at all.
    if (!state.AutoExe.empty()) {
        CheckProgram(disc, findings, "autoexe", "the automatic launch", state.AutoExe,
                     after + "the menu shows an error box and ends");
        return;
    }
    // The written value is what the messages quote, while existence is tested on state.AutoFile.
    const std::string value = MenuValue(disc, "autofich");
    if (value.empty()) {
        Report(findings, disc, Severity::Warning, "autofich",
               after + "the menu opens the disc's own folder in the file manager (Explorer on Windows): name the page "
                       "or folder the recipient wants anyway, usually the first button's");
    } else if (const std::string missing = WhyNotThere(state.AutoFile); !missing.empty()) {
        Report(findings, disc, Severity::Warning, "autofich",
               after + "the menu opens " + value + ", which " + missing + ": nothing opens");
    } else if (HasProgramExtension(value)) {
        Report(findings, disc, Severity::Warning, "autofich",
               after + "the menu opens the program " + value + " as a document, and Windows runs it, unasked: name a "
                       "page or folder here, and the program in autoexe only if it is welcome unasked");
    }
}

void CheckSound(const Disc& disc, Findings& findings)
{
    // With sound turned off, the sound file is never judged.
    if (disc.State.NoSound) return;
    std::vector<std::pair<Platform, std::string>> problems;
    for (Platform platform : disc.Platforms)
        if (std::string why = WhyNotPlayable(disc.State.SoundFile, platform); !why.empty())
            problems.emplace_back(platform, std::move(why));
    // Only the first and last reasons are compared; with two platforms that covers every one of
    // them.
    const bool everywhere = problems.size() == disc.Platforms.size() && problems.size() > 1 &&
                            problems.front().second == problems.back().second;
    const std::string sound = "the sound " + OnDisc(disc, disc.State.SoundFile) + " ";
    if (everywhere) {
        Report(findings, disc, Severity::Warning, "son",
               sound + problems.front().second + ": the desktop's default sound plays instead");
        return;
    }
    for (const auto& [platform, why] : problems)
        Report(findings, disc, Severity::Warning, "son",
               sound + why + ": on " + NameOf(platform) + ", the desktop's default sound plays instead");
}

// Every file the menu will use, with the key that names it.
std::vector<std::pair<std::string_view, std::string>> UsedFiles(const Disc& disc)
{
    // Follows the same choices as the checks above: the sound only when it is on, the visible
    // buttons only, and autoexe in place of autofich.
    std::vector<std::pair<std::string_view, std::string>> files = {{"image", disc.Window.PicturePath}};
    if (!disc.State.NoSound) files.emplace_back("son", disc.State.SoundFile);
    for (const LaunchButton& b : kLaunchButtons)
        if (disc.Window.Visible(b.Button)) files.emplace_back(b.TargetKey, disc.State.*b.Target);
    if (!disc.State.AutoExe.empty()) files.emplace_back("autoexe", disc.State.AutoExe);
    else files.emplace_back("autofich", disc.State.AutoFile);
    return files;
}

// The menu finds a file named with another case or with "\\"; other programs may not.
void CheckNamesAsWritten(const Disc& disc, Findings& findings)
{
    // Reports a file only when the exact name is missing but the lenient lookup finds it. A file
    // absent under both lookups is left to the other checks.
    for (const auto& [key, path] : UsedFiles(disc))
        if (!ExistsAsWritten(path) && ExistsOnWindows(path))
            Report(findings, disc, Severity::Warning, key,
                   OnDisc(disc, path) + " is found only by ignoring case or reading \"\\\" as \"/\": the menu copes, "
                                        "but other programs on a case-sensitive system will not");
}

} // namespace

void CheckLaunches(const Disc& disc, Findings& findings)
{
    CheckPicture(disc, findings);
    CheckButtons(disc, findings);
    CheckAutomaticLaunch(disc, findings);
    CheckSound(disc, findings);
    CheckNamesAsWritten(disc, findings);
}

} // namespace discmenu::check
