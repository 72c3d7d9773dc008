# Run by cpack once the package's files are staged, before it packs them (CPACK_PRE_BUILD_SCRIPTS):
# a package without its copyright file, changelog, README, manual pages or metainfo, or one whose
# Depends cannot be found, is not made at all, and the message says why.
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(missing "")
foreach(path IN LISTS KARVELO_PACKAGE_PATHS)
  if(NOT EXISTS "${root}/${path}")
    string(APPEND missing "\n  /usr/${path}")
  endif()
endforeach()
if(missing)
  if(NOT KARVELO_PYTHON)
    set(why "python3, which makes the copyright file, was not installed when the build tree was configured.")
  else()
    set(why "the build tree is not built (cmake --build).")
  endif()
  message(FATAL_ERROR "karvelo: the Debian package would lack${missing}\n"
                      "because ${why} bash scripts/package.sh installs what the package needs and makes it.")
endif()

find_program(shlibdeps dpkg-shlibdeps)
if(NOT shlibdeps)
  message(FATAL_ERROR "karvelo: dpkg-shlibdeps, of Debian's package dpkg-dev, is not installed; without it "
                      "the package's Depends would lack Qt and the C library. bash scripts/package.sh "
                      "installs what the package needs and makes it.")
endif()
