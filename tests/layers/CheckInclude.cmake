# Preprocesses a one-line source that includes HEADER with the include
# folders INCLUDES ("|"-separated). EXPECT "finds": it must build; "refuses":
# it must fail because HEADER is not found.
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/probe.cpp "#include \"${HEADER}\"\n")
string(REPLACE "|" ";" folders "${INCLUDES}")
set(flags "")
foreach(folder ${folders})
  list(APPEND flags "-I${folder}")
endforeach()
execute_process(COMMAND ${CXX} -std=c++20 -E ${flags} ${WORK}/probe.cpp -o ${WORK}/probe.i
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(EXPECT STREQUAL "finds")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${HEADER} should be found with ${INCLUDES}:\n${errors}")
  endif()
elseif(EXPECT STREQUAL "refuses")
  if(result EQUAL 0)
    message(FATAL_ERROR "${HEADER} was found with ${INCLUDES}: a lower layer reaches a higher one")
  endif()
  # GCC: "shell/GameMgr.h: No such file or directory"; clang: "'shell/GameMgr.h' file not found".
  string(REPLACE "." "\\." header_pattern "${HEADER}")
  if(NOT errors MATCHES "${header_pattern}(: No such file or directory|' file not found)")
    message(FATAL_ERROR "the include of ${HEADER} failed for another reason:\n${errors}")
  endif()
  message(STATUS "refused as it should be: ${HEADER}")
else()
  message(FATAL_ERROR "EXPECT is \"${EXPECT}\": use finds or refuses")
endif()
