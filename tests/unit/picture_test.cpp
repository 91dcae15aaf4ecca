// The picture decoders against pictures written by the reference encoders (and BMPs by
// hand): each kind decodes to the right pixels, and each damaged or hostile kind is refused
// with its own fault.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "picture/decode.h"
#include "picture_fixtures.h"

namespace discmenu::testing {
namespace {

using picture::DecodedPicture;
using picture::PictureBounds;
using picture::PictureFault;
using picture::kPictureBounds;

// Wraps the bytes in a memory-backed picture file and decodes it with the given limits, so each
// case can run against the default bounds or its own adjusted copy.
DecodedPicture Decode(const Bytes& file, const PictureBounds& bounds = kPictureBounds)
{
    picture::MemoryPictureFile memory(file);
    return picture::DecodePicture(memory, bounds);
}

// Turns the outcome into text: the fault's text when decoding throws PictureFailure, or "decoded"
// when it succeeds. A table can then compare one string per case. Exceptions of any other type
// pass through to the test.
std::string FaultOf(const Bytes& file, const PictureBounds& bounds = kPictureBounds)
{
    try {
        // The decoded picture is discarded; only whether this call throws matters here.
        Decode(file, bounds);
    } catch (const picture::PictureFailure& failure) {
        return picture::FaultText(failure.Fault());
    }
    // When a case meant to be refused decodes instead, the failure message shows "decoded" beside
    // the expected fault text.
    return "decoded";
}

// The shown part equals the expected picture's top-left corner, within the tolerance.
void ExpectShows(const DecodedPicture& got, const Fixture& fixture)
{
    // The fatal ASSERTs below leave only this helper. The caller still goes on to its own alpha
    // checks.
    const TestImage& want = fixture.Expected;
    ASSERT_EQ(got.Width, want.Width);
    ASSERT_EQ(got.Height, want.Height);
    // The shown part is clamped to 640 x 480, while Width and Height keep the full size. For
    // example, a 700 x 500 fixture must report Width 700 but ShownWidth 640 and ShownHeight 480.
    ASSERT_EQ(got.ShownWidth, std::min(want.Width, 640));
    ASSERT_EQ(got.ShownHeight, std::min(want.Height, 480));
    // Rgba holds only the shown region: four bytes per pixel, rows of ShownWidth packed with no
    // padding.
    ASSERT_EQ(got.Rgba.size(), static_cast<std::size_t>(got.ShownWidth) * got.ShownHeight * 4);
    for (int y = 0; y < got.ShownHeight; ++y)
        for (int x = 0; x < got.ShownWidth; ++x)
            for (int c = 0; c < 4; ++c) {
                // Byte index into the shown buffer. With ShownWidth 640, pixel x=2, y=1 starts at
                // (640 + 2) * 4 = 2568, and c selects R, G, B or A.
                const int have = got.Rgba[(static_cast<std::size_t>(y) * got.ShownWidth + x) * 4 + c];
                // The expected picture is indexed in its own full width through At. Only its
                // top-left corner is compared, so a wider source still lines up.
                const int should = want.At(x, y)[static_cast<std::size_t>(c)];
                // Tolerance is per channel and absolute. Lossless kinds carry 0, so any difference
                // fails. FAIL returns from this helper at the first wrong channel, which keeps a
                // broken decoder from flooding the log.
                if (std::abs(have - should) > fixture.Tolerance)
                    FAIL() << "pixel " << x << "," << y << " channel " << c << ": " << have << ", expected " << should;
            }
}

// Starts from the default bounds and applies one change, so a case can loosen or tighten a single
// limit and leave the others as they are.
PictureBounds WithBounds(std::function<void(PictureBounds&)> change)
{
    PictureBounds bounds = kPictureBounds;
    change(bounds);
    return bounds;
}

// One decoding case. Make is called inside the loop, so a fixture that fails to build is reported
// under the case's name. Alpha is the HasAlpha value the decoder must report.
struct DecodeCase {
    const char* Name;
    std::function<Fixture()> Make;
    bool Alpha;
    PictureBounds Bounds = kPictureBounds;
};

// Positional layout: depth 16, BITFIELDS, bottom-up, 40-byte header. The masks give red the top 5
// bits, green the middle 6 and blue the low 5, with no alpha mask.
const BmpLayout kBitfields565{16, 3, false, 40, {0xF800, 0x07E0, 0x001F, 0}};
// Ten bits per channel in a 32-bit word with the top two bits unused. The output is still compared
// with the 8-bit source at tolerance 0.
const BmpLayout kBitfields101010{32, 3, false, 40, {0x3FF00000, 0x000FFC00, 0x000003FF, 0}};
// The 124-byte header with an alpha mask in the top byte; the case using it expects HasAlpha.
const BmpLayout kAlphaV5{32, 3, false, 124, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}};

// Each kind is decoded at default bounds unless its case says otherwise. Several cases built from
// pictures without alpha still expect HasAlpha: RLE BMPs, paletted PNGs and GIF frames placed in a
// larger screen.
TEST(Picture, EachKindDecodesToItsPixels)
{
    // Layout braces are positional, following the struct's field order. For example, {8, 0, true}
    // means depth 8, compression 0, top-down. {0, 0, 0, 0, true} for a GIF sets only Interlaced.
    const DecodeCase cases[] = {
        {"BMP 1-bit", [] { return BmpFixture(PalettedImage(37, 11, 2), {1}); }, false},
        {"BMP 4-bit", [] { return BmpFixture(PalettedImage(33, 9, 16), {4}); }, false},
        {"BMP 4-bit, 5 colours", [] { return BmpFixture(PalettedImage(33, 9, 5), {4}); }, false},
        {"BMP 8-bit", [] { return BmpFixture(PalettedImage(35, 13, 256), {8}); }, false},
        {"BMP 8-bit top-down", [] { return BmpFixture(PalettedImage(35, 13, 200), {8, 0, true}); }, false},
        {"BMP 16-bit 5-5-5", [] { return BmpFixture(VariedImage(21, 7), {16}); }, false},
        {"BMP 16-bit 5-6-5 bitfields", [] { return BmpFixture(VariedImage(21, 7), kBitfields565); }, false},
        {"BMP 24-bit", [] { return BmpFixture(VariedImage(23, 9), {24}); }, false},
        {"BMP 24-bit top-down", [] { return BmpFixture(VariedImage(23, 9), {24, 0, true}); }, false},
        {"BMP 24-bit, OS/2 header", [] { return BmpFixture(VariedImage(23, 9), {24, 0, false, 12}); }, false},
        {"BMP 8-bit, OS/2 header", [] { return BmpFixture(PalettedImage(23, 9, 256), {8, 0, false, 12}); }, false},
        {"BMP 32-bit", [] { return BmpFixture(VariedImage(19, 8), {32}); }, false},
        {"BMP 32-bit 10-10-10 bitfields", [] { return BmpFixture(VariedImage(19, 8), kBitfields101010); }, false},
        {"BMP 32-bit with alpha, V5 header", [] { return BmpFixture(VariedImage(19, 8, true), kAlphaV5); }, true},
        {"BMP RLE8", [] { return BmpFixture(PalettedImage(41, 12, 6), {8, 1}); }, true},
        {"BMP RLE4", [] { return BmpFixture(PalettedImage(45, 10, 16), {4, 2}); }, true},
        {"BMP 24-bit, larger than the window", [] { return BmpFixture(VariedImage(700, 500), {24}); }, false},
        {"BMP 24-bit top-down, larger", [] { return BmpFixture(VariedImage(700, 500), {24, 0, true}); }, false},
        {"BMP RLE8, larger", [] { return BmpFixture(PalettedImage(700, 500, 7), {8, 1}); }, true},
        {"PNG grey 1-bit", [] { return PngFixture(VariedImage(29, 11), {0, 1}); }, false},
        {"PNG grey 2-bit", [] { return PngFixture(VariedImage(29, 11), {0, 2}); }, false},
        {"PNG grey 4-bit", [] { return PngFixture(VariedImage(29, 11), {0, 4}); }, false},
        {"PNG grey 8-bit", [] { return PngFixture(VariedImage(29, 11), {0, 8}); }, false},
        {"PNG grey 16-bit", [] { return PngFixture(VariedImage(29, 11), {0, 16}); }, false},
        {"PNG grey and alpha", [] { return PngFixture(VariedImage(29, 11, true), {4, 8}); }, true},
        {"PNG RGB", [] { return PngFixture(VariedImage(29, 11), {2, 8}); }, false},
        {"PNG RGB 16-bit", [] { return PngFixture(VariedImage(29, 11), {2, 16}); }, false},
        {"PNG RGBA", [] { return PngFixture(VariedImage(29, 11, true), {6, 8}); }, true},
        {"PNG RGBA 16-bit", [] { return PngFixture(VariedImage(29, 11, true), {6, 16}); }, true},
        {"PNG palette with tRNS", [] { return PngFixture(PalettedImage(29, 11, 200, true), {3, 8}); }, true},
        {"PNG palette 2-bit", [] { return PngFixture(PalettedImage(29, 11, 4), {3, 2}); }, true},
        {"PNG interlaced, larger", [] { return PngFixture(VariedImage(700, 500), {2, 8, true}); }, false},
        {"PNG interlaced, 3 x 2", [] { return PngFixture(VariedImage(3, 2, true), {6, 8, true}); }, true},
        {"PNG interlaced palette 1-bit", [] { return PngFixture(PalettedImage(17, 9, 2), {3, 1, true}); }, true},
        {"PNG, larger", [] { return PngFixture(VariedImage(700, 500), {2, 8}); }, false},
        {"JPEG, larger", [] { return JpegFixture(SmoothImage(700, 500), {}); }, false},
        {"JPEG grey", [] { return JpegFixture(SmoothImage(90, 60), {JpegLayout::Colours::Grey}); }, false},
        {"JPEG progressive, larger", [] { return JpegFixture(SmoothImage(700, 500), {JpegLayout::Colours::Rgb, true}); }, false},
        {"JPEG Adobe CMYK", [] { return JpegFixture(SmoothImage(90, 60), {JpegLayout::Colours::Cmyk}); }, false},
        {"JPEG in 65 scans, where the bounds allow", [] { return JpegFixture(SmoothImage(64, 48), {JpegLayout::Colours::Grey, true, 65}); },
         false, WithBounds([](PictureBounds& b) { b.LargestJpegScans = 65; })},
        {"GIF", [] { return GifFixture(PalettedImage(31, 12, 16), {}); }, false},
        {"GIF interlaced, larger", [] { return GifFixture(PalettedImage(700, 500, 64), {0, 0, 0, 0, true}); }, false},
        {"GIF with a transparent colour", [] { return GifFixture(PalettedImage(31, 12, 4), {0, 0, 0, 0, false, false, 2}); }, true},
        {"GIF frame inside its screen", [] { return GifFixture(PalettedImage(20, 10, 8), {40, 30, 5, 7}); }, true},
        {"GIF frame partly outside its screen", [] { return GifFixture(PalettedImage(15, 8, 8), {20, 10, 10, 5}); }, true},
        {"GIF with a local colour table only", [] { return GifFixture(PalettedImage(31, 12, 16), {0, 0, 0, 0, false, true}); }, false},
    };
    for (const DecodeCase& c : cases) {
        // Every failure reported inside this iteration is labelled with the case's name.
        SCOPED_TRACE(c.Name);
        const Fixture fixture = c.Make();
        // A refusal is recorded as a non-fatal failure, and the loop moves on, so one broken kind
        // does not hide the rest.
        try {
            const DecodedPicture got = Decode(fixture.File, c.Bounds);
            ExpectShows(got, fixture);
            EXPECT_EQ(got.HasAlpha, c.Alpha);
            // Without alpha, the window draws the pixels as they are, blending none of them.
            for (std::size_t i = 3; !got.HasAlpha && i < got.Rgba.size(); i += 4)
                if (got.Rgba[i] != 255) {
                    // Reports the first pixel that breaks the rule and stops. The index counts
                    // pixels across rows of ShownWidth.
                    ADD_FAILURE() << "no alpha, yet pixel " << i / 4 << " has alpha " << int{got.Rgba[i]};
                    break;
                }
        } catch (const picture::PictureFailure& failure) {
            ADD_FAILURE() << "refused: " << failure.what();
        }
    }
}

// --- Damaged and hostile files --------------------------------------------------------------

const std::string kUnknown = picture::FaultText(PictureFault::UnknownFormat);
// Expected faults are kept as their texts, so a mismatch prints readable words rather than enum
// numbers.
const std::string kUnsupported = picture::FaultText(PictureFault::Unsupported);
const std::string kDamaged = picture::FaultText(PictureFault::Damaged);
const std::string kEndsEarly = picture::FaultText(PictureFault::EndsEarly);
const std::string kTooLarge = picture::FaultText(PictureFault::TooLarge);

// Each helper builds a fresh valid file, so every case changes its own copy. This one is a 35 x
// 13, 8-bit BMP with 256 palette entries.
Bytes Bmp8() { return BmpFixture(PalettedImage(35, 13, 256), {8}).File; }
Bytes Bmp24() { return BmpFixture(VariedImage(23, 9), {24}).File; }
Bytes Rle8() { return BmpFixture(PalettedImage(41, 12, 6), {8, 1}).File; }
// A 29 x 11 RGB PNG of depth 8; PngWithHeader and several fault cases start from it.
Bytes Png() { return PngFixture(VariedImage(29, 11), {2, 8}).File; }
Bytes PalettePng() { return PngFixture(PalettedImage(29, 11, 16), {3, 8}).File; }
// A 700 x 500 baseline JPEG with default layout; the fault cases look for its SOF0 and SOS
// markers.
Bytes Jpeg() { return JpegFixture(SmoothImage(700, 500), {}).File; }
// A 31 x 12 GIF with a 16-colour table. GifCodeSize searches for the image separator from 13 + 3 *
// 16, so it depends on that table size.
Bytes Gif() { return GifFixture(PalettedImage(31, 12, 16), {}).File; }

// The file is taken by value, so the change is made to a copy and the caller's bytes stay intact.
Bytes Changed(Bytes file, const std::function<void(Bytes&)>& change)
{
    change(file);
    return file;
}

// Truncates to the first `keep` bytes, used to make files that end early.
Bytes Cut(Bytes file, std::size_t keep)
{
    file.resize(keep);
    return file;
}

const Bytes kIhdr = {'I', 'H', 'D', 'R'};
const Bytes kIdat = {'I', 'D', 'A', 'T'};
const Bytes kPlte = {'P', 'L', 'T', 'E'};
// SOF0 is the baseline frame header marker and SOS the start-of-scan marker; Find locates their
// first occurrence.
const Bytes kSof0 = {0xFF, 0xC0};
const Bytes kSos = {0xFF, 0xDA};

// A PNG whose IHDR fields `change` alters, its CRC made right again: only the values are wrong.
Bytes PngWithHeader(const std::function<void(Bytes&, std::size_t)>& change)
{
    Bytes file = Png();
    // Find returns the position of the chunk type, and the 4-byte length field lies before it. The
    // chunk therefore starts 4 bytes earlier, and its data begins 8 bytes after the start. In that
    // data, width is at 0, height at 4, depth at 8 and colour type at 9. The interlace method is
    // at 12.
    const std::size_t chunk = Find(file, kIhdr) - 4;
    change(file, chunk + 8);
    // The CRC is recomputed so that the decoder must reject the values themselves rather than the
    // checksum.
    FixPngCrc(file, chunk);
    return file;
}

// A JPEG whose frame header (SOF0, from its precision byte on) `change` alters.
Bytes JpegWithFrame(const std::function<void(Bytes&, std::size_t)>& change)
{
    Bytes file = Jpeg();
    // Past the 2-byte marker and the 2-byte length lies the precision byte. The 16-bit height
    // follows at +1 and the width at +3, height first.
    change(file, Find(file, kSof0) + 4);
    return file;
}

// The position of the first frame's LZW code size byte: after the 10-byte image descriptor.
std::size_t GifCodeSize(const Bytes& file) { return Find(file, {0x2C}, 13 + 3 * 16) + 10; }

// One refusal case: the file to feed, the fault text expected, and the bounds to decode with.
struct FaultCase {
    const char* Name;
    std::function<Bytes()> Make;
    std::string Fault;
    PictureBounds Bounds = kPictureBounds;
};

// With default bounds, a 30000 x 30000 BMP is refused only for ending early, not for its size. The
// same 65-scan JPEG that the first test decodes with LargestJpegScans raised to 65 is refused here
// as too large.
TEST(Picture, EachDamagedOrHostileKindIsRefused)
{
    // BMP offsets used below: 10 pixel-data offset, 14 info header size, 18 width, 22 height, 28
    // bit count, 30 compression, 46 colours used, and 54 the first bitfield mask. Cutting 12 bytes
    // from a PNG removes the empty IEND chunk. Renaming PLTE to pLTE turns it into an ancillary
    // chunk name, so no palette is present. The garbage IDAT keeps its first 10 data bytes. The
    // "missing most of its data" JPEG keeps the 2-byte end marker, so it is Damaged rather than
    // EndsEarly.
    const FaultCase cases[] = {
        {"empty file", [] { return Bytes{}; }, kUnknown},
        {"text", [] { return Bytes{'h', 'e', 'l', 'l', 'o'}; }, kUnknown},
        {"PPM", [] { return Bytes{'P', '6', '\n', '1', ' ', '1', '\n', '2', '5', '5', '\n', 1, 2, 3}; }, kUnknown},
        {"TIFF", [] { return Bytes{'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0}; }, kUnknown},
        {"ICO", [] { return Bytes{0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0}; }, kUnknown},
        {"BMP signature alone", [] { return Bytes{'B', 'M'}; }, kEndsEarly},
        {"8-bit BMP declaring 300 colours", [] { return Changed(Bmp8(), [](Bytes& f) { PutLe32(f, 46, 300); }); }, kDamaged},
        {"BMP of height INT_MIN", [] { return Changed(Bmp24(), [](Bytes& f) { PutLe32(f, 22, 0x80000000u); }); }, kDamaged},
        {"BMP of width 0", [] { return Changed(Bmp24(), [](Bytes& f) { PutLe32(f, 18, 0); }); }, kDamaged},
        {"BMP of negative width", [] { return Changed(Bmp24(), [](Bytes& f) { PutLe32(f, 18, 0xFFFFFFFBu); }); }, kDamaged},
        {"BMP of 30000 x 30000 in a small file", [] { return Changed(Bmp24(), [](Bytes& f) { PutLe32(f, 18, 30000); PutLe32(f, 22, 30000); }); }, kEndsEarly},
        {"BMP whose pixels lie past its end", [] { return Changed(Bmp24(), [](Bytes& f) { PutLe32(f, 10, 0x7FFFFFF0u); }); }, kEndsEarly},
        {"BMP whose pixels start in its header", [] { return Changed(Bmp24(), [](Bytes& f) { PutLe32(f, 10, 20); }); }, kDamaged},
        {"BMP one byte short", [] { Bytes f = Bmp24(); return Cut(f, f.size() - 1); }, kEndsEarly},
        {"BMP with a 20-byte header", [] { return Changed(Bmp24(), [](Bytes& f) { PutLe32(f, 14, 20); }); }, kDamaged},
        {"BMP with a 200-byte header", [] { return Changed(Bmp24(), [](Bytes& f) { PutLe32(f, 14, 200); }); }, kUnsupported},
        {"BMP of 2 bits", [] { return Changed(Bmp24(), [](Bytes& f) { f[28] = 2; }); }, kUnsupported},
        {"BMP holding a JPEG", [] { return Changed(Bmp24(), [](Bytes& f) { PutLe32(f, 30, 4); }); }, kUnsupported},
        {"BMP of 24 bits in RLE8", [] { return Changed(Bmp24(), [](Bytes& f) { PutLe32(f, 30, 1); }); }, kDamaged},
        {"BMP with bitfields not side by side",
         [] { return Changed(BmpFixture(VariedImage(9, 4), kBitfields565).File, [](Bytes& f) { PutLe32(f, 54, 0xF0F0); }); }, kDamaged},
        {"RLE8 BMP cut in half", [] { Bytes f = Rle8(); return Cut(f, f.size() / 2); }, kEndsEarly},
        {"RLE8 BMP top-down", [] { return Changed(Rle8(), [](Bytes& f) { PutLe32(f, 22, static_cast<std::uint32_t>(-12)); }); }, kDamaged},
        {"PNG cut in half", [] { Bytes f = Png(); return Cut(f, f.size() / 2); }, kEndsEarly},
        {"PNG without IEND", [] { Bytes f = Png(); return Cut(f, f.size() - 12); }, kEndsEarly},
        {"PNG with a wrong IDAT CRC", [] { return Changed(Png(), [](Bytes& f) { f[Find(f, kIdat) + 8] ^= 0x55; }); }, kDamaged},
        {"PNG with a wrong IHDR CRC", [] { return Changed(Png(), [](Bytes& f) { f[Find(f, kIhdr) + 5] ^= 1; }); }, kDamaged},
        {"PNG of 46000 x 46000", [] { return PngWithHeader([](Bytes& f, std::size_t at) { PutBe32(f, at, 46000); PutBe32(f, at + 4, 46000); }); }, kTooLarge},
        {"PNG 70000 pixels wide", [] { return PngWithHeader([](Bytes& f, std::size_t at) { PutBe32(f, at, 70000); }); }, kTooLarge},
        {"PNG of width 0", [] { return PngWithHeader([](Bytes& f, std::size_t at) { PutBe32(f, at, 0); }); }, kDamaged},
        {"PNG of RGB in 4 bits", [] { return PngWithHeader([](Bytes& f, std::size_t at) { f[at + 8] = 4; }); }, kDamaged},
        {"PNG with interlace method 2", [] { return PngWithHeader([](Bytes& f, std::size_t at) { f[at + 12] = 2; }); }, kDamaged},
        {"PNG with a palette but no PLTE",
         [] { return Changed(PalettePng(), [](Bytes& f) { const std::size_t at = Find(f, kPlte) - 4; f[at + 4] = 'p'; FixPngCrc(f, at); }); }, kDamaged},
        {"PNG whose compressed data is garbage",
         [] { return Changed(Png(), [](Bytes& f) { const std::size_t at = Find(f, kIdat) - 4; for (std::size_t i = 10; i < 40; ++i) f[at + 8 + i] = 0xA5; FixPngCrc(f, at); }); }, kDamaged},
        {"JPEG cut in half", [] { Bytes f = Jpeg(); return Cut(f, f.size() / 2); }, kEndsEarly},
        {"JPEG without its end marker", [] { Bytes f = Jpeg(); return Cut(f, f.size() - 2); }, kEndsEarly},
        {"JPEG of 40000 x 40000", [] { return JpegWithFrame([](Bytes& f, std::size_t at) { PutBe16(f, at + 1, 40000); PutBe16(f, at + 3, 40000); }); }, kTooLarge},
        {"JPEG of height 0", [] { return JpegWithFrame([](Bytes& f, std::size_t at) { PutBe16(f, at + 1, 0); }); }, kUnsupported},
        {"JPEG of 12-bit samples", [] { return JpegWithFrame([](Bytes& f, std::size_t at) { f[at] = 12; }); }, kUnsupported},
        {"JPEG with arithmetic coding", [] { return Changed(Jpeg(), [](Bytes& f) { f[Find(f, kSof0) + 1] = 0xC9; }); }, kUnsupported},
        {"JPEG in 65 scans", [] { return JpegFixture(SmoothImage(64, 48), {JpegLayout::Colours::Grey, true, 65}).File; }, kTooLarge},
        {"progressive JPEG beyond the coefficient memory", [] { return JpegFixture(SmoothImage(700, 500), {JpegLayout::Colours::Rgb, true}).File; },
         kTooLarge, WithBounds([](PictureBounds& b) { b.LargestJpegCoefficientBytes = 100 * 1024; })},
        {"JPEG missing most of its data",
         [] { Bytes f = Jpeg(); const std::size_t scan = Find(f, kSos) + 20; f.erase(f.begin() + static_cast<std::ptrdiff_t>(scan), f.end() - 2 - (f.size() - scan) / 10); return f; },
         kDamaged},
        {"GIF cut in half", [] { Bytes f = Gif(); return Cut(f, f.size() / 2); }, kEndsEarly},
        {"GIF without its trailer", [] { Bytes f = Gif(); return Cut(f, f.size() - 1); }, kEndsEarly},
        {"GIF of code size 12", [] { return Changed(Gif(), [](Bytes& f) { f[GifCodeSize(f)] = 12; }); }, kDamaged},
        {"GIF of code size 0", [] { return Changed(Gif(), [](Bytes& f) { f[GifCodeSize(f)] = 0; }); }, kDamaged},
        {"GIF with no colour table at all",
         [] { return Changed(Gif(), [](Bytes& f) { f[10] &= 0x7F; f.erase(f.begin() + 13, f.begin() + 13 + 3 * 16); }); }, kDamaged},
        {"GIF screen of 30000 x 30000", [] { return Changed(Gif(), [](Bytes& f) { f[6] = f[8] = 0x30; f[7] = f[9] = 0x75; }); }, kTooLarge},
        {"GIF frame of width 0", [] { return Changed(Gif(), [](Bytes& f) { const std::size_t at = GifCodeSize(f) - 5; f[at] = f[at + 1] = 0; }); }, kDamaged},
        {"GIF whose LZW data is garbage",
         [] { return Changed(Gif(), [](Bytes& f) { const std::size_t data = GifCodeSize(f) + 2; for (std::size_t i = 0; i < 40; ++i) f[data + i] = 0xFF; }); }, kDamaged},
        {"GIF with an unknown block", [] { return Changed(Gif(), [](Bytes& f) { f.back() = 0x99; f.push_back(0x3B); }); }, kDamaged},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Make runs inside the trace, so a failing Find while building the file is labelled too.
        // GIF edits work the same way: byte 10's top bit is the global-table flag, bytes 6-9 hold
        // the little-endian screen size (0x7530 is 30000), and code size minus 5 is the frame
        // width.
        EXPECT_EQ(FaultOf(c.Make(), c.Bounds), c.Fault);
    }
}

// A file whose bytes are made up as they are asked for, counting them: a header, then zeros.
class CountingFile : public picture::PictureFile {
public:
    // `head` supplies the first bytes, `size` the length Size reports, and `readableBytes` the
    // point past which any read fails.
    CountingFile(Bytes head, std::uint64_t size, std::uint64_t readableBytes)
        : head_(std::move(head)), size_(size), readable_(readableBytes) {}
    std::uint64_t Size() const override { return size_; }
    std::ptrdiff_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override
    {
        // A read that would reach past readable_ returns -1, the way a failing system read would.
        if (offset + into.size() > readable_) return -1;
        // Clamps the count to the bytes left before size_. The inner min keeps the subtraction
        // from wrapping: with size 100 and offset 120, it gives 100 - 100 = 0 bytes.
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), size_ - std::min(size_, offset)));
        // Bytes past the head read as zeros, so a 2.7 GB file costs no memory.
        for (std::size_t i = 0; i < count; ++i) into[i] = offset + i < head_.size() ? head_[offset + i] : 0;
        // Counts every byte handed back; the test reads this counter to bound what the decoder
        // fetched.
        read += count;
        return static_cast<std::ptrdiff_t>(count);
    }
    std::uint64_t read = 0;

private:
    Bytes head_;
    std::uint64_t size_, readable_;
};

// 30000 x 30000 pixels of 24 bits: 2.7 GB, sparse on a disc. Only the shown rows are read.
TEST(Picture, AHugeUncompressedBmpCostsWhatItShows)
{
    // A real 1 x 1 BMP, cut to its 14-byte file header plus its 40-byte info header, so that only
    // the size fields below need changing.
    Bytes head = BmpFixture(VariedImage(1, 1), {24}).File;
    head.resize(54);
    PutLe32(head, 18, 30000);
    PutLe32(head, 22, 30000);
    // Rows hold 30000 * 3 = 90000 bytes, a multiple of 4, so there is no row padding. Pixel data
    // is 90000 * 30000 = 2.7e9 bytes after the 54-byte header.
    const std::uint64_t size = 54 + std::uint64_t{90000} * 30000;
    CountingFile file(head, size, size);
    // Default bounds; success here means a BMP this large is not refused for its size.
    const DecodedPicture got = picture::DecodePicture(file);
    EXPECT_EQ(got.Width, 30000);
    EXPECT_EQ(got.ShownWidth, 640);
    EXPECT_EQ(got.ShownHeight, 480);
    // The shown pixels are 640 * 3 * 480 = 921600 bytes, and 8 KiB is allowed for the header
    // reads. Reading the other rows would far exceed this.
    EXPECT_LE(file.read, 640u * 3 * 480 + 8 * 1024); // the shown rows, and the header
}

TEST(Picture, AFileTheSystemCannotReadIsUnreadable)
{
    const Bytes png = Png();
    // Size reports the whole PNG, but reads past its midpoint fail. The decoder must therefore
    // report Unreadable, not EndsEarly.
    CountingFile file(png, png.size(), png.size() / 2);
    try {
        picture::DecodePicture(file);
        // Reached only when decoding did not throw.
        ADD_FAILURE() << "decoded";
    } catch (const picture::PictureFailure& failure) {
        EXPECT_EQ(failure.Fault(), PictureFault::Unreadable);
    }
}

TEST(Picture, FlatteningBlendsOverTheBackground)
{
    // Three RGBA pixels: blue at alpha 128, an opaque pixel, and a fully transparent one.
    std::vector<std::uint8_t> pixels = {0, 0, 255, 128, 10, 20, 30, 255, 99, 99, 99, 0};
    picture::FlattenPixels(pixels, {255, 255, 128});
    // Each result is alpha * colour + (255 - alpha) * background, divided by 255 and rounded, with
    // alpha set to 255. Blue over 128 gives (255 * 128 + 128 * 127) / 255 = 191.75, so 192. Red
    // and green give 255 * 127 / 255 = 127. The opaque pixel is unchanged, and the transparent one
    // becomes the background.
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{127, 127, 192, 255, 10, 20, 30, 255, 255, 255, 128, 255}));
}

} // namespace
} // namespace discmenu::testing
