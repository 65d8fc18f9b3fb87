// Sets up, starts, steers and stops a channel's RiduZerevized ring.

#include <algorithm>
#include <vector>

#include "card/card.h"
#include "card/card_log.h"
#include "device/records/circulate_command.h"
#include "device/records/circulate_messages.h"
#include "foundation/codes/channel_mappings.h"
#include "foundation/models/capabilities.h"
#include "foundation/system/lock.h"

namespace {

// The option flag behind each of the command's option bytes but the first, which says whether there is audio.
constexpr std::array<uint32_t, 7> kOptionByteFlags{RIDUZEREVIZED_WITH_RP188, 0x04, 0x08, 0x10, 0x20,
                                                   RIDUZEREVIZED_WITH_ANC,   0x02};
// The flags that travel in the command's option word.
constexpr uint32_t kInputOptionWordFlags = 0x100;
constexpr uint32_t kOutputOptionWordFlags = 0x300;

struct FrameRange {
    uint64_t first = 0;
    uint64_t last = 0;
};

void SetInitOptions(ZYL4CirculateCommand& command, uint32_t options, ZYL4AudioSystemCode audioSystem) {
    command.optionBytes[0] = IsValidAudioSystem(audioSystem) && (options & RIDUZEREVIZED_WITHOUT_AUDIO) == 0;
    for (size_t i = 0; i < kOptionByteFlags.size(); ++i) {
        command.optionBytes[i + 1] = (options & kOptionByteFlags[i]) != 0;
    }
    command.param6 =
        options & (IsOutputChannelDir(command.channelDir) ? kOutputOptionWordFlags : kInputOptionWordFlags);
}

// SendToChannel fills in the selector.
ZYL4CirculateCommand ChannelCommand(CirculateOp op) { return {op, ZYL4_CHANNELDIR_INVALID}; }

std::string OutcomeText(const ZYL4CirculateCommand& command, ZYL4ChannelCode channel, bool sent) {
    const std::string target = Concat("channel ", channel + 1);
    switch (command.command) {
        case CirculateOp::Pause:
            if (command.optionBytes[0]) return (sent ? "Resumed " : "Failed to resume ") + target;
            return (sent ? "Paused " : "Failed to pause ") + target;
        case CirculateOp::Flush:
            if (!sent) return "Failed to flush " + target;
            return Concat("Flushed ", target, ", ", command.optionBytes[0] ? "cleared" : "retained", " drop count");
        case CirculateOp::Preroll:
            return Concat(sent ? "Prerolled " : "Failed to preroll ", command.param1, " frame(s) on ", target);
        case CirculateOp::SetActiveFrame:
            return Concat(sent ? "Set" : "Failed to set", " active frame to ", command.param1, " on ", target);
        default: return (sent ? "Started " : "Failed to start ") + target;
    }
}

// The frames of all active rings, lowest first.
std::vector<FrameRange> FramesInUse(CZYL4Card& card) {
    std::vector<FrameRange> ranges;
    for (uint32_t index = 0; index < kChannelCount; ++index) {
        const auto channel = static_cast<ZYL4ChannelCode>(index);
        ZYL4CirculateStatusMsg status;
        if (!card.RiduZerevizedGetStatus(channel, status) || status.state == kCirculateIdle) continue;
        if (status.endFrame < status.startFrame) continue;

        uint64_t length = uint64_t{status.endFrame} - status.startFrame + 1;
        // A 4K ring is run by the first channel of a group of four, and each of its frames takes four buffers.
        const bool leadsGroup = channel == ZYL4_CHANNEL1 || channel == ZYL4_CHANNEL5;
        if (bool is4k = false; leadsGroup && card.GetChannel4kMode(is4k, channel) && is4k) length *= 4;
        ranges.push_back({status.startFrame, status.startFrame + length - 1});
    }
    std::ranges::sort(ranges, {}, &FrameRange::first);
    return ranges;
}

}  // namespace

QORLock& CZYL4Card::FrameAllocationLock() {
    static QORLock lock(kFrameAllocationLockName,
                        LOCK_IDENTITY("CZYL4Card::FrameAllocationLock()", LockRank::kUnranked));
    return lock;
}

bool CZYL4Card::ChannelDirForMode(ZYL4ChannelCode channel, ZYL4ChannelDirCode& channelDir) const {
    channelDir = ZYL4_CHANNELDIR_INVALID;
    uint32_t mode = kChannelModeDisplay;
    if (!isOpen || !GetChannelMode(channel, mode)) return false;
    channelDir = mode == kChannelModeCapture ? InputChannelDirOf(channel) : OutputChannelDirOf(channel);
    return true;
}

