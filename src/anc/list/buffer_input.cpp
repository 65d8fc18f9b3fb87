// A list's way out of device buffers, RTP packets and VANC lines. None of their bytes is trusted.
#include <optional>

#include "anc/dap.h"
#include "anc/list/factory.h"
#include "anc/list/packet_list.h"
#include "anc/packet/allocation.h"
#include "anc/packet/dap_form.h"
#include "anc/packet/rtp_headers.h"
#include "foundation/system/log.h"

namespace {

// For a DAP packet that does not say where it was found.
constexpr QORAncPacketLocation kDefaultDapLocation{
    .link = QORAncillaryDataLink_A, .dataChannel = QORAncillaryDataChannel_Y, .lineNumber = 9};

// More words than this between two RTP packets mean that there is no second one.
constexpr uint32_t kMaxRtpPaddingWords = 3;

// The emptiness test has to come first, because front() on an empty span is undefined.
bool StartsWithDapPacket(std::span<const uint8_t> bytes) { return !bytes.empty() && bytes.front() == kDapStart; }

}  // namespace

// Makes the typed packet with the factory, from one of the `spares` if that works, and then files
// it. A kind without a class yields null, which leaves `made` false and ends in a failure. A
// packet with an empty payload that is not to be kept goes to the spares, so its memory serves a
// later packet, and the call still succeeds.
QORStatus QORAncillaryList::StoreReceived(QORAncillaryPacketKind kind, const QORAncillaryData& packet, bool keepEmpty) {
    bool made = false;
    const QORStatus status = TryAllocating([&] {
        auto typed = QORAncillaryDataFactory::Create(kind, packet, spares);
        made = typed != nullptr;
        if (!made) return;
        if (keepEmpty || !typed->IsPayloadEmpty()) {
            packets.push_back(std::move(typed));
        } else {
            spares.push_back(std::move(typed));
        }
    });
    // Both tests are needed: `made` is already true when push_back runs out of memory, and the
    // status is a success when the factory returned null.
    return made && QORSucceeded(status) ? QOR_STATUS_SUCCESS : QOR_STATUS_FAIL;
}

// The first byte settles the form: 0xFF means DAP packets, and another value means RTP. An empty
// buffer also takes the RTP way, where the loop does not run, so it adds nothing and succeeds.
QORStatus QORAncillaryList::AddFromDeviceAncBuffer(const ZYL4HostBuffer& buffer, QORAncillaryList& list) {
    const std::span<const uint8_t> bytes = buffer.Elements();
    const uint32_t countBefore = list.GetPacketCount();
    const QORStatus status = StartsWithDapPacket(bytes) ? list.AddReceivedDapPackets(bytes) : list.AddRTPBuffer(bytes);
    QOR_LOG(kLogUnitAncList, QORFailed(status) ? kLogError : kLogInfo,
            QORStatusName(status) << ": " << list.GetPacketCount() - countBefore << " packet(s) added");
    return status;
}

// Field 2 is read even when field 1 failed, so one bad field does not cost the other. If both
// fail, the status of field 1 is returned.
QORStatus QORAncillaryList::ReplaceFromDeviceAncBuffers(const ZYL4HostBuffer& field1, const ZYL4HostBuffer& field2,
                                                        QORAncillaryList& list) {
    list.Clear();
    const QORStatus field1Status = AddFromDeviceAncBuffer(field1, list);
    const QORStatus field2Status = AddFromDeviceAncBuffer(field2, list);
    return QORFailed(field1Status) ? field1Status : field2Status;
}

// Walks packets that lie back to back, until the next byte is not a start byte. Zeros behind the
// last packet therefore end the walk, and a buffer that starts with another byte is a success
// without packets.
QORStatus QORAncillaryList::AddReceivedDapPackets(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return QOR_STATUS_NULL;

    const bool keepEmpty = KeepsZeroLengthPackets();
    QORStatus result = QOR_STATUS_SUCCESS;
    // The member is written over for each packet, so what must last has to be stored before the
    // next round.
    QORAncillaryData& packet = received;
    while (StartsWithDapPacket(bytes)) {
        uint32_t consumed = 0;
        const QORStatus status = packet.InitWithReceivedData(bytes, kDefaultDapLocation, consumed);
        // Without a parsed packet there is no telling where the next one starts, so the walk ends
        // here. Packets stored before this stay in the list.
        if (QORFailed(status)) return status;

        packet.SetOriginBufferFormat(QORAncillaryBufferFormat_SDI);
        // A packet that parsed but could not be stored is passed over, since `consumed` still
        // leads to the next one. The failure is kept for the return value.
        if (QORFailed(StoreDapPacket(packet, keepEmpty))) result = QOR_STATUS_FAIL;
        bytes = bytes.subspan(consumed);
    }
    return result;
}

// Raw packets get their kind from the line they were found on, the others from the classes that
// recognise them. A long waveform comes in several raw packets: with three chunks from one
// location, the first is stored and the next two are appended to it, so the list gains one packet.
QORStatus QORAncillaryList::StoreDapPacket(const QORAncillaryData& packet, bool keepEmpty) {
    if (!packet.IsRawCoded()) return StoreReceived(QORAncillaryDataFactory::GuessKind(packet), packet, keepEmpty);

    QORAncillaryData* last = packets.empty() ? nullptr : packets.back().get();
    if (!IsRawContinuation(last, &packet)) return StoreReceived(LookupAnalogKind(packet), packet, keepEmpty);

    // A waveform decodes only once its last chunk is there.
    const QORStatus status = last->AppendPayloadFrom(packet);
    last->DecodePayload();
    // Decoding may fail until the waveform is complete, so only the status of the append counts.
    return status;
}

