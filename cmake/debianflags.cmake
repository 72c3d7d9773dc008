# The Linux build as Debian builds its own packages: hardened with the flags of dpkg-buildflags,
# and reproducible, so that two builds of one commit give the same bytes wherever and whenever
# they run. Not for the Windows cross build (mingw-w64 has its own run-time) nor for the
# sanitizer and fuzz builds, whose instrumentation _FORTIFY_SOURCE and the stack protector get in
# the way of.

if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CROSSCOMPILING AND NOT KARVELO_SANITIZE AND NOT KARVELO_FUZZ)
  set(karvelo_debian_default ON)
else()
  set(karvelo_debian_default OFF)
endif()
option(KARVELO_HARDENING "Compile and link with dpkg-buildflags' hardening flags (hardening=+all)"
       ${karvelo_debian_default})

# No build path in anything compiled: __FILE__ and debug information name the files relative to
# the source and build trees. (The sanitizer and fuzz builds keep theirs, for the debugger.)
if(karvelo_debian_default)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
endif()

# rcc writes the modification time of each file it compiles into the program, unless
# SOURCE_DATE_EPOCH names one. A clone's files are as new as the clone, so every generating
# command runs with SOURCE_DATE_EPOCH set to the date of the changelog's latest entry (the
# release's date, as dpkg-buildpackage sets it), which is the same in every clone of a commit and
# outlives the build tree's configuration.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog karvelo_changelog_trailers REGEX "^ -- ")
list(GET karvelo_changelog_trailers 0 karvelo_release_trailer)
string(REGEX REPLACE "^.*>  " "" karvelo_release_date "${karvelo_release_trailer}")
execute_process(COMMAND date -u -d "${karvelo_release_date}" +%s OUTPUT_VARIABLE KARVELO_RELEASE_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
if(NOT CMAKE_GENERATOR MATCHES "Ninja|Makefiles")
  message(STATUS "${CMAKE_GENERATOR}: the compiled-in resources carry the files' own dates")
else()
  set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${KARVELO_RELEASE_EPOCH}")
endif()

if(KARVELO_HARDENING)
  find_program(KARVELO_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT KARVELO_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "dpkg-buildflags, of Debian's package dpkg-dev, gives the hardening flags of the "
                        "Linux build: install dpkg-dev (scripts/deps.sh program does), or configure with "
                        "-DKARVELO_HARDENING=OFF for a build without them.")
  endif()
  # Only the hardening: the build type chooses optimisation and debug information, and the
  # prefix maps above replace dpkg's own, which would map only the directory it runs in.
  set(karvelo_buildflags_env
      "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
      "DEB_CXXFLAGS_MAINT_STRIP=-g -O2")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${karvelo_buildflags_env} ${KARVELO_DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(KARVELO_DEB_${kind} UNIX_COMMAND "${flags}")
  endforeach()
  message(STATUS "Hardening: ${KARVELO_DEB_CPPFLAGS} ${KARVELO_DEB_CXXFLAGS} ${KARVELO_DEB_LDFLAGS}")
  add_compile_options(${KARVELO_DEB_CPPFLAGS} ${KARVELO_DEB_CXXFLAGS})
  # Position independent executables need no flag: Debian's compilers make them by default,
  # which is why dpkg-buildflags gives none.
  add_link_options(${KARVELO_DEB_LDFLAGS})
endif()