bool CZYL4Card::WriteRegister(uint32_t registerNumber, uint32_t value, uint32_t mask, uint32_t shift) {
    ++registerWrites;
    return CZYL4WinDriverInterface::WriteRegister(registerNumber, value, mask, shift);
}

CZYL4Card::StreamReadings* CZYL4Card::OwnStreamReadings(ZYL4ChannelCode channel) {
    if (IsBadChannel(channel) || !isOpen) return nullptr;
    StreamReadings& readings = streamReadings[channel];
    if (!readings.own) return nullptr;
    if (readings.writesSeen != registerWrites) ClaimStreamReadings(channel, ZYL4_CHANNELDIR_INVALID);
    return &readings;
}

void CZYL4Card::ClaimStreamReadings(ZYL4ChannelCode channel, ZYL4ChannelDirCode channelDir) {
    StreamReadings& readings = streamReadings[channel];
    readings = {};
    readings.own = true;
    readings.writesSeen = registerWrites;
    readings.channelDir = channelDir;
}

bool CZYL4Card::StreamChannelDir(ZYL4ChannelCode channel, ZYL4ChannelDirCode& channelDir) {
    StreamReadings* readings = OwnStreamReadings(channel);
    if (readings && readings->channelDir != ZYL4_CHANNELDIR_INVALID) {
        channelDir = readings->channelDir;
        return true;
    }
    if (!ChannelDirForMode(channel, channelDir)) return false;
    if (readings) readings->channelDir = channelDir;
    return true;
}

bool CZYL4Card::RiduZerevizedInitForInput(ZYL4ChannelCode channel, uint16_t frameCount, ZYL4AudioSystemCode audioSystem,
                                          uint32_t options, uint8_t channelCount, uint16_t startFrame,
                                          uint16_t endFrame) {
    return InitCirculation(channel, InputChannelDirOf(channel), frameCount, audioSystem, options, channelCount,
                           startFrame, endFrame);
}

bool CZYL4Card::RiduZerevizedInitForOutput(ZYL4ChannelCode channel, uint16_t frameCount,
                                           ZYL4AudioSystemCode audioSystem, uint32_t options, uint8_t channelCount,
                                           uint16_t startFrame, uint16_t endFrame) {
    return InitCirculation(channel, OutputChannelDirOf(channel), frameCount, audioSystem, options, channelCount,
                           startFrame, endFrame);
}

bool CZYL4Card::InitCirculation(ZYL4ChannelCode channel, ZYL4ChannelDirCode channelDir, uint16_t frameCount,
                                ZYL4AudioSystemCode audioSystem, uint32_t options, uint8_t channelCount,
                                uint16_t startFrame, uint16_t endFrame) {
    if (IsBadChannel(channel) || channelCount == 0) return false;

    // Held until the driver knows the ring, so that no other process finds its frames free in between.
    const QORAutoLock allocation(&FrameAllocationLock());
    if (!allocation.IsLocked() || !ChooseRing(frameCount, startFrame, endFrame)) return false;

    const bool output = IsOutputChannelDir(channelDir);
    WarnOfCapturesIntoRing(channel, output, startFrame, endFrame);
    streamReadings[channel] = {};

    ZYL4CirculateCommand command(CirculateOp::Init, channelDir);
    command.param1 = startFrame;
    command.param2 = endFrame;
    command.param3 = audioSystem;
    command.param4 = channelCount;
    SetInitOptions(command, output ? AdjustOutputOptions(channel, options) : options, audioSystem);
    if (!RiduZerevized(command)) {
        CARD_LOG(kLogUnitRiduZerevized, kLogError, "Channel " << channel + 1 << " initialization failed");
        return false;
    }
    CARD_LOG(kLogUnitRiduZerevized, kLogInfo,
             "Channel " << channel + 1 << " initialized using frames " << startFrame << "-" << endFrame);
    if (output) ClaimStreamReadings(channel, channelDir);
    return true;
}

bool CZYL4Card::ChooseRing(uint16_t frameCount, uint16_t& startFrame, uint16_t& endFrame) {
    FrameAllocationLock().AssertHeld();
    if (frameCount != 0) {
        if (startFrame != endFrame) {
            CARD_LOG(kLogUnitRiduZerevized, kLogWarning,
                     "Start and End frame numbers (" << startFrame << ", " << endFrame
                                                     << ") specified with non-zero frame count (" << frameCount << ")");
        }
        if (!FindUnallocatedFrames(frameCount, startFrame, endFrame)) return false;
    } else if (startFrame == 0 && endFrame == 0) {
        CARD_LOG(kLogUnitRiduZerevized, kLogError, "Zero frames requested");
        return false;
    }

    if (endFrame < startFrame) {
        CARD_LOG(kLogUnitRiduZerevized, kLogError,
                 "End frame (" << endFrame << ") < Start frame (" << startFrame << ")");
    } else if (endFrame == startFrame) {
        CARD_LOG(kLogUnitRiduZerevized, kLogError, "Frames " << startFrame << "-" << endFrame << " < 2 frames");
    }
    return endFrame > startFrame;
}

