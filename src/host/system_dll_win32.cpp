/*
 * Looks up functions of system DLLs by their full path in the system directory, and starts COM
 * once through such a lookup.
 */
#include "host/system_dll_win32.h"

#include <objbase.h>

#include <string>

namespace discmenu {

FARPROC FindSystemFunction(const wchar_t* dll, const char* name)
{
    std::wstring path(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
    // A length at or above the buffer's size is the size the path would need: it did not fit.
    if (length == 0 || length >= path.size()) return nullptr;
    path.resize(length);
    path += L'\\';
    path += dll;
    // Loaded once for the whole run: a second LoadLibraryW only counts another reference.
    const HMODULE module = LoadLibraryW(path.c_str());
    return module ? GetProcAddress(module, name) : nullptr;
}

bool StartCom()
{
    // Computed once per run, so a failed start is kept and never retried.
    static const bool started = [] {
        const auto initialize = SystemFunction<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
        return initialize && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    }();
    return started;
}

} // namespace discmenu
