# GoogleTest, and running the tests of a Windows build under Wine.

if(CMAKE_CROSSCOMPILING)
  # No GoogleTest of the target system is installed: build it from the sources Debian's
  # libgtest-dev ships, under the names find_package(GTest) gives.
  set(KARVELO_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${KARVELO_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

if(CMAKE_CROSSCOMPILING AND WIN32 AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  # scripts/windows-tests.sh makes the Wine prefix (scripts/wine/prefix.sh) and passes as
  # KARVELO_WINE_RUN the launcher it writes, build-windows/wine-run, which runs one Windows
  # program in that prefix through scripts/wine/run.sh.
  set(KARVELO_WINE_RUN "" CACHE FILEPATH "Runs a Windows test program (build-windows/wine-run)")
  if(KARVELO_WINE_RUN)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KARVELO_WINE_RUN})
    # The test lists are read when ctest runs, not after each link: the build needs no Wine.
    set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
  endif()
endif()