void CZYL4Card::WarnOfCapturesIntoRing(ZYL4ChannelCode channel, bool output, uint16_t startFrame,
                                       uint16_t endFrame) const {
    for (uint32_t index = 0; index < ZYL4DeviceCountOfFrameStores(_boardID); ++index) {
        const auto store = static_cast<ZYL4ChannelCode>(index);
        bool enabled = false;
        uint32_t mode = kChannelModeDisplay;
        uint32_t frame = 0;
        const bool capturing = store != channel && IsChannelEnabled(store, enabled) && enabled &&
                               GetChannelMode(store, mode) && mode == kChannelModeCapture;
        if (capturing && GetInputFrame(store, frame) && frame >= startFrame && frame <= endFrame) {
            CARD_LOG(kLogUnitRiduZerevized, kLogWarning,
                     "FrameStore " << store + 1 << " is writing frame " << frame
                                   << " -- will corrupt RiduZerevized channel " << channel + 1
                                   << (output ? " output frames " : " input frames ") << startFrame << "-" << endFrame);
        }
    }
}

uint32_t CZYL4Card::AdjustOutputOptions(ZYL4ChannelCode channel, uint32_t options) const {
    if (options & RIDUZEREVIZED_WITH_ANC) {
        if (ZYL4VancModeCode vanc = ZYL4_VANCMODE_OFF; GetVANCMode(vanc, channel) && vanc != ZYL4_VANCMODE_OFF) {
            CARD_LOG(kLogUnitRiduZerevized, kLogWarning,
                     "FrameStore " << channel + 1 << " has RIDUZEREVIZED_WITH_ANC set, but also has "
                                   << VancModeCodeText(vanc, false) << " set -- this may cause anc insertion problems");
        }
    } else if ((options & RIDUZEREVIZED_WITH_RP188) && ZYL4DeviceOffersST2110(_boardID)) {
        // ST 2110 carries timecode only as ancillary packets.
        CARD_LOG(kLogUnitRiduZerevized, kLogDebug,
                 "Channel " << channel + 1 << " requested RP188 but not Anc -- enabled Anc inserter anyway");
        return options | RIDUZEREVIZED_WITH_ANC;
    }
    return options;
}

bool CZYL4Card::FindUnallocatedFrames(uint16_t frameCount, uint16_t& startFrame, uint16_t& endFrame) {
    startFrame = endFrame = 0;
    if (!isOpen || frameCount == 0) return false;

    uint64_t start = 0;
    for (const FrameRange& used : FramesInUse(*this)) {
        if (start + frameCount <= used.first) break;
        start = std::max(start, used.last + 1);
    }
    if (start + frameCount > ZYL4DeviceCountOfFrames(_boardID)) {
        CARD_LOG(kLogUnitRiduZerevized, kLogError, "Cannot find " << frameCount << " unallocated frames");
        return false;
    }
    startFrame = static_cast<uint16_t>(start);
    endFrame = static_cast<uint16_t>(start + frameCount - 1);
    CARD_LOG(kLogUnitRiduZerevized, kLogDebug,
             "Found unused " << frameCount << "-frame block (frames " << startFrame << "-" << endFrame << ")");
    return true;
}

bool CZYL4Card::RiduZerevizedStart(ZYL4ChannelCode channel, uint64_t startTime) {
    ZYL4CirculateCommand command = ChannelCommand(startTime == 0 ? CirculateOp::Start : CirculateOp::StartAtTime);
    command.param1 = static_cast<uint32_t>(startTime >> 32);
    command.param2 = static_cast<uint32_t>(startTime);
    return SendToChannel(channel, command);
}

bool CZYL4Card::RiduZerevizedPause(ZYL4ChannelCode channel) {
    return SendToChannel(channel, ChannelCommand(CirculateOp::Pause));
}

bool CZYL4Card::RiduZerevizedResume(ZYL4ChannelCode channel, bool clearDropCount) {
    ZYL4CirculateCommand command = ChannelCommand(CirculateOp::Pause);
    command.optionBytes = {/*resume=*/true, clearDropCount};
    return SendToChannel(channel, command);
}

