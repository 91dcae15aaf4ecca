/*
 * Renders the disc as it was read, together with the checks' findings, either as text or as one
 * JSON object carrying the same content. The text lists what the recipient sees and what the menu
 * does when left alone, then writes one line per finding and a summary. The JSON holds the verdict
 * counts, the findings and a "predicted" object built from the same disc fields. StatusOf maps
 * findings to the exit status used by both. WriteUnfinished keeps the same shapes when no disc
 * could be judged.
 */
#include "check/report.h"

#include "check/checks.h"
#include "check/json.h"
#include "check/words.h"
#include "host/host_posix.h"
#include "settings/number.h"

namespace discmenu::check {

namespace {

// The same sentence heads the text listing and fills the JSON "fonts" field.
constexpr const char* kFontsDiffer = "estimated with this system's fonts; Windows' fonts differ slightly";

const char* WordFor(Severity level)
{
    switch (level) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Note: return "note";
    }
    // Reached only for values outside the enum.
    return "";
}

int Count(const std::vector<Finding>& findings, Severity level)
{
    int count = 0;
    // Each comparison adds 1 when true.
    for (const Finding& finding : findings) count += finding.Level == level;
    return count;
}

// "fichier1=photos.htm", "titre=Un tr…" (300 bytes), "fichier1 not set (so "index.html")".
std::string Subject(const Finding& finding)
{
    // A finding without a key prints its message alone.
    if (finding.Key.empty()) return {};
    // An unset key is shown with the default the menu falls back on, taken from RowOf.
    if (!finding.Value) return finding.Key + " not set (so " + Quoted(RowOf(finding.Key).Default) + ")";
    const WrittenText& value = *finding.Value;
    if (value.Whole && value.Text.empty()) return finding.Key + " is empty";
    if (value.Whole) return finding.Key + "=" + value.Text;
    // A truncated value gets an ellipsis and its full byte count, for example "titre=Un tr… (300
    // bytes)".
    return finding.Key + "=" + value.Text + "\u2026 (" + std::to_string(value.Bytes) + " bytes)";
}

// What launching `path` does, for the listing: "opens photos.html", "starts viewer.bat".
std::string LaunchWords(const Disc& disc, LaunchKind kind, const std::string& path)
{
    // An empty on-disc name for a document means the disc's own folder.
    if (kind == LaunchKind::Document) return "opens " + (OnDisc(disc, path).empty() ? "the disc's own folder" : OnDisc(disc, path));
    std::string words = "starts " + OnDisc(disc, path);
    const ProgramVerdict linux = JudgeProgram(path, Platform::Linux);
    // The Linux name is added only when Linux starts another file, for example "starts setup.exe
    // (setup on Linux)".
    if (OnDisc(disc, linux.Started) != OnDisc(disc, ResolvePath(path))) words += " (" + OnDisc(disc, linux.Started) + " on Linux)";
    return words;
}

std::string TitleLine(const TitleLook& title, const Disc& disc)
{
    std::string line = "the title " + Quoted(title.Text) + " at taille police=" + NumberText(disc.State.TitleSize) + ": " +
                       std::to_string(title.Pixels) + " pixels high";
    if (title.Family.empty()) return line + " (not measured: no font here)";
    line += " in " + title.Family + ", ";
    if (title.WholeOnOneLine())
        line += "on one line (" + std::to_string(static_cast<int>(title.Block.Lines[0].Width + 0.5)) + " of the box's " +
                std::to_string(title.Box.Width) + " pixels)";
    else
        line += (title.Block.Lines.size() == 1 ? std::string("one line") : std::to_string(title.Block.Lines.size()) + " lines") +
                ", " + std::to_string(title.WholeLines) + " shown whole";
    // Contrast is given only when some pixels were measured.
    if (title.Contrast && title.Contrast->Pixels) line += "; contrast " + Ratio(title.Contrast->Average);
    return line;
}

void WriteSeen(std::ostream& out, const Disc& disc)
{
    // Every line is indented two blanks and passed through Printable.
    const auto say = [&](const std::string& line) { out << "  " << Printable(line) << '\n'; };
    out << "What the recipient sees (" << kFontsDiffer << "):\n";
    if (disc.Background)
        say("the picture " + OnDisc(disc, disc.Window.PicturePath) + ", " + std::to_string(disc.Background->WidthPixels()) +
            " x " + std::to_string(disc.Background->HeightPixels()) + " pixels");
    if (disc.Title) say(TitleLine(*disc.Title, disc));
    else say("no title");
    if (disc.Credit && disc.Credit->Contrast && disc.Credit->Contrast->Pixels)
        say("the credit line " + Quoted(disc.Credit->Text) + ": contrast " + Ratio(disc.Credit->Contrast->Average));
    // Buttons appear in kLaunchButtons order, and only those the window shows.
    for (const LaunchButton& b : kLaunchButtons)
        if (disc.Window.Visible(b.Button))
            say(PlaceOf(b) + " " + Quoted(disc.Window.Captions.at(b.Button)) + ": " +
                LaunchWords(disc, b.Kind, disc.State.*b.Target));
    say("\"Quitter\", at the right: ends the menu");
    // With sound on, the sound is listed even when it cannot play; the findings tell that.
    if (!disc.State.NoSound) say("the sound " + OnDisc(disc, disc.State.SoundFile) + ", once at start-up");
}

void WriteLeftAlone(std::ostream& out, const Disc& disc)
{
    // After either failure the menu shows an error box, so no timeline is given.
    if (disc.StartupFailure || disc.PictureFailure) {
        out << "The menu does not start: it shows an error box instead (below).\n";
        return;
    }
    const MenuState& s = disc.State;
    // autoexe takes precedence over autofich, as in the JSON "key" field.
    const std::string launch = s.AutoExe.empty() ? LaunchWords(disc, LaunchKind::Document, s.AutoFile)
                                                 : LaunchWords(disc, LaunchKind::Program, s.AutoExe);
    // The quit delay is rounded to a whole number before printing; the launch delay is printed as
    // stored.
    out << "Left alone, the menu:\n"
        << "  after " << Printable(Seconds(s.LaunchAfter)) << ": " << Printable(launch) << '\n'
        << "  after " << Seconds(RoundToInt32(s.QuitAfter)) << ": ends itself\n";
}

Json BoxJson(const PixelBox& box)
{
    return Json::Object().Set("left", box.Left).Set("top", box.Top).Set("width", box.Width).Set("height", box.Height);
}

Json LabelJson(const LabelLook& label)
{
    Json lines = Json::Array();
    for (const TextLine& line : label.Block.Lines)
        lines.Add(Json::Object().Set("text", line.Shown).Set("width", line.Width));
    // Left default-constructed when nothing was measured, as is every absent value below.
    Json contrast;
    if (label.Contrast && label.Contrast->Pixels)
        contrast = Json::Object()
                       .Set("average", label.Contrast->Average)
                       .Set("share_below_needed", label.Contrast->ShortShare)
                       .Set("needed", label.ContrastNeeded);
    return Json::Object()
        .Set("text", label.Text)
        .Set("measured", !label.Family.empty())
        .Set("font", label.Family)
        .Set("pixels", label.Pixels)
        .Set("box", BoxJson(label.Box))
        .Set("lines", std::move(lines))
        .Set("whole_lines", static_cast<int>(label.WholeLines))
        .Set("wider_than_box", label.WiderThanBox)
        .Set("contrast", std::move(contrast));
}

// An absent size becomes an empty Json rather than a number.
Json OptionalSize(const std::optional<int>& size) { return size ? Json(*size) : Json(); }

Json PredictedJson(const Disc& disc)
{
    const MenuState& s = disc.State;
    Json title;
    if (disc.Title)
        title = LabelJson(*disc.Title)
                    .Set("taille_police", s.TitleSize)
                    .Set("whole_on_one_line", disc.Title->WholeOnOneLine())
                    .Set("largest_size_on_one_line", OptionalSize(disc.Title->LargestOnOneLine))
                    .Set("largest_size_on_two_lines", OptionalSize(disc.Title->LargestOnTwoLines));
    Json picture;
    if (disc.Background)
        picture = Json::Object()
                      .Set("file", OnDisc(disc, disc.Window.PicturePath))
                      .Set("width", disc.Background->WidthPixels())
                      .Set("height", disc.Background->HeightPixels());
    Json buttons = Json::Array();
    for (const LaunchButton& b : kLaunchButtons)
        if (disc.Window.Visible(b.Button))
            buttons.Add(Json::Object()
                            .Set("place", PlaceOf(b))
                            .Set("caption_key", b.CaptionKey)
                            .Set("caption", disc.Window.Captions.at(b.Button))
                            .Set("target_key", b.TargetKey)
                            .Set("target", OnDisc(disc, s.*b.Target))
                            .Set("kind", b.Kind == LaunchKind::Program ? "program" : "document"));
    // Uses the same test as WriteLeftAlone, so text and JSON agree on whether the menu starts.
    const bool starts = !disc.StartupFailure && !disc.PictureFailure;
    Json automatic = Json::Object()
                         .Set("after_seconds", s.LaunchAfter)
                         .Set("key", s.AutoExe.empty() ? "autofich" : "autoexe")
                         .Set("kind", s.AutoExe.empty() ? "document" : "program")
                         .Set("target", OnDisc(disc, s.AutoExe.empty() ? s.AutoFile : s.AutoExe));
    // The automatic launch and the end time are reported only when the menu starts.
    return Json::Object()
        .Set("starts", starts)
        .Set("fonts", kFontsDiffer)
        .Set("picture", std::move(picture))
        .Set("title", std::move(title))
        .Set("credit", disc.Credit ? LabelJson(*disc.Credit) : Json())
        .Set("buttons", std::move(buttons))
        .Set("sound", s.NoSound ? Json() : Json(OnDisc(disc, s.SoundFile)))
        .Set("automatic_launch", starts ? std::move(automatic) : Json())
        .Set("ends_after_seconds", starts ? Json(RoundToInt32(s.QuitAfter)) : Json());
}

Json VerdictJson(int status, int errors, int warnings, int notes)
{
    return Json::Object().Set("status", status).Set("errors", errors).Set("warnings", warnings).Set("notes", notes);
}

} // namespace

