// Program files on Linux: the command that starts a file of the disc, with or without its
// execute bit, and the file that holds the running menu.
//
// A FAT stick mounted with "showexec", an ISO 9660 disc without Rock Ridge or a copy that
// lost its modes leaves no file executable. The kernel would read the same headers we read
// here: an ELF program names its dynamic loader, a script its interpreter; started through
// those, a program needs no execute bit, only read access.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "host/host_posix.h"

namespace discmenu {

namespace {

constexpr std::size_t kElfHeaderBytes = 64;          // the 64-bit header; the 32-bit one is shorter
constexpr std::size_t kMostProgramHeaderBytes = 4096; // the kernel refuses larger tables
constexpr std::size_t kShebangLineBytes = 256;       // the kernel reads no more of a "#!" line
constexpr std::uint32_t kProgramInterpreter = 3;     // PT_INTERP

constexpr std::size_t kMostMapsBytes = 1 << 20;       // far beyond any menu's /proc/self/maps

// A file open for reading, closed with it. Plain descriptors: the C++ streams would bring
// their locale machinery, about half a megabyte, into a program that needs none of it.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {}
    ~ReadOnlyFile()
    {
        if (fd_ >= 0) close(fd_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    int Descriptor() const { return fd_; }

private:
    int fd_;
};

// Up to `bytes` bytes from `offset`; fewer where the file ends, none when it cannot be read.
std::string ReadAt(const ReadOnlyFile& file, std::uint64_t offset, std::size_t bytes)
{
    std::string data(bytes, '\0');
    const std::ptrdiff_t got =
        file.Descriptor() < 0 ? -1 : ReadFullyAt(file.Descriptor(), offset, {reinterpret_cast<std::uint8_t*>(data.data()), bytes});
    data.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return data;
}

// A whole file that has no size to ask for in advance, as those of /proc; at most `most` bytes.
std::string ReadAll(const ReadOnlyFile& file, std::size_t most)
{
    std::string data;
    char chunk[4096];
    while (file.Descriptor() >= 0 && data.size() < most) {
        const ssize_t got = read(file.Descriptor(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        data.append(chunk, static_cast<std::size_t>(got));
    }
    return data;
}

// An unsigned field of an ELF file, in the byte order its header declares.
struct ElfReader {
    bool bigEndian = false;
    std::uint64_t Field(const std::string& bytes, std::size_t at, std::size_t size) const
    {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const auto byte = static_cast<unsigned char>(bytes[bigEndian ? at + i : at + size - 1 - i]);
            value = value << 8 | byte;
        }
        return value;
    }
};

// The dynamic loader an ELF program names (its PT_INTERP), or nothing for a static program
// or a malformed file.
std::string ElfInterpreter(const ReadOnlyFile& file)
{
    const std::string header = ReadAt(file, 0, kElfHeaderBytes);
    // 32- or 64-bit (ELFCLASS32, ELFCLASS64), little- or big-endian (ELFDATA2LSB, ELFDATA2MSB).
    if (header.size() < 52 || (header[4] != 1 && header[4] != 2) || (header[5] != 1 && header[5] != 2)) return {};
    const bool wide = header[4] == 2;
    const ElfReader elf{header[5] == 2};
    if (wide && header.size() < kElfHeaderBytes) return {};
    const std::uint64_t tableOffset = wide ? elf.Field(header, 32, 8) : elf.Field(header, 28, 4);
    const std::uint64_t entrySize = elf.Field(header, wide ? 54 : 42, 2);
    const std::uint64_t entries = elf.Field(header, wide ? 56 : 44, 2);
    if (entrySize < (wide ? 56u : 32u) || entries * entrySize > kMostProgramHeaderBytes) return {};
    const std::string table = ReadAt(file, tableOffset, static_cast<std::size_t>(entries * entrySize));
    for (std::size_t at = 0; at + entrySize <= table.size(); at += static_cast<std::size_t>(entrySize)) {
        if (elf.Field(table, at, 4) != kProgramInterpreter) continue;
        const std::uint64_t offset = wide ? elf.Field(table, at + 8, 8) : elf.Field(table, at + 4, 4);
        const std::uint64_t size = wide ? elf.Field(table, at + 32, 8) : elf.Field(table, at + 16, 4);
        if (size < 2 || size > PATH_MAX) return {};
        const std::string path = ReadAt(file, offset, static_cast<std::size_t>(size));
        // NUL-terminated, with no NUL before its end, like the kernel wants it.
        if (path.size() != size || path.back() != '\0' || path.find('\0') != size - 1) return {};
        return path.substr(0, path.size() - 1);
    }
    return {};
}

// The interpreter and its one optional argument from a "#!" line, as the kernel splits it.
std::vector<std::string> ShebangCommand(const ReadOnlyFile& file)
{
    std::string line = ReadAt(file, 2, kShebangLineBytes - 2);
    line = line.substr(0, line.find('\n'));
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t start = 0;
    while (start < line.size() && blank(line[start])) ++start;
    std::size_t end = start;
    while (end < line.size() && !blank(line[end]) && line[end] != '\0') ++end;
    if (end == start) return {};
    std::vector<std::string> command{line.substr(start, end - start)};
    std::size_t argument = end;
    while (argument < line.size() && blank(line[argument])) ++argument;
    std::size_t argumentEnd = line.find('\0', argument);
    if (argumentEnd == std::string::npos) argumentEnd = line.size();
    while (argumentEnd > argument && blank(line[argumentEnd - 1])) --argumentEnd;
    if (argumentEnd > argument) command.push_back(line.substr(argument, argumentEnd - argument));
    return command;
}

// The text after the fifth field of a /proc/self/maps line: the mapped file's path, where
// the kernel wrote a newline as "\012".
std::string MappedPath(const std::string& line, std::size_t pathStart)
{
    std::string path = line.substr(pathStart);
    for (std::size_t at = path.find("\\012"); at != std::string::npos; at = path.find("\\012", at + 1))
        path.replace(at, 4, "\n");
    return path;
}

std::string SelfExeLink()
{
    std::string exe(PATH_MAX, '\0');
    const ssize_t length = readlink("/proc/self/exe", exe.data(), exe.size());
    exe.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return exe;
}

} // namespace

std::vector<std::string> ProgramCommand(const std::string& file)
{
    struct stat info;
    if (stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    if (access(file.c_str(), X_OK) == 0) return {file};
    const ReadOnlyFile in(file);
    const std::string magic = ReadAt(in, 0, 4);
    std::vector<std::string> command;
    if (magic == "\x7f" "ELF") {
        const std::string loader = ElfInterpreter(in);
        if (!loader.empty() && loader.front() == '/') command = {loader};
    } else if (magic.compare(0, 2, "#!") == 0) {
        command = ShebangCommand(in);
    }
    if (!command.empty()) command.push_back(file);
    return command;
}

std::string RunningExecutable()
{
    // /proc/self/exe names the dynamic loader when the menu was started through it, so the
    // file mapping this very code is looked up instead.
    const auto here = reinterpret_cast<std::uintptr_t>(&RunningExecutable);
    const std::string maps = ReadAll(ReadOnlyFile("/proc/self/maps"), kMostMapsBytes);
    for (std::size_t start = 0, end = 0; start < maps.size(); start = end + 1) {
        end = maps.find('\n', start);
        if (end == std::string::npos) end = maps.size();
        const std::string line = maps.substr(start, end - start);
        unsigned long long first = 0, last = 0, inode = 0;
        int pathStart = 0;
        if (std::sscanf(line.c_str(), "%llx-%llx %*s %*s %*s %llu %n", &first, &last, &inode, &pathStart) != 3 ||
            here < first || here >= last || pathStart == 0)
            continue;
        // The link names the same file without escapes, when it is that file.
        const std::string exe = SelfExeLink();
        struct stat info;
        if (!exe.empty() && stat(exe.c_str(), &info) == 0 && info.st_ino == inode) return exe;
        return MappedPath(line, static_cast<std::size_t>(pathStart));
    }
    return {};
}

} // namespace discmenu
