/*
 * Builds test pictures and encodes them as BMP, PNG, JPEG and GIF files. Each Fixture holds the
 * file bytes, the image a decoder must produce, and a third number that is 8 or 10 for JPEG and 0
 * for the others. Expected starts as a copy of the source image, and each encoder overwrites
 * pixels with what its format can carry back: channels reduced to fewer levels, alpha forced
 * opaque, grey copied into all three channels, or the GIF screen. BMP is written byte by byte,
 * including its RLE rows. PNG, JPEG and GIF go through libpng, libjpeg and giflib writing to
 * memory. The Put, Find and FixPngCrc helpers let tests patch a finished file.
 */
#include "picture_fixtures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <csetjmp>

#include <gtest/gtest.h>

namespace discmenu::testing {

namespace {

// Fully transparent black, used for the GIF screen outside the image and for the transparent
// index.
constexpr Rgba kClear = {0, 0, 0, 0};

// Keeps the low 8 bits, so 300 becomes 44.
std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

// Writes the low `bytes` bytes of value, least significant first; a 2-byte field drops the upper
// half.
void AddLe(Bytes& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(Byte(static_cast<int>(value >> (8 * i))));
}

// --- BMP ---------------------------------------------------------------------------------

// A channel of `mask` holding the 8-bit `value`, and what reading it back gives.
std::uint32_t Pack(std::uint32_t mask, std::uint8_t value, std::uint8_t& readBack)
{
    if (!mask) {
        readBack = 0;
        return 0;
    }
    // For the mask 0x7C00, shift is 10 and largest is 31. The value 200 gives level (6200 + 127) /
    // 255 = 24, which reads back as (6120 + 15) / 31 = 197.
    const int shift = std::countr_zero(mask);
    const std::uint32_t largest = mask >> shift;
    const std::uint32_t level = (value * largest + 127) / 255;
    readBack = static_cast<std::uint8_t>((level * 255 + largest / 2) / largest);
    return level << shift;
}

// Runs of one index (encoded) or of differing ones (absolute), as Windows' RLE8 and RLE4 write them.
void AddRleRow(Bytes& out, const std::uint8_t* row, int width, bool four)
{
    // A run of two or more equal indices, up to 255, becomes a (count, index) pair; for RLE4 the
    // index fills both nibbles. Otherwise differing neighbours form an absolute run of up to 254.
    // Fewer than 3 are sent as a run of 1, because the counts 0 to 2 after a zero byte are
    // escapes. An absolute run is padded to an even byte count. For example, 5 5 5 7 8 9 becomes 3
    // 5, then 0 3 7 8 9 0.
    for (int x = 0; x < width;) {
        int run = 1;
        while (x + run < width && run < 255 && row[x + run] == row[x]) ++run;
        if (run >= 2) {
            out.push_back(Byte(run));
            out.push_back(four ? Byte(row[x] << 4 | row[x]) : row[x]);
            x += run;
            continue;
        }
        int literal = 1;
        while (x + literal < width && literal < 254 && row[x + literal] != row[x + literal - 1]) ++literal;
        if (literal < 3) {
            out.push_back(1);
            out.push_back(four ? Byte(row[x] << 4) : row[x]);
            ++x;
            continue;
        }
        out.push_back(0);
        out.push_back(Byte(literal));
        const std::size_t start = out.size();
        for (int i = 0; i < literal; ++i) {
            if (!four) out.push_back(row[x + i]);
            else if (i % 2 == 0) out.push_back(Byte(row[x + i] << 4));
            else out.back() = Byte(out.back() | row[x + i]);
        }
        if ((out.size() - start) % 2) out.push_back(0);
        x += literal;
    }
    out.push_back(0); // end of line
    out.push_back(0);
}

Bytes BmpPixels(const TestImage& image, const BmpLayout& layout, TestImage& expected)
{
    Bytes data;
    const bool rle = layout.Compression == 1 || layout.Compression == 2;
    // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits give (120 + 31) / 32 * 4 = 16
    // bytes.
    const std::size_t stride = (static_cast<std::size_t>(image.Width) * layout.Depth + 31) / 32 * 4;
    std::array<std::uint32_t, 4> masks = layout.Masks;
    // With no compression the layout's masks are ignored; 16 bits use five bits per channel and
    // other depths use 8 bits each, with no alpha.
    if (layout.Compression == 0) masks = layout.Depth == 16 ? std::array<std::uint32_t, 4>{0x7C00, 0x3E0, 0x1F, 0}
                                                        : std::array<std::uint32_t, 4>{0xFF0000, 0xFF00, 0xFF, 0};
    for (int i = 0; i < image.Height; ++i) {
        // Rows are stored bottom-up unless TopDown, so the first row written is the image's last.
        const int y = layout.TopDown ? i : image.Height - 1 - i;
        const std::uint8_t* indices = image.Indices.empty() ? nullptr : &image.Indices[static_cast<std::size_t>(y) * image.Width];
        if (rle) {
            AddRleRow(data, indices, image.Width, layout.Compression == 2);
            continue;
        }
        Bytes row(stride, 0);
        for (int x = 0; x < image.Width; ++x) {
            const Rgba& c = image.At(x, y);
            Rgba& back = expected.Pixels[static_cast<std::size_t>(y) * image.Width + x];
            if (layout.Depth <= 8) {
                const int bit = x * layout.Depth;
                // Indices are packed from the high bits: at depth 4, x = 1 starts at bit 4 and is
                // shifted by 8 - 4 - 4 = 0, filling the low nibble. This path needs Indices.
                row[bit / 8] = Byte(row[bit / 8] | indices[x] << (8 - layout.Depth - bit % 8));
            } else if (layout.Depth == 24) {
                row[3 * x] = c[2], row[3 * x + 1] = c[1], row[3 * x + 2] = c[0];
                back[3] = 255;
            } else {
                std::uint32_t pixel = 0;
                for (std::size_t k = 0; k < 4; ++k) pixel |= Pack(masks[k], c[k], back[k]);
                // With no alpha mask, a decoder sees the pixel as opaque.
                if (!masks[3]) back[3] = 255;
                // The packed pixel is written as Depth/8 bytes, least significant first.
                for (int b = 0; b < layout.Depth / 8; ++b) row[static_cast<std::size_t>(x * layout.Depth / 8 + b)] = Byte(static_cast<int>(pixel >> (8 * b)));
            }
        }
        data.insert(data.end(), row.begin(), row.end());
    }
    // A zero byte followed by 1 ends the picture, after each row's own end-of-line pair.
    if (rle) data.insert(data.end(), {0, 1}); // end of picture
    return data;
}

// --- PNG ---------------------------------------------------------------------------------

void AppendPng(png_structp png, png_bytep data, std::size_t size)
{
    // libpng hands back the pointer registered with png_set_write_fn, here the fixture's byte
    // vector.
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// One sample of the written row, and the 8-bit value it must decode to.
int Sample(int value8, int depth, std::uint8_t& readBack)
{
    // 16-bit samples repeat the byte (200 becomes 51400), so they read back exactly.
    if (depth == 16) {
        readBack = static_cast<std::uint8_t>(value8);
        return value8 * 257;
    }
    const int largest = (1 << depth) - 1;
    const int level = (value8 * largest + 127) / 255;
    // At depth 2, largest is 3: 200 gives (600 + 127) / 255 = 2, which reads back as 2 * 255 / 3 =
    // 170.
    readBack = static_cast<std::uint8_t>(level * 255 / largest);
    return level;
}

// --- JPEG --------------------------------------------------------------------------------

// A grey progressive script of 65 scans: DC in two steps, then each AC coefficient alone.
std::vector<jpeg_scan_info> ManyScans()
{
    // The fields are component count, component indices, spectral start and end, then the
    // successive-approximation high and low bits. The first scan sends DC without its lowest bit,
    // the last refines that bit, and the 63 between each carry one AC coefficient of component 0:
    // 1 + 63 + 1 = 65 scans.
    std::vector<jpeg_scan_info> scans;
    scans.push_back({1, {0}, 0, 0, 0, 1});
    for (int k = 1; k < 64; ++k) scans.push_back({1, {0}, k, k, 0, 0});
    scans.push_back({1, {0}, 0, 0, 1, 0});
    return scans;
}

// --- GIF ---------------------------------------------------------------------------------

int AppendGif(GifFileType* gif, const GifByteType* data, int size)
{
    // giflib hands back the UserData given to EGifOpen; returning `size` reports every byte as
    // written.
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + size);
    return size;
}

} // namespace

TestImage VariedImage(int width, int height, bool alpha)
{
    TestImage image{width, height, {}, {}, {}};
    // Each channel comes from different arithmetic wrapped to a byte, so neighbouring pixels
    // differ; alpha varies only when asked for.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Pixels.push_back({Byte(x * 37 + y * 11), Byte(x * 13 ^ y * 29), Byte(x + y * 7),
                                    alpha ? Byte(x * 5 + y * 3) : std::uint8_t{255}});
    return image;
}

