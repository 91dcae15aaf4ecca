#pragma once
// The pictures a disc may hold, read within bounds. Inspection checks a file's structure
// and its size against the bounds before anything is decoded; decoding keeps only the part
// the window shows. No toolkit and no system here: a host hands in the open file.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "picture/bounds.h"
#include "picture/fault.h"
#include "picture/picture_file.h"

namespace discmenu::picture {

enum class PictureFormat { Bmp, Png, Jpeg, Gif };

struct PixelRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// What a whole, well-formed file within the bounds declares.
struct Inspection {
    PictureFormat Format = PictureFormat::Bmp;
    int Width = 0, Height = 0; // the picture's own size
    PixelRect Frame;           // where its pixels lie: a GIF's first frame, else all of it
};

// The top-left part of a picture, as the window shows it.
struct DecodedPicture {
    int Width = 0, Height = 0;           // the picture's own size, as its file declares it
    int ShownWidth = 0, ShownHeight = 0; // what was kept: at most the window's size
    bool HasAlpha = false;               // false only when every pixel's alpha is 255
    // ShownWidth x ShownHeight pixels, top row first, red, green, blue and straight alpha;
    // what the picture does not cover is transparent.
    std::vector<std::uint8_t> Rgba;

    std::uint8_t* Row(int y) { return Rgba.data() + static_cast<std::size_t>(y) * ShownWidth * 4; }
};

// Throws PictureFailure: UnknownFormat, Unsupported, Damaged, EndsEarly, TooLarge, Unreadable.
Inspection InspectPicture(PictureFile& file, const PictureBounds& bounds = kPictureBounds);

// A BMP, through our own reader; the same on every build. Throws PictureFailure.
DecodedPicture DecodeBmp(PictureFile& file, const PictureBounds& bounds = kPictureBounds);

// An empty (transparent) picture of the given size, keeping what the bounds let the window show.
DecodedPicture MakeCanvas(int width, int height, const PictureBounds& bounds);

// Blends each 4-byte pixel over `under` by its alpha (the 4th byte) and makes it opaque.
// `under` is in the pixels' own order of the first three channels (RGB or BGR).
void FlattenPixels(std::span<std::uint8_t> pixels, std::array<std::uint8_t, 3> under);

} // namespace discmenu::picture
