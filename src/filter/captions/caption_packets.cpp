#include "filter/captions/caption_packets.h"

#include <algorithm>
#include <numeric>

#include "anc/smpte291.h"
#include "foundation/system/bits.h"

namespace {

struct CdpRate {
    ZYL4FrameRateCode rate;
    uint8_t code;      // cdp_frame_rate
    uint8_t triplets;  // cc_count
    bool onePairAFrame;
};

// At the nominal rates each row comes to 600 triplets a second: 24 x 25, 25 x 24, 30 x 20, 50 x 12
// and 60 x 10.
constexpr CdpRate kCdpRates[] = {
    {ZYL4_FRAMERATE_2398, 1, 25, false}, {ZYL4_FRAMERATE_2400, 2, 25, false}, {ZYL4_FRAMERATE_2500, 3, 24, false},
    {ZYL4_FRAMERATE_2997, 4, 20, false}, {ZYL4_FRAMERATE_3000, 5, 20, false}, {ZYL4_FRAMERATE_5000, 6, 12, true},
    {ZYL4_FRAMERATE_5994, 7, 10, true},  {ZYL4_FRAMERATE_6000, 8, 10, true},
};

constexpr uint16_t kCdpIdentifier = 0x9669;
constexpr uint8_t kCdpRateReservedBits = 0x0F;
constexpr uint8_t kCdpFlags = 0x43;  // ccdata_present, caption_service_active and a reserved bit.
constexpr uint8_t kCdpDataSection = 0x72;
constexpr uint8_t kCdpCountMarkerBits = 0xE0;
constexpr uint8_t kCdpFooter = 0x74;
// Seven bytes of header, two that open the data section, and four of footer: its mark, the counter
// again and the checksum.
constexpr size_t kCdpBytesBesideTriplets = 13;

// The first byte of a triplet: marker bits, cc_valid, and cc_type, which for a CEA-608 pair is its field.
constexpr uint8_t kTripletMarkerBits = 0xF8;
constexpr uint8_t kTripletValid = 0x04;
constexpr uint8_t kTripletFiller = 0xFA;
constexpr size_t kTripletBytes = 3;

// The stretches of blanking in the waveform. The second holds the two start bits that are 0.
constexpr size_t kSamplesBeforeRunIn = 14;
constexpr size_t kSamplesAfterRunIn = 46;

// Appends to a packet's data.
class DataWriter {
public:
    explicit DataWriter(CaptionPacket& packet) : packet(packet) {}

    void Put(uint8_t byte, size_t times = 1) {
        while (times-- > 0) packet.bytes[end++] = byte;
    }
    void Put(std::span<const uint8_t> bytes) {
        for (const uint8_t byte : bytes) Put(byte);
    }
    void PutPair(uint16_t pair) {
        Put(pair & 0xFF);
        Put(pair >> 8);
    }
    void PutBigEndian(uint16_t value) { PutPair(ByteSwap16(value)); }

    size_t Count() const { return end - CaptionPacket::kData; }
    // The return type cuts the sum to its low eight bits, which is the checksum's modulo 256.
    uint8_t SumFrom(size_t first) const { return std::accumulate(&packet.bytes[first], &packet.bytes[end], 0); }

    // Puts the header in front of the data and the checksum behind it.
    void Seal(uint8_t sdid) {
        std::ranges::copy(kAncDataFlag, packet.bytes.begin());
        packet.bytes[CaptionPacket::kDid] = kCaptionDid;
        packet.bytes[CaptionPacket::kSdid] = sdid;
        // Read before the checksum is put, because that byte is not part of the count. The
        // checksum in turn covers this field, so it must come last.
        packet.bytes[CaptionPacket::kDataCount] = Count();
        Put(SumFrom(CaptionPacket::kDid));
    }

private:
    CaptionPacket& packet;
    size_t end = CaptionPacket::kData;
};

void PutTriplet(DataWriter& data, const CaptionPairs& pairs, size_t field) {
    // Field 0 gives 0xFC with a caption and 0xF8 without; field 1 gives 0xFD and 0xF9.
    data.Put(kTripletMarkerBits | (pairs[field] != 0 ? kTripletValid : 0) | field);
    data.PutPair(pairs[field] != 0 ? pairs[field] : PairWithParity(0));
}

}  // namespace

