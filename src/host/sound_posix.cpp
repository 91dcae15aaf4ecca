#include "host/sound_posix.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace discmenu {

namespace {

using CreateFn = int (*)(void**);
using PlayFn = int (*)(void*, unsigned, ...); // (context, id, key, value, ..., nullptr)
using PlayingFn = int (*)(void*, unsigned, int*);

constexpr const char* kDefaultEventSound = "bell";
constexpr unsigned kSoundId = 1;
constexpr int kPollMilliseconds = 100;
constexpr int kPlayerNiceness = 10;

// The menu's open descriptors, listed before the fork: the child then closes them without
// calling anything that is unsafe after a fork. Empty when the system cannot list them.
std::vector<int> OpenDescriptors()
{
    std::vector<int> descriptors;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) dir = opendir("/dev/fd");
    if (!dir) return descriptors;
    const int listing = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (*end == '\0' && end != entry->d_name && fd > 2 && fd != listing) descriptors.push_back(static_cast<int>(fd));
    }
    closedir(dir);
    return descriptors;
}

// In the child, before anything else: keeps none of the menu's descriptors (the X
// connection would keep the menu's window on the screen after the menu ended), only
// `lifeline`; standard input and output become /dev/null.
void LeaveTheMenusDescriptors(const std::vector<int>& listed, int lifeline)
{
    if (listed.empty()) {
        for (long fd = 3, last = sysconf(_SC_OPEN_MAX); fd < last; ++fd)
            if (fd != lifeline) close(static_cast<int>(fd));
    }
    for (int fd : listed)
        if (fd != lifeline) close(fd);
    const int null = open("/dev/null", O_RDWR);
    for (int standard = 0; standard <= 2; ++standard) dup2(null, standard);
    if (null > 2) close(null);
}

// Waits up to one poll period; true once the menu has ended, which closes the lifeline's
// other end whether it exits or is killed.
bool MenuEnded(int lifeline)
{
    pollfd watch = {lifeline, POLLIN, 0};
    return poll(&watch, 1, kPollMilliseconds) > 0;
}

// In the child: play, then wait until the sound is over or the menu has ended, and leave
// without running anything of the menu's.
[[noreturn]] void PlayAndExit(const std::string& path, int lifeline)
{
    // Loading the player's two dozen libraries takes more CPU than the menu's whole start:
    // it yields to the menu and the display server on a small machine. The sound itself is
    // mixed by the sound server, at its own priority.
    if (nice(kPlayerNiceness) == -1) {} // still played at the menu's priority
    void* library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) _exit(1);
    const auto create = reinterpret_cast<CreateFn>(dlsym(library, "ca_context_create"));
    const auto play = reinterpret_cast<PlayFn>(dlsym(library, "ca_context_play"));
    const auto playing = reinterpret_cast<PlayingFn>(dlsym(library, "ca_context_playing"));
    void* context = nullptr;
    if (!create || !play || !playing || create(&context) != 0) _exit(1);
    const bool played =
        !path.empty() && play(context, kSoundId, "media.filename", path.c_str(), "media.role", "event", nullptr) == 0;
    if (!played && play(context, kSoundId, "event.id", kDefaultEventSound, "media.role", "event", nullptr) != 0)
        _exit(1);
    // Leaving closes the connection to the sound server, which stops the sound there.
    int busy = 1;
    while (playing(context, kSoundId, &busy) == 0 && busy && !MenuEnded(lifeline)) {}
    _exit(0);
}

} // namespace

bool PlaySoundInBackground(const std::string& path)
{
    int lifeline[2];
    if (pipe(lifeline) != 0) return false;
    // Only the player is to hold the other end; a program the menu starts later must not.
    fcntl(lifeline[1], F_SETFD, FD_CLOEXEC);
    const std::vector<int> listed = OpenDescriptors();
    const pid_t child = fork(); // reaped by the host's SIGCHLD handler
    if (child == 0) {
        LeaveTheMenusDescriptors(listed, lifeline[0]);
        PlayAndExit(path, lifeline[0]);
    }
    close(lifeline[0]);
    // The menu's end is the end of the write end, kept open, unused, for the whole run.
    if (child < 0) close(lifeline[1]);
    return child > 0;
}

} // namespace discmenu
