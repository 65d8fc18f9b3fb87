// The inserter and extractor of an ST 2110 card work with RFC 8331 packets, and know nothing of payload IDs and
// timecodes. These conversions make them look like those of an SDI card.

#include <new>

#include "anc/packet/rtp_headers.h"
#include "anc/smpte291.h"
#include "card/card.h"
#include "card/card_log.h"
#include "card/st2110/anc_offsets.h"
#include "card/st2110/anc_signal.h"
#include "device/records/circulate_messages.h"
#include "device/records/printers.h"
#include "foundation/codes/channel_mappings.h"
#include "foundation/models/capabilities.h"
#include "regdb/fields/sdi_fields.h"
#include "regdb/register_blocks.h"

namespace {

// With this as the state in a transfer's last result, the driver asks for one RTP packet for each ancillary packet.
constexpr uint32_t kStateWantingSeparateRtpPackets = 7;

// In the standard task mode every channel takes its payload ID and timecodes from this output.
constexpr ZYL4ChannelCode kStandardModeOutput = ZYL4_CHANNEL3;

// Views of one field's buffer. All of it is for transmission, unless it holds a whole region that has a monitor part.
struct FieldParts {
    // With offsets 4000, 3000, 2000 and 1000, a field's region has 2000 bytes, of which 1000 are
    // for transmission. A buffer of 2000 bytes is split at byte 1000; one of 1999 cannot hold the
    // region and is all for transmission. In a larger buffer the bytes behind the region belong to
    // neither part. The views attach to the caller's memory, so that memory must outlive them.
    FieldParts(const ZYL4HostBuffer& buffer, const AncOffsets& offsets, size_t field) {
        const std::span<uint8_t> bytes = buffer.Elements();
        whole.Attach(bytes.data(), bytes.size());
        transmit.Attach(bytes.data(), bytes.size());

        const uint32_t regionBytes = offsets.RegionBytes()[field];
        // Must come before TransmitBytes, whose subtractions are meaningful just when the offsets
        // descend as HasMonitorParts demands.
        if (!offsets.HasMonitorParts() || bytes.size() < regionBytes) return;
        const uint32_t transmitBytes = offsets.TransmitBytes()[field];
        transmit.Attach(bytes.data(), transmitBytes);
        monitor.Attach(&bytes[transmitBytes], regionBytes - transmitBytes);
    }

    // Looks at the bytes as they are now. The transmit part begins at the same address, so once it
    // has been filled with RTP the answer no longer describes what the caller gave.
    bool HoldsRtp() const { return QORRTPAncPayloadHeader::ProbeBufferForHeader(whole); }
    bool NeedsConversion() const { return whole.HasContent() && !HoldsRtp(); }

    ZYL4HostBuffer whole;
    ZYL4HostBuffer transmit;
    ZYL4HostBuffer monitor;
};

// The monitor output gets the caller's packets only, in the device's form. A part too small for them is no reason to
// hold up the transmission.
void FillMonitorParts(QORAncillaryList& list, const AncSignal& signal, FieldParts& field1, FieldParts& field2) {
    for (FieldParts* field : {&field1, &field2}) {
        // Data already in the device's form needs no packet list: its bytes are copied as they
        // stand, which has to happen before RTP packets overwrite the front of the buffer.
        if (field->NeedsConversion()) field->monitor.CopyContentFrom(field->whole);
    }
    ZYL4HostBuffer none;
    // A field that came as RTP is written out from the list instead. The empty buffer stands in
    // for a field that was copied above or had no content, so that its monitor part is not written
    // here. The result is ignored on purpose, as a monitor part may be too small.
    list.FillDapTransmitBuffers(field1.HoldsRtp() ? field1.monitor : none, field2.HoldsRtp() ? field2.monitor : none,
                                signal.IsProgressive(), signal.Field2StartLine());
}

SignalTimecodes TimecodesOfOutput(std::span<const ZYL4TimecodeWords> slots, ZYL4ChannelCode output) {
    const auto slot = [&](bool ltc, bool vitc2) {
        const ZYL4TcIndexCode index = TcIndexOfChannel(output, ltc, vitc2);
        // A missing or short array is no error: a slot beyond its end gives a default timecode,
        // and an empty span gives three of them.
        return index < slots.size() ? slots[index] : ZYL4TimecodeWords{};
    };
    return {.vitc = slot(false, false), .vitc2 = slot(false, true), .ltc = slot(true, false)};
}

void StoreInputTimecode(const QORAncillaryData_Timecode_ATC& packet, const AncSignal& signal, ZYL4ChannelCode channel,
                        ZYL4StampRecord& stamp) {
    // Starts as unknown, so a packet whose type cannot be fetched is dropped by the test below
    // like one of a foreign type.
    int32_t type = kAtcTypeUnknown;
    packet.GetAtcPayloadType(type);
    if (type != kAtcTypeLtc && type != kAtcTypeVitc && type != kAtcTypeVitc2) return;
    // The type picks the slot, so LTC, VITC and VITC2 of one channel are kept apart in the stamp.
    stamp.SetInputTimeCode(TcIndexOfChannel(channel, type == kAtcTypeLtc, type == kAtcTypeVitc2),
                           signal.TimecodeOf(packet));
}

}  // namespace

