# Run by cpack after it made the package (CPACK_POST_BUILD_SCRIPTS): a package whose Depends does
# not name the C library and Qt, the libraries dpkg-shlibdeps finds, is deleted before it is
# handed out.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND dpkg-deb --field "${package}" Depends OUTPUT_VARIABLE depends
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  foreach(library libc6 libqt6core6 libqt6gui6 libqt6widgets6)
    if(NOT depends MATCHES "(^|, )${library}( |,|$)")
      file(REMOVE "${package}")
      message(FATAL_ERROR "karvelo: the package's Depends lacks ${library}: \"${depends}\"")
    endif()
  endforeach()
endforeach()
