#pragma once
// A file for the reader's tests: its bytes handed out a few at a time, so every chunk
// boundary falls somewhere, and optionally a read that fails once a given offset is reached,
// as a scratched disc fails. It counts how often it was opened.

#include <algorithm>
#include <memory>
#include <string>

#include "settings/byte_source.h"

namespace discmenu::testing {

inline constexpr std::size_t kNeverFails = std::string::npos;

class ChunkedSource : public ByteSource {
public:
    ChunkedSource(std::shared_ptr<const std::string> bytes, std::size_t chunk, std::size_t failAt)
        : bytes_(std::move(bytes)), chunk_(chunk), failAt_(failAt) {}

    std::ptrdiff_t Read(char* buffer, std::size_t capacity) override
    {
        if (offset_ >= failAt_) return -1;
        const std::size_t count = std::min({capacity, chunk_, bytes_->size() - offset_, failAt_ - offset_});
        bytes_->copy(buffer, count, offset_);
        offset_ += count;
        return static_cast<std::ptrdiff_t>(count);
    }

private:
    std::shared_ptr<const std::string> bytes_;
    std::size_t chunk_, failAt_, offset_ = 0;
};

struct ChunkedFile {
    std::shared_ptr<int> opened = std::make_shared<int>(0);
    SourceOpener opener;
};

// `failAt` kNeverFails: every read succeeds; a failure at bytes.size() fails the read that
// would have said "end of file".
inline ChunkedFile Chunked(std::string bytes, std::size_t chunk, std::size_t failAt = kNeverFails)
{
    ChunkedFile file;
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    file.opener = [shared, chunk, failAt, opened = file.opened] {
        ++*opened;
        return std::make_unique<ChunkedSource>(shared, chunk, failAt);
    };
    return file;
}

} // namespace discmenu::testing
