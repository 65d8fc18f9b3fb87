// What a route tells each of its widgets when it is applied.
#pragma once

#include <cstdint>

#include "filter/format/output_format.h"
#include "filter/format/settings.h"
#include "foundation/codes/analog_codes.h"
#include "foundation/codes/channel_codes.h"

struct QORRouteContext {
    QOROutputFormat format;
    int32_t channel = -1;
    int32_t sdiIndex = -1;  // of the chosen SDI output; 0 when another output, or every one, is chosen
    uint32_t real4KMode = DS_4K_Auto;
    ZYL4InputSourceCode inputSource = ZYL4_INPUTSOURCE_INVALID;  // this and the next are for input widgets
    int32_t reserved[2] = {5, 17};
    AnalogFormat analogFormat = static_cast<AnalogFormat>(22);  // no format
};
