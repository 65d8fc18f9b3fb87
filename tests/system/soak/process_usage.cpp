#include "tests/system/soak/process_usage.h"

#include <windows.h>

namespace {

// Handles are multiples of 4 and the lowest free one is used first, so a leak starts well below this.
constexpr uintptr_t kHighestHandle = 4 * 8192;

}  // namespace

ProcessUsage ProcessUsage::Now() {
    ProcessUsage usage;
    MEMORY_BASIC_INFORMATION region;
    for (uintptr_t address = 0; VirtualQuery(reinterpret_cast<void*>(address), &region, sizeof region) != 0;) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) usage.privateBytes += region.RegionSize;
        address += region.RegionSize;
    }
    for (uintptr_t value = 4; value <= kHighestHandle; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++usage.handles;
    }
    return usage;
}
