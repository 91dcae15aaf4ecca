/*
 * Gives sequential reads over a PictureFile from an absolute position. position_ counts the bytes
 * handed out, and buffer_ holds, from next_ to end_, what one ReadAt brought in at that position.
 * The throwing reads and Skip serve the structure checks. Peek and Advance let a scan look at a
 * whole buffer at once, and ReadUpTo serves library callbacks that must not throw.
 */
#include "picture/byte_reader.h"

#include <algorithm>
#include <cstring>

#include "picture/fault.h"

namespace discmenu::picture {

ByteReader::ByteReader(PictureFile& file, std::uint64_t start, std::size_t bufferBytes)
    : file_(file), position_(start), buffer_(bufferBytes) {}

// Emptying the buffer first means a failed or empty read leaves Buffered() at zero. Each refill
// reads at position_, which always matches next_.
bool ByteReader::TryRefill() noexcept
{
    next_ = end_ = 0;
    const std::ptrdiff_t got = file_.ReadAt(position_, buffer_);
    if (got < 0) {
        readError_ = true;
        return false;
    }
    end_ = static_cast<std::size_t>(got);
    return end_ > 0;
}

bool ByteReader::Refill()
{
    const bool filled = TryRefill();
    // The flag is tested rather than the result, because false alone only means the end of the
    // file.
    if (readError_) throw PictureFailure(PictureFault::Unreadable);
    return filled;
}

void ByteReader::Read(void* into, std::size_t size)
{
    auto* to = static_cast<std::uint8_t*>(into);
    while (size > 0) {
        // Copies across refills. A 100 KB read through a 64 KB buffer takes what is buffered, then
        // refills until the request is met or the file ends.
        if (Buffered() == 0 && !Refill()) throw PictureFailure(PictureFault::EndsEarly);
        const std::size_t count = std::min(size, Buffered());
        std::memcpy(to, buffer_.data() + next_, count);
        next_ += count;
        position_ += count;
        to += count;
        size -= count;
    }
}

std::uint8_t ByteReader::Byte()
{
    if (Buffered() == 0 && !Refill()) throw PictureFailure(PictureFault::EndsEarly);
    ++position_;
    return buffer_[next_++];
}

std::uint16_t ByteReader::Le16()
{
    // Read in its own statement because the operands of | are unsequenced. The bytes 0x34 0x12
    // give 0x1234.
    const std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | Byte() << 8);
}

std::uint32_t ByteReader::Le32()
{
    const std::uint32_t low = Le16();
    return low | std::uint32_t{Le16()} << 16;
}

std::uint16_t ByteReader::Be16()
{
    const std::uint16_t high = Byte();
    return static_cast<std::uint16_t>(high << 8 | Byte());
}

std::uint32_t ByteReader::Be32()
{
    const std::uint32_t high = Be16();
    return high << 16 | Be16();
}

void ByteReader::Skip(std::uint64_t bytes)
{
    // A skip equal to Buffered() empties the buffer, so the next read refills at the new position.
    if (bytes <= Buffered()) {
        next_ += static_cast<std::size_t>(bytes);
        position_ += bytes;
        return;
    }
    // Beyond the buffer: seek, since only the sizes are known to be sane.
    if (bytes > FileSize() - std::min(FileSize(), position_)) throw PictureFailure(PictureFault::EndsEarly);
    position_ += bytes;
    // Dropping the buffer makes the next refill read from the new position.
    next_ = end_ = 0;
}

bool ByteReader::SkipPast(std::uint8_t value)
{
    for (;;) {
        const std::span<const std::uint8_t> bytes = Peek();
        if (bytes.empty()) return false;
        const auto* found = static_cast<const std::uint8_t*>(std::memchr(bytes.data(), value, bytes.size()));
        // Steps just past the match, or over the whole buffer so that Peek refills from the next
        // position.
        Advance(found ? static_cast<std::size_t>(found - bytes.data()) + 1 : bytes.size());
        if (found) return true;
    }
}

std::span<const std::uint8_t> ByteReader::Peek()
{
    // Refill may throw Unreadable. At the end of the file the span is empty.
    if (Buffered() == 0) Refill();
    return {buffer_.data() + next_, Buffered()};
}

void ByteReader::Advance(std::size_t count)
{
    next_ += count;
    position_ += count;
}

std::ptrdiff_t ByteReader::ReadUpTo(void* into, std::size_t size) noexcept
{
    auto* to = static_cast<std::uint8_t*>(into);
    std::size_t done = 0;
    while (done < size) {
        if (Buffered() == 0 && !TryRefill()) break;
        const std::size_t count = std::min(size - done, Buffered());
        std::memcpy(to + done, buffer_.data() + next_, count);
        next_ += count;
        position_ += count;
        done += count;
    }
    // After any failed read, -1 is returned even if some bytes were already copied.
    if (readError_) return -1;
    return static_cast<std::ptrdiff_t>(done);
}

} // namespace discmenu::picture
