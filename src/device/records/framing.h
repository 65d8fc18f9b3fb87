// The header and trailer that frame every driver message.
//
// Messages are exchanged with the driver as they stand, so each names its padding: no byte reaches the kernel
// uninitialised.
#pragma once

#include <cstdint>

#include "foundation/system/bits.h"

// The first character is the most significant byte, so a tag reads backwards in memory.
constexpr uint32_t kMsgHeaderTag = FourCharCode("ZYL4");
constexpr uint32_t kMsgTrailerTag = FourCharCode("zyl4");

constexpr uint32_t kMsgTypeCirculateStatus = FourCharCode("stat");
constexpr uint32_t kMsgTypeCirculateTransfer = FourCharCode("xfer");
constexpr uint32_t kMsgTypeTransferResult = FourCharCode("xfst");
constexpr uint32_t kMsgTypeCirculateTask = FourCharCode("task");
constexpr uint32_t kMsgTypeStamp = FourCharCode("stmp");
constexpr uint32_t kMsgTypeReadRegs = FourCharCode("regR");
constexpr uint32_t kMsgTypeWriteRegs = FourCharCode("regW");
constexpr uint32_t kMsgTypeSdiInputStats = FourCharCode("sdiS");
constexpr uint32_t kMsgTypeBankSelectRegs = FourCharCode("bnkS");
constexpr uint32_t kMsgTypeTaggedData = FourCharCode("vdat");
constexpr uint32_t kMsgTypeDebugLog = FourCharCode("dblg");
constexpr uint32_t kMsgTypeLockBuffer = FourCharCode("bflk");

// The fields of a version word, as the driver reports its own and as trailers carry the client's.
struct DriverVersion {
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t point = 0;
    uint32_t build = 0;

    static constexpr DriverVersion FromWord(uint32_t word) {
        return {Bits(word, 22, 28), Bits(word, 16, 21), Bits(word, 10, 15), Bits(word, 0, 9)};
    }
};

constexpr uint32_t kClientVersionWord = 0x03C50402;  // 15.5.1.2

struct ZYL4MsgHeader {
    constexpr ZYL4MsgHeader(uint32_t messageType, uint32_t messageBytes)
        : type(messageType), sizeInBytes(messageBytes) {}

    uint32_t tag = kMsgHeaderTag;
    uint32_t type;
    uint32_t headerVersion = 0;
    uint32_t version = 0;
    uint32_t sizeInBytes;  // of the whole message, trailer and end padding included
    uint32_t pointerSize = sizeof(void*);
    uint32_t reserved0 = 0;
    uint32_t reserved1 = 0;
};
static_assert(sizeof(ZYL4MsgHeader) == 32);

struct ZYL4MsgTrailer {
    uint32_t clientVersion = kClientVersionWord;
    uint32_t tag = kMsgTrailerTag;
};
static_assert(sizeof(ZYL4MsgTrailer) == 8);
