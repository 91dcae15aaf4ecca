// The settings as written: auto.ini itself and its encoding, values the reads cut, numbers
// the menu reads otherwise than meant, "&" in the texts, and names that travel badly.

#include <limits>

#include "check/checks.h"
#include "check/words.h"
#include "settings/number.h"
#include "settings/settings.h"
#include "settings/text_encoding.h"

namespace discmenu::check {

namespace {

constexpr double kLargestSensibleTitlePoints = 150; // twice the height of the title's box already
// The numeric settings whose values CheckDecimalCommas examines for a decimal comma.
constexpr const char* kNumberKeys[] = {"taille police", "timer auto", "arret auto"};
// The settings whose values are file names; CheckNames tests each written one for a full-path form
// and for characters outside ASCII.
constexpr const char* kPathKeys[] = {"son", "image", "fichier1", "fichier2", "exe1", "exe2", "autoexe", "autofich"};

// The else-if chain gives at most one finding: an unreadable file wins over an empty one, and a
// missing [parametres] section is reported only when the file has text.
void CheckSettingsFile(const Disc& disc, Findings& findings)
{
    const FileFacts& facts = disc.Ini.Facts();
    if (facts.Reading == FileStatus::Unreadable)
        Report(findings, Severity::Error,
               "auto.ini cannot be read to its end (a read error): the menu ignores it, and every setting takes its default");
    else if (facts.TextBytes == 0)
        Report(findings, Severity::Warning, "there is no auto.ini, or it is empty: every setting takes its default");
    else if (!disc.Ini.HasSection(kSettingsSection))
        Report(findings, Severity::Warning, "auto.ini has no [parametres] section: every setting takes its default");
}

// The first key whose value holds a character Windows-1252 has not, with that character.
std::optional<std::pair<std::string_view, std::string>> FirstBeyond1252(const Disc& disc)
{
    // Keys are tried in kSettingKeys order, and a key is skipped when it has no written value or
    // when its whole text converts to Windows-1252. Otherwise the text is walked one UTF-8
    // character at a time: a lead byte plus the continuation bytes (10xxxxxx) after it. For "é"
    // (C3 A9), at 0 gives end 2.
    for (const SettingKey& row : kSettingKeys) {
        const auto written = Written(disc, row.Key);
        if (!written || Utf8ToWindows1252(written->Text)) continue;
        for (std::size_t at = 0; at < written->Text.size();) {
            std::size_t end = at + 1;
            while (end < written->Text.size() && (static_cast<unsigned char>(written->Text[end]) & 0xC0) == 0x80) ++end;
            const std::string character = written->Text.substr(at, end - at);
            // The first character that fails to convert on its own is returned with its key, so
            // later keys are never looked at.
            if (!Utf8ToWindows1252(character)) return std::pair{row.Key, character};
            at = end;
        }
    }
    return std::nullopt;
}

void CheckEncoding(const Disc& disc, Findings& findings)
{
    const FileFacts& facts = disc.Ini.Facts();
    switch (facts.Encoding) {
    case TextEncoding::Utf8: {
        // The lost section counts as an Error only when the head's first twelve bytes, folded by
        // FoldName, equal "[parametres]", which is exactly twelve characters. Any other first
        // section gives a Warning.
        const bool first = FoldName(std::string_view(facts.Head).substr(0, 12)) == "[parametres]";
        Report(findings, first ? Severity::Error : Severity::Warning,
               std::string("auto.ini starts with a UTF-8 byte-order mark, which Windows' reader does not skip: on Windows ") +
                   (first ? "[parametres] is not found and every setting takes its default" : "its first section is lost") +
                   "; save it as Windows-1252");
        break;
    }
    case TextEncoding::Utf16BigEndian:
        Report(findings, Severity::Warning, "auto.ini is UTF-16 big-endian, which Windows does not read; save it as Windows-1252");
        break;
    case TextEncoding::Utf16LittleEndian:
        // A warning is given only when some value has a character outside Windows-1252, and it is
        // tied to the first such key. Otherwise the encoding gets a Note.
        if (const auto beyond = FirstBeyond1252(disc))
            Report(findings, disc, Severity::Warning, beyond->first,
                   "auto.ini is UTF-16, which Windows reads through its ANSI code page: there " + Quoted(beyond->second) +
                       " has no character of Windows-1252 and shows as \"?\"");
        else
            Report(findings, Severity::Note,
                   "auto.ini is UTF-16: Windows reads it through its ANSI code page, and every character of its values "
                   "is in Windows-1252, so Western European systems read it as written");
        break;
    case TextEncoding::Windows1252:
        // A pure ASCII file reads the same in either encoding, so it is skipped. Only text that is
        // both non-ASCII and valid UTF-8 suggests UTF-8 saved without a byte-order mark.
        if (!facts.Ascii && facts.Utf8)
            Report(findings, Severity::Warning,
                   "auto.ini is UTF-8 without a byte-order mark: it is read as Windows-1252, so \"\u00e9\" shows as "
                   "\"\u00c3\u00a9\"; save it as Windows-1252");
        break;
    }
}

void CheckCuts(const Disc& disc, Findings& findings)
{
    // A UTF-8 file's limits count bytes, where an accented letter takes two.
    const bool bytes = disc.Ini.Encoding() == TextEncoding::Utf8;
    for (const SettingKey& row : kSettingKeys) {
        const auto written = Written(disc, row.Key);
        if (!written) continue;
        // Delivered is what the menu's read returns for this key. Used is that text cut at its
        // first NUL.
        const std::string delivered = Delivered(disc, row);
        const std::string used = CutAtNul(delivered);
        // The limit is one less than ReadSize: a ReadSize of 256 is reported as "255 characters",
        // or "255 bytes" in a UTF-8 file.
        const std::string limit = std::to_string(row.ReadSize - 1) + (bytes ? " bytes" : " characters");
        // A value that is both cut and holds a NUL gets only the cut finding. Its quoted text is
        // still the NUL-cut one the menu uses.
        if (!written->Whole || delivered != written->Text)
            Report(findings, disc, Severity::Warning, row.Key,
                   "only its first " + limit + " are read" +
                       (bytes ? " (a UTF-8 file counts bytes, and an accented letter takes two)" : "") +
                       ": the menu reads " + Quoted(used));
        else if (used != delivered)
            Report(findings, disc, Severity::Warning, row.Key,
                   "it holds a NUL character, where the menu's reading ends: the menu reads " + Quoted(used));
    }
}

// The launch delay the menu derives from `text`, or nullopt where it cannot (16-bit overflow).
std::optional<int> LaunchDelayOf(const std::string& text)
{
    // NumericValue reads the text as the menu does. RoundToInt16 throws HostError outside the
    // 16-bit range, and that becomes nullopt, so CheckDelays then makes no comparison for this
    // value.
    try {
        return RoundToInt16(NumericValue(text));
    } catch (const HostError&) {
        return std::nullopt;
    }
}

void CheckDecimalCommas(const Disc& disc, Findings& findings)
{
    for (const char* key : kNumberKeys) {
        if (!Written(disc, key)) continue;
        const std::string text = MenuValue(disc, key);
        // The fix is offered only for the digits-comma-digits form. The quoted reading is what
        // NumericValue makes of the original, so "12,5" is reported as read 12 with "12.5" as the
        // fix.
        if (const auto fixed = WithDecimalPeriod(text))
            Report(findings, disc, Severity::Warning, key,
                   "the comma ends the number, so the menu reads " + NumberText(NumericValue(text)) + ": write " +
                       Quoted(*fixed) + ", with a period");
    }
}

void CheckDelays(const Disc& disc, Findings& findings)
{
    // A start-up failure is attributed to "timer auto" and ends the check. None of the delay
    // comparisons below is made then.
    if (disc.StartupFailure) {
        Report(findings, disc, Severity::Error, "timer auto",
               "outside -32768..32767, which the menu cannot count: it shows an error box (" +
                   Quoted(*disc.StartupFailure) + ") and does not start");
        return;
    }
    const MenuState& state = disc.State;
    if (Written(disc, "timer auto")) {
        const auto launch = LaunchDelayOf(MenuValue(disc, "timer auto"));
        // A difference between the rounded written delay and state.LaunchAfter means the menu
        // moved it to a bound. A written value below the result names the shortest delay; a value
        // above it names the longest.
        if (launch && *launch != state.LaunchAfter)
            Report(findings, disc, Severity::Warning, "timer auto",
                   (*launch < state.LaunchAfter ? "the shortest delay is " + Seconds(kShortestLaunchAfter)
                                                : "the longest delay is " + Seconds(kLongestLaunchAfter)) +
                       ": the automatic launch happens after " + Seconds(state.LaunchAfter));
    }
    if (Written(disc, "arret auto")) {
        // The written quit delay is compared unrounded, as a double. When it exceeds the menu's
        // value, the longest delay is named; otherwise the minimum after the launch is named. The
        // message shows QuitAfter rounded to int32.
        const double quit = NumericValue(MenuValue(disc, "arret auto"));
        if (quit != state.QuitAfter)
            Report(findings, disc, Severity::Warning, "arret auto",
                   (quit > state.QuitAfter ? "the longest delay is " + Seconds(kLongestQuitAfter)
                                           : "the menu ends itself at least " + Seconds(kLeastQuitAfterLaunch) +
                                                 " after its automatic launch") +
                       ": it ends itself after " + Seconds(RoundToInt32(state.QuitAfter)) + ", unless a button was pressed");
    }
}

void CheckTitleSize(const Disc& disc, Findings& findings)
{
    if (!Written(disc, "taille police")) return;
    const std::string text = MenuValue(disc, "taille police");
    const double size = disc.Window.TitleSize;
    const bool measured = disc.Title && !disc.Title->Family.empty();
    // Order matters: text not starting with a number is reported first, then the window's
    // TitleSize at or below 0, then oversize. The last two use the size the window holds, not the
    // text.
    if (!StartsWithNumber(text))
        Report(findings, disc, Severity::Warning, "taille police", "not a number, so the menu reads 0 and shows no title");
    else if (size <= 0)
        Report(findings, disc, Severity::Warning, "taille police", "the menu shows no title at a size of 0 or less");
    else if (size > kLargestSensibleTitlePoints && !measured)
        Report(findings, disc, Severity::Warning, "taille police", "far too large for the title's box");
}

// Where a text has an "&" on its own, which shows nothing and underlines what follows it.
std::optional<std::size_t> LoneAmpersand(std::string_view text)
{
    // A pair "&&" is stepped over as a unit, and an "&" in the last position is never returned
    // because the loop stops one short. In "A&&B&C", the pair at 1 is skipped and 4 is returned.
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != '&') continue;
        if (text[at + 1] != '&') return at;
        ++at;
    }
    return std::nullopt;
}

