#pragma once
// A zlib stream's size as it inflates, without keeping what comes out: how a PNG's
// compressed parts are measured before any decoder meets them, so that a few megabytes
// that inflate to gigabytes are refused instead of decoded.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <zlib.h>

namespace discmenu::picture {

class InflateCount {
public:
    // At most `limit` bytes are inflated; the stream is Over() once it would give more.
    explicit InflateCount(std::uint64_t limit);
    ~InflateCount();
    InflateCount(const InflateCount&) = delete;
    InflateCount& operator=(const InflateCount&) = delete;

    // The next piece of the stream. Bytes after its end are not looked at.
    void Feed(const std::uint8_t* data, std::size_t size);

    std::uint64_t Inflated() const { return inflated_; }
    bool Ended() const { return ended_; }
    bool Over() const { return over_; }

private:
    z_stream stream_{};
    std::vector<std::uint8_t> discard_; // where what comes out goes, and is forgotten
    std::uint64_t limit_;
    std::uint64_t inflated_ = 0;
    bool ended_ = false, over_ = false;
    bool broken_ = false; // not a zlib stream, or its checksum fails: nothing more is inflated
};

} // namespace discmenu::picture