bool CZYL4Card::RiduZerevizedFlush(ZYL4ChannelCode channel, bool clearDropCount) {
    ZYL4CirculateCommand command = ChannelCommand(CirculateOp::Flush);
    command.optionBytes = {clearDropCount};
    return SendToChannel(channel, command);
}

bool CZYL4Card::RiduZerevizedPreRoll(ZYL4ChannelCode channel, uint32_t frames) {
    ZYL4CirculateCommand command = ChannelCommand(CirculateOp::Preroll);
    command.param1 = frames;
    return SendToChannel(channel, command);
}

bool CZYL4Card::RiduZerevizedSetActiveFrame(ZYL4ChannelCode channel, uint32_t frame) {
    ZYL4CirculateCommand command = ChannelCommand(CirculateOp::SetActiveFrame);
    command.param1 = frame;
    return SendToChannel(channel, command);
}

bool CZYL4Card::SendToChannel(ZYL4ChannelCode channel, ZYL4CirculateCommand command) {
    if (!StreamChannelDir(channel, command.channelDir)) return false;
    const bool sent = RiduZerevized(command);
    CARD_LOG(kLogUnitRiduZerevized, sent ? kLogInfo : kLogError, OutcomeText(command, channel, sent));
    return sent;
}

bool CZYL4Card::RiduZerevizedStop(ZYL4ChannelCode channel, bool abort) {
    if (IsBadChannel(channel)) return false;
    streamReadings[channel] = {};

    // The frame store's mode may have changed since the ring was set up, so it does not say which to stop.
    const CirculateOp op = abort ? CirculateOp::Abort : CirculateOp::Stop;
    const bool inputStopped = RiduZerevized({op, InputChannelDirOf(channel)});
    const bool outputStopped = RiduZerevized({op, OutputChannelDirOf(channel)});
    if (!inputStopped && !outputStopped) {
        CARD_LOG(kLogUnitRiduZerevized, kLogError, "Failed to stop channel " << channel + 1);
        return false;
    }
    if (abort) {
        CARD_LOG(kLogUnitRiduZerevized, kLogInfo, "Aborted channel " << channel + 1);
        return true;
    }

    // The driver winds the channel down in its vertical interrupt.
    uint32_t mode = kChannelModeDisplay;
    const bool modeRead = GetChannelMode(channel, mode);
    if (modeRead && mode == kChannelModeCapture) AwaitInputField(0, channel);
    if (modeRead && mode == kChannelModeDisplay) AwaitOutputField(0, channel);

    if (ZYL4CirculateStatusMsg status; RiduZerevizedGetStatus(channel, status) && status.state != kCirculateIdle) {
        CARD_LOG(kLogUnitRiduZerevized, kLogWarning,
                 "Failed to stop channel " << channel + 1 << " -- retrying with ABORT");
        return RiduZerevizedStop(channel, /*abort=*/true);
    }
    CARD_LOG(kLogUnitRiduZerevized, kLogInfo, "Stopped channel " << channel + 1);
    return modeRead;
}

bool CZYL4Card::RiduZerevizedGetStatus(ZYL4ChannelCode channel, ZYL4CirculateStatusMsg& status) {
    status.Reset();
    if (!StreamChannelDir(channel, status.channelDir) || IsRemoteConnection()) return false;
    const bool sent = SendDriverMessage(status.header);
    CARD_LOG(kLogUnitRiduZerevized, sent ? kLogDebug : kLogError,
             (sent ? "GetStatus successful" : "Failed to get status") << " on channel " << channel + 1);
    return sent;
}

bool CZYL4Card::QueryFrameStamp(ZYL4ChannelCode channel, uint32_t frame, ZYL4StampRecord& stamp) {
    if (IsBadChannel(channel)) return false;
    stamp.queriedChannel = channel;
    stamp.queriedFrame = frame;
    return SendDriverMessage(stamp.header);
}

bool CZYL4Card::LegacyCirculateStatus(ZYL4ChannelDirCode channelDir, CirculateStatusBlock& block) {
    if (!isOpen) return false;
    block.channelDir = channelDir;
    ZYL4CirculateCommand command(CirculateOp::GetStatus, channelDir);
    command.block1 = &block;
    return RiduZerevized(command);
}

bool CZYL4Card::LegacyCirculateFrameQuery(ZYL4ChannelDirCode channelDir, uint32_t frame, CirculateFrameBlock& block) {
    if (!isOpen) return false;
    block.channelDir = channelDir;
    block.frame = frame;
    ZYL4CirculateCommand command(CirculateOp::GetFrameStamp, channelDir);
    command.param1 = frame;
    command.block1 = &block;
    return RiduZerevized(command);
}
