// What each card model has and can do. Every answer is a pure function that reads a constant table and allocates
// nothing. An unknown device, or an argument out of range, gives false or 0 unless a comment says otherwise.
//
// Flags, counts and widgets are separate facts and do not always agree about the same hardware: ask the one you need.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/codes/channel_codes.h"
#include "foundation/codes/control_codes.h"
#include "foundation/codes/video_codes.h"
#include "foundation/codes/video_format_codes.h"
#include "foundation/codes/widget_codes.h"
#include "foundation/models/device_id.h"

// Features.
bool ZYL4DeviceAnswersNever(ZYL4DeviceID device);  // false for every device
bool ZYL4DeviceIsBoxUnit(ZYL4DeviceID device);     // an external box, not a plug-in card
bool ZYL4DeviceIsKnownModel(ZYL4DeviceID device);
bool ZYL4DeviceOffers12GSDI(ZYL4DeviceID device);
bool ZYL4DeviceOffers425Mux(ZYL4DeviceID device);  // 4K as two-sample interleave
bool ZYL4DeviceOffers96kAudio(ZYL4DeviceID device);
bool ZYL4DeviceOffersAnalogAudioIn(ZYL4DeviceID device);
bool ZYL4DeviceOffersAnalogVideoIn(ZYL4DeviceID device);
bool ZYL4DeviceOffersAnalogVideoOut(ZYL4DeviceID device);
bool ZYL4DeviceOffersAncEngines(ZYL4DeviceID device);  // ancillary-data extractors and inserters
bool ZYL4DeviceOffersAudioChannelMap(ZYL4DeviceID device);
bool ZYL4DeviceOffersAudioDelay(ZYL4DeviceID device);
bool ZYL4DeviceOffersBidirectionalSDI(ZYL4DeviceID device);
bool ZYL4DeviceOffersBitfileDateTime(ZYL4DeviceID device);
bool ZYL4DeviceOffersBypassRelays(ZYL4DeviceID device);
bool ZYL4DeviceOffersCPLDStatusA(ZYL4DeviceID device);
bool ZYL4DeviceOffersCPLDStatusB(ZYL4DeviceID device);
bool ZYL4DeviceOffersCSCMethods(ZYL4DeviceID device);  // conversion methods beyond the first
bool ZYL4DeviceOffersCapture(ZYL4DeviceID device);
bool ZYL4DeviceOffersDVCProHD(ZYL4DeviceID device);
bool ZYL4DeviceOffersEightChannelAudio(ZYL4DeviceID device);
bool ZYL4DeviceOffersFrameSizeOverride(ZYL4DeviceID device);  // software may set the frame-buffer size
bool ZYL4DeviceOffersHDMIHDROut(ZYL4DeviceID device);
bool ZYL4DeviceOffersHDV(ZYL4DeviceID device);
bool ZYL4DeviceOffersIPVideo(ZYL4DeviceID device);              // SMPTE ST 2022 or ST 2110
bool ZYL4DeviceOffersIndependentChannels(ZYL4DeviceID device);  // each channel has its own output timing
bool ZYL4DeviceOffersJPEG2000(ZYL4DeviceID device);
bool ZYL4DeviceOffersPlayout(ZYL4DeviceID device);
bool ZYL4DeviceOffersQuadFrames(ZYL4DeviceID device);      // four channels can form one 4K frame
bool ZYL4DeviceOffersQuadQuadFrames(ZYL4DeviceID device);  // four quads can form one 8K frame
bool ZYL4DeviceOffersSDIErrorCounters(ZYL4DeviceID device);
bool ZYL4DeviceOffersSDIInputStatusWords(ZYL4DeviceID device);
bool ZYL4DeviceOffersST2110(ZYL4DeviceID device);
bool ZYL4DeviceOffersSerialPortSetup(ZYL4DeviceID device);
bool ZYL4DeviceUsesFlashLayout1(ZYL4DeviceID device);
bool ZYL4DeviceUsesFlashLayout2(ZYL4DeviceID device);
bool ZYL4DeviceUsesFlashLayout3(ZYL4DeviceID device);
bool ZYL4DeviceUsesFlashLayout4(ZYL4DeviceID device);

