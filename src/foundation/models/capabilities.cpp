/*
 * Answers questions about card models by looking up the model's row with ModelOf and reading one
 * field, flag or set from it. The functions keep no state of their own, so they can be called in
 * any order and each call looks the row up again. Unknown devices need no branch in most of them,
 * because ModelOf still hands back a row, one whose id is DEVICE_ID_NONE. The connector queries
 * turn an index into a widget code and then ask the widget set. Two functions work the other way,
 * scanning a whole table: one searches the video formats for a match, the other collects the
 * models that have given features.
 */
#include "foundation/models/capabilities.h"

#include <algorithm>

#include "foundation/models/model_table.h"
#include "foundation/video/format_table.h"
#include "foundation/video/video_formats.h"

namespace {

using enum ModelFeature;

// The same on every model.
constexpr uint32_t kTraitCount7 = 0x1FFFFF;

// The SDI widgets of each generation, by connector.
constexpr ZYL4WidgetCode kPlainSdiInputs[] = {ZYL4_WgtSDIIn1, ZYL4_WgtSDIIn2};
// The position in the array is the connector index that callers pass, so In1 must stay at 0 and
// the order must not change. The array length is also the upper bound that HasWidgetAt checks.
constexpr ZYL4WidgetCode k3GSdiInputs[] = {ZYL4_Wgt3GSDIIn1, ZYL4_Wgt3GSDIIn2, ZYL4_Wgt3GSDIIn3, ZYL4_Wgt3GSDIIn4,
                                           ZYL4_Wgt3GSDIIn5, ZYL4_Wgt3GSDIIn6, ZYL4_Wgt3GSDIIn7, ZYL4_Wgt3GSDIIn8};
// Four entries, so an index of 4 or more is false for this generation on every model, while the 3G
// list still goes on to 7.
constexpr ZYL4WidgetCode k12GSdiInputs[] = {ZYL4_Wgt12GSDIIn1, ZYL4_Wgt12GSDIIn2, ZYL4_Wgt12GSDIIn3, ZYL4_Wgt12GSDIIn4};
constexpr ZYL4WidgetCode k3GSdiOutputs[] = {ZYL4_Wgt3GSDIOut1, ZYL4_Wgt3GSDIOut2, ZYL4_Wgt3GSDIOut3, ZYL4_Wgt3GSDIOut4,
                                            ZYL4_Wgt3GSDIOut5, ZYL4_Wgt3GSDIOut6, ZYL4_Wgt3GSDIOut7, ZYL4_Wgt3GSDIOut8};

// Shared by all the yes-or-no feature queries below, so how a flag is looked up is decided in one
// place.
bool Has(ZYL4DeviceID device, ModelFeature feature) { return ModelOf(device).features.Contains(feature); }

// Gives the index a meaning only within the list passed in: index 1 is the second connector of
// that generation.
bool HasWidgetAt(ZYL4DeviceID device, std::span<const ZYL4WidgetCode> widgets, uint16_t index) {
    // The bound has to be tested first, since && then skips the array read. With the two plain SDI
    // inputs, index 2 stops here and gives false. A caller's -1 turns into 65535 as a uint16_t and
    // is turned away in the same way.
    return index < widgets.size() && ZYL4DeviceHasWidget(device, widgets[index]);
}

// The bits of a DeviceIDsWithFeatures mask that select the model.
uint32_t FeatureMaskOf(const CardModel& model) {
    // A reference into the model passed in, which avoids copying the counts.
    const CardModel::VideoCounts& video = model.video;
    uint32_t mask = 0;
    // Capture and playout come from feature flags, while the SDI, HDMI and analog bits below come
    // from connector counts.
    if (model.features.Contains(kCapture)) mask |= kDevicesWithCapture;
    if (model.features.Contains(kPlayout)) mask |= kDevicesWithPlayout;
    // Adding both directions means that one connector of either kind is enough: 0 in and 1 out
    // still sets the bit.
    if (video.sdiIn + video.sdiOut > 0) mask |= kDevicesWithSDI;
    if (video.hdmiIn + video.hdmiOut > 0) mask |= kDevicesWithHDMI;
    // Reads the counts and not the kAnalogVideoIn and kAnalogVideoOut flags, so this bit answers a
    // separate question from ZYL4DeviceOffersAnalogVideoIn and ZYL4DeviceOffersAnalogVideoOut.
    if (video.analogIn + video.analogOut > 0) mask |= kDevicesWithAnalogVideo;
    if (model.features.Contains(kIPVideo)) mask |= kDevicesWithIPVideo;
    if (model.features.Contains(kBoxUnit)) mask |= kDevicesInBoxes;
    if (model.features.Contains(kQuadFrames)) mask |= kDevicesWithQuadFrames;
    // Sets both bits of 0x0C00 together, which is why a caller's mask holding just 0x0400 or just
    // 0x0800 still finds the model.
    if (model.features.Contains(k12GSDI)) mask |= kDevicesWith12GSDI;
    if (model.features.Contains(kAncEngines)) mask |= kDevicesWithAncEngines;
    if (model.features.Contains(kBypassRelays)) mask |= kDevicesWithBypassRelays;
    // May be 0 for a model with none of these features; such a model is then found only through
    // kAllDevices.
    return mask;
}

}  // namespace

