#include "host/batch_name.h"

#include <algorithm>

namespace discmenu {

namespace {

// '"' cannot be in a Windows name, but may be in what auto.ini says.
constexpr std::string_view kCmdSpecials = "%!^&|<>()\"@;,=";

bool EndsWithFolded(std::string_view name, std::string_view suffix)
{
    if (name.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char s, char c) { return s == ((c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c); });
}

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

} // namespace

bool IsBatchFile(std::string_view path)
{
    std::string_view name = path.substr(path.find_last_of("\\/") + 1);
    if (name.find(':') != std::string_view::npos) return true;
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.remove_suffix(1);
    return EndsWithFolded(name, ".bat") || EndsWithFolded(name, ".cmd");
}

std::optional<char> CharacterCmdWouldReinterpret(std::string_view path)
{
    if (!IsBatchFile(path)) return std::nullopt;
    const auto special = std::find_if(path.begin(), path.end(), [](char c) {
        return IsControl(c) || kCmdSpecials.find(c) != std::string_view::npos;
    });
    if (special == path.end()) return std::nullopt;
    return *special;
}

ComposedReason BatchNameReason(char special)
{
    const bool control = IsControl(special);
    const std::string character(1, special);
    return {"A batch file whose path holds " + (control ? "a control character" : "\"" + character + "\"") +
                " is not started: cmd.exe would read that name as something else",
            "Un fichier de commandes dont le chemin contient " +
                (control ? "un caract\u00e8re de contr\u00f4le" : "\u00ab " + character + " \u00bb") +
                " n'est pas lanc\u00e9 : cmd.exe lirait ce nom autrement"};
}

} // namespace discmenu
