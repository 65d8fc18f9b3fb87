# Compiler and linker settings common to every target.

option(TARVEX_CHECKED "Trap undefined behaviour, standard-library misuse and stack overruns" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

find_program(CCACHE ccache)
if(CCACHE)
    # Paths are hashed relative to the checkout, so that several checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

add_compile_definitions(_WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX)

# SSE arithmetic, because x87 rounds differently. Windows callers align the stack to four bytes only.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-msse2;-mfpmath=sse;-mstackrealign;-pipe>")

if(TARVEX_CHECKED)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-O1;-g1;-fstack-protector-strong>"
                        "$<$<COMPILE_LANGUAGE:CXX>:-fsanitize=undefined;-fsanitize-undefined-trap-on-error>")
    add_link_options(-fstack-protector-strong)
else()
    add_compile_definitions(NDEBUG)
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-O2>")
endif()

# Everything imports system DLLs only.
add_link_options(-static)
