// The small records and choices that the card's core operations take and give.
#pragma once

#include <cstdint>

#include "regdb/fields/control_fields.h"

// A frame store's direction.
inline constexpr uint32_t kChannelModeDisplay = 0;
inline constexpr uint32_t kChannelModeCapture = 1;

// Who configures the card from frame to frame.
inline constexpr uint32_t kTaskModeDisabled = 0;
inline constexpr uint32_t kTaskModeStandard = 1;     // the driver's own service, from the user's settings
inline constexpr uint32_t kTaskModeApplication = 2;  // the application that has the card

// An output timing register with neither a horizontal nor a vertical offset.
inline constexpr uint32_t kNominalHorizontalTiming = 4096;
inline constexpr uint32_t kNominalVerticalTiming = 2048;
inline constexpr uint32_t kNominalOutputTiming =
    kOutputTimingHorizontal.Placed(kNominalHorizontalTiming) | kOutputTimingVertical.Placed(kNominalVerticalTiming);

// The option flags of a RiduZerevized initialisation. The bits without a name go to the driver as they are.
inline constexpr uint32_t RIDUZEREVIZED_WITH_RP188 = 0x01;
inline constexpr uint32_t RIDUZEREVIZED_WITH_ANC = 0x40;
inline constexpr uint32_t RIDUZEREVIZED_WITHOUT_AUDIO = 0x80;

// The mutex under which processes choose their frame buffers. All software that shares a card must use this name.
inline constexpr char kFrameAllocationLockName[] = "ZYL4FrameBufferAllocation";

struct ZYL4FrameDimensions {
    uint32_t width = 0;
    uint32_t height = 0;

    bool operator==(const ZYL4FrameDimensions&) const = default;
};

// 10-bit code values.
struct ZYL4MatteColor {
    uint16_t cb = 0;
    uint16_t y = 0;
    uint16_t cr = 0;

    bool operator==(const ZYL4MatteColor&) const = default;
};

// What is being done to the flash. The last six are operations on an AXI SPI flash, below 1 MB and from there up.
enum FlashState : uint32_t {
    kFlashStateEraseMain = 0,
    kFlashStateEraseFailSafe = 2,
    kFlashStateProgram = 3,
    kFlashStateVerify = 4,
    kFlashStateUnknown = 5,
    kFlashStateEraseLow = 6,
    kFlashStateProgramLow = 7,
    kFlashStateVerifyLow = 8,
    kFlashStateEraseHigh = 9,
    kFlashStateProgramHigh = 10,
    kFlashStateVerifyHigh = 11,
};

// What the flash programmer publishes while it works, in whichever process it runs.
struct ZYL4FlashProgress {
    uint32_t flashSize = 0;
    uint32_t flashStatus = 0;
    uint32_t flashState = kFlashStateUnknown;
};

enum ZYL4DieTempScaleCode : uint32_t {
    kDieTempCelsius = 0,
    kDieTempFahrenheit = 1,
    kDieTempKelvin = 2,
    kDieTempRankine = 3,
};
