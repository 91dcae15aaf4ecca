#pragma once
// Pictures for the decoder tests, written in memory: BMP by hand, PNG, JPEG and GIF by the
// reference libraries' own encoders. Each fixture carries the pixels a correct decoder
// must give back.

#include <array>
#include <cstdint>
#include <vector>

namespace discmenu::testing {

using Rgba = std::array<std::uint8_t, 4>;
using Bytes = std::vector<std::uint8_t>;

struct TestImage {
    int Width = 0, Height = 0;
    std::vector<Rgba> Pixels; // top row first
    // Set for paletted pictures: every pixel is Palette[Indices[i]].
    std::vector<Rgba> Palette;
    std::vector<std::uint8_t> Indices;

    const Rgba& At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// Colours that change from pixel to pixel in every channel: a swapped channel, a row read
// upside down or a column shifted shows.
TestImage VariedImage(int width, int height, bool alpha = false);
// A gentle gradient, for JPEG's lossy blocks.
TestImage SmoothImage(int width, int height);
// `colours` colours in a pattern; the first one is half transparent when `alpha`.
TestImage PalettedImage(int width, int height, int colours, bool alpha = false);

struct Fixture {
    Bytes File;
    TestImage Expected; // what the decoder must return
    int Tolerance = 0;  // per channel
};

struct BmpLayout {
    int Depth = 24;
    int Compression = 0; // 0 RGB, 1 RLE8, 2 RLE4, 3 BITFIELDS
    bool TopDown = false;
    int InfoBytes = 40; // 12, 40, 108 or 124
    std::array<std::uint32_t, 4> Masks{}; // BITFIELDS: red, green, blue, alpha
};
Fixture BmpFixture(const TestImage& image, const BmpLayout& layout);

struct PngLayout {
    int ColourType = 2; // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    int Depth = 8;
    bool Interlaced = false;
};
Fixture PngFixture(const TestImage& image, const PngLayout& layout);

struct JpegLayout {
    enum class Colours { Rgb, Grey, Cmyk } Kind = Colours::Rgb;
    bool Progressive = false;
    int ScanCount = 0; // progressive: more scans than usual (one per AC coefficient)
};
Fixture JpegFixture(const TestImage& image, const JpegLayout& layout);

struct GifLayout {
    int ScreenWidth = 0, ScreenHeight = 0; // 0: the image's size
    int Left = 0, Top = 0;
    bool Interlaced = false;
    bool LocalColours = false; // the frame's own colour table instead of the screen's
    int Transparent = -1;      // a palette index, or none
};
Fixture GifFixture(const TestImage& image, const GifLayout& layout);

// Byte surgery for damaged files.
void PutLe32(Bytes& file, std::size_t at, std::uint32_t value);
void PutBe32(Bytes& file, std::size_t at, std::uint32_t value);
void PutBe16(Bytes& file, std::size_t at, std::uint16_t value);
// Where `pattern` first occurs in `file` (at or after `from`); fails the test when absent.
std::size_t Find(const Bytes& file, const Bytes& pattern, std::size_t from = 0);
// Rewrites a PNG chunk's CRC after its data was changed on purpose.
void FixPngCrc(Bytes& file, std::size_t chunkStart);

} // namespace discmenu::testing
