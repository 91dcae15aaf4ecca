#include "host/byte_source_win32.h"

#include <algorithm>

#include "host/host_win32.h"

namespace discmenu {

std::unique_ptr<DiskFileSource> DiskFileSource::Open(const std::string& path)
{
    const std::wstring file = Utf8ToWide(path);
    // Only a file on a disk is opened for reading at all: opening a device acts on it.
    if (!IsDiskFile(path)) return nullptr;
    // Shared as the system's profile reader shares it, so a file it could read is never
    // refused here because someone else holds it open.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    // Looked at again: the name may have been given to something else in between.
    LARGE_INTEGER size{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) {
        CloseHandle(handle);
        return nullptr;
    }
    return std::unique_ptr<DiskFileSource>(new DiskFileSource(handle, static_cast<std::uint64_t>(size.QuadPart)));
}

std::ptrdiff_t DiskFileSource::Read(char* buffer, std::size_t capacity)
{
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(capacity, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(handle_, buffer, ask, &got, nullptr)) return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    return static_cast<std::ptrdiff_t>(got);
}

SourceOpener DiskFileOpener(const std::string& path)
{
    return [path]() -> std::unique_ptr<ByteSource> { return DiskFileSource::Open(path); };
}

} // namespace discmenu
