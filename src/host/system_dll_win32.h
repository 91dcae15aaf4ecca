#pragma once
// Functions of the system DLLs that the first frame does not need (the shell's document
// opener, the sound player, COM for WIC), found on first use. Importing them loaded those
// DLLs, and all they import, before WinMain: under Wine, shell32, winmm with its codec
// manager and ole32 made up 4 ms of a 100 ms start. Each DLL is loaded by its full path in
// the system directory, never from the disc's directory, where a DLL of the same name
// would otherwise be found first.

#include <windows.h>

namespace discmenu {

// The function `name` of system DLL `dll` (L"winmm.dll"), or nullptr when either is missing.
FARPROC FindSystemFunction(const wchar_t* dll, const char* name);

// The same, typed as the declaration it stands for: SystemFunction<decltype(sndPlaySoundA)>.
template <typename Function>
Function* SystemFunction(const wchar_t* dll, const char* name)
{
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(FindSystemFunction(dll, name)));
}

// COM on this thread, for WIC and the shell: started the first time either needs it, then
// kept until the program ends. False when it cannot be started.
bool StartCom();

} // namespace discmenu
