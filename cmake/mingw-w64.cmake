# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix). The
# toolchain of both the static Qt for Windows (scripts/windows-qt.sh) and of Karvelo built against
# it (as QT_CHAINLOAD_TOOLCHAIN_FILE). The posix thread model, because std::thread and Qt need it.
# Every executable links the C and C++ run-times and winpthreads statically, as it links Qt: a
# Windows program of one file that needs no DLL but Windows' own.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KARVELO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KARVELO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KARVELO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KARVELO_MINGW_TRIPLE}-windres)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Headers and libraries of the target only; programs (the build tools) of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KARVELO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