TestImage SmoothImage(int width, int height)
{
    TestImage image{width, height, {}, {}, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Pixels.push_back({Byte(x / 4), Byte(y / 3), Byte(200 - (x + y) / 16), 255});
    return image;
}

TestImage PalettedImage(int width, int height, int colours, bool alpha)
{
    TestImage image{width, height, {}, {}, {}};
    for (int i = 0; i < colours; ++i)
        image.Palette.push_back({Byte(i * 73 + 20), Byte(i * 151 + 5), Byte(255 - i * 31), Byte(alpha && i == 0 ? 128 : 255)});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Runs of one colour on the left, a different colour at each pixel on the right.
            const int index = (x < width / 2 ? x / 4 + y : x * 3 + y * 5) % colours;
            image.Indices.push_back(static_cast<std::uint8_t>(index));
            image.Pixels.push_back(image.Palette[static_cast<std::size_t>(index)]);
        }
    return image;
}

Fixture BmpFixture(const TestImage& image, const BmpLayout& layout)
{
    Fixture fixture{{}, image, 0};
    // A 12-byte core header has 16-bit width and height and 3-byte palette entries; larger headers
    // use 32-bit fields and 4-byte entries.
    const bool core = layout.InfoBytes == 12;
    const std::size_t paletteBytes = image.Palette.size() * (core ? 3 : 4);
    // Separate masks follow a 40-byte header only with compression 3; larger headers carry the
    // masks inside themselves.
    const std::size_t maskBytes = layout.Compression == 3 && layout.InfoBytes == 40 ? 12 : 0;
    const Bytes pixels = BmpPixels(image, layout, fixture.Expected);
    // Pixel data starts after the 14-byte file header, the info header, any masks and the palette:
    // 14 + 40 + 16 * 4 = 118 for 16 colours.
    const std::uint32_t offset = static_cast<std::uint32_t>(14 + layout.InfoBytes + maskBytes + paletteBytes);
    Bytes& f = fixture.File;
    f = {'B', 'M'};
    AddLe(f, static_cast<std::uint32_t>(offset + pixels.size()), 4);
    AddLe(f, 0, 4);
    AddLe(f, offset, 4);
    AddLe(f, static_cast<std::uint32_t>(layout.InfoBytes), 4);
    if (core) {
        AddLe(f, static_cast<std::uint32_t>(image.Width), 2);
        AddLe(f, static_cast<std::uint32_t>(image.Height), 2);
        AddLe(f, 1, 2);
        AddLe(f, static_cast<std::uint32_t>(layout.Depth), 2);
    } else {
        AddLe(f, static_cast<std::uint32_t>(image.Width), 4);
        // A negative height marks the rows as top-down.
        AddLe(f, static_cast<std::uint32_t>(layout.TopDown ? -image.Height : image.Height), 4);
        AddLe(f, 1, 2);
        AddLe(f, static_cast<std::uint32_t>(layout.Depth), 2);
        AddLe(f, static_cast<std::uint32_t>(layout.Compression), 4);
        AddLe(f, static_cast<std::uint32_t>(pixels.size()), 4);
        AddLe(f, 2835, 4);
        AddLe(f, 2835, 4);
        AddLe(f, static_cast<std::uint32_t>(image.Palette.size()), 4);
        AddLe(f, 0, 4);
        if (layout.InfoBytes > 40)
            for (std::uint32_t mask : layout.Masks) AddLe(f, mask, 4);
        // Trims the four masks to what the header size holds (three in a 52-byte header), or pads
        // a larger header with zeros.
        f.resize(14 + static_cast<std::size_t>(layout.InfoBytes), 0);
        if (maskBytes)
            for (std::size_t i = 0; i < 3; ++i) AddLe(f, layout.Masks[i], 4);
    }
    for (const Rgba& c : image.Palette) {
        f.insert(f.end(), {c[2], c[1], c[0]});
        if (!core) f.push_back(0);
    }
    // BMP palettes carry no alpha, so every paletted pixel is expected to be opaque.
    for (std::size_t i = 0; i < image.Indices.size(); ++i) fixture.Expected.Pixels[i][3] = 255; // no alpha in BMP palettes
    f.insert(f.end(), pixels.begin(), pixels.end());
    return fixture;
}

