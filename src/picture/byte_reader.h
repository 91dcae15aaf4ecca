#pragma once
// Reads a picture file from front to back through one 64 KB buffer: the structure checks
// and the libraries' input callbacks walk large files this way without a read per byte.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "picture/picture_file.h"

namespace discmenu::picture {

class ByteReader {
public:
    static constexpr std::size_t kBufferBytes = 64 * 1024;

    explicit ByteReader(PictureFile& file, std::uint64_t start = 0, std::size_t bufferBytes = kBufferBytes);

    std::uint64_t Position() const { return position_; }
    std::uint64_t FileSize() const { return file_.Size(); }

    // Each fills what is asked or throws PictureFailure: EndsEarly past the end of the file,
    // Unreadable when the system cannot read it.
    void Read(void* into, std::size_t size);
    std::uint8_t Byte();
    std::uint16_t Le16();
    std::uint32_t Le32();
    std::uint16_t Be16();
    std::uint32_t Be32();
    void Skip(std::uint64_t bytes);

    // Moves just past the next byte equal to `value`; false at the end of the file.
    bool SkipPast(std::uint8_t value);

    // For walks that look at every byte: the bytes buffered from the current position on
    // (refilled when there are none; empty at the end of the file), and a step over some.
    std::span<const std::uint8_t> Peek();
    void Advance(std::size_t count);

    // For the libraries' callbacks, which must not throw: up to `size` bytes, fewer only at
    // the end of the file; -1 when the system cannot read them.
    std::ptrdiff_t ReadUpTo(void* into, std::size_t size) noexcept;

private:
    std::size_t Buffered() const { return end_ - next_; }
    // Refills the buffer at the current position; false at the end of the file.
    bool Refill();
    bool TryRefill() noexcept;

    PictureFile& file_;
    std::uint64_t position_; // of the next byte handed out
    std::vector<std::uint8_t> buffer_;
    std::size_t next_ = 0, end_ = 0;
    bool readError_ = false;
};

} // namespace discmenu::picture
