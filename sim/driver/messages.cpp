// Driver messages: records between a 'ZYL4' header and a 'zyl4' trailer, answered in place.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <mutex>

#include "foundation/system/bits.h"
#include "sim/driver/handlers.h"

namespace sim {
namespace {

constexpr size_t kAccessBytes = 16;

// A record, or one nested in another at `offset`.
struct Framing {
    uint32_t type;
    size_t bytes;
    size_t trailerAt;
    size_t offset = 0;
};

bool IsFramed(const Request& request, const Framing& framing) {
    constexpr size_t kTagAt = 0, kTypeAt = 4, kSizeAt = 16, kPointerSizeAt = 20;
    constexpr uint32_t kClientVersion = 0x03C50402;
    const auto word = [&](size_t at) { return request.U32(framing.offset + at); };
    return word(kTagAt) == FourCharCode("ZYL4") && word(kTypeAt) == framing.type && word(kSizeAt) == framing.bytes &&
           word(kPointerSizeAt) == sizeof(void*) && word(framing.trailerAt) == kClientVersion &&
           word(framing.trailerAt + 4) == FourCharCode("zyl4");
}

// A 32-bit client marks the unused half of every address that it gives.
bool AreDescriptors(const Request& request, std::initializer_list<size_t> offsets) {
    return std::ranges::all_of(
        offsets, [&](size_t offset) { return request.Buffer(offset).empty() || request.U32(offset) == 0xBAADF00D; });
}

bool HoldsElements(const Request& request, size_t offset, uint32_t count, size_t elementBytes) {
    return AreDescriptors(request, {offset}) && request.Buffer(offset).size() / elementBytes >= count;
}

uint32_t LoadWord(std::span<const uint8_t> buffer, size_t index) {
    return LoadLittleEndian<uint32_t>(&buffer[index * sizeof(uint32_t)]);
}

void StoreWord(std::span<uint8_t> buffer, size_t index, uint32_t value) {
    StoreLittleEndian<uint32_t>(&buffer[index * sizeof(uint32_t)], value);
}

RegisterWrite LoadAccess(std::span<const uint8_t> buffer, size_t index) {
    const auto access = buffer.subspan(index * kAccessBytes);
    return {LoadWord(access, 0), LoadWord(access, 1), LoadWord(access, 2), LoadWord(access, 3)};
}

bool ServeStatus(const Call& call) {
    constexpr size_t kSelectorAt = 32, kStateAt = 36, kStartFrameAt = 40, kEndFrameAt = 44, kActiveFrameAt = 48;
    constexpr size_t kProcessedAt = 88, kDroppedAt = 92, kLevelAt = 96, kAudioSystemAt = 104;
    Request& request = call.request;
    const auto side = SideOfSelector(request.U32(kSelectorAt));
    if (!side) return false;

    std::scoped_lock lock(call.device.backplane);
    const StreamEngine& engine = call.device.state->streams[side->channel];
    const bool active = engine.IsActive(side->input);
    const StreamStatus status = active ? engine.Status() : StreamStatus{};
    request.SetU32(kStateAt, status.state);
    request.SetU32(kStartFrameAt, status.startFrame);
    request.SetU32(kEndFrameAt, status.endFrame);
    request.SetU32(kActiveFrameAt, active ? engine.ActiveFrame() : 0);
    request.SetU32(kProcessedAt, status.processed);
    request.SetU32(kDroppedAt, status.dropped);
    request.SetU32(kLevelAt, status.level);
    request.SetU32(kAudioSystemAt, status.audioSystem);
    return true;
}

bool ServeTransfer(const Call& call) {
    constexpr size_t kPictureAt = 32, kAudioAt = 56, kAnc1At = 80, kAnc2At = 104, kTimecodesAt = 128, kSelectorAt = 584;
    constexpr Framing kResult{FourCharCode("xfst"), 280, 272, 152};
    constexpr Framing kStamp{FourCharCode("stmp"), 200, 192, 208};
    constexpr size_t kStateAt = 32, kFrameAt = 36, kLevelAt = 40, kProcessedAt = 44, kDroppedAt = 48;
    Request& request = call.request;
    const auto side = SideOfSelector(request.U32(kSelectorAt));
    if (!side || !IsFramed(request, kResult) || !IsFramed(request, kStamp) ||
        !AreDescriptors(request, {kPictureAt, kAudioAt, kAnc1At, kAnc2At, kTimecodesAt})) {
        return false;
    }

    const auto result = call.device.Transfer(*side, {request.Buffer(kPictureAt), request.Buffer(kAudioAt),
                                                     request.Buffer(kAnc1At), request.Buffer(kAnc2At)});
    if (!result) return false;
    request.SetU32(kResult.offset + kStateAt, result->status.state);
    request.SetU32(kResult.offset + kFrameAt, result->frame);
    request.SetU32(kResult.offset + kLevelAt, result->status.level);
    request.SetU32(kResult.offset + kProcessedAt, result->status.processed);
    request.SetU32(kResult.offset + kDroppedAt, result->status.dropped);
    return true;
}

// Answers with the card's time and the frame on air.
bool ServeStamp(const Call& call) {
    constexpr size_t kChannelAt = 32, kTimeAt = 112, kActiveFrameAt = 120;
    Request& request = call.request;
    const uint32_t channel = request.U32(kChannelAt);
    if (channel >= kChannelCount) return false;

    std::scoped_lock lock(call.device.backplane);
    const Duration now = std::chrono::floor<Duration>(call.device.Now());
    StoreLittleEndian<uint64_t>(&request.bytes[kTimeAt], static_cast<uint64_t>(now.count()));
    request.SetU32(kActiveFrameAt, call.device.state->streams[channel].ActiveFrame());
    return true;
}

bool ServeReadRegisters(const Call& call) {
    constexpr size_t kCountAt = 32, kRegistersAt = 40, kGoodCountAt = 64, kGoodRegistersAt = 72, kValuesAt = 96;
    Request& request = call.request;
    const uint32_t count = request.U32(kCountAt);
    for (const size_t list : {kRegistersAt, kGoodRegistersAt, kValuesAt}) {
        if (!HoldsElements(request, list, count, sizeof(uint32_t))) return false;
    }

    std::scoped_lock lock(call.device.backplane);
    uint32_t good = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t reg = LoadWord(request.Buffer(kRegistersAt), i);
        const auto value = call.device.ReadRegister(reg, 0xFFFFFFFF, 0);
        if (!value) continue;
        StoreWord(request.Buffer(kGoodRegistersAt), good, reg);
        StoreWord(request.Buffer(kValuesAt), good++, *value);
    }
    request.SetU32(kGoodCountAt, good);
    return true;
}

bool ServeWriteRegisters(const Call& call) {
    constexpr size_t kCountAt = 32, kAccessesAt = 40, kFailureCountAt = 64, kFailedIndexesAt = 72;
    Request& request = call.request;
    const uint32_t count = request.U32(kCountAt);
    if (!HoldsElements(request, kAccessesAt, count, kAccessBytes) ||
        !HoldsElements(request, kFailedIndexesAt, count, sizeof(uint16_t))) {
        return false;
    }

    std::scoped_lock lock(call.device.backplane);
    uint32_t failures = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (call.device.WriteRegister(LoadAccess(request.Buffer(kAccessesAt), i))) continue;
        StoreLittleEndian<uint16_t>(&request.Buffer(kFailedIndexesAt)[failures++ * sizeof(uint16_t)],
                                    static_cast<uint16_t>(i));
    }
    request.SetU32(kFailureCountAt, failures);
    return true;
}

