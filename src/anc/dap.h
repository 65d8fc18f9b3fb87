// The device's own packet form (DAP), in which its ancillary inserter and extractor buffers hold packets back to back.
#pragma once

#include <cstddef>
#include <cstdint>

// Six header bytes, the data, and one checksum byte.
inline constexpr size_t kDapStartIndex = 0;
inline constexpr size_t kDapControlIndex = 1;
inline constexpr size_t kDapLineIndex = 2;
inline constexpr size_t kDapDidIndex = 3;
inline constexpr size_t kDapSdidIndex = 4;
inline constexpr size_t kDapDataCountIndex = 5;
inline constexpr size_t kDapHeaderBytes = 6;
inline constexpr size_t kDapOverheadBytes = kDapHeaderBytes + 1;

// Any other byte in this place ends a buffer's packets.
inline constexpr uint8_t kDapStart = 0xFF;

// The flags of the control byte.
inline constexpr uint8_t kDapLocationValid = 0x80;
inline constexpr uint8_t kDapRawSamples = 0x40;
inline constexpr uint8_t kDapLumaChannel = 0x20;
inline constexpr uint8_t kDapHanc = 0x10;

// The control byte holds bits 7 to 10 of the line number, and the line byte the rest.
constexpr uint8_t DapLineHigh(uint32_t line) { return line >> 7 & 0x0F; }
constexpr uint8_t DapLineLow(uint32_t line) { return line & 0x7F; }
constexpr uint16_t DapLineNumber(uint8_t control, uint8_t lineByte) {
    return (control & 0x0F) << 7 | (lineByte & 0x7F);
}
