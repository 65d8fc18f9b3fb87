/*
 * Sorts, compares and prints packet locations. The region is not stored but read from the
 * horizontal offset, so both the sort key and the printed text rest on that one field.
 */
#include "anc/packet/location.h"

#include "anc/text/names.h"
#include "foundation/system/text.h"

QORAncillaryRegion QORAncPacketLocation::GetAncRegion() const {
    if (IsInVanc()) return QORAncillaryRegion_Vanc;
    return IsInHanc() ? QORAncillaryRegion_Hanc : QORAncillaryRegion_Other;
}

uint64_t QORAncPacketLocation::SortKey() const {
    // VANC and unspecified offsets count as 0 because they give no position to sort by.
    const uint16_t offset = IsInVanc() || horizOffset == kAncOffsetUnspecified ? 0 : horizOffset;
    // The line sits above the region and offset, and 12 more bits follow below, so the key needs
    // 64 bits: a 16-bit line reaches bit 42.
    const uint64_t position = uint64_t{lineNumber} << 15 | GetAncRegion() << 12 | offset;
    return ((position << 3 | dataChannel) << 7 | dataStream) << 2 | link;
}

bool QORAncPacketLocation::operator==(const QORAncPacketLocation& other) const {
    return link == other.link && dataStream == other.dataStream && dataChannel == other.dataChannel &&
           lineNumber == other.lineNumber && (horizOffset & kAncOffsetMask) == (other.horizOffset & kAncOffsetMask);
}

std::ostream& QORAncPacketLocation::Print(std::ostream& stream, bool compact) const {
    return stream << QORAncillaryDataLinkToString(link, compact) << '|'
                  << QORAncillaryDataStreamToString(dataStream, compact) << '|'
                  << QORAncillaryDataChannelToString(dataChannel, compact) << '|'
                  << QORAncLineNumberToString(lineNumber) << '|' << QORAncHorizOffsetToString(horizOffset);
}

std::string QORAncPacketLocationToString(const QORAncPacketLocation& location, bool compact) {
    TextStream text;
    location.Print(text, compact);
    return std::move(text).str();
}
