/*
 * Tests set the public fields before running the core, then read `calls`, `ended`, `endedOnError`
 * and `errorBox` to see what it did. Only some calls are recorded: the directory, the separator
 * and profile reads leave no line. `failPicture` and `failStart` make LoadPictureFile and
 * StartProgram throw a HostError after their line is recorded. OpenDocument and PlaySoundAsync
 * answer with fixed values, 42 and 1.
 */
#pragma once
// A host for the unit tests: settings files live in memory, and every other call is
// recorded as one line of text so tests can assert on what the core asked for.

#include <map>
#include <string>
#include <vector>

#include "host/host.h"
#include "settings/ini_file.h"
#include "settings/profile.h"

namespace discmenu::testing {

// Always 640 by 480, whatever the path; the path is kept so a test can tell which file was asked
// for.
class FakePicture : public Picture {
public:
    explicit FakePicture(std::string path) : path(std::move(path)) {}
    int WidthPixels() const override { return 640; }
    int HeightPixels() const override { return 480; }
    std::string path;
};

class FakeHost : public Host {
public:
    std::string programDirectory = "D:\\";
    char separator = '\\';
    ScreenMetrics metrics{15, 15, 800 * 15, 600 * 15};
    std::map<std::string, std::string> files;  // settings files by full path
    bool failPicture = false;
    bool failStart = false;
    // One entry per recorded call: the call's name, then its arguments, each after a single blank.
    std::vector<std::string> calls;
    int ended = 0;       // EndProgram calls
    int endedOnError = 0; // EndProgramOnError calls
    std::string errorBox; // the title and text of the last error box, one a line

    std::string ProgramDirectory() override { return programDirectory; }
    char PathSeparator() const override { return separator; }
    ScreenMetrics GetScreenMetrics() override
    {
        calls.push_back("ScreenMetrics");
        return metrics;
    }
    int ReadProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          std::string& buffer, int size, const std::string& path) override
    {
        const auto file = files.find(path);
        // The file is parsed again on every read, so a test may change `files` between reads; an
        // unknown path reads as an empty file, which gives back the default.
        IniFile ini = file == files.end() ? IniFile() : IniFile(file->second);
        const std::string value = ini.GetString(section, key, defaultValue, size);
        DeliverToBuffer(buffer, value);
        // The length in bytes of what GetString delivered, already limited by `size`.
        return static_cast<int>(value.size());
    }
    std::shared_ptr<Picture> LoadPictureFile(const std::string& path) override
    {
        calls.push_back("LoadPictureFile " + path);
        // The call is recorded before the throw, so a failed load still shows in `calls`.
        if (failPicture) throw HostError(ErrorText::LoadPicture, path, kNoSuchFile);
        return std::make_shared<FakePicture>(path);
    }
    int OpenDocument(WindowHandle window, const char* verb, const std::string& path, const char* parameters,
                     const std::string& workingDirectory, int showCommand) override
    {
        // A null window, verb or parameters string is written as "null", so every line has the
        // same number of fields.
        calls.push_back("OpenDocument " + std::string(window ? "window" : "null") + " " +
                        (verb ? verb : "null") + " " + path + " " + (parameters ? parameters : "null") + " " +
                        workingDirectory + " " + std::to_string(showCommand));
        return 42;
    }
    void StartProgram(const std::string& path, int windowStyle) override
    {
        calls.push_back("StartProgram " + path + " " + std::to_string(windowStyle));
        if (failStart) throw HostError(ErrorText::StartProgram, path, kNoSuchFile);
    }
    int PlaySoundAsync(const std::string& path, unsigned flags) override
    {
        calls.push_back("PlaySoundAsync " + path + " " + std::to_string(flags));
        return 1;
    }
    void PumpEvents() override { calls.push_back("PumpEvents"); }
    void EndProgram() override
    {
        calls.push_back("EndProgram");
        ++ended;
    }
    void ShowErrorBox(const std::string& title, const std::string& text) override
    {
        calls.push_back("ShowErrorBox");
        errorBox = title + "\n" + text;
    }
    void EndProgramOnError() override
    {
        calls.push_back("EndProgramOnError");
        ++endedOnError;
    }

    // Shared by every FakeHost; both failure switches throw with it.
    inline static const SystemWords kNoSuchFile{"No such file or directory", std::errc::no_such_file_or_directory};
};

} // namespace discmenu::testing