bool ServeBankedRegister(const Call& call) {
    constexpr size_t kIsWriteAt = 32, kSelectAt = 40, kBankedAt = 64;
    const Request& request = call.request;
    if (!HoldsElements(request, kSelectAt, 1, kAccessBytes) || !HoldsElements(request, kBankedAt, 1, kAccessBytes)) {
        return false;
    }

    std::scoped_lock lock(call.device.backplane);
    if (!call.device.WriteRegister(LoadAccess(request.Buffer(kSelectAt), 0))) return false;
    const RegisterWrite banked = LoadAccess(request.Buffer(kBankedAt), 0);
    if (request.U32(kIsWriteAt) != 0) return call.device.WriteRegister(banked);
    const auto value = call.device.ReadRegister(banked.reg, banked.mask, banked.shift);
    if (value) StoreWord(request.Buffer(kBankedAt), 1, *value);
    return value.has_value();
}

// A read gets as much of the block as fits, and is refused for a tag that was never written.
bool ServeTaggedData(const Call& call) {
    constexpr size_t kTagAt = 32, kIsWriteAt = 36, kDataAt = 40;
    const Request& request = call.request;
    const uint32_t tag = request.U32(kTagAt);
    const auto data = request.Buffer(kDataAt);
    if (data.empty() || !AreDescriptors(request, {kDataAt})) return false;

    std::scoped_lock lock(call.device.backplane);
    auto& blocks = call.device.state->taggedBlocks;
    const auto block = std::ranges::find_if(blocks, [&](const TaggedBlock& b) { return !b.used || b.tag == tag; });
    if (block == blocks.end()) return false;
    if (request.U32(kIsWriteAt) == 0) {
        std::memcpy(data.data(), block->data.data(), std::min<size_t>(data.size(), block->bytes));
        return block->used;
    }
    if (data.size() > block->data.size()) return false;
    block->used = true;
    block->tag = tag;
    block->bytes = data.size();
    std::ranges::copy(data, block->data.begin());
    return true;
}

