/*
 * Pins down which settings each model accepts and, just as important, which error a refusal gives.
 * E_INVALIDARG marks a value that does not exist for the parameter, and kUnsupported marks one
 * that exists but that the model cannot do. The tests go from single HD routes through 4K groups,
 * key and upper-channel routes to whole settings, and end with media, analog and reference
 * choices. Where several things are wrong at once, the expected code also fixes which check comes
 * first.
 */
#include "filter/format/validation.h"

#include <gtest/gtest.h>

#include "filter/format/supported_devices.h"

namespace {

// Written as a number, so that a change to the code that callers receive makes these tests fail.
constexpr auto kUnsupported = static_cast<HRESULT>(0x8A7A0006);

constexpr uint32_t kEightChannels = 0x10538200;  // SDI only, with multiplexers
constexpr uint32_t kEverything = 0x10518400;     // four channels, HDMI, analog, multiplexers, down-converter
constexpr uint32_t kQuadrantsOnly = 0x10322950;  // first-generation HDMI
constexpr uint32_t kTwelveG = 0x10710800;
constexpr uint32_t kHdOnly = 0x10293000;
constexpr uint32_t kCaptureOnly = 0x10767400;

TEST(Validation, KnowsTheSupportedModels) {
    EXPECT_EQ(SupportedDevices().size(), 26u);
    EXPECT_TRUE(IsSupportedDevice(0x10756600));
    EXPECT_FALSE(IsSupportedDevice(0x10798402));
}

TEST(Validation, HdRoutes) {
    const struct {
        uint32_t device;
        int32_t channel, output, csc;
        HRESULT result;
    } cases[] = {
        {kEightChannels, 7, 9, 7, S_OK},
        {kEightChannels, 8, 9, -1, kUnsupported},
        {kEightChannels, -1, 9, -1, E_INVALIDARG},
        {kEightChannels, -2, 9, -1, kUnsupported},
        {kEightChannels, 0, 0, -1, kUnsupported},
        {kEightChannels, 0, 1, -1, kUnsupported},
        {kEightChannels, 0, 10, -1, S_OK},
        {kEightChannels, 0, 11, -1, E_INVALIDARG},
        {kEightChannels, 0, -1, -1, E_INVALIDARG},
        {kEverything, 0, 0, -1, S_OK},
        {kEverything, 0, 6, -1, kUnsupported},
        {kEverything, 0, 1, -2, kUnsupported},
        {0x10478350, 0, 4, 1, S_OK},
        {0x10478350, 0, 4, 2, kUnsupported},
        {kCaptureOnly, 0, 10, -1, kUnsupported},
        {0x10798402, 0, 2, -1, kUnsupported},
    };
    // Channels count from 0, so 7 is the last of eight and 8 is unsupported. The value -1 is an
    // invalid channel but for the converter means that none is used, while -2 is merely
    // unsupported. Outputs run from 0 to 10; 11 and -1 are invalid for any model. A capture-only
    // model refuses even output 10, which the eight-channel one accepts.
    for (const auto& c : cases) {
        EXPECT_EQ(ValidateHDRoute(c.device, c.channel, c.output, c.csc), c.result) << "case " << &c - cases;
    }
}

TEST(Validation, FourKRoutesNeedAlignedGroups) {
    const struct {
        uint32_t device;
        int32_t channel, output;
        uint32_t mode;
        bool fourWire;
        HRESULT result;
    } cases[] = {
        {kEightChannels, 2, 4, 2, false, S_OK},
        {kEightChannels, 1, 4, 2, false, kUnsupported},
        {kEightChannels, 2, 3, 2, false, kUnsupported},
        {kEightChannels, 2, 6, 3, false, S_OK},
        {kEightChannels, 2, 4, 3, false, kUnsupported},
        {kEightChannels, 2, 4, 0, false, S_OK},
        {kEightChannels, 2, 4, 0, true, kUnsupported},
        {kEightChannels, 4, 8, 4, false, S_OK},
        {kEightChannels, 2, 2, 4, false, kUnsupported},
        {kEightChannels, 4, 8, 5, false, kUnsupported},
        {kEightChannels, 0, 2, 6, false, kUnsupported},
        {kEverything, 0, 5, 6, false, S_OK},
        {kEverything, 0, 1, 5, false, S_OK},
        {kEverything, 0, 0, 5, false, E_INVALIDARG},
        {kEverything, 0, 2, 7, false, E_INVALIDARG},
        {kEverything, 0, 2, 0xFFFFFFFF, false, E_INVALIDARG},
        {kQuadrantsOnly, 0, 10, 0, true, S_OK},
        {kQuadrantsOnly, 0, 10, 2, false, kUnsupported},
        {kQuadrantsOnly, 0, 1, 4, false, kUnsupported},
        {kTwelveG, 0, 4, 1, false, E_NOTIMPL},
        {kTwelveG, 0, 2, 1, false, kUnsupported},
        {kTwelveG, 0, 6, 2, false, kUnsupported},
        {kHdOnly, -1, 2, 9, false, kUnsupported},
    };
    // Mode 2 works in pairs, so channel 2 with output 4 passes while channel 1 or output 3 does
    // not; mode 4 needs a group of four, such as channel 4 with output 8. Mode 0 is resolved from
    // the model and the four-wire flag, which is why the same route passes without the flag and
    // fails with it. The HD-only row has a bad channel and a bad mode but reports kUnsupported, so
    // the model's ability is checked first.
    for (const auto& c : cases) {
        EXPECT_EQ(ValidateOutputConfig(c.device, c.channel, c.output, c.mode, c.fourWire), c.result)
            << "case " << &c - cases;
    }
    EXPECT_EQ(Default4KMode(kQuadrantsOnly, false), 4u);
    // A model without 4K gets 7, a mode that ValidateOutputConfig refuses with E_INVALIDARG, so it
    // cannot pass for a 4K route.
    EXPECT_EQ(Default4KMode(kHdOnly, false), 7u);
}

// One character for each of the modes 0 to 8.
std::string ResultsByMode(HRESULT (*validate)(ZYL4DeviceID, uint32_t), uint32_t device) {
    std::string results;
    for (uint32_t mode = 0; mode <= 8; ++mode) {
        const HRESULT result = validate(device, mode);
        // Any other result becomes a question mark, which no expected string contains, so an
        // unforeseen error code cannot go unnoticed.
        results += result == S_OK ? 'Y' : result == kUnsupported ? '-' : result == E_INVALIDARG ? '!' : '?';
    }
    return results;
}

TEST(Validation, KeyAndUpperChannelRoutes) {
    // The position in the string is the mode: here 2, 4, 5 and 7 pass, and 0 and 8 do not exist.
    // Mode 0 is refused because a route needs a resolved mode, unlike in ValidateOutputConfig.
    EXPECT_EQ(ResultsByMode(ValidateKeyRouteMode, kEightChannels), "!-Y-YY-Y!");
    EXPECT_EQ(ResultsByMode(ValidateKeyRouteMode, kEverything), "!-Y-Y--Y!");
    EXPECT_EQ(ResultsByMode(ValidateKeyRouteMode, kHdOnly), "!------Y!");
    EXPECT_EQ(ResultsByMode(ValidateKeyRouteMode, 0x10756600), "!-------!");
    EXPECT_EQ(ResultsByMode(ValidateUpperChannelRoute, kEightChannels), "!-YYYY-Y!");
    EXPECT_EQ(ResultsByMode(ValidateUpperChannelRoute, kTwelveG), "!-Y----Y!");
    EXPECT_EQ(ResultsByMode(ValidateUpperChannelRoute, 0x10244800), "!-------!");
}

TEST(Validation, Settings) {
    // Fixes the model and channel 0, so the calls below differ only in the settings they name.
    const auto validate = [](uint32_t format, uint32_t mode, int32_t output, bool key = false, bool upper = false) {
        const QORRenSettings settings{.defaultVideoFormat = static_cast<ZYL4VideoFormatCode>(format),
                                      .videoOutput = output,
                                      .mode4K = mode,
                                      .upperChannel = upper,
                                      .vidKeyMode = key};
        return ValidateSettings(kEverything, 0, settings);
    };
    // No default format still needs a mode that exists, and routes that the model has.
    EXPECT_EQ(validate(0, 7, 2), S_OK);
    EXPECT_EQ(validate(0, 8, 2), E_INVALIDARG);
    // The missing mode is reported even with keying on, before any key route is judged.
    EXPECT_EQ(validate(0, 99, 2, true), E_INVALIDARG);
    const QORRenSettings upperOnOneChannel{.videoOutput = 10, .upperChannel = true};
    EXPECT_EQ(ValidateSettings(0x10280300, 0, upperOnOneChannel), kUnsupported);
    EXPECT_EQ(ValidateSettings(0x10280300, 0, QORRenSettings{}), S_OK);
    EXPECT_EQ(validate(0, 0, 6), kUnsupported);
    EXPECT_EQ(validate(19, 0, 2), kUnsupported);
    // Mode 7 does no harm to an HD format, with or without the key, but 8 is still refused.
    EXPECT_EQ(validate(2, 7, 2, true), S_OK);
    EXPECT_EQ(validate(2, 8, 2), E_INVALIDARG);
    EXPECT_EQ(validate(92, 0, 4), S_OK);
    // Format 92 passes on this output and 101 does not, although both use mode 0, so the outcome
    // depends on the video format as well.
    EXPECT_EQ(validate(101, 0, 4), kUnsupported);
    EXPECT_EQ(validate(101, 0, 2, true), kUnsupported);
    EXPECT_EQ(validate(92, 4, 2, true), S_OK);
    // Key and upper channel are refused together, although the key alone passes in the line above.
    EXPECT_EQ(validate(92, 4, 2, true, true), kUnsupported);
}

TEST(Validation, MediaAndAnalogFormats) {
    // A negative height is accepted, and deep RGB is a matter of the model: this one takes it,
    // while kHdOnly refuses it as a subtype.
    EXPECT_EQ(ValidateMediaFormat(kCaptureOnly, {DS_FCC_BR16, 720, -486, 0, 1}), S_OK);
    EXPECT_EQ(ValidateMediaFormat(0x10416000, {DS_FCC_UYVY, 720, 486, 0, 1}), kUnsupported);
    EXPECT_EQ(ValidateMediaFormat(kHdOnly, {DS_FCC_BR16, 720, 486, 0, 1}), VFW_E_INVALIDSUBTYPE);
    EXPECT_EQ(ValidateMediaFormat(kHdOnly, {0x12345678, 720, 486, 0, 1}), VFW_E_INVALIDSUBTYPE);
    // A zero duration is refused here, whereas the pin check replaces it with a default.
    EXPECT_EQ(ValidateMediaFormat(kHdOnly, {DS_FCC_UYVY, 720, 486, 0, 0}), VFW_E_INVALIDMEDIATYPE);

    EXPECT_EQ(ValidateAnalogFormat(kEverything, AnalogFormat{14}), S_OK);
    EXPECT_EQ(ValidateAnalogFormat(kHdOnly, AnalogFormat{14}), kUnsupported);
    // The range is checked apart from the model: 15 does not exist even where analog output does.
    EXPECT_EQ(ValidateAnalogFormat(kEverything, AnalogFormat{15}), E_INVALIDARG);
}

TEST(Validation, ReferenceSourcesFollowTheInputs) {
    const std::pair<uint32_t, uint32_t> cases[] = {
        {kEightChannels, 0x00FCF}, {kCaptureOnly, 0x70028}, {0x10266400, 0x0003B}, {0x10646706, 0x0F0CF}, {0, 0x00008}};
    for (const auto& [device, expected] : cases) {
        uint32_t valid = 0;
        for (uint32_t source = 0; source < 19; ++source) {
            // Bit n records whether source n is accepted. For example, 0x00FCF means sources 0 to
            // 3 and 6 to 11. Source 3 is set in all five masks, even for device 0.
            valid |= (ValidateReferenceSource(device, ZYL4ReferenceCode{source}) == S_OK) << source;
        }
        EXPECT_EQ(valid, expected) << std::hex << device;
    }
    EXPECT_EQ(ValidateReferenceSource(kEightChannels, ZYL4ReferenceCode{19}), E_INVALIDARG);
}

}  // namespace