Fixture PngFixture(const TestImage& image, const PngLayout& layout)
{
    Fixture fixture{{}, image, 0};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on a write error, which records a test failure and returns the
    // fixture incomplete.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the fixture";
        return fixture;
    }
    png_set_write_fn(png, &fixture.File, AppendPng, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width), static_cast<png_uint_32>(image.Height), layout.Depth,
                 layout.ColourType, layout.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    for (const Rgba& c : image.Palette) {
        colours.push_back({c[0], c[1], c[2]});
        alphas.push_back(c[3]);
    }
    if (layout.ColourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
        // Each palette entry's alpha goes into tRNS, so paletted pixels keep their alpha.
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    }
    png_write_info(png, info);
    // With packing, rows hold one byte per sample even below 8 bits, and libpng packs them itself.
    if (layout.Depth < 8) png_set_packing(png);
    // Colour types 0 and 3 carry one sample, 4 (grey with alpha) two, 2 (RGB) three, and 6 four.
    const int channels = layout.ColourType == 0 || layout.ColourType == 3 ? 1 : layout.ColourType == 4 ? 2 : layout.ColourType == 2 ? 3 : 4;
    const int sampleBytes = layout.Depth == 16 ? 2 : 1;
    std::vector<Bytes> rows(static_cast<std::size_t>(image.Height), Bytes(static_cast<std::size_t>(image.Width * channels * sampleBytes)));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < image.Height; ++y) {
        Bytes& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < image.Width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * image.Width + x;
            const Rgba& c = image.Pixels[i];
            Rgba& back = fixture.Expected.Pixels[i];
            int samples[4] = {};
            if (layout.ColourType == 3) {
                samples[0] = image.Indices[i];
            } else if (layout.ColourType == 0 || layout.ColourType == 4) {
                samples[0] = Sample(c[0], layout.Depth, back[0]);
                back[1] = back[2] = back[0];
                samples[1] = Sample(c[3], layout.Depth, back[3]);
                if (layout.ColourType == 0) back[3] = 255;
            } else {
                for (int k = 0; k < channels; ++k) samples[k] = Sample(c[static_cast<std::size_t>(k)], layout.Depth, back[static_cast<std::size_t>(k)]);
                if (channels == 3) back[3] = 255;
            }
            for (int k = 0; k < channels; ++k) {
                const std::size_t at = static_cast<std::size_t>((x * channels + k) * sampleBytes);
                // 16-bit samples are written most significant byte first.
                if (sampleBytes == 2) row[at] = Byte(samples[k] >> 8), row[at + 1] = Byte(samples[k]);
                else row[at] = Byte(samples[k]);
            }
        }
        // `rows` keeps each row's storage alive until png_write_image has used the pointers.
        pointers.push_back(row.data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return fixture;
}

