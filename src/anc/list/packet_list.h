// QORAncillaryList: the ancillary packets of one frame, and their way to and from the card's buffers.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "anc/packet/packet.h"
#include "foundation/system/host_buffer.h"
#include "foundation/video/raster_layout.h"

// Matches every DID or SDID in a search, although 0xFF is also a real DID.
inline constexpr uint8_t kAnyAncIdentifier = 0xFF;

// One field's RTP packets without their payload headers, in network order, and how many ancillary packets each holds.
using QORRTPPackets = std::vector<std::vector<uint32_t>>;
using QORRTPAncCounts = std::vector<uint8_t>;

// Owns its packets, and never keeps a pointer that it is given. One thread uses a list at a time. A list that is kept
// from frame to frame allocates nothing once it has seen a frame's packets: Clear keeps the packets as spares, which
// the readers and AddAncillaryData fill again, and the RTP form is built in vectors of the list's own. The map of
// analog lines and the zero-length switch are shared by all lists; each has a lock of its own, under which no other is
// taken.
class QORAncillaryList {
public:
    // Also puts the caption lines 20 to 22 and 283 to 285 back into the map of analog lines.
    QORAncillaryList();
    QORAncillaryList(const QORAncillaryList&) = delete;
    QORAncillaryList& operator=(const QORAncillaryList& other);

    // The collection. A search that finds nothing gives null.

    uint32_t GetPacketCount() const { return packets.size(); }
    bool HasNoPackets() const { return packets.empty(); }
    QORAncillaryData* PacketAt(uint32_t index) const { return index < packets.size() ? packets[index].get() : nullptr; }
    uint32_t CountPacketsOfKind(QORAncillaryPacketKind kind) const;
    QORAncillaryData* PacketOfKindAt(QORAncillaryPacketKind kind, uint32_t index = 0) const;
    uint32_t CountPacketsWithIdentifiers(uint8_t did, uint8_t sdid) const;
    QORAncillaryData* PacketWithIdentifiersAt(uint8_t did, uint8_t sdid, uint32_t index = 0) const;

    QORStatus Clear();

    // These append copies.
    QORStatus AddAncillaryData(const QORAncillaryData& packet) { return AddAncillaryData(&packet); }
    QORStatus AddAncillaryData(const QORAncillaryData* packet);
    QORStatus AppendCopiesFrom(const QORAncillaryList& other);

    // The first hands the packet over to the caller; the second deletes it. Both succeed, and do nothing, for a packet
    // that the list does not hold.
    QORStatus RemoveAncillaryData(QORAncillaryData* packet);
    QORStatus DiscardPacket(QORAncillaryData* packet);

    // The sorts are stable.
    QORStatus SortByDataID();
    QORStatus SortBySecondaryID();
    QORStatus SortByLocation();

    // Decodes every packet, and returns the last failure.
    QORStatus DecodeAllPayloads();

    QORStatus CompareWith(const QORAncillaryList& other, bool ignoreLocation, bool ignoreChecksum) const;
    // Of the first pair of packets that differ; empty when none do.
    std::string& DescribeDifferencesFrom(std::string& text, const QORAncillaryList& other, bool ignoreLocation,
                                         bool ignoreChecksum) const;
    std::ostream& PrintPackets(std::ostream& stream, bool detailed = true) const;

    // Output. A packet belongs to field 2 when the video is interlaced and its line is at least `field2StartLine`.
    // Every operation encodes the packets afresh. The fills sort the list by location and zero both buffers first; an
    // empty buffer takes nothing, without error. What was written before a failure stays.

    QORStatus FillDapTransmitBuffers(ZYL4HostBuffer& field1, ZYL4HostBuffer& field2, bool progressive,
                                     uint32_t field2StartLine);
    QORStatus FillDapTransmitBuffers(bool progressive, uint32_t field2StartLine, std::span<uint8_t> field1,
                                     std::span<uint8_t> field2);
    QORStatus MeasureDapTransmitData(bool progressive, uint32_t field2StartLine, uint32_t& field1Bytes,
                                     uint32_t& field2Bytes);

    // RTP leaves out raw packets, those past a field's 255th, and one that would make its RTP packet too long. The
    // forms with `singleRTPPacket` override the list's own choice for that call.
    QORStatus FillRTPTransmitBuffers(ZYL4HostBuffer& field1, ZYL4HostBuffer& field2, bool progressive,
                                     uint32_t field2StartLine);
    QORStatus FillRTPTransmitBuffers(ZYL4HostBuffer& field1, ZYL4HostBuffer& field2, bool progressive,
                                     uint32_t field2StartLine, bool singleRTPPacket);
    QORStatus MeasureRTPTransmitData(uint32_t& field1Bytes, uint32_t& field2Bytes, bool progressive,
                                     uint32_t field2StartLine);
    QORStatus MeasureRTPTransmitData(uint32_t& field1Bytes, uint32_t& field2Bytes, bool progressive,
                                     uint32_t field2StartLine, bool singleRTPPacket);
    QORStatus GetRTPPackets(QORRTPPackets& field1Packets, QORRTPPackets& field2Packets, QORRTPAncCounts& field1Counts,
                            QORRTPAncCounts& field2Counts, bool progressive, uint32_t field2StartLine);

