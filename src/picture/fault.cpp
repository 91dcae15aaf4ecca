#include "picture/fault.h"

namespace discmenu::picture {

namespace {

struct FaultRow {
    PictureFault Fault;
    const char* Text;
};

constexpr FaultRow kFaultTexts[] = {
    {PictureFault::UnknownFormat, "Not a picture in a known format (BMP, JPEG, PNG, GIF)"},
    {PictureFault::Unsupported, "A kind of picture this menu cannot show"},
    {PictureFault::Damaged, "The picture is damaged"},
    {PictureFault::EndsEarly, "The picture's data ends early: the file is incomplete"},
    {PictureFault::TooLarge, "The picture is too large to show"},
    {PictureFault::NotRegularFile, "Not a regular file"},
    {PictureFault::Unreadable, "The file cannot be read"},
};

} // namespace

const char* FaultText(PictureFault fault)
{
    for (const FaultRow& row : kFaultTexts)
        if (row.Fault == fault) return row.Text;
    return "The picture cannot be shown";
}

} // namespace discmenu::picture
