/*
 * Decodes a GIF's first frame with giflib onto a canvas sized by the inspection. giflib reads
 * through a ByteReader kept in a GifSession. FirstFrame opens the file and reads the extensions up
 * to the first image descriptor, keeping any transparent index. It then checks that the frame
 * matches what the inspection saw, picks the frame's or the screen's colour map, and writes the
 * shown rows as RGBA. Pixels left untouched stay zero, that is, transparent.
 */
#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "picture/byte_reader.h"
#include "picture/decoders.h"
#include "picture/formats.h"

namespace discmenu::picture {

namespace {

// Where each of the four passes of an interlaced frame starts, and its step between rows.
constexpr int kPassStart[] = {0, 4, 2, 1};
// Pass 0 takes rows 0, 8, 16 and so on, and pass 3 the odd rows.
constexpr int kPassStep[] = {8, 8, 4, 2};

// Owned by DecodeGif and reached by giflib through UserData. ReadError survives later calls, so
// Check can tell a system failure from damaged data.
struct GifSession {
    explicit GifSession(PictureFile& file) : In(file) {}
    ByteReader In;
    bool ReadError = false;
};

// A failed read returns 0 bytes to giflib, and the flag records why.
int ReadGifData(GifFileType* gif, GifByteType* into, int size)
{
    auto* session = static_cast<GifSession*>(gif->UserData);
    const std::ptrdiff_t got = session->In.ReadUpTo(into, static_cast<std::size_t>(size));
    session->ReadError = session->ReadError || got < 0;
    return got < 0 ? 0 : static_cast<int>(got);
}

// Lets the handle close itself when FirstFrame is destroyed, on success or on a throw.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

class FirstFrame {
public:
    FirstFrame(GifSession& session, DecodedPicture& picture) : session_(session), picture_(picture) {}

    void Decode(const Inspection& inspection)
    {
        int error = 0;
        gif_.reset(DGifOpen(&session_, ReadGifData, &error));
        // With no handle there is no gif_->Error, so the code from DGifOpen chooses the fault.
        if (!gif_) Fail(error == D_GIF_ERR_NOT_ENOUGH_MEM ? PictureFault::TooLarge : PictureFault::Damaged);
        ReadUpToImage();
        const GifImageDesc& frame = gif_->Image;
        // The file is read a second time here. A first frame that differs from the one the
        // inspection measured is refused.
        if (frame.Left != inspection.Frame.Left || frame.Top != inspection.Frame.Top ||
            frame.Width != inspection.Frame.Width || frame.Height != inspection.Frame.Height)
            Fail(PictureFault::Damaged);
        // A local colour map takes precedence over the screen's.
        colours_ = frame.ColorMap ? frame.ColorMap : gif_->SColorMap;
        if (!colours_) Fail(PictureFault::Damaged);
        line_.resize(static_cast<std::size_t>(frame.Width));
        ReadRows(frame);
        // When the frame leaves part of the canvas uncovered, those pixels stay transparent, so
        // the picture has alpha.
        const bool covers = frame.Left == 0 && frame.Top == 0 && frame.Width == picture_.Width &&
                            frame.Height == picture_.Height;
        picture_.HasAlpha = transparent_ != NO_TRANSPARENT_COLOR || !covers;
    }

private:
    void Check(int result)
    {
        if (result == GIF_OK) return;
        // Tested first because a failed read reaches giflib as a short read, which it reports as
        // an ordinary error.
        if (session_.ReadError) Fail(PictureFault::Unreadable);
        Fail(gif_->Error == D_GIF_ERR_NOT_ENOUGH_MEM ? PictureFault::TooLarge : PictureFault::Damaged);
    }

    // Extensions before the first frame; a graphic control block may name its transparent colour.
    void ReadUpToImage()
    {
        for (;;) {
            GifRecordType type = UNDEFINED_RECORD_TYPE;
            Check(DGifGetRecordType(gif_.get(), &type));
            // The image descriptor ends the walk; giflib is then positioned at the frame's pixel
            // data.
            if (type == IMAGE_DESC_RECORD_TYPE) return Check(DGifGetImageDesc(gif_.get()));
            if (type != EXTENSION_RECORD_TYPE) Fail(PictureFault::Damaged);
            int code = 0;
            GifByteType* block = nullptr;
            Check(DGifGetExtension(gif_.get(), &code, &block));
            GraphicsControlBlock control{};
            // Each graphic control block overwrites the last, so the one nearest the frame decides
            // the transparent index.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                transparent_ = control.TransparentColor;
            while (block) Check(DGifGetExtensionNext(gif_.get(), &block));
        }
    }

    // Rows in the file's order (four passes when interlaced), keeping the shown ones; the
    // rows after the window's bottom edge are never decoded.
    void ReadRows(const GifImageDesc& frame)
    {
        const int passes = frame.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const int start = frame.Interlace ? kPassStart[pass] : 0, step = frame.Interlace ? kPassStep[pass] : 1;
            for (int row = start; row < frame.Height; row += step) {
                const int y = frame.Top + row;
                // Only the last pass, whose rows ascend, may stop early. Earlier passes must still
                // be decoded to reach later ones. For an interlaced frame 20 rows high shown to
                // 10, row 16 of pass 0 is decoded but not kept, and pass 3 stops at row 11.
                if (pass == passes - 1 && y >= picture_.ShownHeight) return;
                Check(DGifGetLine(gif_.get(), line_.data(), frame.Width));
                if (y < picture_.ShownHeight) KeepRow(frame, picture_.Row(y));
            }
        }
    }

    void KeepRow(const GifImageDesc& frame, std::uint8_t* to)
    {
        // Columns past the shown width are dropped.
        for (int i = 0; i < frame.Width && frame.Left + i < picture_.ShownWidth; ++i) {
            const int index = line_[static_cast<std::size_t>(i)];
            // The canvas was zeroed, so this pixel stays fully transparent.
            if (index == transparent_) continue; // stays transparent
            std::uint8_t* pixel = to + (frame.Left + i) * 4;
            // An index past the palette's end takes kBeyondPalette.
            if (index < colours_->ColorCount) {
                const GifColorType& c = colours_->Colors[index];
                pixel[0] = c.Red, pixel[1] = c.Green, pixel[2] = c.Blue, pixel[3] = 255;
            } else {
                std::copy(kBeyondPalette.begin(), kBeyondPalette.end(), pixel);
            }
        }
    }

    GifSession& session_;
    DecodedPicture& picture_;
    GifHandle gif_;
    const ColorMapObject* colours_ = nullptr;
    std::vector<GifPixelType> line_;
    int transparent_ = NO_TRANSPARENT_COLOR;
};

} // namespace

// session is declared before FirstFrame is built, so it outlives the handle that points to it as
// UserData. The temporary closes that handle at the end of the statement.
DecodedPicture DecodeGif(PictureFile& file, const Inspection& inspection, const PictureBounds& bounds)
{
    GifSession session(file);
    DecodedPicture picture = MakeCanvas(inspection.Width, inspection.Height, bounds);
    FirstFrame(session, picture).Decode(inspection);
    return picture;
}

} // namespace discmenu::picture
