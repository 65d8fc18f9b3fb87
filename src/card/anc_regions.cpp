// The ancillary-data regions at the end of each frame. The driver publishes where each starts, counted back from the
// end of the frame; a region reaches to the start of the next.

#include <algorithm>
#include <limits>
#include <optional>

#include "card/card.h"
#include "card/card_log.h"
#include "card/scratch_loan.h"
#include "card/st2110/anc_offsets.h"
#include "foundation/models/capabilities.h"
#include "regdb/register_numbers.h"

namespace {

// Finds the ancillary regions of a frame and moves their contents between card and host by DMA.
// The field transfers use ReadFieldRegions, which places the two fields in the frame, and on ST
// 2110 devices they also pass the host buffers through a conversion: after a fetch, before a
// store. The region queries cover the monitor's two regions as well; they build on
// GetAncRegionOffsetFromBottom, and DmaClearAncRegion clears what they report. Offsets count back
// from the end of the frame, so a larger offset means an earlier start, and 0 means that there is
// no region.
constexpr std::array<uint32_t, kAncRegionCount> kAncOffsetRegisters{kVRegAncField1Offset, kVRegAncField2Offset,
                                                                    kVRegMonAncField1Offset, kVRegMonAncField2Offset};

// Where a field's region lies in its frame.
struct FieldRegion {
    uint32_t start = 0;
    uint32_t size = 0;

    // The smaller of the two sizes counts, so that a transfer stays inside both the region and the
    // buffer: a 0x3000-byte buffer on a 0x2000-byte region moves 0x2000 bytes. An empty buffer
    // gives 0, which FetchField and StoreField take as a field to skip.
    uint32_t BytesToMove(const ZYL4HostBuffer& buffer) const {
        return buffer.IsEmpty() ? 0 : std::min(size, buffer.byteCount);
    }
};

using FieldRegions = std::array<FieldRegion, 2>;

std::optional<uint32_t> ReadFrameBytes(const CZYL4Card& card) {
    ZYL4FrameSizeCode size = ZYL4_FRAMESIZE_INVALID;
    // The size is asked of channel 1, whichever channel a transfer is for.
    if (!card.GetFrameBufferSize(ZYL4_CHANNEL1, size)) return std::nullopt;
    return FrameSizeCodeBytes(size);
}

std::optional<FieldRegions> ReadFieldRegions(const CZYL4Card& card) {
    uint32_t field1 = 0;
    uint32_t field2 = 0;
    if (!ZYL4DeviceOffersAncEngines(card.GetDeviceID()) || !card.ReadRegister(kVRegAncField1Offset, field1) ||
        !card.ReadRegister(kVRegAncField2Offset, field2)) {
        return std::nullopt;
    }
    const std::optional<uint32_t> frameBytes = ReadFrameBytes(card);
    // An offset larger than the frame would make the unsigned start below wrap around.
    if (!frameBytes || std::max(field1, field2) > *frameBytes) return std::nullopt;
    // A field's offset counts back from the end of the frame; the one that lies higher reaches only to the other.
    const auto size = [](uint32_t offset, uint32_t otherOffset) {
        // In a frame of 0x800000 bytes, offsets of 0x4000 and 0x2000 put field 1 at 0x7FC000 and
        // field 2 at 0x7FE000, both 0x2000 bytes long. The fields may lie in either order.
        return offset > otherOffset ? offset - otherOffset : offset;
    };
    return FieldRegions{{{*frameBytes - field1, size(field1, field2)}, {*frameBytes - field2, size(field2, field1)}}};
}

bool FetchField(CZYL4Card& card, uint32_t frame, const FieldRegion& region, ZYL4HostBuffer& buffer) {
    const uint32_t byteCount = region.BytesToMove(buffer);
    // A skipped field counts as a success, so a caller can fetch one field by leaving the other
    // buffer empty.
    return byteCount == 0 || card.DmaFetchBytes(frame, buffer.Data(), region.start, byteCount);
}

bool StoreField(CZYL4Card& card, uint32_t frame, const FieldRegion& region, const ZYL4HostBuffer& buffer) {
    const uint32_t byteCount = region.BytesToMove(buffer);
    return byteCount == 0 || card.DmaStoreBytes(frame, buffer.Data(), region.start, byteCount);
}

// Drivers have them from 15.3 on. One without a version number counts as new.
bool DriverHasMonitorRegions(const CZYL4Card& card) {
    // The result of the read is not looked at. Numbers that are still 0 afterwards count as
    // unnumbered, and so as new.
    uint16_t major = 0, minor = 0, point = 0, build = 0;
    card.ReadDriverVersion(major, minor, point, build);
    const bool unnumbered = major == 0 && minor == 0 && point == 0 && build == 0;
    // The minor number matters only for major 15: 15.2 is too old, while 15.3 and 16.0 both pass.
    return unnumbered || major > 15 || (major == 15 && minor >= 3);
}

}  // namespace

