#include "frontend/fltk/font_setup.h"

#include <fontconfig/fontconfig.h>

#include <system_error>
#include <thread>

namespace discmenu {

namespace {

std::thread setUp;

} // namespace

void StartFontSetUp()
{
    if (setUp.joinable()) return;
    try {
        setUp = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: the first text reads the configuration itself, as it always could.
    }
}

void FinishFontSetUp()
{
    if (setUp.joinable()) setUp.join();
}

} // namespace discmenu
