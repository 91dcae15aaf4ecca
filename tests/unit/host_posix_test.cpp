/*
 * Tests PosixHost's file and process helpers against real files under /tmp. It covers resolving
 * Windows-style names case-insensitively, finding the Linux twin of a .exe, choosing how to run a
 * file that lacks the execute bit, opening only regular files, searching PATH, and starting
 * programs and documents. TestHost stubs the screen, picture, event and error-box calls, so only
 * the POSIX code runs. Started programs run detached, so each test has them write a log file that
 * WaitForFile polls.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "host/host_posix.h"

namespace discmenu {
namespace {

// A scratch directory, removed with everything in it.
class Scratch {
public:
    Scratch()
    {
        // mkdtemp fills in the trailing X's of this writable array and creates a directory under
        // that unique name.
        char pattern[] = "/tmp/discmenu-test-XXXXXX";
        path = mkdtemp(pattern);
    }
    // The whole tree is removed through the shell when the Scratch goes out of scope.
    ~Scratch() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string Write(const std::string& name, const std::string& content, mode_t mode = 0644) const
    {
        const std::string file = path + "/" + name;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before chmod sets its mode exactly; chmod is not affected by the umask.
        std::ofstream(file, std::ios::binary) << content;
        chmod(file.c_str(), mode);
        return file;
    }
    void MakeDir(const std::string& name) const { mkdir((path + "/" + name).c_str(), 0755); }
    std::string path;
};

// Waits, within a bound, for a file written by a started program.
std::string WaitForFile(const std::string& file)
{
    // At most 200 polls 20 ms apart, about four seconds in all. Only content ending in a newline
    // counts, so a half-written line is not taken. An empty string means the wait ran out.
    for (int i = 0; i < 200; ++i) {
        std::ifstream in(file);
        std::string content((std::istreambuf_iterator<char>(in)), {});
        if (!content.empty() && content.back() == '\n') return content;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

std::string ReadWhole(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

enum class ElfClass { Bits32, Bits64 };
enum class ByteOrder { Little, Big };

// A minimal ELF file: its header and `entries` program headers, the first of which names
// `interpreter` (PT_INTERP).
std::string MakeElf(ElfClass elfClass, ByteOrder order, const std::string& interpreter, std::uint16_t entries = 1)
{
    const bool wide = elfClass == ElfClass::Bits64;
    const std::size_t headerSize = wide ? 64 : 52, entrySize = wide ? 56 : 32, word = wide ? 8 : 4;
    // The ELF header is followed by a single program header, and the interpreter string is
    // appended after both.
    std::string bytes(headerSize + entrySize, '\0');
    // Writes the low `size` bytes of `value` in the chosen byte order.
    const auto put = [&](std::size_t at, std::uint64_t value, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i)
            bytes[at + (order == ByteOrder::Big ? size - 1 - i : i)] = static_cast<char>(value >> (8 * i));
    };
    bytes.replace(0, 4, "\x7f" "ELF");
    // These bytes follow the ELF standard: class 1 is 32-bit and 2 is 64-bit; data encoding 1 is
    // little-endian and 2 is big-endian.
    bytes[4] = wide ? 2 : 1;
    bytes[5] = order == ByteOrder::Big ? 2 : 1;
    // These fields give the program-header table offset, its entry size and its entry count. A
    // count other than 1 claims entries that are not in the file.
    put(wide ? 32 : 28, headerSize, word);
    put(wide ? 54 : 42, entrySize, 2);
    put(wide ? 56 : 44, entries, 2);
    // Type 3 is PT_INTERP.
    put(headerSize, 3, 4);
    // The segment's offset is the string's position: the bytes' size before the interpreter is
    // appended.
    put(headerSize + (wide ? 8 : 4), bytes.size(), word);
    // The segment size includes the terminating NUL.
    put(headerSize + (wide ? 32 : 16), interpreter.size() + 1, word);
    return bytes + interpreter + '\0';
}

// TestHost keeps PosixHost's path, file and process code and turns the display-facing calls into
// no-ops.
class TestHost : public PosixHost {
public:
    ScreenMetrics GetScreenMetrics() override { return {}; }
    std::shared_ptr<Picture> LoadPictureFile(const std::string&) override { return nullptr; }
    void PumpEvents() override {}
    void ShowErrorBox(const std::string&, const std::string&) override {}
};

TEST(ResolvePathTest, WindowsNamesFindTheirFiles)
{
    Scratch disc;
    disc.MakeDir("photos");
    disc.Write("photos/index.html", "x");
    disc.Write("Auto.INI", "x");
    const struct {
        std::string asWritten, expected;
    } cases[] = {
        {"photos/index.html", "photos/index.html"},
        {"Photos\\Index.html", "photos/index.html"},
        {"PHOTOS/INDEX.HTML", "photos/index.html"},
        {"auto.ini", "Auto.INI"},
        {"photos\\absent.html", "photos/absent.html"},
        {"Absent\\Index.html", "Absent/Index.html"},
    };
    // Each existing component is matched case-insensitively, with backslashes treated as
    // separators. A missing file keeps its name as written after the resolved directory, and a
    // missing directory keeps everything from there on as written.
    for (const auto& c : cases) EXPECT_EQ(ResolvePath(disc.path + "/" + c.asWritten), disc.path + "/" + c.expected);
}

TEST(NativeProgramTest, WindowsNamesFindTheirLinuxTwin)
{
    Scratch disc;
    disc.Write("viewer", "#!/bin/sh\n", 0755);
    disc.Write("viewer.exe", "MZ", 0644);
    disc.Write("slides", "#!/bin/sh\n", 0644); // a script from a stick without x bits
    disc.Write("slides.exe", "MZ", 0644);
    disc.Write("tool", "data", 0644); // neither executable nor a program: no twin
    disc.Write("tool.EXE", "MZ", 0644);
    // .exe, .com and .bat names map to the file without the extension whenever that file is
    // executable or a script, even if the Windows file itself does not exist (viewer.com). tool
    // holds only data, so tool.EXE stays as it is.
    const struct {
        std::string name, expected;
    } cases[] = {
        {"viewer.exe", "viewer"}, {"viewer.EXE", "viewer"}, {"viewer.com", "viewer"}, {"viewer.bat", "viewer"},
        {"tool.EXE", "tool.EXE"}, {"viewer", "viewer"},     {"viewer.sh", "viewer.sh"}, {"slides.exe", "slides"},
    };
    for (const auto& c : cases) EXPECT_EQ(NativeProgram(disc.path + "/" + c.name), disc.path + "/" + c.expected);
}

TEST(ProgramCommandTest, FilesWithoutExecuteBitRunThroughWhatTheyName)
{
    Scratch disc;
    disc.MakeDir("folder");
    const std::string loader64 = "/lib64/ld-linux-x86-64.so.2";
    const struct {
        std::string name, content;
        mode_t mode;
        std::vector<std::string> expected; // "@" stands for the file itself
    } cases[] = {
        {"executable", "#!/bin/sh\n", 0755, {"@"}},
        {"script", "#!/bin/sh\necho\n", 0644, {"/bin/sh", "@"}},
        {"script-argument", "#!  /usr/bin/env \tpython3 -u \t\nprint()\n", 0644, {"/usr/bin/env", "python3 -u", "@"}},
        {"script-no-newline", "#!/bin/bash", 0644, {"/bin/bash", "@"}},
        {"elf64", MakeElf(ElfClass::Bits64, ByteOrder::Little, loader64), 0644, {loader64, "@"}},
        {"elf32-big", MakeElf(ElfClass::Bits32, ByteOrder::Big, "/lib/ld.so.1"), 0644, {"/lib/ld.so.1", "@"}},
        {"elf-relative-loader", MakeElf(ElfClass::Bits64, ByteOrder::Little, "ld.so"), 0644, {}},
        {"elf-static", MakeElf(ElfClass::Bits64, ByteOrder::Little, loader64, 0), 0644, {}},
        {"elf-huge-table", MakeElf(ElfClass::Bits64, ByteOrder::Little, loader64, 0xFFFF), 0644, {}},
        {"elf-cut", MakeElf(ElfClass::Bits64, ByteOrder::Little, loader64).substr(0, 70), 0644, {}},
        {"elf-header-only", "\x7f" "ELF\x02\x01", 0644, {}},
        {"elf-unknown-class", "\x7f" "ELF\x07" + MakeElf(ElfClass::Bits64, ByteOrder::Little, loader64).substr(5), 0644, {}},
        {"empty-shebang", "#!\n/bin/sh\n", 0644, {}},
        {"text", "echo hello\n", 0644, {}},
        {"empty", "", 0644, {}},
    };
    // An executable file runs as it is. A script without the x bit runs through its shebang
    // interpreter, with the rest of that line trimmed into one argument. An ELF file runs through
    // its absolute PT_INTERP loader. A relative loader, zero or too many headers, a cut file, an
    // unknown class, an empty shebang, plain text or an empty file gives no command.
    for (const auto& c : cases) {
        const std::string file = disc.Write(c.name, c.content, c.mode);
        std::vector<std::string> expected = c.expected;
        for (std::string& word : expected)
            if (word == "@") word = file;
        EXPECT_EQ(ProgramCommand(file), expected) << c.name;
    }
    EXPECT_TRUE(ProgramCommand(disc.path + "/folder").empty());
    EXPECT_TRUE(ProgramCommand(disc.path + "/absent").empty());

    // A real program of this system, copied without its x bit: its loader is there.
    const std::string copy = disc.Write("true", ReadWhole("/bin/true"), 0644);
    // The copy of /bin/true lacks the x bit, so it runs as the system loader followed by the copy,
    // and that loader must be executable.
    const std::vector<std::string> command = ProgramCommand(copy);
    ASSERT_EQ(command.size(), 2u);
    EXPECT_EQ(access(command[0].c_str(), X_OK), 0) << command[0];
    EXPECT_EQ(command[1], copy);
}

TEST(RunningExecutableTest, IsTheFileOfThisProgram)
{
    struct stat running, self;
    ASSERT_EQ(stat(RunningExecutable().c_str(), &running), 0) << RunningExecutable();
    ASSERT_EQ(stat("/proc/self/exe", &self), 0);
    // The same inode as /proc/self/exe, given as an absolute path.
    EXPECT_EQ(running.st_ino, self.st_ino);
    EXPECT_EQ(RunningExecutable().front(), '/');
}

// Everything a source gives, or nullopt for a missing file or a failed read.
std::optional<std::string> ReadAll(std::unique_ptr<ByteSource> source)
{
    // A missing file yields no source at all.
    if (!source) return std::nullopt;
    std::string bytes;
    char chunk[7]; // small, so a read often stops inside the file
    // Read returns 0 at the end of the file and a negative count on failure.
    for (std::ptrdiff_t count; (count = source->Read(chunk, sizeof chunk)) != 0;) {
        if (count < 0) return std::nullopt;
        bytes.append(chunk, static_cast<std::size_t>(count));
    }
    return bytes;
}

TEST(OpenRegularFileTest, OnlyRegularFilesAreRead)
{
    Scratch disc;
    EXPECT_EQ(ReadAll(OpenRegularFile(disc.Write("auto.ini", "[parametres]\ntitre=a\n"))), "[parametres]\ntitre=a\n");
    EXPECT_EQ(ReadAll(OpenRegularFile(disc.Write("empty.ini", ""))), "");
    EXPECT_EQ(ReadAll(OpenRegularFile(disc.path)), std::nullopt);                 // a directory
    EXPECT_EQ(ReadAll(OpenRegularFile(disc.path + "/absent.ini")), std::nullopt); // missing
    const std::string fifo = disc.path + "/fifo.ini";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // A FIFO is refused without being opened for reading, which would block until a writer
    // appeared.
    EXPECT_EQ(ReadAll(OpenRegularFile(fifo)), std::nullopt); // returns at once instead of waiting for a writer
    symlink((disc.path + "/nowhere").c_str(), (disc.path + "/dangling.ini").c_str());
    EXPECT_EQ(ReadAll(OpenRegularFile(disc.path + "/dangling.ini")), std::nullopt);
    EXPECT_EQ(ReadAll(OpenRegularFile("/dev/null")), std::nullopt); // a device
    EXPECT_TRUE(IsRegularFile(disc.path + "/auto.ini"));
    EXPECT_FALSE(IsRegularFile(fifo));
    // A size bound counts what the file claims, holes included.
    const std::string sparse = disc.Write("sparse.wav", "RIFF");
    // truncate grows the file to one byte past the bound without writing data. IsRegularFile
    // compares the size the file reports, so exactly the bound passes and one byte more fails.
    ASSERT_EQ(truncate(sparse.c_str(), static_cast<off_t>(kLargestSoundBytes) + 1), 0);
    EXPECT_TRUE(IsRegularFile(sparse));
    EXPECT_FALSE(IsRegularFile(sparse, kLargestSoundBytes));
    ASSERT_EQ(truncate(sparse.c_str(), static_cast<off_t>(kLargestSoundBytes)), 0);
    EXPECT_TRUE(IsRegularFile(sparse, kLargestSoundBytes));
}

// Only absolute PATH entries are searched: "", "." and "bin" would find the disc's own
// opener when the menu runs from the disc.
TEST(FindInAbsolutePathTest, RelativeEntriesAreSkipped)
{
    Scratch disc;
    for (const char* dir : {"rel", "none", "plain", "dir", "good", "later"}) disc.MakeDir(dir);
    disc.MakeDir("dir/xdg-open");
    const std::string opener = "#!/bin/sh\n";
    for (const char* file : {"xdg-open", "rel/xdg-open", "good/xdg-open", "later/xdg-open"}) disc.Write(file, opener, 0755);
    disc.Write("plain/xdg-open", opener, 0644); // not executable
    char here[4096];
    ASSERT_TRUE(getcwd(here, sizeof here));
    // The scratch directory becomes the current directory, so any relative entry would find the
    // ./xdg-open written there; here is restored afterwards.
    ASSERT_EQ(chdir(disc.path.c_str()), 0); // the disc is the current directory
    const std::string d = disc.path + "/";
    // Empty and relative entries are skipped, and so are a missing file, a non-executable file and
    // a directory. The first hit wins. A trailing slash is kept as it is, giving "good//xdg-open".
    const struct {
        std::string searchPath, expected;
    } cases[] = {
        {"", ""},
        {":", ""},
        {".", ""},
        {"rel", ""},
        {":.:rel:./rel", ""},
        {":" + d + "good", d + "good/xdg-open"},
        {".:rel:" + d + "good", d + "good/xdg-open"},
        {d + "none:" + d + "plain:" + d + "dir:" + d + "good:" + d + "later", d + "good/xdg-open"},
        {d + "good/", d + "good//xdg-open"},
        {d + "later::" + d + "good", d + "later/xdg-open"},
    };
    for (const auto& c : cases) EXPECT_EQ(FindInAbsolutePath("xdg-open", c.searchPath), c.expected) << c.searchPath;
    ASSERT_EQ(chdir(here), 0);
}

// Resolved when the host is made: a PATH changed later, or a disc's xdg-open, changes nothing.
TEST(OpenDocumentTest, OpenerIsResolvedOnceFromAbsoluteEntries)
{
    Scratch disc;
    disc.MakeDir("bin");
    const std::string log = disc.path + "/log";
    disc.Write("bin/xdg-open", "#!/bin/sh\necho \"system $1\" >> '" + log + "'\n", 0755);
    disc.Write("xdg-open", "#!/bin/sh\necho \"disc $1\" >> '" + log + "'\n", 0755);
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    // PATH is set only while the host is built; the later change to "." must not matter.
    setenv("PATH", (":.:" + disc.path + "/bin").c_str(), 1);
    TestHost host;
    setenv("PATH", ".", 1);
    // The arguments are a null window, a null verb, the document, null parameters, the directory
    // and normal show.
    host.OpenDocument(nullptr, nullptr, disc.path + "/page.html", nullptr, disc.path, kShowNormal);
    EXPECT_EQ(WaitForFile(log), "system " + disc.path + "/page.html\n");

    // With only empty and "." entries no opener is found, and OpenDocument returns 32 or less.
    setenv("PATH", ":.", 1);
    TestHost without;
    setenv("PATH", saved.c_str(), 1);
    std::remove(log.c_str());
    EXPECT_LE(without.OpenDocument(nullptr, nullptr, disc.path + "/page.html", nullptr, disc.path, kShowNormal), 32);
    // The pause gives a wrongly started disc script time to write the log.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_NE(access(log.c_str(), F_OK), 0) << "the disc's xdg-open ran";
}

TEST(StartProgramTest, MissingOrNotAProgramIsAnError)
{
    Scratch disc;
    TestHost host;
    const std::string page = disc.Write("index.html", "<html>", 0644);
    const std::string shellless = disc.Write("noshebang", "\x01\x02garbage", 0755);
    // A missing file, an HTML page, a directory and an executable file that is neither a script
    // nor an ELF file each fail. The HostError carries StartProgram, the path as given and a
    // non-empty reason.
    for (const std::string& path : {disc.path + "/absent.exe", page, disc.path, shellless}) {
        try {
            host.StartProgram(path, kShowNormal);
            ADD_FAILURE() << "started " << path;
        } catch (const HostError& error) {
            EXPECT_EQ(error.Failure(), ErrorText::StartProgram);
            EXPECT_EQ(error.Path(), path);
            EXPECT_FALSE(error.Reason().empty());
        }
    }
}

TEST(StartProgramTest, ProgramsWithoutExecuteBitStart)
{
    Scratch disc;
    TestHost host;
    const std::string log = disc.path + "/log";
    host.StartProgram(disc.Write("slides", "#!/bin/sh\necho \"$0 $#\" > '" + log + "'\n", 0644), kShowNormal);
    // $0 is the script's own path and $# is 0: the script ran through its interpreter with no
    // extra arguments.
    EXPECT_EQ(WaitForFile(log), disc.path + "/slides 0\n");
    // Through its loader; a failed exec would be reported here.
    EXPECT_NO_THROW(host.StartProgram(disc.Write("true", ReadWhole("/bin/true"), 0644), kShowNormal));
}

TEST(StartProgramTest, NamesAreTakenLiterally)
{
    Scratch disc;
    TestHost host;
    const std::string log = disc.path + "/log";
    // Names with spaces, a semicolon, quotes, command substitution, a glob, a leading dash and
    // UTF-8. Each must arrive as the exact basename with no arguments, and the substitution must
    // never run.
    for (const std::string name : {"mon prog;x", "a'b\"c", "$(touch pwned)", "*", "-rf", "\xc3\xa9t\xc3\xa9"}) {
        const std::string program = disc.Write(
            name, "#!/bin/sh\nprintf '%s %s\\n' \"$(basename \"$0\")\" \"$#\" >> '" + log + "'\n", 0755);
        std::remove(log.c_str());
        host.StartProgram(program, kShowNormal);
        EXPECT_EQ(WaitForFile(log), name + " 0\n");
    }
    EXPECT_NE(access((disc.path + "/pwned").c_str(), F_OK), 0);
}

TEST(StartProgramTest, ProgramsRunDetachedWithoutOurDescriptorsAndAreReaped)
{
    Scratch disc;
    TestHost host;
    // Opened without O_CLOEXEC, so the descriptor would survive exec unless the host closes it.
    const int leaked = open(disc.Write("open-file", "x").c_str(), O_RDONLY); // without O_CLOEXEC
    ASSERT_GE(leaked, 3);
    const std::string log = disc.path + "/log";
    const std::string fd = "/proc/$$/fd/" + std::to_string(leaked);
    // The script runs as its own process ($$), records whether the descriptor is visible and its
    // session id, and writes "done" last.
    const std::string program = disc.Write("report", "#!/bin/sh\n[ -e " + fd + " ] && echo leaked > '" + log +
                                                         ".fds'\nps -o sid= -p $$ > '" + log +
                                                         ".sid'\necho done >> '" + log + "'\n", 0755);
    host.StartProgram(program, kShowNormal);
    ASSERT_EQ(WaitForFile(log), "done\n");
    EXPECT_NE(access((log + ".fds").c_str(), F_OK), 0) << "descriptor " << leaked << " reached the program";
    std::ifstream sidFile(log + ".sid");
    pid_t sid = 0;
    sidFile >> sid;
    // A different session id shows the program was started in a new session.
    EXPECT_NE(sid, getsid(0));
    close(leaked);
    // Reaped by the host's handler: no child of ours is left to wait for.
    for (int i = 0; i < 100 && waitpid(-1, nullptr, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

TEST(ProfileReadTest, ReadsThroughWindowsNamesAndCachesTheFile)
{
    Scratch disc;
    disc.Write("AUTO.INI", "[parametres]\ntitre=Disque\n");
    TestHost host;
    std::string buffer(64, '\0');
    // "auto.ini" finds AUTO.INI. The buffer receives the value followed by a NUL.
    host.ReadProfileString("parametres", "titre", "d", buffer, 64, disc.path + "/auto.ini");
    EXPECT_EQ(buffer.substr(0, 7), std::string("Disque\0", 7));
    std::remove((disc.path + "/AUTO.INI").c_str()); // the settings are read once per run
    buffer.assign(64, '\0');
    // The file has been deleted, yet the same value comes back from the content read the first
    // time.
    host.ReadProfileString("parametres", "titre", "d", buffer, 64, disc.path + "/auto.ini");
    EXPECT_EQ(buffer.substr(0, 7), std::string("Disque\0", 7));
}

} // namespace
} // namespace discmenu
