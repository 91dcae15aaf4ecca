#include "host/host_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/sound_posix.h"
#include "settings/profile.h"

extern char** environ;

namespace discmenu {

namespace {

// Started programs and openers are never waited for; reaping them here keeps them from
// lingering as zombies. Handlers, unlike ignored signals, reset on exec, so the children
// get the default SIGCHLD back.
void ReapChildren(int)
{
    const int saved = errno;
    while (waitpid(-1, nullptr, WNOHANG) > 0) {}
    errno = saved;
}

void InstallReaper()
{
    struct sigaction action = {};
    action.sa_handler = ReapChildren;
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigemptyset(&action.sa_mask);
    sigaction(SIGCHLD, &action, nullptr);
}

void SetCloseOnExec(int fd)
{
    const int flags = fcntl(fd, F_GETFD);
    if (flags >= 0 && !(flags & FD_CLOEXEC)) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
}

// No descriptor of ours is meant for what the menu starts, and glibc before 2.34 cannot
// close them in the spawned child: they are all marked close-on-exec before each spawn.
void MarkDescriptorsCloseOnExec()
{
    if (DIR* dir = opendir("/proc/self/fd")) {
        const int listing = dirfd(dir);
        while (const dirent* entry = readdir(dir)) {
            const int fd = std::atoi(entry->d_name); // 0 for "." and ".."
            if (fd > 2 && fd != listing) SetCloseOnExec(fd);
        }
        closedir(dir);
        return;
    }
    // Without /proc, every number a descriptor can have.
    const long limit = sysconf(_SC_OPEN_MAX);
    for (long fd = 3; fd < limit; ++fd) SetCloseOnExec(static_cast<int>(fd));
}

// Spawns `argv` detached: its own session, no descriptor of ours beyond 0-2. argv[0] is
// the program's full path; nothing is looked up. Returns 0 or an errno value; exec
// failures are reported because glibc's spawn waits for the exec.
int SpawnDetached(const std::vector<std::string>& argv, const std::string& workingDirectory)
{
    MarkDescriptorsCloseOnExec();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGCHLD);
    sigaddset(&defaults, SIGPIPE);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid;
    const int result = posix_spawn(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

// PATH, or the system's default search path when it is not set.
std::string SearchPath()
{
    if (const char* path = std::getenv("PATH")) return path;
    std::string standard(confstr(_CS_PATH, nullptr, 0), '\0');
    confstr(_CS_PATH, standard.data(), standard.size());
    return standard.c_str();
}

const char* DocumentOpener()
{
#ifdef __APPLE__
    return "open";
#else
    return "xdg-open";
#endif
}

} // namespace

// Looked up once, before anything runs in the disc's directory, and in absolute PATH
// entries only: an empty or "." entry would otherwise find the disc's own "xdg-open".
PosixHost::PosixHost() : documentOpener_(FindInAbsolutePath(DocumentOpener(), SearchPath()))
{
    InstallReaper();
}

// Found once: the running file does not move, and the timer asks for it every second.
std::string PosixHost::ProgramDirectory()
{
    if (programDirectory_.empty()) {
        const std::string exe = RunningExecutable();
        const std::size_t slash = exe.rfind('/');
        programDirectory_ = slash == 0 || slash == std::string::npos ? "/" : exe.substr(0, slash);
    }
    return programDirectory_;
}

int PosixHost::ReadProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                 std::string& buffer, int size, const std::string& path)
{
    auto profile = profiles_.find(path);
    if (profile == profiles_.end())
        profile = profiles_.emplace(path, IniFile(RegularFileOpener(ResolvePath(path)))).first;
    return DeliverIniRead(profile->second, section, key, defaultValue, buffer, size);
}

int PosixHost::OpenDocument(WindowHandle, const char*, const std::string& path, const char*,
                            const std::string& workingDirectory, int)
{
    // Without an opener nothing opens, silently, as ShellExecute fails for a type it does not know.
    if (documentOpener_.empty()) return 31;
    const int error = SpawnDetached({documentOpener_, ResolvePath(path)}, ResolvePath(workingDirectory));
    return error == 0 ? 42 : 2; // ShellExecute's codes: above 32 is success
}

void PosixHost::StartProgram(const std::string& path, int)
{
    const std::string file = NativeProgram(ResolvePath(path));
    struct stat info;
    int error = 0;
    if (stat(file.c_str(), &info) != 0) error = errno;
    else if (const std::vector<std::string> command = ProgramCommand(file); command.empty()) error = EACCES;
    else error = SpawnDetached(command, {});
    if (error != 0) throw HostError(ErrorText::StartProgram, path, SystemFailure(error));
}

int PosixHost::PlaySoundAsync(const std::string& path, unsigned)
{
    // Only a regular file reaches the player: a FIFO or a device would hold it forever, a
    // directory means nothing to it. Anything else is a sound that cannot be played.
    const std::string file = ResolvePath(path);
    return PlaySoundInBackground(IsRegularFile(file, kLargestSoundBytes) ? file : std::string()) ? 1 : 0;
}

void PosixHost::EndProgram()
{
    std::fflush(nullptr);
    _exit(0);
}

void PosixHost::EndProgramOnError()
{
    std::fflush(nullptr);
    _exit(1);
}

} // namespace discmenu
