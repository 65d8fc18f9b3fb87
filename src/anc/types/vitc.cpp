/*
 * Turns a timecode into the sampled waveform of one video line and back. EncodeLine joins each
 * digit nibble with its binary group into a byte and sends it through WaveformWriter behind two
 * sync bits; DecodeLine takes the bytes back from WaveformReader. Both keep a running CRC over all
 * bits, sync bits included, and what is left of it at the end of the line tells the VITC type.
 * DecodePayload and EncodePayload wrap these two for the packet's own payload.
 */
#include "anc/types/vitc.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "foundation/system/bits.h"

namespace {

// RecognizePacket accepts these two lines only, and a new packet starts on the first.
constexpr uint16_t kField1Line = 14;
constexpr uint16_t kField2Line = 277;

constexpr size_t kLineSamples = 720;
constexpr uint8_t kLow = 16;
constexpr uint8_t kHigh = 192;
// Just under 104, the middle sample of the four-sample changes, so that sample counts as high
// whether the level rises or falls.
constexpr uint8_t kThreshold = 102;

// Nine groups of two sync bits, 1 and 0, and a byte. The last byte is the CRC.
constexpr size_t kDataGroups = 8;
constexpr size_t kGroups = kDataGroups + 1;

// A bit lasts 7.5 samples, so bits are written in pairs of 15: each a change of level, of four samples and of three,
// and four samples at its own level. The changes are indexed [from][to].
constexpr uint8_t kFirstBitChange[2][2][4] = {{{16, 16, 16, 16}, {42, 104, 166, 192}},
                                              {{166, 104, 42, 16}, {192, 192, 192, 192}}};
constexpr uint8_t kSecondBitChange[2][2][3] = {{{16, 16, 16}, {60, 148, 192}}, {{148, 60, 16}, {192, 192, 192}}};
// A pair takes 4 + 4 + 3 + 4 = 15 samples.
constexpr size_t kLevelSamples = 4;
constexpr size_t kSamplesBeforeWaveform = 26;
// 26 samples of black, nine groups of five pairs at 15 samples (675), and four samples for the
// return to black: 26 + 675 + 4 = 705.
constexpr size_t kWaveformEnd = 705;

struct VitcClass {
    QORVitcType type;
    uint8_t remainder;  // of the CRC over the whole line
    std::string_view text;
};

// QORVitcType_None has no entry, so looking it up gives null. SetVitcType therefore refuses it,
// and EncodeLine falls back to remainder 0, the same as for a timecode.
constexpr VitcClass kVitcClasses[] = {
    {QORVitcType_Timecode, 0x00, "timecode (CRC=0x00)"},
    {QORVitcType_FilmData, 0xFF, "RP-201 Film Data (CRC=0xFF)"},
    {QORVitcType_ProductionData, 0x0F, "RP-201 Prod Data (CRC=0x0F)"},
};

template <class Value>
const VitcClass* FindClass(Value VitcClass::*member, Value value) {
    const auto* found = std::ranges::find(kVitcClasses, value, member);
    return found != std::end(kVitcClasses) ? found : nullptr;
}

// The polynomial is x^8 + 1.
uint8_t CrcAfter(uint8_t crc, bool bit) { return crc << 1 | (bit != Bit(crc, 7) ? 1 : 0); }

// Writes bits from left to right. Each change of level depends on the bit before it, so the pairs
// must come in line order, with ReturnToBlack last. The span must hold kWaveformEnd samples;
// EncodeLine checks that.
class WaveformWriter {
public:
    explicit WaveformWriter(std::span<uint8_t> samples) : next(samples.begin() + kSamplesBeforeWaveform) {
        // Black everywhere first: this gives the lead-in and whatever follows the waveform.
        std::ranges::fill(samples, kLow);
    }

    uint8_t Crc() const { return crc; }

    void PutSync() { PutPair(true, false); }

    void PutPair(bool first, bool second) {
        // Here level is still the last bit of the previous pair. From black, the pair 1, 0 gives
        // 42, 104, 166, 192, four samples of 192, then 148, 60, 16 and four samples of 16.
        PutBit(kFirstBitChange[level][first], first);
        PutBit(kSecondBitChange[first][second], second);
    }

    // Falls from a final 1 in four steps; after a final 0 it just writes black again.
    void ReturnToBlack() { std::ranges::copy(kFirstBitChange[level][false], next); }

private:
    void PutBit(std::span<const uint8_t> change, bool bit) {
        next = std::fill_n(std::ranges::copy(change, next).out, kLevelSamples, bit ? kHigh : kLow);
        level = bit;
        crc = CrcAfter(crc, bit);
    }