Fixture JpegFixture(const TestImage& image, const JpegLayout& layout)
{
    // The third number is larger for CMYK than for the other JPEG kinds.
    Fixture fixture{{}, image, layout.Kind == JpegLayout::Colours::Cmyk ? 10 : 8};
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates the output buffer; it is copied into the fixture and freed after
    // compression ends.
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(image.Width);
    c.image_height = static_cast<JDIMENSION>(image.Height);
    const bool grey = layout.Kind == JpegLayout::Colours::Grey, cmyk = layout.Kind == JpegLayout::Colours::Cmyk;
    c.input_components = grey ? 1 : cmyk ? 4 : 3;
    c.in_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    // `scans` must outlive jpeg_finish_compress, because scan_info points into it; when ScanCount
    // is set, it replaces the simple progression.
    const std::vector<jpeg_scan_info> scans = ManyScans();
    if (layout.Progressive) jpeg_simple_progression(&c);
    if (layout.ScanCount) {
        c.scan_info = scans.data();
        c.num_scans = static_cast<int>(scans.size());
    }
    jpeg_start_compress(&c, TRUE);
    Bytes row(static_cast<std::size_t>(image.Width * c.input_components));
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            Rgba& want = fixture.Expected.Pixels[static_cast<std::size_t>(y) * image.Width + x];
            std::uint8_t* to = &row[static_cast<std::size_t>(x * c.input_components)];
            // Grey writes the red channel and expects it back in all three channels.
            if (grey) {
                to[0] = want[0];
                want[1] = want[2] = want[0];
            } else if (cmyk) { // Adobe's inverted CMYK, as Photoshop writes it: stored 255 - ink
                // Each colour is scaled by the brightest channel, which is stored as the fourth
                // value. For example, (200, 100, 50) is stored as 255, 127, 63, 200.
                const int brightest = std::max({want[0], want[1], want[2], std::uint8_t{1}});
                for (int k = 0; k < 3; ++k) to[k] = Byte(want[static_cast<std::size_t>(k)] * 255 / brightest);
                to[3] = Byte(brightest);
            } else {
                std::copy_n(want.begin(), 3, to);
            }
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&c, &pointer, 1);
    }
    jpeg_finish_compress(&c);
    fixture.File.assign(out, out + size);
    std::free(out);
    jpeg_destroy_compress(&c);
    return fixture;
}

