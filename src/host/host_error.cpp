/*
 * Gives each ErrorText its English and French words from one table, which a compile-time check
 * holds to one row per enumerator, in order, and builds HostError's texts from it. Each HostError
 * constructor composes its English what() text at once from the failure, the path and one of three
 * kinds of reason: a table text, the system's words, or a reason worded in both languages. Message
 * later rebuilds the same layout in either language. ReasonIn picks the composed reason first,
 * then the system's words, then the table text.
 */
#include "host/host_error.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace discmenu {

namespace {

// One row of the table: the enumerator it words and its text in each language.
struct Wording {
    ErrorText Text;
    std::string_view English, French;
};

// Row 0, NoReason, is empty in both languages, so Compose leaves no reason line for it.
constexpr Wording kWordings[] = {
    {ErrorText::NoReason, "", ""},
    {ErrorText::LoadPicture, "Cannot load the picture", "Impossible de charger l'image"},
    {ErrorText::StartProgram, "Cannot start the program", "Impossible de lancer le programme"},
    {ErrorText::LaunchDelayRange, "Overflow: the value of \"timer auto\" does not fit in -32768..32767",
     "D\u00e9passement de capacit\u00e9 : la valeur de \u00ab timer auto \u00bb ne tient pas dans -32768..32767"},
    {ErrorText::CreateWindow, "Cannot create the window", "Impossible de cr\u00e9er la fen\u00eatre"},
    {ErrorText::Unexpected, "Unexpected error", "Erreur inattendue"},
    {ErrorText::NotARegularFile, "Not a regular file", "Ce n'est pas un fichier ordinaire"},
    {ErrorText::NotAPicture, "Not a picture in a known format (BMP, JPEG, PNG, GIF)",
     "Ce n'est pas une image d'un format connu (BMP, JPEG, PNG, GIF)"},
    {ErrorText::PictureUnsupported, "A kind of picture this menu cannot show",
     "Une sorte d'image que ce menu ne sait pas afficher"},
    {ErrorText::PictureDamaged, "The picture is damaged", "L'image est endommag\u00e9e"},
    {ErrorText::PictureEndsEarly, "The picture's data ends early: the file is incomplete",
     "Les donn\u00e9es de l'image s'arr\u00eatent trop t\u00f4t : le fichier est incomplet"},
    {ErrorText::PictureTooLarge, "The picture is too large to show", "L'image est trop grande pour \u00eatre affich\u00e9e"},
    {ErrorText::FileUnreadable, "The file cannot be read", "Le fichier ne peut pas \u00eatre lu"},
};

// One row per text, in the enumeration's order: a text added without its words fails to build.
constexpr bool InOrder()
{
    // Each row's index must equal its enumerator's value: row 3 must hold LaunchDelayRange, whose
    // value is 3.
    for (std::size_t at = 0; at < std::size(kWordings); ++at)
        if (static_cast<std::size_t>(kWordings[at].Text) != at) return false;
    // Order alone misses enumerators past the last row, so the count must also be Last + 1:
    // FileUnreadable is 12, so 13 rows.
    return std::size(kWordings) == static_cast<std::size_t>(ErrorText::Last) + 1;
}
static_assert(InOrder(), "every ErrorText needs its row in kWordings, in order");

// The reasons systems give most often, in French; any other keeps the system's own words.
constexpr std::pair<std::errc, std::string_view> kSystemReasonsInFrench[] = {
    {std::errc::no_such_file_or_directory, "Fichier ou dossier introuvable"},
    {std::errc::permission_denied, "Permission refus\u00e9e"},
    {std::errc::operation_not_permitted, "Op\u00e9ration non permise"},
    {std::errc::is_a_directory, "C'est un dossier"},
    {std::errc::not_a_directory, "Un \u00e9l\u00e9ment du chemin n'est pas un dossier"},
    {std::errc::executable_format_error, "Ce n'est pas un programme que ce syst\u00e8me sait lancer"},
    {std::errc::filename_too_long, "Nom de fichier trop long"},
    {std::errc::too_many_symbolic_link_levels, "Trop de niveaux de liens symboliques"},
    {std::errc::io_error, "Erreur d'entr\u00e9e-sortie"},
    {std::errc::not_enough_memory, "M\u00e9moire insuffisante"},
    {std::errc::text_file_busy, "Le programme est en cours d'\u00e9criture"},
    {std::errc::too_many_files_open, "Trop de fichiers ouverts"},
    {std::errc::resource_unavailable_try_again, "Ressource temporairement indisponible"},
    {std::errc::argument_list_too_long, "Liste d'arguments trop longue"},
};

// What failed, the path and why, one a line, leaving out what is empty.
std::string Compose(std::string_view failure, const std::string& path, const std::string& reason)
{
    std::string text(failure);
    // The failure line is kept even when empty. For example, "Cannot load the picture" with an
    // empty path and "The picture is damaged" gives "Cannot load the picture\nThe picture is
    // damaged".
    for (const std::string& line : {path, reason})
        if (!line.empty()) text += "\n" + line;
    return text;
}

} // namespace

std::string_view TextOf(ErrorText text, Language language)
{
    // A search rather than an index, so a value outside the enumeration finds no row instead of
    // reading past the table.
    const auto row = std::find_if(std::begin(kWordings), std::end(kWordings),
                                  [text](const Wording& w) { return w.Text == text; });
    if (row == std::end(kWordings)) return {};
    return language == Language::French ? row->French : row->English;
}

std::string SystemWordsIn(const SystemWords& reason, Language language)
{
    // English, or a reason without a portable code, keeps the system's words as given, as does a
    // code missing from the French table.
    if (language == Language::French && reason.Code) {
        for (const auto& [code, french] : kSystemReasonsInFrench)
            if (code == *reason.Code) return std::string(french);
    }
    return reason.Words;
}

// The base is built before the members, so `path` is read for what() before it is moved into
// path_.
HostError::HostError(ErrorText failure, std::string path, ErrorText reason)
    : std::runtime_error(Compose(TextOf(failure, Language::English), path, std::string(TextOf(reason, Language::English)))),
      failure_(failure), path_(std::move(path)), reason_(reason) {}

// reason_ stays NoReason here; only system_ is set, so ReasonIn uses the system's words.
HostError::HostError(ErrorText failure, std::string path, SystemWords reason)
    : std::runtime_error(Compose(TextOf(failure, Language::English), path, reason.Words)),
      failure_(failure), path_(std::move(path)), system_(std::move(reason)) {}

HostError::HostError(ErrorText failure, std::string path, ComposedReason reason)
    : std::runtime_error(Compose(TextOf(failure, Language::English), path, reason.English)),
      failure_(failure), path_(std::move(path)), composed_(std::move(reason)) {}

std::string HostError::ReasonIn(Language language) const
{
    // Each constructor sets at most one of composed_ and system_, so the order of these checks
    // only matters for which optional is looked at first.
    if (composed_) return language == Language::French ? composed_->French : composed_->English;
    return system_ ? SystemWordsIn(*system_, language) : std::string(TextOf(reason_, language));
}

std::string HostError::Message(Language language) const
{
    // The same layout as what(), so Message(Language::English) gives the same text as what().
    return Compose(TextOf(failure_, language), path_, ReasonIn(language));
}

} // namespace discmenu
