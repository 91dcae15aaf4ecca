#pragma once
// The four launch buttons in one table: the control, the key of its caption, the key,
// default and field of what it launches, and whether that is a document or a program.
// The settings reads, the click handler, the disc checker and the tests derive from it,
// so a fifth launch button is one more row.

#include <string>
#include <string_view>

#include "settings/menu_state.h"
#include "window/controls.h"

namespace discmenu {

enum class LaunchKind { Document, Program };

struct LaunchButton {
    ControlId Button;
    std::string_view CaptionKey;
    std::string_view TargetKey;
    std::string_view TargetDefault;
    std::string MenuState::*Target;
    LaunchKind Kind;
};

// Top to bottom on the window, which is also the order of their settings reads.
inline constexpr LaunchButton kLaunchButtons[] = {
    {ControlId::Command1, "cmdfich1", "fichier1", "index.html", &MenuState::File1, LaunchKind::Document},
    {ControlId::Command2, "cmdfich2", "fichier2", "index.html", &MenuState::File2, LaunchKind::Document},
    {ControlId::Command4, "cmdexe1", "exe1", "vardeline.exe", &MenuState::Exe1, LaunchKind::Program},
    {ControlId::Command5, "cmdexe2", "exe2", "index.html", &MenuState::Exe2, LaunchKind::Program},
};

// The row of `button`, or null for a control that launches nothing ("Quitter" among them).
const LaunchButton* FindLaunchButton(ControlId button);

} // namespace discmenu
