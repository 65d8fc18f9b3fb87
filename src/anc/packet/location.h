// Where an ancillary packet sits in the video signal.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "anc/packet/codes.h"

// The line numbers and horizontal offsets to which RFC 8331 gives a meaning of their own, and 0 for one never set.
inline constexpr uint16_t kAncLineUnknown = 0;
inline constexpr uint16_t kAncLineOverflow = 0x7FD;
inline constexpr uint16_t kAncLineAnyVanc = 0x7FE;
inline constexpr uint16_t kAncLineUnspecified = 0x7FF;

inline constexpr uint16_t kAncOffsetUnknown = 0;
inline constexpr uint16_t kAncOffsetOverflow = 0xFFC;
inline constexpr uint16_t kAncOffsetVanc = 0xFFD;
inline constexpr uint16_t kAncOffsetHanc = 0xFFE;
inline constexpr uint16_t kAncOffsetUnspecified = 0xFFF;
inline constexpr uint16_t kAncOffsetMask = 0xFFF;

struct QORAncPacketLocation {
    bool IsInVanc() const { return horizOffset == kAncOffsetVanc; }
    bool IsInHanc() const { return horizOffset == kAncOffsetHanc; }
    QORAncillaryRegion GetAncRegion() const;

    // Orders by line; within a line VANC, HANC, then by offset; then by channel, data stream and link.
    uint64_t SortKey() const;

    // Only the low 12 bits of the offsets count.
    bool operator==(const QORAncPacketLocation& other) const;

    // "A|DS1|Y|L9|VANC" in the compact form.
    std::ostream& Print(std::ostream& stream, bool compact = true) const;

    QORAncillaryDataLink link = QORAncillaryDataLink_Unknown;
    QORAncillaryDataStream dataStream = QORAncillaryDataStream_1;
    QORAncillaryDataChannel dataChannel = QORAncillaryDataChannel_Unknown;
    uint16_t lineNumber = kAncLineUnknown;
    uint16_t horizOffset = kAncOffsetUnknown;
};

std::string QORAncPacketLocationToString(const QORAncPacketLocation& location, bool compact = true);

inline std::ostream& operator<<(std::ostream& stream, const QORAncPacketLocation& location) {
    return location.Print(stream);
}
