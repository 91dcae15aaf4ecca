// fontconfig's set-up, begun early on a thread of its own (display.h).
//
// Measured on two cores beside the limit program: at the menu's priority the thread slowed
// the menu's own start as much as it saved; at niceness 10 it takes only what the menu and
// the X server leave, and the first frame came 0.4 to 2 ms sooner.

#include <fontconfig/fontconfig.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <system_error>
#include <thread>

#include "frontend/fltk/display.h"

namespace discmenu {

namespace {

constexpr int kSetUpNiceness = 10;

// Joined at the latest when the program exits: a fatal X error ends it through exit(),
// where a thread still joinable would abort it instead.
struct SetUpThread {
    std::thread Thread;
    ~SetUpThread()
    {
        if (Thread.joinable()) Thread.join();
    }
};
SetUpThread setUp;

void SetUpText()
{
    // Linux gives each thread its own niceness; this one only uses what is left over.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kSetUpNiceness);
    FcInit();
}

} // namespace

void StartTextSetUp()
{
    if (setUp.Thread.joinable()) return;
    try {
        setUp.Thread = std::thread(SetUpText);
    } catch (const std::system_error&) {
        // No thread to be had: Xft reads the configuration itself at the first text, as always.
    }
}

void FinishTextSetUp()
{
    if (setUp.Thread.joinable()) setUp.Thread.join();
}

} // namespace discmenu
