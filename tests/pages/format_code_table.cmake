# Checks that docs/interfaces.md gives the format codes as the product's tables have them, and that those tables hold
# every code of the enumerations.
#
# cmake -D WRITER=<command> -D SOURCE=<checkout> -P format_code_table.cmake

execute_process(COMMAND ${WRITER} OUTPUT_VARIABLE tables COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\r\n" "\n" tables "${tables}")

# count_rows(<variable> <text> <first column regex>)
function(count_rows variable text pattern)
    string(REGEX MATCHALL "\n\\| ${pattern} \\|" rows "\n${text}")
    list(LENGTH rows count)
    set(${variable} ${count} PARENT_SCOPE)
endfunction()

string(REGEX MATCH "^[^\n]*\n[^\n]*\n([^\n]+\n)+" video "${tables}")
string(LENGTH "${video}" videoLength)
string(SUBSTRING "${tables}" ${videoLength} -1 rest)
string(REGEX MATCH "^\n[^\n]*\n[^\n]*\n([^\n]+\n)+" analog "${rest}")
string(LENGTH "${analog}" analogLength)
string(SUBSTRING "${rest}" ${analogLength} -1 references)

file(STRINGS ${SOURCE}/src/foundation/codes/video_format_codes.h formats REGEX "^    ZYL4_FORMAT_[0-9A-Za-z_]+ = [1-9]")
file(STRINGS ${SOURCE}/src/foundation/codes/analog_codes.h analogFormats REGEX "^    kAnalog[0-9A-Za-z]+ = ")
list(FILTER analogFormats EXCLUDE REGEX "Invalid")
# The list's lines end in a backslash, which would join them as one list element.
file(READ ${SOURCE}/src/foundation/codes/control_codes.h controlCodes)
string(REGEX MATCHALL "ROW\\(ZYL4_REFERENCE_" referenceCodes "${controlCodes}")
foreach(table video analog references)
    count_rows(rows "${${table}}" "[0-9]+")
    set(rows_${table} ${rows})
endforeach()
list(LENGTH formats expected_video)
list(LENGTH analogFormats expected_analog)
list(LENGTH referenceCodes expected_references)
foreach(table video analog references)
    if(NOT rows_${table} EQUAL expected_${table})
        message(FATAL_ERROR "The ${table} table has ${rows_${table}} rows, the enumeration ${expected_${table}} codes")
    endif()
endforeach()

file(READ ${SOURCE}/docs/interfaces.md document)
string(APPEND document "\n")  # a table may end the file
foreach(table video analog references)
    string(STRIP "${${table}}" expected)
    string(FIND "${document}" "${expected}\n\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "docs/interfaces.md does not give the ${table} table as the product has it:\n${expected}")
    endif()
endforeach()
