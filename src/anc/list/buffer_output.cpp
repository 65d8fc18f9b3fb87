// A list's way into the two field buffers of a transfer, as DAP packets or as RTP packets.
#include <utility>

#include "anc/list/packet_list.h"
#include "anc/packet/rtp_headers.h"
#include "foundation/system/bits.h"
#include "foundation/system/log.h"

namespace {

// What the payload header's ANC_Count and Length can say.
constexpr uint32_t kMaxAncPacketsPerField = UINT8_MAX;
// The length field counts bytes in 16 bits: 65535 / 4 gives 16383 whole words, or 65532 bytes.
constexpr size_t kMaxRtpPayloadWords = UINT16_MAX / sizeof(uint32_t);

// A progressive picture has no second field, so its packets go to field 1 whatever their line.
// Otherwise the start line itself already belongs to field 2.
bool IsInField2(const QORAncillaryData& packet, bool progressive, uint32_t field2StartLine) {
    return !progressive && packet.QueryLocationLineNumber() >= field2StartLine;
}

// Gathers the ancillary packets of one field into RTP packets. It writes over the vectors that it is given, so that
// their memory serves again.
class RtpFieldBuilder {
public:
    // Start runs at once, so that rtpPackets[used] exists for Reserve and the first Add.
    RtpFieldBuilder(QORRTPPackets& rtpPackets, QORRTPAncCounts& counts, bool separatePackets)
        : rtpPackets(rtpPackets), counts(counts), separatePackets(separatePackets) {
        Start();
    }
    // A copy would trim the same two vectors a second time when it is destroyed.
    RtpFieldBuilder(const RtpFieldBuilder&) = delete;
    RtpFieldBuilder& operator=(const RtpFieldBuilder&) = delete;
    // Without Finish, as after a failure, only the RTP packets finished so far stay.
    ~RtpFieldBuilder() { Trim(); }

    // Call this before the first Add. There are at most as many RTP packets as ancillary ones, or
    // a single one, so the outer vectors need not grow later. Only the current RTP packet gets
    // room for a full payload.
    void Reserve(size_t ancPackets) {
        rtpPackets.reserve(ancPackets);
        counts.reserve(ancPackets);
        rtpPackets[used].reserve(kMaxRtpPayloadWords);
    }

    // A packet that would overflow the count or the length is skipped with a warning and reported
    // as a success, so the rest of the field still goes out. The count runs over the whole field,
    // so the limit of 255 also holds when each packet gets an RTP packet of its own.
    QORStatus Add(QORAncillaryData& packet) {
        if (ancCount == kMaxAncPacketsPerField) {
            QOR_LOG(kLogUnitAncList, kLogWarning, "Count overflow, skipped " << packet.ToCompactString());
            return QOR_STATUS_SUCCESS;
        }

        std::vector<uint32_t>& words = rtpPackets[used];
        const size_t wordsBefore = words.size();
        if (const QORStatus status = packet.GenerateTransmitData(words); QORFailed(status)) return status;
        if (words.size() > kMaxRtpPayloadWords) {
            // The packet's words were appended before their length was known, so they are cut off
            // again. What earlier packets put there stays.
            words.resize(wordsBefore);
            QOR_LOG(kLogUnitAncList, kLogWarning, "Length overflow, skipped " << packet.ToCompactString());
            return QOR_STATUS_SUCCESS;
        }

        ++ancCount;
        // Closes the RTP packet after this one ancillary packet. Start may move the vectors when
        // it adds one, so `words` must not be used after it.
        if (separatePackets) {
            counts[used] = 1;
            ++used;
            Start();
        }
        return QOR_STATUS_SUCCESS;
    }

    // The firmware expects the one RTP packet of a field even when it is empty.
    void Finish() {
        // In separate mode Start has already opened one more RTP packet, which Trim drops. With
        // three packets added, `used` is 3 and the fourth vector goes.
        if (!separatePackets) counts[used++] = ancCount;
        Trim();
    }

private:
    // Brings both vectors to the same size, which WriteRTPPackets insists on. It also removes what
    // an earlier, longer use left behind.
    void Trim() {
        rtpPackets.resize(used);
        counts.resize(used);
    }

    // Readies the next RTP packet.
    void Start() {
        // Vectors left from an earlier use are taken over and cleared, which keeps their capacity.
        // New ones are added only past the end.
        if (rtpPackets.size() == used) rtpPackets.emplace_back();
        if (counts.size() == used) counts.push_back(0);
        rtpPackets[used].clear();
    }

    QORRTPPackets& rtpPackets;
    QORRTPAncCounts& counts;
    bool separatePackets;
    size_t used = 0;  // RTP packets finished
    uint32_t ancCount = 0;
};

}  // namespace

