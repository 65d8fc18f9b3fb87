// Single records of the Intel HEX format: ':', then count, address, type, data and checksum in hexadecimal.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class HexRecordKind : uint32_t { None, Data, EndOfFile, ExtendedSegmentAddress, ExtendedLinearAddress };

struct HexRecord {
    uint8_t count = 0;
    uint16_t address = 0;  // of an extended linear address record: the upper 16 address bits that it sets
    HexRecordKind kind = HexRecordKind::None;

    bool operator==(const HexRecord&) const = default;
};

inline constexpr std::string_view kHexEndOfFileRecord = ":00000001FF";
inline constexpr size_t kHexChecksumDigits = 2;

// Reading is lenient: the checksum is ignored, and the fields from the first unreadable one on are 0. A line of text is
// thus a data record without data. Nothing for an empty line or a lone colon.
std::optional<HexRecord> ParseHexRecord(std::string_view line);
// Appends the record's data; false, and nothing appended, when the line does not hold all `count` bytes.
bool AppendHexRecordData(std::string_view line, uint8_t count, std::vector<uint8_t>& bytes);

// At most 255 bytes.
std::string FormatHexDataRecord(uint16_t address, std::span<const uint8_t> data);
std::string FormatHexExtendedAddressRecord(uint16_t upperAddress);