// The parameter has no name because the answer does not depend on it, not even on whether the
// device is known.
bool ZYL4DeviceAnswersNever(ZYL4DeviceID) { return false; }
// Tests the id in the row that was found, not the argument. Asking about DEVICE_ID_NONE itself
// therefore gives false too.
bool ZYL4DeviceIsKnownModel(ZYL4DeviceID device) { return ModelOf(device).id != DEVICE_ID_NONE; }

bool ZYL4DeviceOffers12GSDI(ZYL4DeviceID device) { return Has(device, k12GSDI); }
bool ZYL4DeviceOffers425Mux(ZYL4DeviceID device) { return Has(device, k425Mux); }
bool ZYL4DeviceOffers96kAudio(ZYL4DeviceID device) { return Has(device, k96kAudio); }
bool ZYL4DeviceOffersAnalogAudioIn(ZYL4DeviceID device) { return Has(device, kAnalogAudioIn); }
// The flag alone decides; ZYL4DeviceCountOfAnalogVideoIn reads a separate field of the same row.
bool ZYL4DeviceOffersAnalogVideoIn(ZYL4DeviceID device) { return Has(device, kAnalogVideoIn); }
bool ZYL4DeviceOffersAnalogVideoOut(ZYL4DeviceID device) { return Has(device, kAnalogVideoOut); }
bool ZYL4DeviceOffersAncEngines(ZYL4DeviceID device) { return Has(device, kAncEngines); }
bool ZYL4DeviceOffersAudioChannelMap(ZYL4DeviceID device) { return Has(device, kAudioChannelMap); }
bool ZYL4DeviceOffersAudioDelay(ZYL4DeviceID device) { return Has(device, kAudioDelay); }
bool ZYL4DeviceOffersBidirectionalSDI(ZYL4DeviceID device) { return Has(device, kBidirectionalSDI); }
bool ZYL4DeviceOffersBitfileDateTime(ZYL4DeviceID device) { return Has(device, kBitfileDateTime); }
bool ZYL4DeviceIsBoxUnit(ZYL4DeviceID device) { return Has(device, kBoxUnit); }
bool ZYL4DeviceOffersBypassRelays(ZYL4DeviceID device) { return Has(device, kBypassRelays); }
bool ZYL4DeviceOffersCPLDStatusA(ZYL4DeviceID device) { return Has(device, kCPLDStatusA); }
bool ZYL4DeviceOffersCPLDStatusB(ZYL4DeviceID device) { return Has(device, kCPLDStatusB); }
bool ZYL4DeviceOffersCSCMethods(ZYL4DeviceID device) { return Has(device, kCSCMethods); }
bool ZYL4DeviceOffersCapture(ZYL4DeviceID device) { return Has(device, kCapture); }
bool ZYL4DeviceOffersDVCProHD(ZYL4DeviceID device) { return Has(device, kDVCProHD); }
bool ZYL4DeviceOffersEightChannelAudio(ZYL4DeviceID device) { return Has(device, kEightChannelAudio); }
bool ZYL4DeviceOffersFrameSizeOverride(ZYL4DeviceID device) { return Has(device, kFrameSizeOverride); }
bool ZYL4DeviceOffersHDMIHDROut(ZYL4DeviceID device) { return Has(device, kHDMIHDROut); }
bool ZYL4DeviceOffersHDV(ZYL4DeviceID device) { return Has(device, kHDV); }
bool ZYL4DeviceOffersIPVideo(ZYL4DeviceID device) { return Has(device, kIPVideo); }
bool ZYL4DeviceOffersIndependentChannels(ZYL4DeviceID device) { return Has(device, kIndependentChannels); }
bool ZYL4DeviceOffersJPEG2000(ZYL4DeviceID device) { return Has(device, kJPEG2000); }
bool ZYL4DeviceOffersPlayout(ZYL4DeviceID device) { return Has(device, kPlayout); }
bool ZYL4DeviceOffersQuadFrames(ZYL4DeviceID device) { return Has(device, kQuadFrames); }
bool ZYL4DeviceOffersQuadQuadFrames(ZYL4DeviceID device) { return Has(device, kQuadQuadFrames); }
bool ZYL4DeviceOffersSDIErrorCounters(ZYL4DeviceID device) { return Has(device, kSDIErrorCounters); }
bool ZYL4DeviceOffersSDIInputStatusWords(ZYL4DeviceID device) { return Has(device, kSDIInputStatusWords); }
bool ZYL4DeviceOffersST2110(ZYL4DeviceID device) { return Has(device, kST2110); }
bool ZYL4DeviceOffersSerialPortSetup(ZYL4DeviceID device) { return Has(device, kSerialPortSetup); }

