// The five buttons. Every launch button stops Timer1 for good, which cancels whatever the
// automatic sequence has not done yet; "Quitter" ends at once.

#include "settings/launch_buttons.h"
#include "window/form1.h"

namespace discmenu {

void Form1::OpenDocument(const std::string& path)
{
    host_.OpenDocument(window_.Handle(), nullptr, path, nullptr, state_.BaseDir, kShowNormal);
}

void Form1::Click(ControlId button)
{
    if (button == ControlId::Command3) {
        host_.EndProgram();
        return;
    }
    const LaunchButton* row = FindLaunchButton(button);
    if (!row) return;
    switch (row->Kind) {
    case LaunchKind::Document:
        RefreshBaseDir(state_, host_);
        OpenDocument(state_.*row->Target);
        break;
    case LaunchKind::Program:
        // A program that cannot be started throws before the timer is stopped.
        host_.StartProgram(state_.*row->Target, kShowNormal);
        break;
    }
    window_.StopTimer();
}

} // namespace discmenu