// Every line at once: the text as it reads, "&" and all.
class NoWidth : public TextMeasure {
public:
    double Width(std::string_view) const override { return 0; }
    int LineHeight() const override { return 0; }
    int Descent() const override { return 0; }
};

std::string AsItReads(std::string_view text)
{
    std::string reads;
    for (const TextLine& line : WrapText(text, std::numeric_limits<int>::max(), NoWidth()).Lines)
        reads += (reads.empty() ? "" : " ") + line.Shown;
    return reads;
}

void CheckAmpersands(const Disc& disc, Findings& findings)
{
    // The title is always checked, but a button caption only when the window shows that button.
    std::vector<std::pair<std::string_view, std::string>> texts = {{"titre", disc.Window.Title}};
    for (const LaunchButton& b : kLaunchButtons)
        if (disc.Window.Visible(b.Button)) texts.emplace_back(b.CaptionKey, disc.Window.Captions.at(b.Button));
    for (const auto& [key, text] : texts) {
        const auto at = LoneAmpersand(text);
        if (!at) continue;
        // Reading at+1 is in range, because LoneAmpersand returns only positions with a character
        // after them.
        const char next = text[*at + 1];
        const std::string underlined = next == ' ' ? "a blank" : Quoted(std::string_view(text).substr(*at + 1, 1));
        Report(findings, disc, Severity::Warning, key,
               "a lone \"&\" is not shown: it underlines what follows it (" + underlined + "), so this reads " +
                   Quoted(AsItReads(text)) + "; write \"&&\" for an \"&\"");
    }
}

