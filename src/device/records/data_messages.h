// The driver messages that lock host memory, move tagged data and fetch SDI input statistics.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "device/records/framing.h"
#include "foundation/system/host_buffer.h"

// Page-locks the caller's buffer for DMA or, with an empty buffer, unlocks all that are locked.
struct ZYL4LockBufferMsg {
    static constexpr uint32_t kLock = 1;
    static constexpr uint32_t kUnlock = 2;

    ZYL4LockBufferMsg(const ZYL4HostBuffer& memory, uint32_t flags)
        : buffer(memory.Data(), memory.byteCount), lockFlags(flags) {}

    ZYL4MsgHeader header{kMsgTypeLockBuffer, sizeof(ZYL4LockBufferMsg)};
    ZYL4HostBuffer buffer;
    uint32_t lockFlags;
    std::array<uint8_t, 128> driverBytes{};
    ZYL4MsgTrailer trailer;
    uint32_t endPadding = 0;
};
static_assert(sizeof(ZYL4LockBufferMsg) == 200 && offsetof(ZYL4LockBufferMsg, trailer) == 188);

// Moves the caller's block to or from the driver, which keeps it under a tag.
struct ZYL4TaggedDataMsg {
    ZYL4TaggedDataMsg(uint32_t tag, const void* block, uint32_t byteCount, bool write)
        : dataTag(tag), isWrite(write), data(block, byteCount) {}

    ZYL4MsgHeader header{kMsgTypeTaggedData, sizeof(ZYL4TaggedDataMsg)};
    uint32_t dataTag;
    uint32_t isWrite;
    ZYL4HostBuffer data;
    ZYL4MsgTrailer trailer;
};
static_assert(sizeof(ZYL4TaggedDataMsg) == 72 && offsetof(ZYL4TaggedDataMsg, data) == 40);

// The driver fills in one statistics record for each SDI input.
struct ZYL4SdiInputStatsMsg {
    static constexpr uint32_t kInputCount = 8;
    static constexpr uint32_t kRecordBytes = 28;

    void ClearStats() { inputStats.FillBytes(0); }

    ZYL4MsgHeader header{kMsgTypeSdiInputStats, sizeof(ZYL4SdiInputStatsMsg)};
    ZYL4HostBuffer inputStats{kInputCount * kRecordBytes};
    ZYL4MsgTrailer trailer;
};
static_assert(sizeof(ZYL4SdiInputStatsMsg) == 64 && offsetof(ZYL4SdiInputStatsMsg, inputStats) == 32);
