#pragma once
// The errors that end the program and what they say. Every text the menu has for them is
// one row of one table, in English for the log and the disc checker, and in French for
// the box the recipient reads, as every other word the menu shows is French.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace discmenu {

// What failed, and why when the menu itself can tell. A new reason is one enumerator
// here and one row in host_error.cpp.
enum class ErrorText {
    NoReason, // ("None" would meet X11's macro)
    // What failed.
    LoadPicture,
    StartProgram,
    LaunchDelayRange,
    CreateWindow,
    Unexpected,
    // Why.
    NotARegularFile,
    NotAPicture,
    PictureUnsupported,
    PictureDamaged,
    PictureEndsEarly,
    PictureTooLarge,
    FileUnreadable,
    Last = FileUnreadable, // what a walk over every text goes up to
};

enum class Language { English, French };

inline constexpr std::string_view kErrorBoxTitle = "discmenu : erreur";

std::string_view TextOf(ErrorText text, Language language);

// The system's own words for a failure, as it gives them (strerror, FormatMessage), and
// its portable code when there is one, which lets the box say the common ones in French.
struct SystemWords {
    std::string Words;
    std::optional<std::errc> Code;
};

// A reason the menu words itself around a detail of the case (a character of a name), in
// both languages.
struct ComposedReason {
    std::string English, French;
};

// The system's words in `language`: a known code in French, otherwise the words as given.
std::string SystemWordsIn(const SystemWords& reason, Language language);

// Every failure that ends the program: a picture or program that cannot be used, a launch
// delay that does not fit 16 bits, a window that cannot be made. Caught once, by the
// fatal-error path (window/fatal_error.h). what() is the English message.
class HostError : public std::runtime_error {
public:
    HostError(ErrorText failure, std::string path = {}, ErrorText reason = ErrorText::NoReason);
    HostError(ErrorText failure, std::string path, SystemWords reason);
    HostError(ErrorText failure, std::string path, ComposedReason reason);

    ErrorText Failure() const { return failure_; }
    const std::string& Path() const { return path_; }
    // What failed and why, in English.
    std::string What() const { return std::string(TextOf(failure_, Language::English)); }
    std::string Reason() const { return ReasonIn(Language::English); }
    // What failed, the path and why, one a line, leaving out what is empty.
    std::string Message(Language language) const;

private:
    std::string ReasonIn(Language language) const;

    ErrorText failure_;
    std::string path_;
    ErrorText reason_ = ErrorText::NoReason;
    std::optional<SystemWords> system_;
    std::optional<ComposedReason> composed_;
};

} // namespace discmenu
