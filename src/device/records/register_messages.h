// The driver messages that read and write many registers, or a banked one, in a single call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <span>

#include "device/records/framing.h"
#include "device/records/register_access.h"
#include "foundation/system/host_buffer.h"

// Selects a bank and accesses a register behind it, with no other access in between.
struct ZYL4BankSelectRegsMsg {
    ZYL4BankSelectRegsMsg(const ZYL4RegisterAccess& select, const ZYL4RegisterAccess& banked, bool write);

    // Entry 0 holds the value after a read; an index past the block gives the default access.
    ZYL4RegisterAccess GetBankedAccess(uint32_t index = 0) const;

    ZYL4MsgHeader header{kMsgTypeBankSelectRegs, sizeof(ZYL4BankSelectRegsMsg)};
    uint32_t isWrite;
    uint32_t padding = 0;
    ZYL4HostBuffer bankSelect;
    ZYL4HostBuffer bankedRegs;
    ZYL4MsgTrailer trailer;
};
static_assert(sizeof(ZYL4BankSelectRegsMsg) == 96 && offsetof(ZYL4BankSelectRegsMsg, bankedRegs) == 64);

// Reads whole registers. The driver lists those it could read, and their values in the same order.
struct ZYL4ReadRegsMsg {
    explicit ZYL4ReadRegsMsg(std::span<const ZYL4RegisterAccess> accesses);
    explicit ZYL4ReadRegsMsg(const std::set<uint32_t>& registerNumbers);

    // Replaces `values` with the driver's answer; false when it read nothing or its answer is inconsistent.
    bool GetRegisterValues(std::map<uint32_t, uint32_t>& values) const;
    // Stores each value that was read in its accesses; true only when none is missing.
    bool FillRegisterValues(std::span<ZYL4RegisterAccess> accesses) const;

    ZYL4MsgHeader header{kMsgTypeReadRegs, sizeof(ZYL4ReadRegsMsg)};
    uint32_t inNumRegisters;
    uint32_t padding0 = 0;
    ZYL4HostBuffer inRegisters{inNumRegisters * sizeof(uint32_t)};
    uint32_t outNumRegisters = 0;
    uint32_t padding1 = 0;
    ZYL4HostBuffer outGoodRegisters{inNumRegisters * sizeof(uint32_t)};
    ZYL4HostBuffer outValues{inNumRegisters * sizeof(uint32_t)};
    ZYL4MsgTrailer trailer;
};
static_assert(sizeof(ZYL4ReadRegsMsg) == 128 && offsetof(ZYL4ReadRegsMsg, outGoodRegisters) == 72);

// Makes masked writes in order. The first `outNumFailures` entries of `outBadRegIndexes` name those that failed.
struct ZYL4WriteRegsMsg {
    explicit ZYL4WriteRegsMsg(std::span<const ZYL4RegisterAccess> accesses);

    // Notes a failed access as the driver would, for a caller that makes the writes one by one instead.
    void RecordFailure(uint32_t accessIndex);

    ZYL4MsgHeader header{kMsgTypeWriteRegs, sizeof(ZYL4WriteRegsMsg)};
    uint32_t numRegs;
    uint32_t padding0 = 0;
    ZYL4HostBuffer inRegInfos{numRegs * sizeof(ZYL4RegisterAccess)};
    uint32_t outNumFailures = 0;
    uint32_t padding1 = 0;
    ZYL4HostBuffer outBadRegIndexes{numRegs * sizeof(uint16_t)};
    ZYL4MsgTrailer trailer;
};
static_assert(sizeof(ZYL4WriteRegsMsg) == 104 && offsetof(ZYL4WriteRegsMsg, outBadRegIndexes) == 72);
