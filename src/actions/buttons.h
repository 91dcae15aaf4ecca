#pragma once
// The five buttons as data: what each does and which field of MenuState it launches. The
// click handler walks this table; so does every tool that shows the menu some other way.

#include <string>

#include "settings/menu_state.h"
#include "window/controls.h"

namespace discmenu {

enum class ButtonAction { OpenDocument, StartProgram, Quit };

struct ButtonRow {
    ControlId Button;
    ButtonAction Action;
    std::string MenuState::*Target; // none for "Quitter"
};

// In the order of the window, top to bottom on the left, then "Quitter".
inline constexpr ButtonRow kButtons[] = {
    {ControlId::Command1, ButtonAction::OpenDocument, &MenuState::File1},
    {ControlId::Command2, ButtonAction::OpenDocument, &MenuState::File2},
    {ControlId::Command4, ButtonAction::StartProgram, &MenuState::Exe1},
    {ControlId::Command5, ButtonAction::StartProgram, &MenuState::Exe2},
    {ControlId::Command3, ButtonAction::Quit, nullptr},
};

} // namespace discmenu
