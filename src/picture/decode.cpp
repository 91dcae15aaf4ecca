/*
 * Checks a picture's whole structure, then hands the file to the decoder for its format. PNG, JPEG
 * and GIF also get the inspection, and BMP only the bounds.
 */
#include "picture/decode.h"

#include <new>

#include "picture/decoders.h"

namespace discmenu::picture {

DecodedPicture DecodePicture(PictureFile& file, const PictureBounds& bounds)
{
    try {
        const Inspection inspection = InspectPicture(file, bounds);
        switch (inspection.Format) {
        case PictureFormat::Bmp: return DecodeBmp(file, bounds);
        case PictureFormat::Png: return DecodePng(file, inspection, bounds);
        case PictureFormat::Jpeg: return DecodeJpeg(file, inspection, bounds);
        case PictureFormat::Gif: return DecodeGif(file, inspection, bounds);
        }
    } catch (const std::bad_alloc&) {
        throw PictureFailure(PictureFault::TooLarge);
    }
    // Reached only for a format value the switch does not list.
    throw PictureFailure(PictureFault::UnknownFormat);
}

} // namespace discmenu::picture
