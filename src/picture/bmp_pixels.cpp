#include <algorithm>
#include <memory>

#include "picture/bmp.h"
#include "picture/formats.h"

namespace discmenu::picture {

namespace {

// Shown rows that lie together in the file within this many bytes come in one read.
constexpr std::uint64_t kOneReadBytes = 4 * kMebibyte;

void ReadExactly(PictureFile& file, std::uint64_t offset, std::span<std::uint8_t> into)
{
    const std::ptrdiff_t got = file.ReadAt(offset, into);
    if (got < 0) Fail(PictureFault::Unreadable);
    if (static_cast<std::size_t>(got) != into.size()) Fail(PictureFault::EndsEarly);
}

const std::array<std::uint8_t, 4>& Colour(const BmpHeader& header, unsigned index)
{
    return index < header.Palette.size() ? header.Palette[index] : kBeyondPalette;
}

void ConvertRow(const BmpHeader& header, const std::uint8_t* from, std::uint8_t* to, int count)
{
    if (header.Depth == 24) { // the common case, the demo's: a loop of its own, without the switch
        for (int x = 0; x < count; ++x, from += 3, to += 4) to[0] = from[2], to[1] = from[1], to[2] = from[0], to[3] = 255;
        return;
    }
    for (int x = 0; x < count; ++x, to += 4) {
        switch (header.Depth) {
        case 1: case 4: case 8: {
            const int bit = x * header.Depth;
            const unsigned index = from[bit / 8] >> (8 - header.Depth - bit % 8) & ((1u << header.Depth) - 1);
            std::copy_n(Colour(header, index).begin(), 4, to);
            break;
        }
        default: {
            const std::uint8_t* p = from + x * header.Depth / 8;
            std::uint32_t pixel = p[0] | p[1] << 8;
            if (header.Depth == 32) pixel |= static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
            for (std::size_t c = 0; c < 3; ++c) to[c] = header.Channels[c].Of(pixel);
            to[3] = header.HasAlpha ? header.Channels[3].Of(pixel) : 255;
        }
        }
    }
}

std::uint64_t FileRow(const BmpHeader& header, int y)
{
    return header.TopDown ? static_cast<std::uint64_t>(y) : static_cast<std::uint64_t>(header.Height) - 1 - y;
}

// Only the shown rows, and of each only the shown pixels, are read: a 30000 x 30000 picture
// costs what a 640 x 480 one does.
void DecodeRows(PictureFile& file, const BmpHeader& header, DecodedPicture& picture)
{
    const int rows = picture.ShownHeight;
    const std::size_t rowBytes = (static_cast<std::size_t>(picture.ShownWidth) * header.Depth + 7) / 8;
    const std::uint64_t firstFileRow = std::min(FileRow(header, 0), FileRow(header, rows - 1));
    const bool rowByRow = header.Stride * rows > kOneReadBytes;
    // Not zeroed first: every byte is read into before it is used, or the read fails.
    const std::size_t blockBytes = rowByRow ? rowBytes : static_cast<std::size_t>(header.Stride) * (rows - 1) + rowBytes;
    const std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[blockBytes]);
    if (!rowByRow) ReadExactly(file, header.PixelOffset + firstFileRow * header.Stride, {block.get(), blockBytes});
    for (int y = 0; y < rows; ++y) {
        const std::uint64_t fileRow = FileRow(header, y);
        if (rowByRow) ReadExactly(file, header.PixelOffset + fileRow * header.Stride, {block.get(), blockBytes});
        const std::uint8_t* from = block.get() + (rowByRow ? 0 : (fileRow - firstFileRow) * header.Stride);
        ConvertRow(header, from, picture.Row(y), picture.ShownWidth);
    }
}

// Writers that leave the alpha byte unused fill it with zeros: such a picture is opaque.
void IgnoreUnusedAlpha(DecodedPicture& picture)
{
    for (std::size_t i = 3; i < picture.Rgba.size(); i += 4)
        if (picture.Rgba[i] != 0) return;
    for (std::size_t i = 3; i < picture.Rgba.size(); i += 4) picture.Rgba[i] = 255;
    picture.HasAlpha = false;
}

// Decodes RLE8 or RLE4 runs from the bottom row up, keeping the shown part; what the runs
// skip stays transparent.
class RleDecoder {
public:
    RleDecoder(PictureFile& file, const BmpHeader& header, const PictureBounds& bounds, DecodedPicture& picture)
        : in_(file, header.PixelOffset), header_(header), bounds_(bounds), picture_(picture),
          four_(header.Compression == BmpCompression::Rle4) {}

    void Run()
    {
        while (y_ < header_.Height) {
            if (in_.Position() - header_.PixelOffset > bounds_.LargestScannedBytes) Fail(PictureFault::TooLarge);
            const std::uint8_t count = in_.Byte(), value = in_.Byte();
            if (count > 0) {
                const std::uint8_t pair[2] = {static_cast<std::uint8_t>(four_ ? value >> 4 : value),
                                              static_cast<std::uint8_t>(four_ ? value & 15 : value)};
                Put(count, [&](int i) { return pair[i % 2]; });
            } else if (value == 0) { // end of line
                x_ = 0;
                ++y_;
            } else if (value == 1) { // end of picture
                return;
            } else if (value == 2) { // move right and up
                x_ += in_.Byte();
                y_ += in_.Byte();
            } else {
                Absolute(value);
            }
        }
    }

private:
    void Absolute(int count)
    {
        std::uint8_t bytes[256];
        const int size = four_ ? (count + 1) / 2 : count;
        in_.Read(bytes, static_cast<std::size_t>(size + size % 2)); // each run ends on a 16-bit boundary
        Put(count, [&](int i) { return four_ ? (i % 2 ? bytes[i / 2] & 15 : bytes[i / 2] >> 4) : bytes[i]; });
    }

    template <typename IndexOf>
    void Put(int count, IndexOf indexOf)
    {
        const std::int64_t row = static_cast<std::int64_t>(header_.Height) - 1 - y_;
        if (row < picture_.ShownHeight) {
            const std::int64_t end = std::min<std::int64_t>(x_ + count, std::min(header_.Width, picture_.ShownWidth));
            std::uint8_t* out = picture_.Row(static_cast<int>(row));
            for (std::int64_t x = x_; x < end; ++x)
                std::copy_n(Colour(header_, static_cast<unsigned>(indexOf(static_cast<int>(x - x_)))).begin(), 4,
                            out + x * 4);
        }
        x_ += count;
    }

    ByteReader in_;
    const BmpHeader& header_;
    const PictureBounds& bounds_;
    DecodedPicture& picture_;
    bool four_;
    std::int64_t x_ = 0, y_ = 0; // y_ counts rows from the bottom
};

} // namespace

DecodedPicture DecodeBmp(PictureFile& file, const PictureBounds& bounds)
{
    const BmpHeader header = ReadBmpHeader(file);
    DecodedPicture picture = MakeCanvas(header.Width, header.Height, bounds);
    if (header.Compressed()) {
        RleDecoder(file, header, bounds, picture).Run();
        picture.HasAlpha = true;
    } else {
        DecodeRows(file, header, picture);
        picture.HasAlpha = header.HasAlpha;
        if (picture.HasAlpha) IgnoreUnusedAlpha(picture);
    }
    return picture;
}

} // namespace discmenu::picture