    std::span<uint8_t>::iterator next;
    bool level = false;
    uint8_t crc = 0;
};

// Follows a waveform bit by bit, and finds its timing again at the falling edge between each two sync bits.
class WaveformReader {
public:
    explicit WaveformReader(std::span<const uint8_t> samples) : samples(samples) {}

    uint8_t Crc() const { return crc; }

    // Moves to the middle of the first sync bit.
    bool FindStart() {
        constexpr size_t kLastBlack = 10;
        constexpr size_t kLatestEdge = 29;
        constexpr size_t kEdgeToMiddle = 3;

        // In EncodeLine's waveform the rise starts at sample 26 with 42, and 27 is the first above
        // the threshold, so the edge is 27 and the reader stands at 30.
        const std::optional<size_t> edge = Find(true, kLastBlack, kLatestEdge);
        // A high sample already at 10 means there was no black before the edge, and a low one
        // within the next three means a spike rather than a bit.
        if (!edge || *edge == kLastBlack || Find(false, *edge, *edge + kEdgeToMiddle)) return false;
        position = *edge + kEdgeToMiddle;
        return true;
    }

    // From the middle of one group's first sync bit to that of the next.
    std::optional<uint8_t> ReadGroup() {
        constexpr size_t kShortBit = 7;
        constexpr size_t kLongBit = 8;
        constexpr size_t kEdgeToData = 11;

        // Timing errors cannot add up along the line, since each group is measured from its own
        // edge. In the example above the edge is at 35, and 35 + 11 = 46 lies within the first
        // data bit's level samples, 45 to 48.
        const std::optional<size_t> edge = Find(false, position + 1, position + kShortBit);
        if (!edge) return std::nullopt;
        // The sync bits count in the CRC because the writer counts them too.
        crc = CrcAfter(CrcAfter(crc, true), false);
        position = *edge + kEdgeToData;

        uint8_t byte = 0;
        for (unsigned bit = 0; bit < 8; ++bit) {
            // DecodeLine takes spans of any length, so a short one has to end here.
            if (position >= samples.size()) return std::nullopt;
            byte = WithBit(byte, bit, IsHigh(position));
            crc = CrcAfter(crc, IsHigh(position));
            // Steps of 7 and 8 average the 7.5 samples of a bit. Eight bits move on by 60, from 46
            // to 106, which is inside the next group's first sync bit.
            position += bit % 2 == 0 ? kShortBit : kLongBit;
        }
        return byte;
    }

private:
    bool IsHigh(size_t index) const { return samples[index] > kThreshold; }

    // Includes last, but stops at the end of the samples.
    std::optional<size_t> Find(bool high, size_t first, size_t last) const {
        for (size_t index = first; index <= last && index < samples.size(); ++index) {
            if (IsHigh(index) == high) return index;
        }
        return std::nullopt;
    }

    std::span<const uint8_t> samples;
    size_t position = 0;
    uint8_t crc = 0;
};

}  // namespace

std::string_view QORVitcTypeText(QORVitcType type) {
    const VitcClass* vitcClass = FindClass(&VitcClass::type, type);
    return vitcClass ? vitcClass->text : "??";
}

QORAncillaryData_Timecode_VITC::QORAncillaryData_Timecode_VITC() {
    ApplyDefaults();
    SetLocationLineNumber(kField1Line);
}

QORAncillaryData_Timecode_VITC::QORAncillaryData_Timecode_VITC(const QORAncillaryData_Timecode_VITC* other)
    : QORAncillaryData_Timecode_VITC() {
    if (other) AssignVitc(*other);
}

// The nibbles start at zero; the samples in the copied payload are not read until DecodePayload.
QORAncillaryData_Timecode_VITC::QORAncillaryData_Timecode_VITC(const QORAncillaryData& packet)
    : QORAncillaryData_Timecode(packet) {
    ApplyDefaults();
}

// Leaves the line number alone, because the constructor from another packet and Adopt must keep
// it. The nibbles stay as well.
void QORAncillaryData_Timecode_VITC::ApplyDefaults() {
    SetIdentity(QORAncillaryPacketKind_Timecode_VITC, QORAncillaryDataCoding_Raw, 0, 0);
    vitcType = QORVitcType_None;
}

QORAncillaryPacketKind QORAncillaryData_Timecode_VITC::RecognizePacket(const QORAncillaryData& packet) {
    const uint16_t line = packet.QueryLocationLineNumber();
    // Looks only at coding and line, not at the samples, so a recognized packet may still hold no
    // timecode.
    const bool recognized = packet.IsRawCoded() && (line == kField1Line || line == kField2Line);
    return recognized ? QORAncillaryPacketKind_Timecode_VITC : QORAncillaryPacketKind_Generic;
}

