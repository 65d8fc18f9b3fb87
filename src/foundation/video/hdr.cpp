/*
 * Converts HDR mastering metadata between real numbers and register integers, and fills in two
 * presets. One table pairs each scaled float field with its integer field, step and upper limit.
 * Both conversions walk it twice, first to check every entry and then to write, so a rejected
 * record leaves the destination as it was. Fields with the same unit in both records go through a
 * shared copy template.
 */
#include "foundation/video/hdr.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kChromaticityStep = 0.00002;
constexpr double kMinLuminanceStep = 0.0001;
constexpr uint8_t kEotfPq = 2;

// A value that the two records hold in different units.
struct ScaledField {
    float ZYL4HdrFloatRecord::*real;
    uint16_t ZYL4HdrRegRecord::*steps;
    // The defaults suit the chromaticities; the entry for minMasteringLuminance overrides both.
    double step = kChromaticityStep;
    uint16_t maxSteps = ZYL4HdrRegRecord::kMaxChromaticity;

    float RealOf(uint16_t count) const { return static_cast<float>(count * step); }
    // Rounds rather than truncates, because the quotient can fall just below a whole step: 0.3127
    // / 0.00002 must give 15635, not 15634. The range has to be checked first, since more than
    // 65535 steps would not fit the result.
    uint16_t StepsOf(float value) const { return static_cast<uint16_t>(std::lround(value / step)); }
};

constexpr std::array<ScaledField, 9> kScaledFields{{
    {&ZYL4HdrFloatRecord::greenX, &ZYL4HdrRegRecord::greenX},
    {&ZYL4HdrFloatRecord::greenY, &ZYL4HdrRegRecord::greenY},
    {&ZYL4HdrFloatRecord::blueX, &ZYL4HdrRegRecord::blueX},
    {&ZYL4HdrFloatRecord::blueY, &ZYL4HdrRegRecord::blueY},
    {&ZYL4HdrFloatRecord::redX, &ZYL4HdrRegRecord::redX},
    {&ZYL4HdrFloatRecord::redY, &ZYL4HdrRegRecord::redY},
    {&ZYL4HdrFloatRecord::whiteX, &ZYL4HdrRegRecord::whiteX},
    {&ZYL4HdrFloatRecord::whiteY, &ZYL4HdrRegRecord::whiteY},
    {&ZYL4HdrFloatRecord::minMasteringLuminance, &ZYL4HdrRegRecord::minMasteringLuminance, kMinLuminanceStep,
     UINT16_MAX},
}};

template <typename From, typename To>
void CopyUnscaledFields(const From& from, To& to) {
    to.maxMasteringLuminance = from.maxMasteringLuminance;
    to.maxContentLightLevel = from.maxContentLightLevel;
    to.maxFrameAverageLightLevel = from.maxFrameAverageLightLevel;
    to.eotf = from.eotf;
    to.metadataId = from.metadataId;
}

// Fields not named here become 0, so a preset also clears the content light levels and metadataId
// that the record held. 50 steps of 0.0001 are 0.005 cd/m2.
ZYL4HdrRegRecord PresetBase() {
    return {.whiteX = 15635, .whiteY = 16450, .minMasteringLuminance = 50, .eotf = kEotfPq};
}

}  // namespace

bool HdrFloatsToRegs(const ZYL4HdrFloatRecord& floats, ZYL4HdrRegRecord& regs) {
    // Compared as floats, since the float nearest to 6.5535 lies above it. NaN fails both comparisons.
    const bool inRange = std::ranges::all_of(kScaledFields, [&](const ScaledField& field) {
        return floats.*field.real >= 0 && floats.*field.real <= field.RealOf(field.maxSteps);
    });
    if (!inRange) return false;

    for (const ScaledField& field : kScaledFields) regs.*field.steps = field.StepsOf(floats.*field.real);
    CopyUnscaledFields(floats, regs);
    return true;
}

bool HdrRegsToFloats(const ZYL4HdrRegRecord& regs, ZYL4HdrFloatRecord& floats) {
    // Only a chromaticity can fail here, as no uint16_t exceeds the UINT16_MAX limit of
    // minMasteringLuminance.
    const bool inRange = std::ranges::all_of(
        kScaledFields, [&](const ScaledField& field) { return regs.*field.steps <= field.maxSteps; });
    if (!inRange) return false;

    for (const ScaledField& field : kScaledFields) floats.*field.real = field.RealOf(regs.*field.steps);
    CopyUnscaledFields(regs, floats);
    return true;
}

void HdrRegsPresetBT2020(ZYL4HdrRegRecord& regs) {
    regs = PresetBase();
    regs.greenX = 8500;
    regs.greenY = 39850;
    regs.blueX = 6550;
    regs.blueY = 2300;
    regs.redX = 35400;
    regs.redY = 14600;
    regs.maxMasteringLuminance = 10000;
}

void HdrRegsPresetP3(ZYL4HdrRegRecord& regs) {
    regs = PresetBase();
    regs.greenX = 13250;
    regs.greenY = 34500;
    regs.blueX = 7500;
    regs.blueY = 3000;
    regs.redX = 34000;
    regs.redY = 16000;
    regs.maxMasteringLuminance = 744;
}
