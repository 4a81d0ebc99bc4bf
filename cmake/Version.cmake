# The one version of the game, from project(): shown by `shudu --version`,
# reported by the standalone device, written into the AppStream release and
# the Debian package.
foreach(part MAJOR MINOR PATCH)
  if(PROJECT_VERSION_${part} STREQUAL "")
    set(PROJECT_VERSION_${part} 0)
  endif()
endforeach()
if(PROJECT_VERSION_MINOR GREATER 99 OR PROJECT_VERSION_PATCH GREATER 99)
  message(FATAL_ERROR "The version code needs minor and patch below 100 (${PROJECT_VERSION})")
endif()
set(SHUDU_VERSION_CODE_RULE "major * 10000 + minor * 100 + patch")
math(EXPR SHUDU_VERSION_CODE
  "${PROJECT_VERSION_MAJOR} * 10000 + ${PROJECT_VERSION_MINOR} * 100 + ${PROJECT_VERSION_PATCH}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildVersion.h.in
  ${CMAKE_BINARY_DIR}/generated/BuildVersion.h @ONLY)
add_library(shudu_version INTERFACE)
target_include_directories(shudu_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
