#pragma once
// Inside the picture module: a BMP's header, read and checked once for inspection and
// decoding alike.

#include <array>
#include <cstdint>
#include <vector>

#include "picture/picture.h"

namespace discmenu::picture {

enum class BmpCompression : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, Bitfields = 3, AlphaBitfields = 6 };

// One channel of a pixel of 16 or 32 bits: its bits within the pixel.
struct BmpChannel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    std::uint32_t Largest = 0; // Mask >> Shift

    std::uint8_t Of(std::uint32_t pixel) const
    {
        if (Largest == 0) return 0;
        const std::uint64_t value = (pixel & Mask) >> Shift;
        return static_cast<std::uint8_t>((value * 255 + Largest / 2) / Largest);
    }
};

struct BmpHeader {
    std::uint64_t PixelOffset = 0;
    int Width = 0, Height = 0; // Height is positive; TopDown says where row 0 lies
    bool TopDown = false;
    int Depth = 0;
    BmpCompression Compression = BmpCompression::Rgb;
    std::array<BmpChannel, 4> Channels; // red, green, blue, alpha (16 and 32 bits)
    bool HasAlpha = false;
    std::vector<std::array<std::uint8_t, 4>> Palette; // RGBA (1, 4 and 8 bits)
    std::uint64_t Stride = 0;                         // bytes per row in the file

    bool Compressed() const { return Compression == BmpCompression::Rle8 || Compression == BmpCompression::Rle4; }
};

// Reads and checks the header, the masks and the palette; for an uncompressed picture also
// that the file holds every row. Throws PictureFailure.
BmpHeader ReadBmpHeader(PictureFile& file);

} // namespace discmenu::picture