    // Puts a payload header in front of each RTP packet. With an empty buffer it only measures.
    static QORStatus WriteRTPPackets(ZYL4HostBuffer& buffer, uint32_t& byteCount, const QORRTPPackets& rtpPackets,
                                     const QORRTPAncCounts& counts, bool isField2, bool progressive);

    // Whether each ancillary packet travels in an RTP packet of its own, rather than all of a field's in one.
    bool UsesSeparateRTPPackets() const { return separateRTPPackets; }
    void SetSeparateRTPPackets(bool separate) { separateRTPPackets = separate; }

    // Sorts the list and writes it into a 4:2:2 frame: digital VANC packets back to back on their VANC lines, and, in
    // standard definition, raw packets on lines still unused. A packet that does not fit is not written; that fails the
    // call only if no other packet was.
    QORStatus GetVANCTransmitData(ZYL4HostBuffer& frame, const ZYL4RasterLayout& layout);

    // Input. Each packet is stored in the class that the factory finds for it. Those read before a failure stay.

    // A buffer that begins with 0xFF holds DAP packets; any other is searched for RTP packets. A bad RTP packet ends
    // that search without an error, unless it runs past the buffer.
    static QORStatus AddFromDeviceAncBuffer(const ZYL4HostBuffer& buffer, QORAncillaryList& list);
    static QORStatus ReplaceFromDeviceAncBuffers(const ZYL4HostBuffer& field1, const ZYL4HostBuffer& field2,
                                                 QORAncillaryList& list);

    // Joins the chunks of a raw packet, whose kind comes from the map of analog lines.
    QORStatus AddReceivedDapPackets(std::span<const uint8_t> bytes);
    static bool IsRawContinuation(const QORAncillaryData* last, const QORAncillaryData* next);

    // One whole RTP packet, in network order.
    QORStatus AddReceivedAncillaryData(std::span<const uint32_t> words);

    // One packet's ten-bit words, from its data flag on.
    QORStatus AddVancLinePacket(std::span<const uint16_t> words, const QORAncPacketLocation& location);

    // Whether a buffer is searched beyond its first RTP packet.
    bool ReadsAllRTPPackets() const { return readAllRTPPackets; }
    void SetReadAllRTPPackets(bool readAll) { readAllRTPPackets = readAll; }

    // Whether packets from RTP are kept although their checksum is wrong.
    bool ToleratesChecksumErrors() const { return ignoreChecksumErrors; }
    void SetToleratesChecksumErrors(bool tolerate) { ignoreChecksumErrors = tolerate; }

    // Whether the readers keep packets without a payload.
    static bool KeepsZeroLengthPackets();

    // The generic kind removes the line from the map; so does one past the limit, which is also refused.
    static QORStatus SetAnalogLineKind(uint16_t line, QORAncillaryPacketKind kind);
    static QORAncillaryPacketKind LookupAnalogKind(const QORAncillaryData& packet);

private:
    struct RtpScratch {
        std::array<QORRTPPackets, 2> packets;  // By field.
        std::array<QORRTPAncCounts, 2> counts;
    };

    static QORStatus WriteRtpFields(QORAncillaryList& list, ZYL4HostBuffer& field1, ZYL4HostBuffer& field2,
                                    uint32_t& field1Bytes, uint32_t& field2Bytes, bool progressive,
                                    uint32_t field2StartLine);

    // `keepEmpty` is KeepsZeroLengthPackets, which the readers ask once for a whole buffer.
    QORStatus StoreReceived(QORAncillaryPacketKind kind, const QORAncillaryData& packet, bool keepEmpty);
    QORStatus StoreDapPacket(const QORAncillaryData& packet, bool keepEmpty);
    QORStatus AddRTPPacket(std::span<const uint32_t> words, bool keepEmpty);
    QORStatus AddRTPBuffer(std::span<const uint8_t> bytes);

    std::vector<std::unique_ptr<QORAncillaryData>> packets;
    std::vector<std::unique_ptr<QORAncillaryData>> spares;
    QORAncillaryData received;       // Each packet as it is read, before the factory gives it its class.
    std::vector<uint32_t> rtpWords;  // One received RTP packet.
    RtpScratch rtpScratch;
    bool readAllRTPPackets = true;
    bool separateRTPPackets = false;
    bool ignoreChecksumErrors = false;
};

inline std::ostream& operator<<(std::ostream& stream, const QORAncillaryList& list) {
    return list.PrintPackets(stream);
}
