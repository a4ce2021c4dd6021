# Cross-building for 32-bit Windows with Debian's mingw-w64 (the posix thread
# model, so that the standard library's threads and mutexes exist).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(kp_mingw_triple i686-w64-mingw32)

set(CMAKE_C_COMPILER ${kp_mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${kp_mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${kp_mingw_triple}-windres)
set(CMAKE_AR ${kp_mingw_triple}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${kp_mingw_triple}-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${kp_mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built for Windows run under Wine where the build runs them.
find_program(KP_WINE wine)
if(KP_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KP_WINE})
endif()
