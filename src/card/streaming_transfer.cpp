// The per-frame transfer of RiduZerevized. It allocates only for the packets of an ST 2110 card, never touches the
// picture, and reads only the registers that this frame needs: each read is a call into the kernel.

#include <algorithm>
#include <optional>

#include "card/card.h"
#include "card/card_log.h"
#include "card/scratch_loan.h"
#include "card/st2110/anc_offsets.h"
#include "device/records/circulate_messages.h"
#include "foundation/codes/channel_mappings.h"
#include "foundation/models/capabilities.h"
#include "regdb/fields/timecode_fields.h"
#include "regdb/register_numbers.h"

namespace {

// Values of kVRegInputSelect and kVRegRP188SourceSelect.
constexpr uint32_t kSecondInputSelected = 1;
constexpr uint32_t kTimecodeSourceVitc1 = 1;
constexpr uint32_t kTimecodeSourceVitc2 = 2;
constexpr uint32_t kTimecodeSourceLtcConnector = 254;

void SpreadOutputTimecode(const CZYL4Card& card, ZYL4ChannelCode channel, ZYL4CirculateTransferMsg& transfer) {
    const std::span<const ZYL4TimecodeWords> slots = transfer.outputTimeCodes.Elements<ZYL4TimecodeWords>();
    if (slots.empty()) return;
    const ZYL4TimecodeWords timecode =
        transfer.outputTimeCode.IsValid() ? transfer.outputTimeCode : slots[ZYL4_TCINDEX_DEFAULT];
    if (!timecode.IsValid()) return;

    bool progressive = false;
    card.IsProgressiveStandard(progressive, channel);
    transfer.SetOutputTimeCodes(timecode, /*alsoSecondField=*/!progressive);
}

// The timecode that the user has chosen in the settings of the driver's service.
ZYL4TcIndexCode SelectedTimecodeIndex(const CZYL4Card& card) {
    const bool secondInput = card.ReadFieldOr({kVRegInputSelect}, 0u) == kSecondInputSelected;
    switch (card.ReadFieldOr({kVRegRP188SourceSelect}, 0u)) {
        case kTimecodeSourceVitc1: return secondInput ? ZYL4_TCINDEX_SDI2 : ZYL4_TCINDEX_SDI1;
        case kTimecodeSourceVitc2: return secondInput ? ZYL4_TCINDEX_SDI2_2 : ZYL4_TCINDEX_SDI1_2;
        case kTimecodeSourceLtcConnector: return ZYL4_TCINDEX_LTC1;
        default: return secondInput ? ZYL4_TCINDEX_SDI2_LTC : ZYL4_TCINDEX_SDI1_LTC;
    }
}

void MakeDefaultTimecode(ZYL4TcIndexCode index, ZYL4CirculateTransferMsg& transfer) {
    ZYL4TimecodeWords timecode;
    transfer.GetInputTimeCode(timecode, index);

    const auto holdsDigits = [](uint32_t word) { return word != 0 && word != ZYL4TimecodeWords::kInvalidWord; };
    if (index == ZYL4_TCINDEX_LTC1 && holdsDigits(timecode.low) && holdsDigits(timecode.high)) {
        timecode.dbb = kRp188LtcArrived.ReplacedIn(timecode.dbb, 1);
    }
    transfer.transferStatus.frameStamp.SetInputTimeCode(ZYL4_TCINDEX_DEFAULT, timecode);
}

}  // namespace

bool CZYL4Card::RiduZerevizedTransfer(ZYL4ChannelCode channel, ZYL4CirculateTransferMsg& transfer) {
    ZYL4ChannelDirCode channelDir = ZYL4_CHANNELDIR_INVALID;
    if (!StreamChannelDir(channel, channelDir)) return false;
    transfer.channelDir = channelDir;

    const bool sent =
        IsOutputChannelDir(channelDir) ? TransferOutputFrame(channel, transfer) : TransferInputFrame(channel, transfer);
    CARD_LOG(kLogUnitRiduZerevized, sent ? kLogDebug : kLogError,
             (sent ? "Transfer successful for channel " : "Transfer failed on channel ") << channel + 1);
    return sent;
}

bool CZYL4Card::TransferOutputFrame(ZYL4ChannelCode channel, ZYL4CirculateTransferMsg& transfer) {
    SpreadOutputTimecode(*this, channel, transfer);
    if (!ZYL4DeviceOffersST2110(_boardID)) return SendDriverMessage(transfer.header);

    // The RTP form is made in copies, so that the caller can reuse both its record and its bytes. A field without a
    // buffer gets one the size of its region; so does one too small to reach its monitor part, where there is one.
    StreamReadings* readings = OwnStreamReadings(channel);
    if (readings && !readings->ancOffsets) readings->ancOffsets = ReadAncOffsets();
    const AncOffsets offsets = readings ? *readings->ancOffsets : ReadAncOffsets();
    const std::array<uint32_t, 2> regionBytes = offsets.RegionBytes();
    const auto copySize = [this](const ZYL4HostBuffer& given, uint32_t region) {
        if (given.IsEmpty()) return region;
        return HasAncMonitor() ? std::max(given.byteCount, region) : given.byteCount;
    };
    const ScratchLoan field1(transfer.ancField1Buffer, ancScratch[0],
                             copySize(transfer.ancField1Buffer, regionBytes[0]));
    const ScratchLoan field2(transfer.ancField2Buffer, ancScratch[1],
                             copySize(transfer.ancField2Buffer, regionBytes[1]));
    if (!field1.IsGranted() || !field2.IsGranted()) return false;

    // The picture goes out even when its ancillary data cannot be converted.
    ConvertOutputAnc(channel, transfer, offsets);
    return SendDriverMessage(transfer.header);
}

bool CZYL4Card::TransferInputFrame(ZYL4ChannelCode channel, ZYL4CirculateTransferMsg& transfer) {
    // The driver fills in only the timecodes that it received.
    transfer.transferStatus.frameStamp.inputTimeCodes.FillU32(ZYL4TimecodeWords::kInvalidWord);
    if (!SendDriverMessage(transfer.header)) return false;

    if (ZYL4DeviceOffersST2110(_boardID)) {
        std::optional<ScratchLoan> spare1;
        std::optional<ScratchLoan> spare2;
        if (transfer.ancField1Buffer.IsEmpty()) {
            spare1.emplace(transfer.ancField1Buffer, ancScratch[0], kSpareAncFieldBytes);
        }
        if (transfer.ancField2Buffer.IsEmpty()) {
            spare2.emplace(transfer.ancField2Buffer, ancScratch[1], kSpareAncFieldBytes);
        }
        S2110DeviceAncFromXferBuffers(channel, transfer);
    }
    if (uint32_t taskMode = 0; GetEveryFrameTaskMode(taskMode) && taskMode == kTaskModeStandard) {
        MakeDefaultTimecode(SelectedTimecodeIndex(*this), transfer);
    }
    return true;
}
