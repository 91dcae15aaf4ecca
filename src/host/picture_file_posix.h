#pragma once
// A picture file on a POSIX system, read with pread: only a regular file is accepted, so
// that a FIFO or a device can never block the menu.

#include <string>

#include "picture/picture_file.h"

namespace discmenu {

class PosixPictureFile : public picture::PictureFile {
public:
    // Opens `file`; throws HostError naming `path` when it cannot be opened or is not a
    // regular file.
    PosixPictureFile(const std::string& file, const std::string& path);
    ~PosixPictureFile() override;
    PosixPictureFile(const PosixPictureFile&) = delete;
    PosixPictureFile& operator=(const PosixPictureFile&) = delete;

    std::uint64_t Size() const override { return size_; }
    std::ptrdiff_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override;

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

} // namespace discmenu
