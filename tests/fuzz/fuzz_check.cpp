// The disc checker's whole judgement over a disc folder made from each input: its
// auto.ini, a short sound, a program, a directory and a page. Every input must give a
// report, never a crash, an exception out of the checker or a hang.
//
// Input: parts separated by a line "%%": auto.ini, the sound's bytes, the program's bytes,
// then letters that shape the disc: "l" and "w" put the Linux and Windows menus on it, "x"
// makes the program executable, "f", "d" and "n" make the sound a FIFO, a directory or a
// link to /dev/null, "p" makes the picture light (under a light title), "m" leaves the
// window without fonts to measure with.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "check/checks.h"
#include "check/report.h"
#include "host/host_posix.h"
#include "settings/text_encoding.h"

namespace {

using namespace discmenu;

constexpr const char* kFiles[] = {"auto.ini", "son.wav", "prog", "prog.exe", "lancer.bat", "index.html",
                                  "fond.bmp", "discmenu", "discmenu.exe", "dossier/page.html"};

// The checker's own host, with the generated folder as the program's directory. Pictures
// are not judged here (they have their own target): a regular file is a full-size picture.
class FolderHost : public PosixHost {
public:
    explicit FolderHost(std::string directory) : directory_(std::move(directory)) {}
    std::string ProgramDirectory() override { return directory_; }
    ScreenMetrics GetScreenMetrics() override { return {}; }
    std::shared_ptr<Picture> LoadPictureFile(const std::string& path) override
    {
        if (!IsRegularFile(ResolvePath(path))) throw HostError(ErrorText::LoadPicture, path, ErrorText::NotARegularFile);
        return std::make_shared<FullSizePicture>();
    }
    void PumpEvents() override {}
    void ShowErrorBox(const std::string&, const std::string&) override {}

private:
    struct FullSizePicture : Picture {
        int WidthPixels() const override { return 640; }
        int HeightPixels() const override { return 480; }
    };
    std::string directory_;
};

void Check(bool condition)
{
    if (!condition) __builtin_trap();
}

// Every character as wide as half the font's height: the title's layout and the search for
// a size that fits run as with a real font, without one.
class HalfWidth : public TextMeasure {
public:
    explicit HalfWidth(int pixels) : pixels_(pixels) {}
    double Width(std::string_view text) const override { return text.size() * (pixels_ / 2.0); }
    int LineHeight() const override { return pixels_ + pixels_ / 5; }
    int Descent() const override { return pixels_ / 5; }

private:
    int pixels_;
};

class FakeLook : public check::WindowLook {
public:
    FakeLook(bool fonts, Rgb picture) : fonts_(fonts), picture_(picture) {}
    check::MeasuredFont Measure(const FontDesign&, int pixels) override
    {
        if (!fonts_) return {};
        return {std::make_unique<HalfWidth>(pixels), "Half"};
    }
    Rgb TextColour(const ControlDesign& label) override { return label.TextColor.value_or(Rgb{0, 0, 0}); }
    check::Surface SurfaceWith(Picture&) override
    {
        return {kWindowWidthPixels, kWindowHeightPixels,
                std::vector<Rgb>(static_cast<std::size_t>(kWindowWidthPixels) * kWindowHeightPixels, picture_)};
    }

private:
    bool fonts_;
    Rgb picture_;
};

// What a terminal or a JSON reader gets: valid UTF-8, no control character but line ends.
void CheckPrintable(const std::string& text)
{
    Check(IsValidUtf8(text));
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        Check(c == '\n' || (byte >= 0x20 && byte != 0x7F));
    }
}

std::vector<std::string> Parts(const std::string& input)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = input.find("\n%%\n", start)) != std::string::npos; start = at + 4)
        parts.push_back(input.substr(start, at - start));
    parts.push_back(input.substr(start));
    parts.resize(4);
    return parts;
}

void Write(const std::string& file, const std::string& bytes, mode_t mode = 0644)
{
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    chmod(file.c_str(), mode);
}

void Clear(const std::string& disc)
{
    for (const char* file : kFiles) unlink((disc + "/" + file).c_str());
    rmdir((disc + "/son.wav").c_str());
    rmdir((disc + "/dossier").c_str());
}

void MakeDisc(const std::string& disc, const std::vector<std::string>& parts)
{
    const std::string& flags = parts[3];
    const auto has = [&](char flag) { return flags.find(flag) != std::string::npos; };
    Write(disc + "/auto.ini", parts[0]);
    const std::string sound = disc + "/son.wav";
    if (has('f')) mkfifo(sound.c_str(), 0644);
    else if (has('d')) mkdir(sound.c_str(), 0755);
    else if (has('n')) symlink("/dev/null", sound.c_str());
    else Write(sound, parts[1]);
    const mode_t program = has('x') ? 0755 : 0644;
    for (const char* name : {"prog", "prog.exe", "lancer.bat"}) Write(disc + "/" + name, parts[2], program);
    mkdir((disc + "/dossier").c_str(), 0755);
    Write(disc + "/dossier/page.html", "<html>");
    Write(disc + "/index.html", "<html>");
    Write(disc + "/fond.bmp", "BM");
    if (has('l')) Write(disc + "/discmenu", "\x7f" "ELF", 0755);
    if (has('w')) Write(disc + "/discmenu.exe", "MZ");
}

// Made once per process, removed when it exits; a plain array, so that no destructor has
// run before the removal.
char gFolder[] = "/tmp/discmenu-fuzz-check-XXXXXX";

void RemoveFolder()
{
    Clear(gFolder);
    rmdir(gFolder);
}

std::string Folder()
{
    static const bool made = [] {
        if (!mkdtemp(gFolder)) std::abort();
        return std::atexit(RemoveFolder) == 0;
    }();
    return made ? gFolder : "";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string disc = Folder();
    Clear(disc);
    const std::vector<std::string> parts = Parts(std::string(reinterpret_cast<const char*>(data), size));
    MakeDisc(disc, parts);
    const bool light = parts[3].find('p') != std::string::npos;
    FolderHost host(disc);
    FakeLook look(parts[3].find('m') == std::string::npos, light ? Rgb{240, 240, 240} : Rgb{20, 30, 60});
    const check::Disc read = check::ReadDisc(host, look);
    const std::vector<check::Finding> findings = check::CheckDisc(read);
    std::ostringstream text, json;
    check::WriteText(text, read, findings);
    check::WriteJson(json, read, findings);
    CheckPrintable(text.str());
    CheckPrintable(json.str());
    if (read.Title && read.Title->LargestOnOneLine) Check(*read.Title->LargestOnOneLine <= read.State.TitleSize);
    if (!read.StartupFailure) {
        Check(read.State.LaunchAfter >= 2 && read.State.LaunchAfter <= 25);
        Check(read.State.QuitAfter >= read.State.LaunchAfter + 5 && read.State.QuitAfter <= 50);
    }
    return 0;
}
