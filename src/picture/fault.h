#pragma once
// Why a picture cannot be shown, one kind per cause, with the words the error box uses.

#include <exception>

namespace discmenu::picture {

// What the error box says first when the background picture fails, on every host.
inline constexpr char kCannotLoadPicture[] = "Cannot load the picture";

enum class PictureFault {
    UnknownFormat, // none of BMP, PNG, JPEG, GIF (or empty)
    Unsupported,   // one of them, in a variant no decoder of ours shows
    Damaged,       // a header or data that contradicts itself, or that a library rejects
    EndsEarly,     // the file stops before the data its structure announces
    TooLarge,      // more than the bounds let us decode
    NotRegularFile,
    Unreadable, // the system cannot read its bytes
};

// The reason shown under the file's name; English for now.
const char* FaultText(PictureFault fault);

// Thrown by the decoders; hosts turn it into their own error, with FaultText as reason.
class PictureFailure : public std::exception {
public:
    explicit PictureFailure(PictureFault fault) : fault_(fault) {}
    PictureFault Fault() const { return fault_; }
    const char* what() const noexcept override { return FaultText(fault_); }

private:
    PictureFault fault_;
};

} // namespace discmenu::picture
