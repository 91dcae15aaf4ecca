#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "picture/byte_reader.h"
#include "picture/decoders.h"

namespace discmenu::picture {

namespace {

constexpr int kAdam7Passes = 7;

// What libpng's callbacks share. Its errors come back to DecodePng by longjmp, so nothing
// between the jump and its target may own anything that needs destroying.
struct PngSession {
    explicit PngSession(PictureFile& file) : In(file) {}
    ByteReader In;
    std::jmp_buf Jump;
    PictureFault Fault = PictureFault::Damaged;
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp)
{
    std::longjmp(static_cast<PngSession*>(png_get_error_ptr(png))->Jump, 1);
}

// Warnings (an odd colour profile, a text chunk too large for the bounds) leave the pixels
// as they are.
void OnPngWarning(png_structp, png_const_charp) {}

void ReadPngData(png_structp png, png_bytep data, std::size_t size)
{
    auto* session = static_cast<PngSession*>(png_get_io_ptr(png));
    const std::ptrdiff_t got = session->In.ReadUpTo(data, size);
    if (got == static_cast<std::ptrdiff_t>(size)) return;
    session->Fault = got < 0 ? PictureFault::Unreadable : PictureFault::EndsEarly;
    png_error(png, "read");
}

// Every kind of PNG becomes 8-bit RGBA: palettes and grey expanded, tRNS made alpha, 16-bit
// samples scaled, an opaque alpha added where there is none.
void AskForRgba(png_structp png, png_infop info)
{
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{png_get_image_width(png, info)} * 4) png_error(png, "layout");
}

void KeepRow(const png_byte* row, int pass, png_uint_32 passRow, png_uint_32 passColumns, DecodedPicture& picture)
{
    const png_uint_32 y = pass < 0 ? passRow : PNG_ROW_FROM_PASS_ROW(passRow, pass);
    if (y >= static_cast<png_uint_32>(picture.ShownHeight)) return;
    std::uint8_t* to = picture.Row(static_cast<int>(y));
    for (png_uint_32 i = 0; i < passColumns; ++i) {
        const png_uint_32 x = pass < 0 ? i : PNG_COL_FROM_PASS_COL(i, pass);
        if (x >= static_cast<png_uint_32>(picture.ShownWidth)) break;
        std::memcpy(to + x * 4, row + i * 4, 4);
    }
}

// Rows of a plain picture up to the window's bottom edge, then no more. An interlaced one
// comes in seven passes over the whole picture; libpng hands each pass's rows as they are
// (no interlace handling), so only the shown pixels are kept and nothing picture-sized is
// ever allocated. The last pass stops at the window's edge too.
void ReadRows(png_structp png, png_infop info, png_byte* row, DecodedPicture& picture)
{
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const auto shownHeight = static_cast<png_uint_32>(picture.ShownHeight);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_ADAM7) {
        for (png_uint_32 y = 0; y < shownHeight; ++y) {
            png_read_row(png, row, nullptr);
            KeepRow(row, -1, y, width, picture);
        }
        return;
    }
    for (int pass = 0; pass < kAdam7Passes; ++pass) {
        const png_uint_32 columns = PNG_PASS_COLS(width, pass), rows = PNG_PASS_ROWS(height, pass);
        if (columns == 0 || rows == 0) continue;
        for (png_uint_32 r = 0; r < rows; ++r) {
            if (pass == kAdam7Passes - 1 && PNG_ROW_FROM_PASS_ROW(r, pass) >= shownHeight) return;
            png_read_row(png, row, nullptr);
            KeepRow(row, pass, r, columns, picture);
        }
    }
}

bool HasAlpha(png_structp png, png_infop info)
{
    return (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
}

} // namespace

DecodedPicture DecodePng(PictureFile& file, const Inspection& inspection, const PictureBounds& bounds)
{
    PngSession session(file);
    DecodedPicture picture = MakeCanvas(inspection.Width, inspection.Height, bounds);
    std::vector<png_byte> row(static_cast<std::size_t>(inspection.Width) * 4);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        throw PictureFailure(PictureFault::TooLarge);
    }
    if (setjmp(session.Jump)) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw PictureFailure(session.Fault);
    }
    png_set_user_limits(png, bounds.LargestSide, bounds.LargestSide);
    png_set_chunk_malloc_max(png, bounds.LargestPngChunkBytes);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_read_fn(png, &session, ReadPngData);
    png_read_info(png, info);
    if (png_get_image_width(png, info) != static_cast<png_uint_32>(inspection.Width) ||
        png_get_image_height(png, info) != static_cast<png_uint_32>(inspection.Height))
        png_error(png, "size");
    picture.HasAlpha = HasAlpha(png, info);
    AskForRgba(png, info);
    ReadRows(png, info, row.data(), picture);
    png_destroy_read_struct(&png, &info, nullptr);
    return picture;
}

} // namespace discmenu::picture
