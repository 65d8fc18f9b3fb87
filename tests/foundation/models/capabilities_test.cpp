/*
 * Checks what the capability functions answer for device models, without listing every answer for
 * every model. Most tests add up an answer over all known models and compare the total, which
 * catches a change in a single model's data. Others pin complete sets of codes for chosen devices,
 * where a total could not tell which codes are meant. Accepted turns a yes or no function into
 * such a set, and TotalAccepted adds up the sizes of the sets. Unknown device numbers are asked
 * too and must get zero or an empty set.
 */
#include "foundation/models/capabilities.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Devices = std::vector<ZYL4DeviceID>;
using Numbers = std::vector<uint32_t>;

// The middle number directly follows the known model 0x10646706, so it catches a lookup that
// matches a neighbour or a range instead of the exact number.
constexpr ZYL4DeviceID kUnknownDevices[] = {0, 0x10646707, 0xFFFFFFFF};

// The values for which an answer with a second argument is true. Looks well past the end of every enumeration.
template <typename Code>
Numbers Accepted(bool (*answer)(ZYL4DeviceID, Code), ZYL4DeviceID device) {
    Numbers values;
    for (uint32_t value = 0; value < 1024; ++value) {
        if (answer(device, static_cast<Code>(value))) values.push_back(value);
    }
    // The loop stops at 1023, so the largest value is asked separately. It would show up an answer
    // that uses the code as an index or shift without checking its range.
    EXPECT_FALSE(answer(device, static_cast<Code>(0xFFFFFFFF)));
    return values;
}

// Adds up how many codes each known model accepts. The total changes when one model gains or loses
// a code, but stays the same if one code is exchanged for another, which is why some sets are also
// compared in full further down.
template <typename Code>
size_t TotalAccepted(bool (*answer)(ZYL4DeviceID, Code)) {
    for (const ZYL4DeviceID device : kUnknownDevices) EXPECT_EQ(Accepted(answer, device), Numbers{});
    size_t total = 0;
    for (const ZYL4DeviceID device : DeviceIDsWithFeatures(kAllDevices)) total += Accepted(answer, device).size();
    return total;
}

// One row of a totals table. Functions that return a bool fit as well as those that return a
// number, because std::function converts the result to uint32_t and true counts as 1.
struct AnswerTotal {
    const char* name;
    std::function<uint32_t(ZYL4DeviceID)> answer;
    uint32_t total;
};

