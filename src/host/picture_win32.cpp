// Pictures on Windows. Every file is inspected by our own code first, against the same
// bounds as on Linux: a BMP is then decoded by our reader, a PNG, JPEG or GIF by WIC's
// decoder for exactly that format, and only the shown rectangle is copied out of it.

#include <initguid.h> // defines the WIC class and format GUIDs here: no import of windowscodecs.dll
#include <wincodec.h>

#include <algorithm>
#include <new>

#include "host/host_win32.h"
#include "host/system_dll_win32.h"
#include "picture/picture.h"

namespace discmenu {

namespace {

using picture::PictureFailure;
using picture::PictureFault;

// Holds one COM reference and releases it, so every early return stays clean.
template <typename Interface>
class ComRef {
public:
    ComRef() = default;
    ~ComRef()
    {
        if (pointer_) pointer_->Release();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    Interface** Out() { return &pointer_; }
    Interface* Get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }

private:
    Interface* pointer_ = nullptr;
};

// The file, open from inspection to the end of decoding. Shared for reading only: nobody
// can change, rename or delete it meanwhile, so WIC decodes the bytes we checked.
class Win32PictureFile : public picture::PictureFile {
public:
    Win32PictureFile(const std::wstring& file, const std::string& path)
    {
        if (!IsDiskFile(path)) {
            // Missing, the system says so; anything else (a device, a pipe, a folder) is no
            // file on a disk, and is never opened for reading.
            const bool missing = GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES &&
                                 (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND);
            if (missing) throw HostError(ErrorText::LoadPicture, path, SystemFailure(GetLastError()));
            throw HostError(ErrorText::LoadPicture, path, ErrorText::NotARegularFile);
        }
        handle_ = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) throw HostError(ErrorText::LoadPicture, path, SystemFailure(GetLastError()));
        LARGE_INTEGER size{};
        // Looked at again: the name may have been given to something else in between.
        if (GetFileType(handle_) != FILE_TYPE_DISK || !GetFileSizeEx(handle_, &size)) {
            CloseHandle(handle_);
            throw HostError(ErrorText::LoadPicture, path, ErrorText::NotARegularFile);
        }
        size_ = static_cast<std::uint64_t>(size.QuadPart);
    }
    ~Win32PictureFile() override { CloseHandle(handle_); }
    Win32PictureFile(const Win32PictureFile&) = delete;
    Win32PictureFile& operator=(const Win32PictureFile&) = delete;

    std::uint64_t Size() const override { return size_; }

    std::ptrdiff_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override
    {
        std::size_t done = 0;
        while (done < into.size()) {
            OVERLAPPED at{};
            at.Offset = static_cast<DWORD>(offset + done);
            at.OffsetHigh = static_cast<DWORD>((offset + done) >> 32);
            const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(into.size() - done, 1u << 30));
            DWORD got = 0;
            if (!ReadFile(handle_, into.data() + done, ask, &got, &at)) {
                if (GetLastError() == ERROR_HANDLE_EOF) break;
                return -1;
            }
            if (got == 0) break;
            done += got;
        }
        return static_cast<std::ptrdiff_t>(done);
    }

private:
    HANDLE handle_;
    std::uint64_t size_ = 0;
};

std::shared_ptr<Win32Picture> FromDecoded(const picture::DecodedPicture& decoded, const std::string& path)
{
    auto picture = std::make_shared<Win32Picture>(decoded.Width, decoded.Height, decoded.ShownWidth,
                                                  decoded.ShownHeight, path);
    BYTE* to = picture->Bits();
    for (std::size_t i = 0; i < decoded.Rgba.size(); i += 4) // RGBA to BGRA
        to[i] = decoded.Rgba[i + 2], to[i + 1] = decoded.Rgba[i + 1], to[i + 2] = decoded.Rgba[i], to[i + 3] = decoded.Rgba[i + 3];
    if (!decoded.HasAlpha) picture->MarkOpaque();
    return picture;
}

const GUID& ContainerOf(picture::PictureFormat format)
{
    switch (format) {
    case picture::PictureFormat::Png: return GUID_ContainerFormatPng;
    case picture::PictureFormat::Jpeg: return GUID_ContainerFormatJpeg;
    default: return GUID_ContainerFormatGif;
    }
}

ComRef<IWICImagingFactory>* CreateFactory(ComRef<IWICImagingFactory>& factory, const std::string& path)
{
    static const auto createInstance = SystemFunction<decltype(CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
    if (!createInstance) throw HostError(ErrorText::LoadPicture, path, SystemFailure(ERROR_MOD_NOT_FOUND));
    StartCom(); // without it, the call below fails and says why
    const HRESULT created = createInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out()));
    if (FAILED(created)) throw HostError(ErrorText::LoadPicture, path, SystemFailure(static_cast<DWORD>(created)));
    return &factory;
}