bool CZYL4Card::S2110DeviceAncToXferBuffers(ZYL4ChannelCode channel, ZYL4CirculateTransferMsg& transfer) {
    // Without a monitor the offsets stay 0, HasMonitorParts is false, and both buffers are used
    // for transmission in full.
    return ConvertOutputAnc(channel, transfer, HasAncMonitor() ? ReadAncOffsets() : AncOffsets{});
}

// A 4K or 8K signal has its packets on the lines of its quadrants, so the modes that scale them up are not read.
std::optional<AncSignal> CZYL4Card::ReadAncSignal(ZYL4ChannelCode channel) const {
    ZYL4FrameRateCode rate = ZYL4_FRAMERATE_UNKNOWN;
    ZYL4StandardCode standard = ZYL4_STANDARD_INVALID;
    if (!ReadRateAndQuadrantStandard(rate, standard, channel)) return std::nullopt;
    return AncSignal::Of(rate, standard);
}

// Turns the caller's two field buffers into what the inserter sends, in place. The packets are
// first gathered into one list, then payload ID and timecodes are added where the caller gave
// none, and the list is written back as RTP if anything has to change. No signal or an unreadable
// buffer ends the work before a byte is written.
bool CZYL4Card::ConvertOutputAnc(ZYL4ChannelCode channel, ZYL4CirculateTransferMsg& transfer,
                                 const AncOffsets& offsets) try {
    const std::optional<AncSignal> signal = ReadAncSignal(channel);
    if (!signal) return false;
    uint32_t taskMode = kTaskModeApplication;
    // If the task mode cannot be read, the channel is treated as its own output.
    const bool standardMode = GetEveryFrameTaskMode(taskMode) && taskMode == kTaskModeStandard;
    const ZYL4ChannelCode output = standardMode ? kStandardModeOutput : channel;

    FieldParts field1(transfer.ancField1Buffer, offsets, 0);
    FieldParts field2(transfer.ancField2Buffer, offsets, 1);
    QORAncillaryList list;
    if (QORFailed(QORAncillaryList::ReplaceFromDeviceAncBuffers(field1.whole, field2.whole, list))) return false;
    // Taken before anything is added, as it later shows whether the list has grown.
    const uint32_t givenPackets = list.GetPacketCount();
    // Has to run before the additions below, or the host's own payload ID and timecode packets
    // would reach the monitor as well.
    if (givenPackets != 0 && offsets.HasMonitorParts()) FillMonitorParts(list, *signal, field1, field2);
    CARD_LOG(kLogUnitAncOutput, kLogDebug, "ORIG: " << list);

    AddOutputVpid(list, *signal, output);
    if (NeedsOutputTimecode(list)) {
        const std::span<const ZYL4TimecodeWords> slots = transfer.outputTimeCodes.Elements<ZYL4TimecodeWords>();
        signal->AddAtcPackets(list, TimecodesOfOutput(slots, output));
        // Reported after the attempt and not treated as a failure: the caller's packets and the
        // payload ID still go out.
        if (slots.empty()) {
            CARD_LOG(kLogUnitAncOutput, kLogWarning,
                     "Cannot insert ATC/VITC -- Xfer struct has no outputTimeCodes array!");
        }
    }

    // Must be worked out before the transmit parts are filled, since NeedsConversion probes the
    // same bytes.
    const bool givenInDeviceForm = givenPackets != 0 && (field1.NeedsConversion() || field2.NeedsConversion());
    // Three RTP packets with nothing added stay byte for byte as they came. Three packets in the
    // device's form are rewritten even if nothing was added, and so are empty buffers for which a
    // payload ID was made.
    if (!givenInDeviceForm && list.GetPacketCount() == givenPackets) return true;
    list.SetSeparateRTPPackets(transfer.transferStatus.state == kStateWantingSeparateRtpPackets);
    return QORSucceeded(list.FillRTPTransmitBuffers(field1.transmit, field2.transmit, signal->IsProgressive(),
                                                    signal->Field2StartLine()));
} catch (const std::bad_alloc&) {
    // Running out of memory becomes an ordinary failure. The monitor parts may have been written
    // by then.
    return false;
}

