#include "card/flash/intel_hex.h"

#include <array>
#include <charconv>

#include "foundation/system/bits.h"
#include "foundation/system/text.h"

namespace {

constexpr uint8_t kTypeData = 0;
constexpr uint8_t kTypeEndOfFile = 1;
constexpr uint8_t kTypeExtendedSegmentAddress = 2;
constexpr uint8_t kTypeExtendedLinearAddress = 4;

constexpr size_t kCountColumn = 1;
constexpr size_t kAddressColumn = 3;
constexpr size_t kTypeColumn = 7;
constexpr size_t kDataColumn = 9;

// Reads exactly two digits for each byte of the field, which stays as it is when they are not there.
template <typename Field>
bool ReadField(std::string_view line, size_t column, Field& field) {
    constexpr size_t kDigits = 2 * sizeof(Field);
    if (line.size() < column + kDigits) return false;

    Field value = 0;
    const char* first = line.data() + column;
    if (std::from_chars(first, first + kDigits, value, 16).ptr != first + kDigits) return false;
    field = value;
    return true;
}

HexRecordKind KindOf(uint8_t type) {
    switch (type) {
        case kTypeData: return HexRecordKind::Data;
        case kTypeEndOfFile: return HexRecordKind::EndOfFile;
        case kTypeExtendedSegmentAddress: return HexRecordKind::ExtendedSegmentAddress;
        case kTypeExtendedLinearAddress: return HexRecordKind::ExtendedLinearAddress;
        default: return HexRecordKind::None;
    }
}

std::string FormatRecord(uint8_t type, uint16_t address, std::span<const uint8_t> data) {
    std::string line = ":";
    uint8_t sum = 0;
    const auto append = [&](uint8_t byte) {
        line += Hex(byte, 2);
        sum += byte;
    };
    append(static_cast<uint8_t>(data.size()));
    append(static_cast<uint8_t>(address >> 8));
    append(static_cast<uint8_t>(address));
    append(type);
    for (const uint8_t byte : data) append(byte);
    append(static_cast<uint8_t>(-sum));
    return line;
}

}  // namespace

std::optional<HexRecord> ParseHexRecord(std::string_view line) {
    if (line.empty() || line == ":") return std::nullopt;

    HexRecord record;
    uint8_t type = kTypeData;
    const bool hasType = line.starts_with(':') && ReadField(line, kCountColumn, record.count) &&
                         ReadField(line, kAddressColumn, record.address) && ReadField(line, kTypeColumn, type);
    record.kind = KindOf(type);
    // Without its address such a record says nothing.
    if (hasType && type == kTypeExtendedLinearAddress && !ReadField(line, kDataColumn, record.address)) {
        record.kind = HexRecordKind::None;
    }
    return record;
}

bool AppendHexRecordData(std::string_view line, uint8_t count, std::vector<uint8_t>& bytes) {
    std::array<uint8_t, UINT8_MAX> data{};
    for (size_t i = 0; i < count; ++i) {
        if (!ReadField(line, kDataColumn + 2 * i, data[i])) return false;
    }
    bytes.insert(bytes.end(), data.begin(), data.begin() + count);
    return true;
}

std::string FormatHexDataRecord(uint16_t address, std::span<const uint8_t> data) {
    return FormatRecord(kTypeData, address, data);
}

std::string FormatHexExtendedAddressRecord(uint16_t upperAddress) {
    std::array<uint8_t, sizeof(upperAddress)> data{};
    StoreBigEndian<uint16_t>(data.data(), upperAddress);
    return FormatRecord(kTypeExtendedLinearAddress, 0, data);
}
