# Compiles the Windows resource script to an object file with windres, as a mingw-w64 build does,
# decompiles that object and checks that the manifest, the icon and every version field came
# through: a script that does not compile, a lost icon size, a garbled field or a manifest that
# asks for elevation or leaves out the DPI awareness fails.
#   cmake -DWINDRES=<windres> -DRC=<karvelo.rc> -DVERSION_TEXT=1.00 -DVERSION_NUMBERS=1,0,0,0
#         -DWORK=<scratch folder> -P checkrc.cmake

if(NOT WINDRES)
  message("windres not found: the resource script was not compiled")
  return()
endif()

file(MAKE_DIRECTORY ${WORK})

function(run_windres)
  # Run elsewhere than the script's folder, as a build does: the icon is found beside the script.
  execute_process(COMMAND ${WINDRES} ${ARGN} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " arguments)
    message(FATAL_ERROR "${WINDRES} ${arguments} failed (${status}):\n${out}")
  endif()
endfunction()

run_windres(--input ${RC} --output-format coff --output ${WORK}/karvelo-rc.o)
run_windres(--input-format coff --input ${WORK}/karvelo-rc.o --output-format rc --output ${WORK}/karvelo-rc.rc)
file(READ ${WORK}/karvelo-rc.rc decompiled)

# "这是一个免费的绿色小软件。" as UTF-16 code units, the way windres writes a wide string back.
set(comments [[VALUE "Comments", L"\x8fd9\x662f\x4e00\x4e2a\x514d\x8d39\x7684\x7eff\x8272\x5c0f\x8f6f\x4ef6\x3002"]])

# The version as windres writes it back: "1, 0, 0, 0".
string(REPLACE "," ", " version_numbers "${VERSION_NUMBERS}")
if(NOT VERSION_TEXT MATCHES "^[0-9]+\\.[0-9][0-9]$")
  message(FATAL_ERROR "the version text \"${VERSION_TEXT}\" is not of the form 1.00")
endif()

set(expected
    "LANGUAGE 4, 2"
    "FILEVERSION ${version_numbers}"
    "PRODUCTVERSION ${version_numbers}"
    [[BLOCK "080404B0"]]
    ${comments}
    [[VALUE "CompanyName", "Dravin"]]
    [[VALUE "FileDescription", "Karvelo"]]
    "VALUE \"FileVersion\", \"${VERSION_TEXT}\""
    [[VALUE "InternalName", "Karvelo"]]
    [[VALUE "LegalCopyright", L"Copyright \251 2026 Dravin"]]
    [[VALUE "LegalTrademarks", "Dravin"]]
    [[VALUE "ProductName", "Karvelo"]]
    "VALUE \"ProductVersion\", \"${VERSION_TEXT}\""
    [[VALUE "Translation", 0x804, 1200]]
    # The icon group: width, height and colour count in octal, then planes and bits per pixel.
    [["\040\040\020\000", 1, 4,]]
    [["\020\020\020\000", 1, 4,]]
    [["\060\060\020\000", 1, 4,]]
    [["\100\100\020\000", 1, 4,]]
    # The manifest, language neutral, as windres writes its lines back (quotes doubled).
    "LANGUAGE 0, 0\n\n1 24 /* RT_MANIFEST */"
    [[<requestedExecutionLevel level=""asInvoker"" uiAccess=""false""/>]]
    [[<supportedOS Id=""{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}""/>]]
    [[>PerMonitorV2</dpiAwareness>]]
    [[>true/pm</dpiAware>]])

set(missing "")
foreach(text IN LISTS expected)
  string(FIND "${decompiled}" "${text}" at)
  if(at EQUAL -1)
    string(APPEND missing "\n  ${text}")
  endif()
endforeach()

# Exactly the nine strings and the translation, nothing more.
string(REGEX MATCHALL "VALUE \"" values "${decompiled}")
list(LENGTH values value_count)
if(NOT value_count EQUAL 10)
  string(APPEND missing "\n  10 VALUE lines (found ${value_count})")
endif()

if(missing)
  message(FATAL_ERROR "${WORK}/karvelo-rc.rc lacks:${missing}")
endif()
message("karvelo.rc compiled; icon and version information verified")
