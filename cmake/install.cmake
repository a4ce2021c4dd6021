# What `cmake --install` puts where (GNUInstallDirs, under CMAKE_INSTALL_PREFIX):
#   bin/kelpie                          the player
#   <libdir>/libnpkp32.so               the run time (the plug-in)
#   <libdir>/libkpplatform.so           the platform layer the two share
#   <libdir>/libkpgtk.so                the player's desktop window (where GTK 3 is)
#   include/kelpie/npkp32.h, host_api.h the headers for hosts
#   share/kelpie/examples/*.kpz         the example programs (examples/CMakeLists.txt)
#   share/doc/kelpie/                   the README and the guide to writing programs
#   share/man/man1/kelpie.1             the manual page
#   share/applications/kelpie.desktop   the desktop entry, opening .kpz files
#   share/mime/packages/kelpie.xml      the .kpz file type, application/x-kelpie-program
#
# Every path the installed files hold is relative to their own place, so an
# installed tree still works after it is copied or moved: the player finds
# its libraries in the library folder beside its bin/ ($ORIGIN), and the
# run time finds the platform layer beside itself.

# The build tree uses the same relative paths (its bin/ and lib/), so a copy
# of the build's bin/ and lib/ runs as well, and installing changes nothing.
set(kp_player_rpath "$ORIGIN/${kp_bin_to_libdir}")
if(NOT kp_bin_to_libdir STREQUAL "../lib")
  list(APPEND kp_player_rpath "$ORIGIN/../lib")
endif()
set_target_properties(kelpie PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "${kp_player_rpath}")
set_target_properties(npkp32 PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN")

install(TARGETS kelpie RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS npkp32 kp_platform LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
if(TARGET kp_gtk)
  set_target_properties(kp_gtk PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN")
  install(TARGETS kp_gtk LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/host/npkp32.h ${PROJECT_SOURCE_DIR}/platform/host_api.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kelpie)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/writing-programs.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/kelpie.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/docs/share/kelpie.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/docs/share/kelpie.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
