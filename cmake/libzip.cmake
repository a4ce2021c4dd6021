# kp_libzip: the ZIP library the content archives are unpacked with (and the
# tests' archives written with). Debian's libzip on Linux; for Windows the
# static libzip 1.7.3 that scripts/windows/build-libzip.sh cross-builds from
# Debian's source package into the build folder (once; it is kept there), with
# Debian's zlib for mingw-w64.
add_library(kp_libzip INTERFACE)
if(WIN32)
  set(KP_LIBZIP_PREFIX ${PROJECT_BINARY_DIR}/deps/libzip)
  execute_process(
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/windows/build-libzip.sh ${KP_LIBZIP_PREFIX}
    RESULT_VARIABLE kp_libzip_result)
  if(NOT kp_libzip_result EQUAL 0)
    message(FATAL_ERROR "libzip for Windows could not be built (scripts/windows/build-libzip.sh)")
  endif()
  target_include_directories(kp_libzip INTERFACE ${KP_LIBZIP_PREFIX}/include)
  target_link_libraries(kp_libzip INTERFACE ${KP_LIBZIP_PREFIX}/lib/libzip.a z advapi32)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
  target_link_libraries(kp_libzip INTERFACE PkgConfig::LIBZIP)
endif()