// Takes the row's name from the function itself, so a failure message always names the function
// that was called.
#define ANSWER(function, total) \
    { #function, function, total }

// Asks each function about every known model and compares the sum. The unknown devices are checked
// one by one instead, since each of them must give zero.
void ExpectTotals(std::initializer_list<AnswerTotal> answers) {
    for (const auto& [name, answer, expected] : answers) {
        uint32_t total = 0;
        for (const ZYL4DeviceID device : DeviceIDsWithFeatures(kAllDevices)) total += answer(device);
        EXPECT_EQ(total, expected) << name;
        for (const ZYL4DeviceID device : kUnknownDevices) EXPECT_EQ(answer(device), 0u) << name;
    }
}

// Each yes adds 1, so a total is the number of models with that feature. ZYL4DeviceIsKnownModel
// therefore gives 37, the number of all models, and a total can't exceed that. Adding a model
// means raising the total of every feature it has.
TEST(Capabilities, FeaturesAddUpOverTheModels) {
    ExpectTotals({
        ANSWER(ZYL4DeviceTraitFlag1, 1),
        ANSWER(ZYL4DeviceOffers12GSDI, 6),
        ANSWER(ZYL4DeviceOffersQuadQuadFrames, 4),
        ANSWER(ZYL4DeviceOffersST2110, 3),
        ANSWER(ZYL4DeviceTraitFlag2, 2),
        ANSWER(ZYL4DeviceOffersAncEngines, 20),
        ANSWER(ZYL4DeviceOffers425Mux, 11),
        ANSWER(ZYL4DeviceOffersQuadFrames, 17),
        ANSWER(ZYL4DeviceTraitFlag7, 15),
        ANSWER(ZYL4DeviceOffersAnalogAudioIn, 14),
        ANSWER(ZYL4DeviceOffersAnalogVideoIn, 3),
        ANSWER(ZYL4DeviceOffersAnalogVideoOut, 9),
        ANSWER(ZYL4DeviceOffersEightChannelAudio, 36),
        ANSWER(ZYL4DeviceOffers96kAudio, 21),
        ANSWER(ZYL4DeviceTraitFlag11, 10),
        ANSWER(ZYL4DeviceOffersCapture, 35),
        ANSWER(ZYL4DeviceTraitScannerA, 28),
        ANSWER(ZYL4DeviceOffersDVCProHD, 10),
        ANSWER(ZYL4DeviceTraitScannerB, 20),
        ANSWER(ZYL4DeviceOffersCSCMethods, 10),
        ANSWER(ZYL4DeviceOffersHDMIHDROut, 15),
        ANSWER(ZYL4DeviceOffersHDV, 9),
        ANSWER(ZYL4DeviceOffersIPVideo, 9),
        ANSWER(ZYL4DeviceTraitFlag13, 6),
        ANSWER(ZYL4DeviceOffersJPEG2000, 3),
        ANSWER(ZYL4DeviceTraitFlag14, 30),
        ANSWER(ZYL4DeviceTraitFlag15, 24),
        ANSWER(ZYL4DeviceTraitFlag16, 27),
        ANSWER(ZYL4DeviceOffersIndependentChannels, 21),
        ANSWER(ZYL4DeviceOffersAudioChannelMap, 19),
        ANSWER(ZYL4DeviceOffersSDIInputStatusWords, 9),
        ANSWER(ZYL4DeviceOffersPlayout, 35),
        ANSWER(ZYL4DeviceAnswersNever, 0),
        ANSWER(ZYL4DeviceTraitFlag21, 30),
        ANSWER(ZYL4DeviceOffersSerialPortSetup, 12),
        ANSWER(ZYL4DeviceTraitFlag25, 31),
        ANSWER(ZYL4DeviceTraitFlag4, 18),
        ANSWER(ZYL4DeviceTraitScannerC, 27),
        ANSWER(ZYL4DeviceOffersSDIErrorCounters, 3),
        ANSWER(ZYL4DeviceTraitScannerD, 22),
        ANSWER(ZYL4DeviceTraitScannerE, 23),
        ANSWER(ZYL4DeviceTraitFlag27, 7),
        ANSWER(ZYL4DeviceOffersAudioDelay, 23),
        ANSWER(ZYL4DeviceTraitFlag28, 27),
        ANSWER(ZYL4DeviceOffersCPLDStatusA, 8),
        ANSWER(ZYL4DeviceTraitFlag29, 36),
        ANSWER(ZYL4DeviceOffersCPLDStatusB, 5),
        ANSWER(ZYL4DeviceTraitFlag30, 27),
        ANSWER(ZYL4DeviceOffersBitfileDateTime, 23),
        ANSWER(ZYL4DeviceTraitFlag42, 6),
        ANSWER(ZYL4DeviceTraitAnalogAudioOut, 3),
        ANSWER(ZYL4DeviceOffersBidirectionalSDI, 17),
        ANSWER(ZYL4DeviceTraitFlag43, 1),
        ANSWER(ZYL4DeviceTraitFlag32, 21),
        ANSWER(ZYL4DeviceTraitFlag33, 22),
        ANSWER(ZYL4DeviceTraitFlag34, 26),
        ANSWER(ZYL4DeviceOffersBypassRelays, 1),
        ANSWER(ZYL4DeviceUsesFlashLayout1, 6),
        ANSWER(ZYL4DeviceUsesFlashLayout2, 10),
        ANSWER(ZYL4DeviceUsesFlashLayout3, 7),
        ANSWER(ZYL4DeviceUsesFlashLayout4, 8),
        ANSWER(ZYL4DeviceIsKnownModel, 37),
        ANSWER(ZYL4DeviceIsBoxUnit, 8),
        ANSWER(ZYL4DeviceOffersFrameSizeOverride, 28),
    });
}

// These totals add up numbers, so one model can contribute more than 1. The last frame counts are
// written as differences to show how they depend on others: 5358 - 2 * 37 takes two frames from
// each of the 37 models, and 5358 - 116 takes away as many frames as there are audio systems in
// total. A change to the frame or audio system totals has to be carried over to them.
TEST(Capabilities, CountsAddUpOverTheModels) {
    ExpectTotals({
        ANSWER(ZYL4DeviceCountOfVideoChannels, 130),
        ANSWER(ZYL4DeviceCountOfFrameStores, 128),
        ANSWER(ZYL4DeviceCountOfSDIIn, 100),
        ANSWER(ZYL4DeviceCountOfSDIOut, 111),
        ANSWER(ZYL4DeviceCountOfHDMIIn, 12),
        ANSWER(ZYL4DeviceCountOfHDMIOut, 24),
        ANSWER(ZYL4DeviceCountOfAnalogVideoIn, 3),
        ANSWER(ZYL4DeviceCountOfAnalogVideoOut, 9),
        ANSWER(ZYL4DeviceHDMIGeneration, 66),
        ANSWER(ZYL4DeviceCountOfCSCs, 114),
        ANSWER(ZYL4DeviceCountOfLUTs, 104),
        ANSWER(ZYL4DeviceLUTGeneration, 44),
        ANSWER(ZYL4DeviceCountOfMixers, 56),
        ANSWER(ZYL4DeviceCountOfUpDownConverters, 8),
        ANSWER(ZYL4DeviceCountOfSerialPorts, 28),
        ANSWER(ZYL4DeviceCountOfLTCIn, 39),
        ANSWER(ZYL4DeviceCountOfLTCOut, 27),
        ANSWER(ZYL4DeviceCountOfAudioSystems, 116),
        ANSWER(ZYL4DeviceAudioChannelLimit, 552),
        ANSWER(ZYL4DeviceCountOfEmbeddedAudioIn, 512),
        ANSWER(ZYL4DeviceCountOfEmbeddedAudioOut, 504),
        ANSWER(ZYL4DeviceCountOfAESAudioIn, 146),
        ANSWER(ZYL4DeviceCountOfAESAudioOut, 112),
        ANSWER(ZYL4DeviceCountOfAnalogAudioIn, 30),
        ANSWER(ZYL4DeviceCountOfAnalogAudioOut, 64),
        ANSWER(ZYL4DeviceCountOfHDMIAudioIn, 72),
        ANSWER(ZYL4DeviceCountOfHDMIAudioOut, 192),
        ANSWER(ZYL4DeviceTopRegisterNumber, 15464),
        ANSWER(ZYL4DeviceTraitCount1, 18),
        ANSWER(ZYL4DeviceTraitCount2, 7),
        ANSWER(ZYL4DeviceTraitCount8, 77),
        ANSWER(ZYL4DeviceTraitCount11, 29),
        ANSWER(ZYL4DeviceTraitCount12, 10),
        ANSWER(ZYL4DeviceTraitCount20, 6),
        ANSWER(ZYL4DeviceTraitCount34, 9),
        ANSWER(ZYL4DeviceTraitCount35, 34),
        ANSWER(ZYL4DeviceTraitCount40, 28),
        ANSWER(ZYL4DeviceTraitCount41, 2),
        ANSWER(ZYL4DeviceTraitCount10, 4259840),
        ANSWER(ZYL4DeviceTraitCount7, 77594587),
        ANSWER(ZYL4DeviceCountOfFrames, 5358),
        ANSWER(ZYL4DeviceFrameCountLessTwo, 5358 - 2 * 37),
        ANSWER(ZYL4DeviceFrameCountLessAudio, 5358 - 116),
        ANSWER(ZYL4DeviceReservesAudioFrames, 27),
    });
}

// Each total counts pairs of a model and a code that it accepts, so a new code accepted by five
// models raises its total by 5.
TEST(Capabilities, SetsAddUpOverTheModels) {
    EXPECT_EQ(TotalAccepted(ZYL4DeviceAcceptsVideoFormat), 1729u);
    EXPECT_EQ(TotalAccepted(ZYL4DeviceHasWidget), 924u);
    EXPECT_EQ(TotalAccepted(ZYL4DeviceAcceptsPixelFormat), 464u);
    EXPECT_EQ(TotalAccepted(ZYL4DeviceHasInputConnector), 115u);
    EXPECT_EQ(TotalAccepted(ZYL4DeviceAcceptsConverterMode), 181u);
    EXPECT_EQ(TotalAccepted(ZYL4DeviceAcceptsKeyerMode), 171u);
}

// Compares sets for chosen devices code by code. Accepted collects the codes in ascending order,
// so the expected lists must be sorted, and back() gives the highest code that the device accepts.
TEST(Capabilities, SetsHoldTheRightCodes) {
    EXPECT_EQ(Accepted(ZYL4DeviceAcceptsVideoFormat, 0x10244800),
              (Numbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 28, 29, 30, 32, 33}));
    EXPECT_EQ(Accepted(ZYL4DeviceAcceptsVideoFormat, 0x10832401).back(), 409u);
    EXPECT_EQ(Accepted(ZYL4DeviceHasWidget, 0x10798401),
              (Numbers{0, 1, 2, 3, 4, 5, 38, 46, 98, 99, 100, 101, 102, 103, 104, 105, 110}));
    EXPECT_EQ(Accepted(ZYL4DeviceAcceptsPixelFormat, 0x10634500), (Numbers{0, 1, 5, 28, 29, 30, 31}));
    EXPECT_EQ(Accepted(ZYL4DeviceHasInputConnector, 0x10266400), (Numbers{0, 1, 5}));
    EXPECT_EQ(Accepted(ZYL4DeviceAcceptsConverterMode, 0x10352300), (Numbers{0, 1, 2, 3, 12}));
    EXPECT_EQ(Accepted(ZYL4DeviceAcceptsConverterMode, 0x10294700).back(), 29u);
    EXPECT_EQ(Accepted(ZYL4DeviceAcceptsKeyerMode, 0x10352300), (Numbers{0, 1, 2}));
}

