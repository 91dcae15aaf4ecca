#include <algorithm>
#include <array>
#include <vector>

#include "picture/formats.h"

namespace discmenu::picture {

namespace {

constexpr std::uint32_t kLargestChunk = 0x7FFFFFFF;
constexpr int kInterlaceAdam7 = 1;
constexpr int kPaletteColour = 3;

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

// A critical chunk's data, read and checked against its CRC as libpng will; ancillary ones
// (lower-case first letter) libpng may skip, so they are only stepped over here.
void PassData(ByteReader& in, const Chunk& chunk)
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
        left -= count;
    }
    if ((crc ^ 0xFFFFFFFF) != in.Be32()) Fail(PictureFault::Damaged);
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
        PassData(in, chunk);
        if (chunk.Type == Type("IEND")) break;
    }
    if (!data) Fail(PictureFault::Damaged);

    Inspection inspection;
    inspection.Format = PictureFormat::Png;
    inspection.Width = static_cast<int>(width);
    inspection.Height = static_cast<int>(height);
    inspection.Frame = {0, 0, inspection.Width, inspection.Height};
    return inspection;
}

} // namespace discmenu::picture
