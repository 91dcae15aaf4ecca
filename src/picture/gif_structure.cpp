#include <algorithm>

#include "picture/formats.h"

namespace discmenu::picture {

namespace {

constexpr std::uint8_t kExtension = 0x21, kImage = 0x2C, kTrailer = 0x3B;
constexpr std::uint8_t kHasColourTable = 0x80;
constexpr int kLargestCodeSize = 8;

void SkipColourTable(ByteReader& in, std::uint8_t flags)
{
    if (flags & kHasColourTable) in.Skip(3u << ((flags & 7) + 1));
}

// Data sub-blocks: a length byte, then that many bytes, until a length of zero.
void SkipSubBlocks(ByteReader& in)
{
    while (const std::uint8_t length = in.Byte()) in.Skip(length);
}

} // namespace

// Walks every block up to the trailer: a file cut short is refused here on every build,
// even where the first frame is whole (WIC reads the frames that follow it).
Inspection InspectGif(ByteReader& in, const PictureBounds& bounds)
{
    RequireScannable(in, bounds);
    const int screenWidth = in.Le16(), screenHeight = in.Le16();
    const std::uint8_t screenFlags = in.Byte();
    in.Skip(2); // background colour, aspect ratio
    SkipColourTable(in, screenFlags);

    Inspection inspection;
    inspection.Format = PictureFormat::Gif;
    bool first = true;
    for (;;) {
        const std::uint8_t block = in.Byte();
        if (block == kTrailer) break;
        if (block == kExtension) {
            in.Byte(); // label
            SkipSubBlocks(in);
            continue;
        }
        if (block != kImage) Fail(PictureFault::Damaged);
        const PixelRect frame = {in.Le16(), in.Le16(), in.Le16(), in.Le16()};
        const std::uint8_t flags = in.Byte();
        SkipColourTable(in, flags);
        const int codeSize = in.Byte();
        if (codeSize < 1 || codeSize > kLargestCodeSize) Fail(PictureFault::Damaged);
        if (first) {
            if (!(flags & kHasColourTable) && !(screenFlags & kHasColourTable)) Fail(PictureFault::Damaged);
            // A frame that reaches past the screen widens the picture: no pixel of it is lost.
            inspection.Width = std::max(screenWidth, frame.Left + frame.Width);
            inspection.Height = std::max(screenHeight, frame.Top + frame.Height);
            inspection.Frame = frame;
            if (frame.Width == 0 || frame.Height == 0) Fail(PictureFault::Damaged);
            RequireDecodable(static_cast<std::uint64_t>(inspection.Width), static_cast<std::uint64_t>(inspection.Height), bounds);
            first = false;
        }
        SkipSubBlocks(in);
    }
    if (first) Fail(PictureFault::Damaged); // no picture at all
    return inspection;
}

} // namespace discmenu::picture
