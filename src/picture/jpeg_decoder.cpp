#include <cstdio> // jpeglib.h needs FILE

#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <memory>

#include "picture/byte_reader.h"
#include "picture/decoders.h"

namespace discmenu::picture {

namespace {

constexpr std::size_t kInputBytes = 64 * 1024;
// libjpeg's other buffers beside the coefficients, for its memory limit.
constexpr long kJpegHeadroomBytes = 8 * kMebibyte;

// What libjpeg's callbacks share; `Errors` comes first, so the error manager libjpeg hands
// back is the session. Errors come back to DecodeJpeg by longjmp, so nothing between the
// jump and its target may own anything that needs destroying.
struct JpegSession {
    explicit JpegSession(PictureFile& file) : In(file) {}
    jpeg_error_mgr Errors{};
    jpeg_source_mgr Source{};
    ByteReader In;
    std::jmp_buf Jump;
    PictureFault Fault = PictureFault::Damaged;
    JOCTET Input[kInputBytes];
};

JpegSession& SessionOf(j_common_ptr info) { return *reinterpret_cast<JpegSession*>(info->err); }
JpegSession& SessionOf(j_decompress_ptr info) { return SessionOf(reinterpret_cast<j_common_ptr>(info)); }

[[noreturn]] void Stop(JpegSession& session, PictureFault fault)
{
    session.Fault = fault;
    std::longjmp(session.Jump, 1);
}

[[noreturn]] void OnJpegError(j_common_ptr info)
{
    const int code = info->err->msg_code;
    Stop(SessionOf(info), code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE ? PictureFault::TooLarge
                                                                                    : PictureFault::Damaged);
}

// libjpeg goes on past corrupt data, filling in grey; such a picture is refused instead.
// Its other warnings (stray bytes between segments, an unknown JFIF version) are harmless.
void OnJpegMessage(j_common_ptr info, int level)
{
    if (level >= 0) return; // traces
    switch (info->err->msg_code) {
    case JWRN_HIT_MARKER: case JWRN_HUFF_BAD_CODE: case JWRN_JPEG_EOF: case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
        Stop(SessionOf(info), PictureFault::Damaged);
    default: break;
    }
}

void Silent(j_common_ptr) {}

void StartSource(j_decompress_ptr) {}
void EndSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr info)
{
    JpegSession& session = SessionOf(info);
    const std::ptrdiff_t got = session.In.ReadUpTo(session.Input, kInputBytes);
    if (got <= 0) Stop(session, got < 0 ? PictureFault::Unreadable : PictureFault::EndsEarly);
    session.Source.next_input_byte = session.Input;
    session.Source.bytes_in_buffer = static_cast<std::size_t>(got);
    return TRUE;
}

void SkipInput(j_decompress_ptr info, long count)
{
    jpeg_source_mgr& source = SessionOf(info).Source;
    while (count > static_cast<long>(source.bytes_in_buffer)) {
        count -= static_cast<long>(source.bytes_in_buffer);
        FillInput(info);
    }
    if (count > 0) {
        source.next_input_byte += count;
        source.bytes_in_buffer -= static_cast<std::size_t>(count);
    }
}

void Attach(jpeg_decompress_struct& info, JpegSession& session)
{
    info.err = jpeg_std_error(&session.Errors);
    session.Errors.error_exit = OnJpegError;
    session.Errors.emit_message = OnJpegMessage;
    session.Errors.output_message = Silent;
    jpeg_create_decompress(&info);
    session.Source.init_source = StartSource;
    session.Source.fill_input_buffer = FillInput;
    session.Source.skip_input_data = SkipInput;
    session.Source.resync_to_restart = jpeg_resync_to_restart;
    session.Source.term_source = EndSource;
    info.src = &session.Source;
}

// CMYK comes as Adobe writes it, inverted, when the Adobe marker is there.
void CmykToRgba(const JSAMPLE* from, std::uint8_t* to, int count, bool inverted)
{
    for (int x = 0; x < count; ++x, from += 4, to += 4) {
        const unsigned k = inverted ? from[3] : 255 - from[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned ink = inverted ? from[c] : 255 - from[c];
            to[c] = static_cast<std::uint8_t>((ink * k + 127) / 255);
        }
        to[3] = 255;
    }
}

void RgbToRgba(const JSAMPLE* from, std::uint8_t* to, int count)
{
    for (int x = 0; x < count; ++x, from += 3, to += 4) to[0] = from[0], to[1] = from[1], to[2] = from[2], to[3] = 255;
}

// Decodes the rows down to the window's bottom edge, and of each only the columns it
// shows (libjpeg still reads the whole width of the data), then stops.
void ReadRows(jpeg_decompress_struct& info, DecodedPicture& picture)
{
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    JDIMENSION left = 0, width = static_cast<JDIMENSION>(picture.ShownWidth);
    if (width < info.output_width) jpeg_crop_scanline(&info, &left, &width); // may widen it to whole blocks
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * info.output_components, 1);
    for (int y = 0; y < picture.ShownHeight; ++y) {
        if (jpeg_read_scanlines(&info, row, 1) != 1) Stop(SessionOf(&info), PictureFault::EndsEarly);
        if (cmyk) CmykToRgba(row[0], picture.Row(y), picture.ShownWidth, info.saw_Adobe_marker);
        else RgbToRgba(row[0], picture.Row(y), picture.ShownWidth);
    }
}

} // namespace

DecodedPicture DecodeJpeg(PictureFile& file, const Inspection& inspection, const PictureBounds& bounds)
{
    auto session = std::make_unique<JpegSession>(file);
    DecodedPicture picture = MakeCanvas(inspection.Width, inspection.Height, bounds);
    jpeg_decompress_struct info{};
    if (setjmp(session->Jump)) {
        jpeg_destroy_decompress(&info);
        throw PictureFailure(session->Fault);
    }
    Attach(info, *session);
    // A fence behind the inspection's own count: the coefficients of a picture in several
    // scans never grow past the bound.
    info.mem->max_memory_to_use = static_cast<long>(bounds.LargestJpegCoefficientBytes) + kJpegHeadroomBytes;
    jpeg_read_header(&info, TRUE);
    if (info.image_width != static_cast<JDIMENSION>(inspection.Width) ||
        info.image_height != static_cast<JDIMENSION>(inspection.Height))
        Stop(*session, PictureFault::Damaged);
    ReadRows(info, picture);
    jpeg_destroy_decompress(&info);
    return picture;
}

} // namespace discmenu::picture
