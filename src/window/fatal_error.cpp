#include "window/fatal_error.h"

#include <cstdio>
#include <string>

namespace discmenu {

void FatalErrorPath::End(const std::exception& error)
{
    ending_ = true;
    if (window_) window_->StopTimer();
    const auto* known = dynamic_cast<const HostError*>(&error);
    // Anything else (memory exhausted, a fault of ours) is shown all the same.
    const HostError failure = known ? *known : HostError(ErrorText::Unexpected, {}, SystemWords{error.what(), {}});
    std::fprintf(stderr, "discmenu: %s\n", failure.Message(Language::English).c_str());
    std::fflush(stderr);
    host_.ShowErrorBox(std::string(kErrorBoxTitle), failure.Message(Language::French));
    host_.EndProgramOnError();
}

} // namespace discmenu