HRESULT Cea608Packet(const CaptionPairs& pairs, bool firstField, uint8_t lineValue, CaptionPacket& packet) {
    packet = {};
    const uint16_t pair = pairs[firstField ? 0 : 1];
    if (pair == 0) return S_FALSE;

    DataWriter data(packet);
    data.Put((firstField ? kCea608FieldFlag : 0) | (lineValue & kCea608LineMask));
    data.PutPair(pair);
    data.Seal(kCea608Sdid);
    return S_OK;
}

HRESULT Cea708Cdp(const CaptionPairs& pairs, ZYL4FrameRateCode rate, bool captionFrame, uint16_t counter,
                  CaptionPacket& packet) {
    packet = {};
    const auto* cdp = std::ranges::find(kCdpRates, rate, &CdpRate::rate);
    if (cdp == std::end(kCdpRates)) return E_FAIL;

    // Below 50 frames a second the range is 0 to 1 and both pairs go out. Above, it is one field
    // alone, so a pair waiting in the other field does not keep this frame from returning S_FALSE.
    const size_t firstField = cdp->onePairAFrame && !captionFrame ? 1 : 0;
    const size_t lastField = cdp->onePairAFrame ? firstField : 1;
    if (pairs[firstField] == 0 && pairs[lastField] == 0) return S_FALSE;

    DataWriter data(packet);
    data.PutBigEndian(kCdpIdentifier);
    // The length of the whole CDP, its checksum included: 13 + 3 x 20 = 73 bytes at 29.97.
    data.Put(kCdpBytesBesideTriplets + kTripletBytes * cdp->triplets);
    data.Put(cdp->code << 4 | kCdpRateReservedBits);
    data.Put(kCdpFlags);
    data.PutBigEndian(counter);

    data.Put(kCdpDataSection);
    data.Put(kCdpCountMarkerBits | cdp->triplets);
    for (size_t field = firstField; field <= lastField; ++field) PutTriplet(data, pairs, field);
    // Fills up to the fixed count: 18 fillers after two pairs at 29.97, 9 after one at 59.94.
    for (size_t triplet = lastField - firstField + 1; triplet < cdp->triplets; ++triplet) {
        data.Put(kTripletFiller);
        data.PutPair(0);
    }

    data.Put(kCdpFooter);
    data.PutBigEndian(counter);
    // Makes all bytes of the CDP add up to 0 modulo 256. It has to be in place before Seal, which
    // counts and sums it as data.
    data.Put(-data.SumFrom(CaptionPacket::kData));
    data.Seal(kCea708Sdid);
    return S_OK;
}

HRESULT Line21Waveform(const CaptionPairs& pairs, bool firstField, CaptionPacket& packet) {
    packet = {};
    const uint16_t pair = pairs[firstField ? 0 : 1];
    if (pair == 0) return S_FALSE;

    DataWriter samples(packet);
    bool level = false;
    // Puts the edge from the previous level first, then holds the new one; level carries over from
    // bit to bit.
    const auto putBit = [&](bool bit, size_t length) {
        samples.Put(Line21LevelChange(level, bit));
        samples.Put(bit ? kLine21High : kLine21Low, length);
        level = bit;
    };

    samples.Put(kLine21Low, kSamplesBeforeRunIn);
    for (size_t cycle = 0; cycle < kLine21RunInCycles; ++cycle) samples.Put(kLine21RunInCycle);
    samples.Put(kLine21Low, kSamplesAfterRunIn);
    // The third start bit, the one that is 1.
    putBit(true, kLine21LevelSamples);
    // Lowest bit first, so the pair's first byte, in the low half, goes out first and each parity
    // bit ends its byte.
    for (unsigned bit = 0; bit < 16; ++bit) putBit(Bit(PairWithParity(pair), bit), kLine21LevelSamples);
    // Length 0 adds just the edge down to low, needed when the last bit was high.
    putBit(false, 0);
    // Pads to the full line. What came before must fit in kLine21Samples, or the unsigned
    // difference would wrap.
    samples.Put(kLine21Low, kLine21Samples - samples.Count());

    // Includes the overhead although no header or checksum is written, so that Data() spans
    // exactly the samples.
    packet.explicitLength = CaptionPacket::kWaveformLength;
    return S_OK;
}
