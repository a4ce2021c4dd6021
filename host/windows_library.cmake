# npkp32.dll, the library on 32-bit Windows (included by host/CMakeLists.txt,
# which has read the rows of host/exports/export_table.def into kp_export_rows).
#
# The module-definition file made here exports every row under its stored
# name at its ordinal and nothing else: "_name@bytes" for the standard-call
# exports, the two compiler-decorated names as the table stores them, and the
# NP_ entry points under their plain names. The version resource is written
# from host/plugin/plugin_announcement.def, so the browser reads the same texts that
# the library carries.
# Writes a made file, touching it only when its text changes.
function(kp_write_made_file path text)
  file(WRITE ${path}.new "${text}")
  configure_file(${path}.new ${path} COPYONLY)
endfunction()

set(kp_windows_exports "LIBRARY npkp32.dll\nEXPORTS\n")
foreach(row ${kp_export_rows})
  if(NOT row MATCHES "^KP_EXPORT_ROW\\(([A-Za-z0-9_]+), ([0-9]+), ([0-9]+), \"([^\"]+)\"\\)")
    message(FATAL_ERROR "host/exports/export_table.def: a row that can't be read: ${row}")
  endif()
  set(name ${CMAKE_MATCH_1})
  set(ordinal ${CMAKE_MATCH_2})
  math(EXPR bytes "4 * ${CMAKE_MATCH_3}")
  set(stored ${CMAKE_MATCH_4})
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # The symbol of a standard-call function is its name, "@" and the bytes of
    # its arguments (the linker adds the leading underscore).
    set(symbol ${name}@${bytes})
  else()
    set(symbol ${name})
  endif()
  string(APPEND kp_windows_exports "  \"${stored}\" = ${symbol} @${ordinal}\n")
endforeach()
set(kp_windows_def ${CMAKE_CURRENT_BINARY_DIR}/npkp32.def)
kp_write_made_file(${kp_windows_def} "${kp_windows_exports}")

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/plugin/plugin_announcement.def)
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/plugin/plugin_announcement.def kp_announcement_rows REGEX "^KP_ANNOUNCEMENT_ROW\\(")
set(kp_announcement_strings "")
foreach(row ${kp_announcement_rows})
  if(NOT row MATCHES "^KP_ANNOUNCEMENT_ROW\\(([A-Za-z]+), \"([^\"]*)\"\\)$")
    message(FATAL_ERROR "host/plugin/plugin_announcement.def: a row that can't be read: ${row}")
  endif()
  set(key ${CMAKE_MATCH_1})
  set(value "${CMAKE_MATCH_2}")
  if(key STREQUAL "Translation")
    string(REPLACE " " "" kp_announcement_block "${value}")
    string(REGEX REPLACE "^(....) (....)$" "0x\\1, 0x\\2" kp_announcement_translation "${value}")
  elseif(key STREQUAL "Version")
    string(REPLACE "." "," kp_announcement_version "${value}")
  else()
    string(APPEND kp_announcement_strings "      VALUE \"${key}\", \"${value}\\0\"\n")
  endif()
endforeach()
if(NOT kp_announcement_block OR NOT kp_announcement_version)
  message(FATAL_ERROR "host/plugin/plugin_announcement.def needs the rows Translation and Version")
endif()
set(kp_windows_rc ${CMAKE_CURRENT_BINARY_DIR}/npkp32.rc)
kp_write_made_file(${kp_windows_rc} "// Made by host/windows_library.cmake from host/plugin/plugin_announcement.def.
1 VERSIONINFO
FILEVERSION ${kp_announcement_version}
PRODUCTVERSION ${kp_announcement_version}
FILEFLAGSMASK 0x3F
FILEFLAGS 0x0
FILEOS 0x40004
FILETYPE 0x2
FILESUBTYPE 0x0
BEGIN
  BLOCK \"StringFileInfo\"
  BEGIN
    BLOCK \"${kp_announcement_block}\"
    BEGIN
${kp_announcement_strings}    END
  END
  BLOCK \"VarFileInfo\"
  BEGIN
    VALUE \"Translation\", ${kp_announcement_translation}
  END
END
")

add_library(npkp32 SHARED
  $<TARGET_OBJECTS:kp_host>
  ${PROJECT_SOURCE_DIR}/platform/win32/library_defaults.cpp
  ${kp_windows_def}
  ${kp_windows_rc})
target_link_libraries(npkp32 PRIVATE kp_commands kp_playground kp_engine kp_translator kp_platform)
# npkp32.dll, with no "lib" before its name: a browser takes plug-ins whose
# file name begins with "np".
set_target_properties(npkp32 PROPERTIES PREFIX "" OUTPUT_NAME npkp32
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin
  ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
target_link_options(npkp32 PRIVATE -Wl,--no-undefined)
