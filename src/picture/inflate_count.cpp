/*
 * Inflates a zlib stream into a scratch buffer that is reused and never kept, counting the bytes
 * produced. It stops for good once the stream ends, goes past the limit or fails.
 */
#include "picture/inflate_count.h"

#include <algorithm>

#include "picture/formats.h"

namespace discmenu::picture {

InflateCount::InflateCount(std::uint64_t limit) : discard_(64 * 1024), limit_(limit)
{
    // A zlib stream that cannot be set up is treated as a lack of memory.
    if (inflateInit(&stream_) != Z_OK) Fail(PictureFault::TooLarge);
}

InflateCount::~InflateCount() { inflateEnd(&stream_); }

void InflateCount::Feed(const std::uint8_t* data, std::size_t size)
{
    stream_.next_in = const_cast<Bytef*>(data);
    stream_.avail_in = static_cast<uInt>(size);
    while (stream_.avail_in > 0 && !ended_ && !over_ && !broken_) {
        // One byte past the limit is asked for, so that a stream that goes on is seen to.
        const std::uint64_t room = limit_ - inflated_ + 1;
        stream_.next_out = discard_.data();
        stream_.avail_out = static_cast<uInt>(std::min<std::uint64_t>(room, discard_.size()));
        const int result = inflate(&stream_, Z_NO_FLUSH);
        // Counts only the bytes zlib wrote in this call.
        inflated_ += static_cast<std::uint64_t>(stream_.next_out - discard_.data());
        if (inflated_ > limit_) over_ = true;
        else if (result == Z_STREAM_END) ended_ = true;
        else if (result != Z_OK && result != Z_BUF_ERROR) broken_ = true;
        else if (result == Z_BUF_ERROR && stream_.avail_out > 0) break; // wants more input
    }
}

} // namespace discmenu::picture