bool ZYL4DeviceTraitAnalogAudioOut(ZYL4DeviceID device) { return Has(device, kTraitAnalogAudioOut); }
bool ZYL4DeviceTraitFlag1(ZYL4DeviceID device) { return Has(device, kFlag1); }
bool ZYL4DeviceTraitFlag2(ZYL4DeviceID device) { return Has(device, kFlag2); }
bool ZYL4DeviceTraitFlag4(ZYL4DeviceID device) { return Has(device, kFlag4); }
// Reads the kAesAudioInputs flag, not the channel count that ZYL4DeviceCountOfAESAudioIn returns.
bool ZYL4DeviceTraitFlag7(ZYL4DeviceID device) { return Has(device, kAesAudioInputs); }
bool ZYL4DeviceTraitFlag11(ZYL4DeviceID device) { return Has(device, kFlag11); }
bool ZYL4DeviceTraitFlag13(ZYL4DeviceID device) { return Has(device, kFlag13); }
bool ZYL4DeviceTraitFlag14(ZYL4DeviceID device) { return Has(device, kFlag14); }
bool ZYL4DeviceTraitFlag15(ZYL4DeviceID device) { return Has(device, kLtcOnReference); }
bool ZYL4DeviceTraitFlag16(ZYL4DeviceID device) { return Has(device, kFlag16); }
bool ZYL4DeviceTraitFlag21(ZYL4DeviceID device) { return Has(device, kFlag21); }
bool ZYL4DeviceTraitFlag25(ZYL4DeviceID device) { return Has(device, kFlag25); }
bool ZYL4DeviceTraitFlag27(ZYL4DeviceID device) { return Has(device, kFlag27); }
bool ZYL4DeviceTraitFlag28(ZYL4DeviceID device) { return Has(device, kFlag28); }
bool ZYL4DeviceTraitFlag29(ZYL4DeviceID device) { return Has(device, kFlag29); }
bool ZYL4DeviceTraitFlag30(ZYL4DeviceID device) { return Has(device, kFlag30); }
bool ZYL4DeviceTraitFlag32(ZYL4DeviceID device) { return Has(device, kFlag32); }
bool ZYL4DeviceTraitFlag33(ZYL4DeviceID device) { return Has(device, kFlag33); }
bool ZYL4DeviceTraitFlag34(ZYL4DeviceID device) { return Has(device, kFlag34); }
bool ZYL4DeviceTraitFlag42(ZYL4DeviceID device) { return Has(device, kFlag42); }
bool ZYL4DeviceTraitFlag43(ZYL4DeviceID device) { return Has(device, kFlag43); }
bool ZYL4DeviceTraitScannerA(ZYL4DeviceID device) { return Has(device, kScannerA); }
bool ZYL4DeviceTraitScannerB(ZYL4DeviceID device) { return Has(device, kScannerB); }
bool ZYL4DeviceTraitScannerC(ZYL4DeviceID device) { return Has(device, kScannerC); }
bool ZYL4DeviceTraitScannerD(ZYL4DeviceID device) { return Has(device, kScannerD); }
bool ZYL4DeviceTraitScannerE(ZYL4DeviceID device) { return Has(device, kScannerE); }

