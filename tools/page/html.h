#pragma once
// The menu page as HTML: one file, UTF-8, no script, no network; it works from file://.

#include <string>
#include <string_view>

#include "page/page.h"

namespace discmenu::page {

// Text for an element or an attribute: & < > " ' as entities.
std::string EscapeHtml(std::string_view text);

// A relative URL for a file of the disc: every byte but letters, digits, "-._~" and the
// "/" between folders percent-encoded, so that blanks, accents, "#", "?", "%" and ":"
// all reach the file.
std::string EncodeRelativeUrl(std::string_view name);

// A caption with the buttons' "&" rule: "&&" shows "&", "&x" shows x underlined.
std::string CaptionHtml(std::string_view caption);

// The caption as a line of plain text, for the page's own title.
std::string CaptionText(std::string_view caption);

std::string RenderPage(const MenuPage& page);

} // namespace discmenu::page