// The variant for bare buffers, with no transfer record to draw on. Timecodes therefore come from
// the channel's registers, the output is the channel itself whatever the task mode, and the
// buffers are not divided into transmit and monitor parts.
bool CZYL4Card::S2110DeviceAncToBuffers(ZYL4ChannelCode channel, ZYL4HostBuffer& field1, ZYL4HostBuffer& field2) try {
    const std::optional<AncSignal> signal = ReadAncSignal(channel);
    if (!signal) return false;

    QORAncillaryList list;
    if (QORFailed(QORAncillaryList::ReplaceFromDeviceAncBuffers(field1, field2, list))) return false;
    const uint32_t givenPackets = list.GetPacketCount();
    CARD_LOG(kLogUnitAncOutput, kLogDebug, "ORIG: " << list);

    AddOutputVpid(list, *signal, channel);
    if (NeedsOutputTimecode(list) && ZYL4DeviceOffersBidirectionalSDI(_boardID) &&
        ZYL4DeviceReservesAudioFrames(_boardID)) {
        ZYL4TimecodeWords timecode;
        GetRP188Data(channel, timecode);
        // The registers hold a single timecode, so it stands for all three kinds. AddAtcPackets
        // leaves out VITC2 where the second field has no line for it: a valid timecode makes two
        // packets for a progressive signal and three for 1080 interlaced.
        signal->AddAtcPackets(list, {timecode, timecode, timecode});
    }

    if (list.GetPacketCount() == givenPackets) return true;
    return QORSucceeded(
        list.FillRTPTransmitBuffers(field1, field2, signal->IsProgressive(), signal->Field2StartLine()));
} catch (const std::bad_alloc&) {
    return false;
}

// One payload ID packet from the caller, on either link, is enough to keep both of the card's
// values out. A failed register read costs a warning and no more, so the other packets still go
// out.
void CZYL4Card::AddOutputVpid(QORAncillaryList& list, const AncSignal& signal, ZYL4ChannelCode output) const {
    uint32_t vpidA = 0;
    uint32_t vpidB = 0;
    if (const uint32_t given = list.CountPacketsWithIdentifiers(kVpidDid, kVpidSdid); given != 0) {
        CARD_LOG(kLogUnitAncOutput, kLogDebug, given << " VPID packet(s) already provided, won't insert any here");
    } else if (GetSdiOutVpid(vpidA, vpidB, output)) {
        signal.AddVpidPackets(list, vpidA, vpidB);
    } else {
        CARD_LOG(kLogUnitAncOutput, kLogWarning,
                 "GetSDIOutVPID failed for SDI spigot " << ChannelCodeText(output, true));
    }
}

// Works for all kinds at once: a lone ATC packet of the LTC type also keeps the two VITC timecodes
// from being added.
bool CZYL4Card::NeedsOutputTimecode(const QORAncillaryList& list) const {
    const bool given = list.PacketOfKindAt(QORAncillaryPacketKind_Timecode_ATC) ||
                       list.PacketOfKindAt(QORAncillaryPacketKind_Timecode_VITC);
    if (given)
        CARD_LOG(kLogUnitAncOutput, kLogDebug, "ATC and/or VITC packet(s) already provided, won't insert any here");
    return !given;
}

