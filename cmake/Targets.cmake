# The kinds of target this project is made of.

function(tarvex_enable_warnings target)
    target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Werror>")
endfunction()

# tarvex_add_library(<name> SOURCES <file>... [DEPENDS <target or system library>...])
#
# The static library tarvex_<name>. Includes are written from src/.
function(tarvex_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS")
    add_library(tarvex_${name} STATIC ${arg_SOURCES})
    target_include_directories(tarvex_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(tarvex_${name} PUBLIC ${arg_DEPENDS})
    tarvex_enable_warnings(tarvex_${name})
endfunction()

# tarvex_add_program(<name> SOURCES <file>... [DEPENDS <target or system library>...])
#
# A console program. Includes from outside src/ are written from the root ("sim/...", "tests/...").
function(tarvex_add_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS")
    add_executable(${name} ${arg_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${arg_DEPENDS})
    tarvex_enable_warnings(${name})
endfunction()

# tarvex_add_test(<name> SOURCES <file>... [DEPENDS <target>...] [TIMEOUT <seconds>] [LOCKS <resource>...])
#
# The GoogleTest program <name>_test, run by CTest as <name>. The registry, named objects and TCP ports are shared by
# all programs in a Wine prefix; tests that name the same resource in LOCKS never run at the same time.
function(tarvex_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "SOURCES;DEPENDS;LOCKS")
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 300)
    endif()
    tarvex_add_program(${name}_test SOURCES ${arg_SOURCES} DEPENDS ${arg_DEPENDS} tarvex_test_main)
    # Optimising the test bodies would take longer than running them.
    target_compile_options(${name}_test PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:-O0>")
    add_test(NAME ${name} COMMAND ${name}_test --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${arg_TIMEOUT}
        RESOURCE_LOCK "${arg_LOCKS}"
        FAIL_REGULAR_EXPRESSION " 0 tests from 0 test suites ran"
    )
endfunction()
