#pragma once
// The one way into a picture for the Linux menu, the disc checker and the fuzzer: BMP
// through our own reader, PNG through libpng, JPEG through libjpeg-turbo and GIF (its first
// frame) through giflib, each checked whole by InspectPicture first.

#include "picture/picture.h"

namespace discmenu::picture {

// Throws PictureFailure and nothing else: a failed allocation is TooLarge.
DecodedPicture DecodePicture(PictureFile& file, const PictureBounds& bounds = kPictureBounds);

} // namespace discmenu::picture
