// The settings of one filter instance, as the controller keeps them and a saved graph stores them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "filter/com/interfaces.h"
#include "foundation/codes/analog_codes.h"
#include "foundation/codes/video_format_codes.h"

// The values of the video output setting.
constexpr int32_t kVideoOutputAnalog = 0;
constexpr int32_t kVideoOutputHdmi = 1;
constexpr int32_t kVideoOutputSdi1 = 2;
constexpr int32_t kVideoOutputSdi8 = 9;
constexpr int32_t kVideoOutputAll = 10;  // every output that the route can drive

constexpr bool IsSdiVideoOutput(int32_t output) { return output >= kVideoOutputSdi1 && output <= kVideoOutputSdi8; }

// The SDI connector that the setting names, from 0; the first when it names none.
constexpr uint32_t SdiIndexOfVideoOutput(int32_t output) {
    return IsSdiVideoOutput(output) ? static_cast<uint32_t>(output - kVideoOutputSdi1) : 0;
}

// The 4K modes that split the picture by two-sample interleave, not into quadrants.
constexpr bool IsTsiMode(uint32_t mode4K) { return mode4K >= DS_4K_Tsi1Wire && mode4K <= DS_4K_Tsi4Wire; }

// A loaded record can hold anything until it has been normalised, so the flags are bytes and the 4K mode a number.
struct QORRenSettings {
    ZYL4VideoFormatCode defaultVideoFormat = ZYL4_FORMAT_UNKNOWN;  // unknown: follow the media
    int32_t videoOutput = kVideoOutputAll;
    AnalogFormat analogFormat = kAnalog525Smpte;
    uint32_t mode4K = DS_4K_Auto;
    uint8_t upperChannel = 0;
    uint8_t hdmiDownConvert = 0;
    uint8_t vanc = 0;            // the media may carry VANC lines
    uint8_t captionsViaAnc = 1;  // through the card's inserter, not in the frame's VANC lines
    uint8_t psfMode = 0;
    uint8_t blackOnConnection = 1;
    uint8_t vidKeyMode = 0;  // alpha media goes out as fill and key
    uint8_t spare = 0;
};

static_assert(sizeof(QORRenSettings) == 24);
static_assert(offsetof(QORRenSettings, mode4K) == 12);
static_assert(offsetof(QORRenSettings, upperChannel) == 16);
static_assert(offsetof(QORRenSettings, vidKeyMode) == 22);
