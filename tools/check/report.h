#pragma once
// The checker's report: for the author, what the recipient will see and what the menu does
// when left alone, then each finding and a verdict; for tools (--json), the same findings
// and predictions as JSON with stable field names.

#include <ostream>
#include <vector>

#include "check/disc.h"
#include "check/findings.h"

namespace discmenu::check {

// 0: all well (notes aside); 1: warnings only; 2: errors.
int StatusOf(const std::vector<Finding>& findings);

void WriteText(std::ostream& out, const Disc& disc, const std::vector<Finding>& findings);

void WriteJson(std::ostream& out, const Disc& disc, const std::vector<Finding>& findings);

// A verdict when the check itself could not be finished (no memory left, say), in either form.
void WriteUnfinished(std::ostream& out, const std::string& why, bool json);

} // namespace discmenu::check
