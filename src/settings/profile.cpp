/*
 * Delivers setting reads the way a C string buffer receives them. Prepare must run before
 * ReadSetting, which reads into a fresh copy of the all-NUL template and keeps the text before its
 * first NUL.
 */
#include "settings/profile.h"

namespace discmenu {

void DeliverToBuffer(std::string& buffer, const std::string& text)
{
    // The buffer only grows, so bytes past the text's NUL keep their old values: "ab" into a
    // 5-byte buffer leaves bytes 3 and 4 untouched.
    if (buffer.size() < text.size() + 1) buffer.resize(text.size() + 1, '\0');
    buffer.replace(0, text.size() + 1, text + '\0');
}

int DeliverIniRead(const IniFile& file, std::string_view section, std::string_view key,
                   std::string_view defaultValue, std::string& buffer, int size)
{
    const std::string value = file.GetString(section, key, defaultValue, size);
    if (size <= 0) return 0;
    DeliverToBuffer(buffer, value);
    return static_cast<int>(value.size());
}

std::string CutAtNul(const std::string& source)
{
    // Without a NUL, find gives npos and the whole string is kept.
    return source.substr(0, source.find('\0'));
}

void ProfileReader::Prepare(const std::string& baseDir)
{
    iniPath_ = baseDir + std::string(kSettingsFileName);
    nulTemplate_.clear();
    for (int i = 0; i < kReadBufferChars; ++i) nulTemplate_ += '\0';
}

std::string ProfileReader::ReadSetting(std::string_view key, std::string_view defaultValue, int size)
{
    // A fresh buffer every time, so a shorter value never shows the tail of a longer one.
    readBuffer_ = nulTemplate_;
    host_.ReadProfileString(kSettingsSection, key, defaultValue, readBuffer_, size, iniPath_);
    return CutAtNul(readBuffer_);
}

} // namespace discmenu
