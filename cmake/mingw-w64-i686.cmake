# Cross-compiling for 32-bit Windows with Debian's mingw-w64 (g++-mingw-w64-i686): the exe
# that goes on a disc, since 32-bit Windows, and Windows on ARM, run only 32-bit x86
# programs, and every 64-bit Windows runs them too.
set(MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
