/*
 * Converts a CEA-608 byte pair to and from the luma samples of an analog line. Encoding builds the
 * fixed part, which is black, run-in and start bits, then writes the 16 data bits at the offset
 * that step gave. Decoding finds the run-in by its edges, checks the start bits, and samples the
 * data bits in their middle. linePrepared and dataOffset carry the result of the build to later
 * encodes, and ApplyDefaults clears them, which forces a new build.
 */
#include "anc/types/line21.h"

#include <algorithm>
#include <optional>

#include "foundation/system/bits.h"

namespace {

constexpr uint16_t kField1Line = 21;
constexpr uint16_t kField2Line = 284;

constexpr size_t kChangeSamples = Line21LevelChange(false, true).size();
// A bit is 27 samples, a change of 3 and a level of 24, so the data takes 16 * 27 + 3 = 435.
constexpr size_t kBitSamples = kChangeSamples + kLine21LevelSamples;
constexpr size_t kDataBits = 16;

// What comes before the data: black, the run-in, two start bits that are 0, and one that is 1.
constexpr uint32_t kDefaultFrontLength = 7;
constexpr size_t kLeastBlackSamples = 7;
constexpr size_t kZeroStartBitSamples = 45;
constexpr size_t kOneStartBitSamples = 26;
constexpr size_t kPrefixSamples = kLeastBlackSamples + kLine21RunInCycles * kLine21RunInCycle.size() +
                                  kZeroStartBitSamples + kChangeSamples + kOneStartBitSamples;

// The bits and the return to black.
constexpr size_t kDataSamples = kDataBits * kBitSamples + kChangeSamples;

constexpr uint8_t kThreshold = (kLine21Low + kLine21High) / 2;

// Where the decoder looks. The run-in's first rising edge is counted from the start of the line, its peaks and its last
// edge from the first edge, and the middle of the first start bit from the last edge.
constexpr size_t kEarliestFirstEdge = 10;
constexpr size_t kLatestFirstEdge = 29;
constexpr size_t kEdgeToCrest = 7;
constexpr size_t kEdgeToTrough = 20;
constexpr size_t kEarliestLastEdge = 155;
constexpr size_t kLatestLastEdge = 168;
constexpr size_t kEdgeToStartBits = 28;
constexpr std::array kStartBits = {false, false, true};

// The middle of the first data bit. The samples are those of a whole line.
std::optional<size_t> FindFirstDataBit(std::span<const uint8_t> samples) {
    const auto isHigh = [&](size_t index) { return samples[index] >= kThreshold; };
    // Gives the last low sample before a high one, or `last + 1` when the window holds no edge.
    const auto findRisingEdge = [&](size_t index, size_t last) {
        while (index <= last && (isHigh(index) || !isHigh(index + 1))) ++index;
        return index;
    };

    const size_t firstEdge = findRisingEdge(kEarliestFirstEdge, kLatestFirstEdge);
    if (firstEdge > kLatestFirstEdge) return std::nullopt;
    for (size_t cycle = 0; cycle < kLine21RunInCycles; ++cycle) {
        const size_t edge = firstEdge + cycle * kBitSamples;
        if (!isHigh(edge + kEdgeToCrest) || isHigh(edge + kEdgeToTrough)) return std::nullopt;
    }

    // Counting again from the last edge keeps timing error over the run-in out of the bit
    // positions. At the latest this gives 29 + 169 + 28 = 226, so the first data bit is at 307 and
    // the last at 712, still inside 720 samples.
    size_t position = findRisingEdge(firstEdge + kEarliestLastEdge, firstEdge + kLatestLastEdge) + kEdgeToStartBits;
    for (const bool startBit : kStartBits) {
        if (isHigh(position) != startBit) return std::nullopt;
        position += kBitSamples;
    }
    return position;
}

}  // namespace

std::span<const uint8_t> QORLine21FindData(std::span<const uint8_t> samples, bool& found) {
    // A shorter line is refused before a sample is read, because the search does not check its
    // indexes.
    const std::optional<size_t> position = samples.size() >= kLine21Samples ? FindFirstDataBit(samples) : std::nullopt;
    found = position.has_value();
    return samples.subspan(position.value_or(0));
}

void QORLine21ReadBytes(std::span<const uint8_t> data, uint8_t& first, uint8_t& second) {
    // The low bit comes first, and `data` begins in the middle of bit 0, so the reads fall at 0,
    // 27 and so on up to 405.
    uint32_t bits = 0;
    for (size_t bit = 0; bit < kDataBits && bit * kBitSamples < data.size(); ++bit)
        bits = WithBit(bits, bit, data[bit * kBitSamples] > kThreshold);
    first = Bits(bits, 0, 7);
    second = Bits(bits, 8, 15);
}

QORAncillaryData_Cea608_Line21::QORAncillaryData_Cea608_Line21() {
    ApplyDefaults();
    SetLocationLineNumber(kField1Line);
}

QORAncillaryData_Cea608_Line21::QORAncillaryData_Cea608_Line21(const QORAncillaryData_Cea608_Line21* other)
    : QORAncillaryData_Cea608_Line21() {
    if (other) AssignCea608Line21(*other);
}

QORAncillaryData_Cea608_Line21::QORAncillaryData_Cea608_Line21(const QORAncillaryData& packet)
    : QORAncillaryData_Cea608(packet) {
    ApplyDefaults();
}

void QORAncillaryData_Cea608_Line21::ApplyDefaults() {
    SetIdentity(QORAncillaryPacketKind_Cea608_Line21, QORAncillaryDataCoding_Raw, 0, 0);
    linePrepared = false;
    dataOffset = 0;
}