// Builds the RTP packets of both fields in the list's scratch vectors and then writes them out.
// The first failure stops the work, and a field not reached reports zero bytes. For a progressive
// picture field 2 is not written at all.
QORStatus QORAncillaryList::WriteRtpFields(QORAncillaryList& list, ZYL4HostBuffer& field1, ZYL4HostBuffer& field2,
                                           uint32_t& field1Bytes, uint32_t& field2Bytes, bool progressive,
                                           uint32_t field2StartLine) {
    field1Bytes = 0;
    field2Bytes = 0;

    auto& [field1Packets, field2Packets] = list.rtpScratch.packets;
    auto& [field1Counts, field2Counts] = list.rtpScratch.counts;
    QORStatus status =
        list.GetRTPPackets(field1Packets, field2Packets, field1Counts, field2Counts, progressive, field2StartLine);
    if (QORSucceeded(status))
        status =
            QORAncillaryList::WriteRTPPackets(field1, field1Bytes, field1Packets, field1Counts, false, progressive);
    if (QORSucceeded(status) && !progressive)
        status = QORAncillaryList::WriteRTPPackets(field2, field2Bytes, field2Packets, field2Counts, true, progressive);
    return status;
}

// Writes the packets in order of location, each behind the last one of its field. The buffers are
// zeroed first, because a reader stops at the first byte that is not a start byte, and old
// contents could pass for further packets.
QORStatus QORAncillaryList::FillDapTransmitBuffers(ZYL4HostBuffer& field1, ZYL4HostBuffer& field2, bool progressive,
                                                   uint32_t field2StartLine) {
    field1.FillBytes(0);
    field2.FillBytes(0);
    SortByLocation();

    std::span<uint8_t> field1Room = field1.Elements();
    std::span<uint8_t> field2Room = field2.Elements();
    for (const auto& packet : packets) {
        const bool inField2 = IsInField2(*packet, progressive, field2StartLine);
        // A field without a buffer loses its packets without an error, so a caller may pass only
        // one buffer.
        if ((inField2 ? field2 : field1).IsEmpty()) continue;

        std::span<uint8_t>& room = inField2 ? field2Room : field1Room;
        uint32_t written = 0;
        if (const QORStatus status = packet->GenerateTransmitData(room, written); QORFailed(status)) return status;
        // Narrowing the room to what is left keeps the fields' positions apart and tells the next
        // packet how much space it has.
        room = room.subspan(written);
    }
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryList::FillDapTransmitBuffers(bool progressive, uint32_t field2StartLine,
                                                   std::span<uint8_t> field1, std::span<uint8_t> field2) {
    ZYL4HostBuffer field1Buffer(field1.data(), field1.size());
    ZYL4HostBuffer field2Buffer(field2.data(), field2.size());
    return FillDapTransmitBuffers(field1Buffer, field2Buffer, progressive, field2StartLine);
}

// Counts the bytes that the packets of each field take as DAP. Sorting is not needed for a sum.
// After a failure the totals hold only the packets before it.
QORStatus QORAncillaryList::MeasureDapTransmitData(bool progressive, uint32_t field2StartLine, uint32_t& field1Bytes,
                                                   uint32_t& field2Bytes) {
    field1Bytes = 0;
    field2Bytes = 0;
    for (const auto& packet : packets) {
        uint32_t size = 0;
        // The payload has to be encoded first, since the packet's raw size is taken from the
        // encoded data.
        QORStatus status = packet->EncodePayload();
        if (QORSucceeded(status)) status = packet->GetRawPacketSize(size);
        if (QORFailed(status)) return status;
        (IsInField2(*packet, progressive, field2StartLine) ? field2Bytes : field1Bytes) += size;
    }
    return QOR_STATUS_SUCCESS;
}

// Sorting comes first, because GetRTPPackets takes the packets in list order.
QORStatus QORAncillaryList::FillRTPTransmitBuffers(ZYL4HostBuffer& field1, ZYL4HostBuffer& field2, bool progressive,
                                                   uint32_t field2StartLine) {
    field1.FillBytes(0);
    field2.FillBytes(0);
    SortByLocation();

    uint32_t field1Bytes = 0;
    uint32_t field2Bytes = 0;
    return WriteRtpFields(*this, field1, field2, field1Bytes, field2Bytes, progressive, field2StartLine);
}

QORStatus QORAncillaryList::FillRTPTransmitBuffers(ZYL4HostBuffer& field1, ZYL4HostBuffer& field2, bool progressive,
                                                   uint32_t field2StartLine, bool singleRTPPacket) {
    // The choice is swapped into the list for the length of the call and put back whether or not
    // the call succeeds. Another thread must not use the list meanwhile.
    const bool ownChoice = std::exchange(separateRTPPackets, !singleRTPPacket);
    const QORStatus status = FillRTPTransmitBuffers(field1, field2, progressive, field2StartLine);
    separateRTPPackets = ownChoice;
    return status;
}

// Runs the same path as the real transfer, but with buffers that have no content, so
// WriteRTPPackets only adds up the sizes. The result therefore includes headers and padding.
QORStatus QORAncillaryList::MeasureRTPTransmitData(uint32_t& field1Bytes, uint32_t& field2Bytes, bool progressive,
                                                   uint32_t field2StartLine) {
    ZYL4HostBuffer none;
    return WriteRtpFields(*this, none, none, field1Bytes, field2Bytes, progressive, field2StartLine);
}

QORStatus QORAncillaryList::MeasureRTPTransmitData(uint32_t& field1Bytes, uint32_t& field2Bytes, bool progressive,
                                                   uint32_t field2StartLine, bool singleRTPPacket) {
    const bool ownChoice = std::exchange(separateRTPPackets, !singleRTPPacket);
    const QORStatus status = MeasureRTPTransmitData(field1Bytes, field2Bytes, progressive, field2StartLine);
    separateRTPPackets = ownChoice;
    return status;
}

// Sorts the list's packets into one builder per field. In single mode Finish gives field 2 an
// empty RTP packet even for a progressive picture, and WriteRtpFields leaves it unwritten. After a
// failure the builders' destructors trim the output.
QORStatus QORAncillaryList::GetRTPPackets(QORRTPPackets& field1Packets, QORRTPPackets& field2Packets,
                                          QORRTPAncCounts& field1Counts, QORRTPAncCounts& field2Counts,
                                          bool progressive, uint32_t field2StartLine) {
    RtpFieldBuilder field1(field1Packets, field1Counts, separateRTPPackets);
    RtpFieldBuilder field2(field2Packets, field2Counts, separateRTPPackets);
    field1.Reserve(packets.size());
    if (!progressive) field2.Reserve(packets.size());

    for (const auto& packet : packets) {
        // Raw waveform samples have no place in an RTP packet and are left out here, while the DAP
        // path does send them.
        if (packet->IsRawCoded()) {
            QOR_LOG(kLogUnitAncList, kLogDebug, "Skipped raw packet " << packet->ToCompactString());
            continue;
        }
        RtpFieldBuilder& field = IsInField2(*packet, progressive, field2StartLine) ? field2 : field1;
        if (const QORStatus status = field.Add(*packet); QORFailed(status)) return status;
    }
    field1.Finish();
    field2.Finish();
    return QOR_STATUS_SUCCESS;
}

// Lays the RTP packets out in the buffer, each behind a header. Without buffer content nothing is
// written and only `byteCount` is worked out. It stays zero after a failure, even if earlier
// packets are already in the buffer.
QORStatus QORAncillaryList::WriteRTPPackets(ZYL4HostBuffer& buffer, uint32_t& byteCount,
                                            const QORRTPPackets& rtpPackets, const QORRTPAncCounts& counts,
                                            bool isField2, bool progressive) {
    byteCount = 0;
    if (rtpPackets.size() != counts.size()) {
        QOR_LOG(kLogUnitAncList, kLogError,
                rtpPackets.size() << " RTP packet(s), but " << counts.size() << " count(s)");
        return QOR_STATUS_BAD_PARAM;
    }

    QORRTPAncPayloadHeader header;
    // For a progressive picture the header names neither field.
    if (!progressive) isField2 ? header.SetField2() : header.SetField1();

    uint32_t offset = 0;
    for (size_t i = 0; i < rtpPackets.size(); ++i) {
        const std::vector<uint32_t>& words = rtpPackets[i];
        // Only the last RTP packet of the field carries the marker.
        header.SetMarkerBit(i + 1 == rtpPackets.size());
        header.SetAncPacketCount(counts[i]).SetPayloadLength(words.size() * sizeof(uint32_t));
        // The firmware expects the packet's length in place of a sequence number.
        header.SetSequenceNumber(header.GetPacketLength());

        const uint32_t payloadOffset = offset + QORRTPAncPayloadHeader::kWordCount;
        // An empty payload is not written, so a field without ancillary data consists of the
        // header alone.
        if (buffer.HasContent() &&
            !(header.WriteBuffer(buffer, offset) && (words.empty() || buffer.WriteWords(words, payloadOffset)))) {
            QOR_LOG(kLogUnitAncList, kLogError,
                    "RTP packet " << i + 1 << " does not fit a buffer of " << buffer.byteCount << " bytes: " << header);
            return QOR_STATUS_FAIL;
        }
        // It also expects each to start on an even word.
        offset = RoundUp(payloadOffset + words.size(), 2);
    }
    byteCount = offset * sizeof(uint32_t);
    return QOR_STATUS_SUCCESS;
}
