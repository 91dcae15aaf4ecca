#pragma once
// The author's words, in which the checker reports: settings as auto.ini writes them,
// buttons by their place on the window, times in seconds. Never the program's own names.

#include <optional>
#include <string>
#include <string_view>

#include "settings/launch_buttons.h"

namespace discmenu::check {

std::string Quoted(std::string_view text);

// "the first button" for the top one, and so on down the window, from the button's row in
// the table of launch buttons (which lists them top to bottom).
std::string PlaceOf(const LaunchButton& button);

// A contrast ratio to a tenth: "4.5:1", "2.0:1".
std::string Ratio(double ratio);

// "1 second", "5 seconds", "12.5 seconds".
std::string Seconds(double seconds);

// What a number written with a decimal comma ("12,5", which the menu reads as 12) means
// with the period the menu reads ("12.5"); nullopt when `text` has no such comma.
std::optional<std::string> WithDecimalPeriod(std::string_view text);

} // namespace discmenu::check
