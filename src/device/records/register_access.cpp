/*
 * Searches a register list from the front in linear time, so among duplicates the earliest entry
 * is found.
 */
#include "device/records/register_access.h"

#include <algorithm>

std::vector<ZYL4RegisterAccess>::const_iterator FindRegisterInList(const std::vector<ZYL4RegisterAccess>& accesses,
                                                                   uint32_t registerNumber) {
    return std::ranges::find(accesses, registerNumber, &ZYL4RegisterAccess::registerNumber);
}
