// What holds for all decoders.
#include "regdb/decoders/decoders.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/system/bits.h"

namespace {

// Calls one decoder directly, past the lookup by register number, so that it can be given a number
// it does not handle. The fixed value 7 shows up in one of the expected texts.
template <class Decoder>
std::string TextFor(uint32_t number) {
    return kDecoder<Decoder>.DecodeValue(number, 7, DEVICE_ID_10478300);
}

}  // namespace

// The checked build traps an index past the end of a table and a shift that is too wide.
TEST(Decoders, SurviveEveryBitOnEveryHdmiGeneration) {
    // 34 values in the end: no bit, every bit and each bit alone.
    std::vector<uint32_t> values = {0, 0xFFFFFFFF};
    for (unsigned bit = 0; bit < 32; ++bit) values.push_back(BitMask(bit));

    // Generations 0 to 4; between them they also have relays, error counters, HDR and 12G.
    const ZYL4DeviceID models[] = {DEVICE_ID_10402100, DEVICE_ID_10538200, DEVICE_ID_10378800,
                                   DEVICE_ID_10478300, DEVICE_ID_10646700, DEVICE_ID_10710800};
    size_t decodedCount = 0;
    std::set<std::string> seen;
    for (uint32_t number = 0; number < 5632; ++number) {
        const std::string text = RegisterExpert::DecodeRegisterValue(number, 0xFFFFFFFF, DEVICE_ID_10538200) +
                                 RegisterExpert::DecodeRegisterValue(number, 0xFFFFFFFF, DEVICE_ID_10710800);
        if (text.empty()) continue;
        // Counted before the duplicate check, so the total includes the copies while the sweep
        // below runs once per distinct text.
        ++decodedCount;
        if (!seen.insert(text).second) continue;  // another channel's copy of a register already tried
        for (ZYL4DeviceID model : models) {
            // The result is dropped: getting through without a trap is the check.
            for (uint32_t value : values) RegisterExpert::DecodeRegisterValue(number, value, model);
        }
    }
    // Giving a register a decoder, or taking one away, can change this count.
    EXPECT_EQ(decodedCount, 584u);
}

TEST(Decoders, GiveNoPartialTextForARegisterOutsideTheirFamily) {
    using Expert = RegisterExpert;
    // Some numbers lie just outside a family: 5122 and 5132 enclose the coefficient registers,
    // 2317 and 2329 the level registers.
    EXPECT_EQ(TextFor<Expert::DecodeAudDetectReg>(24), "");
    EXPECT_EQ(TextFor<Expert::DecodeAudioMixerLevelsReg>(2317), "");
    EXPECT_EQ(TextFor<Expert::DecodeAudioMixerLevelsReg>(2329), "");
    EXPECT_EQ(TextFor<Expert::DecodeBitfileDateTime>(90), "");
    EXPECT_EQ(TextFor<Expert::DecodeEnhancedCSCCoefficient>(5122), "");
    EXPECT_EQ(TextFor<Expert::DecodeEnhancedCSCCoefficient>(5132), "");
    EXPECT_EQ(TextFor<Expert::DecodeEnhancedCSCOffset>(5134), "");
    EXPECT_EQ(TextFor<Expert::DecodeHDMIOutHDRPrimary>(336), "");
    EXPECT_EQ(TextFor<Expert::DecodeSDIInputStatusReg>(233), "");

    EXPECT_EQ(TextFor<Expert::DecodeAncExtAnalogFilterReg>(4113), "Invalid register type");
    EXPECT_EQ(TextFor<Expert::DecodeAncExtFieldLinesReg>(4096), "Invalid register type");
    // The message takes the place of the label only, so the value 7 and the next line still follow
    // it.
    EXPECT_EQ(TextFor<Expert::DecodeAncExtStatusReg>(4096), "Invalid register type7\nOverrun: N");
    EXPECT_EQ(TextFor<Expert::DecodeAncInsChromaBlankReg>(4622), "Invalid register type");
    EXPECT_EQ(TextFor<Expert::DecodeAncInsValuePairReg>(4609), "Invalid register type");
}