Fixture GifFixture(const TestImage& image, const GifLayout& layout)
{
    // A screen size of zero means the image's own size; the screen then grows to hold the image at
    // its offset.
    const int screenWidth = layout.ScreenWidth ? layout.ScreenWidth : image.Width;
    const int screenHeight = layout.ScreenHeight ? layout.ScreenHeight : image.Height;
    const int width = std::max(screenWidth, layout.Left + image.Width), height = std::max(screenHeight, layout.Top + image.Height);
    // The expected image is the whole screen, clear wherever the image does not cover it.
    Fixture fixture{{}, TestImage{width, height, std::vector<Rgba>(static_cast<std::size_t>(width) * height, kClear), {}, {}}, 0};
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            const int index = image.Indices[static_cast<std::size_t>(y) * image.Width + x];
            Rgba colour = image.Palette[static_cast<std::size_t>(index)];
            // GIF colours carry no alpha, so every pixel is opaque except those with the
            // transparent index.
            colour[3] = 255;
            fixture.Expected.Pixels[static_cast<std::size_t>(layout.Top + y) * width + layout.Left + x] =
                index == layout.Transparent ? kClear : colour;
        }
    // The colour table must have a power-of-two size of at least 2: 5 colours give 8 entries, and
    // the extra ones stay black.
    std::vector<GifColorType> colours(std::bit_ceil(std::max<std::size_t>(image.Palette.size(), 2)));
    for (std::size_t i = 0; i < image.Palette.size(); ++i)
        colours[i] = {image.Palette[i][0], image.Palette[i][1], image.Palette[i][2]};
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    int error = 0;
    GifFileType* gif = EGifOpen(&fixture.File, AppendGif, &error);
    // Selects the newer GIF version, which is needed for the graphics control extension written
    // below.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, layout.LocalColours ? nullptr : map);
    if (layout.Transparent >= 0) {
        GraphicsControlBlock control{};
        control.TransparentColor = layout.Transparent;
        GifByteType block[4];
        const std::size_t length = EGifGCBToExtension(&control, block);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block);
    }
    EGifPutImageDesc(gif, layout.Left, layout.Top, image.Width, image.Height, layout.Interlaced, layout.LocalColours ? map : nullptr);
    // Interlaced rows are sent in pass order; for 10 rows that is 0 and 8, then 4, then 2 and 6,
    // then the odd rows.
    const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < (layout.Interlaced ? 4 : 1); ++pass)
        for (int y = layout.Interlaced ? starts[pass] : 0; y < image.Height; y += layout.Interlaced ? steps[pass] : 1) {
            Bytes line(image.Indices.begin() + static_cast<std::ptrdiff_t>(y) * image.Width,
                       image.Indices.begin() + static_cast<std::ptrdiff_t>(y + 1) * image.Width);
            EGifPutLine(gif, line.data(), image.Width);
        }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return fixture;
}