// WIC's decoder for the format our inspection found, and no other: a file is never handed
// to a decoder it did not ask for (TIFF, ICO, JPEG XR, DDS...). Its first frame must have the
// size the inspection read, or the two readers disagree about the file.
void OpenFrame(IWICImagingFactory& factory, const std::wstring& file, const picture::Inspection& shape,
               ComRef<IWICBitmapFrameDecode>& frame)
{
    ComRef<IWICStream> stream;
    ComRef<IWICBitmapDecoder> decoder;
    const GUID& container = ContainerOf(shape.Format);
    GUID actual{};
    UINT width = 0, height = 0;
    const bool opened = SUCCEEDED(factory.CreateStream(stream.Out())) &&
                        SUCCEEDED(stream->InitializeFromFilename(file.c_str(), GENERIC_READ)) &&
                        SUCCEEDED(factory.CreateDecoder(container, nullptr, decoder.Out())) &&
                        SUCCEEDED(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand)) &&
                        SUCCEEDED(decoder->GetContainerFormat(&actual)) && IsEqualGUID(actual, container) &&
                        SUCCEEDED(decoder->GetFrame(0, frame.Out())) && SUCCEEDED(frame->GetSize(&width, &height));
    if (!opened) throw PictureFailure(PictureFault::Damaged);
    if (width != static_cast<UINT>(shape.Frame.Width) || height != static_cast<UINT>(shape.Frame.Height))
        throw PictureFailure(PictureFault::Damaged);
}

// Only the part of the frame inside the window is converted and copied, to where the frame
// lies in the picture (a GIF's frame need not start at its corner).
std::shared_ptr<Win32Picture> CopyShown(IWICImagingFactory& factory, IWICBitmapFrameDecode& frame,
                                        const picture::Inspection& shape, const std::string& path)
{
    ComRef<IWICFormatConverter> converter;
    if (FAILED(factory.CreateFormatConverter(converter.Out())) ||
        FAILED(converter->Initialize(&frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        throw PictureFailure(PictureFault::Damaged);
    const int shownWidth = std::min(shape.Width, picture::kPictureBounds.ShownWidth);
    const int shownHeight = std::min(shape.Height, picture::kPictureBounds.ShownHeight);
    auto picture = std::make_shared<Win32Picture>(shape.Width, shape.Height, shownWidth, shownHeight, path);
    const picture::PixelRect& at = shape.Frame;
    const int width = std::min(at.Width, shownWidth - at.Left), height = std::min(at.Height, shownHeight - at.Top);
    if (width <= 0 || height <= 0) return picture;
    const UINT stride = static_cast<UINT>(shownWidth) * 4;
    const std::size_t start = (static_cast<std::size_t>(at.Top) * shownWidth + at.Left) * 4;
    const UINT room = static_cast<UINT>(std::size_t{stride} * shownHeight - start);
    const WICRect shown = {0, 0, width, height};
    if (FAILED(converter->CopyPixels(&shown, stride, room, picture->Bits() + start)))
        throw PictureFailure(PictureFault::Damaged);
    return picture;
}

} // namespace

Win32Picture::Win32Picture(int width, int height, int shownWidth, int shownHeight, const std::string& path)
    : width_(width), height_(height), shownWidth_(shownWidth), shownHeight_(shownHeight)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = shownWidth;
    info.bmiHeader.biHeight = -shownHeight; // negative: top row first, as the decoders deliver
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (!bitmap_) throw HostError(ErrorText::LoadPicture, path, SystemFailure(GetLastError()));
    std::fill_n(Bits(), static_cast<std::size_t>(shownWidth) * shownHeight * 4, BYTE{0}); // transparent
}

Win32Picture::~Win32Picture() { DeleteObject(bitmap_); }

void Win32Picture::FlattenOnto(COLORREF background)
{
    if (opaque_) return; // a pass over every pixel that would change none
    picture::FlattenPixels({Bits(), static_cast<std::size_t>(shownWidth_) * shownHeight_ * 4},
                           {GetBValue(background), GetGValue(background), GetRValue(background)});
}

std::shared_ptr<Win32Picture> LoadWin32Picture(const std::string& path)
{
    const std::wstring name = Utf8ToWide(path);
    Win32PictureFile file(name, path);
    try {
        const picture::Inspection shape = picture::InspectPicture(file);
        if (shape.Format == picture::PictureFormat::Bmp) return FromDecoded(picture::DecodeBmp(file), path);
        ComRef<IWICImagingFactory> factory;
        CreateFactory(factory, path);
        ComRef<IWICBitmapFrameDecode> frame;
        OpenFrame(*factory.Get(), name, shape, frame);
        return CopyShown(*factory.Get(), *frame.Get(), shape, path);
    } catch (const PictureFailure& failure) {
        throw HostError(ErrorText::LoadPicture, path, picture::ReasonOf(failure.Fault()));
    } catch (const std::bad_alloc&) {
        throw HostError(ErrorText::LoadPicture, path, ErrorText::PictureTooLarge);
    }
}

} // namespace discmenu
