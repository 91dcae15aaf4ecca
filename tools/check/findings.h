#pragma once
// What the checker tells a disc's author: each finding with its severity, the auto.ini key
// it is about with its value as written, and a message in the author's words.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_file.h"

namespace discmenu::check {

struct Disc;

// Error: the menu will not start, or a button or the automatic launch will end it.
// Warning: it works, probably not as meant. Note: worth knowing; changes no verdict.
enum class Severity { Note, Warning, Error };

struct Finding {
    Severity Level = Severity::Note;
    std::string Key;                  // the auto.ini key; empty for the file or the disc as a whole
    std::optional<WrittenText> Value; // as written; nullopt when auto.ini does not give the key
    std::string Message;
};

using Findings = std::vector<Finding>;

// A finding about `key`, with the value the disc gives it.
void Report(Findings& findings, const Disc& disc, Severity level, std::string_view key, std::string message);

// A finding about the disc or its auto.ini as a whole.
void Report(Findings& findings, Severity level, std::string message);

} // namespace discmenu::check
