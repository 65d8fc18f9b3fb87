#include "device/records/circulate_messages.h"

#include <algorithm>
#include <span>

#include "foundation/codes/channel_mappings.h"

namespace {

std::span<ZYL4TimecodeWords> TimecodeSlots(const ZYL4HostBuffer& block) {
    const auto slots = block.Elements<ZYL4TimecodeWords>();
    return slots.first(std::min<size_t>(slots.size(), kTcIndexCount));
}

bool IsSecondFieldSlot(size_t index) { return index >= ZYL4_TCINDEX_SDI1_2 && index <= ZYL4_TCINDEX_SDI8_2; }

}  // namespace

bool ZYL4StampRecord::ReadTimeCodes(std::vector<ZYL4TimecodeWords>& timecodes) const {
    const auto slots = TimecodeSlots(inputTimeCodes);
    timecodes.assign(slots.begin(), slots.end());
    return inputTimeCodes.HasContent();
}

bool ZYL4StampRecord::GetInputTimeCodes(ZYL4TimecodeMap& timecodes, ZYL4ChannelCode channel, bool validOnly) const {
    timecodes.clear();
    if (!IsValidChannel(channel) || inputTimeCodes.IsEmpty()) return false;

    const auto slots = TimecodeSlots(inputTimeCodes);
    for (const ZYL4TcIndexCode index : TcIndexesOfChannel(channel)) {
        if (index < slots.size() && (!validOnly || slots[index].IsValid())) timecodes[index] = slots[index];
    }
    return true;
}

bool ZYL4StampRecord::SetInputTimeCode(ZYL4TcIndexCode index, const ZYL4TimecodeWords& timecode) {
    const auto slots = TimecodeSlots(inputTimeCodes);
    if (index >= slots.size()) return false;
    slots[index] = timecode;
    return true;
}

void ZYL4StampRecord::ResetDriverWords() {
    queriedChannel = 0;
    queriedFrame = 0;
    driverWords0 = {};
    driverTime0 = 0;
    driverWord1 = 0;
    driverWords2 = {};
    driverTime1 = 0;
    driverWord3 = 0;
}

void ZYL4TransferResultRecord::Reset() {
    state = kCirculateIdle;
    transferFrame = 0;
    bufferLevel = 0;
    framesProcessed = 0;
    framesDropped = 0;
    frameStamp.ResetDriverWords();
    driverWords = {};
}

void ZYL4ModeValueBuffer::Reset() {
    mode = kDefaultMode;
    value = 0;
    buffer.Attach(nullptr, 0);
}

ZYL4CirculateTransferMsg::ZYL4CirculateTransferMsg() { SetOutputTimeCodes(ZYL4TimecodeWords{}, true); }

bool ZYL4CirculateTransferMsg::SetBuffers(const void* video, uint32_t videoBytes, const void* audio,
                                          uint32_t audioBytes, const void* ancField1, uint32_t ancField1Bytes,
                                          const void* ancField2, uint32_t ancField2Bytes) {
    return SetVideoBuffer(video, videoBytes) && SetAudioBuffer(audio, audioBytes) &&
           SetAncBuffers(ancField1, ancField1Bytes, ancField2, ancField2Bytes);
}

bool ZYL4CirculateTransferMsg::SetVideoBuffer(const void* video, uint32_t videoBytes) {
    return videoBuffer.Attach(video, videoBytes);
}

bool ZYL4CirculateTransferMsg::SetAudioBuffer(const void* audio, uint32_t audioBytes) {
    return audioBuffer.Attach(audio, audioBytes);
}

bool ZYL4CirculateTransferMsg::SetAncBuffers(const void* ancField1, uint32_t ancField1Bytes, const void* ancField2,
                                             uint32_t ancField2Bytes) {
    return ancField1Buffer.Attach(ancField1, ancField1Bytes) && ancField2Buffer.Attach(ancField2, ancField2Bytes);
}

bool ZYL4CirculateTransferMsg::ClearBuffers() { return SetBuffers(nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0); }

bool ZYL4CirculateTransferMsg::SetOutputTimeCodes(ZYL4TimecodeWords timecode, bool alsoSecondField) {
    const auto slots = TimecodeSlots(outputTimeCodes);
    for (size_t index = 0; index < slots.size(); ++index) {
        slots[index] = alsoSecondField || !IsSecondFieldSlot(index) ? timecode : ZYL4TimecodeWords{};
    }
    return outputTimeCodes.HasContent();
}

bool ZYL4CirculateTransferMsg::GetInputTimeCode(ZYL4TimecodeWords& timecode, ZYL4TcIndexCode index) const {
    const auto slots = TimecodeSlots(transferStatus.frameStamp.inputTimeCodes);
    const bool present = index < slots.size();
    timecode = present ? slots[index] : ZYL4TimecodeWords{};
    return present;
}

void ZYL4CirculateTransferMsg::Reset() {
    ClearBuffers();
    transferStatus.Reset();
    driverCookie = 0;
    driverWords0 = {};
    modeValueBuffer.Reset();
    driverWords1 = {};
    driverOptions = kDefaultDriverOptions;
}
