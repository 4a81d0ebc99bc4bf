# `cmake --install BUILD --prefix P`: the usual desktop layout under any prefix.
# The executables read P/share/shudu/content, found from P/bin at run time, so
# the prefix can move after the install. The android build runs only beside
# its plug-in double in the build folder and has no install rules.
if(NOT SHUDU_SDK STREQUAL "standalone")
  message(STATUS "SHUDU_SDK=${SHUDU_SDK}: no install rules (only the standalone build installs)")
  return()
endif()

set(SHUDU_APP_ID "io.github.shudu.Shudu" CACHE STRING
  "Reverse-DNS id of the desktop entry, icon and AppStream component")
set(SHUDU_HOMEPAGE "https://github.com/shudu/shudu" CACHE STRING "The project's home page")
set(CPACK_PACKAGE_CONTACT "Shudu developers <shudu@users.noreply.github.com>")

set(shudu_packaging ${CMAKE_SOURCE_DIR}/packaging)

# bin/ under a prefix; the Debian package moves the programs to /usr/games
# (packaging/move-games.cmake).
install(TARGETS shudu shudu-levels RUNTIME DESTINATION bin)
# The development backend comes with its own tool folder; builds without it
# install the rest.
if(TARGET shudu-backend)
  install(TARGETS shudu-backend RUNTIME DESTINATION bin)
endif()

# Test fixtures (broken templates, swatches) stay out of an install.
install(DIRECTORY ${SHUDU_CONTENT_DIR}/ DESTINATION share/shudu/content
  PATTERN tests EXCLUDE)

configure_file(${shudu_packaging}/shudu.desktop.in
  ${CMAKE_BINARY_DIR}/packaging/${SHUDU_APP_ID}.desktop @ONLY)
configure_file(${shudu_packaging}/shudu.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${SHUDU_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${SHUDU_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${SHUDU_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The licence and the release history, where Debian looks for them: the
# copyright file in its machine-readable form, the changelog compressed.
# LICENSE without its SPDX line, as the copyright format writes a licence
# text: each line indented by one space, a blank line as " .".
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license_text)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
string(REGEX REPLACE "^SPDX-License-Identifier:[^\n]*\n" "" license_text "${license_text}")
string(STRIP "${license_text}" license_text)
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " SHUDU_LICENSE_TEXT " ${license_text}")
configure_file(${shudu_packaging}/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
execute_process(COMMAND date -u -R -d ${SHUDU_RELEASE_DATE}
  OUTPUT_VARIABLE SHUDU_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${shudu_packaging}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMENT "Changelog for the package" VERBATIM)
add_custom_target(shudu_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION share/doc/shudu)

# The icon under the app id, as the desktop entry and the metainfo name it.
foreach(size 16 32 48 64 128 256 512)
  install(FILES ${shudu_packaging}/icons/shudu-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${SHUDU_APP_ID}.png)
endforeach()
install(FILES ${shudu_packaging}/icons/shudu.svg
  DESTINATION share/icons/hicolor/scalable/apps RENAME ${SHUDU_APP_ID}.svg)

# Man pages from the programs' own --help, so they never drift from it.
find_program(HELP2MAN_EXECUTABLE help2man)
if(NOT HELP2MAN_EXECUTABLE)
  message(WARNING "help2man not found: no man pages are built or installed "
                  "(scripts/setup-deps installs it)")
  return()
endif()
set(shudu_man_pages "")
# shudu is a game (section 6), shudu-levels and shudu-backend tools (section 1).
# One page a line: program|section|summary.
set(shudu_pages "shudu|6|casual Sudoku game with a Chinese interface"
                "shudu-levels|1|make, rate, solve and check Shudu's level tables")
if(TARGET shudu-backend)
  list(APPEND shudu_pages "shudu-backend|1|development backend for Shudu's configuration and accounts")
endif()
foreach(entry IN LISTS shudu_pages)
  string(REPLACE "|" ";" page "${entry}")
  list(GET page 0 program)
  list(GET page 1 section)
  list(GET page 2 summary)
  set(out ${CMAKE_BINARY_DIR}/man/${program}.${section})
  add_custom_command(OUTPUT ${out}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    # The pages hold Chinese text: help2man reads and writes UTF-8 only when told.
    # Sanitizer builds make the pages too; a leak report must not fail them.
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ASAN_OPTIONS=detect_leaks=0
      ${HELP2MAN_EXECUTABLE} --locale=C.UTF-8 --no-info --no-discard-stderr --section=${section}
      --version-string=${PROJECT_VERSION} --name=${summary}
      --include=${shudu_packaging}/man/${program}.h2m --output=${out} $<TARGET_FILE:${program}>
    COMMAND gzip -9nf ${out}
    DEPENDS ${program} ${shudu_packaging}/man/${program}.h2m
    COMMENT "Man page ${program}(${section})"
    VERBATIM)
  install(FILES ${out}.gz DESTINATION share/man/man${section})
  list(APPEND shudu_man_pages ${out}.gz)
endforeach()
add_custom_target(shudu_man_pages ALL DEPENDS ${shudu_man_pages})
