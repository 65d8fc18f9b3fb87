// One masked register access: the element of every register list.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

constexpr uint32_t kWholeRegister = 0xFFFFFFFF;

// The driver, never the client, applies mask and shift: a read yields (register & mask) >> shift, and a write replaces
// the masked bits with value << shift.
struct ZYL4RegisterAccess {
    uint32_t registerNumber = 0;
    uint32_t value = 0;
    uint32_t mask = kWholeRegister;
    uint32_t shift = 0;

    // Prints the access as the WriteRegister call that would make it.
    std::ostream& PrintAsSource(std::ostream& out) const;

    bool operator==(const ZYL4RegisterAccess&) const = default;
};
static_assert(sizeof(ZYL4RegisterAccess) == 16);

// The first access of that register, or the end of the list.
std::vector<ZYL4RegisterAccess>::const_iterator FindRegisterInList(const std::vector<ZYL4RegisterAccess>& accesses,
                                                                   uint32_t registerNumber);
