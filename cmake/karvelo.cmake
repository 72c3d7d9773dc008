# How the project's targets are made: one static library per folder with its own public include
# directory (<folder>/include), the project's warnings as errors on its own code only, and the
# two kinds of test (GoogleTest, and Qt Test on the real widgets offscreen).

add_library(karvelo_warnings INTERFACE)
if(MSVC)
  target_compile_options(karvelo_warnings INTERFACE /W4 /WX /permissive-)
else()
  target_compile_options(karvelo_warnings INTERFACE -Wall -Wextra -Werror)
endif()

# karvelo_library(<target> SOURCES ... [PUBLIC deps...] [PRIVATE deps...])
# The folder's include/ is the one directory others see: a header of a layer above, or of a
# library not linked, is not found.
function(karvelo_library name)
  cmake_parse_arguments(arg "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  # The headers are sources too, so that moc sees the classes they declare.
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/include/*.hpp)
  add_library(${name} STATIC ${arg_SOURCES} ${headers})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE karvelo_warnings ${arg_PRIVATE})
endfunction()

# karvelo_link_qt_plugins(<executable> [TESTING]): with a static Qt (the Qt for Windows) no
# plugin is loaded at run time, so the ones a program needs are linked into it: the windows
# platform and the windowsvista style (Qt reads PNG, the pictures' format, itself). TESTING adds
# what the tests and the screenshot tool use besides: the offscreen platform, and the ICO reader
# with which the resource tests check the icon file. With a shared Qt: nothing to do.
function(karvelo_link_qt_plugins name)
  cmake_parse_arguments(arg "TESTING" "" "" ${ARGN})
  if(NOT TARGET Qt6::Gui)
    return()
  endif()
  get_target_property(qt_type Qt6::Gui TYPE)
  if(NOT qt_type STREQUAL "STATIC_LIBRARY")
    return()
  endif()
  set(platforms Qt6::QWindowsIntegrationPlugin)
  set(images "")
  if(arg_TESTING)
    list(APPEND platforms Qt6::QOffscreenIntegrationPlugin)
    list(APPEND images Qt6::QICOPlugin)
  endif()
  if(images)
    qt_import_plugins(${name} INCLUDE_BY_TYPE platforms ${platforms} styles Qt6::QWindowsVistaStylePlugin
                      imageformats ${images})
  else()
    # An empty list would leave Qt's default image formats (GIF, ICO) linked in.
    qt_import_plugins(${name} INCLUDE_BY_TYPE platforms ${platforms} styles Qt6::QWindowsVistaStylePlugin
                      EXCLUDE_BY_TYPE imageformats)
  endif()
endfunction()

# karvelo_gtest(<executable> SOURCES ... LIBRARIES ... [PREFIX <test name prefix>]): GoogleTest, with
# the shared test support (testsupport/) like every test.
function(karvelo_gtest name)
  cmake_parse_arguments(arg "" "PREFIX" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} karvelo_testsupport GTest::gtest_main karvelo_warnings)
  karvelo_link_qt_plugins(${name} TESTING)
  if(NOT arg_PREFIX)
    set(arg_PREFIX "${name}.")
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "${arg_PREFIX}" DISCOVERY_TIMEOUT 60)
endfunction()

# karvelo_qtest(<executable> SOURCES ... LIBRARIES ...): Qt Test on real widgets, offscreen, in
# the C locale whatever the machine's, so that only the program decides its own locale.
function(karvelo_qtest name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} karvelo_testsupport Qt6::Test karvelo_warnings)
  karvelo_link_qt_plugins(${name} TESTING)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
