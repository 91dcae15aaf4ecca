/*
 * Maps each PictureFault to the error table's reason, and gives that reason's English text for
 * logs and for what().
 */
#include "picture/fault.h"

#include <utility>

namespace discmenu::picture {

namespace {

// A fault missing from this table falls back to PictureDamaged in ReasonOf.
constexpr std::pair<PictureFault, ErrorText> kReasons[] = {
    {PictureFault::UnknownFormat, ErrorText::NotAPicture},
    {PictureFault::Unsupported, ErrorText::PictureUnsupported},
    {PictureFault::Damaged, ErrorText::PictureDamaged},
    {PictureFault::EndsEarly, ErrorText::PictureEndsEarly},
    {PictureFault::TooLarge, ErrorText::PictureTooLarge},
    {PictureFault::NotRegularFile, ErrorText::NotARegularFile},
    {PictureFault::Unreadable, ErrorText::FileUnreadable},
};

} // namespace

// A linear search of the seven entries; the first matching kind wins.
ErrorText ReasonOf(PictureFault fault)
{
    for (const auto& [kind, reason] : kReasons)
        if (kind == fault) return reason;
    return ErrorText::PictureDamaged;
}

std::string FaultText(PictureFault fault) { return std::string(TextOf(ReasonOf(fault), Language::English)); }

// The table's texts are literals, so the view ends in a NUL.
const char* PictureFailure::what() const noexcept { return TextOf(ReasonOf(fault_), Language::English).data(); }

} // namespace discmenu::picture
