// Any file as the background picture, through the one entry point the menu and the checker
// use, with the menu's own bounds: nothing may crash, leak, hang or keep more than the window
// shows. The structure check the Windows host runs before WIC is part of the same path.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>

#include "picture/decode.h"

using namespace discmenu::picture;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemoryPictureFile file({data, size});
    try {
        const DecodedPicture picture = DecodePicture(file);
        const bool kept = picture.ShownWidth >= 1 && picture.ShownHeight >= 1 &&
                          picture.ShownWidth == std::min(picture.Width, kPictureBounds.ShownWidth) &&
                          picture.ShownHeight == std::min(picture.Height, kPictureBounds.ShownHeight) &&
                          picture.Rgba.size() == std::size_t(picture.ShownWidth) * picture.ShownHeight * 4;
        if (!kept) std::abort();
    } catch (const PictureFailure&) {
        // Refused: the menu shows its error box.
    }
    return 0;
}
