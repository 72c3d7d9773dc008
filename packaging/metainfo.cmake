# Writes the AppStream metainfo that the package installs:
#   cmake -DIN=<com.example.karvelo.metainfo.xml> -DOUT=<file> [-DSCREENSHOT_URL=<https://.../>] -P metainfo.cmake
# AppStream takes a screenshot only from a web address, and Karvelo has none of its own: the four
# screenshots (docs/screenshots/100/page-*-result.png) are listed only when SCREENSHOT_URL names
# where they are published, and left out otherwise.
file(READ "${IN}" text)
if("${SCREENSHOT_URL}" STREQUAL "")
  string(REGEX REPLACE "\n  <screenshots>.*</screenshots>" "" text "${text}")
else()
  if(NOT SCREENSHOT_URL MATCHES "^https://")
    message(FATAL_ERROR "KARVELO_SCREENSHOT_URL must be an https:// address, not \"${SCREENSHOT_URL}\"")
  endif()
  if(NOT SCREENSHOT_URL MATCHES "/$")
    string(APPEND SCREENSHOT_URL "/")
  endif()
  string(REPLACE "@KARVELO_SCREENSHOT_URL@" "${SCREENSHOT_URL}" text "${text}")
endif()
file(WRITE "${OUT}" "${text}")
