/*
 * Builds a list of records, one for each card that opens and reports a device ID, and answers
 * questions from that list. A scan opens the cards by index and turns each into a record, whose
 * feature fields come from the device ID alone, while some identity and audio fields are read from
 * the open card. Lookups use the stored list, so they show the state at the last scan unless a
 * rescan is asked for. A record's place in the list can differ from its card's index, which
 * matters to lookups by position.
 */
#include "card/device_scanner.h"

#include <algorithm>
#include <limits>
#include <new>

#include "card/card.h"
#include "foundation/models/capabilities.h"
#include "foundation/system/text.h"
#include "regdb/fields/audio_fields.h"
#include "regdb/register_numbers.h"

namespace {

// The card must be open, since its index, slot, serial number and audio state are read here. The
// ID is stored first because both fill functions take it from the record.
ZYL4ScannedDevice DescribeCard(const CZYL4Card& card, ZYL4DeviceID id) {
    ZYL4ScannedDevice device;
    device.deviceID = id;
    device.deviceIndex = card.GetDeviceIndex();
    device.pciSlot = card.GetPciSlot();
    device.serialNumber = card.GetSerialNumber64();
    // Partner products go by the model's display name, the others by its compact one.
    device.label = Concat(DeviceModelText(id, card.IsOemVariant()), " - ", device.deviceIndex);
    // Slot 0 counts as no known slot and adds nothing. A card with index 1 in slot 3 gets a label
    // ending in " - 1, Slot 3".
    if (device.pciSlot != 0) device.label += Concat(", Slot ", device.pciSlot);
    CZYL4DeviceScanner::FillFeatureFields(device);
    CZYL4DeviceScanner::FillAudioFields(device, card);
    return device;
}

}  // namespace

CZYL4DeviceScanner::CZYL4DeviceScanner(bool scanNow) {
    if (scanNow) ScanDevices();
}

void CZYL4DeviceScanner::ScanDevices() {
    devices.clear();
    // The bound keeps the 16-bit index from wrapping: the last value tried is 65534, so the loop
    // ends even if every index opens.
    for (uint16_t index = 0; index < std::numeric_limits<uint16_t>::max(); ++index) {
        CZYL4Card card;
        // A gap in the indices ends the scan, so cards beyond it are not listed.
        if (!card.Open(index)) break;
        const ZYL4DeviceID id = card.GetDeviceID();
        // Skipping a card shifts the later ones: if card 0 has no ID, card 1 is stored at position
        // 0.
        if (id != DEVICE_ID_NONE) devices.push_back(DescribeCard(card, id));
    }
}

// Compares only the ID, so several cards of the same model count as one match. Without `rescan`
// the answer comes from the last scan, and is false if there was none.
bool CZYL4DeviceScanner::HasDeviceID(ZYL4DeviceID id, bool rescan) {
    if (rescan) ScanDevices();
    return std::ranges::find(devices, id, &ZYL4ScannedDevice::deviceID) != devices.end();
}

// A position past the end leaves `device` untouched, whereas an index mismatch is found only after
// the copy. With card 1 at position 0, asking for position 0 fills `device` and still answers
// false.
bool CZYL4DeviceScanner::CopyDeviceAt(uint32_t position, ZYL4ScannedDevice& device, bool rescan) {
    if (rescan) ScanDevices();
    if (position >= DeviceCount()) return false;
    device = devices[position];
    return device.deviceIndex == position;
}

// Orders by device index in ascending order; records with equal indices keep their relative order.
void CZYL4DeviceScanner::SortByIndex() { std::ranges::stable_sort(devices, {}, &ZYL4ScannedDevice::deviceIndex); }

// Replaces the whole list with the other scanner's records without opening any card. Returning the
// scanner allows chained calls.
CZYL4DeviceScanner& CZYL4DeviceScanner::CopyFrom(const CZYL4DeviceScanner& other) {
    CopyDevicesFrom(other);
    return *this;
}