void PutLe32(Bytes& file, std::size_t at, std::uint32_t value)
{
    // at() throws when a patch would run past the end of the file, instead of writing outside it.
    for (int i = 0; i < 4; ++i) file.at(at + static_cast<std::size_t>(i)) = Byte(static_cast<int>(value >> (8 * i)));
}

void PutBe32(Bytes& file, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) file.at(at + static_cast<std::size_t>(i)) = Byte(static_cast<int>(value >> (24 - 8 * i)));
}

void PutBe16(Bytes& file, std::size_t at, std::uint16_t value)
{
    file.at(at) = Byte(value >> 8);
    file.at(at + 1) = Byte(value);
}

std::size_t Find(const Bytes& file, const Bytes& pattern, std::size_t from)
{
    // Finds the first match at or after `from`; a missing pattern records a test failure and gives
    // 0.
    const auto found = std::search(file.begin() + static_cast<std::ptrdiff_t>(from), file.end(), pattern.begin(), pattern.end());
    EXPECT_NE(found, file.end()) << "pattern not in the fixture";
    return found == file.end() ? 0 : static_cast<std::size_t>(found - file.begin());
}

void FixPngCrc(Bytes& file, std::size_t chunkStart)
{
    // chunkStart is the chunk's big-endian 4-byte length. The CRC covers the type and the data,
    // length + 4 bytes after the length field, and is stored right after the data.
    const std::uint32_t length = static_cast<std::uint32_t>(file[chunkStart]) << 24 | file[chunkStart + 1] << 16 |
                                 file[chunkStart + 2] << 8 | file[chunkStart + 3];
    const std::uint32_t crc = static_cast<std::uint32_t>(
        ::crc32(::crc32(0, nullptr, 0), &file[chunkStart + 4], length + 4));
    PutBe32(file, chunkStart + 8 + length, crc);
}

} // namespace discmenu::testing
