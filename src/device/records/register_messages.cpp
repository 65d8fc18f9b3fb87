/*
 * Fills the host buffers of the register messages before a driver call and interprets the driver's
 * answer after it. Constructors copy accesses or register numbers into blocks sized from the
 * element count. The read side checks the reported counts against the blocks before it pairs
 * numbers with values by position.
 */
#include "device/records/register_messages.h"

#include <algorithm>

namespace {

// Fills a block that was allocated for these elements; if its allocation failed it stays empty.
template <class Range>
void CopyInto(ZYL4HostBuffer& block, const Range& elements) {
    if (block.HasContent()) std::ranges::copy(elements, block.Elements<typename Range::value_type>().begin());
}

}  // namespace

ZYL4BankSelectRegsMsg::ZYL4BankSelectRegsMsg(const ZYL4RegisterAccess& select, const ZYL4RegisterAccess& banked,
                                             bool write)
    : isWrite(write), bankSelect(sizeof(select)), bankedRegs(sizeof(banked)) {
    CopyInto(bankSelect, std::span(&select, 1));
    CopyInto(bankedRegs, std::span(&banked, 1));
}

ZYL4RegisterAccess ZYL4BankSelectRegsMsg::GetBankedAccess(uint32_t index) const {
    const auto accesses = bankedRegs.Elements<ZYL4RegisterAccess>();
    // After a failed allocation the block has no entries, so even index 0 gives the default
    // access.
    return index < accesses.size() ? accesses[index] : ZYL4RegisterAccess{};
}

ZYL4ReadRegsMsg::ZYL4ReadRegsMsg(std::span<const ZYL4RegisterAccess> accesses) : inNumRegisters(accesses.size()) {
    const auto numbers = inRegisters.Elements<uint32_t>();
    // The loop is bounded by the block, not by the accesses, so it writes nothing if the
    // allocation failed.
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = accesses[i].registerNumber;
}

// Numbers from a set go out in ascending order and without duplicates.
ZYL4ReadRegsMsg::ZYL4ReadRegsMsg(const std::set<uint32_t>& registerNumbers) : inNumRegisters(registerNumbers.size()) {
    CopyInto(inRegisters, registerNumbers);
}

bool ZYL4ReadRegsMsg::GetRegisterValues(std::map<uint32_t, uint32_t>& values) const {
    values.clear();
    const auto readNumbers = outGoodRegisters.Elements<uint32_t>();
    const auto readValues = outValues.Elements<uint32_t>();
    if (outNumRegisters == 0 || outNumRegisters > inNumRegisters) return false;
    // Number i belongs to value i, so both blocks must have equal length and hold the reported
    // count.
    if (outNumRegisters > readNumbers.size() || readValues.size() != readNumbers.size()) return false;

    for (uint32_t i = 0; i < outNumRegisters; ++i) values[readNumbers[i]] = readValues[i];
    return true;
}

bool ZYL4ReadRegsMsg::FillRegisterValues(std::span<ZYL4RegisterAccess> accesses) const {
    std::map<uint32_t, uint32_t> values;
    // A rejected answer leaves the accesses untouched, whereas a partial one updates those it
    // covers.
    if (!GetRegisterValues(values)) return false;

    bool complete = true;
    for (ZYL4RegisterAccess& access : accesses) {
        // Lookup is by register number, so the driver's order does not matter and duplicate
        // accesses all receive the value.
        if (const auto found = values.find(access.registerNumber); found != values.end()) {
            access.value = found->second;
        } else {
            complete = false;
        }
    }
    return complete;
}

ZYL4WriteRegsMsg::ZYL4WriteRegsMsg(std::span<const ZYL4RegisterAccess> accesses) : numRegs(accesses.size()) {
    CopyInto(inRegInfos, accesses);
}

void ZYL4WriteRegsMsg::RecordFailure(uint32_t accessIndex) {
    const auto badIndexes = outBadRegIndexes.Elements<uint16_t>();
    // The count rises even when the block is full or was not allocated, so no failure goes
    // uncounted.
    if (outNumFailures < badIndexes.size()) badIndexes[outNumFailures] = static_cast<uint16_t>(accessIndex);
    ++outNumFailures;
}