// Runs on captured data. It takes payload IDs and timecodes out of the packets and puts them where
// an SDI card would report them, the registers and the frame stamp, then rewrites the buffers in
// the device's own form. The packets taken into account here also stay in the list.
bool CZYL4Card::S2110DeviceAncFromXferBuffers(ZYL4ChannelCode channel, ZYL4CirculateTransferMsg& transfer) try {
    const std::optional<AncSignal> signal = ReadAncSignal(channel);
    if (!signal) return false;

    ZYL4HostBuffer& field1 = transfer.ancField1Buffer;
    ZYL4HostBuffer& field2 = transfer.ancField2Buffer;
    QORAncillaryList list;
    if (QORFailed(QORAncillaryList::ReplaceFromDeviceAncBuffers(field1, field2, list))) return false;

    ZYL4StampRecord& stamp = transfer.transferStatus.frameStamp;
    // Zero stands for "none received" from here on to PublishInputVpid.
    uint32_t vpidA = 0;
    uint32_t vpidB = 0;
    for (uint32_t i = 0; i < list.GetPacketCount(); ++i) {
        const QORAncillaryData& packet = *list.PacketAt(i);
        // Anything not marked as link B counts as link A. If a link has several payload IDs, as
        // with one in each field, the last in the list wins.
        if (const std::optional<uint32_t> vpid = VpidOf(packet)) {
            (packet.QueryLocationVideoLink() == QORAncillaryDataLink_B ? vpidB : vpidA) = *vpid;
        } else if (packet.GetPacketKind() == QORAncillaryPacketKind_Timecode_ATC) {
            // The kind was checked just before, and the downcast depends on that check.
            StoreInputTimecode(static_cast<const QORAncillaryData_Timecode_ATC&>(packet), *signal, channel, stamp);
        } else if (packet.GetPacketKind() == QORAncillaryPacketKind_Timecode_VITC) {
            CARD_LOG(kLogUnitAncInput, kLogWarning, "Skipped VITC packet: " << packet.ToCompactString());
        }
    }
    // Collects the map for the log alone, so the work is skipped when this unit is not logged.
    if (ZYL4TimecodeMap timecodes; QORLogRing::IsUnitEnabled(kLogUnitAncInput) &&
                                   stamp.GetInputTimeCodes(timecodes, channel) && !timecodes.empty()) {
        CARD_LOG(kLogUnitAncInput, kLogDebug, "Channel" << channel + 1 << " timecodes: " << timecodes);
    }
    PublishInputVpid(channel, vpidA, vpidB);

    return QORSucceeded(
        list.FillDapTransmitBuffers(field1, field2, signal->IsProgressive(), signal->Field2StartLine()));
} catch (const std::bad_alloc&) {
    return false;
}

// Leaves the registers as an SDI receiver would have.
void CZYL4Card::PublishInputVpid(ZYL4ChannelCode channel, uint32_t vpidA, uint32_t vpidB) {
    if (vpidA != 0 || vpidB != 0) {
        CARD_LOG(kLogUnitAncInput, kLogDebug,
                 "WriteSDIInVPID chan=" << channel + 1 << " VPIDa=" << Hex0x(vpidA, 8) << " VPIDb=" << Hex0x(vpidB, 8));
        // Both values are written together, so a link without a payload ID gets 0 beside the
        // other's value. With none at all the old values stay.
        WriteSdiInVpid(channel, vpidA, vpidB);
    }
    const uint32_t status = SdiReceiverBaseRegisters[channel] + kReceiverStatus;
    // Written on each call, also with nothing received: the flags must drop when the payload ID
    // disappears, because the value registers may still show the previous one.
    WriteField(kSdiReceiverLinkAVpidValid.In(status), vpidA != 0);
    WriteField(kSdiReceiverLinkBVpidValid.In(status), vpidB != 0);
}

bool CZYL4Card::S2110DeviceAncFromBuffers(ZYL4ChannelCode channel, const ZYL4HostBuffer& field1,
                                          const ZYL4HostBuffer& field2) try {
    ZYL4CirculateTransferMsg transfer;
    ZYL4StampRecord& stamp = transfer.transferStatus.frameStamp;
    // A new record's zeros would pass for midnight, and take the place of what was received.
    stamp.inputTimeCodes.FillU32(ZYL4TimecodeWords::kInvalidWord);
    transfer.ancField1Buffer = field1;
    transfer.ancField2Buffer = field2;
    if (!S2110DeviceAncFromXferBuffers(channel, transfer)) {
        CARD_LOG(kLogUnitAncInput, kLogError, "S2110DeviceAncFromXferBuffers failed");
        return false;
    }

    // Success of the conversion does not imply that timecodes were found. They are asked for
    // separately, and a failure here comes after the payload ID has been published.
    ZYL4TimecodeMap timecodes;
    if (!stamp.GetInputTimeCodes(timecodes, channel)) {
        CARD_LOG(kLogUnitAncInput, kLogError, "GetInputTimeCodes failed");
        return false;
    }
    for (const auto& [index, timecode] : timecodes) SetRP188Data(channel, timecode);
    return true;
} catch (const std::bad_alloc&) {
    return false;
}
