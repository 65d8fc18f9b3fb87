// ZYL4ScannedDevice: what the device scanner reports about one card.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/models/device_id.h"
#include "foundation/system/bits.h"

// The entries of `audioSources` and `audioDestinations`.
inline constexpr uint32_t kScannedAudioSourceSdi = FourCharCode("isdi");
inline constexpr uint32_t kScannedAudioSourceAes = FourCharCode("iaes");
inline constexpr uint32_t kScannedAudioSourceAnalog = FourCharCode("ialg");
// FourCharCode gets four characters here as well, so the trailing space is part of the code and
// must stay.
inline constexpr uint32_t kScannedAudioDestination = FourCharCode("out ");

// A plain value with no link to an open card. Members have defaults, so a record that is filled in
// part reads as zero, false or empty in the rest, and two fresh records compare equal as long as
// the defaults stay fixed.
struct ZYL4ScannedDevice {
    ZYL4DeviceID deviceID = 0;
    uint32_t deviceIndex = 0;  // what the card is opened by
    uint32_t pciSlot = 0;
    uint64_t serialNumber = 0;
    std::string label;

    uint16_t sdiInputCount = 0;
    uint16_t sdiOutputCount = 0;
    uint16_t analogVideoInputCount = 0;
    uint16_t analogVideoOutputCount = 0;
    uint16_t hdmiInputCount = 0;
    uint16_t hdmiOutputCount = 0;
    uint16_t upDownConverterCount = 0;
    uint16_t traitCount34 = 0;
    uint16_t traitCount20 = 0;
    uint16_t upDownConverterCount2 = 0;
    uint16_t traitCount2 = 0;

    bool traitFlag13 = false;
    bool neverFlag1 = false;
    bool dvcProHD = false;
    bool neverFlag2 = false;
    bool hdv = false;
    bool traitFlag25 = false;
    bool traitFlag28 = false;
    bool traitScannerB = false;
    bool traitScannerA = false;
    bool traitFlag21 = false;
    bool traitScannerC = false;
    bool traitFlag11 = false;
    bool zeroFlag = false;
    bool traitFlag2 = false;
    bool quadFrames = false;
    bool quadQuadFrames = false;
    bool ancEngines = false;
    bool neverFlag3 = false;
    bool firstOutput3G = false;
    bool sdi12G = false;
    bool ipVideo = false;
    bool bidirectionalSDI = false;
    bool ltcInput = false;
    bool ltcOutput = false;
    bool traitFlag15 = false;
    bool traitScannerE = false;
    bool traitScannerD = false;
    bool independentChannels = false;

    // These lists start empty, and their order counts in the comparison below: 48000 before 96000
    // is not equal to 96000 before 48000.
    std::vector<uint32_t> sampleRates;
    std::vector<uint32_t> channelCounts;
    std::vector<uint32_t> bitsPerSample;
    std::vector<uint32_t> audioSources;
    std::vector<uint32_t> audioDestinations;

    uint16_t audioSystemCount = 0;
    uint16_t analogAudioInputChannels = 0;
    uint16_t aesAudioInputChannels = 0;
    uint16_t embeddedAudioInputChannels = 0;
    uint16_t hdmiAudioInputChannels = 0;
    uint16_t analogAudioOutputChannels = 0;
    uint16_t aesAudioOutputChannels = 0;
    uint16_t embeddedAudioOutputChannels = 0;
    uint16_t hdmiAudioOutputChannels = 0;

    uint16_t traitCount8 = 0;
    uint16_t serialPortCount = 0;
    // Wider than the 16-bit counts around it, so a copy into one of their type could lose the
    // upper half.
    uint32_t traitCount10 = 0;

    // Compares member by member, label and index included, so the same card under another index
    // counts as different. A member added to the struct joins the comparison by itself.
    bool operator==(const ZYL4ScannedDevice&) const = default;
};
