#include "foundation/time/audio_cadence.h"

#include <algorithm>
#include <array>

namespace {

using Cadence = std::array<uint16_t, kAudioCadenceLength>;

constexpr Cadence Steady(uint16_t samples) { return {samples, samples, samples, samples, samples}; }

struct CadenceRow {
    ZYL4FrameRateCode frameRate;
    Cadence at48k;
    Cadence at96k;
};

// Which frames of a cycle are the long ones follows no single rule, so the cycles are spelt out.
constexpr CadenceRow kCadences[] = {
    {ZYL4_FRAMERATE_6000, Steady(800), Steady(1600)},
    {ZYL4_FRAMERATE_5994, {800, 801, 801, 801, 801}, {1602, 1601, 1602, 1601, 1602}},
    {ZYL4_FRAMERATE_3000, Steady(1600), Steady(3200)},
    {ZYL4_FRAMERATE_2997, {1602, 1601, 1602, 1601, 1602}, {3204, 3203, 3203, 3203, 3203}},
    {ZYL4_FRAMERATE_2500, Steady(1920), Steady(3840)},
    {ZYL4_FRAMERATE_2400, Steady(2000), Steady(4000)},
    {ZYL4_FRAMERATE_2398, Steady(2002), Steady(4004)},
    {ZYL4_FRAMERATE_5000, Steady(960), Steady(1920)},
    {ZYL4_FRAMERATE_4800, Steady(1000), Steady(2000)},
    {ZYL4_FRAMERATE_4795, Steady(1001), Steady(2002)},
    {ZYL4_FRAMERATE_12000, Steady(400), Steady(800)},
    {ZYL4_FRAMERATE_11988, {400, 401, 400, 401, 400}, {801, 801, 801, 801, 800}},
    {ZYL4_FRAMERATE_1500, Steady(3200), Steady(6400)},
    {ZYL4_FRAMERATE_1498, {3204, 3203, 3203, 3203, 3203}, {6408, 6406, 6406, 6406, 6406}},
};

ZYL4FrameRateCode Doubled(ZYL4FrameRateCode frameRate) {
    switch (frameRate) {
        case ZYL4_FRAMERATE_3000: return ZYL4_FRAMERATE_6000;
        case ZYL4_FRAMERATE_2997: return ZYL4_FRAMERATE_5994;
        case ZYL4_FRAMERATE_2500: return ZYL4_FRAMERATE_5000;
        case ZYL4_FRAMERATE_2400: return ZYL4_FRAMERATE_4800;
        case ZYL4_FRAMERATE_2398: return ZYL4_FRAMERATE_4795;
        default: return frameRate;
    }
}

}  // namespace

uint32_t AudioSamplesInFrame(ZYL4FrameRateCode frameRate, ZYL4AudioRateCode audioRate, uint32_t cadenceIndex,
                             bool doubledRate) {
    const auto row = std::ranges::find(kCadences, doubledRate ? Doubled(frameRate) : frameRate, &CadenceRow::frameRate);
    if (row == std::end(kCadences) || audioRate >= ZYL4_AUDIORATE_INVALID) return 0;
    const Cadence& cadence = audioRate == ZYL4_AUDIORATE_48K ? row->at48k : row->at96k;
    return cadence[cadenceIndex % kAudioCadenceLength];
}