// On 0x10710800 the 12G and 3G inputs are separate sets: connector 0 is in the first only, 1 to 3
// are in the second, and the answer for any SDI input is their union. The accepted numbers may
// have gaps, as in 0, 1, 3, or start above zero, as in 4 to 7, so a count of connectors can't
// replace these checks.
TEST(Capabilities, SdiConnectorsFollowTheWidgets) {
    EXPECT_EQ(Accepted(ZYL4DeviceHasPlainSDIInput, 0x10266400), (Numbers{0, 1}));
    EXPECT_EQ(Accepted(ZYL4DeviceHasAnySDIInput, 0x10266400), (Numbers{0, 1}));
    EXPECT_EQ(Accepted(ZYL4DeviceHas12GSDIInput, 0x10710800), (Numbers{0}));
    EXPECT_EQ(Accepted(ZYL4DeviceHas3GSDIInput, 0x10710800), (Numbers{1, 2, 3}));
    EXPECT_EQ(Accepted(ZYL4DeviceHasAnySDIInput, 0x10710800), (Numbers{0, 1, 2, 3}));
    EXPECT_EQ(Accepted(ZYL4DeviceHas3GSDIOutput, 0x10710800), (Numbers{0, 1, 3}));
    EXPECT_EQ(Accepted(ZYL4DeviceHas3GSDIOutput, 0x10634500), (Numbers{4, 5, 6, 7}));
    EXPECT_EQ(Accepted(ZYL4DeviceHasAnySDIInput, 0x10538200), (Numbers{0, 1, 2, 3, 4, 5, 6, 7}));
}

