#include <algorithm>
#include <array>
#include <vector>

#include "picture/formats.h"
#include "picture/inflate_count.h"

namespace discmenu::picture {

namespace {

constexpr std::uint32_t kLargestChunk = 0x7FFFFFFF;
constexpr int kInterlaceAdam7 = 1;
constexpr int kPaletteColour = 3;
constexpr int kAdam7Passes = 7;

constexpr std::uint32_t Type(const char (&name)[5])
{
    return std::uint32_t(std::uint8_t(name[0])) << 24 | std::uint32_t(std::uint8_t(name[1])) << 16 |
           std::uint32_t(std::uint8_t(name[2])) << 8 | std::uint8_t(name[3]);
}

// The CRC-32 of PNG (and zlib), eight bytes at a time: a large picture's data is checked
// whole, and a byte at a time would take a quarter of a second for 128 MB.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables kCrcTables = [] {
    CrcTables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (std::uint32_t n = 0; n < 256; ++n)
        for (std::size_t t = 1; t < 8; ++t) tables[t][n] = tables[0][tables[t - 1][n] & 0xFF] ^ (tables[t - 1][n] >> 8);
    return tables;
}();

std::uint32_t Crc(std::uint32_t crc, const std::uint8_t* bytes, std::size_t size)
{
    const CrcTables& t = kCrcTables;
    for (; size >= 8; size -= 8, bytes += 8) {
        const std::uint32_t low = crc ^ (bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t(bytes[3]) << 24);
        const std::uint32_t high = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | std::uint32_t(bytes[7]) << 24;
        crc = t[7][low & 0xFF] ^ t[6][low >> 8 & 0xFF] ^ t[5][low >> 16 & 0xFF] ^ t[4][low >> 24] ^
              t[3][high & 0xFF] ^ t[2][high >> 8 & 0xFF] ^ t[1][high >> 16 & 0xFF] ^ t[0][high >> 24];
    }
    for (; size > 0; --size, ++bytes) crc = t[0][(crc ^ *bytes) & 0xFF] ^ (crc >> 8);
    return crc;
}

// Which bit depths each colour type allows.
bool ValidDepth(int colourType, int depth)
{
    switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case kPaletteColour: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2: case 4: case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

bool IsLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

struct Chunk {
    std::uint32_t Length = 0, Type = 0;
};

Chunk ReadChunkHead(ByteReader& in)
{
    Chunk chunk;
    chunk.Length = in.Be32();
    chunk.Type = in.Be32();
    if (chunk.Length > kLargestChunk) Fail(PictureFault::Damaged);
    for (int shift = 24; shift >= 0; shift -= 8)
        if (!IsLetter(static_cast<std::uint8_t>(chunk.Type >> shift))) Fail(PictureFault::Damaged);
    return chunk;
}

std::uint32_t Be32(const std::uint8_t* p) { return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

std::uint32_t CrcOf(const Chunk& chunk, const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t type[4] = {std::uint8_t(chunk.Type >> 24), std::uint8_t(chunk.Type >> 16),
                                  std::uint8_t(chunk.Type >> 8), std::uint8_t(chunk.Type)};
    return Crc(Crc(0xFFFFFFFF, type, 4), data, size) ^ 0xFFFFFFFF;
}

int Channels(int colourType)
{
    switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1; // grey, palette
    }
}

// What the image data inflates to: each row of each pass is a filter byte and its samples.
std::uint64_t ImageDataBytes(std::uint64_t width, std::uint64_t height, int depth, int colourType, bool interlaced)
{
    const std::uint64_t bitsPerPixel = std::uint64_t(Channels(colourType)) * std::uint64_t(depth);
    const auto rows = [&](std::uint64_t columns, std::uint64_t count) {
        return columns == 0 ? 0 : count * (1 + (columns * bitsPerPixel + 7) / 8);
    };
    if (!interlaced) return rows(width, height);
    constexpr int kStartX[] = {0, 4, 0, 2, 0, 1, 0}, kStepX[] = {8, 8, 4, 4, 2, 2, 1};
    constexpr int kStartY[] = {0, 0, 4, 0, 2, 0, 1}, kStepY[] = {8, 8, 8, 4, 4, 2, 2};
    const auto count = [](std::uint64_t size, int start, int step) {
        return size > std::uint64_t(start) ? (size - start + step - 1) / step : 0;
    };
    std::uint64_t total = 0;
    for (int pass = 0; pass < kAdam7Passes; ++pass)
        total += rows(count(width, kStartX[pass], kStepX[pass]), count(height, kStartY[pass], kStepY[pass]));
    return total;
}

// A critical chunk's data, read and checked against its CRC as libpng will, and handed to
// `data` when given; ancillary ones (lower-case first letter) libpng may skip, so they are
// only stepped over here.
void PassData(ByteReader& in, const Chunk& chunk, InflateCount* data = nullptr)
{
    const bool critical = !(chunk.Type & 0x20000000);
    if (!critical) {
        in.Skip(std::uint64_t{chunk.Length} + 4);
        return;
    }
    std::vector<std::uint8_t> buffer(std::min<std::uint32_t>(chunk.Length, 64 * 1024));
    std::uint32_t crc = CrcOf(chunk, nullptr, 0) ^ 0xFFFFFFFF;
    for (std::uint32_t left = chunk.Length; left > 0;) {
        const std::uint32_t count = std::min<std::uint32_t>(left, static_cast<std::uint32_t>(buffer.size()));
        in.Read(buffer.data(), count);
        crc = Crc(crc, buffer.data(), count);
        if (data) data->Feed(buffer.data(), count);
        left -= count;
    }
    if ((crc ^ 0xFFFFFFFF) != in.Be32()) Fail(PictureFault::Damaged);
}

// Steps over a NUL-ended field of a chunk; false when the chunk ends first.
bool SkipField(ByteReader& in, std::uint32_t& left)
{
    while (left > 0) {
        --left;
        if (in.Byte() == 0) return true;
    }
    return false;
}

// Where the compressed part of a text or colour-profile chunk begins (after its keyword, and
// for iTXt its flags, language and translated keyword); false when it holds none.
bool ReachCompressedPart(ByteReader& in, const Chunk& chunk, std::uint32_t& left)
{
    if (!SkipField(in, left) || left < 1) return false;
    if (chunk.Type != Type("iTXt")) {
        in.Byte(); // the method: deflate, the only one
        --left;
        return true;
    }
    if (left < 2) return false;
    const bool compressed = in.Byte() == 1;
    in.Byte(); // the method
    left -= 2;
    return SkipField(in, left) && SkipField(in, left) && compressed;
}

// A compressed text or colour profile is inflated by every decoder that reads it, even when
// nothing shows it: together they may inflate to `budget` bytes, which they use up.
void MeasureMetadata(ByteReader& in, const Chunk& chunk, std::uint64_t& budget)
{
    std::uint32_t left = chunk.Length;
    if (ReachCompressedPart(in, chunk, left)) {
        InflateCount text(budget);
        while (left > 0) {
            const std::span<const std::uint8_t> piece = in.Peek();
            if (piece.empty()) Fail(PictureFault::EndsEarly);
            const std::size_t count = std::min<std::size_t>(piece.size(), left);
            text.Feed(piece.data(), count);
            in.Advance(count);
            left -= static_cast<std::uint32_t>(count);
        }
        if (text.Over()) Fail(PictureFault::TooLarge);
        budget -= text.Inflated();
    }
    in.Skip(std::uint64_t{left} + 4);
}

bool IsCompressedMetadata(const Chunk& chunk)
{
    return chunk.Type == Type("zTXt") || chunk.Type == Type("iCCP") || chunk.Type == Type("iTXt");
}

} // namespace

Inspection InspectPng(ByteReader& in, const PictureBounds& bounds)
{
    const Chunk header = ReadChunkHead(in);
    if (header.Type != Type("IHDR") || header.Length != 13) Fail(PictureFault::Damaged);
    std::uint8_t fields[13];
    in.Read(fields, sizeof fields);
    if (CrcOf(header, fields, sizeof fields) != in.Be32()) Fail(PictureFault::Damaged);
    const std::uint32_t width = Be32(fields), height = Be32(fields + 4);
    const int depth = fields[8], colourType = fields[9], compression = fields[10], filter = fields[11];
    const int interlace = fields[12];
    if (!ValidDepth(colourType, depth) || compression != 0 || filter != 0 || interlace > kInterlaceAdam7)
        Fail(PictureFault::Damaged);
    RequireDecodable(width, height, bounds);
    RequireScannable(in, bounds);

    // The image data must inflate to exactly the picture's rows: a decoder that reads to
    // the end of the stream would otherwise inflate whatever a hostile file appends.
    InflateCount image(ImageDataBytes(width, height, depth, colourType, interlace == kInterlaceAdam7));
    std::uint64_t metadataBudget = bounds.LargestPngMetadataBytes;
    bool palette = false, data = false;
    for (;;) {
        const Chunk chunk = ReadChunkHead(in);
        if (chunk.Type == Type("IHDR")) Fail(PictureFault::Damaged);
        if (chunk.Type == Type("PLTE")) {
            if (data || chunk.Length % 3 != 0 || chunk.Length == 0 || chunk.Length > 3 * 256)
                Fail(PictureFault::Damaged);
            palette = true;
        }
        if (chunk.Type == Type("IDAT")) {
            if (colourType == kPaletteColour && !palette) Fail(PictureFault::Damaged);
            data = true;
        }
        if (IsCompressedMetadata(chunk)) MeasureMetadata(in, chunk, metadataBudget);
        else PassData(in, chunk, chunk.Type == Type("IDAT") ? &image : nullptr);
        if (chunk.Type == Type("IEND")) break;
    }
    if (!data || !image.Ended()) Fail(PictureFault::Damaged);

    Inspection inspection;
    inspection.Format = PictureFormat::Png;
    inspection.Width = static_cast<int>(width);
    inspection.Height = static_cast<int>(height);
    inspection.Frame = {0, 0, inspection.Width, inspection.Height};
    return inspection;
}

} // namespace discmenu::picture