bool ServeLockBuffer(const Call& call) {
    constexpr size_t kBufferAt = 32, kFlagsAt = 56;
    constexpr uint32_t kLock = 1, kUnlockAll = 2;
    const Request& request = call.request;
    const auto buffer = request.Buffer(kBufferAt);
    if (!AreDescriptors(request, {kBufferAt}) || request.U32(kFlagsAt) != (buffer.empty() ? kUnlockAll : kLock)) {
        return false;
    }
    if (buffer.empty()) {
        call.device.files.ReleaseAll(call.file, OpenFiles::Kind::kLockedBuffer);
    } else {
        call.device.files.Hold({call.file, OpenFiles::Kind::kLockedBuffer, reinterpret_cast<uintptr_t>(buffer.data())});
    }
    return true;
}

// The first word of each input's record is the number of frames that the input has seen.
bool ServeSdiStatistics(const Call& call) {
    constexpr size_t kRecordsAt = 32, kRecordBytes = 28;
    if (!HoldsElements(call.request, kRecordsAt, kChannelCount, kRecordBytes)) return false;

    std::scoped_lock lock(call.device.backplane);
    for (uint32_t input = 0; input < kChannelCount; ++input) {
        const uint32_t frames = call.device.state->events.TimesRaised(kChannels[input].inputVertical);
        StoreWord(call.request.Buffer(kRecordsAt).subspan(input * kRecordBytes), 0, frames);
    }
    return true;
}

struct Message {
    Framing framing;
    bool (*serve)(const Call&);
};

constexpr Message kMessages[] = {
    {{FourCharCode("stat"), 120, 108}, ServeStatus},        {{FourCharCode("xfer"), 600, 588}, ServeTransfer},
    {{FourCharCode("stmp"), 200, 192}, ServeStamp},         {{FourCharCode("regR"), 128, 120}, ServeReadRegisters},
    {{FourCharCode("regW"), 104, 96}, ServeWriteRegisters}, {{FourCharCode("bnkS"), 96, 88}, ServeBankedRegister},
    {{FourCharCode("vdat"), 72, 64}, ServeTaggedData},      {{FourCharCode("bflk"), 200, 188}, ServeLockBuffer},
    {{FourCharCode("sdiS"), 64, 56}, ServeSdiStatistics},
};

}  // namespace

bool ServeMessage(const Call& call) {
    const Request& request = call.request;
    if (request.outputBytes != request.bytes.size()) return false;
    const auto message = std::ranges::find_if(kMessages, [&](const Message& candidate) {
        return request.bytes.size() == candidate.framing.bytes && IsFramed(request, candidate.framing);
    });
    return message != std::end(kMessages) && message->serve(call);
}

}  // namespace sim
