// The signals that an analog video output can carry.
#pragma once

#include <cstdint>

// The alternative 1080i values program the card exactly as the plain ones do.
enum AnalogFormat : uint32_t {
    kAnalog525Rgb = 0,
    kAnalog525Smpte = 1,
    kAnalog525BetaUs = 2,
    kAnalog525BetaJapan = 3,
    kAnalog525CompositeUs = 4,
    kAnalog525CompositeJapan = 5,
    kAnalog625Rgb = 6,
    kAnalog625Smpte = 7,
    kAnalog625Composite = 8,
    kAnalog1080iRgb = 9,
    kAnalog1080iRgbAlternative = 10,
    kAnalog720pRgb = 11,
    kAnalog1080iSmpte = 12,
    kAnalog1080iSmpteAlternative = 13,
    kAnalog720pSmpte = 14,
    kAnalogFormatInvalid = 15,
};
