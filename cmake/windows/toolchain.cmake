# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (posix threads: std::thread, std::mutex).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KORVI_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KORVI_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KORVI_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KORVI_MINGW}-windres)
set(CMAKE_AR ${KORVI_MINGW}-gcc-ar-posix)
set(CMAKE_RANLIB ${KORVI_MINGW}-gcc-ranlib-posix)
# KORVI_WINDOWS_PREFIXES: the cross-built libraries, searched before the MinGW system folder
list(APPEND CMAKE_FIND_ROOT_PATH ${KORVI_WINDOWS_PREFIXES} /usr/${KORVI_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The tests run under Wine through wine-test.sh, which waits for the program alone
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-test.sh)
