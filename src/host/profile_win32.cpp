#include "host/profile_win32.h"

#include <algorithm>

#include "host/byte_source_win32.h"
#include "host/host_win32.h"
#include "host/profile_choice.h"
#include "settings/profile.h"

namespace discmenu {

namespace {

// The core's read buffer: GetPrivateProfileStringA writes into 64 zeroed bytes.
constexpr int kProfileBufferBytes = 64;

int SystemRead(std::string_view section, std::string_view key, std::string_view defaultValue, std::string& buffer,
               int size, const std::string& path)
{
    std::string ansi(static_cast<std::size_t>(std::max(size, kProfileBufferBytes)), '\0');
    const DWORD length = GetPrivateProfileStringA(Utf8ToAnsi(section).c_str(), Utf8ToAnsi(key).c_str(),
                                                  Utf8ToAnsi(defaultValue).c_str(), ansi.data(),
                                                  static_cast<DWORD>(std::max(size, 0)), Utf8ToAnsi(path).c_str());
    // All the bytes come back, NULs included: the value and its NUL land at the buffer's start.
    DeliverToBuffer(buffer, AnsiToUtf8(ansi));
    return static_cast<int>(length);
}

} // namespace

Win32Profile::Win32Profile(const std::string& path) : path_(path)
{
    std::unique_ptr<DiskFileSource> file = DiskFileSource::Open(path);
    switch (ChooseProfileReader(file.get(), file ? file->Size() : 0)) {
    case ProfileChoice::System: system_ = true; break;
    case ProfileChoice::Ours: ours_ = IniFile(DiskFileOpener(path)); break;
    case ProfileChoice::Defaults: break;
    }
}

int Win32Profile::Read(std::string_view section, std::string_view key, std::string_view defaultValue,
                       std::string& buffer, int size) const
{
    if (system_) return SystemRead(section, key, defaultValue, buffer, size, path_);
    return DeliverIniRead(ours_, section, key, defaultValue, buffer, size);
}

} // namespace discmenu