// The four layout queries compare one number, so at most one of them is true for a device. A row
// holding any other value makes all four false, and callers need a path for that case.
bool ZYL4DeviceUsesFlashLayout1(ZYL4DeviceID device) { return ModelOf(device).flashLayout == 1; }
bool ZYL4DeviceUsesFlashLayout2(ZYL4DeviceID device) { return ModelOf(device).flashLayout == 2; }
bool ZYL4DeviceUsesFlashLayout3(ZYL4DeviceID device) { return ModelOf(device).flashLayout == 3; }
bool ZYL4DeviceUsesFlashLayout4(ZYL4DeviceID device) { return ModelOf(device).flashLayout == 4; }

uint32_t ZYL4DeviceCountOfVideoChannels(ZYL4DeviceID device) { return ModelOf(device).video.channels; }
uint16_t ZYL4DeviceCountOfFrameStores(ZYL4DeviceID device) { return ModelOf(device).video.frameStores; }
uint16_t ZYL4DeviceCountOfSDIIn(ZYL4DeviceID device) { return ModelOf(device).video.sdiIn; }
uint16_t ZYL4DeviceCountOfSDIOut(ZYL4DeviceID device) { return ModelOf(device).video.sdiOut; }
uint16_t ZYL4DeviceCountOfHDMIIn(ZYL4DeviceID device) { return ModelOf(device).video.hdmiIn; }
uint16_t ZYL4DeviceCountOfHDMIOut(ZYL4DeviceID device) { return ModelOf(device).video.hdmiOut; }
uint16_t ZYL4DeviceCountOfAnalogVideoIn(ZYL4DeviceID device) { return ModelOf(device).video.analogIn; }
uint16_t ZYL4DeviceCountOfAnalogVideoOut(ZYL4DeviceID device) { return ModelOf(device).video.analogOut; }
// A generation number, not a quantity, although it is stored among the video counts.
uint32_t ZYL4DeviceHDMIGeneration(ZYL4DeviceID device) { return ModelOf(device).video.hdmiGeneration; }

uint16_t ZYL4DeviceCountOfCSCs(ZYL4DeviceID device) { return ModelOf(device).blocks.cscs; }
uint16_t ZYL4DeviceCountOfLUTs(ZYL4DeviceID device) { return ModelOf(device).blocks.luts; }
uint32_t ZYL4DeviceLUTGeneration(ZYL4DeviceID device) { return ModelOf(device).blocks.lutGeneration; }
uint16_t ZYL4DeviceCountOfMixers(ZYL4DeviceID device) { return ModelOf(device).blocks.mixers; }
uint16_t ZYL4DeviceCountOfUpDownConverters(ZYL4DeviceID device) { return ModelOf(device).blocks.converters; }
uint16_t ZYL4DeviceCountOfSerialPorts(ZYL4DeviceID device) { return ModelOf(device).blocks.serialPorts; }
uint16_t ZYL4DeviceCountOfLTCIn(ZYL4DeviceID device) { return ModelOf(device).blocks.ltcIn; }
uint16_t ZYL4DeviceCountOfLTCOut(ZYL4DeviceID device) { return ModelOf(device).blocks.ltcOut; }