// Several video formats can share one rate, geometry and standard, and a device supports the
// combination if it runs at least one of them. The first two rows ask for the same parts, 1, 16
// and 10, and both devices pass although they run different forms. The last rows combine parts
// that belong to no format, and ask an unknown device.
TEST(Capabilities, AnyFormatWithThePartsWillDo) {
    const struct {
        uint32_t device, rate, geometry, standard;
        bool supported;
    } cases[] = {
        {0x10798401, 1, 16, 10, true},                                // runs the single-raster form only
        {0x10538200, 1, 16, 10, true},                                // runs the quad form only
        {0x10244800, 1, 16, 10, false}, {0x10244800, 4, 8, 0, true},  // with VANC lines
        {0x10244800, 2, 0, 4, false},                                 // a format that it does not run
        {0x10538200, 4, 1, 0, false},                                 // no format has these parts
        {0x10538200, 0, 20, 16, false}, {0xFFFFFFFF, 4, 0, 0, false},
    };
    // On failure the device is printed in hexadecimal, as in the table, and the stream is set back
    // to decimal for the codes.
    for (const auto& [device, rate, geometry, standard, supported] : cases) {
        EXPECT_EQ(DeviceSupportsRateGeometryStandard(device, ZYL4FrameRateCode{rate}, ZYL4GeometryCode{geometry},
                                                     ZYL4StandardCode{standard}),
                  supported)
            << std::hex << device << std::dec << " " << rate << " " << geometry << " " << standard;
    }
}

