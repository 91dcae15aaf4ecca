#pragma once
// How much of a picture the menu ever decodes, and how much work and memory any file may
// cost before it is refused. One table, used alike by the Linux decoders, by the checker and
// by the Windows host before it hands a file to WIC, so that every build gives one verdict.

#include <cstddef>
#include <cstdint>

#include "window/design.h"

namespace discmenu::picture {

struct PictureBounds {
    // The window: only the top-left part of this size is ever decoded and kept.
    int ShownWidth;
    int ShownHeight;
    // PNG, JPEG and GIF of more pixels are refused before decoding. Interlaced PNG and GIF
    // and progressive JPEG spread their top rows over the whole file, and WIC may decode a
    // whole frame: this bounds the work of both. A BMP has no such bound: uncompressed, only
    // its shown rows are read; in RLE, its data costs what it holds (LargestScannedBytes).
    std::uint64_t LargestDecodedPixels;
    // Either side of a PNG, JPEG or GIF: a decoder's row buffers grow with the width.
    std::uint32_t LargestSide;
    // A JPEG in several scans keeps every DCT coefficient of the picture in memory.
    std::uint64_t LargestJpegCoefficientBytes;
    // Each scan costs a pass over every block: a hostile file could hold thousands.
    int LargestJpegScans;
    // A PNG, JPEG or GIF is read whole to check its structure (that its data does not end
    // early) before decoding; the RLE data of a BMP is read whole as it is decoded.
    std::uint64_t LargestScannedBytes;
    // What libpng may hold for one ancillary chunk (a compressed text or colour profile).
    std::size_t LargestPngChunkBytes;
    // What a PNG's compressed texts and colour profiles may inflate to, all together.
    std::uint64_t LargestPngMetadataBytes;
};

inline constexpr std::uint64_t kMebibyte = 1024 * 1024;

inline constexpr PictureBounds kPictureBounds = {
    .ShownWidth = kWindowWidthPixels,
    .ShownHeight = kWindowHeightPixels,
    // A 24-megapixel camera's picture (6000 x 4000, or 6016 x 4016), with room to spare.
    .LargestDecodedPixels = 25'000'000,
    .LargestSide = 65535,
    // The 24-megapixel picture with 4:2:0 chroma needs 72 MB (562,500 blocks of 128 bytes).
    .LargestJpegCoefficientBytes = 76 * kMebibyte,
    // libjpeg writes 10, encoders that optimise for size some 20.
    .LargestJpegScans = 64,
    // Reading 128 MB of a sparse file costs this machine some 0.5 s of kernel time when cold;
    // a 24-megapixel photo is some 10 MB as JPEG, 50 MB as PNG.
    .LargestScannedBytes = 128 * kMebibyte,
    .LargestPngChunkBytes = 8 * kMebibyte,
    // A camera's colour profile is under a megabyte, its texts a few kilobytes.
    .LargestPngMetadataBytes = 16 * kMebibyte,
};

} // namespace discmenu::picture