// The first character of `text` outside ASCII.
std::string FirstNonAscii(const std::string& text)
{
    // All leading ASCII bytes are skipped, then the lead byte is taken with its continuation
    // bytes: "Café" gives "é" (two bytes). An all-ASCII text yields an empty string, and
    // CheckNames calls this only for non-ASCII values.
    std::size_t at = 0;
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return text.substr(at, end - at);
}

void CheckNames(const Disc& disc, Findings& findings)
{
    for (const char* key : kPathKeys) {
        if (!Written(disc, key)) continue;
        const std::string value = MenuValue(disc, key);
        // A value counts as full when it starts with "/" or "\", or has ":" as its second
        // character as in "D:\menu.exe". "C:file" counts too.
        const bool absolute = !value.empty() && (value[0] == '/' || value[0] == '\\' || (value.size() > 1 && value[1] == ':'));
        if (absolute)
            Report(findings, disc, Severity::Warning, key,
                   "this looks like a full path, but every name is taken from the disc's own folder");
        // This is independent of the full-path test, so one value can get both warnings.
        if (!IsAscii(value))
            Report(findings, disc, Severity::Warning, key,
                   "the name holds " + Quoted(FirstNonAscii(value)) +
                       ", which Windows reads through the code page of the system it runs on: the file is found where "
                       "that code page is the one auto.ini was saved in (Windows-1252 in Western Europe) and missed "
                       "elsewhere; plain names (A-Z, 0-9, \"-\", \"_\", \".\") work everywhere");
    }
}

} // namespace

// Each check reads only the disc and adds its own findings. None reads another's, so each can be
// changed alone.
void CheckSettings(const Disc& disc, Findings& findings)
{
    CheckSettingsFile(disc, findings);
    CheckEncoding(disc, findings);
    CheckCuts(disc, findings);
    CheckDecimalCommas(disc, findings);
    CheckDelays(disc, findings);
    CheckTitleSize(disc, findings);
    CheckAmpersands(disc, findings);
    CheckNames(disc, findings);
}

} // namespace discmenu::check
