#include <algorithm>
#include <vector>

#include "picture/formats.h"

namespace discmenu::picture {

namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kBaseline = 0xC0, kExtended = 0xC1, kProgressive = 0xC2;
constexpr std::uint8_t kDht = 0xC4, kDac = 0xCC, kScan = 0xDA, kEnd = 0xD9, kStart = 0xD8;
constexpr std::uint8_t kRestart0 = 0xD0, kRestart7 = 0xD7, kTem = 0x01;
constexpr std::uint64_t kCoefficientBlockBytes = 64 * 2; // one 8 x 8 block of 16-bit coefficients

struct Component {
    int H = 1, V = 1; // sampling factors
};

struct Frame {
    bool Seen = false, Progressive = false;
    std::uint32_t Width = 0, Height = 0;
    std::vector<Component> Components;
    int Scans = 0;
    bool PartialScan = false; // a scan with fewer components than the frame
};

bool IsFrame(std::uint8_t marker) { return marker >= 0xC0 && marker <= 0xCF && marker != kDht && marker != kDac && marker != 0xC8; }

std::uint64_t RoundUp(std::uint64_t value, std::uint64_t step) { return (value + step - 1) / step * step; }

// What libjpeg allocates for the coefficients of the whole picture, as it computes it.
std::uint64_t CoefficientBytes(const Frame& frame)
{
    int largestH = 1, largestV = 1;
    for (const Component& c : frame.Components) largestH = std::max(largestH, c.H), largestV = std::max(largestV, c.V);
    std::uint64_t bytes = 0;
    for (const Component& c : frame.Components) {
        const std::uint64_t across = (std::uint64_t{frame.Width} * c.H + 8 * largestH - 1) / (8 * largestH);
        const std::uint64_t down = (std::uint64_t{frame.Height} * c.V + 8 * largestV - 1) / (8 * largestV);
        bytes += RoundUp(across, c.H) * RoundUp(down, c.V) * kCoefficientBlockBytes;
    }
    return bytes;
}

void RequireCoefficientMemory(const Frame& frame, const PictureBounds& bounds)
{
    if (CoefficientBytes(frame) > bounds.LargestJpegCoefficientBytes) Fail(PictureFault::TooLarge);
}

void ReadFrame(ByteReader& in, std::uint8_t marker, std::uint16_t length, Frame& frame, const PictureBounds& bounds)
{
    if (marker != kBaseline && marker != kExtended && marker != kProgressive) Fail(PictureFault::Unsupported);
    if (frame.Seen) Fail(PictureFault::Damaged);
    frame.Seen = true;
    frame.Progressive = marker == kProgressive;
    const int precision = in.Byte();
    frame.Height = in.Be16();
    frame.Width = in.Be16();
    const int count = in.Byte();
    if (precision != 8 || frame.Height == 0 || (count != 1 && count != 3 && count != 4))
        Fail(PictureFault::Unsupported); // 12-bit samples, a height given later (DNL), odd colours
    if (length != 8 + 3 * count) Fail(PictureFault::Damaged);
    for (int i = 0; i < count; ++i) {
        in.Byte(); // identifier
        const int sampling = in.Byte();
        in.Byte(); // quantisation table
        const Component c{sampling >> 4, sampling & 15};
        if (c.H < 1 || c.H > 4 || c.V < 1 || c.V > 4) Fail(PictureFault::Damaged);
        frame.Components.push_back(c);
    }
    RequireDecodable(frame.Width, frame.Height, bounds);
    if (frame.Progressive) RequireCoefficientMemory(frame, bounds);
}

void ReadScanHeader(ByteReader& in, std::uint16_t length, Frame& frame, const PictureBounds& bounds)
{
    if (!frame.Seen) Fail(PictureFault::Damaged);
    const int count = in.Byte();
    if (count < 1 || count > 4 || length != 6 + 2 * count) Fail(PictureFault::Damaged);
    in.Skip(length - 3u);
    if (++frame.Scans > bounds.LargestJpegScans) Fail(PictureFault::TooLarge);
    frame.PartialScan = frame.PartialScan || count < static_cast<int>(frame.Components.size());
}

bool IsRestart(std::uint8_t marker) { return marker >= kRestart0 && marker <= kRestart7; }

// Steps over entropy-coded data: up to the first marker that is neither a stuffed 0xFF nor
// a restart; returns that marker. One plain pass over the bytes: about 0.1 s for 128 MB,
// whatever they are (memchr is faster on real data, but slower on 0xFF 0x00 repeated).
std::uint8_t PassScanData(ByteReader& in)
{
    bool afterFf = false;
    for (;;) {
        const std::span<const std::uint8_t> bytes = in.Peek();
        if (bytes.empty()) Fail(PictureFault::EndsEarly);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const std::uint8_t byte = bytes[i];
            if (afterFf && byte != kMarker && byte != 0 && !IsRestart(byte)) {
                in.Advance(i + 1);
                return byte;
            }
            afterFf = byte == kMarker;
        }
        in.Advance(bytes.size());
    }
}

// The next marker after a segment; stray bytes before it are tolerated, as libjpeg does.
std::uint8_t NextMarker(ByteReader& in)
{
    for (;;) {
        if (!in.SkipPast(kMarker)) Fail(PictureFault::EndsEarly);
        std::uint8_t marker = in.Byte();
        while (marker == kMarker) marker = in.Byte();
        if (marker != 0) return marker;
    }
}

} // namespace

// Walks every segment and every scan up to the end-of-image marker, so that a file cut
// short is refused here, on every build, however little of it the window shows.
Inspection InspectJpeg(ByteReader& in, const PictureBounds& bounds)
{
    RequireScannable(in, bounds);
    Frame frame;
    std::uint8_t marker = in.Byte(); // the signature's 0xFF is already read
    while (marker == kMarker) marker = in.Byte();
    for (;;) {
        if (marker == kEnd) break;
        if (marker == kStart) Fail(PictureFault::Damaged);
        if (marker == kTem || IsRestart(marker)) {
            marker = NextMarker(in);
            continue;
        }
        const std::uint16_t length = in.Be16();
        if (length < 2) Fail(PictureFault::Damaged);
        if (IsFrame(marker)) {
            ReadFrame(in, marker, length, frame, bounds);
        } else if (marker == kScan) {
            ReadScanHeader(in, length, frame, bounds);
            marker = PassScanData(in);
            continue;
        } else {
            in.Skip(length - 2u);
        }
        marker = NextMarker(in);
    }
    if (frame.Scans == 0) Fail(PictureFault::Damaged);
    // A picture in several scans is decoded whole before its first row shows.
    if (frame.Scans > 1 || frame.PartialScan) RequireCoefficientMemory(frame, bounds);

    Inspection inspection;
    inspection.Format = PictureFormat::Jpeg;
    inspection.Width = static_cast<int>(frame.Width);
    inspection.Height = static_cast<int>(frame.Height);
    inspection.Frame = {0, 0, inspection.Width, inspection.Height};
    return inspection;
}

} // namespace discmenu::picture
