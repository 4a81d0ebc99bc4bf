# CPack pre-build script: in a package of section games the programs go to
# /usr/games, as Debian's policy has it. A prefix install keeps bin/, where
# a user's PATH finds it; the content is found from either (../share).
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${root}/bin")
  message(FATAL_ERROR "move-games: no ${root}/bin to move")
endif()
file(RENAME "${root}/bin" "${root}/games")
