# Has an independent reader, the toolchain's objcopy, turn an image of ours into plain bytes. It verifies the checksums.
#
# cmake -D WRITER=<command> -D OBJCOPY=<program> -P mcs_objcopy_test.cmake, in a scratch folder.

execute_process(COMMAND ${WRITER} design.bit OUTPUT_FILE image.mcs COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${OBJCOPY} -I ihex -O binary image.mcs image.bin COMMAND_ERROR_IS_FATAL ANY)

function(expect_bytes what address expected)
    string(LENGTH ${expected} digits)
    math(EXPR offset ${address})
    math(EXPR count "${digits} / 2")
    file(READ image.bin found OFFSET ${offset} LIMIT ${count} HEX)
    if(NOT found STREQUAL expected)
        message(FATAL_ERROR "The image does not hold ${what} at ${address}")
    endif()
endfunction()

# objcopy fills the gaps with zeros.
file(READ design.bit bitfile HEX)
expect_bytes("the bitfile and no more" 0 ${bitfile}00000000000000000000000000000000)
string(HEX "Generation Time: " start)
expect_bytes("the start of the package text" 0x1F40000 ${start})
string(HEX "\n\nextra text" end)
expect_bytes("the end of the package text" "0x1F40000 + 87" ${end}00)
expect_bytes("the old image's tail" 0x2000000 abcd)

file(REMOVE design.bit image.mcs image.bin)
