/*
 * Builds the key table from fixed rows and the launch buttons, then reads each key through
 * ProfileReader and turns its value into a MenuState field or a SettingsSink call before the next
 * read. ReadMenuSettings sets the order: BaseDir first, because Prepare and every derived path use
 * it; then all reads; then ClampDelays, which needs both delays already read.
 */
#include "settings/settings.h"

#include "settings/number.h"

namespace discmenu {

namespace {

// Read sizes for the launch rows; each read yields at most one character fewer than its size.
constexpr int kTargetReadSize = 32;
constexpr int kCaptionReadSize = 48;

constexpr SettingKey kFirstKeys[] = {
    {"titre", "Mes Photos", 64, Derivation::Title},
    {"taille police", "56", 64, Derivation::TitleSize},
    {"son", "", 64, Derivation::Sound},
    // 16, not 32: a picture name holds at most 15 characters.
    {"image", "pelorine.bmp", 16, Derivation::Picture},
};

constexpr SettingKey kLastKeys[] = {
    {"autoexe", "", 32, Derivation::PathOrEmpty, &MenuState::AutoExe},
    {"autofich", "index.html", 32, Derivation::Path, &MenuState::AutoFile},
    {"timer auto", "5", 64, Derivation::LaunchAfter},
    {"arret auto", "50", 64, Derivation::QuitAfter},
};

// Joins four fixed rows, then one target row and one caption row per launch button, then four
// closing rows; the 8 + 2 × buttons writes fill kSettingKeyCount exactly. Target rows carry the
// button's MenuState field, and caption rows carry its ControlId.
constexpr std::array<SettingKey, kSettingKeyCount> MakeSettingKeys()
{
    std::array<SettingKey, kSettingKeyCount> keys{};
    std::size_t next = 0;
    for (const SettingKey& key : kFirstKeys) keys[next++] = key;
    for (const LaunchButton& b : kLaunchButtons)
        keys[next++] = {b.TargetKey, b.TargetDefault, kTargetReadSize, Derivation::Path, b.Target};
    for (const LaunchButton& b : kLaunchButtons)
        keys[next++] = {b.CaptionKey, "", kCaptionReadSize, Derivation::Caption, nullptr, b.Button};
    for (const SettingKey& key : kLastKeys) keys[next++] = key;
    return keys;
}

} // namespace

const std::array<SettingKey, kSettingKeyCount> kSettingKeys = MakeSettingKeys();

namespace {

void Derive(const SettingKey& row, const std::string& value, MenuState& state, SettingsSink& sink)
{
    switch (row.Kind) {
    case Derivation::Title: sink.OnTitle(value); break;
    case Derivation::TitleSize:
        state.TitleSize = NumericValue(value);
        sink.OnTitleSize(state.TitleSize);
        break;
    // An empty "son" sets NoSound, and SoundFile still becomes BaseDir alone.
    case Derivation::Sound:
        state.NoSound = value.empty();
        state.SoundFile = state.BaseDir + value;
        break;
    case Derivation::Picture: sink.OnPicture(state.BaseDir + value); break;
    // Path and PathOrEmpty rows must carry a field pointer; every such row built above does.
    case Derivation::Path: state.*row.Field = state.BaseDir + value; break;
    case Derivation::Caption: sink.OnCaption(row.Button, value); break;
    case Derivation::PathOrEmpty: state.*row.Field = value.empty() ? std::string() : state.BaseDir + value; break;
    case Derivation::LaunchAfter: state.LaunchAfter = RoundToInt16(NumericValue(value)); break;
    case Derivation::QuitAfter: state.QuitAfter = NumericValue(value); break;
    }
}

} // namespace

// LaunchAfter 30 with QuitAfter 20 becomes 25 and 30; LaunchAfter 3 with QuitAfter 60 becomes 3
// and 50. The quit ceiling, 50, stays above the largest floor, 25 + 5, so the last clamp never
// undoes the third.
void ClampDelays(MenuState& state)
{
    if (state.LaunchAfter < kShortestLaunchAfter) state.LaunchAfter = kShortestLaunchAfter;
    if (state.LaunchAfter > kLongestLaunchAfter) state.LaunchAfter = kLongestLaunchAfter;
    if (state.QuitAfter < state.LaunchAfter + kLeastQuitAfterLaunch) state.QuitAfter = state.LaunchAfter + kLeastQuitAfterLaunch;
    if (state.QuitAfter > kLongestQuitAfter) state.QuitAfter = kLongestQuitAfter;
}

void LoadSettings(ProfileReader& profile, MenuState& state, SettingsSink& sink)
{
    for (const SettingKey& row : kSettingKeys)
        Derive(row, profile.ReadSetting(row.Key, row.Default, row.ReadSize), state, sink);
    ClampDelays(state);
}

} // namespace discmenu

namespace discmenu {

void ReadMenuSettings(Host& host, ProfileReader& profile, MenuState& state, SettingsSink& sink)
{
    RefreshBaseDir(state, host);
    profile.Prepare(state.BaseDir);
    LoadSettings(profile, state, sink);
}

} // namespace discmenu
