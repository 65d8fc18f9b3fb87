// HDR static metadata (CTA-861.3), as real numbers and as the integers that the card's registers take.
#pragma once

#include <cstdint>

struct ZYL4HdrFloatRecord {
    // Chromaticities, 0 to 1.
    float greenX = 0;
    float greenY = 0;
    float blueX = 0;
    float blueY = 0;
    float redX = 0;
    float redY = 0;
    float whiteX = 0;
    float whiteY = 0;

    // Luminances in cd/m2.
    uint16_t maxMasteringLuminance = 0;
    float minMasteringLuminance = 0;  // 0 to 6.5535
    uint16_t maxContentLightLevel = 0;
    uint16_t maxFrameAverageLightLevel = 0;

    uint8_t eotf = 0;
    uint8_t metadataId = 0;

    bool operator==(const ZYL4HdrFloatRecord&) const = default;
};

struct ZYL4HdrRegRecord {
    static constexpr uint16_t kMaxChromaticity = 50000;

    // Chromaticities in steps of 0.00002.
    uint16_t greenX = 0;
    uint16_t greenY = 0;
    uint16_t blueX = 0;
    uint16_t blueY = 0;
    uint16_t redX = 0;
    uint16_t redY = 0;
    uint16_t whiteX = 0;
    uint16_t whiteY = 0;

    // Luminances in cd/m2.
    uint16_t maxMasteringLuminance = 0;
    uint16_t minMasteringLuminance = 0;  // in steps of 0.0001
    uint16_t maxContentLightLevel = 0;
    uint16_t maxFrameAverageLightLevel = 0;

    uint8_t eotf = 0;
    uint8_t metadataId = 0;

    bool operator==(const ZYL4HdrRegRecord&) const = default;
};

static_assert(sizeof(ZYL4HdrRegRecord) == 26);

// Rounds to the nearest step. False, with nothing written, when a value is out of its range or not a number.
bool HdrFloatsToRegs(const ZYL4HdrFloatRecord& floats, ZYL4HdrRegRecord& regs);

// False, with nothing written, when a chromaticity is above kMaxChromaticity.
bool HdrRegsToFloats(const ZYL4HdrRegRecord& regs, ZYL4HdrFloatRecord& floats);

// Both presets have the D65 white point and the PQ transfer function.
void HdrRegsPresetBT2020(ZYL4HdrRegRecord& regs);
void HdrRegsPresetP3(ZYL4HdrRegRecord& regs);