bool CZYL4Card::DmaFetchAncFields(uint32_t frame, ZYL4HostBuffer& field1, ZYL4HostBuffer& field2,
                                  ZYL4ChannelCode channel) {
    // One empty buffer is allowed, two are an error, since there would be nothing to move.
    if (IsBadChannel(channel) || (field1.IsEmpty() && field2.IsEmpty())) return false;
    const std::optional<FieldRegions> regions = ReadFieldRegions(*this);
    if (!regions) return false;

    if (!FetchField(*this, frame, (*regions)[0], field1) || !FetchField(*this, frame, (*regions)[1], field2)) {
        return false;
    }
    // Runs after both transfers because it works on the data that they have put into the host
    // buffers.
    if (ZYL4DeviceOffersST2110(_boardID)) S2110DeviceAncFromBuffers(channel, field1, field2);
    return true;
}

bool CZYL4Card::DmaStoreAncFields(uint32_t frame, ZYL4HostBuffer& field1, ZYL4HostBuffer& field2,
                                  ZYL4ChannelCode channel) {
    if (IsBadChannel(channel) || (field1.IsEmpty() && field2.IsEmpty())) return false;
    const std::optional<FieldRegions> regions = ReadFieldRegions(*this);
    if (!regions) return false;

    // Declared outside the block so that the borrowed memory is still held when StoreField reads
    // from it at the end. One loan is enough, because the check at the top has ruled out two empty
    // fields.
    std::optional<ScratchLoan> spareField;
    if (ZYL4DeviceOffersST2110(_boardID)) {
        // A field without packets of the caller's still carries a payload ID and a timecode.
        if (field1.IsEmpty()) {
            spareField.emplace(field1, ancScratch[0], kSpareAncFieldBytes);
        } else if (field2.IsEmpty()) {
            spareField.emplace(field2, ancScratch[1], kSpareAncFieldBytes);
        }
        // Has to come before the transfers, so that what it puts into the buffers reaches the
        // frame.
        S2110DeviceAncToBuffers(channel, field1, field2);
    }
    return StoreField(*this, frame, (*regions)[0], field1) && StoreField(*this, frame, (*regions)[1], field2);
}

bool CZYL4Card::DmaFetchAncField(uint32_t frame, void* host, uint32_t fieldId, uint32_t byteCount) {
    std::array<ZYL4HostBuffer, 2> fields;
    // Field IDs count from 0. The other buffer stays empty, and the transfer skips it.
    if (fieldId >= fields.size()) return false;
    fields[fieldId].Attach(host, byteCount);
    return DmaFetchAncFields(frame, fields[0], fields[1], ZYL4_CHANNEL1);
}

bool CZYL4Card::DmaStoreAncField(uint32_t frame, void* host, uint32_t fieldId, uint32_t byteCount) {
    std::array<ZYL4HostBuffer, 2> fields;
    if (fieldId >= fields.size()) return false;
    fields[fieldId].Attach(host, byteCount);
    // On an ST 2110 device the empty field is lent a spare buffer, so this writes the other field
    // of the frame too.
    return DmaStoreAncFields(frame, fields[0], fields[1], ZYL4_CHANNEL1);
}

bool CZYL4Card::DmaClearAncRegion(uint16_t firstFrame, uint16_t lastFrame, ZYL4AncRgnCode region) {
    uint32_t offset = 0;
    uint32_t size = 0;
    if (lastFrame == std::numeric_limits<uint16_t>::max() || !GetAncRegionOffsetAndSize(offset, size, region)) {
        return false;
    }
    const ZYL4HostBuffer zeros(size);
    if (zeros.IsEmpty()) return false;
    // One buffer serves all the frames. The last frame is included, and a first frame beyond the
    // last clears nothing and still succeeds. If a transfer fails, the frames before it stay
    // cleared.
    for (uint32_t frame = firstFrame; frame <= lastFrame; ++frame) {
        if (!DmaStoreBytes(frame, zeros.Data(), offset, size)) return false;
    }
    return true;
}

