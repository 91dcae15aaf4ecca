/*
 * Finds the table row whose Button equals the given control by a linear search, returning a
 * pointer into kLaunchButtons or null.
 */
#include "settings/launch_buttons.h"

#include <algorithm>
#include <iterator>

namespace discmenu {

const LaunchButton* FindLaunchButton(ControlId button)
{
    const auto row = std::find_if(std::begin(kLaunchButtons), std::end(kLaunchButtons),
                                  [button](const LaunchButton& b) { return b.Button == button; });
    return row == std::end(kLaunchButtons) ? nullptr : &*row;
}

} // namespace discmenu
