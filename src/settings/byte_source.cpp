/*
 * Serves text held in memory as byte sources: each opener call starts a new source at offset zero
 * over one shared string, and reads return 0 at its end.
 */
#include "settings/byte_source.h"

#include <algorithm>

namespace discmenu {

std::ptrdiff_t TextSource::Read(char* buffer, std::size_t capacity)
{
    const std::size_t count = std::min(capacity, text_->size() - offset_);
    text_->copy(buffer, count, offset_);
    offset_ += count;
    return static_cast<std::ptrdiff_t>(count);
}

SourceOpener TextOpener(std::string text)
{
    auto shared = std::make_shared<const std::string>(std::move(text));
    return [shared] { return std::make_unique<TextSource>(shared); };
}

} // namespace discmenu
