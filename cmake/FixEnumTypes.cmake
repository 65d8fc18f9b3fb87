# Usage: cmake -DINPUT=<header made by widl> -DOUTPUT=<header> -P FixEnumTypes.cmake
#
# Gives the enumerations a fixed underlying type, which IDL cannot express: callers may pass any 32-bit value.
file(READ ${INPUT} header)
string(REGEX REPLACE "typedef enum ([A-Za-z0-9_]+) {" "typedef enum \\1 : unsigned int {" header "${header}")
file(WRITE ${OUTPUT} "${header}")
