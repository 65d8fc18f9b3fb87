// How many audio samples go with each video frame.
#pragma once

#include <cstdint>

#include "foundation/codes/audio_codes.h"
#include "foundation/codes/video_codes.h"

// At the 1000/1001 rates a frame is not a whole number of samples, but this many frames are.
constexpr uint32_t kAudioCadenceLength = 5;

// The samples of frame number `cadenceIndex` (any running frame count will do); 0 for an unknown rate. `doubledRate`
// counts 23.98 to 30 frames a second as twice that, which is the true picture rate of the level B formats.
uint32_t AudioSamplesInFrame(ZYL4FrameRateCode frameRate, ZYL4AudioRateCode audioRate, uint32_t cadenceIndex,
                             bool doubledRate);
