# `make package`: the Debian package of a release build, from the install
# rules (cmake/Install.cmake) under /usr. Its library dependencies come from
# what the binaries link (dpkg-shlibdeps); the CJK font is added by hand, as
# nothing links it. The android build is not packaged (cmake/Install.cmake).
if(NOT SHUDU_SDK STREQUAL "standalone")
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME shudu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Shudu developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual Sudoku game with a Chinese interface")
# Lines kept short: the package's description is shown as written.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Shudu (数独) is a casual 9 × 9 Sudoku game with a Chinese interface:"
  "three modes (simple, classic, hard), each with its own levels and"
  "progress, three hearts a game, a clock and hints."
  ""
  "Also holds shudu-levels, which makes and checks the level tables.")
if(TARGET shudu-backend)
  string(APPEND CPACK_PACKAGE_DESCRIPTION
    "\nshudu-backend is a development backend for trying configurations.")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The programs go to /usr/games (section games).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/move-games.cmake)
# Stripped programs, their debug information (line tables) in a separate
# shudu-dbgsym package under /usr/lib/debug/.build-id/, found by build id:
# with it installed, exception reports name file:line again.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SHUDU_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")

include(CPack)
