/*
 * Recognises a picture by its leading bytes and hands it to that format's structure walk. BMP
 * receives the file, and the others a ByteReader placed just after their signature. Also holds the
 * size checks those walks share, the zeroed canvas the decoders fill, and the blend that lays
 * translucent pixels over a solid colour.
 */
#include <algorithm>
#include <cstring>

#include "picture/formats.h"

namespace discmenu::picture {

namespace {

struct Signature {
    PictureFormat Format;
    const char* Bytes;
    std::size_t Size;
};

// GIF appears twice, once for each of its two signatures.
constexpr Signature kSignatures[] = {
    {PictureFormat::Bmp, "BM", 2},
    {PictureFormat::Png, "\x89PNG\r\n\x1a\n", 8},
    {PictureFormat::Jpeg, "\xff\xd8\xff", 3},
    {PictureFormat::Gif, "GIF87a", 6},
    {PictureFormat::Gif, "GIF89a", 6},
};

} // namespace

void RequireDecodable(std::uint64_t width, std::uint64_t height, const PictureBounds& bounds)
{
    if (width == 0 || height == 0) Fail(PictureFault::Damaged);
    // Each side is checked before the product, and the product is taken in 64 bits.
    if (width > bounds.LargestSide || height > bounds.LargestSide || width * height > bounds.LargestDecodedPixels)
        Fail(PictureFault::TooLarge);
}

void RequireScannable(const ByteReader& in, const PictureBounds& bounds)
{
    if (in.FileSize() > bounds.LargestScannedBytes) Fail(PictureFault::TooLarge);
}

Inspection InspectPicture(PictureFile& file, const PictureBounds& bounds)
{
    // Zeroed so that a file shorter than eight bytes leaves nothing from before in the rest.
    std::uint8_t head[8] = {};
    const std::ptrdiff_t got = file.ReadAt(0, head);
    if (got < 0) Fail(PictureFault::Unreadable);
    for (const Signature& s : kSignatures) {
        // A file shorter than a signature cannot match it, so an empty file ends as UnknownFormat.
        if (static_cast<std::size_t>(got) < s.Size || std::memcmp(head, s.Bytes, s.Size) != 0) continue;
        if (s.Format == PictureFormat::Bmp) return InspectBmp(file, bounds);
        ByteReader in(file, s.Size);
        switch (s.Format) {
        case PictureFormat::Png: return InspectPng(in, bounds);
        case PictureFormat::Jpeg: return InspectJpeg(in, bounds);
        default: return InspectGif(in, bounds);
        }
    }
    Fail(PictureFault::UnknownFormat);
}

DecodedPicture MakeCanvas(int width, int height, const PictureBounds& bounds)
{
    DecodedPicture picture;
    picture.Width = width;
    picture.Height = height;
    picture.ShownWidth = std::min(width, bounds.ShownWidth);
    picture.ShownHeight = std::min(height, bounds.ShownHeight);
    // Only the shown area is allocated, four bytes per pixel, all zero.
    picture.Rgba.assign(static_cast<std::size_t>(picture.ShownWidth) * picture.ShownHeight * 4, 0);
    return picture;
}

void FlattenPixels(std::span<std::uint8_t> pixels, std::array<std::uint8_t, 3> under)
{
    for (std::size_t i = 0; i + 4 <= pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        if (alpha == 255) continue; // opaque: the blend would give each channel back, at some cost
        for (std::size_t c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * alpha + under[c] * (255 - alpha) + 127) / 255);
        pixels[i + 3] = 255;
    }
}

} // namespace discmenu::picture
