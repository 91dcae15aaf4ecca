#include "host/profile_win32.h"

#include <algorithm>
#include <optional>

#include "host/byte_source_win32.h"
#include "host/host_win32.h"
#include "host/profile_choice.h"
#include "host/profile_section.h"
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

// The section's lines in one read of the system's, or nullopt when they did not fit.
// Whatever its encoding, a file's lines in the ANSI code page take no more bytes than the
// file, plus the NULs that end the last line and the list.
std::optional<ProfileSection> ReadSection(std::string_view section, const std::string& path, std::uint64_t fileBytes)
{
    const DWORD room = static_cast<DWORD>(fileBytes) + 16;
    std::string lines(room, '\0');
    const DWORD length =
        GetPrivateProfileSectionA(Utf8ToAnsi(section).c_str(), lines.data(), room, Utf8ToAnsi(path).c_str());
    if (length + 2 >= room) return std::nullopt; // cut short: the system then says room - 2
    lines.resize(length);
    return ProfileSection(std::move(lines));
}

// At most `limit` bytes, never the first half of a double-byte character.
std::string_view CutAnsi(std::string_view text, std::size_t limit)
{
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + (IsDBCSLeadByte(static_cast<BYTE>(text[end])) ? 2 : 1);
        if (next > limit || next > text.size()) break;
        end = next;
    }
    return text.substr(0, end);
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
    if (file) bytes_ = file->Size();
}

int Win32Profile::Read(std::string_view section, std::string_view key, std::string_view defaultValue,
                       std::string& buffer, int size) const
{
    if (!system_) return DeliverIniRead(ours_, section, key, defaultValue, buffer, size);
    const std::string folded = FoldName(section);
    auto known = sections_.find(folded);
    if (known == sections_.end()) known = sections_.emplace(folded, ReadSection(section, path_, bytes_)).first;
    if (!known->second) return SystemRead(section, key, defaultValue, buffer, size, path_);
    const std::string text = known->second->Value(Utf8ToAnsi(key), Utf8ToAnsi(defaultValue));
    const std::string_view cut = CutAnsi(text, static_cast<std::size_t>(std::max(size - 1, 0)));
    DeliverToBuffer(buffer, AnsiToUtf8(cut));
    return static_cast<int>(cut.size());
}

} // namespace discmenu
