#pragma once
// Inside the picture module: the decoders over the reference libraries. Each is given a
// file that InspectPicture has accepted, and its inspection.

#include "picture/picture.h"

namespace discmenu::picture {

DecodedPicture DecodePng(PictureFile& file, const Inspection& inspection, const PictureBounds& bounds);
DecodedPicture DecodeJpeg(PictureFile& file, const Inspection& inspection, const PictureBounds& bounds);
DecodedPicture DecodeGif(PictureFile& file, const Inspection& inspection, const PictureBounds& bounds);

} // namespace discmenu::picture
