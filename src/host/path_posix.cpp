#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "host/host_posix.h"

namespace discmenu {

namespace {

bool Exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// The entry of `directory` whose name folds to the same as `name`; the first in byte
// order when several do, so the choice never depends on the directory's order.
std::string MatchIgnoringCase(const std::string& directory, const std::string& name)
{
    DIR* dir = opendir(directory.empty() ? "/" : directory.c_str());
    if (!dir) return name;
    const std::string wanted = FoldName(name);
    std::vector<std::string> matches;
    while (const dirent* entry = readdir(dir))
        if (FoldName(entry->d_name) == wanted) matches.emplace_back(entry->d_name);
    closedir(dir);
    if (matches.empty()) return name;
    return *std::min_element(matches.begin(), matches.end());
}

// Plain read() in chunks: a block the disc cannot give back is an error here, where a
// mapping of the file would have killed the program with SIGBUS.
class FileSource : public ByteSource {
public:
    explicit FileSource(int fd) : fd_(fd) {}
    ~FileSource() override { close(fd_); }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::ptrdiff_t Read(char* buffer, std::size_t capacity) override
    {
        for (;;) {
            const ssize_t count = read(fd_, buffer, capacity);
            if (count >= 0) return count;
            if (errno != EINTR) return -1;
        }
    }

private:
    int fd_;
};

} // namespace

std::string ResolvePath(const std::string& path)
{
    std::string unix = path;
    std::replace(unix.begin(), unix.end(), '\\', '/');
    if (unix.empty() || Exists(unix)) return unix;

    std::string resolved = unix.front() == '/' ? "" : ".";
    std::size_t start = unix.front() == '/' ? 1 : 0;
    bool searching = true; // once a component is missing, the rest cannot be found either
    while (start <= unix.size()) {
        const std::size_t end = std::min(unix.find('/', start), unix.size());
        std::string component = unix.substr(start, end - start);
        if (searching && !component.empty() && component != "." && component != "..") {
            if (!Exists(resolved + "/" + component)) component = MatchIgnoringCase(resolved, component);
            searching = Exists(resolved + "/" + component);
        }
        resolved += "/" + component;
        start = end + 1;
    }
    return unix.front() == '/' ? resolved : resolved.substr(2);
}

std::string NativeProgram(const std::string& file)
{
    const std::size_t dot = file.rfind('.');
    if (dot == std::string::npos || file.find('/', dot) != std::string::npos) return file;
    const std::string extension = FoldName(file.substr(dot));
    if (extension != ".exe" && extension != ".com" && extension != ".bat" && extension != ".cmd") return file;
    const std::string twin = file.substr(0, dot);
    return ProgramCommand(twin).empty() ? file : twin;
}

std::string FindInAbsolutePath(const std::string& name, const std::string& searchPath)
{
    for (std::size_t start = 0; start <= searchPath.size();) {
        const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
        const std::string directory = searchPath.substr(start, end - start);
        start = end + 1;
        if (directory.empty() || directory.front() != '/') continue;
        const std::string candidate = directory + "/" + name;
        struct stat info;
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

std::ptrdiff_t ReadFullyAt(int fd, std::uint64_t offset, std::span<std::uint8_t> into)
{
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t got = pread(fd, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::ptrdiff_t>(done);
}

bool IsRegularFile(const std::string& path, std::uint64_t largestBytes)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           static_cast<std::uint64_t>(info.st_size) <= largestBytes;
}

std::unique_ptr<ByteSource> OpenRegularFile(const std::string& path)
{
    // Nothing else is even opened: opening a device can act on it. The file may still be
    // swapped for a FIFO in between, which O_NONBLOCK then opens at once and fstat refuses.
    if (!IsRegularFile(path)) return nullptr;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return nullptr;
    }
    return std::make_unique<FileSource>(fd);
}

SourceOpener RegularFileOpener(const std::string& path)
{
    return [path] { return OpenRegularFile(path); };
}

std::string SystemReason(int error) { return std::strerror(error); }

} // namespace discmenu
