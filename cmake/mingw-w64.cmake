# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DKARVELO_CORE_ONLY=ON
# The posix thread model, because std::thread needs it; libgcc, libstdc++ and winpthread linked
# statically, so that each .exe runs on its own (under Wine too) without DLLs beside it.
# Where Wine is installed it runs the test executables (gtest_discover_tests and ctest) in a
# private, quiet prefix inside the build tree.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KARVELO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KARVELO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KARVELO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KARVELO_MINGW_TRIPLE}-windres)

# Headers and libraries of the target only; programs (the build tools) of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KARVELO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  # Debian's wine64 package puts the loader into /usr/lib/wine; the wine package adds wrappers.
  find_program(KARVELO_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
  if(KARVELO_WINE)
    # WINEDLLOVERRIDES: no Mono or Gecko is looked for when the prefix is made.
    set(CMAKE_CROSSCOMPILING_EMULATOR
        env WINEDEBUG=-all WINEPREFIX=${CMAKE_BINARY_DIR}/wine "WINEDLLOVERRIDES=mscoree,mshtml="
        ${KARVELO_WINE})
    # The test lists are read when ctest runs, not after each link: a cold Wine start can
    # outlast gtest_discover_tests' timeout on a busy machine, and the build needs no Wine.
    set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
  endif()
endif()