uint16_t ZYL4DeviceCountOfAudioSystems(ZYL4DeviceID device) { return ModelOf(device).audio.systems; }
uint16_t ZYL4DeviceAudioChannelLimit(ZYL4DeviceID device) { return ModelOf(device).audio.channelLimit; }
uint16_t ZYL4DeviceCountOfEmbeddedAudioIn(ZYL4DeviceID device) { return ModelOf(device).audio.embeddedIn; }
uint16_t ZYL4DeviceCountOfEmbeddedAudioOut(ZYL4DeviceID device) { return ModelOf(device).audio.embeddedOut; }
uint16_t ZYL4DeviceCountOfAESAudioIn(ZYL4DeviceID device) { return ModelOf(device).audio.aesIn; }
uint16_t ZYL4DeviceCountOfAESAudioOut(ZYL4DeviceID device) { return ModelOf(device).audio.aesOut; }
uint16_t ZYL4DeviceCountOfAnalogAudioIn(ZYL4DeviceID device) { return ModelOf(device).audio.analogIn; }
uint16_t ZYL4DeviceCountOfAnalogAudioOut(ZYL4DeviceID device) { return ModelOf(device).audio.analogOut; }
uint16_t ZYL4DeviceCountOfHDMIAudioIn(ZYL4DeviceID device) { return ModelOf(device).audio.hdmiIn; }
uint16_t ZYL4DeviceCountOfHDMIAudioOut(ZYL4DeviceID device) { return ModelOf(device).audio.hdmiOut; }

uint16_t ZYL4DeviceTraitCount1(ZYL4DeviceID device) { return ModelOf(device).traits.count1; }
uint16_t ZYL4DeviceTraitCount2(ZYL4DeviceID device) { return ModelOf(device).traits.count2; }
uint32_t ZYL4DeviceTraitCount8(ZYL4DeviceID device) { return ModelOf(device).traits.count8; }
uint32_t ZYL4DeviceTraitCount10(ZYL4DeviceID device) { return ModelOf(device).traits.count10; }
// Returns a kind code under a count's name, so compare it with known values and do not treat it as
// a number of converters.
uint32_t ZYL4DeviceTraitCount11(ZYL4DeviceID device) { return ModelOf(device).traits.converterKind; }
uint16_t ZYL4DeviceTraitCount12(ZYL4DeviceID device) { return ModelOf(device).traits.downConverters4K; }
uint16_t ZYL4DeviceTraitCount20(ZYL4DeviceID device) { return ModelOf(device).traits.count20; }
uint16_t ZYL4DeviceTraitCount34(ZYL4DeviceID device) { return ModelOf(device).traits.count34; }
uint16_t ZYL4DeviceTraitCount35(ZYL4DeviceID device) { return ModelOf(device).traits.referenceInputs; }
uint16_t ZYL4DeviceTraitCount40(ZYL4DeviceID device) { return ModelOf(device).traits.count40; }
uint16_t ZYL4DeviceTraitCount41(ZYL4DeviceID device) { return ModelOf(device).traits.count41; }
// The value is a constant and not a field of the row, so the unknown device has to be caught here
// by hand. Without the test it would get 0x1FFFFF where the other counts give 0.
uint32_t ZYL4DeviceTraitCount7(ZYL4DeviceID device) { return ZYL4DeviceIsKnownModel(device) ? kTraitCount7 : 0; }

uint32_t ZYL4DeviceTopRegisterNumber(ZYL4DeviceID device) { return ModelOf(device).topRegister; }

// The connector queries by index end up here through HasWidgetAt.
bool ZYL4DeviceHasWidget(ZYL4DeviceID device, ZYL4WidgetCode widget) {
    return ModelOf(device).widgets.Contains(widget);
}

bool ZYL4DeviceHasInputConnector(ZYL4DeviceID device, ZYL4InputConnectorCode connector) {
    return ModelOf(device).connectors.Contains(connector);
}

bool ZYL4DeviceHasPlainSDIInput(ZYL4DeviceID device, uint16_t index) {
    return HasWidgetAt(device, kPlainSdiInputs, index);
}

