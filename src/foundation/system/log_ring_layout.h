// The block of shared memory through which log lines reach an outside reader.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kLogUnitCount = 65536;
inline constexpr uint32_t kLogSlotCount = 4096;
inline constexpr size_t kLogTextBytes = 512;

// The reader's layout aligns its 64-bit fields to four bytes only.
#pragma pack(push, 4)

// The reserved bytes belong to whoever creates the ring.
struct QORLogRingHeader {
    uint8_t reserved0[8];
    int64_t writeCounter;  // sequence number of the last claimed slot
    int32_t active;        // lines are posted only while this is above 0
    uint8_t reserved1[16];
    int64_t postedCounter;   // lines completely written
    int64_t droppedCounter;  // lines refused because their unit was disabled
    uint8_t reserved2[512];
};

struct QORLogSlot {
    int64_t sequence;  // written last: it tells the reader that the slot is complete
    uint64_t microseconds;
    int64_t wallClockSeconds;  // since 1970-01-01 00:00 UTC
    int32_t unit;
    int32_t unitEnableWord;
    int32_t severity;
    int32_t sourceLine;
    uint64_t processId;
    uint64_t threadId;
    char sourceFile[kLogTextBytes];
    char message[kLogTextBytes];
};

struct QORLogRingBlock {
    QORLogRingHeader header;
    int32_t unitEnableWords[kLogUnitCount];
    QORLogSlot slots[kLogSlotCount];
};

#pragma pack(pop)

static_assert(offsetof(QORLogRingHeader, writeCounter) == 8);
static_assert(offsetof(QORLogRingHeader, active) == 16);
static_assert(offsetof(QORLogRingHeader, postedCounter) == 36);
static_assert(offsetof(QORLogRingHeader, droppedCounter) == 44);
static_assert(offsetof(QORLogSlot, unit) == 24);
static_assert(offsetof(QORLogSlot, processId) == 40);
static_assert(offsetof(QORLogSlot, sourceFile) == 56);
static_assert(offsetof(QORLogSlot, message) == 568);
static_assert(sizeof(QORLogSlot) == 1080);
static_assert(offsetof(QORLogRingBlock, unitEnableWords) == 564);
static_assert(offsetof(QORLogRingBlock, slots) == 262'708);
static_assert(sizeof(QORLogRingBlock) == 4'686'388);
