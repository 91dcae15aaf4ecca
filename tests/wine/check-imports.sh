#!/bin/sh
# discmenu.exe runs on every Windows from 7 on: it is built for the architecture the build
# names (PE32, i386, for the disc), imports only DLLs that every Windows has (nothing of the
# compiler's runtime, libstdc++, libgcc or winpthread, and no WIC DLL, which it reaches
# through COM), and none of the functions those DLLs gained after Windows 7 that compilers'
# runtimes and newer Win32 code reach for: the headers hide them from our own code
# (_WIN32_WINNT=0x0601), this catches what a library brings in. The DLLs the first frame
# does not need (the shell, the sound player, COM) are found on first use, from the system
# directory, and must not be imported: an import loads them, and all they import, before
# the window can show.
set -eu
: "${OBJDUMP:?}" "${DISCMENU_EXE:?}" "${PE_FORMAT:?}"

allowed="kernel32.dll user32.dll gdi32.dll oleaut32.dll comctl32.dll msvcrt.dll"
on_first_use="shell32.dll winmm.dll ole32.dll"
after_windows7="GetSystemTimePreciseAsFileTime CreateFile2 CopyFile2 GetCurrentThreadStackLimits
    GetOverlappedResultEx PrefetchVirtualMemory SetThreadDescription GetThreadDescription WaitOnAddress
    WakeByAddressSingle WakeByAddressAll InitializeSynchronizationBarrier EnterSynchronizationBarrier
    GetProcessMitigationPolicy SetProcessMitigationPolicy GetFirmwareType SetThreadInformation
    GetProcessInformation GetCurrentPackageId GetPackageFamilyName CreateFileMappingFromApp
    VirtualAllocFromApp VirtualAlloc2 MapViewOfFile3 GetTempPath2A GetTempPath2W
    QueryUnbiasedInterruptTimePrecise GetSystemCpuSetInformation
    GetDpiForWindow GetDpiForSystem SetProcessDpiAwarenessContext SetThreadDpiAwarenessContext
    GetThreadDpiAwarenessContext GetWindowDpiAwarenessContext AdjustWindowRectExForDpi
    GetSystemMetricsForDpi SystemParametersInfoForDpi EnableNonClientDpiScaling
    LogicalToPhysicalPointForPerMonitorDPI PhysicalToLogicalPointForPerMonitorDPI IsImmersiveProcess
    GetPointerType SetDisplayAutoRotationPreferences CoIncrementMTAUsage CoDecrementMTAUsage"

status=0
"$OBJDUMP" -f "$DISCMENU_EXE" | grep -q "file format $PE_FORMAT\$" ||
    { echo "FAIL: discmenu.exe is not $PE_FORMAT: $("$OBJDUMP" -f "$DISCMENU_EXE" | grep format)" >&2; status=1; }
table=$("$OBJDUMP" -p "$DISCMENU_EXE")
imports=$(printf '%s\n' "$table" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
[ -n "$imports" ] || { echo "FAIL: no import table read from $DISCMENU_EXE" >&2; exit 1; }
for dll in $imports; do
    case " $allowed " in
        *" $dll "*) echo "ok: $dll" ;;
        *)
            case " $on_first_use " in
                *" $dll "*) echo "FAIL: discmenu.exe imports $dll, which it should load on first use" >&2 ;;
                *) echo "FAIL: discmenu.exe imports $dll, which is not on every Windows" >&2 ;;
            esac
            status=1
            ;;
    esac
done
# Imported functions: "vma hint name" lines of each DLL's table.
functions=$(printf '%s\n' "$table" | awk '/DLL Name:/ {dll = 1; next} dll && NF == 3 && $2 ~ /^[0-9]+$/ {print $3}')
[ -n "$functions" ] || { echo "FAIL: no imported function read" >&2; status=1; }
for function in $after_windows7; do
    if printf '%s\n' "$functions" | grep -qxF "$function"; then
        echo "FAIL: discmenu.exe imports $function, which Windows 7 does not have" >&2
        status=1
    fi
done
printf '%s\n' "$table" | grep -q 'Subsystem.*Windows GUI' || { echo "FAIL: not a GUI program" >&2; status=1; }
exit $status