// Accepts null for either packet, which covers the first packet of an empty list.
bool QORAncillaryList::IsRawContinuation(const QORAncillaryData* last, const QORAncillaryData* next) {
    return last && next && last->IsRawCoded() && next->IsRawCoded() && last->GetLocation() == next->GetLocation() &&
           last->QueryLocationAncRegion() == next->QueryLocationAncRegion();
}

// Reads one RTP packet after another, copying each into `words` before it is parsed. The padding
// count starts at zero for each gap: three invalid words before a header are skipped, while a
// fourth ends the loop.
QORStatus QORAncillaryList::AddRTPBuffer(std::span<const uint8_t> bytes) {
    std::vector<uint32_t>& words = rtpWords;
    std::optional<bool> keepEmpty;
    for (uint32_t paddingWords = 0; !bytes.empty() && paddingWords <= kMaxRtpPaddingWords;) {
        const ZYL4HostBuffer view(bytes.data(), bytes.size());
        QORRTPAncPayloadHeader header;
        if (!header.ReadFromBuffer(view)) break;
        if (!header.IsValid()) {
            ++paddingWords;
            bytes = bytes.subspan(sizeof(uint32_t));
            continue;
        }

        // The header gives its length in bytes: a payload of 40 bytes adds 10 words to those of
        // the header.
        const uint32_t wordCount = QORRTPAncPayloadHeader::kWordCount + header.GetPayloadLength() / sizeof(uint32_t);
        // A length that reaches past the buffer ends the call with an error, but packets added
        // from earlier RTP packets stay.
        if (!view.ReadWords(words, 0, wordCount) || words.size() != wordCount) {
            QOR_LOG(kLogUnitAncInput, kLogError, "RTP packet runs past the end of the buffer: " << header);
            return QOR_STATUS_BADBUFFERSIZE;
        }

        // One bad packet must not cost the frame its payload ID and timecode, so its failure is not passed on.
        if (!keepEmpty) keepEmpty = KeepsZeroLengthPackets();
        if (QORFailed(AddRTPPacket(words, *keepEmpty)) || !readAllRTPPackets) break;
        paddingWords = 0;
        bytes = bytes.subspan(wordCount * sizeof(uint32_t));
    }
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryList::AddReceivedAncillaryData(std::span<const uint32_t> words) {
    if (words.empty()) {
        QOR_LOG(kLogUnitAncList, kLogWarning, "Empty RTP packet");
        return QOR_STATUS_SUCCESS;
    }
    return AddRTPPacket(words, KeepsZeroLengthPackets());
}

// Takes one RTP packet, header included. Words beyond the length in the header are tolerated, but
// fewer are an error.
QORStatus QORAncillaryList::AddRTPPacket(std::span<const uint32_t> words, bool keepEmpty) {
    QORRTPAncPayloadHeader header;
    if (!header.ReadULWordVector(words)) return QOR_STATUS_FAIL;
    // Tested ahead of IsValid, so that a blank header counts as no packet and not as a bad one.
    if (header.IsAllZero()) return QOR_STATUS_SUCCESS;
    if (!header.IsValid()) {
        QOR_LOG(kLogUnitAncList, kLogWarning, "RTP header invalid: " << header);
        return QOR_STATUS_FAIL;
    }

    const size_t payloadWords = words.size() - QORRTPAncPayloadHeader::kWordCount;
    if (payloadWords < header.GetPayloadLength() / sizeof(uint32_t)) {
        QOR_LOG(kLogUnitAncList, kLogError, "Only " << payloadWords << " word(s) follow " << header);
        return QOR_STATUS_BADBUFFERCOUNT;
    }
    // A count of zero is a legitimate empty packet, whereas a count without payload words
    // contradicts itself and fails.
    if (header.GetAncPacketCount() == 0 || payloadWords == 0) {
        QOR_LOG(kLogUnitAncList, kLogWarning, "No ancillary packet follows " << header);
        return header.GetAncPacketCount() == 0 ? QOR_STATUS_SUCCESS : QOR_STATUS_FAIL;
    }

    QORAncillaryData& packet = received;
    // InitWithReceivedData moves the index on, so each round starts where the packet before it
    // ended.
    uint32_t index = QORRTPAncPayloadHeader::kWordCount;
    for (uint32_t i = 0; i < header.GetAncPacketCount(); ++i) {
        QORStatus status = packet.InitWithReceivedData(words, index, ignoreChecksumErrors);
        // The stamp must be set before StoreReceived, which puts a copy into the list.
        packet.SetFrameStamp(header.GetTimeStamp());
        if (QORSucceeded(status)) status = StoreReceived(QORAncillaryDataFactory::GuessKind(packet), packet, keepEmpty);
        if (QORFailed(status)) {
            QOR_LOG(kLogUnitAncList, kLogError, QORStatusName(status) << " at packet " << i << " of " << header);
            return status;
        }
    }
    return QOR_STATUS_SUCCESS;
}

// Turns the words of the line into a DAP packet first, so that the parser for device buffers
// serves here too.
QORStatus QORAncillaryList::AddVancLinePacket(std::span<const uint16_t> words, const QORAncPacketLocation& location) {
    std::vector<uint8_t> bytes;
    QORAncillaryData packet;
    QORStatus status = QORAncWordsToDap(bytes, words, location);
    if (QORSucceeded(status)) status = packet.InitWithReceivedData(bytes, location);
    if (QORFailed(status)) return status;

    packet.SetOriginBufferFormat(QORAncillaryBufferFormat_FBVANC);
    return StoreReceived(QORAncillaryDataFactory::GuessKind(packet), packet, KeepsZeroLengthPackets());
}
