# One static library per folder: every .cpp below DIR is part of it, so adding
# a file needs no edit here.
function(shudu_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wno-missing-field-initializers)
  if(SHUDU_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# EXCLUDE: folders below DIR whose sources this build leaves out.
function(shudu_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;INCLUDE;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  foreach(excluded ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${dir}/${excluded}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${ARG_INCLUDE})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    shudu_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${ARG_INCLUDE})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One layer of src/ as a static library. FOLDERS (below src/) bring every
# .cpp below them and their headers; FILES are stems below src/
# ("diagnostics/VKLog") that bring the .h and the .cpp of that name, for a
# folder whose files belong to more than one layer. EXCLUDE: folders whose
# sources this build leaves out.
#
# The layer's include folder holds links to exactly its own headers, under
# their paths below src/, so a file finds the headers of its layer and of the
# layers it links, and no other: an include against the order fails to build.
function(shudu_layer name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;FILES;EXCLUDE;DEPS" ${ARGN})
  set(src ${PROJECT_SOURCE_DIR}/src)
  set(include_dir ${PROJECT_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${include_dir})
  set(sources "")
  foreach(folder ${ARG_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${src}/${folder}/*.cpp")
    list(APPEND sources ${found})
    get_filename_component(parent ${include_dir}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${src}/${folder} ${include_dir}/${folder} SYMBOLIC)
  endforeach()
  foreach(excluded ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${src}/${excluded}/")
  endforeach()
  foreach(stem ${ARG_FILES})
    if(NOT EXISTS ${src}/${stem}.h AND NOT EXISTS ${src}/${stem}.cpp)
      message(FATAL_ERROR "${name}: src/${stem}.h and src/${stem}.cpp do not exist")
    endif()
    if(EXISTS ${src}/${stem}.cpp)
      list(APPEND sources ${src}/${stem}.cpp)
    endif()
    if(EXISTS ${src}/${stem}.h)
      get_filename_component(parent ${include_dir}/${stem} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${src}/${stem}.h ${include_dir}/${stem}.h SYMBOLIC)
    endif()
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${include_dir})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    shudu_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${include_dir})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Tests keep out of the user's home: HOME and the XDG folders the game
# writes to point into the build folder (tests that need a fresh one make
# their own under it or in a temporary folder).
set(SHUDU_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
set(SHUDU_TEST_ENVIRONMENT "HOME=${SHUDU_TEST_HOME}" "XDG_CACHE_HOME=${SHUDU_TEST_HOME}/.cache"
  "XDG_DATA_HOME=${SHUDU_TEST_HOME}/.local/share" "XDG_CONFIG_HOME=${SHUDU_TEST_HOME}/.config")

# The environment above for every test add_test has added so far in the
# calling folder.
function(shudu_test_environment)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_tests_properties(${tests} PROPERTIES ENVIRONMENT "${SHUDU_TEST_ENVIRONMENT}")
  endif()
endfunction()

# The same for the tests gtest_discover_tests finds in TARGET: they exist only
# when ctest runs, so a file ctest reads after the discovered list sets it (a
# list value does not pass through gtest_discover_tests' PROPERTIES).
function(shudu_discovered_test_environment target)
  set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(WRITE ${environment_file}
    "foreach(test IN LISTS ${target}_TESTS)\n"
    "  set_tests_properties(\"\${test}\" PROPERTIES ENVIRONMENT \"${SHUDU_TEST_ENVIRONMENT}\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
endfunction()

# One test executable per folder below tests/, registered with CTest.
# LABELS: labels for every test in it (`slow`: left out of `make quick`).
function(shudu_test_suite name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE SHUDU_CONTENT_DIR="${SHUDU_CONTENT_DIR}"
    SHUDU_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  shudu_warnings(${name})
  set(properties TIMEOUT 300)
  if(ARG_LABELS)
    list(APPEND properties LABELS ${ARG_LABELS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  shudu_discovered_test_environment(${name})
endfunction()
