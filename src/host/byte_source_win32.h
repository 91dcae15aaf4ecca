#pragma once
// A file on a disk read from its start with ReadFile, one chunk at a time, for the readers
// of untrusted files. Opening it never blocks: a missing file or a directory is not opened,
// a device or a pipe is closed unread, and none of them gives a source.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "settings/byte_source.h"

namespace discmenu {

class DiskFileSource : public ByteSource {
public:
    // `path` in UTF-8; nullptr when it names no file on a disk or cannot be opened.
    static std::unique_ptr<DiskFileSource> Open(const std::string& path);

    ~DiskFileSource() override { CloseHandle(handle_); }
    DiskFileSource(const DiskFileSource&) = delete;
    DiskFileSource& operator=(const DiskFileSource&) = delete;

    // Its size when it was opened.
    std::uint64_t Size() const { return size_; }
    std::ptrdiff_t Read(char* buffer, std::size_t capacity) override;

private:
    DiskFileSource(HANDLE handle, std::uint64_t size) : handle_(handle), size_(size) {}

    HANDLE handle_;
    std::uint64_t size_;
};

// Opens `path` again at each call, for a reader that may read it more than once.
SourceOpener DiskFileOpener(const std::string& path);

} // namespace discmenu
