#pragma once
// Why a picture cannot be shown, one kind per cause. The words are the error table's, so
// the box says them in French and the log and the checker in English.

#include <exception>
#include <string>

#include "host/host_error.h"

namespace discmenu::picture {

enum class PictureFault {
    UnknownFormat, // none of BMP, PNG, JPEG, GIF (or empty)
    Unsupported,   // one of them, in a variant no decoder of ours shows
    Damaged,       // a header or data that contradicts itself, or that a library rejects
    EndsEarly,     // the file stops before the data its structure announces
    TooLarge,      // more than the bounds let us decode
    NotRegularFile,
    Unreadable, // the system cannot read its bytes
};

// The reason the error box gives for `fault`.
ErrorText ReasonOf(PictureFault fault);

// The same in English, for the log, the checker and the tests.
std::string FaultText(PictureFault fault);

// Thrown by the decoders; hosts turn it into HostError(ErrorText::LoadPicture, path,
// ReasonOf(fault)).
class PictureFailure : public std::exception {
public:
    explicit PictureFailure(PictureFault fault) : fault_(fault) {}
    PictureFault Fault() const { return fault_; }
    const char* what() const noexcept override;

private:
    PictureFault fault_;
};

} // namespace discmenu::picture