// Needs no open card: every value is looked up from the device ID, so two cards with the same ID
// get the same features.
void CZYL4DeviceScanner::FillFeatureFields(ZYL4ScannedDevice& device) {
    const ZYL4DeviceID id = device.deviceID;
    device.sdiInputCount = ZYL4DeviceCountOfSDIIn(id);
    device.sdiOutputCount = ZYL4DeviceCountOfSDIOut(id);
    device.analogVideoInputCount = ZYL4DeviceCountOfAnalogVideoIn(id);
    device.analogVideoOutputCount = ZYL4DeviceCountOfAnalogVideoOut(id);
    device.hdmiInputCount = ZYL4DeviceCountOfHDMIIn(id);
    device.hdmiOutputCount = ZYL4DeviceCountOfHDMIOut(id);
    device.upDownConverterCount = ZYL4DeviceCountOfUpDownConverters(id);
    device.traitCount34 = ZYL4DeviceTraitCount34(id);
    device.traitCount20 = ZYL4DeviceTraitCount20(id);
    // Asks the same question as `upDownConverterCount`, so a change to one must be made to both to
    // keep them equal.
    device.upDownConverterCount2 = ZYL4DeviceCountOfUpDownConverters(id);
    device.traitCount2 = ZYL4DeviceTraitCount2(id);

    device.traitFlag13 = ZYL4DeviceTraitFlag13(id);
    device.neverFlag1 = ZYL4DeviceAnswersNever(id);
    device.dvcProHD = ZYL4DeviceOffersDVCProHD(id);
    device.neverFlag2 = ZYL4DeviceAnswersNever(id);
    device.hdv = ZYL4DeviceOffersHDV(id);
    device.traitFlag25 = ZYL4DeviceTraitFlag25(id);
    device.traitFlag28 = ZYL4DeviceTraitFlag28(id);
    device.traitScannerB = ZYL4DeviceTraitScannerB(id);
    device.traitScannerA = ZYL4DeviceTraitScannerA(id);
    device.traitFlag21 = ZYL4DeviceTraitFlag21(id);
    device.traitScannerC = ZYL4DeviceTraitScannerC(id);
    device.traitFlag11 = ZYL4DeviceTraitFlag11(id);
    device.traitFlag2 = ZYL4DeviceTraitFlag2(id);
    device.quadFrames = ZYL4DeviceOffersQuadFrames(id);
    device.quadQuadFrames = ZYL4DeviceOffersQuadQuadFrames(id);
    device.ancEngines = ZYL4DeviceOffersAncEngines(id);
    device.neverFlag3 = ZYL4DeviceAnswersNever(id);
    // Asks about output 0 only; the other outputs may differ.
    device.firstOutput3G = ZYL4DeviceHas3GSDIOutput(id, 0);
    device.sdi12G = ZYL4DeviceOffers12GSDI(id);
    device.ipVideo = ZYL4DeviceOffersIPVideo(id);
    device.bidirectionalSDI = ZYL4DeviceOffersBidirectionalSDI(id);
    device.ltcInput = ZYL4DeviceCountOfLTCIn(id) != 0;
    device.ltcOutput = ZYL4DeviceCountOfLTCOut(id) != 0;
    device.traitFlag15 = ZYL4DeviceTraitFlag15(id);
    device.traitScannerE = ZYL4DeviceTraitScannerE(id);
    device.traitScannerD = ZYL4DeviceTraitScannerD(id);
    device.independentChannels = ZYL4DeviceOffersIndependentChannels(id);

    // The count is narrowed to 16 bits to fit the field.
    device.traitCount8 = static_cast<uint16_t>(ZYL4DeviceTraitCount8(id));
    device.serialPortCount = ZYL4DeviceCountOfSerialPorts(id);
    device.traitCount10 = ZYL4DeviceTraitCount10(id);
}

// The channel counts come from the device ID, but the AES source depends on a register, so the
// card must be open.
void CZYL4DeviceScanner::FillAudioFields(ZYL4ScannedDevice& device, const CZYL4Card& card) {
    const ZYL4DeviceID id = device.deviceID;
    device.analogAudioInputChannels = ZYL4DeviceCountOfAnalogAudioIn(id);
    device.aesAudioInputChannels = ZYL4DeviceCountOfAESAudioIn(id);
    device.embeddedAudioInputChannels = ZYL4DeviceCountOfEmbeddedAudioIn(id);
    device.hdmiAudioInputChannels = ZYL4DeviceCountOfHDMIAudioIn(id);
    device.analogAudioOutputChannels = ZYL4DeviceCountOfAnalogAudioOut(id);
    device.aesAudioOutputChannels = ZYL4DeviceCountOfAESAudioOut(id);
    device.embeddedAudioOutputChannels = ZYL4DeviceCountOfEmbeddedAudioOut(id);
    device.hdmiAudioOutputChannels = ZYL4DeviceCountOfHDMIAudioOut(id);

    // The lists are emptied first so that filling the same record twice does not double their
    // entries.
    device.sampleRates.clear();
    device.channelCounts.clear();
    device.bitsPerSample.clear();
    device.audioSources.clear();
    device.audioDestinations.clear();
    device.audioSystemCount = ZYL4DeviceCountOfAudioSystems(id);
    // Without an audio system the five lists stay empty, though the channel counts above are
    // already set.
    if (device.audioSystemCount == 0) return;

    device.sampleRates.push_back(48000);
    if (ZYL4DeviceOffers96kAudio(id)) device.sampleRates.push_back(96000);
    // `channelCounts` stays empty for a device without eight-channel audio, so readers must not
    // assume a first entry.
    if (ZYL4DeviceOffersEightChannelAudio(id)) device.channelCounts.push_back(8);
    device.bitsPerSample.push_back(32);
    device.audioSources.push_back(kScannedAudioSourceSdi);
    // Offered only if the card reports AES input at the time of the scan; a later change shows up
    // after a rescan.
    if (card.IsFieldSet(kAudioAesInputPresent)) device.audioSources.push_back(kScannedAudioSourceAes);
    if (ZYL4DeviceOffersAnalogAudioIn(id)) device.audioSources.push_back(kScannedAudioSourceAnalog);
    device.audioDestinations.push_back(kScannedAudioDestination);
}

// Tries every code from 0 to `kLastVideoFormat` inclusive, so a format added beyond that constant
// is not found until the constant moves.
bool CZYL4DeviceScanner::AcceptedVideoFormats(ZYL4DeviceID id, std::set<ZYL4VideoFormatCode>& formats) {
    formats.clear();
    try {
        for (uint32_t code = 0; code <= kLastVideoFormat; ++code) {
            const auto format = static_cast<ZYL4VideoFormatCode>(code);
            if (ZYL4DeviceAcceptsVideoFormat(id, format)) formats.insert(format);
        }
    } catch (const std::bad_alloc&) {
        // Drops the formats gathered so far, so a caller never takes a partial set for the full
        // answer.
        formats.clear();
        return false;
    }
    return true;
}