// Traits, most of which only the card's capability query and the device scanner pass on.
bool ZYL4DeviceTraitAnalogAudioOut(ZYL4DeviceID device);  // analog audio is one bidirectional unit
bool ZYL4DeviceTraitFlag1(ZYL4DeviceID device);
bool ZYL4DeviceTraitFlag2(ZYL4DeviceID device);
bool ZYL4DeviceTraitFlag4(ZYL4DeviceID device);  // gates two SDI output controls
bool ZYL4DeviceTraitFlag7(ZYL4DeviceID device);  // has AES audio inputs
bool ZYL4DeviceTraitFlag11(ZYL4DeviceID device);
bool ZYL4DeviceTraitFlag13(ZYL4DeviceID device);
bool ZYL4DeviceTraitFlag14(ZYL4DeviceID device);
bool ZYL4DeviceTraitFlag15(ZYL4DeviceID device);  // LTC can share the reference connector
bool ZYL4DeviceTraitFlag16(ZYL4DeviceID device);
bool ZYL4DeviceTraitFlag21(ZYL4DeviceID device);
bool ZYL4DeviceTraitFlag25(ZYL4DeviceID device);
bool ZYL4DeviceTraitFlag27(ZYL4DeviceID device);
bool ZYL4DeviceTraitFlag28(ZYL4DeviceID device);
bool ZYL4DeviceTraitFlag29(ZYL4DeviceID device);
bool ZYL4DeviceTraitFlag30(ZYL4DeviceID device);
bool ZYL4DeviceTraitFlag32(ZYL4DeviceID device);
bool ZYL4DeviceTraitFlag33(ZYL4DeviceID device);
bool ZYL4DeviceTraitFlag34(ZYL4DeviceID device);
bool ZYL4DeviceTraitFlag42(ZYL4DeviceID device);
bool ZYL4DeviceTraitFlag43(ZYL4DeviceID device);
bool ZYL4DeviceTraitScannerA(ZYL4DeviceID device);
bool ZYL4DeviceTraitScannerB(ZYL4DeviceID device);  // SDI outputs take a second data stream
bool ZYL4DeviceTraitScannerC(ZYL4DeviceID device);  // can play out a key signal
bool ZYL4DeviceTraitScannerD(ZYL4DeviceID device);
bool ZYL4DeviceTraitScannerE(ZYL4DeviceID device);

