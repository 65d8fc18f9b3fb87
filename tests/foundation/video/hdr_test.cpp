/*
 * Checks the conversion of HDR metadata between floating-point values and 16-bit register values,
 * in both directions. Both converters return false and leave the destination as it was when a
 * value does not fit. The presets are filled as registers and compared after conversion to floats.
 */
#include "foundation/video/hdr.h"

#include <gtest/gtest.h>

#include <cmath>
#include "tests/support/row_trace.h"

namespace {

using Regs = ZYL4HdrRegRecord;
using Floats = ZYL4HdrFloatRecord;

TEST(Hdr, RoundsEachFieldToTheNearestStep) {
    Regs regs;
    // Chromaticities use steps of 0.00002: 0.000029 is 1.45 steps and gives 1, 0.000031 is 1.55
    // steps and gives 2. The minimum luminance uses steps of 0.0001, so 0.005 gives 50.
    ASSERT_TRUE(HdrFloatsToRegs(
        {1.0f, 0.5f, 0.0f, 0.1f, 0.2f, 0.3f, 0.000029f, 0.000031f, 1000, 0.005f, 900, 400, 2, 1}, regs));
    EXPECT_EQ(regs, (Regs{50000, 25000, 0, 5000, 10000, 15000, 1, 2, 1000, 50, 900, 400, 2, 1}));
    ASSERT_TRUE(HdrFloatsToRegs({.minMasteringLuminance = 6.5535f}, regs));
    EXPECT_EQ(regs, Regs{.minMasteringLuminance = 65535});
}

TEST(Hdr, EveryRegisterValueSurvivesReadingAndWritingBack) {
    for (uint32_t value = 0; value <= 65535; ++value) {
        const auto luminance = static_cast<uint16_t>(value);
        // Chromaticity registers end at 50000, which is 1.0, so the remainder keeps this field in
        // range while the others run through all 16 bits.
        const Regs read{.redY = static_cast<uint16_t>(value % 50001),
                        .minMasteringLuminance = luminance,
                        .maxContentLightLevel = luminance};
        Floats floats;
        Regs written;
        ASSERT_TRUE(HdrRegsToFloats(read, floats) && HdrFloatsToRegs(floats, written) && written == read) << value;
    }
}

TEST(Hdr, WritesNothingForAValueOutOfRange) {
    // 6.5536 would need register value 65536, one more than 16 bits hold. NAN fails every ordered
    // comparison, so a check written as "below or above the limit" would let it pass.
    const Floats refused[] = {
        {.greenX = 1.0001f},
        {.blueY = -0.0001f},
        {.whiteY = NAN},
        {.minMasteringLuminance = 6.5536f},
        {.minMasteringLuminance = -1},
        {.minMasteringLuminance = NAN},
    };
    for (const Floats& floats : refused) {
        ROW_TRACE_AT(refused, floats);
        // The sevens reveal a conversion that writes some fields before it finds the bad one.
        Regs regs{.greenX = 7, .eotf = 7};
        EXPECT_FALSE(HdrFloatsToRegs(floats, regs));
        EXPECT_EQ(regs, (Regs{.greenX = 7, .eotf = 7}));
    }
    Floats floats{.greenX = 7};
    EXPECT_FALSE(HdrRegsToFloats({.whiteY = 50001}, floats));
    EXPECT_EQ(floats, Floats{.greenX = 7});
}

TEST(Hdr, PresetsHoldThePublishedPrimaries) {
    // The 7 must be gone afterwards: a preset replaces the whole record, including the light
    // levels it sets to zero.
    Regs preset{.maxContentLightLevel = 7};
    Floats floats;
    HdrRegsPresetBT2020(preset);
    ASSERT_TRUE(HdrRegsToFloats(preset, floats));
    EXPECT_EQ(floats,
              (Floats{0.170f, 0.797f, 0.131f, 0.046f, 0.708f, 0.292f, 0.3127f, 0.329f, 10000, 0.005f, 0, 0, 2, 0}));
    HdrRegsPresetP3(preset);
    ASSERT_TRUE(HdrRegsToFloats(preset, floats));
    EXPECT_EQ(floats,
              (Floats{0.265f, 0.690f, 0.150f, 0.060f, 0.680f, 0.320f, 0.3127f, 0.329f, 744, 0.005f, 0, 0, 2, 0}));
}

}  // namespace
