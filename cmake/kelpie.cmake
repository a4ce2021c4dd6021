# Shared helpers for the project's CMake files.

# kp_subsystem(NAME): a static library made of every .cpp in the calling folder
# (sub-folders are added by the caller). Sources are globbed so that a new file
# needs no edit of the folder's CMakeLists.txt.
function(kp_subsystem name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${ARGN})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# kp_test_folder([SUPPORT target] [WINDOWS ALL | WINDOWS test...]): one test
# executable per *_test.cpp of the calling folder, named test_<folder>_<file>,
# each linked with the support target (kp_test_support, the whole system,
# unless another is named); and one per *_dltest.cpp, linked only with the
# platform layer, that loads the built libnpkp32.so as a host would
# (kptest::Library in tests/support/dl/library.h). Each is registered with
# ctest test by test, so every test case runs in a fresh process.
#
# The Windows build makes only the tests its folder names after WINDOWS (ALL:
# every *_test.cpp), run under Wine; tests that load the library there are
# those of tests/windows/.
function(kp_test_folder)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "SUPPORT" "WINDOWS")
  if(NOT arg_SUPPORT)
    set(arg_SUPPORT kp_test_support)
  endif()
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(WIN32)
    if(arg_WINDOWS STREQUAL "ALL")
      file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    else()
      list(TRANSFORM arg_WINDOWS APPEND ".cpp" OUTPUT_VARIABLE tests)
      list(TRANSFORM tests PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    endif()
  else()
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*_dltest.cpp)
  endif()
  foreach(test_source ${tests})
    get_filename_component(stem ${test_source} NAME_WE)
    set(exe test_${folder}_${stem})
    add_executable(${exe} ${test_source})
    if(stem MATCHES "_dltest$")
      target_link_libraries(${exe} PRIVATE kp_test_support_dl)
      add_dependencies(${exe} npkp32)
    else()
      target_link_libraries(${exe} PRIVATE ${arg_SUPPORT})
    endif()
    kp_discover_tests(${exe} ${CMAKE_CURRENT_BINARY_DIR})
  endforeach()
endfunction()

# Registers the test cases of a GoogleTest executable with ctest, one by one.
# A Windows build lists them at test time, under Wine.
function(kp_discover_tests exe working_directory)
  if(WIN32)
    gtest_discover_tests(${exe} WORKING_DIRECTORY ${working_directory} DISCOVERY_TIMEOUT 120
      DISCOVERY_MODE PRE_TEST)
  else()
    gtest_discover_tests(${exe} WORKING_DIRECTORY ${working_directory} DISCOVERY_TIMEOUT 120)
  endif()
endfunction()
