#pragma once
// Bytes taken from the start of a file, or of a text held in memory, one chunk at a time:
// a reader of untrusted files never needs one whole in memory, and a test can make any
// read fail.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace discmenu {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `capacity` bytes into `buffer`: how many, 0 at the end, or -1 when the read
    // failed (an I/O error: a scratched disc, a failing stick).
    virtual std::ptrdiff_t Read(char* buffer, std::size_t capacity) = 0;
};

// Opens the bytes again from their start; nullptr when there is nothing to read (a missing
// file, or one that is not a regular file).
using SourceOpener = std::function<std::unique_ptr<ByteSource>()>;

// A text held in memory, as a source that hands out as much as is asked for.
class TextSource : public ByteSource {
public:
    explicit TextSource(std::shared_ptr<const std::string> text) : text_(std::move(text)) {}
    std::ptrdiff_t Read(char* buffer, std::size_t capacity) override;

private:
    std::shared_ptr<const std::string> text_;
    std::size_t offset_ = 0;
};

SourceOpener TextOpener(std::string text);

} // namespace discmenu
