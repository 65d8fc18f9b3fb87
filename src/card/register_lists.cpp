// Many registers, a banked register or a block of driver data in one driver message.

#include <algorithm>

#include "card/card.h"
#include "card/card_log.h"
#include "device/records/data_messages.h"
#include "device/records/printers.h"
#include "device/records/register_messages.h"
#include "foundation/models/capabilities.h"
#include "regdb/register_numbers.h"

namespace {

// The single reads that stand in for a list leave the flash's data register to the flash code.
constexpr bool IsReadSingly(uint32_t registerNumber) { return registerNumber != kRegWulnxFlashDOUT; }

bool Write(CZYL4Card& card, const ZYL4RegisterAccess& access) {
    return card.WriteRegister(access.registerNumber, access.value, access.mask, access.shift);
}

}  // namespace

// The map is emptied before anything else, so a closed card leaves no old values in it. A false
// result can still come with the values that were read.
bool CZYL4Card::ReadRegisters(const std::set<uint32_t>& registerNumbers, std::map<uint32_t, uint32_t>& values) {
    values.clear();
    if (!isOpen) return false;
    if (registerNumbers.empty()) return true;

    if (ZYL4ReadRegsMsg message(registerNumbers); SendDriverMessage(message.header)) {
        message.GetRegisterValues(values);
    } else {
        // Used when the driver message fails. A register that cannot be read is left out of the
        // map and the loop goes on with the rest.
        for (const uint32_t number : registerNumbers) {
            if (uint32_t value = 0; IsReadSingly(number) && ReadRegister(number, value)) values[number] = value;
        }
    }
    // Success means that each requested number has an entry. In the single reads the flash data
    // register gets none, so a set that includes it gives false.
    return std::ranges::all_of(registerNumbers, [&values](uint32_t number) { return values.contains(number); });
}

bool CZYL4Card::ReadRegisters(std::span<ZYL4RegisterAccess> accesses) {
    if (!isOpen) return false;
    if (accesses.empty()) return true;

    if (ZYL4ReadRegsMsg message(accesses); SendDriverMessage(message.header)) {
        return message.FillRegisterValues(accesses);
    }
    for (ZYL4RegisterAccess& access : accesses) {
        // Unlike the map form, this stops at the first failed read, and the flash data register is
        // passed over without failing: its value stays as the caller set it.
        if (IsReadSingly(access.registerNumber) && !ReadRegister(access.registerNumber, access.value)) return false;
    }
    return true;
}

bool CZYL4Card::WriteRegisters(std::span<const ZYL4RegisterAccess> accesses) {
    if (!isOpen) return false;
    // Counts calls on an open card, including those with an empty list and those whose writes then
    // fail.
    ++registerWrites;
    if (accesses.empty()) return true;

    ZYL4WriteRegsMsg message(accesses);
    if (!SendDriverMessage(message.header)) {
        message.outNumFailures = 0;  // whatever the driver counted before it gave up
        // When the message fails, all accesses are tried one by one; a failure is recorded by its
        // position in the list and does not hold back the later ones.
        for (uint32_t i = 0; i < accesses.size(); ++i) {
            if (!Write(*this, accesses[i])) message.RecordFailure(i);
        }
    }
    // Also reached when the message itself went through, since the driver can report single
    // failures in it.
    if (message.outNumFailures == 0) return true;
    CARD_LOG(kLogUnitCard, kLogError, "Failed: setRegsParams: " << message);
    return false;
}

bool CZYL4Card::ReadBankRegister(const ZYL4RegisterAccess& bankSelect, ZYL4RegisterAccess& banked) {
    if (IsRemoteConnection()) {
        // The bank has to be selected first, or the read would hit whichever bank was selected
        // before. A remote connection does this in two steps, while the driver message below
        // carries both.
        return Write(*this, bankSelect) && ReadRegister(banked.registerNumber, banked.value, banked.mask, banked.shift);
    }
    ZYL4BankSelectRegsMsg message(bankSelect, banked, /*write=*/false);
    if (!SendDriverMessage(message.header)) return false;
    // Without content in the reply, the caller's access stays unchanged although the call
    // succeeds.
    if (message.bankedRegs.HasContent()) banked = message.GetBankedAccess();
    return true;
}

bool CZYL4Card::WriteBankRegister(const ZYL4RegisterAccess& bankSelect, const ZYL4RegisterAccess& banked) {
    // If the bank cannot be selected, nothing is written to the banked register.
    if (IsRemoteConnection()) return Write(*this, bankSelect) && Write(*this, banked);
    ZYL4BankSelectRegsMsg message(bankSelect, banked, /*write=*/true);
    return SendDriverMessage(message.header);
}

bool CZYL4Card::WriteTaggedData(uint32_t tag, const void* data, uint32_t byteCount) {
    ZYL4TaggedDataMsg message(tag, data, byteCount, /*write=*/true);
    // There is no fallback here as there is for registers: a remote connection gives false and
    // nothing is sent.
    return !IsRemoteConnection() && SendDriverMessage(message.header);
}

bool CZYL4Card::ReadTaggedData(uint32_t tag, void* data, uint32_t byteCount) {
    ZYL4TaggedDataMsg message(tag, data, byteCount, /*write=*/false);
    return !IsRemoteConnection() && SendDriverMessage(message.header);
}

bool CZYL4Card::ReadSdiStatistics(ZYL4SdiInputStatsMsg& statistics) {
    // Cleared before the checks, so a closed, remote or unsuitable card leaves empty counters
    // rather than those of an earlier read.
    statistics.ClearStats();
    return isOpen && ZYL4DeviceOffersSDIErrorCounters(_boardID) && !IsRemoteConnection() &&
           SendDriverMessage(statistics.header);
}
