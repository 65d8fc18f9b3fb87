# Usage: cmake -DWIDL=<compiler> -DARGUMENTS=<its arguments, as a list> -P Widl.cmake
#
# Runs widl and fails on any warning, which it gives without failing itself.
execute_process(COMMAND ${WIDL} ${ARGUMENTS} RESULT_VARIABLE result ERROR_VARIABLE complaint)
if(NOT result EQUAL 0 OR NOT complaint STREQUAL "")
    string(STRIP "${complaint}" complaint)
    message(FATAL_ERROR "widl: ${complaint}")
endif()
