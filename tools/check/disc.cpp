/*
 * Builds a Disc by running the menu's own settings reader over the program directory, then adds
 * the raw settings file, the platforms carried, the FAT mount, the loaded picture and the look of
 * its labels. Report appends findings that carry each key's value as written.
 */
#include "check/disc.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "check/findings.h"
#include "check/looks.h"
#include "host/host_posix.h"

namespace discmenu::check {

namespace {

// The systems the disc carries the menu for; a disc with neither binary yet is for both.
std::vector<Platform> PlatformsOf(const std::string& directory)
{
    std::vector<Platform> platforms;
    // A file named discmenu marks the Linux menu, discmenu.exe the Windows one.
    if (ExistsOnWindows(directory + "discmenu")) platforms.push_back(Platform::Linux);
    if (ExistsOnWindows(directory + "discmenu.exe")) platforms.push_back(Platform::Windows);
    if (platforms.empty()) platforms = {Platform::Linux, Platform::Windows};
    return platforms;
}

// The picture, as start-up loads it right after reading its name.
void LoadBackground(Disc& disc, Host& host)
{
    try {
        disc.Background = host.LoadPictureFile(disc.Window.PicturePath);
    } catch (const HostError& error) {
        // A picture that fails to load is kept as a failure rather than thrown, so the rest of the
        // disc is still read and reported.
        disc.PictureFailure = error;
    } catch (const std::bad_alloc&) {
        // Running out of memory on a picture becomes the same kind of failure the host reports,
        // with its own reason.
        disc.PictureFailure = HostError(ErrorText::LoadPicture, disc.Window.PicturePath,
                                        ComposedReason{"it needs more memory than this machine gives", ""});
    }
}

} // namespace

bool WindowValues::Visible(ControlId button) const
{
    const auto caption = Captions.find(button);
    return caption != Captions.end() && !caption->second.empty();
}

Disc ReadDisc(Host& host, WindowLook& look)
{
    Disc disc;
    ProfileReader profile(host);
    try {
        ReadMenuSettings(host, profile, disc.State, disc.Window);
    } catch (const HostError& error) {
        // A settings error is recorded, not rethrown; reading goes on with whatever State and
        // Window had received.
        disc.StartupFailure = error.What();
    }
    disc.Directory = disc.State.BaseDir;
    disc.Ini = IniFile(RegularFileOpener(ResolvePath(profile.IniPath())));
    disc.Platforms = PlatformsOf(disc.Directory);
    disc.FatMount = FatMountOf(disc.Directory);
    LoadBackground(disc, host);
    LookAt(disc, look);
    return disc;
}

std::optional<WrittenText> Written(const Disc& disc, std::string_view key)
{
    return disc.Ini.Written(kSettingsSection, key);
}

const SettingKey& RowOf(std::string_view key)
{
    // key must name a row of kSettingKeys.
    return *std::find_if(std::begin(kSettingKeys), std::end(kSettingKeys),
                         [&](const SettingKey& row) { return row.Key == key; });
}

std::string Delivered(const Disc& disc, const SettingKey& row)
{
    return disc.Ini.GetString(kSettingsSection, row.Key, row.Default, row.ReadSize);
}

// Delivered applies the row's default and read size; CutAtNul then drops everything from the first
// NUL, as the menu does.
std::string MenuValue(const Disc& disc, std::string_view key) { return CutAtNul(Delivered(disc, RowOf(key))); }

void Report(Findings& findings, const Disc& disc, Severity level, std::string_view key, std::string message)
{
    findings.push_back({level, std::string(key), Written(disc, key), std::move(message)});
}

void Report(Findings& findings, Severity level, std::string message)
{
    findings.push_back({level, {}, std::nullopt, std::move(message)});
}

} // namespace discmenu::check
