// The records and choices of the colour converters, the analog output, the serial ports and the bypass relays.
#pragma once

#include <cstddef>
#include <cstdint>

enum class CscMethod : uint32_t {
    kUnknown = 0,
    kBasic = 1,
    kEnhanced = 2,
    kEnhancedGroup = 3,  // the first of four converters sets all of them
};

inline constexpr uint32_t kCscMatrixRec709 = 0;
inline constexpr uint32_t kCscMatrixRec601 = 1;

inline constexpr uint32_t kCscRgbRangeFull = 0;   // 0x000 to 0x3FF
inline constexpr uint32_t kCscRgbRangeSmpte = 1;  // 0x040 to 0x3C0
inline constexpr uint32_t kCscRgbRangeInvalid = 2;

struct ZYL4CscCoefficients {
    uint32_t coefficient1 = 0;
    uint32_t coefficient2 = 0;
    uint32_t coefficient3 = 0;
    uint32_t coefficient4 = 0;
    uint32_t coefficient5 = 0;
    uint32_t coefficient6 = 0;
    uint32_t coefficient7 = 0;
    uint32_t coefficient8 = 0;
    uint32_t coefficient9 = 0;
    uint32_t coefficient10 = 0;

    bool operator==(const ZYL4CscCoefficients&) const = default;
};

// The entries in one colour plane of a look-up table.
inline constexpr size_t kLutEntries = 1024;

// The signal codings of the analog output.
inline constexpr uint32_t kAnalogCodingComposite625 = 0;
inline constexpr uint32_t kAnalogCodingCompositeUs = 1;
inline constexpr uint32_t kAnalogCodingCompositeJapan = 2;
inline constexpr uint32_t kAnalogCodingSmpte = 8;
inline constexpr uint32_t kAnalogCodingBetaUs = 9;
inline constexpr uint32_t kAnalogCodingBetaJapan = 10;
inline constexpr uint32_t kAnalogCodingRgb = 12;

enum class SerialParity : uint32_t { kNone = 0, kOdd = 1, kEven = 2, kInvalid = 255 };

// The control or position of a bypass relay.
inline constexpr uint32_t kRelayBypassed = 0;
inline constexpr uint32_t kRelayThroughDevice = 1;

// Each relay serves two SDI connectors, 1 and 2 or 3 and 4.
struct ZYL4SdiWatchdogState {
    uint32_t relayControl12 = kRelayBypassed;
    uint32_t relayControl34 = kRelayBypassed;
    uint32_t relayPosition12 = kRelayBypassed;
    uint32_t relayPosition34 = kRelayBypassed;
    uint32_t watchdogStatus = 0;
    bool watchdogEnable12 = false;
    bool watchdogEnable34 = false;
    uint32_t timeout = 0;  // in ticks of 8 ns

    bool operator==(const ZYL4SdiWatchdogState&) const = default;
};
