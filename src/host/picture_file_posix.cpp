#include "host/picture_file_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/host_posix.h"
#include "picture/fault.h"

namespace discmenu {

PosixPictureFile::PosixPictureFile(const std::string& file, const std::string& path)
{
    // Looked at before it is opened: opening a device can act on it (a terminal, a tape).
    struct stat info;
    if (stat(file.c_str(), &info) != 0) throw HostError(ErrorText::LoadPicture, path, SystemFailure(errno));
    if (!S_ISREG(info.st_mode)) throw HostError(ErrorText::LoadPicture, path, ErrorText::NotARegularFile);
    // O_NONBLOCK: a file swapped for a FIFO in between opens at once, and fstat refuses it.
    fd_ = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) throw HostError(ErrorText::LoadPicture, path, SystemFailure(errno));
    if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd_);
        throw HostError(ErrorText::LoadPicture, path, ErrorText::NotARegularFile);
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
}

PosixPictureFile::~PosixPictureFile() { close(fd_); }

std::ptrdiff_t PosixPictureFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into)
{
    return ReadFullyAt(fd_, offset, into);
}

} // namespace discmenu