QORAncillaryPacketKind QORAncillaryData_Cea608_Line21::RecognizePacket(const QORAncillaryData& packet) {
    const uint16_t line = packet.QueryLocationLineNumber();
    const bool recognized = packet.IsRawCoded() && (line == kField1Line || line == kField2Line);
    return recognized ? QORAncillaryPacketKind_Cea608_Line21 : QORAncillaryPacketKind_Generic;
}

QORStatus QORAncillaryData_Cea608_Line21::ResetPacket() { return AssignCea608Line21({}); }

std::unique_ptr<QORAncillaryData> QORAncillaryData_Cea608_Line21::Duplicate() const {
    return std::make_unique<QORAncillaryData_Cea608_Line21>(*this);
}

QORStatus QORAncillaryData_Cea608_Line21::DecodePayload() {
    if (payload.empty()) ApplyDefaults();

    uint8_t first = 0;
    uint8_t second = 0;
    const QORStatus status = DecodeChars(first, second, payloadValid);
    // DecodeChars gives 0xFF for both when nothing is found, and storing that would lose the pair
    // held so far.
    if (payloadValid) SetCharBytes(first, second);
    return status;
}

QORStatus QORAncillaryData_Cea608_Line21::EncodePayload() {
    dataID = 0;
    secondaryDataID = 0;
    // A payload of another size no longer holds the prepared line, and offset 0 stands for none,
    // since a real one counts from 1.
    if (!linePrepared || payload.size() != kLine21Samples || dataOffset == 0) {
        if (const QORStatus status = PrepareLine(); QORFailed(status)) return status;
    }
    return EncodeCharsAt(byte1, byte2, dataOffset);
}

std::ostream& QORAncillaryData_Cea608_Line21::PrintDetails(std::ostream& stream, bool dumpPayload) const {
    return QORAncillaryData_Cea608::PrintDetails(PrintIdentifierLine(stream), dumpPayload);
}

QORStatus QORAncillaryData_Cea608_Line21::AssignCea608Line21(const QORAncillaryData_Cea608_Line21& other) {
    *this = other;
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData_Cea608_Line21::PrepareLine() {
    QORStatus status = AllocDataMemory(kLine21Samples);
    if (QORSucceeded(status)) status = BuildLinePrefix(kDefaultFrontLength, dataOffset);
    // Set last, so that a failed allocation or build is tried again by the next encode.
    if (QORSucceeded(status)) linePrepared = true;
    return status;
}

QORStatus QORAncillaryData_Cea608_Line21::BuildLinePrefix(uint32_t frontLength, uint32_t& offset) {
    if (payload.size() < kLine21Samples) return QOR_STATUS_FAIL;
    if (frontLength > payload.size() - kPrefixSamples) return QOR_STATUS_RANGE;

    // The black before the run-in and the zero start bits are skipped over below, not written, so
    // the fill has to come first. It also erases old data bits.
    std::ranges::fill(payload, kLine21Low);
    uint8_t* position = payload.data() + frontLength + kLeastBlackSamples;
    for (size_t cycle = 0; cycle < kLine21RunInCycles; ++cycle)
        position = std::ranges::copy(kLine21RunInCycle, position).out;
    position = EncodeLevelChange(position + kZeroStartBitSamples, false, true);
    std::fill_n(position, kOneStartBitSamples, kLine21High);
    offset = frontLength + kPrefixSamples;
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData_Cea608_Line21::EncodeCharsAt(uint8_t first, uint8_t second, uint32_t offset) {
    // Offset 0 is refused because subtracting 1 from it would wrap. In a line of 720 samples the
    // largest offset that fits is 286, as 285 + 435 = 720.
    if (offset == 0 || uint64_t{offset} - 1 + kDataSamples > payload.size()) return QOR_STATUS_RANGE;

    uint8_t* position = &payload[offset - 1];
    // The change into bit 0 depends on the bit before the byte, so it is written here: from the
    // last start bit, then from bit 7 of the first byte, and at the end back to black.
    position = EncodeCharBits(EncodeLevelChange(position, kStartBits.back(), Bit(first, 0)), first);
    position = EncodeCharBits(EncodeLevelChange(position, Bit(first, 7), Bit(second, 0)), second);
    EncodeLevelChange(position, Bit(second, 7), false);
    return QOR_STATUS_SUCCESS;
}

uint8_t* QORAncillaryData_Cea608_Line21::EncodeCharBits(uint8_t* position, uint8_t byte) {
    for (unsigned bit = 0; bit < 8; ++bit) {
        // Bit 0 gets no change because the caller has written it, which leaves 8 * 24 + 7 * 3 =
        // 213 samples.
        if (bit != 0) position = EncodeLevelChange(position, Bit(byte, bit - 1), Bit(byte, bit));
        position = std::fill_n(position, kLine21LevelSamples, Bit(byte, bit) ? kLine21High : kLine21Low);
    }
    return position;
}

uint8_t* QORAncillaryData_Cea608_Line21::EncodeLevelChange(uint8_t* position, bool previousBit, bool bit) {
    return std::ranges::copy(Line21LevelChange(previousBit, bit), position).out;
}

QORStatus QORAncillaryData_Cea608_Line21::DecodeChars(uint8_t& first, uint8_t& second, bool& found) const {
    first = 0xFF;
    second = 0xFF;
    const auto data = QORLine21FindData(payload, found);
    if (found) QORLine21ReadBytes(data, first, second);
    // The status depends on the length alone, so a whole line without a caption succeeds with
    // `found` false.
    return payload.size() < kLine21Samples ? QOR_STATUS_FAIL : QOR_STATUS_SUCCESS;
}