int StatusOf(const std::vector<Finding>& findings)
{
    // Errors give 2 and warnings alone give 1; notes never change the status.
    return Count(findings, Severity::Error) ? 2 : Count(findings, Severity::Warning) ? 1 : 0;
}

void WriteText(std::ostream& out, const Disc& disc, const std::vector<Finding>& findings)
{
    out << "Checking " << Printable(disc.Directory) << "\n\n";
    WriteSeen(out, disc);
    WriteLeftAlone(out, disc);
    out << '\n';
    for (const Finding& finding : findings) {
        const std::string subject = Subject(finding);
        out << WordFor(finding.Level) << ": " << Printable(subject.empty() ? finding.Message : subject + ": " + finding.Message)
            << '\n';
    }
    // Notes are left out of the summary: a disc with only notes still reads "No problem found."
    const int errors = Count(findings, Severity::Error), warnings = Count(findings, Severity::Warning);
    if (errors + warnings == 0) out << "No problem found.\n";
    else out << errors << " error(s), " << warnings << " warning(s).\n";
}

void WriteJson(std::ostream& out, const Disc& disc, const std::vector<Finding>& findings)
{
    Json list = Json::Array();
    // Keyless and valueless findings get empty Json in place of strings, so every entry has the
    // same five fields.
    for (const Finding& finding : findings)
        list.Add(Json::Object()
                     .Set("severity", WordFor(finding.Level))
                     .Set("key", finding.Key.empty() ? Json() : Json(finding.Key))
                     .Set("value", finding.Value ? Json(finding.Value->Text) : Json())
                     .Set("value_whole", finding.Value ? Json(finding.Value->Whole) : Json())
                     .Set("message", finding.Message));
    const Json report = Json::Object()
                            .Set("folder", disc.Directory)
                            .Set("verdict", VerdictJson(StatusOf(findings), Count(findings, Severity::Error),
                                                        Count(findings, Severity::Warning), Count(findings, Severity::Note)))
                            .Set("findings", std::move(list))
                            .Set("predicted", PredictedJson(disc));
    out << report.Text() << '\n';
}

void WriteUnfinished(std::ostream& out, const std::string& why, bool json)
{
    // With an empty `why` the message ends after "finished".
    const std::string message = "the check could not be finished" + (why.empty() ? "" : ": " + why);
    if (!json) {
        out << "\nerror: " << Printable(message) << "\n1 error(s), 0 warning(s).\n";
        return;
    }
    // Mirrors a full report, with "folder" and "predicted" empty and a verdict of one error, so
    // tools can parse it the same way as a full report.
    const Json finding = Json::Object()
                             .Set("severity", "error")
                             .Set("key", Json())
                             .Set("value", Json())
                             .Set("value_whole", Json())
                             .Set("message", message);
    out << Json::Object()
               .Set("folder", Json())
               .Set("verdict", VerdictJson(2, 1, 0, 0))
               .Set("findings", Json::Array().Add(finding))
               .Set("predicted", Json())
               .Text()
        << '\n';
}

} // namespace discmenu::check
