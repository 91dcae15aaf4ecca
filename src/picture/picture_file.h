#pragma once
// A picture file as the decoders see it: its size, known before anything is read, and reads
// at an offset. Each host opens the file its own way (POSIX or Win32); the fuzzer and the
// tests hand in bytes held in memory.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace discmenu::picture {

class PictureFile {
public:
    virtual ~PictureFile() = default;
    virtual std::uint64_t Size() const = 0;
    // Reads into `into` from `offset`: the number of bytes read, fewer than asked only at the
    // end of the file, or -1 when the system cannot read them (a scratched disc).
    virtual std::ptrdiff_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) = 0;
};

// A file held in memory; the bytes must outlive it.
class MemoryPictureFile : public PictureFile {
public:
    explicit MemoryPictureFile(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    std::ptrdiff_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override
    {
        if (offset >= bytes_.size()) return 0;
        const std::size_t count = std::min<std::uint64_t>(into.size(), bytes_.size() - offset);
        if (count) std::memcpy(into.data(), bytes_.data() + offset, count);
        return static_cast<std::ptrdiff_t>(count);
    }

private:
    std::span<const std::uint8_t> bytes_;
};

} // namespace discmenu::picture