// The argument is a mask of feature bits, and a device is listed if it has at least one of them.
// The result is compared as a vector, so the order of the devices counts too.
TEST(Capabilities, ListDevicesByFeature) {
    const Devices all = {0x10244800, 0x10293000, 0x10402100, 0x10294900, 0x10565400, 0x10538200, 0x10668200, 0x10634500,
                         0x10478300, 0x10478350, 0x10710800, 0x10710850, 0x10710851, 0x10280300, 0x10378800, 0x10756600,
                         0x10294700, 0x10322950, 0x10518400, 0x10518450, 0x10798400, 0x10767400, 0x10646700, 0x10646701,
                         0x10646702, 0x10646703, 0x10646704, 0x10646705, 0x10646706, 0x10352300, 0x10266400, 0x10266401,
                         0x10416000, 0x10798401, 0x10832400, 0x10798402, 0x10832401};
    EXPECT_EQ(DeviceIDsWithFeatures(0xFFFF), all);
    // An empty mask selects no device, not all of them.
    EXPECT_EQ(DeviceIDsWithFeatures(0), Devices{});

    // Indexed by bit number. Bits 8, 9, 14 and 15 select no device. Bits 10 and 13 select 6 and 1,
    // and the combined mask 0x2400 below lists 7 devices, so none has both features.
    const size_t devicesPerBit[] = {35, 35, 35, 26, 9, 9, 8, 17, 0, 0, 6, 6, 20, 1, 0, 0};
    for (uint32_t bit = 0; bit < std::size(devicesPerBit); ++bit) {
        EXPECT_EQ(DeviceIDsWithFeatures(1u << bit).size(), devicesPerBit[bit]) << bit;
    }

    // One feature is enough: bypass relays or 12G.
    EXPECT_EQ(DeviceIDsWithFeatures(0x2400),
              (Devices{0x10402100, 0x10710800, 0x10798400, 0x10798401, 0x10832400, 0x10798402, 0x10832401}));
}

// The second argument chooses the display form, which for a known model differs by a space. The
// number 0xFFFFFFFF has texts of its own, distinct from those for 0, which is just an unknown
// device.
TEST(DeviceModelText, NamesKnownAbsentAndUnknownDevices) {
    EXPECT_EQ(DeviceModelText(0x10244800, true), "Model 10244800");
    EXPECT_EQ(DeviceModelText(0x10244800, false), "Model10244800");
    EXPECT_EQ(DeviceModelText(0xFFFFFFFF, true), "QOR Device");
    EXPECT_EQ(DeviceModelText(0xFFFFFFFF, false), "(Not Found)");
    EXPECT_EQ(DeviceModelText(0, true), "Unknown");
    EXPECT_EQ(DeviceModelText(0, false), "???");
}

}  // namespace
