// The record of each card model, behind the answers of capabilities.h. For the foundation's own use.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/codes/channel_codes.h"
#include "foundation/codes/control_codes.h"
#include "foundation/codes/video_codes.h"
#include "foundation/codes/video_format_codes.h"
#include "foundation/codes/widget_codes.h"
#include "foundation/models/code_set.h"
#include "foundation/models/device_id.h"

// Each is read by the yes/no answer of like name; the two named for their meaning, by the answer in their comment.
enum class ModelFeature : uint8_t {
    k12GSDI,
    k425Mux,
    k96kAudio,
    kAnalogAudioIn,
    kAnalogVideoIn,
    kAnalogVideoOut,
    kAncEngines,
    kAudioChannelMap,
    kAudioDelay,
    kBidirectionalSDI,
    kBitfileDateTime,
    kBoxUnit,
    kBypassRelays,
    kCPLDStatusA,
    kCPLDStatusB,
    kCSCMethods,
    kCapture,
    kDVCProHD,
    kEightChannelAudio,
    kFrameSizeOverride,
    kHDMIHDROut,
    kHDV,
    kIPVideo,
    kIndependentChannels,
    kJPEG2000,
    kPlayout,
    kQuadFrames,
    kQuadQuadFrames,
    kSDIErrorCounters,
    kSDIInputStatusWords,
    kST2110,
    kSerialPortSetup,
    kTraitAnalogAudioOut,
    kFlag1,
    kFlag2,
    kFlag4,
    kAesAudioInputs,  // ZYL4DeviceTraitFlag7
    kFlag11,
    kFlag13,
    kFlag14,
    kLtcOnReference,  // ZYL4DeviceTraitFlag15
    kFlag16,
    kFlag21,
    kFlag25,
    kFlag27,
    kFlag28,
    kFlag29,
    kFlag30,
    kFlag32,
    kFlag33,
    kFlag34,
    kFlag42,
    kFlag43,
    kScannerA,
    kScannerB,
    kScannerC,
    kScannerD,
    kScannerE,
    kCount,
};

// What the size of a frame buffer depends on. Sizing by pixel format takes the raster into account as well.
enum class FrameSizing : uint8_t { kOneUnit, kByRaster, kByPixelFormat };

using FeatureSet = CodeSet<ModelFeature, static_cast<uint32_t>(ModelFeature::kCount)>;
using WidgetSet = CodeSet<ZYL4WidgetCode, kWidgetCount>;
using ConnectorSet = CodeSet<ZYL4InputConnectorCode, ZYL4_INPUTSOURCE_INVALID>;
using ConverterModeSet = CodeSet<ZYL4ConverterModeCode, ZYL4_CONVERT_NONE>;
using PixelFormatSet = CodeSet<ZYL4FbfCode, ZYL4_FBF_INVALID>;
using VideoFormatSet = CodeSet<ZYL4VideoFormatCode, kLastVideoFormat + 1>;

struct CardModel {
    struct FrameMemory {
        uint32_t bytes = 0;
        FrameSizing sizing = FrameSizing::kOneUnit;
        bool reservesAudioFrames = false;
        uint8_t fixedFrameCount = 0;  // only where no audio frames are reserved
    };

    struct VideoCounts {
        uint8_t channels = 0;
        uint8_t frameStores = 0;
        uint8_t sdiIn = 0;
        uint8_t sdiOut = 0;
        uint8_t hdmiIn = 0;
        uint8_t hdmiOut = 0;
        uint8_t analogIn = 0;
        uint8_t analogOut = 0;
        uint8_t hdmiGeneration = 0;
    };

    struct BlockCounts {
        uint8_t cscs = 0;
        uint8_t luts = 0;
        uint8_t lutGeneration = 0;
        uint8_t mixers = 0;
        uint8_t converters = 0;
        uint8_t serialPorts = 0;
        uint8_t ltcIn = 0;
        uint8_t ltcOut = 0;
    };

    struct AudioCounts {
        uint8_t systems = 0;
        uint8_t channelLimit = 0;
        uint8_t embeddedIn = 0;
        uint8_t embeddedOut = 0;
        uint8_t aesIn = 0;
        uint8_t aesOut = 0;
        uint8_t analogIn = 0;
        uint8_t analogOut = 0;
        uint8_t hdmiIn = 0;
        uint8_t hdmiOut = 0;
    };

    struct TraitCounts {
        uint8_t count1 = 0;
        uint8_t count2 = 0;
        uint8_t count8 = 0;
        uint32_t count10 = 0;
        uint8_t converterKind = 0;  // 2: the converter also takes frame rates
        uint8_t downConverters4K = 0;
        uint8_t count20 = 0;
        uint8_t count34 = 0;
        uint8_t referenceInputs = 0;  // external ones
        uint8_t count40 = 0;
        uint8_t count41 = 0;
    };

    ZYL4DeviceID id = DEVICE_ID_NONE;
    uint16_t topRegister = 0;
    uint8_t flashLayout = 0;  // 1 to 4; 0 for none of them
    FrameMemory memory{};
    VideoCounts video{};
    BlockCounts blocks{};
    AudioCounts audio{};
    TraitCounts traits{};
    FeatureSet features{};
    WidgetSet widgets{};
    ConnectorSet connectors{};
    ConverterModeSet converterModes{};
    uint8_t keyerModeCount = 0;  // the modes below this are accepted
    PixelFormatSet pixelFormats{};
    VideoFormatSet videoFormats{};
};

std::span<const CardModel> KnownModels();

// An unknown ID gets a record that has nothing and whose ID is DEVICE_ID_NONE.
const CardModel& ModelOf(ZYL4DeviceID device);