bool CZYL4Card::GetAncRegionOffsetAndSize(uint32_t& offset, uint32_t& size, ZYL4AncRgnCode region) const {
    offset = size = 0;
    if (!ZYL4DeviceOffersAncEngines(GetDeviceID())) return false;
    if (region >= kAncRegionCount && region != ZYL4_AncRgn_All) return false;
    const std::optional<uint32_t> frameBytes = ReadFrameBytes(*this);
    if (!frameBytes) return false;

    std::array<uint32_t, kAncRegionCount> fromBottom{};  // 0 where there is no such region
    for (uint32_t i = 0; i < kAncRegionCount; ++i) {
        // The result can be ignored, since a missing region leaves its entry at 0.
        GetAncRegionOffsetFromBottom(fromBottom[i], static_cast<ZYL4AncRgnCode>(i));
    }
    // All regions together start where the earliest one does, at the largest offset.
    const uint32_t start = region == ZYL4_AncRgn_All ? std::ranges::max(fromBottom) : fromBottom[region];
    if (start == 0 || start > *frameBytes) return false;

    uint32_t end = 0;
    if (region != ZYL4_AncRgn_All) {
        // Of two regions with one offset, the first has the memory.
        const auto owner = static_cast<ZYL4AncRgnCode>(std::ranges::find(fromBottom, start) - fromBottom.begin());
        if (owner != region) {
            CARD_LOG(kLogUnitDma, kLogWarning,
                     AncRgnCodeText(region, true)
                         << " and " << AncRgnCodeText(owner, true) << " using same offset " << Hex0x(start, 8));
            return false;
        }
        // The region ends at the nearest start after its own, which is the largest of the smaller
        // offsets. With offsets of 0x8000, 0x6000, 0x4000 and 0x2000 in a frame of 0x800000 bytes,
        // the second region starts at 0x7FA000 and ends at offset 0x4000, so it has 0x2000 bytes.
        // If no offset is smaller, end stays 0 and the region reaches to the end of the frame.
        for (const uint32_t other : fromBottom) {
            if (other < start) end = std::max(end, other);
        }
    }
    offset = *frameBytes - start;
    size = start - end;
    // A single region that would start at the first byte of the frame is refused, though offset
    // and size are already filled in. All regions together may take up the whole frame.
    return offset != 0 || region == ZYL4_AncRgn_All;
}

bool CZYL4Card::GetAncRegionOffsetFromBottom(uint32_t& offset, ZYL4AncRgnCode region) const {
    offset = 0;
    if (!ZYL4DeviceOffersAncEngines(_boardID)) return false;

    // The table is indexed by the region code, so its order has to follow the codes.
    const auto offsetOf = [this](ZYL4AncRgnCode one) { return ReadRegisterOrZero(kAncOffsetRegisters[one]); };
    switch (region) {
        case ZYL4_AncRgn_Field1:
        case ZYL4_AncRgn_Field2: offset = offsetOf(region); break;
        case ZYL4_AncRgn_MonField1:
        case ZYL4_AncRgn_MonField2:
            // With an older driver the offset stays 0, and the result is false as for any region
            // that does not exist.
            if (DriverHasMonitorRegions(*this)) offset = offsetOf(region);
            break;
        case ZYL4_AncRgn_All:
            offset = std::max({offsetOf(ZYL4_AncRgn_Field1), offsetOf(ZYL4_AncRgn_Field2)});
            if (HasAncMonitor() && DriverHasMonitorRegions(*this)) {
                offset = std::max({offset, offsetOf(ZYL4_AncRgn_MonField1), offsetOf(ZYL4_AncRgn_MonField2)});
            }
            break;
    }
    return offset != 0;
}

AncOffsets CZYL4Card::ReadAncOffsets() const {
    AncOffsets offsets;
    GetAncRegionOffsetFromBottom(offsets.field1, ZYL4_AncRgn_Field1);
    GetAncRegionOffsetFromBottom(offsets.field2, ZYL4_AncRgn_Field2);
    // Without a monitor the two field offsets are returned as they are, and their order is not
    // checked.
    if (!HasAncMonitor()) return offsets;

    if (DriverHasMonitorRegions(*this)) {
        offsets.monitor1 = ReadRegisterOrZero(kVRegMonAncField1Offset);
        offsets.monitor2 = ReadRegisterOrZero(kVRegMonAncField2Offset);
    }
    if (offsets.HasMonitorParts()) return offsets;

    CARD_LOG(kLogUnitAncOutput, kLogWarning,
             "Anc regions out of order: field 1 "
                 << Hex0x(offsets.field1, 8) << ", its monitor " << Hex0x(offsets.monitor1, 8) << ", field 2 "
                 << Hex0x(offsets.field2, 8) << ", its monitor " << Hex0x(offsets.monitor2, 8));
    // When the check fails, the field offsets are given up together with the monitor's, and the
    // caller gets a default AncOffsets.
    return {};
}
