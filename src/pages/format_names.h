// The names under which the settings page shows video formats.
#pragma once

#include <span>

#include "foundation/codes/video_format_codes.h"

struct NamedFormat {
    ZYL4VideoFormatCode format;
    const char* name;
};

// The candidates for the default video format, in the order of the list.
std::span<const NamedFormat> SelectableFormats();

// "UNKNOWN" for the unknown format and "FORMAT_???" for a number that has no name.
const char* VideoFormatDisplayName(ZYL4VideoFormatCode format);