QORStatus QORAncillaryData_Timecode_VITC::ResetPacket() { return AssignVitc({}); }

std::unique_ptr<QORAncillaryData> QORAncillaryData_Timecode_VITC::Duplicate() const {
    return std::make_unique<QORAncillaryData_Timecode_VITC>(*this);
}

QORStatus QORAncillaryData_Timecode_VITC::DecodePayload() {
    // In both failures, a short payload or a line without timecode, the nibbles of an earlier
    // decode remain, so payloadValid has to be consulted before they are used.
    if (payload.size() < kLineSamples) {
        ApplyDefaults();
        payloadValid = false;
        return QOR_STATUS_FAIL;
    }
    payloadValid = DecodeLine(payload);
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData_Timecode_VITC::EncodePayload() {
    dataID = 0;
    secondaryDataID = 0;
    // The buffer must exist before the line is drawn into it. Its 720 samples exceed the 705 that
    // EncodeLine asks for, so that status is not looked at.
    if (const QORStatus status = AllocDataMemory(kLineSamples); QORFailed(status)) return status;
    EncodeLine(payload);
    return SetChecksum(ComputeChecksum8());
}

std::ostream& QORAncillaryData_Timecode_VITC::PrintDetails(std::ostream& stream, bool dumpPayload) const {
    return QORAncillaryData_Timecode::PrintDetails(stream, dumpPayload) << "\nVITC Type: " << QORVitcTypeText(vitcType);
}

QORStatus QORAncillaryData_Timecode_VITC::AssignVitc(const QORAncillaryData_Timecode_VITC& other) {
    *this = other;
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData_Timecode_VITC::SetVitcType(QORVitcType type) {
    if (!FindClass(&VitcClass::type, type)) return QOR_STATUS_RANGE;
    vitcType = type;
    return QOR_STATUS_SUCCESS;
}

bool QORAncillaryData_Timecode_VITC::DecodeLine(std::span<const uint8_t> samples) {
    WaveformReader reader(samples);
    if (!reader.FindStart()) return false;

    std::array<uint8_t, kGroups> bytes{};
    for (uint8_t& byte : bytes) {
        const std::optional<uint8_t> group = reader.ReadGroup();
        if (!group) return false;
        byte = *group;
    }

    // The ninth byte is never compared directly. Reading it into the CRC leaves just the remainder
    // that the writer mixed in.
    const VitcClass* vitcClass = FindClass(&VitcClass::remainder, reader.Crc());
    vitcType = vitcClass ? vitcClass->type : QORVitcType_None;
    if (!vitcClass) return false;

    for (size_t group = 0; group < kDataGroups; ++group) {
        // The nibbles are written only once the CRC has matched. The low half, flags included, is
        // the digit: 0x52 gives digit 2 and group value 5.
        timeDigits[group] = Bits(bytes[group], 0, 3);
        binaryGroups[group] = Bits(bytes[group], 4, 7);
    }
    return true;
}

QORStatus QORAncillaryData_Timecode_VITC::EncodeLine(std::span<uint8_t> samples) const {
    if (samples.size() < kWaveformEnd) return QOR_STATUS_RANGE;

    WaveformWriter writer(samples);
    for (size_t group = 0; group < kDataGroups; ++group) {
        const uint32_t byte = WithBits(timeDigits[group], 4, 7, binaryGroups[group]);
        writer.PutSync();
        for (unsigned bit = 0; bit < 8; bit += 2) writer.PutPair(Bit(byte, bit), Bit(byte, bit + 1));
    }

    // Unlike the data, the CRC goes out with its most significant bit first.
    writer.PutSync();
    const VitcClass* vitcClass = FindClass(&VitcClass::type, vitcType);
    // With a running CRC of 0xA5, film data sends 0xA5 ^ 0xFF = 0x5A, and the reader ends on 0xA5
    // ^ 0x5A = 0xFF. The value must be taken after the last sync pair, which is part of the CRC.
    const uint8_t crc = writer.Crc() ^ (vitcClass ? vitcClass->remainder : 0);
    // CrcAfter sets each incoming bit against bit 7 of the register, so only this order makes the
    // sent CRC cancel the running one.
    for (unsigned bit = 8; bit > 0; bit -= 2) writer.PutPair(Bit(crc, bit - 1), Bit(crc, bit - 2));
    writer.ReturnToBlack();
    return QOR_STATUS_SUCCESS;
}
