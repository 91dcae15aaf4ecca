#include "host/host_win32.h"

#include <mmsystem.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "host/batch_name.h"
#include "host/system_dll_win32.h"
#include "window/units.h"

namespace discmenu {

namespace {

// What the sound player gets for a sound that is not a file on a disk: the default beep,
// which it also plays for a file it cannot find.
constexpr char kDefaultSound[] = "SystemDefault";


std::wstring ToWide(UINT codePage, std::string_view text)
{
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int units = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), units);
    return wide;
}

std::string FromWide(UINT codePage, std::wstring_view text)
{
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int bytes = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), size, narrow.data(), bytes, nullptr, nullptr);
    return narrow;
}

// Messages such as "%1 is not a valid Win32 application." name the file themselves.
std::string FillFileInsert(std::string text, const std::string& file)
{
    const std::size_t insert = text.find("%1");
    if (insert != std::string::npos) text.replace(insert, 2, file);
    return text;
}

std::string FileName(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

} // namespace

std::wstring Utf8ToWide(std::string_view text) { return ToWide(CP_UTF8, text); }
std::string WideToUtf8(std::wstring_view text) { return FromWide(CP_UTF8, text); }
std::string Utf8ToAnsi(std::string_view text) { return FromWide(CP_ACP, Utf8ToWide(text)); }
std::string AnsiToUtf8(std::string_view bytes) { return WideToUtf8(ToWide(CP_ACP, bytes)); }

std::string SystemReason(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0) return "System error " + std::to_string(error);
    std::wstring reason(text, length);
    LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' '))
        reason.pop_back();
    return WideToUtf8(reason);
}

bool IsDiskFile(const std::string& path, std::uint64_t largestBytes)
{
    const std::wstring file = Utf8ToWide(path);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    if ((std::uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow) > largestBytes) return false;
    // No access asked for: the handle only says what kind of file it is.
    const HANDLE handle = CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
    CloseHandle(handle);
    return disk;
}

SystemWords SystemFailure(DWORD error)
{
    // Codes that mean what a portable one means: the box then says them in French.
    static constexpr std::pair<DWORD, std::errc> kPortable[] = {
        {ERROR_FILE_NOT_FOUND, std::errc::no_such_file_or_directory},
        {ERROR_PATH_NOT_FOUND, std::errc::no_such_file_or_directory},
        {ERROR_ACCESS_DENIED, std::errc::permission_denied},
        {ERROR_BAD_EXE_FORMAT, std::errc::executable_format_error},
        {ERROR_NOT_ENOUGH_MEMORY, std::errc::not_enough_memory},
        {ERROR_OUTOFMEMORY, std::errc::not_enough_memory},
        {ERROR_FILENAME_EXCED_RANGE, std::errc::filename_too_long},
    };
    SystemWords words{SystemReason(error), {}};
    for (const auto& [code, portable] : kPortable)
        if (code == error) words.Code = portable;
    return words;
}

void DispatchWithDialogKeys(MSG& message)
{
    const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root && IsDialogMessageW(root, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

Win32Host::Win32Host() { SetProcessDPIAware(); }

std::string Win32Host::ProgramDirectory()
{
    std::wstring module(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size()));
        if (length < module.size()) {
            module.resize(length);
            break;
        }
        module.resize(module.size() * 2); // the name was cut: try a larger buffer
    }
    std::wstring directory = module.substr(0, module.rfind(L'\\') + 1);
    // "D:\" keeps its backslash; any deeper directory drops it.
    const bool driveRoot = directory.size() == 3 && directory[1] == L':';
    if (!driveRoot && !directory.empty()) directory.pop_back();
    return WideToUtf8(directory);
}

ScreenMetrics Win32Host::GetScreenMetrics()
{
    const HDC screen = GetDC(nullptr);
    const int dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const double twipsX = TwipsPerPixel(dpiX);
    const double twipsY = TwipsPerPixel(dpiY);
    return {twipsX, twipsY, GetSystemMetrics(SM_CXSCREEN) * twipsX, GetSystemMetrics(SM_CYSCREEN) * twipsY};
}

int Win32Host::ReadProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                 std::string& buffer, int size, const std::string& path)
{
    return profiles_.try_emplace(path, path).first->second.Read(section, key, defaultValue, buffer, size);
}

std::shared_ptr<Picture> Win32Host::LoadPictureFile(const std::string& path) { return LoadWin32Picture(path); }

int Win32Host::OpenDocument(WindowHandle window, const char* verb, const std::string& path, const char* parameters,
                            const std::string& workingDirectory, int showCommand)
{
    static const auto shellExecute = SystemFunction<decltype(ShellExecuteA)>(L"shell32.dll", "ShellExecuteA");
    if (!shellExecute) return SE_ERR_DLLNOTFOUND;
    StartCom(); // the shell may hand the document to an extension of its own
    const HINSTANCE result = shellExecute(static_cast<HWND>(window), verb, Utf8ToAnsi(path).c_str(), parameters,
                                          Utf8ToAnsi(workingDirectory).c_str(), showCommand);
    return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

void Win32Host::StartProgram(const std::string& path, int windowStyle)
{
    // CreateProcessW hands a batch file to cmd.exe, which would expand "%VAR%" in its name
    // or start another command at "&": such a name is refused rather than run.
    if (const auto special = CharacterCmdWouldReinterpret(path))
        throw HostError(ErrorText::StartProgram, path, BatchNameReason(*special));
    // The full path is the application name, so "D:\My Photos\view.exe" can never be read
    // as "D:\My.exe" with arguments; the command line repeats it, quoted, as argv[0].
    const std::wstring application = Utf8ToWide(path);
    std::wstring commandLine = L"\"" + application + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(windowStyle);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        SystemWords reason = SystemFailure(GetLastError());
        reason.Words = FillFileInsert(reason.Words, FileName(path));
        throw HostError(ErrorText::StartProgram, path, reason);
    }
    // Never waited for: the menu only starts it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

int Win32Host::PlaySoundAsync(const std::string& path, unsigned flags)
{
    if (windowDrawn_) return PlayNow(path, flags);
    pendingSound_.emplace(path, flags);
    return 1;
}

void Win32Host::WindowDrawn()
{
    windowDrawn_ = true;
    if (!pendingSound_) return;
    const auto [path, flags] = *std::exchange(pendingSound_, std::nullopt);
    PlayNow(path, flags);
}

int Win32Host::PlayNow(const std::string& path, unsigned flags)
{
    // Only a file on a disk reaches the player, which reads it whole into memory: a larger
    // one, a directory, a device (CON, NUL, COM1...) or a pipe is a sound that cannot be played.
    const std::string sound = IsDiskFile(path, kLargestSoundBytes) ? path : kDefaultSound;
    static const auto play = SystemFunction<decltype(sndPlaySoundA)>(L"winmm.dll", "sndPlaySoundA");
    return play && play(Utf8ToAnsi(sound).c_str(), flags) ? 1 : 0;
}

void Win32Host::PumpEvents()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) { // not ours to take: leave it for the main loop
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        DispatchWithDialogKeys(message);
    }
}

void Win32Host::EndProgram()
{
    std::fflush(nullptr);
    ExitProcess(0);
}

// Without an owner the box is centred on the screen; task-modal, it keeps the menu window
// from being clicked while it shows.
void Win32Host::ShowErrorBox(const std::string& title, const std::string& text)
{
    MessageBoxW(nullptr, Utf8ToWide(text).c_str(), Utf8ToWide(title).c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
}

void Win32Host::EndProgramOnError()
{
    std::fflush(nullptr);
    ExitProcess(1);
}

} // namespace discmenu