// Counts and hardware values. Audio inputs and outputs are counted in channels.
uint16_t ZYL4DeviceAudioChannelLimit(ZYL4DeviceID device);  // channels per audio system
uint16_t ZYL4DeviceCountOfAESAudioIn(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfAESAudioOut(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfAnalogAudioIn(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfAnalogAudioOut(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfAnalogVideoIn(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfAnalogVideoOut(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfAudioSystems(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfCSCs(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfEmbeddedAudioIn(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfEmbeddedAudioOut(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfFrameStores(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfHDMIAudioIn(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfHDMIAudioOut(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfHDMIIn(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfHDMIOut(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfLTCIn(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfLTCOut(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfLUTs(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfMixers(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfSDIIn(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfSDIOut(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfSerialPorts(ZYL4DeviceID device);
uint16_t ZYL4DeviceCountOfUpDownConverters(ZYL4DeviceID device);
uint32_t ZYL4DeviceCountOfVideoChannels(ZYL4DeviceID device);
uint32_t ZYL4DeviceHDMIGeneration(ZYL4DeviceID device);  // 1 to 4; 0 without HDMI
uint32_t ZYL4DeviceLUTGeneration(ZYL4DeviceID device);
uint32_t ZYL4DeviceTopRegisterNumber(ZYL4DeviceID device);

uint16_t ZYL4DeviceTraitCount1(ZYL4DeviceID device);
uint16_t ZYL4DeviceTraitCount2(ZYL4DeviceID device);
uint32_t ZYL4DeviceTraitCount7(ZYL4DeviceID device);
uint32_t ZYL4DeviceTraitCount8(ZYL4DeviceID device);
uint32_t ZYL4DeviceTraitCount10(ZYL4DeviceID device);
uint32_t ZYL4DeviceTraitCount11(ZYL4DeviceID device);  // 2: the converter also takes frame rates
uint16_t ZYL4DeviceTraitCount12(ZYL4DeviceID device);  // 4K down-converters
uint16_t ZYL4DeviceTraitCount20(ZYL4DeviceID device);
uint16_t ZYL4DeviceTraitCount34(ZYL4DeviceID device);
uint16_t ZYL4DeviceTraitCount35(ZYL4DeviceID device);  // external reference inputs
uint16_t ZYL4DeviceTraitCount40(ZYL4DeviceID device);
uint16_t ZYL4DeviceTraitCount41(ZYL4DeviceID device);

// Frame memory is cut into units of this size; a large raster or a deep pixel format takes several.
constexpr uint32_t kFrameUnitBytes = 0x800000;

uint32_t ZYL4DeviceFrameMemoryBytes(ZYL4DeviceID device);
uint32_t ZYL4DeviceBaseFrameBytes(ZYL4DeviceID device);   // one unit, whatever the device
bool ZYL4DeviceReservesAudioFrames(ZYL4DeviceID device);  // the audio buffers lie in the top units

// The units that video may use. The reduced counts stop at 0.
uint32_t ZYL4DeviceCountOfFrames(ZYL4DeviceID device);
uint32_t ZYL4DeviceFrameCountLessTwo(ZYL4DeviceID device);
uint32_t ZYL4DeviceFrameCountLessAudio(ZYL4DeviceID device);  // less one per audio system

// The size of one frame buffer of that raster and pixel format; one unit for an unknown device.
uint32_t ZYL4DeviceFrameBytesFor(ZYL4DeviceID device, ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat);

// How many such frame buffers may be addressed. This is the card's own rule, not the memory divided by the size above.
uint32_t ZYL4DeviceCountOfFramesFor(ZYL4DeviceID device, ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat);
uint32_t ZYL4DeviceFrameCountForLessOne(ZYL4DeviceID device, ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat);
uint32_t ZYL4DeviceFrameCountForLessTwo(ZYL4DeviceID device, ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat);

bool ZYL4DeviceHasWidget(ZYL4DeviceID device, ZYL4WidgetCode widget);
bool ZYL4DeviceHasInputConnector(ZYL4DeviceID device, ZYL4InputConnectorCode connector);

// SDI connectors by generation; `index` is 0 for the first connector.
bool ZYL4DeviceHasPlainSDIInput(ZYL4DeviceID device, uint16_t index);
bool ZYL4DeviceHas3GSDIInput(ZYL4DeviceID device, uint16_t index);
bool ZYL4DeviceHas12GSDIInput(ZYL4DeviceID device, uint16_t index);
bool ZYL4DeviceHasAnySDIInput(ZYL4DeviceID device, uint16_t index);
bool ZYL4DeviceHas3GSDIOutput(ZYL4DeviceID device, uint16_t index);

bool ZYL4DeviceAcceptsConverterMode(ZYL4DeviceID device, ZYL4ConverterModeCode mode);
bool ZYL4DeviceAcceptsKeyerMode(ZYL4DeviceID device, ZYL4KeyerModeCode mode);
bool ZYL4DeviceAcceptsPixelFormat(ZYL4DeviceID device, ZYL4FbfCode pixelFormat);
bool ZYL4DeviceAcceptsVideoFormat(ZYL4DeviceID device, ZYL4VideoFormatCode format);

// Whether the device runs any video format with these parts. VANC lines in the geometry are ignored.
bool DeviceSupportsRateGeometryStandard(ZYL4DeviceID device, ZYL4FrameRateCode rate, ZYL4GeometryCode geometry,
                                        ZYL4StandardCode standard);

// The bits of the mask that DeviceIDsWithFeatures takes.
constexpr uint32_t kDevicesWithCapture = 0x0001;
constexpr uint32_t kDevicesWithPlayout = 0x0002;
constexpr uint32_t kDevicesWithSDI = 0x0004;
constexpr uint32_t kDevicesWithHDMI = 0x0008;
constexpr uint32_t kDevicesWithAnalogVideo = 0x0010;
constexpr uint32_t kDevicesWithIPVideo = 0x0020;
constexpr uint32_t kDevicesInBoxes = 0x0040;
constexpr uint32_t kDevicesWithQuadFrames = 0x0080;
constexpr uint32_t kDevicesWith12GSDI = 0x0C00;  // either bit will do
constexpr uint32_t kDevicesWithAncEngines = 0x1000;
constexpr uint32_t kDevicesWithBypassRelays = 0x2000;
constexpr uint32_t kAllDevices = 0xFFFF;

// The known models that have at least one of the features, in the order of the model table (not ascending).
std::vector<ZYL4DeviceID> DeviceIDsWithFeatures(uint32_t featureMask);
