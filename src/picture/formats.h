#pragma once
// Inside the picture module: each format's structure check, and the checks they share.

#include <array>
#include <cstdint>

#include "picture/byte_reader.h"
#include "picture/picture.h"

namespace discmenu::picture {

// Each reads from just after the format's signature and walks the whole structure.
Inspection InspectBmp(PictureFile& file, const PictureBounds& bounds);
Inspection InspectPng(ByteReader& in, const PictureBounds& bounds);
Inspection InspectJpeg(ByteReader& in, const PictureBounds& bounds);
Inspection InspectGif(ByteReader& in, const PictureBounds& bounds);

// A decoded format (PNG, JPEG, GIF) of this size can be decoded within the bounds, or it
// throws: Damaged for an empty side, TooLarge beyond the bounds.
void RequireDecodable(std::uint64_t width, std::uint64_t height, const PictureBounds& bounds);

// A file that is read whole to check its structure is not larger than the bounds allow.
void RequireScannable(const ByteReader& in, const PictureBounds& bounds);

// The colour of an index past the end of a palette: opaque black, as Windows draws it.
inline constexpr std::array<std::uint8_t, 4> kBeyondPalette = {0, 0, 0, 255};

[[noreturn]] inline void Fail(PictureFault fault) { throw PictureFailure(fault); }

} // namespace discmenu::picture
