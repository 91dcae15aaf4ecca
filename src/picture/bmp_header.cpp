/*
 * Reads a BMP's headers in one bounded read and checks depth against compression. It then reads
 * the channel masks above 8 bits, or the palette at 8 bits and under. Last it checks that the
 * pixel data starts past the header and, when uncompressed, that the file holds every row.
 * InspectBmp reports only the size, so inspection and decoding refuse the same files.
 */
#include <algorithm>
#include <bit>
#include <climits>

#include "picture/bmp.h"
#include "picture/formats.h"

namespace discmenu::picture {

namespace {

constexpr std::uint64_t kFileHeaderBytes = 14;
// The largest header with its masks and a 256-colour palette fits in one read of this size.
constexpr std::size_t kHeaderReadBytes = 2048;
constexpr std::uint32_t kCoreHeaderBytes = 12; // OS/2 1.x: 16-bit sizes, 3-byte palette entries
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kOs2HeaderBytes = 64; // OS/2 2.x: its compressions 3 and 4 differ
constexpr std::uint32_t kKnownHeaderBytes[] = {kInfoHeaderBytes, 52, 56, kOs2HeaderBytes, 108, 124};

BmpChannel ChannelOf(std::uint32_t mask)
{
    BmpChannel channel;
    channel.Mask = mask;
    if (mask == 0) return channel;
    channel.Shift = std::countr_zero(mask);
    channel.Largest = mask >> channel.Shift;
    // Largest + 1 is a power of two only for contiguous bits: mask 0x07E0 gives shift 5 and
    // Largest 0x3F, and 0x3F & 0x40 is 0.
    if ((channel.Largest & (channel.Largest + 1)) != 0) Fail(PictureFault::Damaged); // bits not side by side
    return channel;
}

struct RawHeader {
    std::uint32_t InfoBytes = 0;
    std::int64_t Width = 0, Height = 0;
    int Depth = 0;
    std::uint32_t Compression = 0, Colours = 0;
    std::array<std::uint32_t, 4> Masks{}; // from the header itself, when it holds them
};

RawHeader ReadRaw(ByteReader& in)
{
    RawHeader raw;
    raw.InfoBytes = in.Le32();
    // The OS/2 1.x header holds 16-bit sizes and no compression, so the raw header keeps
    // compression 0 and no masks.
    if (raw.InfoBytes == kCoreHeaderBytes) {
        raw.Width = in.Le16();
        raw.Height = in.Le16();
        in.Le16(); // planes
        raw.Depth = in.Le16();
        return raw;
    }
    if (std::find(std::begin(kKnownHeaderBytes), std::end(kKnownHeaderBytes), raw.InfoBytes) == std::end(kKnownHeaderBytes))
        Fail(raw.InfoBytes < kInfoHeaderBytes ? PictureFault::Damaged : PictureFault::Unsupported);
    raw.Width = static_cast<std::int32_t>(in.Le32());
    raw.Height = static_cast<std::int32_t>(in.Le32());
    in.Le16(); // planes
    raw.Depth = in.Le16();
    raw.Compression = in.Le32();
    in.Skip(12); // image size, resolution
    raw.Colours = in.Le32();
    in.Le32(); // important colours
    if (raw.InfoBytes != kOs2HeaderBytes)
        for (std::size_t i = 0; i < 4 && kInfoHeaderBytes + 4 * (i + 1) <= raw.InfoBytes; ++i) raw.Masks[i] = in.Le32();
    return raw;
}

// Which depth goes with which compression; anything else is refused.
void CheckDepth(const RawHeader& raw)
{
    const auto compression = static_cast<BmpCompression>(raw.Compression);
    // Under the OS/2 2.x header every code from 3 up names another compression, so all of them are
    // refused.
    const bool os2 = raw.InfoBytes == kOs2HeaderBytes && raw.Compression >= 3;
    if (raw.Compression == 4 || raw.Compression == 5 || os2) Fail(PictureFault::Unsupported); // JPEG, PNG, OS/2 codes
    // A known depth with a compression it cannot have is damaged; an unknown depth is unsupported.
    switch (raw.Depth) {
    case 1: case 4: case 8:
        if (compression == BmpCompression::Rgb || (compression == BmpCompression::Rle8 && raw.Depth == 8) ||
            (compression == BmpCompression::Rle4 && raw.Depth == 4))
            return;
        break;
    case 16: case 32:
        if (compression == BmpCompression::Rgb || compression == BmpCompression::Bitfields ||
            compression == BmpCompression::AlphaBitfields)
            return;
        break;
    case 24:
        if (compression == BmpCompression::Rgb) return;
        break;
    default: Fail(PictureFault::Unsupported);
    }
    Fail(PictureFault::Damaged);
}

void ReadChannels(ByteReader& in, const RawHeader& raw, BmpHeader& header)
{
    std::array<std::uint32_t, 4> masks = raw.Masks;
    // Without bitfields, 16 bits are 5-5-5 red, green, blue and 32 bits a byte each, with no
    // alpha.
    if (header.Compression == BmpCompression::Rgb) {
        masks = header.Depth == 16 ? std::array<std::uint32_t, 4>{0x7C00, 0x03E0, 0x001F, 0}
                                   : std::array<std::uint32_t, 4>{0xFF0000, 0xFF00, 0xFF, 0};
    } else if (raw.InfoBytes == kInfoHeaderBytes) { // the masks follow the header
        const std::size_t count = header.Compression == BmpCompression::AlphaBitfields ? 4 : 3;
        for (std::size_t i = 0; i < count; ++i) masks[i] = in.Le32();
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // A 16-bit pixel has no bits above 0xFFFF, so a mask reaching them is damaged.
        if (header.Depth == 16 && masks[i] > 0xFFFF) Fail(PictureFault::Damaged);
        header.Channels[i] = ChannelOf(masks[i]);
    }
    header.HasAlpha = masks[3] != 0;
}

void ReadPalette(ByteReader& in, const RawHeader& raw, BmpHeader& header)
{
    // Depth is 1, 4 or 8 here, so at most 2, 16 or 256 entries; a colour count of 0 means all of
    // them.
    const std::uint32_t most = 1u << header.Depth;
    if (raw.Colours > most) Fail(PictureFault::Damaged);
    const std::uint32_t count = raw.Colours ? raw.Colours : most;
    const bool core = raw.InfoBytes == kCoreHeaderBytes;
    header.Palette.resize(count);
    for (auto& entry : header.Palette) {
        std::uint8_t bgr[4] = {};
        in.Read(bgr, core ? 3 : 4);
        entry = {bgr[2], bgr[1], bgr[0], 255};
    }
}

void CheckRows(const BmpHeader& header, std::uint64_t fileSize)
{
    if (header.PixelOffset > fileSize) Fail(PictureFault::EndsEarly);
    if (header.Compressed()) {
        if (header.TopDown) Fail(PictureFault::Damaged); // RLE runs from the bottom row up
        return;
    }
    // The file holds every row, not only the shown ones: a short file is refused on both builds.
    if (header.Stride > (fileSize - header.PixelOffset) / static_cast<std::uint64_t>(header.Height))
        Fail(PictureFault::EndsEarly);
}

} // namespace

BmpHeader ReadBmpHeader(PictureFile& file)
{
    ByteReader in(file, 0, kHeaderReadBytes);
    in.Skip(10); // "BM", file size, reserved
    BmpHeader header;
    header.PixelOffset = in.Le32();
    const RawHeader raw = ReadRaw(in);
    // A height of INT_MIN is refused because its negation does not fit an int.
    if (raw.Width <= 0 || raw.Height == 0 || raw.Height == INT_MIN) Fail(PictureFault::Damaged);
    CheckDepth(raw);
    header.Width = static_cast<int>(raw.Width);
    header.Height = static_cast<int>(raw.Height < 0 ? -raw.Height : raw.Height);
    header.TopDown = raw.Height < 0;
    header.Depth = raw.Depth;
    header.Compression = static_cast<BmpCompression>(raw.Compression);
    // Skips header bytes not read, such as the rest of a 108- or 124-byte header, so the masks or
    // palette are read from the header's end.
    in.Skip(kFileHeaderBytes + raw.InfoBytes - in.Position());
    if (header.Depth > 8) ReadChannels(in, raw, header);
    // Taken before the palette is read, so the pixel offset is checked only against the header and
    // masks.
    const std::uint64_t headerEnd = in.Position();
    if (header.Depth <= 8) ReadPalette(in, raw, header);
    if (header.PixelOffset < headerEnd) Fail(PictureFault::Damaged);
    // Rows are padded to 32 bits: width 3 at 24 bits is 72 bits, rounded up to 96, so 12 bytes.
    header.Stride = (static_cast<std::uint64_t>(header.Width) * header.Depth + 31) / 32 * 4;
    CheckRows(header, file.Size());
    return header;
}

Inspection InspectBmp(PictureFile& file, const PictureBounds&)
{
    const BmpHeader header = ReadBmpHeader(file);
    Inspection inspection;
    inspection.Format = PictureFormat::Bmp;
    inspection.Width = header.Width;
    inspection.Height = header.Height;
    inspection.Frame = {0, 0, header.Width, header.Height};
    return inspection;
}

} // namespace discmenu::picture