bool ZYL4DeviceHas3GSDIInput(ZYL4DeviceID device, uint16_t index) { return HasWidgetAt(device, k3GSdiInputs, index); }

bool ZYL4DeviceHas12GSDIInput(ZYL4DeviceID device, uint16_t index) { return HasWidgetAt(device, k12GSdiInputs, index); }

// Puts the same index to each generation in turn and stops at the first yes. Index 1 can match any
// of the three lists, index 3 only the 3G and 12G lists, index 5 only the 3G list, and index 8
// none. A true result does not tell which generation matched.
bool ZYL4DeviceHasAnySDIInput(ZYL4DeviceID device, uint16_t index) {
    return ZYL4DeviceHasPlainSDIInput(device, index) || ZYL4DeviceHas3GSDIInput(device, index) ||
           ZYL4DeviceHas12GSDIInput(device, index);
}

bool ZYL4DeviceHas3GSDIOutput(ZYL4DeviceID device, uint16_t index) { return HasWidgetAt(device, k3GSdiOutputs, index); }

// Converter modes are looked up one by one in a set, so a model may accept any mixture of them.
bool ZYL4DeviceAcceptsConverterMode(ZYL4DeviceID device, ZYL4ConverterModeCode mode) {
    return ModelOf(device).converterModes.Contains(mode);
}

// The row stores only how many modes there are, so the accepted codes are always the lowest ones:
// a count of 3 accepts 0, 1 and 2. A model cannot skip a mode in the middle, and a count of 0
// accepts none.
bool ZYL4DeviceAcceptsKeyerMode(ZYL4DeviceID device, ZYL4KeyerModeCode mode) {
    return mode < ModelOf(device).keyerModeCount;
}

bool ZYL4DeviceAcceptsPixelFormat(ZYL4DeviceID device, ZYL4FbfCode pixelFormat) {
    return ModelOf(device).pixelFormats.Contains(pixelFormat);
}

// Also the last test in DeviceSupportsRateGeometryStandard, so a change to a model's format set
// changes both answers.
bool ZYL4DeviceAcceptsVideoFormat(ZYL4DeviceID device, ZYL4VideoFormatCode format) {
    return ModelOf(device).videoFormats.Contains(format);
}

bool DeviceSupportsRateGeometryStandard(ZYL4DeviceID device, ZYL4FrameRateCode rate, ZYL4GeometryCode geometry,
                                        ZYL4StandardCode standard) {
    // Several formats can share these parts, and a model may run just one of them: the 8K models know 4K only as a
    // single raster.
    const ZYL4GeometryCode raster = GeometryWithoutVanc(geometry);
    // Going through all the rows matters: stopping at the first row with the right parts could
    // land on a format the model lacks and give a false no. The search ends at the first row that
    // passes every test, and an unknown device passes none.
    return std::ranges::any_of(VideoFormatRows(), [&](const VideoFormatRow& row) {
        // The row's geometry is compared with the raster stripped of VANC, so a caller may pass a
        // taller VANC geometry and still match. The two plain comparisons come first and spare
        // most rows the calls after them.
        return row.rate == rate && row.geometry == raster &&
               StandardOfVideoFormat(row.format, /*psfAsInterlaced=*/false) == standard &&
               ZYL4DeviceAcceptsVideoFormat(device, row.format);
    });
}

// Builds and returns a new vector, unlike the other queries here. A mask of 0 matches no model and
// gives an empty list.
std::vector<ZYL4DeviceID> DeviceIDsWithFeatures(uint32_t featureMask) {
    std::vector<ZYL4DeviceID> devices;
    for (const CardModel& model : KnownModels()) {
        // The features are alternatives, not requirements: 0x0005 picks models with capture or
        // SDI, not just those with both. kAllDevices is compared as a whole value, so that it also
        // takes in models whose own mask is 0; 0xFFFE would go through the bit test and leave
        // those out.
        if (featureMask == kAllDevices || (FeatureMaskOf(model) & featureMask)) devices.push_back(model.id);
    }
    return devices;
}
